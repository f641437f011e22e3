/*
 * Runs one weekly check or download to its end. Status text and fetch failures from the fetch
 * chain pass straight through to the job's own signals. When the fetch completes, Timer3_Action
 * either installs both lists at once or settles any cut-short install, compares weeks and acts on
 * the decision. Each ending emits one of installed(), current(), downloaded() or failed().
 */
#include "core/updates/DataFileJob.h"

#include "core/updates/DataFileInstall.h"

namespace varnolt {

DataFileJob::DataFileJob(Mode mode, QNetworkAccessManager &network, const AppPaths &paths,
                         const ServerUrls &urls, const UpdateTimings &timings, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
    , m_paths(paths)
    , m_fetch(mode, network, urls, timings)
{
    connect(&m_fetch, &WeeklyListFetch::statusTextChanged, this, &DataFileJob::statusTextChanged);
    connect(&m_fetch, &WeeklyListFetch::failed, this, &DataFileJob::failed);
    // The completion handler reads ShippingData() and ExpectedData() from the fetch straight away,
    // since completion comes once both lists are in hand.
    connect(&m_fetch, &WeeklyListFetch::completed, this, &DataFileJob::Timer3_Action);
}

void DataFileJob::Timer3_Action()
{
    // The mode is read here at completion, not at construction, so a becomeDownload() call during
    // the chain turns this ending into a plain install.
    if (m_mode == Mode::Download) {
        installBoth();
        return;
    }

    // An install that was cut short is settled first, so the decision reads one week's pair.
    DataFileInstall::repairInterruptedInstall(m_paths);
    switch (DataFileInstall::decide(m_paths, m_fetch.ShippingDate())) {
    case DataFileInstall::Decision::NoShippingFile:
    case DataFileInstall::Decision::NotAWeeklyList: // as for a missing list
        // Nothing to compare with: the lists in hand are what a download would fetch again.
        installBoth();
        return;
    case DataFileInstall::Decision::SameWeek:
        Q_EMIT current();
        return;
    // This path leaves the files untouched and does not go through failedToInstall, so
    // installFailed() stays false.
    case DataFileInstall::Decision::Unreadable:
        Q_EMIT failed(QStringLiteral("This week's list file could not be read, so it was left as it is."));
        return;
    case DataFileInstall::Decision::NewWeek: {
        QString error;
        // installNewWeek archives before it installs, and a failed archive changes nothing, so a
        // failure here still leaves the old pair in place.
        if (DataFileInstall::installNewWeek(m_paths, {m_fetch.ShippingData(), m_fetch.ExpectedData()}, &error))
            Q_EMIT installed();
        else
            failedToInstall(error);
        return;
    }
    }
}

void DataFileJob::installBoth()
{
    QString error;
    if (DataFileInstall::installLists(m_paths, {m_fetch.ShippingData(), m_fetch.ExpectedData()}, &error))
        Q_EMIT downloaded();
    else
        failedToInstall(error);
}

void DataFileJob::failedToInstall(const QString &reason)
{
    // The flag is set before the signal so a handler can already use installFailed() to tell a
    // disk failure from a network one.
    m_installFailed = true;
    Q_EMIT failed(reason);
}

} // namespace varnolt
