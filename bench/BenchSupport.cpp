#include "BenchSupport.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <random>

namespace varnolt::bench {

namespace {

const char *const Words[] = {
    "AMAZING", "SPIDER-MAN", "BATMAN", "SUPERMAN", "X-MEN", "AVENGERS", "HELLBOY", "CONAN",
    "SANDMAN", "FABLES", "WALKING", "DEAD", "INVINCIBLE", "SPAWN", "SAVAGE", "DRAGON",
    "LEGENDS", "OF", "THE", "DARK", "KNIGHT", "GREEN", "LANTERN", "FLASH", "WONDER", "WOMAN",
    "ULTIMATE", "FANTASTIC", "FOUR", "THOR", "HULK", "DAREDEVIL", "PUNISHER", "MACHINE",
    "MCGUFFIN", "VANGUARD", "O'NEIL'S", "STAR", "WARS", "ALIENS", "PREDATOR", "BPRD",
    "TPB", "HC", "VOL", "VAR", "ED", "MAGAZINE", "WIZARD", "POSTER", "STATUE", "BUST"};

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
            title += '#' + QByteArray::number(issue(rng));
            const int price = cents(rng);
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

} // namespace varnolt::bench

// Window benchmarks bring their own main with a QApplication.
#ifndef VARNOLT_BENCH_OWN_MAIN
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
#endif
