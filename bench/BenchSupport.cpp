/*
 * Builds deterministic benchmark data: a distributor week list, keyword and title lists, a
 * calendar file of weekly exports, and a whole program home written from them. Each generator
 * seeds its own std::mt19937, so equal arguments give equal bytes. writeHome chains these: it
 * writes preferences, generates and parses a week to pick remembered titles, then writes each list
 * file. Unless a benchmark brings its own main, the file also supplies one that runs Google
 * Benchmark under a QCoreApplication.
 */
#include "BenchSupport.h"

#include "core/calendar/CalendarExport.h"

#include "support/calendar/CalendarDocument.h"
#include "core/platform/AppPaths.h"
#include "core/prefs/PrefsStore.h"
#include "core/releases/ShippingList.h"
#include "core/selection/SelectionFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QRect>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace varnolt::bench {

namespace {

// Shared vocabulary for weeks, keywords and titles; each word is drawn by a uniform index over the
// whole array.
const char *const Words[] = {
    "AMAZING", "SPIDER-MAN", "BATMAN", "SUPERMAN", "X-MEN", "AVENGERS", "HELLBOY", "CONAN",
    "SANDMAN", "FABLES", "WALKING", "DEAD", "INVINCIBLE", "SPAWN", "SAVAGE", "DRAGON",
    "LEGENDS", "OF", "THE", "DARK", "KNIGHT", "GREEN", "LANTERN", "FLASH", "WONDER", "WOMAN",
    "ULTIMATE", "FANTASTIC", "FOUR", "THOR", "HULK", "DAREDEVIL", "PUNISHER", "MACHINE",
    "MCGUFFIN", "VANGUARD", "O'NEIL'S", "STAR", "WARS", "ALIENS", "PREDATOR", "BPRD",
    "TPB", "HC", "VOL", "VAR", "ED", "MAGAZINE", "WIZARD", "POSTER", "STATUE", "BUST"};

// Eight headings; a week's items are split among them in this order.
const char *const Headings[] = {"Dark Horse Comics", "DC Comics", "Image Comics",
                                "Marvel Comics", "Comics", "Wizard Entertainment",
                                "Magazines", "Related Merchandise"};

} // namespace

QByteArray generateWeek(int items, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> word(0, int(std::size(Words)) - 1);
    std::uniform_int_distribution<int> length(2, 6);
    std::uniform_int_distribution<int> issue(1, 600);
    std::uniform_int_distribution<int> cents(199, 4999);

    QByteArray out = "Shipping This Week: May 5, 2004\r\n";
    // Integer split with the remainder going to the last heading: 20003 items gives 2500 per
    // heading and 2503 under the last; fewer than 8 items puts them all under the last.
    const int perHeading = items / int(std::size(Headings));
    int item = 0;
    for (size_t h = 0; h < std::size(Headings); ++h) {
        out += "\r\n";
        out += Headings[h];
        out += "\r\n";
        const int count = h + 1 == std::size(Headings) ? items - item : perHeading;
        for (int i = 0; i < count; ++i, ++item) {
            QByteArray title;
            for (int w = length(rng); w > 0; --w) {
                title += Words[word(rng)];
                title += ' ';
            }
            // Each word is followed by a space, so the title ends "WORD #N".
            title += '#' + QByteArray::number(issue(rng));
            const int price = cents(rng);
            // The code number is 1000 plus the running item index, so codes stay unique across
            // headings; cents print as dollars with two padded digits, e.g. 305 becomes "$3.05".
            out += "MAY04" + QByteArray::number(1000 + item) + '\t' + title + "\t$"
                   + QByteArray::number(price / 100) + '.'
                   + QByteArray::number(price % 100).rightJustified(2, '0') + "\r\n";
        }
    }
    return out;
}

QStringList generateKeywords(int count, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> word(0, int(std::size(Words)) - 1);
    std::uniform_int_distribution<int> suffix(0, 9999);
    QStringList keywords;
    for (int i = 0; i < count; ++i) {
        // Mostly words that match nothing, some real ones, as a user's list looks.
        if (i % 10 == 0)
            keywords << QString::fromLatin1(Words[word(rng)]).toLower();
        else
            keywords << QStringLiteral("series %1").arg(suffix(rng));
    }
    return keywords;
}

