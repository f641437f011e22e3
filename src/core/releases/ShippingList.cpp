#include "core/releases/ShippingList.h"

#include "core/common/Lanes.h"
#include "core/platform/TextFile.h"
#include "core/releases/NameCase.h"
#include "core/releases/TitleFold.h"


#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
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

// The fields of line from the positions of its first three tabs (-1 for a missing one).
template <typename View>
Fields<View> fieldsAt(View line, const std::array<qsizetype, 3> &tabs)
{
    const auto between = [line](qsizetype tab, qsizetype nextTab) {
        return tab < 0 ? View() : line.sliced(tab + 1, (nextTab < 0 ? line.size() : nextTab) - tab - 1);
    };
    return {tabs[0] < 0 ? line : line.first(tabs[0]), between(tabs[0], tabs[1]),
            between(tabs[1], tabs[2]), tabs[0]};
}

template <typename View>
Fields<View> splitFields(View line)
{
    using Unit = std::remove_const_t<typename View::value_type>;
    std::array<qsizetype, 3> tabs{-1, -1, -1};
    for (qsizetype from = 0, found = 0; found < 3; ++found) {
        const qsizetype tab = line.indexOf(Unit(u'\t'), from);
        if (tab < 0)
            break;
        tabs[found] = tab;
        from = tab + 1;
    }
    return fieldsAt(line, tabs);
}

// What the reader needs to know of a line's bytes before it takes them as an item line: whether
// they are all ASCII, whether one is a NUL, and where the first three tabs are. One pass over
// sixteen bytes at a time instead of one scan for each (item lines are nearly every line).
struct ByteScan
{
    bool ascii = true;
    bool holdsNul = false;
    std::array<qsizetype, 3> tabs{-1, -1, -1};
};

ByteScan scanBytes(QByteArrayView bytes)
{
    ByteScan scan;
    int tabsFound = 0;
    unsigned high = 0;
    unsigned nul = 0;
    // Lanes of the sixteen bytes at `at`; keep masks the lanes that belong to the line and
    // were not seen before.
    const auto take = [&](Bytes16 chunk, qsizetype at, unsigned keep) {
        high |= laneBits(chunk) & keep;
        nul |= laneBits(Bytes16(chunk == splatBytes(0))) & keep;
        for (unsigned tab = laneBits(Bytes16(chunk == splatBytes('\t'))) & keep; tab != 0 && tabsFound < 3;
             tab &= tab - 1)
            scan.tabs[size_t(tabsFound++)] = at + std::countr_zero(tab);
    };
    const char *const s = bytes.data();
    const qsizetype n = bytes.size();
    if (n >= 16) {
        qsizetype i = 0;
        for (; i + 16 <= n; i += 16)
            take(loadLanes<Bytes16>(s + i), i, 0xFFFF);
        if (i < n) // the rest as the last sixteen bytes, the lanes already seen masked off
            take(loadLanes<Bytes16>(s + n - 16), n - 16, (0xFFFFu << (16 - (n - i))) & 0xFFFF);
    } else if (n > 0) {
        char padded[16];
        std::fill(std::begin(padded), std::end(padded), ' ');
        std::memcpy(padded, s, size_t(n));
        take(loadLanes<Bytes16>(padded), 0, (1u << n) - 1);
    }
    scan.ascii = high == 0;
    scan.holdsNul = nul != 0;
    return scan;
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
        if (m_first) {
            line(TextFile::decodeLine(bytes, m_decoded));
            return;
        }
        const ByteScan scan = scanBytes(bytes);
        if (!scan.ascii) {
            line(TextFile::decodeLine(bytes, m_decoded));
            return;
        }
        if (bytes.isEmpty())
            return;
        if (scan.holdsNul)
            m_list.holdsNul = true;
        const Fields<QByteArrayView> fields = fieldsAt(bytes, scan.tabs);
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
