#include "core/calendar/CalendarExporter.h"

namespace varnolt {

// One worker: two quick exports must not read and replace the file at the same time.
CalendarExporter::CalendarExporter(QObject *parent)
    : QObject(parent)
    , m_worker(QStringLiteral("Calendar changes"), 1)
{
}

CalendarExporter::~CalendarExporter()
{
    // A quit waits for the part of the file that libical is reading, not for the export.
    m_stop.request_stop();
    m_worker.waitForDone();
}

void CalendarExporter::replaceEntries(const CalendarStore &store, const QDate &date,
                                      const CalendarEntries &entries)
{
    ++m_pending;
    const WorkerThreads::Start start = m_worker.start([this, store, date, entries, stop = m_stop.get_token()] {
        const CalendarStoreResult result = store.replaceEntries(date, entries, stop);
        // Delivered through this object's event queue, so it is dropped if the exporter is
        // gone by then.
        QMetaObject::invokeMethod(this, [this, result] { report(result); }, Qt::QueuedConnection);
    });
    if (start != WorkerThreads::Start::Started) {
        CalendarStoreResult notStarted;
        notStarted.status = CalendarStoreResult::WriteFailed;
        notStarted.path = store.path();
        notStarted.detail = QStringLiteral("The system could not start a new thread for the "
                                           "change; please close other programs or wait a "
                                           "moment, then try again.");
        // After replaceEntries() has returned, like any other outcome.
        QMetaObject::invokeMethod(this, [this, notStarted] { report(notStarted); },
                                  Qt::QueuedConnection);
    }
}

void CalendarExporter::report(const CalendarStoreResult &result)
{
    --m_pending;
    Q_EMIT finished(result);
}

} // namespace varnolt
