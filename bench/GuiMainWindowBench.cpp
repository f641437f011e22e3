#include "BenchSupport.h"

#include "core/app/Session.h"
#include "gui/app/App.h"
#include "gui/app/Program.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/TypeSelectListBox.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

using namespace varnolt;

namespace {

// A home as bench/startup.py gives the real program: a 20,000-item week, 500 favorites, 100
// exclusions, 100 remembered titles, launch checks off (bench::writeHome).
struct Home
{
    QTemporaryDir dir;
    AppPaths paths{dir.path() + QStringLiteral("/config"), dir.path() + QStringLiteral("/data")};

    Home() { bench::writeHome(paths, 20000); }
};

void waitForExposed(QWidget &window)
{
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// In a process where Qt is already up: the whole program made and opened as start-up does,
// to its main window exposed with the week loaded, ticked and totalled. Not the start-up a user
// waits for (no process, libraries or Qt start): bench/startup.py times the real binary.
void BM_ProgramOpenToExposedWindow(benchmark::State &state)
{
    Home home;
    for (auto _ : state) {
        Session session(home.paths);
        Program program(session);
        program.app().Open();
        waitForExposed(program.mainWindow());
        benchmark::DoNotOptimize(session.selection.totalSelected());
    }
}
BENCHMARK(BM_ProgramOpenToExposedWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

// A user's tick on the shown list of that week, through the window: the tick as the list's
// tick box sets it, the recount and stored ticks, the count and totals lines, and the repaint
// it all causes (the posted paint events run before the next tick).
void BM_UserTickThroughWindowWithRepaint(benchmark::State &state)
{
    Home home;
    Session session(home.paths);
    Program program(session);
    program.app().Open();
    MainWindow &window = program.mainWindow();
    waitForExposed(window);
    TypeSelectListBox *list = window.listBox(window.shownListBox());
    QAbstractItemModel *model = list->model();
    const QModelIndex cell = model->index(0, 0);
    QCoreApplication::processEvents();
    bool ticked = model->data(cell, Qt::CheckStateRole).toInt() == Qt::Checked;
    for (auto _ : state) {
        ticked = !ticked;
        model->setData(cell, ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        QCoreApplication::processEvents();
    }
    state.counters["rows_shown"] = model->rowCount();
}
BENCHMARK(BM_UserTickThroughWindowWithRepaint)->Unit(benchmark::kMicrosecond);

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
