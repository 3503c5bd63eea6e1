// The cutting plan of a cut list: lengths as the plan takes them, the options, pieces
// grouped by section and grade, offcuts kept and scrap, and prices, each through a whole
// run and its JSON report.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tests/bom/RunCutList.h"
#include "tools/bom/CuttingPlan.h"

namespace metalweight::bom {
namespace {

TEST(PlanLengths, AreTenthsOfAMillimetreRoundedUp) {
    struct Case {
        const char* text;
        bool metres;
        std::optional<std::int64_t> tenths;
    };
    for (const Case& c :
         {Case{"6000", false, 60000}, Case{"1234.5", false, 12345}, Case{"1234.56", false, 12346},
          Case{"1234.50", false, 12345}, Case{"6", true, 60000}, Case{"4.5", true, 45000},
          Case{"1.23456", true, 12346}, Case{"1.23450", true, 12345}, Case{"0.00001", true, 1},
          Case{".5", false, 5}, Case{"5.", false, 50}, Case{"6,5", false, std::nullopt},
          Case{"1e3", false, std::nullopt}, Case{"", false, std::nullopt},
          Case{"99999999999999999999", false, std::nullopt}}) {
        EXPECT_EQ(tenthsOfMillimetre(c.text, c.metres), c.tenths) << c.text;
    }
}

// Stock lengths come back sorted with duplicates dropped, so the two 6000s give one 60000; trim
// "10" becomes 100 tenths and keep "500" becomes 5000.
TEST(PlanOptions, ReadLengthsInMillimetresWithOneDecimal) {
    std::string why;
    const std::optional<CuttingOptions> options =
        cuttingOptions("12000,6000,9000,6000", "2.5", "10", "500", why);
    ASSERT_TRUE(options) << why;
    EXPECT_EQ(options->stockLengths, (std::vector<std::int64_t>{60000, 90000, 120000}));
    EXPECT_EQ(options->kerf, 25);
    EXPECT_EQ(options->trim, 100);
    EXPECT_EQ(options->keep, 5000);
    const std::optional<CuttingOptions> bare = cuttingOptions("6000", "", "", "", why);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->kerf, 0);
    // An empty keep gives no keep length at all, not zero.
    EXPECT_FALSE(bare->keep);

