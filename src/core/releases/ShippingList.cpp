#include "core/releases/ShippingList.h"

#include "core/platform/TextFile.h"
#include "core/releases/NameCase.h"
#include "core/releases/TitleFold.h"


#include <array>
#include <type_traits>

namespace varnolt {

namespace {

// The price text of field 3, as decoded text or as the bytes of an ASCII line.
template <typename View>
View priceField(View field, PriceRule rule)
{
    using Unit = std::remove_const_t<typename View::value_type>;
    if (rule == PriceRule::FirstCharacter)
        return field.isEmpty() ? field : field.sliced(1);
    return field.startsWith(Unit(u'$')) ? field.sliced(1) : field;
}

// The fields of a line, as decoded text or as the bytes of an ASCII line: the pieces between
// the first three tabs (code, title, price); a missing one is empty, extra ones are ignored.
// firstTab is -1 on a line without a tab, whose code is the whole line.
template <typename View>
struct Fields
{
    View code;
    View title;
    View price;
    qsizetype firstTab;
};

template <typename View>
Fields<View> splitFields(View line)
{
    using Unit = std::remove_const_t<typename View::value_type>;
    // The first three tabs, each found by one scan: item lines are nearly every line of a file.
    std::array<qsizetype, 3> tabs{-1, -1, -1};
    for (qsizetype from = 0, found = 0; found < 3; ++found) {
        const qsizetype tab = line.indexOf(Unit(u'\t'), from);
        if (tab < 0)
            break;
        tabs[found] = tab;
        from = tab + 1;
    }
    const auto between = [line](qsizetype tab, qsizetype nextTab) {
        return tab < 0 ? View() : line.sliced(tab + 1, (nextTab < 0 ? line.size() : nextTab) - tab - 1);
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
        const Fields<QStringView> fields = splitFields(line);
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
        // The title is cased in a buffer kept from row to row; the rows copy it into their block.
        m_title.resize(fields.title.size());
        std::copy(fields.title.begin(), fields.title.end(), m_title.begin());
        m_title = NameCase::NameCase(std::move(m_title));
        m_current->append(m_title, fields.code, priceField(fields.price, m_rule));
    }

    // A line as read from the file. Nearly every line is ASCII: its fields go into the rows
    // without a decoded copy of the line, by the same rules as line().
    void rawLine(QByteArrayView bytes)
    {
        if (m_first || !isAscii(bytes)) {
            line(TextFile::decodeLine(bytes, m_decoded));
            return;
        }
        if (bytes.isEmpty())
            return;
        if (!m_list.holdsNul && bytes.contains('\0'))
            m_list.holdsNul = true;
        const Fields<QByteArrayView> fields = splitFields(bytes);
        // A line that might be a heading takes the general way.
        if (fields.firstTab < 0 || bytes.size() == 10) {
            line(TextFile::decodeLine(bytes, m_decoded));
            return;
        }
        if (!m_current)
            return;
        const QByteArrayView title = NameCase::trimmedTitle(fields.title);
        const QByteArrayView priceText = priceField(fields.price, m_rule);
        m_current->appendAscii(QLatin1StringView(title), QLatin1StringView(fields.code),
                               QLatin1StringView(priceText), &NameCase::caseAsciiInto);
    }

    ShippingList finish()
    {
        for (ReleaseRows &rows : m_list.rows)
            rows.squeeze();
        return std::move(m_list);
    }

private:
    PriceRule m_rule;
    bool m_first = true;
    ShippingList m_list;
    ReleaseRows *m_current = nullptr;
    QString m_title;
    QString m_decoded; // the line being read, when it is not taken as bytes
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
    Parser parser(rule);
    if (!TextFile::forEachRawLine(path, [&parser](QByteArrayView line) { parser.rawLine(line); },
                                  error))
        return false;
    *list = parser.finish();
    return true;
}

} // namespace varnolt
