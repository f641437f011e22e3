#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <variant>

namespace varnolt {

// The three scripts that the program runs with an ordered list of parameters.
enum class Script {
    OpenSysPrefs = 168,     // show the e-mail settings; no parameters
    iCalAddEvents = 169,    // add one calendar entry: day, month name, year, title (texts)
    iCalDeleteEvents = 170, // remove the program's entries of a day: day, month, year
};

// A script parameter: a whole number or a text.
using ScriptParam = std::variant<qint64, QString>;

// Runs the scripts. The program installs the real one (our preferences window for
// OpenSysPrefs, the calendar store for the two calendar scripts); tests install a recorder.
// Nothing is reported back: a script that cannot run is skipped silently, as its callers
// expect. The default runs nothing.
class ScriptRunner
{
public:
    virtual ~ScriptRunner() = default;
    virtual void run(Script script, const QList<ScriptParam> &params) {}
};

// The runners under their own names. Each turns the values into parameters (integers stay
// integers, every other value is passed as its text) and hands them to the runner in order.
namespace ScriptRunners {

QList<ScriptParam> parameters(const QVariantList &values);

void OpenSysPrefs(ScriptRunner &runner, const QVariantList &values = {});
void iCalAddEvents(ScriptRunner &runner, const QVariantList &values);
void iCalDeleteEvents(ScriptRunner &runner, const QVariantList &values);

} // namespace ScriptRunners
} // namespace varnolt
