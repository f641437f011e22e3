#include "BenchSupport.h"

#include "core/app/Session.h"
#include "core/output/PullListPreparation.h"
#include "core/releases/ShippingList.h"
#include "gui/output/PullListPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

using namespace varnolt;

namespace {

// Where to keep each size's last PDF (--pdf-dir=<folder>), to compare the printed text of two
// builds with pdftotext; by default the files go with the bench's temporary folder.
QString keptPdfFolder;

// A session holding a week of `items` items, every row ticked, with a new user's settings
// (divided by publisher, with prices and the summary).
struct TickedWeek
{
    QTemporaryDir dir;
    Session session{AppPaths(dir.path(), dir.path())};

    explicit TickedWeek(int items)
    {
        const QString path = dir.filePath(QStringLiteral("shipping.txt"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bench::generateWeek(items));
        file.close();
        ShippingList list;
        ShippingList::read(path, PriceRule::LeadingDollar, &list);
        session.main.showList(std::move(list), SortHeadingStep::Late);
        for (int n = 1; n <= 8; ++n) {
            ReleaseListModel &rows = session.main.listBox(n);
            rows.setTicks(QList<bool>(rows.rowCount(), true));
        }
        session.printWindow.FormattedDate = QStringLiteral("07-13-2005");
        session.prefs = PrefsRecord::defaults(688, 564, 0, 0, QStringLiteral("Bench"));
        session.selection.recount(1.0, 1.08);
    }
};

// The print command after its two dialogs, with every row of a week ticked (Arg: items): the
// preparation (builder, heading, summary), the text laid out for the printer and every page
// written to a PDF file, as a print to a file runs it.
void BM_PrintAllTickedToPdf(benchmark::State &state)
{
    const int items = int(state.range(0));
    TickedWeek week(items);
    const QString folder = keptPdfFolder.isEmpty() ? week.dir.path() : keptPdfFolder;
    const QString pdf = folder + QStringLiteral("/print-%1.pdf").arg(items);
    int pages = 0;
    for (auto _ : state) {
        const PullListPreparation prep =
            preparePullList(week.session.pullListSource(), PullListCommand::Print);
        if (prep.nothingSelected) {
            state.SkipWithError("nothing was ticked");
            return;
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QString error;
        pages = PullListPrinter::print(week.session.printWindow.OutputField, printer, &error);
        if (pages == 0) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(QFile(pdf).size());
    state.SetComplexityN(items);
}
BENCHMARK(BM_PrintAllTickedToPdf)
    ->Arg(5000)->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Qt's PDF writer alone (Arg: pages, those of the two weeks above): one line on each page,
// no layout of ours. Its cost a page is the floor under the print of a long pull list.
void BM_PdfPagesAlone(benchmark::State &state)
{
    QTemporaryDir dir;
    const int pages = int(state.range(0));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("pages.pdf")));
        QPainter painter(&printer);
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                printer.newPage();
            painter.drawText(printer.resolution(), printer.resolution(),
                             QStringLiteral("AMAZING SPIDER-MAN #%1, $3.99").arg(i));
        }
        painter.end();
    }
    state.SetComplexityN(pages);
}
BENCHMARK(BM_PdfPagesAlone)
    ->Arg(79)->Arg(313)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--pdf-dir=", 10) == 0)
            keptPdfFolder = QDir(QString::fromLocal8Bit(argv[i] + 10)).absolutePath();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
