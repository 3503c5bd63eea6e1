// Cut lists as draughtsmen and buyers write them: header names and units, grades, title
// and total rows; and the lists that must stop rather than print a weight.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/Choices.h"
#include "tests/bom/RunCutList.h"
#include "tools/bom/Grades.h"

namespace metalweight::bom {
namespace {

using nlohmann::json;

json weigh(const std::string& list) {
    const testing::RunResult result = testing::runText(list, Format::kJson, false);
    EXPECT_EQ(result.status, kRunSucceeded) << list << "\n" << result.diagnostics;
    return result.status == kRunSucceeded ? json::parse(result.output) : json();
}

// The same parts in millimetres and in metres, under every header spelling, weigh the
// same to the last bit: a length in mm is read as the number ÷ 1000.
TEST(ListForms, HeaderNamesAndUnitsReadTheirColumns) {
    const json expected =
        weigh("类别,规格,长度,宽度,数量\n钢板,δ10,1.234,2.5,3\n工字钢,I20a,4.5005,,7\n");
    struct Case {
        std::string_view length, width, quantity, size, plate, beam, plateWidth;
    };
    const Case cases[] = {
        {"长度(m)", "宽度(m)", "数量(件)", "规格", "1.234", "4.5005", "2.5"},
        {"长度（米）", "宽（米）", "件数", "规格型号", "1.234", "4.5005", "2.5"},
        {"L/m", "width / m", "根数(根)", "型号规格", "1.234", "4.5005", "2.5"},
        {"长度(mm)", "宽度(mm)", "块数", "截面", "1234", "4500.5", "2500"},
        {"长度（毫米）", "宽（毫米）", "qty", "size", "1234", "4500.5", "2500"},
        {"长度/mm", "width(MM)", "QUANTITY (pcs)", "规格(mm)", "1234", "4500.5", "2500"},
        {"长 mm", "宽度（mm)", "数量（个）", "SIZE", "1234", "4500.5", "2500"},
        {"length(mm)", "宽度/毫米", "数量/块", "规格", "1234", "4500.5", "2500"},
    };
    for (const Case& c : cases) {
        const std::string list = "类别," + std::string(c.size) + "," + std::string(c.length) + "," +
                                 std::string(c.width) + "," + std::string(c.quantity) +
                                 "\n钢板,δ10," + std::string(c.plate) + "," +
                                 std::string(c.plateWidth) + ",3\n工字钢,I20a," +
                                 std::string(c.beam) + ",,7\n";
        EXPECT_EQ(weigh(list)["rows"], expected["rows"]) << list;
    }
}

TEST(ListForms, GradesWeighAsTheWindowsMaterials) {
    const std::pair<std::string_view, int> known[] = {
        {"Q235B", kCarbonSteel},
        {"q345-b", kCarbonSteel},
        {"Q690E", kCarbonSteel},
        {"20#", kCarbonSteel},
        {"45＃", kCarbonSteel},
        {"08F", kCarbonSteel},
        {"20G", kCarbonSteel},
        {"Q345R", kCarbonSteel},
        {"16Mn", kCarbonSteel},
        {"15CrMo", kCarbonSteel},
        {"12Cr1MoV", kCarbonSteel},
        {"碳钢", kCarbonSteel},
        {"304", kStainlessSteel},
        {"316L", kStainlessSteel},
        {"0Cr18Ni9", kStainlessSteel},
        {"022Cr17Ni12Mo2", kStainlessSteel},
        {"S30408", kStainlessSteel},
        {"T2", kCopper},
        {"TU1", kCopper},
        {"copper", kCopper},
        {"H62", kBrass},
        {"HPb59-1", kBrass},
        {"Pb1", kLead},
        {"6061-T6", kAluminium},
        {"5052H32", kAluminium},
        {"1060-O", kAluminium},
        {"LY12", kAluminium},
        {"2A12", kAluminium},
    };
    for (const auto& [grade, material] : known) {
        const std::optional<Grade> found = gradeOf(grade);
        ASSERT_TRUE(found.has_value()) << grade;
        EXPECT_EQ(found->material, material) << grade;
    }
    for (const std::string_view unknown : {"", "铁", "不锈钢", "Q236", "Q235F", "Q235-", "20##",
                                           "200", "304LL", "6061-T", "T4", "Q235B Q345B"}) {
        EXPECT_FALSE(gradeOf(unknown).has_value()) << unknown;
    }
    // A pipe takes its material from the grade; any other section in steel weighs as the
    // window weighs it.
    const json report =
        weigh("规格,材质,长度\nφ57×3.5,304,6\nφ57×3.5,Q235B,6\nφ20,Q235B,1\nφ20,,1\n");
    EXPECT_EQ(report["rows"][0]["choice"], "奥氏体不锈钢");
    EXPECT_EQ(report["rows"][0]["unitWeight"], "4.6871");
    EXPECT_EQ(report["rows"][1]["choice"], "碳钢");
    EXPECT_EQ(report["rows"][2]["unitWeight"], report["rows"][3]["unitWeight"]);
}

TEST(ListForms, TitleRowsAboveTheHeaderAndTotalRowsAreSkipped) {
    const json report = weigh(
        "XX车间钢平台材料表\n2026-12-11,,图号 GP-01\n\n"
        "序号,名称,规格,材质,长度(mm),数量,单重(kg/m),总重(kg)\n"
        "1,主梁,I20a,Q235B,6000,10,,\n2,立管,φ57×3.5,20#,4500,3,,\n"
        ",,,,,,,\n合计,,,,,13,,1745.9\n,小计,,,,,,\n总计\n");
    ASSERT_EQ(report["rows"].size(), 2U);
    EXPECT_EQ(report["rows"][0]["line"], 5);
    EXPECT_EQ(report["rows"][1]["length"], 4.5);
    EXPECT_EQ(report["errors"].size(), 0U);
    // A title line without a delimiter leaves the tab of the list's own header to decide.
    EXPECT_EQ(weigh("钢平台材料表\n规格\t长度(m)\t数量\nI20a\t6\t2\n")["rows"][0]["quantity"], 2);
}

// Figures worked out by hand from the formulas, π = 3.1415927 and the handbook densities:
// a round bar φ20 is 10²·π·0.785/100 = 2.4661502695 kg/m in steel, a flat bar 50×5
// 1.9625, a 10 mm plate 78.5 kg/m², a carbon-steel pipe φ57×3.5 π·0.785·53.5·3.5/100 =
// 4.61786637963875 kg/m. Costs are tonnes × 元/吨.
TEST(ListForms, DensitiesAndPricesWeighAsWorkedOutByHand) {
    const json report = weigh(
        "规格,材质,密度,长度,数量,单价\n"
        "φ20,304,,1,2,15000\n"          // 2.4661502695 × 7.93 / 7.85
        "-50×5,6061-T6,,2,3,\n"         // 1.9625 × 2.70 / 7.85, no price
        "δ10,H62,,1,1,40000\n"          // 78.5 × 8.43 / 7.85
        "φ57×3.5,304,7.93,6,1,16000\n"  // a stainless pipe given 7.93 weighs as 7.93
        "φ57×3.5,,7.85,6,1,4500\n"      // the window's own density: its own figure
        "φ20,Q235B,,1,2,4000\n");       // steel, apart from the 304 bar in the totals
    struct Expected {
        std::string_view unitWeight;
        double density, totalWeight, cost;  // density 0: none shown; cost < 0: none
    };
    const Expected rows[] = {
        {"2.4913", 7.93, 4.9825660222, 74.738490333},
        {"0.6750", 2.7, 4.05, -1},
        {"84.3000", 8.43, 84.3, 3372},
        {"4.6649", 7.93, 27.9895646297, 447.833034075},
        {"4.6179", 0, 27.7071982778, 124.682392250},
        {"2.4662", 0, 4.932300539, 19.729202156},
    };
    ASSERT_EQ(report["rows"].size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const json& row = report["rows"][i];
        SCOPED_TRACE(row.dump());
        EXPECT_EQ(row["unitWeight"], rows[i].unitWeight);
        EXPECT_EQ(row.value("density", 0.0), rows[i].density);
        EXPECT_NEAR(row["totalWeight"].get<double>(), rows[i].totalWeight, 1e-9);
        if (rows[i].cost < 0) {
            EXPECT_TRUE(row["cost"].is_null());
        } else {
            EXPECT_NEAR(row["cost"].get<double>(), rows[i].cost, 1e-6);
        }
    }
    EXPECT_EQ(report["totals"].size(), 6U);  // the 304 bar apart from the steel one
    EXPECT_NEAR(report["cost"].get<double>(), 4038.983118814, 1e-6);
    EXPECT_EQ(report["unpricedRows"], 1);
    // 元/kg in the header: kilograms × the price.
    const json perKg = weigh("规格,长度,单价(元/kg)\nφ20,1,4.5\n");
    EXPECT_NEAR(perKg["rows"][0]["cost"].get<double>(), 2.4661502695 * 4.5, 1e-9);
    // Without a price or a density column, and with steel only, nothing of either shows.
    const std::string plain =
        testing::runText("规格,材质,长度\nφ20,Q235B,1\n", Format::kJson, false).output;
    EXPECT_EQ(plain.find("cost"), std::string::npos);
    EXPECT_EQ(plain.find("density"), std::string::npos);
}

struct Refusal {
    std::string list;
    int status;
    std::string_view message;
};

// Lists that must not be weighed as they stand: a whole list stops with status 2 and
// writes no weight; a bad row is named with status 1.
TEST(ListForms, MisreadListsAndRowsAreRefusedWithAMessage) {
    std::string longList = "类别,规格,长度\n";
    for (int row = 0; row < 300; ++row) {
        longList += row == 299 ? "工字钢,I20a,31\n" : "工字钢,I20a,6\n";
    }
    const Refusal refusals[] = {
        {"类别,规格,长度,数量\n工字钢,I20a,6000,10\n", kRunFailed,
         ":2: 列 \"长度\": \"6000\" 超过 30 m：表头没有写单位，按 m 算。清单是毫米就把表头写成 "
         "\"长度(mm)\"，是米就写成 \"长度(m)\""},
        {"类别,规格,长度(m),宽\n钢板,δ10,1.5,1500\n", kRunFailed, "\"宽(mm)\""},
        {longList, kRunFailed, ":301: 列 \"长度\": \"31\" 超过 30 m"},
        {"规格,长度(英尺),数量\nI20a,6,10\n", kRunFailed,
         ":1: 列 \"长度(英尺)\": 不认识单位 \"英尺\"；单位写 mm、毫米、m 或 米"},
        {"规格,长度,数量(吨)\nI20a,6,10\n", kRunFailed,
         "不认识单位 \"吨\"；单位写 件、根、块、个 或 pcs"},
        {"类别(kg),规格\n工字钢,I20a\n", kRunFailed, "不认识单位 \"kg\"；这一列不写单位"},
        {"规格,长度,长(mm)\nI20a,6,6000\n", kRunFailed, "表头有两个 \"长度\" 列"},
        {"序号,名称\n1,主梁\n", kRunFailed, ":1: 找不到表头"},
        {"类别,规格,长度\n圆钢,φ57×3.5,6\n", kRunHadBadRows,
         "\"φ57×3.5\" 是管道的规格，和 \"类别\" 列的 \"圆钢\" 不同"},
        {"规格,长度\n200×100×7,6\n", kRunHadBadRows, "看不出是哪类型材"},
        {"规格,材质,数量\n,Q235B,2\n", kRunHadBadRows, "规格不能为空：清单没有类别列"},
        {"规格,密度,数量\nφ20,0.4,2\n", kRunHadBadRows, "\"0.4\" 密度要写成 0.5 到 25 之间"},
        {"规格,密度,数量\nφ20,25.5,2\n", kRunHadBadRows, "密度要写成 0.5 到 25 之间"},
        {"规格,单价,数量\nφ20,-4000,2\n", kRunHadBadRows, "单价要写成不小于 0"},
        {"规格,单价(元/kg),数量\nφ20,4 元,2\n", kRunHadBadRows, "单位 元/kg"},
        {"规格,单价(元),数量\nφ20,4000,2\n", kRunFailed,
         "不认识单位 \"元\"；单位写 元/吨 或 元/kg"},
        {"规格,密度(kg/m3),数量\nφ20,7.93,2\n", kRunFailed, "单位只能是 g/cm³"},
        {"规格,材质,数量\nφ20,Q999,2\n", kRunHadBadRows, "\"Q999\" 不是已知的材质或牌号"},
        {"规格,长度(mm)\nI20a,\"6,000\"\n", kRunHadBadRows, "只用 \".\" 作小数点的数，单位 mm"},
    };
    for (const Refusal& refusal : refusals) {
        for (const Format format : {Format::kCsv, Format::kJson, Format::kTable}) {
            const testing::RunResult result = testing::runText(refusal.list, format, false);
            EXPECT_EQ(result.status, refusal.status) << refusal.list;
            EXPECT_NE(result.diagnostics.find(refusal.message), std::string::npos)
                << result.diagnostics;
            if (refusal.status == kRunFailed) {
                EXPECT_EQ(result.output, "") << refusal.list;
            }
        }
    }
}

}  // namespace
}  // namespace metalweight::bom
