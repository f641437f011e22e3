#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace varnolt {

// The font table of an RTF document being written: fonts numbered 1, 2, ... in the order
// of their first use.
class RtfFont
{
public:
    struct Entry
    {
        QString name;
        int id = 0;
        QString family; // RTF family word without its backslash ("froman", ...), or empty
        int charset = 0; // RTF character set number; 0 for none
    };

    int count() const { return int(m_entries.size()); }
    const Entry &entry(int id) const { return m_entries.at(id - 1); }

    // The id of the first font of that name, ignoring case; 0 when there is none.
    int getid(const QString &name) const;
    // Appends a font with the next id; "Times", "Helvetica" and "Courier" (whole names,
    // ignoring case) get the families froman, fswiss and fmodern, every other name fnil.
    // Does not look for an existing entry.
    void addfont(const QString &name);
    // The font table group: {\fonttbl{\f1\fnil System;}...}
    QByteArray getstring() const;

private:
    QList<Entry> m_entries;
};

} // namespace varnolt
