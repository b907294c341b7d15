#pragma once

#include <QObject>

class QSocketNotifier;

namespace kestrum {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal that the event loop
// delivers, so that a stop asked for from outside ends a run the way closing
// the window does. One object per program; it owns the handlers while it lives.
class QtStopSignals : public QObject {
    Q_OBJECT

public:
    QtStopSignals();
    ~QtStopSignals() override;

    // The first signal received, 0 while none has come.
    int Received() const { return received_; }

signals:
    void StopRequested(int signal);

private:
    void ReadSignal();

    QSocketNotifier* notifier_;
    int received_ = 0;
};

}  // namespace kestrum
