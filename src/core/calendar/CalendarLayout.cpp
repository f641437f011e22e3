#include "core/calendar/CalendarLayout.h"

#include "core/platform/IsolatedText.h"
#include "core/platform/TextCut.h"

namespace varnolt {

namespace {

// The content lines of a text: where each lies, from its first line to the end of its last
// continuation (a line that starts with a blank or a tab).
class LineWalk
{
public:
    LineWalk(QByteArrayView text, qsizetype from)
        : m_text(text)
        , m_pos(from)
    {
    }

    // The next content line, [*begin, *end) with its last line end, and its first line
    // without its line end.
    bool next(qsizetype *begin, qsizetype *end, QByteArrayView *first)
    {
        if (m_pos >= m_text.size())
            return false;
        *begin = m_pos;
        *first = physical();
        while (continues())
            physical();
        *end = m_pos;
        return true;
    }

    // The content line at [begin, end) with its continuations joined.
    QByteArray joined(qsizetype begin, qsizetype end)
    {
        const qsizetype pos = m_pos;
        m_pos = begin;
        QByteArray line = physical().toByteArray();
        while (m_pos < end)
            line += physical().sliced(1);
        m_pos = pos;
        return line;
    }

private:
    // The physical line at the reading position, without its LF or CRLF; moves past it.
    QByteArrayView physical()
    {
        qsizetype newline = m_text.indexOf('\n', m_pos);
        const qsizetype next = newline < 0 ? m_text.size() : newline + 1;
        if (newline < 0)
            newline = m_text.size();
        else if (newline > m_pos && m_text[newline - 1] == '\r')
            --newline;
        const QByteArrayView piece = m_text.sliced(m_pos, newline - m_pos);
        m_pos = next;
        return piece;
    }

    bool continues() const
    {
        return m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t');
    }

    QByteArrayView m_text;
    qsizetype m_pos = 0;
};

enum class Bound { None, Begin, End, Odd };

// White space as libical's reading drops it from the end of a name (C's isspace).
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Whether line opens or closes a component, and which (*name, in capitals: component names
// are compared as libical compares them).
Bound boundOf(const QByteArray &line, QByteArray *name)
{
    qsizetype nameEnd = 0;
    while (nameEnd < line.size() && line[nameEnd] != ':' && line[nameEnd] != ';')
        ++nameEnd;
    qsizetype wordEnd = nameEnd;
    while (wordEnd > 0 && isSpace(line[wordEnd - 1]))
        --wordEnd;
    const QByteArrayView word = QByteArrayView(line).first(wordEnd);
    const bool begin = word.compare("BEGIN", Qt::CaseInsensitive) == 0;
    if (!begin && word.compare("END", Qt::CaseInsensitive) != 0)
        return Bound::None;
    if (wordEnd != nameEnd || nameEnd == line.size() || line[nameEnd] != ':' || nameEnd + 1 == line.size())
        return Bound::Odd;
    *name = line.sliced(nameEnd + 1).toUpper();
    return begin ? Bound::Begin : Bound::End;
}

QString shown(const QByteArray &name)
{
    return QString::fromUtf8(utf8Cut(name, 40)).simplified();
}

// The number of the line at pos, counted from 1.
qsizetype lineNumberAt(QByteArrayView text, qsizetype pos)
{
    return text.first(pos).count('\n') + 1;
}

} // namespace

bool CalendarLayout::checkLength(QByteArrayView text, QString *why)
{
    qsizetype lineNumber = 0;
    qsizetype contentStart = 1; // the line number where the content line began
    qsizetype length = 0;
    for (qsizetype pos = 0; pos < text.size();) {
        qsizetype newline = text.indexOf('\n', pos);
        const qsizetype next = newline < 0 ? text.size() : newline + 1;
        if (newline < 0)
            newline = text.size();
        ++lineNumber;
        const bool continuation = text[pos] == ' ' || text[pos] == '\t';
        if (!continuation) {
            contentStart = lineNumber;
            length = 0;
        }
        const qsizetype lineEnd = newline > pos && text[newline - 1] == '\r' ? newline - 1 : newline;
        length += lineEnd - pos - (continuation ? 1 : 0);
        if (length > MaxLineBytes) {
            if (why) {
                *why = QStringLiteral("Its line %1 is longer than %2 KB, too long for this program\u2019s calendar.")
                           .arg(contentStart)
                           .arg(MaxLineBytes / 1024);
            }
            return false;
        }
        pos = next;
    }
    return true;
}

bool CalendarLayout::read(QByteArrayView text, CalendarLayout *layout, QString *why)
{
    const auto fail = [&](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };

    CalendarLayout read;
    QList<QByteArray> open; // names of the components open, outermost first
    bool calendarSeen = false;
    qsizetype componentBegin = 0;
    LineWalk walk(text, text.startsWith("\xEF\xBB\xBF") ? 3 : 0);
    qsizetype begin = 0;
    qsizetype end = 0;
    QByteArrayView first;
    while (walk.next(&begin, &end, &first)) {
        // Only a line that starts with a B or an E can open or close a component (an empty
        // line can be continued by one that does); the others are not looked into.
        const char initial = first.isEmpty() ? 'B' : first.front();
        const bool bound = initial == 'B' || initial == 'b' || initial == 'E' || initial == 'e';
        QByteArray name;
        switch (bound ? boundOf(walk.joined(begin, end), &name) : Bound::None) {
        case Bound::Odd:
            return fail(QStringLiteral("Part of it cannot be read (a BEGIN or END line that names no block)."));
        case Bound::None:
            if (open.size() == 1)
                read.ownLines.append(text.data() + begin, end - begin);
            break; // lines outside the calendar are no one's; they stay as they are
        case Bound::Begin:
            if (open.isEmpty()) {
                if (calendarSeen) {
                    return fail(name == "VCALENDAR"
                                    ? QStringLiteral("It holds more than one calendar.")
                                    : QStringLiteral("Part of it lies outside the calendar (a %1 block).")
                                          .arg(isolated(shown(name))));
                }
                if (name != "VCALENDAR")
                    return fail(QStringLiteral("It is not a calendar file."));
                calendarSeen = true;
            } else if (open.size() == 1) {
                componentBegin = begin;
            } else if (open.size() == MaxDepth) {
                return fail(QStringLiteral("Its line %1 opens a block nested more than %2 deep, too deep "
                                           "for this program\u2019s calendar.")
                                .arg(lineNumberAt(text, begin))
                                .arg(MaxDepth));
            }
            open.append(name);
            break;
        case Bound::End:
            if (open.isEmpty() || open.last() != name) {
                return fail(QStringLiteral("Part of it cannot be read (END:%1 where a %2 block is open).")
                                .arg(isolated(shown(name)),
                                     open.isEmpty() ? QStringLiteral("no") : isolated(shown(open.last()))));
            }
            open.removeLast();
            if (open.size() == 1)
                read.components.append({componentBegin, end});
            else if (open.isEmpty())
                read.closing = begin;
            break;
        }
    }
    if (!calendarSeen)
        return fail(QStringLiteral("It is not a calendar file."));
    if (!open.isEmpty())
        return fail(QStringLiteral("It is not a calendar file, or it is incomplete."));
    *layout = std::move(read);
    return true;
}

} // namespace varnolt
