/*
 * Checks DBCModule's Require and Ensure. A true condition returns true and logs nothing. A false
 * one breaks the contract as EXPECT_CONTRACT_BROKEN defines it and, where the run goes on, returns
 * false.
 */
#include "core/windowmenu/DBCModule.h"

#include "ContractCheck.h"

using namespace varnolt;

namespace {

TEST(DBCModule, TrueConditionsPassQuietly)
{
    const test::CriticalLog log;
    EXPECT_TRUE(DBCModule::Require(true, "here"));
    EXPECT_TRUE(DBCModule::Ensure(true, "here"));
    EXPECT_EQ(log.count(), 0);
}

TEST(DBCModule, AFailedCheckIsReportedAndReturnedNeverThrown)
{
    EXPECT_CONTRACT_BROKEN(EXPECT_FALSE(DBCModule::Require(false, "Menu::add")));
    EXPECT_CONTRACT_BROKEN(EXPECT_FALSE(DBCModule::Ensure(false, "Menu::add")));
}

} // namespace
