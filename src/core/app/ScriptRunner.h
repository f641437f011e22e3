#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <variant>

namespace varnolt {

// The scripts that the program runs with an ordered list of parameters. (The calendar's
// two are the typed CalendarStore instead.)
enum class Script {
    OpenSysPrefs = 168, // show the e-mail settings; no parameters
};

// A script parameter: a whole number or a text.
using ScriptParam = std::variant<qint64, QString>;

// Runs the scripts. The program installs the real one (our preferences window for
// OpenSysPrefs); tests install a recorder.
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

} // namespace ScriptRunners
} // namespace varnolt
