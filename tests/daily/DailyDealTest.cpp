// The daily deal's dates in UTC and its team within the game's bounds; the page's escaping.
#include <gtest/gtest.h>

#include <set>

#include "server/DailyDeal.h"
#include "server/DailyPage.h"

using namespace tessark::server;

TEST(DailyDealTest, DaysAreUtcDatesAndOnlyRealDatesAreDays) {
    EXPECT_EQ(utcDay(0), "1970-01-01");
    // One second before midnight UTC still belongs to the 4th; 1799107200 is exactly 20823 days of
    // 86400 seconds and opens the 5th.
    EXPECT_EQ(utcDay(1799107199), "2027-01-04");
    EXPECT_EQ(utcDay(1799107200), "2027-01-05");
    EXPECT_EQ(dayStart("2027-01-05"), 1799107200);
    EXPECT_EQ(previousDay("2028-03-01"), "2028-02-29");
    // 2027 is no leap year, unlike 2028 above. The last date is real but lies before the epoch,
    // and is refused too.
    for (const char* bad :
         {"2027-02-29", "2027-13-01", "2027-1-05", "20270105", "2027-01-0x", "", "1969-12-31"})
        EXPECT_FALSE(dayStart(bad)) << bad;
}

TEST(DailyDealTest, TheSecretAndTheDayMakeTheDeal) {
    const std::string secret = newDailySecret();
    EXPECT_EQ(secret.size(), 64u);
    EXPECT_NE(secret, newDailySecret());
    std::set<uint32_t> seeds;
    for (int day = 0; day < 60; ++day) {
        const std::string date = utcDay(1799107200 + int64_t(day) * kSecondsPerDay);
        const DailyDeal deal = dailyDeal(secret, date);
        EXPECT_EQ(deal.day, date);
        // Dealing again from the same secret and date must give the same seed, so the deal may not
        // depend on chance or on earlier calls.
        EXPECT_EQ(dailyDeal(secret, date).seed, deal.seed);
        seeds.insert(deal.seed);
        ASSERT_EQ(deal.team.size(), size_t(kDailyTeamSize));
        // A set drops duplicates, so its size matches the team's only when no unit repeats.
        std::set<int> units;
        for (const DailyMember& member : deal.team) {
            EXPECT_TRUE(member.unit >= 0 && member.unit < kDailyUnits);
            EXPECT_TRUE(member.level >= kDailyMinLevel && member.level <= kDailyMaxLevel);
            units.insert(member.unit);
        }
        EXPECT_EQ(units.size(), deal.team.size()) << "a unit is in a team once";
    }
    // The 60 dates run from 2027-01-05 to 2027-03-05, and a seed shared by two of them would leave
    // the set smaller.
    EXPECT_EQ(seeds.size(), 60u);
    EXPECT_NE(dailyDeal(newDailySecret(), "2027-01-05").seed, dailyDeal(secret, "2027-01-05").seed);
}

TEST(DailyDealTest, ThePageEscapesNames) {
    EXPECT_EQ(escapeHtml(R"(<b a="1">&'x')"), "&lt;b a=&quot;1&quot;&gt;&amp;&#39;x&#39;");
    // Today's table holds a name made of markup and yesterday's is empty, so one page shows both
    // the escaping and the text for a table without scores.
    const std::string html =
        dailyPage({"2027-01-05", {{1, "<script>alert(1)</script>", 5}}}, {"2027-01-04", {}}, 61);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;"), std::string::npos);
    EXPECT_NE(html.find("No proven scores yet."), std::string::npos);
}
