// "Remembered Selections": the titles read back at start tick exactly the rows whose whole
// title equals one of them, ignoring case; and the file as written reads back as it was.
#include "FuzzCheck.h"

#include "core/common/TextOrder.h"
#include "core/mainwindow/MainWindowState.h"
#include "core/platform/TextFile.h"
#include "core/selection/SelectionPasses.h"

#include <algorithm>

using namespace varnolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static MainWindowState main;

    QStringList remembered = TextFile::splitLines(fuzz::bytes(data, size));

    // Rows: every other remembered title in another case, and each title with a letter more,
    // spread over the eight lists.
    QList<ReleaseRow> rows[PublisherTable::Count];
    for (qsizetype i = 0; i < remembered.size() && i < 200; ++i) {
        const QString &title = remembered[i];
        rows[i % PublisherTable::Count].append(
            ReleaseRow::make(i % 2 ? title.toUpper() : title, QString(), QString()));
        rows[(i + 3) % PublisherTable::Count].append(
            ReleaseRow::make(title + u'x', QString(), QString()));
    }
    for (int n = 1; n <= PublisherTable::Count; ++n)
        main.listBox(n).setRows(rows[n - 1]);

    SelectionPasses::tickEqualTitles(main, remembered);
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        const ReleaseListModel &list = main.listBox(n);
        for (int r = 0; r < list.rowCount(); ++r) {
            const bool expected = std::any_of(remembered.cbegin(), remembered.cend(),
                                              [&](const QString &t) { return t.compare(list.row(r).title, Qt::CaseInsensitive) == 0; });
            FUZZ_CHECK(list.isTicked(r) == expected);
        }
    }

    // Written one title per line as UTF-8, the list reads back whole.
    TextOrder::sort(remembered);
    QByteArray file;
    for (const QString &title : std::as_const(remembered))
        file += title.toUtf8() + '\n';
    // A first title that starts with a byte-order mark loses it on reading.
    if (remembered.isEmpty() || !remembered.first().startsWith(QChar(0xFEFF)))
        FUZZ_CHECK(TextFile::splitLines(file) == remembered);
    return 0;
}
