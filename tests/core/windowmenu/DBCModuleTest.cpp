#include "core/windowmenu/DBCModule.h"

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

TEST(DBCModule, TrueConditionsPassQuietly)
{
    EXPECT_NO_THROW(DBCModule::Require(true));
    EXPECT_NO_THROW(DBCModule::Ensure(true));
}

TEST(DBCModule, EachCheckRaisesItsOwnUnrelatedException)
{
    EXPECT_THROW(DBCModule::Require(false), RequireException);
    EXPECT_THROW(DBCModule::Ensure(false), EnsureException);
    // A handler for one class never catches the other.
    EXPECT_THROW(
        {
            try {
                DBCModule::Require(false);
            } catch (const EnsureException &) {
                ADD_FAILURE() << "RequireException caught as EnsureException";
            }
        },
        RequireException);
    EXPECT_THROW(
        {
            try {
                DBCModule::Ensure(false);
            } catch (const RequireException &) {
                ADD_FAILURE() << "EnsureException caught as RequireException";
            }
        },
        EnsureException);
    static_assert(!std::is_base_of_v<RequireException, EnsureException>);
    static_assert(!std::is_base_of_v<EnsureException, RequireException>);
    static_assert(std::is_base_of_v<std::runtime_error, RequireException>);
}

TEST(DBCModule, EveryFailureRaisesANewObject)
{
    const void *first = nullptr;
    try {
        DBCModule::Require(false);
    } catch (const RequireException &e) {
        first = &e;
        try {
            DBCModule::Require(false);
        } catch (const RequireException &second) {
            EXPECT_NE(first, static_cast<const void *>(&second));
        }
    }
    EXPECT_NE(first, nullptr);
}

} // namespace
