#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace varnolt {

// SIGTERM, SIGINT and SIGHUP (a logout or shutdown, Ctrl+C or a closed terminal) as a Qt
// signal on the event loop, so that the program ends through its quit sequence instead of
// losing this run's settings and ticks. One instance per process.
//
// The handlers are installed by start(), once start-up has ended; until then such a signal
// ends the process at once, as it would any program. Nothing the user could change is lost
// then (start-up's alerts are modal), and start-up's own message boxes, whose loops a quit
// would end with start-up half done, never stand in its way. The destructor puts the earlier
// handlers back. A SIGHUP that the program was started to ignore (nohup) stays ignored.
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
    bool m_started = false;
    struct sigaction m_previous[3] = {};
};

} // namespace varnolt
