#pragma once

#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace varnolt {

// A list of titles that is cheap to copy and cheap to change at any place: the titles lie in
// chunks, and copies share the chunks (implicit sharing, as QStringList). Inserting or
// removing one title copies at most the table of chunks and the one chunk it changes, never
// the whole list, so a copy held elsewhere (a week's stored ticks) costs the next edit little
// however long the list is. Readers that want one plain list ask toList(), which copies every
// title.
class TitleList
{
public:
    // Chunks are filled to about the square root of the list's size (a power of two, 32 to
    // 1024) and split at twice that: an edit then copies about as many chunk entries as titles.
    static qsizetype chunkFill(qsizetype size);

    TitleList() = default;
    // Implicit, as the stored weeks are assigned plain lists.
    TitleList(const QStringList &titles);
    TitleList(std::initializer_list<QString> titles);

    qsizetype size() const { return d ? d->size : 0; }
    bool isEmpty() const { return size() == 0; }
    // 0 <= i < size().
    const QString &at(qsizetype i) const;
    bool contains(const QString &title) const;
    QStringList toList() const;

    // 0 <= i <= size().
    void insert(qsizetype i, const QString &title);
    // 0 <= i < size().
    void removeAt(qsizetype i);
    void append(const QString &title);
    // Appends the titles as one chunk, as they are: for a list built a chunk at a time, each
    // of at most chunkFill() of the size it ends at (as append() fills them), none empty.
    void appendChunk(QStringList &&titles);
    void clear() { d.reset(); }
    // Chunks sized for about `expected` titles while the list is shorter: for a list built by
    // append() whose length is known roughly beforehand.
    void expectSize(qsizetype expected);

    // Calls f(const QString &) for the titles in order while it returns true; returns whether
    // it did for all of them.
    template<typename F>
    bool allOf(F &&f) const
    {
        if (!d)
            return true;
        for (const QStringList &chunk : d->chunks) {
            for (const QString &title : chunk) {
                if (!f(title))
                    return false;
            }
        }
        return true;
    }

    friend bool operator==(const TitleList &a, const TitleList &b);
    friend bool operator==(const TitleList &a, const QStringList &b);

private:
    struct Data : QSharedData
    {
        std::vector<QStringList> chunks; // none empty
        qsizetype size = 0;
        qsizetype expected = 0;
    };
    // The chunk holding place i (or, for i == size, the last chunk) and i's place in it.
    std::pair<size_t, qsizetype> find(qsizetype i) const;
    void appendChunks(const QStringList &titles);
    qsizetype fill() const { return chunkFill(std::max(size(), d ? d->expected : 0)); }

    QSharedDataPointer<Data> d;
};

} // namespace varnolt
