#include "core/calendar/CalendarExporter.h"

namespace varnolt {

CalendarExporter::CalendarExporter(QObject *parent)
    : QObject(parent)
{
    // One worker: two quick exports must not read and replace the file at the same time.
    m_pool.setMaxThreadCount(1);
}

CalendarExporter::~CalendarExporter()
{
    m_pool.waitForDone();
}

void CalendarExporter::replaceEntries(const CalendarStore &store, const QDate &date,
                                      const CalendarEntries &entries)
{
    ++m_pending;
    m_pool.start([this, store, date, entries] {
        const CalendarStoreResult result = store.replaceEntries(date, entries);
        // Delivered through this object's event queue, so it is dropped if the exporter is
        // gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, result] {
                --m_pending;
                Q_EMIT finished(result);
            },
            Qt::QueuedConnection);
    });
}

} // namespace varnolt
