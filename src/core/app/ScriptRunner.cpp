/*
 * Turns loose QVariant values into the ordered ScriptParam list that a ScriptRunner takes, and
 * hands the named scripts to that runner.
 */
#include "core/app/ScriptRunner.h"

#include <QMetaType>

namespace varnolt::ScriptRunners {

namespace {

bool isInteger(const QVariant &value)
{
    // Only these integer types stay numbers (as qint64). Bool, double and every other type fall to
    // default and are passed as text, so 2.5 becomes "2.5".
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace

QList<ScriptParam> parameters(const QVariantList &values)
{
    QList<ScriptParam> params;
    params.reserve(values.size());
    for (const QVariant &value : values) {
        if (isInteger(value))
            params.append(value.toLongLong());
        else
            params.append(value.toString());
    }
    return params;
}

void OpenSysPrefs(ScriptRunner &runner, const QVariantList &values)
{
    runner.run(Script::OpenSysPrefs, parameters(values));
}

} // namespace varnolt::ScriptRunners
