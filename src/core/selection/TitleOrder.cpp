#include "core/selection/TitleOrder.h"

#include "core/mainwindow/MainWindowState.h"

#include <algorithm>
#include <string_view>

namespace varnolt {

namespace {

// Code-unit order, the same order the four-unit prefix keys follow.
int compareUnits(const QString &a, const QString &b)
{
    return std::u16string_view(reinterpret_cast<const char16_t *>(a.utf16()), size_t(a.size()))
        .compare(std::u16string_view(reinterpret_cast<const char16_t *>(b.utf16()),
                                     size_t(b.size())));
}

} // namespace

TitleOrder::TitleOrder(MainWindowState &main, QObject *parent)
    : QObject(parent)
    , m_main(main)
{
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        ReleaseListModel *list = &main.listBox(n);
        connect(list, &QAbstractItemModel::modelReset, this, &TitleOrder::invalidate);
        connect(list, &QAbstractItemModel::rowsInserted, this, &TitleOrder::invalidate);
        connect(list, &QAbstractItemModel::rowsRemoved, this, &TitleOrder::invalidate);
        connect(list, &QAbstractItemModel::rowsMoved, this, &TitleOrder::invalidate);
        connect(list, &QAbstractItemModel::layoutChanged, this, &TitleOrder::invalidate);
        connect(list, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                    // A tick changes no title; anything else might.
                    if (roles.size() != 1 || roles.first() != Qt::CheckStateRole)
                        invalidate();
                });
    }
}

const std::vector<TitleOrder::Ref> &TitleOrder::rows()
{
    if (!m_valid)
        rebuild();
    return m_rows;
}

void TitleOrder::rebuild()
{
    struct Key
    {
        quint64 prefix; // the first four folded code units, for a cheap first comparison
        const QString *folded;
        const QString *title;
        Ref ref;
    };
    std::vector<Key> keys;
    size_t total = 0;
    for (int n = 1; n <= PublisherTable::Count; ++n)
        total += size_t(m_main.listBox(n).rowCount());
    keys.reserve(total);
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        const QList<ReleaseRow> &rows = m_main.listBox(n).rows();
        for (int i = 0; i < rows.size(); ++i) {
            const QString &folded = rows[i].foldedTitle;
            quint64 prefix = 0;
            for (qsizetype c = 0; c < 4; ++c)
                prefix = (prefix << 16) | (c < folded.size() ? folded[c].unicode() : 0u);
            keys.push_back({prefix, &folded, &rows[i].title, {std::uint8_t(n), i}});
        }
    }
    std::sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        if (const int c = compareUnits(*a.folded, *b.folded); c != 0)
            return c < 0;
        if (const int c = compareUnits(*a.title, *b.title); c != 0)
            return c < 0;
        if (a.ref.listBox != b.ref.listBox)
            return a.ref.listBox < b.ref.listBox;
        return a.ref.row < b.ref.row;
    });
    m_rows.clear();
    m_rows.reserve(keys.size());
    for (const Key &key : keys)
        m_rows.push_back(key.ref);
    m_valid = true;
}

} // namespace varnolt
