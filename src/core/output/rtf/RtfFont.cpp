/*
 * Builds and reads the font table of an RTF document. On the writing side, addfont numbers fonts
 * in order, getid finds them by name and getstring writes the table group. On the reading side,
 * parse fills the entries from a document's table. getfont and getcharset then answer by font
 * number through m_indexById, which points at the first entry of each id. getid and getstring walk
 * m_entries, so they also see later entries that share an id.
 */
#include "core/output/rtf/RtfFont.h"

#include "core/output/rtf/RtfModule.h"
#include "core/output/rtf/RtfStream.h"

namespace varnolt {

namespace {

// The family words parse accepts, compared ignoring case but stored in this lower-case spelling.
const char *const Families[] = {"froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech", "fnil"};

// "System", the styled field's own font and the last fallback, is always there: so the
// writer's pull lists, all in "System", read back in it rather than in a family stand-in.
bool isInstalled(const QString &name, const QStringList &installedFonts)
{
    return name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
           || installedFonts.contains(name, Qt::CaseInsensitive);
}

QString familyStandIn(const QString &family)
{
    const auto is = [&](const char *word) {
        return family.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    if (is("froman"))
        return QStringLiteral("Times");
    if (is("fswiss"))
        return QStringLiteral("Helvetica");
    if (is("fmodern"))
        return QStringLiteral("Courier");
    if (is("fscript"))
        return QStringLiteral("Script");
    if (is("fdecor"))
        return QStringLiteral("Zapf Chancery");
    if (is("ftech"))
        return QStringLiteral("Symbol");
    // An empty or unknown family falls through to Geneva.
    return QStringLiteral("Geneva");
}

// A label of nothing but blanks and line ends is the space between two entries, not a name.
bool isBlank(QByteArrayView label)
{
    for (char c : label) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    // An empty label counts as blank too, so it never clears a name already read.
    return true;
}

} // namespace

int RtfFont::getid(const QString &name) const
{
    for (const Entry &e : m_entries) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return e.id;
    }
    return 0;
}

void RtfFont::append(const Entry &entry)
{
    m_entries.append(entry);
    // With a duplicate id the later entry stays in the list, but lookups by number keep reaching
    // the first.
    if (!m_indexById.contains(entry.id))
        m_indexById.insert(entry.id, m_entries.size() - 1);
}

void RtfFont::addfont(const QString &name)
{
    Entry e;
    e.name = name;
    // Ids run 1, 2, 3 as long as only addfont appends; the third font added gets id 3.
    e.id = count() + 1;
    if (name.compare(QLatin1String("Times"), Qt::CaseInsensitive) == 0)
        e.family = QStringLiteral("froman");
    else if (name.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0)
        e.family = QStringLiteral("fswiss");
    else if (name.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0)
        e.family = QStringLiteral("fmodern");
    else
        e.family = QStringLiteral("fnil");
    append(e);
}

QByteArray RtfFont::getstring() const
{
    QByteArray s = "{\\fonttbl";
    for (const Entry &e : m_entries) {
        s += "{\\f" + QByteArray::number(e.id);
        // Both 0 and -1 mean no character set, so neither is written.
        if (e.charset >= 1)
            s += "\\fcharset" + QByteArray::number(e.charset);
        if (!e.family.isEmpty())
            s += '\\' + e.family.toLatin1();
        s += ' ' + e.name.toLatin1() + ";}";
    }
    s += '}';
    return s;
}

bool RtfFont::parse(RtfStream &stream)
{
    // Starts at 1 because the table's opening brace was already read; an entry's own braces bring
    // it to 2, and the table's closing brace brings it to 0.
    qint64 depth = 1;
    // Anything before the first font word lands here and is dropped.
    Entry placeholder; // takes what comes before the first "\f"
    qsizetype current = -1;
    // Holds an index rather than a reference, because append may move the list's storage.
    const auto entry = [&]() -> Entry & { return current < 0 ? placeholder : m_entries[current]; };
    QByteArray word;
    while (!stream.atEnd()) {
        const char c = stream.read();
        if (c == '{') {
            // Braces around one entry are followed; a group inside an entry is skipped.
            if (++depth > 2) {
                RtfModule::rtfIgnoreGroup(stream);
                // rtfIgnoreGroup reads through the inner group's closing brace, so the depth
                // returns to the entry's level.
                depth = 2;
            }
        } else if (c == '}') {
            --depth;
        } else if (c == '\\') {
            qint32 parameter = 0;
            RtfModule::rtfParseCommand(stream, word, parameter);
            if (word.compare("f", Qt::CaseInsensitive) == 0) {
                Entry e;
                e.id = parameter;
                // Marks that the document gave no charset, unlike the writer's 0.
                e.charset = -1;
                append(e);
                current = m_entries.size() - 1;
            } else if (word.compare("fcharset", Qt::CaseInsensitive) == 0) {
                entry().charset = parameter;
            } else {
                for (const char *family : Families) {
                    if (word.compare(family, Qt::CaseInsensitive) == 0)
                        entry().family = QLatin1String(family);
                }
            }
        } else if (c != '\r' && c != '\n') {
            // Gives the character back so the label starts with it; the label ends at ";" or
            // before a backslash or brace.
            stream.unread();
            const QByteArray label = RtfModule::rtfParseLabel(stream);
            if (!isBlank(label))
                entry().name = QString::fromLatin1(label);
        }
        // Tested after every token, so the table's closing brace ends the parse with the stream
        // just past it.
        if (depth == 0)
            return true;
    }
    return false;
}

QString RtfFont::getfont(int number, const QStringList &installedFonts) const
{
    const auto it = m_indexById.constFind(number);
    if (it == m_indexById.constEnd())
        return QStringLiteral("System");
    const Entry &e = m_entries.at(*it);
    if (isInstalled(e.name, installedFonts))
        return e.name;
    const QString standIn = familyStandIn(e.family);
    // For example, an entry "Palatino" in fswiss that is not installed shows as Helvetica when
    // Helvetica is installed, and as System otherwise.
    return isInstalled(standIn, installedFonts) ? standIn : QStringLiteral("System");
}

int RtfFont::getcharset(int number) const
{
    const auto it = m_indexById.constFind(number);
    return it == m_indexById.constEnd() ? 0 : m_entries.at(*it).charset;
}

} // namespace varnolt
