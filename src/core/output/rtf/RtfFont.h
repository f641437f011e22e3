#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace varnolt {

class RtfStream;

// The font table of an RTF document. The writer numbers its fonts 1, 2, ... in the order of
// their first use; the reader appends the entries of a document's font table as it finds
// them, under the document's own numbers.
class RtfFont
{
public:
    struct Entry
    {
        QString name;
        int id = 0;
        QString family; // RTF family word without its backslash ("froman", ...), or empty
        int charset = 0; // RTF character set number; 0 for none in the writer's own entries,
                         // -1 for none in entries read from a document
    };

    int count() const { return int(m_entries.size()); }
    const Entry &entry(int index) const { return m_entries.at(index - 1); }

    // --- writing ---
    // The id of the first font of that name, ignoring case; 0 when there is none.
    int getid(const QString &name) const;
    // Appends a font with the next id; "Times", "Helvetica" and "Courier" (whole names,
    // ignoring case) get the families froman, fswiss and fmodern, every other name fnil.
    // Does not look for an existing entry.
    void addfont(const QString &name);
    // The font table group: {\fonttbl{\f1\fnil System;}...}
    QByteArray getstring() const;

    // --- reading ---
    // Reads the body of a font-table group, from just after "{\fonttbl" up to and including
    // its closing brace, appending an entry for each "\fN" (its family word, "\fcharsetN" and
    // name). Groups inside an entry are skipped whole. Returns false when the stream ends
    // before the closing brace; the entries read until then stay.
    bool parse(RtfStream &stream);
    // Whether an entry has the document's font number.
    bool contains(int number) const { return m_indexById.contains(number); }
    // The font to show for a font number: the entry's name when that font is installed
    // (ignoring case; "System" always is); else the stand-in for its family (Times, Helvetica, Courier, Script,
    // Zapf Chancery, Symbol, or Geneva) when that is installed; else "System". "System" too
    // for a number no entry has.
    QString getfont(int number, const QStringList &installedFonts) const;
    // The "\fcharset" of the font number's entry, -1 when it gave none; 0 for a number no
    // entry has.
    int getcharset(int number) const;

private:
    void append(const Entry &entry);

    QList<Entry> m_entries;
    QHash<int, qsizetype> m_indexById; // the first entry of each id, for the lookups
};

} // namespace varnolt
