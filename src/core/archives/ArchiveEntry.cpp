/*
 * Decides which listed names are archive files and how the archive list orders entries. isArchive
 * is the gate that loaderName relies on, and lessThan compares the leading year of the row text,
 * then the row text, then the whole name.
 */
#include "core/archives/ArchiveEntry.h"

#include <tuple>

namespace varnolt {

namespace {

constexpr QStringView Suffix = u".txt";

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The number that the leading digits of a text make (0 when it starts with none).
qint64 leadingNumber(const QString &text)
{
    qint64 value = 0;
    // The cap of 18 digits keeps the value within qint64, since 18 nines stay below its maximum.
    // For example, "2023-05-01" gives 2023 because the dash stops the loop.
    for (qsizetype i = 0; i < text.size() && isDigit(text[i]) && i < 18; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    return value;
}

} // namespace

bool ArchiveEntry::isArchive() const
{
    // The name needs at least 14 characters. A separator or NUL would let the name reach outside
    // the folder.
    if (fileName.size() < 10 + Suffix.size() || !fileName.endsWith(Suffix))
        return false;
    if (fileName.contains(u'/') || fileName.contains(u'\\') || fileName.contains(QChar(0)))
        return false;
    // Positions 4 and 7 must be '-' and the other eight must be digits. The ranges of month and
    // day are not checked.
    for (int i = 0; i < 10; ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? fileName[i] != u'-' : !isDigit(fileName[i]))
            return false;
    }
    return true;
}

QString ArchiveEntry::loaderName() const
{
    return isArchive() ? fileName.chopped(Suffix.size()) : QString();
}

bool ArchiveEntry::lessThan(const ArchiveEntry &a, const ArchiveEntry &b)
{
    const QString rowA = a.rowText();
    const QString rowB = b.rowText();
    const qint64 yearA = leadingNumber(rowA);
    const qint64 yearB = leadingNumber(rowB);
    // The file name comes last, and names are unique in a folder, so no two entries compare equal.
    return std::tie(yearA, rowA, a.fileName) < std::tie(yearB, rowB, b.fileName);
}

} // namespace varnolt
