/*
 * Both checks report a false condition the same way, differing only in the word of the message,
 * and return the condition so that callers can guard with it.
 */
#include "core/windowmenu/DBCModule.h"

#include <QtGlobal>

namespace varnolt {

bool DBCModule::Require(bool condition, const char *where)
{
    if (!condition) {
        Q_ASSERT_X(false, where, "precondition failed");
        qCritical("%s: precondition failed", where);
    }
    return condition;
}

bool DBCModule::Ensure(bool condition, const char *where)
{
    if (!condition) {
        Q_ASSERT_X(false, where, "postcondition failed");
        qCritical("%s: postcondition failed", where);
    }
    return condition;
}

} // namespace varnolt
