#include "core/common/TitleList.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace varnolt;

namespace {

// Every edit script is applied to a TitleList and to a plain list side by side: after each
// edit the two must hold the same titles, and every copy taken on the way must still hold
// what it held (copies share chunks; an edit must never reach into a copy's).

// A list of this many titles is one full chunk: the next insert splits it.
const qsizetype Full = 2 * TitleList::chunkFill(0);
// Long enough for many chunks, and for the chunks' size to grow on the way.
constexpr qsizetype Long = 1500;

struct Edit
{
    bool insert;
    qsizetype at;
};

struct EditCase
{
    const char *name;
    qsizetype initial;  // titles the list starts with, built from a plain list
    bool builtByAppend; // built title by title instead
    int edits;
    // The edit number `step` on a list of `size` titles.
    std::function<Edit(int step, qsizetype size)> next;
    qsizetype expected = 0; // the size told beforehand to a list built by appends
};

QString title(int n)
{
    return QStringLiteral("Title #%1").arg(n);
}

class TitleListEdits : public ::testing::TestWithParam<EditCase>
{
};

TEST_P(TitleListEdits, HoldsWhatAPlainListHoldsAndCopiesKeepTheirs)
{
    const EditCase &c = GetParam();
    QStringList reference;
    for (int i = 0; i < c.initial; ++i)
        reference << title(i);
    TitleList list;
    if (c.builtByAppend) {
        if (c.expected > 0)
            list.expectSize(c.expected);
        for (const QString &t : reference)
            list.append(t);
    } else {
        list = TitleList(reference);
    }
    ASSERT_EQ(list.toList(), reference);

    std::vector<std::pair<TitleList, QStringList>> copies;
    int fresh = 100000;
    for (int step = 0; step < c.edits; ++step) {
        copies.emplace_back(list, reference);
        const Edit edit = c.next(step, reference.size());
        if (edit.insert) {
            list.insert(edit.at, title(fresh));
            reference.insert(edit.at, title(fresh));
            ++fresh;
        } else {
            list.removeAt(edit.at);
            reference.removeAt(edit.at);
        }
        SCOPED_TRACE("edit " + std::to_string(step) + (edit.insert ? " insert at " : " remove at ")
                     + std::to_string(edit.at));
        ASSERT_EQ(list.size(), reference.size());
        ASSERT_EQ(list.isEmpty(), reference.isEmpty());
        ASSERT_EQ(list.toList(), reference);
        // Reading by place, and comparing with a list chunked otherwise.
        for (qsizetype i : {qsizetype(0), reference.size() / 2, reference.size() - 1}) {
            if (i >= 0 && i < reference.size()) {
                ASSERT_EQ(list.at(i), reference.at(i)) << "place " << i;
            }
        }
        ASSERT_TRUE(list == TitleList(reference));
        ASSERT_TRUE(list == reference);
    }
    for (const auto &[copy, held] : copies)
        ASSERT_EQ(copy.toList(), held);
}

// A small deterministic generator, so that every run edits alike.
struct Lcg
{
    quint32 state;
    quint32 next() { return state = state * 1664525u + 1013904223u; }
};

INSTANTIATE_TEST_SUITE_P(
    Scripts, TitleListEdits,
    ::testing::Values(
        EditCase{"InsertsAtTheFrontCrossChunks", 0, false, int(Long),
                 [](int, qsizetype) { return Edit{true, 0}; }},
        EditCase{"InsertsAtTheBackCrossChunks", 10, true, int(Long),
                 [](int, qsizetype size) { return Edit{true, size}; }},
        // One chunk of exactly the most: inserts that split it, at each kind of place.
        EditCase{"FullChunkSplitByAnInsertAtTheFront", Full, false, 2,
                 [](int, qsizetype) { return Edit{true, 0}; }},
        EditCase{"FullChunkSplitByAnInsertInTheMiddle", Full, false, 2,
                 [](int, qsizetype) { return Edit{true, Full / 2}; }},
        EditCase{"FullChunkSplitByAnInsertPastTheMiddle", Full, false, 2,
                 [](int, qsizetype) { return Edit{true, Full / 2 + 1}; }},
        EditCase{"FullChunkSplitByAnInsertAtTheBack", Full, false, 2,
                 [](int, qsizetype size) { return Edit{true, size}; }},
        EditCase{"InsertsAroundChunkEnds", 900, true, 400,
                 [](int step, qsizetype) {
                     // Chunks built by appends end at multiples of the fill.
                     const qsizetype edge = (step % 7 + 1) * 3 * TitleList::chunkFill(900);
                     return Edit{true, edge + step % 3 - 1};
                 }},
        EditCase{"RemovesFromTheMiddleToEmptyThenRefills", Long, false, int(Long) + 40,
                 [](int step, qsizetype size) {
                     return step < Long ? Edit{false, size / 2} : Edit{true, size / 2};
                 }},
        EditCase{"RemovesAtTheEndsToEmpty", Long + 3, true, int(Long) + 3,
                 [](int step, qsizetype size) { return Edit{false, step % 2 ? 0 : size - 1}; }},
        EditCase{"SmallChunksJoinTheirNeighbours", 2 * Long, false, int(2 * Long) - 100,
                 [](int step, qsizetype size) {
                     // Thins every chunk, so that shrunk chunks meet shrunk neighbours.
                     const qsizetype at = (qsizetype(step) * 97) % size;
                     return Edit{false, at};
                 }},
        // Chunks far larger than the list needs, split only when full.
        EditCase{"ChunksSizedForALongerList", 300, true, 1200,
                 [](int step, qsizetype size) { return Edit{true, (qsizetype(step) * 131) % (size + 1)}; },
                 100000},
        EditCase{"MixedEditsAtRandomPlaces", 700, false, 3000,
                 [](int, qsizetype size) {
                     static Lcg random{12345};
                     const bool insert = size == 0 || random.next() % 100 < 52;
                     const qsizetype at = qsizetype(random.next() % quint32(size + (insert ? 1 : 0)));
                     return Edit{insert, at};
                 }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TitleListTest, ComparesEveryTitleWhateverTheChunks)
{
    QStringList titles;
    for (int i = 0; i < Long; ++i)
        titles << title(i);
    QStringList lastDiffers = titles;
    lastDiffers.last() = QStringLiteral("other");
    QStringList firstDiffers = titles;
    firstDiffers.first() = QStringLiteral("other");
    TitleList byAppend;
    for (const QString &t : titles)
        byAppend.append(t);
    TitleList oneChunk{title(0), title(1)};

    struct Row
    {
        const char *name;
        TitleList a;
        QStringList b;
        bool equal;
    };
    const std::vector<Row> rows = {
        {"same", TitleList(titles), titles, true},
        {"builtOtherwise", byAppend, titles, true},
        {"lastDiffers", TitleList(titles), lastDiffers, false},
        {"firstDiffers", byAppend, firstDiffers, false},
        {"shorter", TitleList(titles), titles.mid(1), false},
        {"emptyAndEmpty", TitleList(), QStringList(), true},
        {"emptyAndOne", TitleList(), QStringList{title(0)}, false},
        {"fromBraces", oneChunk, QStringList{title(0), title(1)}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.a == row.b, row.equal);
        EXPECT_EQ(row.a == TitleList(row.b), row.equal);
        EXPECT_EQ(TitleList(row.b) == row.a, row.equal);
        EXPECT_EQ(row.a.contains(QStringLiteral("other")), false);
        EXPECT_EQ(TitleList(row.b).contains(QStringLiteral("other")), row.b.contains(QStringLiteral("other")));
    }
}

} // namespace
