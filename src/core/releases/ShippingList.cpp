#include "core/releases/ShippingList.h"

#include "core/platform/TextFile.h"
#include "core/releases/NameCase.h"

namespace varnolt {

QString ShippingList::priceText(QStringView field, PriceRule rule)
{
    // Cut as a view, so that only the text kept is allocated.
    if (rule == PriceRule::FirstCharacter)
        return field.mid(1).toString();
    return (field.startsWith(u'$') ? field.sliced(1) : field).toString();
}

ShippingList ShippingList::parse(const QList<QStringView> &lines, PriceRule rule)
{
    ShippingList list;
    if (lines.isEmpty())
        return list;
    list.weekCaption = NameCase::TitleCase(lines.first().toString());

    QList<ReleaseRow> *current = nullptr;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        if (line.isEmpty())
            continue;
        // The first three tabs in one scan: item lines are nearly every line of the file.
        std::array<qsizetype, 3> tabs{-1, -1, -1};
        for (qsizetype c = 0, found = 0; c < line.size() && found < 3; ++c) {
            if (line[c] == u'\t')
                tabs[found++] = c;
        }
        const qsizetype tab1 = tabs[0], tab2 = tabs[1], tab3 = tabs[2];
        // Only a line without a tab (or "DC Comics" + tab) can be a heading.
        if (tab1 < 0 || line.size() == 10) {
            const QString text = line.toString();
            if (PublisherTable::isHeading(text)) {
                if (const auto listBox = PublisherTable::routeHeading(text))
                    current = &list.rows[*listBox - 1];
                continue;
            }
        }
        if (!current)
            continue;
        // Fields are the pieces between tabs; a missing one is empty, extra ones are ignored.
        const QStringView code = tab1 < 0 ? line : line.first(tab1);
        const QStringView title =
            tab1 < 0 ? QStringView() : line.sliced(tab1 + 1, (tab2 < 0 ? line.size() : tab2) - tab1 - 1);
        const QStringView price =
            tab2 < 0 ? QStringView() : line.sliced(tab2 + 1, (tab3 < 0 ? line.size() : tab3) - tab2 - 1);
        current->append(ReleaseRow::make(NameCase::NameCase(title.toString()), code.toString(),
                                         ShippingList::priceText(price, rule)));
    }
    return list;
}

bool ShippingList::read(const QString &path, PriceRule rule, ShippingList *list, QString *error)
{
    QString text;
    if (!TextFile::readText(path, &text, error))
        return false;
    *list = parse(TextFile::lineViews(text), rule);
    return true;
}

} // namespace varnolt
