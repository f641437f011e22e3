#pragma once

#include <stdexcept>

namespace varnolt {

// Raised by DBCModule::Require when a caller breaks an operation's precondition.
class RequireException : public std::runtime_error
{
public:
    RequireException();
};

// Raised by DBCModule::Ensure when an operation breaks its own postcondition.
// Deliberately not related to RequireException: a handler for one never catches the other.
class EnsureException : public std::runtime_error
{
public:
    EnsureException();
};

// Contract checks. Nothing in the program catches their exceptions: a failed check is a
// programming error and ends the program.
namespace DBCModule {
void Require(bool condition);
void Ensure(bool condition);
} // namespace DBCModule

} // namespace varnolt
