#pragma once

#include <QString>

namespace varnolt {

// The two windows that the start-up check and the forced refresh open: the no-data-files
// alert (which offers the first download) and the download window. The online-updates
// windows implement it; the session's default does nothing, and tests record the calls.
class DataFilesUi
{
public:
    virtual ~DataFilesUi() = default;

    // This week's list file is missing at start-up (problem empty), or it could not be read
    // or is no weekly list (problem names the file and says why).
    virtual void showNoDataFilesAlert(const QString &problem) {}
    // Fetch both weekly lists anew (brings a running download to the front instead of
    // starting a second one), then load this week.
    virtual void showDataDownloadWindow() {}
};

} // namespace varnolt
