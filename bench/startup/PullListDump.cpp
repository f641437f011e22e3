// Writes the pull lists of one home under several settings, for comparing two builds:
//   bench_pull_list_dump <home folder> <output folder>
// loads this week as start-up does (keywords, remembered titles, full load) and saves the pull
// list as RTF once per combination of divided, price, code and summary, into
// <output folder>/<d><p><c><s>.rtf (1 for on, 0 for off). bench/rtf-identical.sh runs it.

#include "core/app/Globals.h"
#include "core/app/Session.h"
#include "core/output/SavePullList.h"
#include "core/platform/Prompter.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace varnolt;

namespace {

struct SaveTo : Prompter
{
    QString path;
    QString getSaveFileName(const QString &, const QString &, const QString &) override
    {
        return path;
    }
};

QString flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <home folder> <output folder>\n", argv[0]);
        return 2;
    }
    const QString home = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    Session session(AppPaths(home + QStringLiteral("/config"), home + QStringLiteral("/data")));
    Globals::PrefsRead(session);
    Globals::LoadFavoritesData(session);
    Globals::LoadExclusionsData(session);
    Globals::LoadRememData(session);
    Globals::GetTaxAndDiscount(session);
    if (!Globals::LoadCurrentData(session)) {
        std::fprintf(stderr, "no week in %s\n", argv[1]);
        return 1;
    }
    SaveTo prompter;
    for (int bits = 0; bits < 16; ++bits) {
        session.prefs.DivideByPubCheckValue = flag(bits & 8);
        session.prefs.IncludePriceCheckValue = flag(bits & 4);
        session.prefs.IncludeCodeCheckValue = flag(bits & 2);
        session.prefs.IncludeSummaryCheckValue = flag(bits & 1);
        prompter.path = out.filePath(QStringLiteral("%1%2%3%4.rtf")
                                         .arg(bits >> 3 & 1).arg(bits >> 2 & 1)
                                         .arg(bits >> 1 & 1).arg(bits & 1));
        if (savePullList(session.pullListSource(), prompter, session.feedback()) != SaveOutcome::Saved) {
            std::fprintf(stderr, "could not save %s\n", qPrintable(prompter.path));
            return 1;
        }
    }
    return 0;
}
