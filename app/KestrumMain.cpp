/*
 * Starts the program with its window. It creates the Qt application and the shared state, builds
 * the main window over the Qt-backed settings, starter, date and message services, then runs the
 * event loop until the window closes.
 */
#include <QApplication>

#include "app/Main.h"
#include "app/ProgramIcon.h"
#include "dialogs/QtMessageBoxes.h"
#include "platform/QtLongDate.h"
#include "platform/QtProgramStarter.h"
#include "platform/QtSettingsStore.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(kestrum::ProgramIcon());

    kestrum::modKestrum state;
    kestrum::QtSettingsStore store;
    kestrum::QtProgramStarter starter;
    kestrum::QtLongDate longDate;
    kestrum::QtMessageBoxes messages;
    kestrum::frmMain window(state, store, {starter, longDate, messages});
    // The message boxes are made before the window, which takes them as a service, so their parent
    // can only be set afterwards.
    messages.SetParent(&window);

    kestrum::Main(state, store, window);
    return application.exec();
}
