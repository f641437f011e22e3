#pragma once

#include "core/releases/DataFilesUi.h"

#include <QStringList>

namespace varnolt::test {

// Records which of the data-file windows the core asked for, in order.
class FakeDataFilesUi : public DataFilesUi
{
public:
    QStringList shown; // "NoDataFilesAlert", "DataDownloadWindow"
    QStringList problems; // the reason given with each alert ("" for a missing file)

    void showNoDataFilesAlert(const QString &problem) override
    {
        shown << QStringLiteral("NoDataFilesAlert");
        problems << problem;
    }
    void showDataDownloadWindow() override { shown << QStringLiteral("DataDownloadWindow"); }
};

} // namespace varnolt::test
