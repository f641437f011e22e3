#pragma once

#include "core/releases/NameCase.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace varnolt::test {

// The whole-title casing from the word rules alone: MakeCase() word by word, then part by
// part of a hyphenated word, blanks at the ends trimmed. NameCase() gives the same, with the
// shortcut for plain words; the casing tests and the fuzz target hold it to this.
inline QString casedWordByWord(QStringView title)
{
    QStringList words = title.toString().split(u' ');
    for (QString &word : words) {
        word = NameCase::MakeCase(word);
        if (word.contains(u'-')) {
            QStringList parts = word.split(u'-');
            for (QString &part : parts)
                part = NameCase::MakeCase(part);
            word = parts.join(u'-');
        }
    }
    const QString joined = words.join(u' ');
    qsizetype first = 0;
    qsizetype last = joined.size();
    while (first < last && joined[first] == u' ')
        ++first;
    while (last > first && joined[last - 1] == u' ')
        --last;
    return joined.mid(first, last - first);
}

} // namespace varnolt::test
