#pragma once

#include "core/releases/DataFilesUi.h"

#include <QStringList>

namespace varnolt::test {

// Records which of the data-file windows the core asked for, in order.
class FakeDataFilesUi : public DataFilesUi
{
public:
    QStringList shown; // "NoDataFilesAlert", "DataDownloadWindow"

    void showNoDataFilesAlert() override { shown << QStringLiteral("NoDataFilesAlert"); }
    void showDataDownloadWindow() override { shown << QStringLiteral("DataDownloadWindow"); }
};

} // namespace varnolt::test