    struct Bad {
        const char* stock;
        const char* kerf;
        const char* trim;
        const char* keep;
        const char* said;
    };
    for (const Bad& bad :
         {Bad{"", "", "", "", "--stock"}, Bad{"6000,", "", "", "", "--stock"},
          Bad{"abc", "", "", "", "--stock \"abc\""}, Bad{"0", "", "", "", "--stock \"0\""},
          Bad{"6000.25", "", "", "", "最多一位小数"}, Bad{"100001", "", "", "", "不超过 100000"},
          Bad{"6000", "-3", "", "", "--kerf"}, Bad{"6000", "", "x", "", "--trim"},
          Bad{"6000", "", "", "0", "--keep"},
          Bad{"6000,12000", "", "3000", "", "原料 6000 mm 两端各切去 3000 mm"}}) {
        // Cleared so that each case's message is searched alone, not one left by an earlier case.
        why.clear();
        EXPECT_FALSE(cuttingOptions(bad.stock, bad.kerf, bad.trim, bad.keep, why)) << bad.stock;
        EXPECT_NE(why.find(bad.said), std::string::npos) << why;
    }
}

// The JSON report's plan for a list planned with `options`.
nlohmann::json planOf(const std::string& list, const char* stock, const char* keep = "") {
    std::string why;
    const auto options = cuttingOptions(stock, "", "", keep, why);
    const testing::RunResult run = testing::runText(list, Format::kJson, false, options);
    // Each helper call checks that the run succeeded before its report is read.
    EXPECT_EQ(run.status, 0) << run.diagnostics;
    return nlohmann::json::parse(run.output);
}

TEST(Plan, KeepsLongOffcutsAndCountsTheRestAsScrap) {
    const std::string list = "类别,尺寸1,长度(mm),数量\n方钢,10,5000,1\n";
    // A 10 mm square bar weighs 0.785 kg/m: 12 m bought, 5 m cut, 7 m left over.
    const nlohmann::json scrapped = planOf(list, "12000")["plan"][0];
    EXPECT_EQ(scrapped["keptOffcuts"], 0);
    EXPECT_DOUBLE_EQ(scrapped["weight"].get<double>(), 0.785 * 12);
    EXPECT_DOUBLE_EQ(scrapped["scrap"].get<double>(), 0.785 * 7);
    // With keep 500 mm, the 7000 mm offcut is kept and counts as no scrap; keep 7001 is longer
    // than the offcut, so it is scrapped again.
    const nlohmann::json kept = planOf(list, "12000", "500")["plan"][0];
    EXPECT_EQ(kept["keptOffcuts"], 1);
    EXPECT_EQ(kept["keptLength"], 7000);
    EXPECT_EQ(kept["scrap"], 0.0);
    EXPECT_EQ(planOf(list, "12000", "7001")["plan"][0]["keptOffcuts"], 0);
}

TEST(Plan, GroupsBySectionAndGradeInEitherCase) {
    // Q235B and q235b fall into one group; the plate row and the row without a length are counted
    // under cutting rather than planned, which leaves four groups.
    const nlohmann::json report = planOf(
        "规格,材质,长度(mm),数量\n"
        "I20a,Q235B,5000,1\nI20a,q235b,5000,1\nI20a,Q345B,5000,1\nI20b,Q235B,5000,1\n"
        "φ20,Q235B,5000,1\n-10,Q235B,500,1\nφ20,Q235B,,1\n",
        "12000");
    const nlohmann::json& plan = report["plan"];
    ASSERT_EQ(plan.size(), 4U);
    EXPECT_EQ(plan[0]["grade"], "Q235B");  // as its first row writes it
    EXPECT_EQ(plan[0]["patterns"][0]["pieces"], nlohmann::json::parse("[5000, 5000]"));
    EXPECT_EQ(plan[1]["grade"], "Q345B");
    EXPECT_EQ(plan[2]["choice"], "b");
    EXPECT_EQ(plan[3]["category"], "圆钢");
    EXPECT_EQ(report["cutting"]["plateRows"], 1);
    EXPECT_EQ(report["cutting"]["rowsWithoutLength"], 1);
}

TEST(Plan, CostsTheBarsAtTheGroupsPrice) {
    const std::string header = "类别,尺寸1,长度(mm),数量,单价\n";
    // One price: the bars' weight in tonnes times it.
    const nlohmann::json one =
        planOf(header + "方钢,10,6000,1,4000\n方钢,10,5000,1,\n", "12000")["plan"][0];
    EXPECT_DOUBLE_EQ(one["cost"].get<double>(), 0.785 * 12 / 1000 * 4000);
    // Two prices: their mean weighted by the weight of the rows that give them.
    const nlohmann::json two =
        planOf(header + "方钢,10,6000,1,4000\n方钢,10,3000,1,5000\n", "9000")["plan"][0];
    EXPECT_NEAR(two["cost"].get<double>(), 0.785 * 9 / 1000 * (4000.0 * 2 + 5000) / 3, 1e-9);
    // When no row of the group gives a price, the cost is null.
    EXPECT_EQ(planOf(header + "方钢,10,6000,1,\n", "12000")["plan"][0]["cost"], nullptr);
}

TEST(Plan, CutsPiecesInTenthsWhereTheListHasThem) {
    const nlohmann::json plan =
        planOf("类别,尺寸1,长度(m),数量\n圆钢,20,1.23456,2\n圆钢,20,2,1\n", "6000")["plan"][0];
    EXPECT_EQ(plan["patterns"][0]["pieces"], nlohmann::json::parse("[2000, 1234.6, 1234.6]"));
    EXPECT_DOUBLE_EQ(plan["patterns"][0]["offcut"].get<double>(), 1530.8);
}

}  // namespace
}  // namespace metalweight::bom
