#pragma once

#include "core/calendar/CalendarEntry.h"
#include "core/calendar/CalendarStore.h"
#include "core/common/WorkerThreads.h"

#include <QObject>

#include <stop_token>

namespace varnolt {

// Runs calendar changes off the window's thread, one after the other, and reports each on
// the thread that owns the exporter; a change that no thread could be made for reports
// WriteFailed with the reason.
class CalendarExporter : public QObject
{
    Q_OBJECT

public:
    explicit CalendarExporter(QObject *parent = nullptr);
    // Stops the changes queued and running and waits for the one running, which ends without
    // writing unless its write has begun (CalendarStore::replaceEntries); no finished() is
    // emitted for them.
    ~CalendarExporter() override;

    // Queues store.replaceEntries(date, entries); finished() follows when it is done.
    void replaceEntries(const CalendarStore &store, const QDate &date, const CalendarEntries &entries);

    // True from replaceEntries() until the last queued change has reported.
    bool isBusy() const { return m_pending > 0; }

Q_SIGNALS:
    void finished(const varnolt::CalendarStoreResult &result);

private:
    void report(const CalendarStoreResult &result);

    std::stop_source m_stop;
    WorkerThreads m_worker;
    int m_pending = 0;
};

} // namespace varnolt
