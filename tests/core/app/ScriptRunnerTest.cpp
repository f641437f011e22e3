#include "core/app/ScriptRunner.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

struct Recorder : ScriptRunner
{
    QList<std::pair<Script, QList<ScriptParam>>> runs;
    void run(Script script, const QList<ScriptParam> &params) override { runs.append({script, params}); }
};

TEST(ScriptRunner, EachRunnerRunsItsScriptWithParametersInOrder)
{
    Recorder r;
    ScriptRunners::OpenSysPrefs(r);
    ScriptRunners::iCalDeleteEvents(r, {7, QStringLiteral("September"), 2005});
    ScriptRunners::iCalAddEvents(r, {QStringLiteral("7"), QStringLiteral("September"),
                                     QStringLiteral("2005"), QStringLiteral("Night Patrol #12")});
    ASSERT_EQ(r.runs.size(), 3);

    EXPECT_EQ(r.runs[0].first, Script::OpenSysPrefs);
    EXPECT_TRUE(r.runs[0].second.isEmpty());

    EXPECT_EQ(r.runs[1].first, Script::iCalDeleteEvents);
    EXPECT_EQ(r.runs[1].second, (QList<ScriptParam>{qint64(7), QStringLiteral("September"),
                                                    qint64(2005)}));

    EXPECT_EQ(r.runs[2].first, Script::iCalAddEvents);
    ASSERT_EQ(r.runs[2].second.size(), 4);
    for (const ScriptParam &p : r.runs[2].second)
        EXPECT_TRUE(std::holds_alternative<QString>(p));
    EXPECT_EQ(std::get<QString>(r.runs[2].second[0]), QStringLiteral("7"));
}

TEST(ScriptRunner, ValuesThatAreNeitherIntegerNorTextTravelAsText)
{
    const auto params = ScriptRunners::parameters({2.5, true, qulonglong(9), QStringLiteral("x")});
    EXPECT_EQ(params, (QList<ScriptParam>{QStringLiteral("2.5"), QStringLiteral("true"), qint64(9),
                                          QStringLiteral("x")}));
}

} // namespace
