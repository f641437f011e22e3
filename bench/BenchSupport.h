#pragma once

#include <QByteArray>
#include <QDate>
#include <QStringList>

namespace varnolt {
class AppPaths;
}

namespace varnolt::bench {

// A distributor list file of `items` item lines spread over every heading, with titles
// shaped like the real ones ("AMAZING SPIDER-MAN #512 (NOTE PRICE)"). Same seed, same file.
QByteArray generateWeek(int items, unsigned seed = 7);

// `count` keywords drawn from the same vocabulary, so that some match and most do not.
QStringList generateKeywords(int count, unsigned seed);

// `count` pull-list titles shaped like generateWeek's ("HELLBOY DARK #12"). Same seed, same titles.
QStringList generateTitles(int count, unsigned seed = 7);

// "Varnolt Calendar.ics" as the program leaves it after weekly exports: `events` entries in
// all, the last export being `latestCount` titles on `latest` and every earlier Wednesday
// holding 500 (the first one exported holds the rest), each week exported in date order.
QByteArray generateCalendar(int events, const QDate &latest, int latestCount);

// The budgets' setting: 500 favorites (seed 1) and 100 exclusion keywords (seed 2).
inline constexpr int Favorites = 500;
inline constexpr int Exclusions = 100;

// A whole home for the program under paths, as a user has it on a Wednesday: the preferences
// (auto-select on, 8.25 % tax, 10 % discount, both launch checks off so that no network
// transfer starts), this week's list of `items` items (generateWeek), next week's list of as
// many, the favorites and exclusion keywords above and 100 remembered titles of this week.
// With items = 0 the lists hold only their date line: the empty week. False when a file
// could not be written.
bool writeHome(const AppPaths &paths, int items);

} // namespace varnolt::bench