QStringList generateTitles(int count, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> word(0, int(std::size(Words)) - 1);
    std::uniform_int_distribution<int> length(2, 6);
    std::uniform_int_distribution<int> issue(1, 600);
    QStringList titles;
    titles.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString title;
        for (int w = length(rng); w > 0; --w)
            title += QLatin1String(Words[word(rng)]) + u' ';
        // Same shape as the week's titles, but no price draw sits between titles, so one seed does
        // not reproduce the week's titles.
        titles.append(title + u'#' + QString::number(issue(rng)));
    }
    return titles;
}

QByteArray generateCalendar(int events, const QDate &latest, int latestCount)
{
    constexpr int PerWeek = 500;
    // The latest export cannot exceed the total.
    latestCount = std::min(latestCount, events);
    // Ceiling division: 18,000 earlier entries make 36 weeks, and 0 makes none.
    const int earlierWeeks = (events - latestCount + PerWeek - 1) / PerWeek;
    test::CalendarDocument document;
    // A fixed stamp keeps the output identical from run to run.
    const QDateTime stamp(QDate(2004, 5, 5), QTime(12, 0), Qt::UTC);
    int left = events - latestCount;
    // Oldest week first, so entries are added in date order; each week seeds its titles with its
    // own number.
    for (int week = earlierWeeks; week >= 1; --week) {
        // The oldest week takes the remainder: 700 earlier entries give 2 weeks, the oldest
        // holding 200 and the next 500.
        const int count = week == earlierWeeks ? left - (earlierWeeks - 1) * PerWeek : PerWeek;
        const QDate date = latest.addDays(-7 * week);
        document.addEntries(CalendarExport::entries(date, generateTitles(count, unsigned(week))), stamp);
        left -= count;
    }
    document.addEntries(CalendarExport::entries(latest, generateTitles(latestCount)), stamp);
    return document.toBytes();
}

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Short-circuits, so the result is false on an open failure, a short write or a failed flush.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray lines(const QStringList &texts)
{
    // An empty list yields no bytes rather than a lone newline; otherwise every text, including
    // the last, ends in '\n'.
    return texts.isEmpty() ? QByteArray() : (texts.join(u'\n') + u'\n').toUtf8();
}

} // namespace

bool writeHome(const AppPaths &paths, int items)
{
    if (!paths.createFolders())
        return false;
    // This one frame size feeds both the defaults and the stored window geometry.
    const QRect frame(0, 0, 688, 564);
    PrefsRecord prefs = PrefsRecord::defaults(frame.width(), frame.height(), frame.top(),
                                              frame.left(), QStringLiteral("Bench"));
    prefs.AppUpdateCheckValue = QStringLiteral("false");
    prefs.FileUpdateCheckValue = QStringLiteral("false");
    prefs.SelectFavsCheckValue = QStringLiteral("true");
    prefs.RememSelectionsCheckValue = QStringLiteral("true");
    prefs.TaxRateFieldValue = QStringLiteral("8.25");
    prefs.DiscountFieldValue = QStringLiteral("10");
    if (!PrefsStore::write(paths, prefs, frame))
        return false;

    const QByteArray week = generateWeek(items);
    // Last session's picks: every 200th item of this week, as the list shows its titles.
    QStringList remembered;
    // The views point into weekLines, which stays alive until parsing and title reading are done.
    const QStringList weekLines = QString::fromUtf8(week).split(QStringLiteral("\r\n"));
    QList<QStringView> views;
    for (const QString &line : weekLines)
        views.append(line);
    const ShippingList list = ShippingList::parse(views, PriceRule::LeadingDollar);
    for (const ReleaseRows &rows : list.rows) {
        // Rows 0, 25, 50 and so on of each list, stopping at 100 titles in total; with items = 0
        // nothing is remembered.
        for (qsizetype i = 0; i < rows.size() && remembered.size() < 100; i += 25)
            remembered.append(rows.titleText(i));
    }
    // Stops at the first failed write. The expected list uses seed 8, so it differs from this
    // week's list.
    return writeFile(paths.shippingFile(), week)
           && writeFile(paths.expectedFile(), generateWeek(items, 8))
           && writeFile(paths.favoritesFile(), lines(generateKeywords(Favorites, 1)))
           && writeFile(paths.exclusionsFile(), lines(generateKeywords(Exclusions, 2)))
           && SelectionFiles::writeRemembered(paths.rememberedSelectionsFile(), remembered);
}

} // namespace varnolt::bench

// Window benchmarks bring their own main with a QApplication.
#ifndef VARNOLT_BENCH_OWN_MAIN
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // An unknown flag ends the run with status 1 before any benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
#endif
