/*
 * Formats today's date in the system locale's long format, returned as UTF-8.
 */
#include "platform/QtLongDate.h"

#include <QDate>
#include <QLocale>

namespace kestrum {

std::string QtLongDate::Today() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat).toStdString();
}

}  // namespace kestrum
