/*
 * Checks that the ScriptRunners helpers hand a script and its parameters to a ScriptRunner. The
 * Recorder keeps each run call in order and does not run anything.
 */
#include "core/app/ScriptRunner.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

struct Recorder : ScriptRunner
{
    QList<std::pair<Script, QList<ScriptParam>>> runs;
    // Appends each call, so a test can compare the script and the parameters by position.
    void run(Script script, const QList<ScriptParam> &params) override { runs.append({script, params}); }
};

TEST(ScriptRunner, TheRunnerRunsItsScriptWithParametersInOrder)
{
    Recorder r;
    ScriptRunners::OpenSysPrefs(r);
    ScriptRunners::OpenSysPrefs(r, {7, QStringLiteral("September"), 2005});
    ASSERT_EQ(r.runs.size(), 2);

    EXPECT_EQ(r.runs[0].first, Script::OpenSysPrefs);
    EXPECT_TRUE(r.runs[0].second.isEmpty());

    EXPECT_EQ(r.runs[1].first, Script::OpenSysPrefs);
    EXPECT_EQ(r.runs[1].second, (QList<ScriptParam>{qint64(7), QStringLiteral("September"),
                                                    qint64(2005)}));
}

TEST(ScriptRunner, ValuesThatAreNeitherIntegerNorTextTravelAsText)
{
    // Doubles and bools come back as text ("2.5", "true"), while the unsigned 9 comes back as a
    // qint64 integer.
    const auto params = ScriptRunners::parameters({2.5, true, qulonglong(9), QStringLiteral("x")});
    EXPECT_EQ(params, (QList<ScriptParam>{QStringLiteral("2.5"), QStringLiteral("true"), qint64(9),
                                          QStringLiteral("x")}));
}

} // namespace
