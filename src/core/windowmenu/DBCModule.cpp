#include "core/windowmenu/DBCModule.h"

namespace varnolt {

RequireException::RequireException()
    : std::runtime_error("precondition failed")
{
}

EnsureException::EnsureException()
    : std::runtime_error("postcondition failed")
{
}

void DBCModule::Require(bool condition)
{
    if (!condition)
        throw RequireException();
}

void DBCModule::Ensure(bool condition)
{
    if (!condition)
        throw EnsureException();
}

} // namespace varnolt
