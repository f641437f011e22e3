/*
 * These tests drive RtfEditField::exportTo against recording fakes to pin down the order of calls
 * in the export walk. The walk calls preProcess first, then setState whenever styleChanged reports
 * a new style, then writes text, then calls postProcess last. Text arrives as one write per
 * character, or as writeStretch for most of a run when the target overrides it. ScriptedProgress
 * decides by count when cancellation is answered and records the progress maximum and values.
 * joined lets stretch output and character output be compared as the same text.
 */
#include "core/output/rtf/RtfEditField.h"
#include "core/output/rtf/RtfExportProgress.h"
#include "core/output/rtf/RtfState.h"
#include "core/output/rtf/RtfTarget.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace varnolt::test {
namespace {

// Records every call of an export walk as one line of text.
class RecordingTarget : public RtfTarget
{
public:
    // Returned by preProcess; false must stop the walk right after "pre", with no state, write or
    // postProcess.
    bool accept = true;
    // Every call in order, with text calls stored as "w:" followed by the text, so one list
    // comparison checks both order and content.
    QStringList calls;
    // The states passed to setState, in order, so tests can check the attributes each state
    // carried.
    QList<RtfState> states;

    bool preProcess() override
    {
        calls << QStringLiteral("pre");
        return accept;
    }
    void setState(const RtfState &state) override
    {
        calls << QStringLiteral("state");
        states << state;
    }
    void write(QStringView text) override { calls << QStringLiteral("w:") + text.toString(); }
    bool postProcess() override
    {
        calls << QStringLiteral("post");
        return true;
    }
};

// Progress reporter whose cancel answer is scripted by call count and whose maximum and values are
// recorded.
class ScriptedProgress : public RtfExportProgress
{
public:
    int cancelAtCall = -1; // the n-th cancel test (1-based) answers true
    // Stays -1 unless setMaximum is called, so a test can tell whether the walk set it.
    int maximum = -1;
    QList<int> values;
    // Incremented before the comparison in cancelRequested, so the first ask counts as 1; the
    // default cancelAtCall of -1 is never reached and nothing is cancelled.
    int cancelTests = 0;

