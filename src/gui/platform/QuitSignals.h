#pragma once

#include <QObject>

class QSocketNotifier;

namespace varnolt {

// SIGTERM and SIGINT (a logout or shutdown, Ctrl+C in a terminal) as a Qt signal on the event
// loop, so that the program ends through its quit sequence instead of losing this run's
// settings and ticks. One instance per process: the constructor installs the handlers, the
// destructor puts the default ones back.
//
// A signal that arrives before start() waits: quitRequested() is emitted only once start()
// was called (after the settings have been read, so the quit never writes defaults over them).
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    void start();

Q_SIGNALS:
    void quitRequested();

private:
    void readSignals();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace varnolt
