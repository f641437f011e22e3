#pragma once

#include "core/calendar/CalendarEntry.h"
#include "core/calendar/CalendarStore.h"
#include "core/common/WorkerThreads.h"

#include <QObject>

namespace varnolt {

// Runs calendar changes off the window's thread, one after the other, and reports each on
// the thread that owns the exporter; a change that no thread could be made for reports
// WriteFailed with the reason.
class CalendarExporter : public QObject
{
    Q_OBJECT

public:
    explicit CalendarExporter(QObject *parent = nullptr);
    // Waits for a change that is running; its finished() is then not emitted.
    ~CalendarExporter() override;

    // Queues store.replaceEntries(date, entries); finished() follows when it is done.
    void replaceEntries(const CalendarStore &store, const QDate &date, const CalendarEntries &entries);

    // True from replaceEntries() until the last queued change has reported.
    bool isBusy() const { return m_pending > 0; }

Q_SIGNALS:
    void finished(const varnolt::CalendarStoreResult &result);

private:
    void report(const CalendarStoreResult &result);

    WorkerThreads m_worker;
    int m_pending = 0;
};

} // namespace varnolt
