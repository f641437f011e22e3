#pragma once

#include <QByteArray>
#include <QStringList>

namespace varnolt::bench {

// A distributor list file of `items` item lines spread over every heading, with titles
// shaped like the real ones ("AMAZING SPIDER-MAN #512 (NOTE PRICE)"). Same seed, same file.
QByteArray generateWeek(int items, unsigned seed = 7);

// `count` keywords drawn from the same vocabulary, so that some match and most do not.
QStringList generateKeywords(int count, unsigned seed);

} // namespace varnolt::bench
