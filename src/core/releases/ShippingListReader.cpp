/*
 * Parses a distributor list file into per-publisher rows and loads them into the session's main
 * window. parse() takes the first line as the week caption, then sends each item line to the list
 * named by the latest routed heading. ReadShippingList() reads and parses the file before it
 * changes any window state. It sets the sort headings before or after the rows, as the step asks,
 * and copies the week text to the print window.
 */
#include "core/releases/ShippingListReader.h"

#include "core/app/Session.h"
#include "core/platform/TextFile.h"
#include "core/releases/NameCase.h"

namespace varnolt {

QString ShippingList::priceText(const QString &field, PriceRule rule)
{
    // Any first character is dropped, even a digit: "4.99" becomes ".99", and an empty field stays
    // empty.
    if (rule == PriceRule::FirstCharacter)
        return field.mid(1);
    return field.startsWith(u'$') ? field.mid(1) : field;
}

ShippingList ShippingList::parse(const QStringList &lines, PriceRule rule)
{
    ShippingList list;
    if (lines.isEmpty())
        return list;
    list.weekCaption = NameCase::TitleCase(lines.first());

    QList<ReleaseRow> *current = nullptr;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.isEmpty())
            continue;
        // This is checked on every line. isHeading() itself turns away lines holding a tab, except
        // "DC Comics" followed by one tab.
        if (PublisherTable::isHeading(line)) {
            if (const auto listBox = PublisherTable::routeHeading(line))
                current = &list.rows[*listBox - 1];
            continue;
        }
        if (!current)
            continue;
        // Fields are the pieces between tabs; a missing one is empty, extra ones are ignored.
        const QStringView view(line);
        const qsizetype tab1 = view.indexOf(u'\t');
        const qsizetype tab2 = tab1 < 0 ? -1 : view.indexOf(u'\t', tab1 + 1);
        const qsizetype tab3 = tab2 < 0 ? -1 : view.indexOf(u'\t', tab2 + 1);
        // "X1\tTitle\t$3.99" gives tab1 = 2, tab2 = 8 and tab3 = -1, so the code is "X1", the
        // title "Title" and the price "$3.99".
        const QString code = tab1 < 0 ? line : line.left(tab1);
        const QString title = tab1 < 0 ? QString() : line.mid(tab1 + 1, tab2 < 0 ? -1 : tab2 - tab1 - 1);
        const QString price = tab2 < 0 ? QString() : line.mid(tab2 + 1, tab3 < 0 ? -1 : tab3 - tab2 - 1);
        current->append(
            ReleaseRow::make(NameCase::NameCase(title), code, ShippingList::priceText(price, rule)));
    }
    return list;
}

bool ReadShippingList(Session &session, const QString &path, PriceRule rule,
                      SortHeadingStep step)
{
    QStringList lines;
    // Returns before any window state changes, so a failed read leaves the lists, caption and
    // headings as they were.
    if (!TextFile::readLines(path, &lines))
        return false;
    ShippingList list = ShippingList::parse(lines, rule);

    MainWindowState &main = session.main;
    if (step == SortHeadingStep::Early) {
        for (int n = 1; n <= 6; ++n)
            main.listBox(n).setHeadingIndex(ReleaseListModel::TitleColumn);
    }
    main.setWeekText(list.weekCaption);
    for (int n = 1; n <= PublisherTable::Count; ++n)
        main.listBox(n).setRows(std::move(list.rows[n - 1]));
    if (step == SortHeadingStep::Late) {
        for (int n = 1; n <= PublisherTable::Count; ++n)
            main.listBox(n).setHeadingIndex(ReleaseListModel::TitleColumn);
    }
    session.printWindow.CurrentDate = main.weekText();
    return true;
}

} // namespace varnolt
