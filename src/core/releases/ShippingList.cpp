#include "core/releases/ShippingList.h"

#include "core/platform/TextFile.h"
#include "core/releases/NameCase.h"

#include <algorithm>
#include <array>

namespace varnolt {

namespace {

QStringView priceField(QStringView field, PriceRule rule)
{
    if (rule == PriceRule::FirstCharacter)
        return field.isEmpty() ? field : field.sliced(1);
    return field.startsWith(u'$') ? field.sliced(1) : field;
}

// The fields of a line: the pieces between the first three tabs (code, title, price); a
// missing one is empty, extra ones are ignored. firstTab is -1 on a line without a tab, whose
// code is the whole line.
struct Fields
{
    QStringView code;
    QStringView title;
    QStringView price;
    qsizetype firstTab;
};

Fields splitFields(QStringView line)
{
    std::array<qsizetype, 3> tabs{-1, -1, -1};
    for (qsizetype from = 0, found = 0; found < 3; ++found) {
        const qsizetype tab = line.indexOf(u'\t', from);
        if (tab < 0)
            break;
        tabs[found] = tab;
        from = tab + 1;
    }
    const auto between = [line](qsizetype tab, qsizetype nextTab) {
        return tab < 0 ? QStringView() : line.sliced(tab + 1, (nextTab < 0 ? line.size() : nextTab) - tab - 1);
    };
    return {tabs[0] < 0 ? line : line.first(tabs[0]), between(tabs[0], tabs[1]),
            between(tabs[1], tabs[2]), tabs[0]};
}

// Reads the lines of a list file one by one into a ShippingList (the rules of parse()).
class Parser
{
public:
    explicit Parser(PriceRule rule)
        : m_rule(rule)
    {
    }

    void line(QStringView line)
    {
        if (!m_list.holdsNul && line.contains(u'\0'))
            m_list.holdsNul = true;
        if (m_first) {
            m_first = false;
            m_list.weekCaption = NameCase::TitleCase(line.toString());
            return;
        }
        if (line.isEmpty())
            return;
        const Fields fields = splitFields(line);
        // Only a line without a tab (or "DC Comics" + tab) can be a heading.
        if (fields.firstTab < 0 || line.size() == 10) {
            const QString text = line.toString();
            if (PublisherTable::isHeading(text)) {
                if (const auto listBox = PublisherTable::routeHeading(text))
                    m_current = &m_list.rows[*listBox - 1];
                return;
            }
        }
        if (!m_current)
            return;
        // The title is cased in a buffer kept from row to row; the row takes a copy of it.
        m_title.resize(fields.title.size());
        std::copy(fields.title.begin(), fields.title.end(), m_title.begin());
        m_title = NameCase::NameCase(std::move(m_title));
        m_current->append(m_title, fields.code, priceField(fields.price, m_rule));
    }

    ShippingList finish() { return std::move(m_list); }

private:
    PriceRule m_rule;
    bool m_first = true;
    ShippingList m_list;
    ReleaseRows *m_current = nullptr;
    QString m_title;
};

} // namespace

QString ShippingList::whyNotAWeeklyList(QStringView firstLine, bool holdsNul)
{
    if (holdsNul)
        return QStringLiteral("it holds binary data, not text");
    const QStringView line = firstLine.trimmed();
    if (line.isEmpty())
        return QStringLiteral("its first line, which names the week, is empty");
    const qsizetype week = line.indexOf(u" Week:", 0, Qt::CaseInsensitive);
    if (!line.startsWith(u"Shipping ", Qt::CaseInsensitive) || week < 8)
        return QStringLiteral("its first line does not read \u201CShipping \u2026 Week:\u201D");
    return {};
}

QString ShippingList::priceText(QStringView field, PriceRule rule)
{
    return priceField(field, rule).toString();
}

ShippingList ShippingList::parse(const QList<QStringView> &lines, PriceRule rule)
{
    Parser parser(rule);
    for (QStringView line : lines)
        parser.line(line);
    return parser.finish();
}

bool ShippingList::read(const QString &path, PriceRule rule, ShippingList *list, QString *error)
{
    // Line by line, never the whole text at once: a week's file and its decoded text would be
    // a megabyte of fresh memory at every load, slow to touch on a loaded machine.
    Parser parser(rule);
    if (!TextFile::forEachLine(path, [&parser](QStringView line) { parser.line(line); }, error))
        return false;
    *list = parser.finish();
    return true;
}

} // namespace varnolt
