#pragma once

#include "core/platform/AppPaths.h"
#include "core/updates/WeeklyListFetch.h"

#include <QObject>

namespace varnolt {

// One run of the weekly data-file check or of the download: the request chain, then, once
// both lists are in hand, the decision and the install. The window that owns the job shows
// its status and reacts to the ending; deleting the job abandons it silently.
//
// Check: the same week gives current(); another week archives the old list and installs both
// (installed()); no "shipping.txt" to compare with (missing, damaged or foreign) installs the
// lists in hand as the download does (downloaded()), so they are never fetched twice.
// Download: installs both lists (downloaded()).
// Any failure, of the network, the server's answers or the files, gives failed(reason) and
// leaves every data file as it was; installFailed() tells a failure to write the lists (a
// full disk) from one of the network.
class DataFileJob : public QObject
{
    Q_OBJECT

public:
    using Mode = WeeklyListFetch::Mode;

    // network is the program's manager (see HttpFetcher).
    DataFileJob(Mode mode, QNetworkAccessManager &network, const AppPaths &paths,
                const ServerUrls &urls, const UpdateTimings &timings, QObject *parent = nullptr);

    // Arms the start timer (once; a job that has begun is not started again).
    void start() { m_fetch.start(); }
    // A download joins this job: from now on it ends as a download does, installing both
    // lists without comparing weeks (downloaded()). The chain goes on as it was.
    void becomeDownload() { m_mode = Mode::Download; }
    QString statusText() const { return m_fetch.statusText(); }
    // This week's date read from the page by the check (Globals.ShippingDate).
    QString ShippingDate() const { return m_fetch.ShippingDate(); }
    // The lists were in hand but could not be installed.
    bool installFailed() const { return m_installFailed; }

Q_SIGNALS:
    void statusTextChanged(const QString &text);
    void installed();
    void current();
    void downloaded();
    void failed(const QString &reason);

private:
    void Timer3_Action();
    void installBoth();
    void failedToInstall(const QString &reason);

    Mode m_mode;
    AppPaths m_paths;
    WeeklyListFetch m_fetch;
    bool m_installFailed = false;
};

} // namespace varnolt
