/*
 * Brings SIGTERM, SIGINT and SIGHUP into the Qt event loop through a pipe. Each handler writes the
 * signal's number as one byte, and a QSocketNotifier on the read end calls ReadSignal, which keeps
 * the first number and emits StopRequested for every byte. The handler reaches the pipe through a
 * file-wide array, as it is given no object.
 */
#include "platform/QtStopSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace kestrum {

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A handler may do next to nothing: it writes the signal's number into a pipe,
// whose other end the event loop watches.
int signalPipe[2] = {-1, -1};

extern "C" void WriteSignalToPipe(int signal) {
    const int savedErrno = errno;
    const auto number = static_cast<unsigned char>(signal);
    (void)::write(signalPipe[1], &number, 1);
    errno = savedErrno;
}

}  // namespace

QtStopSignals::QtStopSignals() {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) qFatal("cannot create the pipe for stop signals");
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QtStopSignals::ReadSignal);
    struct sigaction action {};
    action.sa_handler = WriteSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kStopSignals) ::sigaction(signal, &action, nullptr);
}

QtStopSignals::~QtStopSignals() {
    for (const int signal : kStopSignals) std::signal(signal, SIG_DFL);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void QtStopSignals::ReadSignal() {
    unsigned char number = 0;
    // The read end is non-blocking, so the loop drains every pending byte and stops when read
    // returns -1 on an empty pipe.
    while (::read(signalPipe[0], &number, 1) == 1) {
        if (received_ == 0) received_ = number;
        emit StopRequested(number);
    }
}

}  // namespace kestrum
