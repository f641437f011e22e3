// Loaded into the real program with LD_PRELOAD by bench/startup.py; never linked into it.
//
// Records, on the CLOCK_MONOTONIC clock that the script reads before it starts the process:
//   mapped  the main window's first expose (the X server has mapped it);
//   painted the first paint of the shown list's viewport once that list holds at least
//           VARNOLT_PROBE_MIN_ROWS rows (the week is on screen);
//   idle    the first time after that the event loop goes to sleep and stays asleep for
//           VARNOLT_PROBE_QUIET_MS (default 300 ms): the time it went to sleep.
// Then it writes one line of JSON, with the heap in use and the resident size at that moment,
// to VARNOLT_PROBE_OUT and ends the process at once (the quit sequence is not part of the
// measure and would rewrite the bench's files).
//
// "Asleep" needs Qt's plain Unix event dispatcher (QT_NO_GLIB=1): it emits aboutToBlock only
// when nothing is posted and right before it polls, and awake right after the poll returns.

#include <QAbstractEventDispatcher>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QByteArray>
#include <QWidget>
#include <QWindow>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

qint64 envNumber(const char *name, qint64 fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? std::atoll(value) : fallback;
}

// Resident set size in kB, from /proc.
qint64 residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atoll(line.c_str() + 6);
    }
    return -1;
}

class Probe : public QObject
{
public:
    Probe()
        : m_minRows(envNumber("VARNOLT_PROBE_MIN_ROWS", 0))
        , m_quietNs(envNumber("VARNOLT_PROBE_QUIET_MS", 300) * 1'000'000)
        , m_timeoutNs(envNumber("VARNOLT_PROBE_TIMEOUT_MS", 60'000) * 1'000'000)
    {
        qApp->installEventFilter(this);
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (m_painted.load())
                m_asleepSince.store(monotonicNs());
        });
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
            m_asleepSince.store(0);
        });
        std::thread(&Probe::watch, this).detach();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !m_mapped.load()) {
            auto *window = qobject_cast<QWindow *>(watched);
            if (window && window->isExposed() && isMainWindow(window))
                m_mapped.store(monotonicNs());
        } else if (event->type() == QEvent::Paint && m_mapped.load() && !m_painted.load()) {
            if (isWeekOnScreen(watched))
                m_painted.store(monotonicNs());
        }
        return false;
    }

private:
    static bool isMainWindow(QWindow *window)
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("MainWindow") && top->windowHandle() == window)
                return true;
        }
        return false;
    }

    // A paint of the viewport of a visible list box ("ListBox1".."ListBox8") with its rows in.
    bool isWeekOnScreen(QObject *watched) const
    {
        auto *view = qobject_cast<QAbstractItemView *>(watched ? watched->parent() : nullptr);
        if (!view || view->viewport() != watched || !view->isVisible()
            || !view->objectName().startsWith(QLatin1String("ListBox")) || !view->model())
            return false;
        return view->model()->rowCount() >= m_minRows;
    }

    void watch()
    {
        const qint64 started = monotonicNs();
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const qint64 now = monotonicNs();
            const qint64 asleep = m_asleepSince.load();
            if (asleep != 0 && now - asleep >= m_quietNs) {
                report(asleep);
                return;
            }
            if (now - started > m_timeoutNs) {
                report(-1);
                return;
            }
        }
    }

    void report(qint64 idle)
    {
        const struct mallinfo2 heap = mallinfo2();
        char line[512];
        std::snprintf(line, sizeof line,
                      "{\"mapped_ns\": %lld, \"painted_ns\": %lld, \"idle_ns\": %lld, "
                      "\"heap_bytes\": %zu, \"rss_kb\": %lld}\n",
                      (long long)m_mapped.load(), (long long)m_painted.load(), (long long)idle,
                      heap.uordblks + heap.hblkhd, (long long)residentKb());
        if (const char *path = std::getenv("VARNOLT_PROBE_OUT")) {
            if (FILE *out = std::fopen(path, "w")) {
                std::fputs(line, out);
                std::fclose(out);
            }
        } else {
            std::fputs(line, stdout);
        }
        std::fflush(nullptr);
        _exit(idle < 0 ? 3 : 0);
    }

    const qint64 m_minRows;
    const qint64 m_quietNs;
    const qint64 m_timeoutNs;
    std::atomic<qint64> m_mapped{0};
    std::atomic<qint64> m_painted{0};
    std::atomic<qint64> m_asleepSince{0};
};

// Runs inside the QApplication constructor, before the program's own code.
void installProbe()
{
    new Probe;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
