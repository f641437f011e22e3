#include "BenchSupport.h"

#include "core/app/Session.h"
#include "gui/app/App.h"
#include "gui/app/Program.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/TypeSelectListBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

using namespace varnolt;

namespace {

// A data folder with a 20,000-item week, 500 favorites and 100 exclusion keywords.
struct DataFolder
{
    QTemporaryDir dir;
    AppPaths paths{dir.path() + QStringLiteral("/config"), dir.path() + QStringLiteral("/data")};

    DataFolder()
    {
        paths.createFolders();
        write(paths.shippingFile(), bench::generateWeek(20000));
        write(paths.favoritesFile(), bench::generateKeywords(500, 1).join(u'\n').toUtf8());
        write(paths.exclusionsFile(), bench::generateKeywords(100, 2).join(u'\n').toUtf8());
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
};

// From nothing to the main window shown with the week loaded, ticked and totalled.
void BM_StartUpToShownWindow(benchmark::State &state)
{
    DataFolder data;
    for (auto _ : state) {
        Session session(data.paths);
        Program program(session);
        program.app().Open();
        QWidget &window = program.mainWindow();
        while (!window.windowHandle() || !window.windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        benchmark::DoNotOptimize(session.selection.totalSelected());
    }
}
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

// A user's tick on the shown list of that week: the recount and the stored ticks.
void BM_UserTickOnAFullWeek(benchmark::State &state)
{
    DataFolder data;
    Session session(data.paths);
    Program program(session);
    program.app().Open();
    TypeSelectListBox *list = program.mainWindow().listBox(4);
    QAbstractItemModel *model = list->model();
    bool ticked = false;
    for (auto _ : state) {
        ticked = !ticked;
        model->setData(model->index(0, 0), ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
}
BENCHMARK(BM_UserTickOnAFullWeek)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