    void setMaximum(int m) override { maximum = m; }
    void setValue(int v) override { values << v; }
    bool cancelRequested() override { return ++cancelTests == cancelAtCall; }
};

// A default CharStyle with only bold set.
CharStyle bold()
{
    CharStyle s;
    s.bold = true;
    return s;
}

// Builds the expected call lists from UTF-8 literals so they read as plain string lists.
QStringList list(std::initializer_list<const char *> items)
{
    QStringList l;
    for (const char *i : items)
        l << QString::fromUtf8(i);
    return l;
}

TEST(RtfExport, OneStyleGivesOneStateThenOneWritePerCharacter)
{
    RtfEditField field;
    // The carriage return is exported like any other character, as its own write.
    field.setText(QStringLiteral("ab\r"));
    RecordingTarget target;
    field.exportTo(target);
    EXPECT_EQ(target.calls, list({"pre", "state", "w:a", "w:b", "w:\r", "post"}));
    ASSERT_EQ(target.states.size(), 1);
    // A field's default style exports as System at size 10, while a new RtfState defaults to size
    // 12.
    EXPECT_EQ(target.states[0].font, QStringLiteral("System"));
    EXPECT_EQ(target.states[0].textsize, 10.0);
    EXPECT_FALSE(target.states[0].bold);
}

TEST(RtfExport, ABoldWordGetsAStateBeforeItAndAfterIt)
{
    RtfEditField field;
    field.append(QStringLiteral("a "));
    field.append(QStringLiteral("bb"), bold());
    field.append(QStringLiteral(" c"));
    RecordingTarget target;
    field.exportTo(target);
    // The change into bold and the change back out both give a state, so "bb" is framed by two
    // setState calls.
    EXPECT_EQ(target.calls, list({"pre", "state", "w:a", "w: ", "state", "w:b", "w:b", "state",
                                  "w: ", "w:c", "post"}));
    ASSERT_EQ(target.states.size(), 3);
    EXPECT_TRUE(target.states[1].bold);
    EXPECT_FALSE(target.states[2].bold);
}

TEST(RtfExport, EmptyAndOneCharacterFields)
{
    RtfEditField empty;
    RecordingTarget a;
    empty.exportTo(a);
    // Even an empty field yields one state and one empty write, so a target always receives a
    // state before postProcess.
    EXPECT_EQ(a.calls, list({"pre", "state", "w:", "post"}));

    RtfEditField one;
    one.append(QStringLiteral("x"), bold());
    RecordingTarget b;
    one.exportTo(b);
    EXPECT_EQ(b.calls, list({"pre", "state", "w:x", "post"}));
    EXPECT_TRUE(b.states[0].bold);
}

TEST(RtfExport, RefusedDocumentGetsNoFurtherCall)
{
    RtfEditField field;
    field.setText(QStringLiteral("abc"));
    RecordingTarget target;
    target.accept = false;
    field.exportTo(target);
    EXPECT_EQ(target.calls, list({"pre"}));
}

TEST(RtfExport, CancelStopsBeforeTheDueCharacterAndStillFinishes)
{
    RtfEditField field;
    field.setText(QStringLiteral("abcd"));
    ScriptedProgress progress;
    progress.cancelAtCall = 2; // asked before "b" (no), then before "c" (yes)
    RecordingTarget target;
    field.exportTo(target, &progress);
    // Cancellation is asked before every character after the first: no before "b", yes before "c",
    // so "c" and "d" are dropped but postProcess still runs.
    EXPECT_EQ(target.calls, list({"pre", "state", "w:a", "w:b", "post"}));

    // The first character is always written.
    ScriptedProgress atOnce;
    atOnce.cancelAtCall = 1;
    RecordingTarget first;
    field.exportTo(first, &atOnce);
    // Only "a" is written: the first ask comes after it.
    EXPECT_EQ(first.calls, list({"pre", "state", "w:a", "post"}));
}

TEST(RtfExport, ProgressEveryHundredCharacters)
{
    RtfEditField field;
    field.setText(QString(250, u'x'));
    ScriptedProgress progress;
    RecordingTarget target;
    field.exportTo(target, &progress);
    // Values match 100 × characters done ÷ length, reported every hundred characters: 100×100/250
    // = 40 and 200×100/250 = 80; nothing is reported at the end, 250.
    EXPECT_EQ(progress.maximum, 100);
    EXPECT_EQ(progress.values, QList<int>({40, 80}));

    RtfEditField shortField;
    shortField.setText(QString(99, u'x'));
    ScriptedProgress none;
    // The target is reused and only accumulates calls; what is checked is that 99 characters never
    // reach a hundred, so setValue is never called.
    shortField.exportTo(target, &none);
    EXPECT_TRUE(none.values.isEmpty());
}

TEST(RtfExport, RunsThatDifferOnlyInFontCaseAreOneRun)
{
    RtfEditField field;
    CharStyle upper;
    upper.font = QStringLiteral("SYSTEM");
    field.append(QStringLiteral("ab"));
    field.append(QStringLiteral("cd"), upper);
    RecordingTarget target;
    field.exportTo(target);
    // Font names compare without regard to case, so "SYSTEM" after the default "System" gives no
    // second state.
    EXPECT_EQ(target.states.size(), 1);
}

TEST(RtfExport, ExtendedThenCondensedAreTwoRuns)
{
    RtfEditField field;
    CharStyle extended;
    extended.extend = true;
    CharStyle condensed;
    condensed.condense = true;
    field.append(QStringLiteral("a"), extended);
    field.append(QStringLiteral("b"), condensed);
    RecordingTarget target;
    field.exportTo(target);
    ASSERT_EQ(target.states.size(), 2);
    // extend exports as an expansion of 3.0 and condense as -3.0.
    EXPECT_EQ(target.states[0].expanded, 3.0);
    EXPECT_EQ(target.states[1].expanded, -3.0);
}

TEST(RtfExport, ACharacterBeyondTheFirstPlaneIsOneCharacter)
{
    RtfEditField field;
    field.setText(QStringLiteral("a\U0001F600b"));
    RecordingTarget target;
    field.exportTo(target);
    // A surrogate pair goes out in one write, not as two halves.
    EXPECT_EQ(target.calls,
              QStringList({"pre", "state", "w:a", QStringLiteral("w:\U0001F600"), "w:b", "post"}));
}

TEST(RtfExport, StyleChangedComparesJustifiedAsLeft)
{
    struct Case
    {
        int stateAlignment;
        int fieldAlignment;
        bool changed;
    };
    // State alignment 4 compares as if it were 1, so {4, 1} is unchanged; the field side is not
    // folded, so {1, 4} is a change.
    const Case cases[] = {{4, 1, false}, {4, 0, true}, {4, 2, true}, {4, 3, true},
                          {0, 0, false}, {0, 1, true}, {2, 2, false}, {1, 4, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.stateAlignment << " vs " << c.fieldAlignment);
        RtfEditField field;
        CharStyle style;
        style.alignment = c.fieldAlignment;
        field.append(QStringLiteral("x"), style);
        // The state is taken from the field itself and only its alignment is overridden, so
        // alignment is the only difference styleChanged can see.
        RtfState state = field.getState(1);
        state.alignment = c.stateAlignment;
        EXPECT_EQ(field.styleChanged(state, 1), c.changed);
    }
}

TEST(RtfExport, StyleChangedLooksAtEveryExportedAttribute)
{
    RtfEditField field;
    field.setText(QStringLiteral("x"));
    const RtfState same = field.getState(1);
    EXPECT_FALSE(field.styleChanged(same, 1));

    // Each lambda alters one attribute; each alone must make styleChanged true.
    const std::function<void(RtfState &)> changes[] = {
        [](RtfState &s) { s.font = QStringLiteral("Times"); },
        [](RtfState &s) { s.textsize = 12; },
        [](RtfState &s) { s.foregroundcolor = {255, 0, 0}; },
        [](RtfState &s) { s.bold = true; },
        [](RtfState &s) { s.italic = true; },
        [](RtfState &s) { s.underline = true; },
        [](RtfState &s) { s.outline = true; },
        [](RtfState &s) { s.shadow = true; },
        [](RtfState &s) { s.expanded = 3; },
        [](RtfState &s) { s.alignment = 2; },
    };
    int i = 0;
    for (const auto &change : changes) {
        RtfState s = same;
        change(s);
        // i names the failing attribute by its place in changes.
        EXPECT_TRUE(field.styleChanged(s, 1)) << "attribute " << i++;
    }
    // Not compared: background colour; spacings other than 3, 0 and -3.
    RtfState s = same;
    s.backgroundcolor = {1, 2, 3};
    s.expanded = 1.0;
    EXPECT_FALSE(field.styleChanged(s, 1));
}

// A new state is System, 12, black and alignment 1, with no flags; setPlain clears the flags and
// the expansion but keeps font and alignment.
TEST(RtfState, NewStateDefaults)
{
    RtfState s;
    EXPECT_EQ(s.font, QStringLiteral("System"));
    EXPECT_EQ(s.textsize, 12.0);
    EXPECT_EQ(s.foregroundcolor, RgbColor({0, 0, 0}));
    EXPECT_EQ(s.alignment, 1);
    EXPECT_FALSE(s.bold || s.italic || s.underline || s.outline || s.shadow);
    EXPECT_EQ(s.expanded, 0.0);

    s.bold = s.italic = s.underline = s.outline = s.shadow = true;
    s.expanded = 3.0;
    s.font = QStringLiteral("Times");
    s.alignment = 3;
    s.setPlain();
    EXPECT_FALSE(s.bold || s.italic || s.underline || s.outline || s.shadow);
    EXPECT_EQ(s.expanded, 0.0);
    EXPECT_EQ(s.font, QStringLiteral("Times"));
    EXPECT_EQ(s.alignment, 3);
}

// Takes whole stretches of a run, as the file writer does.
class StretchTarget : public RecordingTarget
{
public:
    // Marks stretch calls with "s:" so they can be told apart from single-character writes.
    void writeStretch(QStringView text) override { calls << QStringLiteral("s:") + text.toString(); }
};

// The calls with each run of writes joined into one: what a target that takes text in pieces
// of any size makes of them.
QStringList joined(const QStringList &calls)
{
    // Merges each run of consecutive "w:" and "s:" entries into one "t:" entry and leaves other
    // calls as they are; for example "w:a", "s: " becomes "t:a ".
    QStringList out;
    for (const QString &call : calls) {
        const bool text = call.startsWith(u"w:") || call.startsWith(u"s:");
        // Text joins the previous entry only when that entry is already text, so a state between
        // writes keeps them apart.
        if (text && !out.isEmpty() && out.last().startsWith(u"t:"))
            out.last() += call.mid(2);
        else
            out << (text ? QStringLiteral("t:") + call.mid(2) : call);
    }
    return out;
}

TEST(RtfExport, StretchesOfARunGoWholeToATargetThatTakesThem)
{
    RtfEditField field;
    field.append(QStringLiteral("a "));
    field.append(QStringLiteral("bb"), bold());
    field.append(QStringLiteral(" c"));
    StretchTarget target;
    field.exportTo(target);
    // Each run's first character still arrives through write; the rest of that run, and after each
    // state the whole run, arrives through writeStretch.
    EXPECT_EQ(target.calls, list({"pre", "state", "w:a", "s: ", "state", "s:bb", "state", "s: c", "post"}));
}

TEST(RtfExport, StretchesGiveTheSameStatesAndTextAsCharacters)
{
    CharStyle justified;
    justified.alignment = 4;
    CharStyle upper;
    upper.font = QStringLiteral("SYSTEM");
    const QString pair = QStringLiteral("\U0001F600");
    struct Case
    {
        const char *name;
        QList<std::pair<QString, CharStyle>> runs;
    };
    // Each case lists the runs appended in order; the cases cover empty fields, merged runs,
    // justified text and surrogate pairs split at run ends.
    const QList<Case> cases = {
        {"empty", {}},
        {"one run", {{QStringLiteral("abc\r{x}"), CharStyle()}}},
        {"runs alike but for the font's case", {{QStringLiteral("ab"), CharStyle()}, {QStringLiteral("cd"), upper}}},
        // Justified never matches its own state: a state before every character.
        {"justified between plain", {{QStringLiteral("ab"), CharStyle()}, {QStringLiteral("cde"), justified}, {QStringLiteral("f"), CharStyle()}}},
        // A run that ends inside a pair: the pair goes with its first half.
        {"pair split by runs", {{QStringLiteral("a") + pair.at(0), bold()}, {pair.mid(1) + QStringLiteral("b"), CharStyle()}}},
        {"pair split in justified", {{QStringLiteral("a") + pair.at(0), justified}, {pair.mid(1) + QStringLiteral("b"), bold()}}},
        {"pairs inside runs", {{pair + pair, CharStyle()}, {QStringLiteral("x") + pair, bold()}}},
    };
    for (const Case &c : cases) {
        RtfEditField field;
        for (const auto &[text, style] : c.runs)
            field.append(text, style);
        StretchTarget stretches;
        field.exportTo(stretches);
        // With progress followed the walk goes a character at a time.
        ScriptedProgress progress;
        RecordingTarget characters;
        // Passing a progress object makes the walk go one character at a time; without one,
        // stretches go whole.
        field.exportTo(characters, &progress);
        // After joining, both walks must give the same text between the same calls.
        EXPECT_EQ(joined(stretches.calls), joined(characters.calls)) << c.name;
        // Both walks must also send equal states in the same order.
        EXPECT_EQ(stretches.states, characters.states) << c.name;
    }
}

} // namespace
} // namespace varnolt::test
