// The cutting plan on its own: small problems whose best plan is known, kerf and trims to
// the millimetre, a mix of stock lengths, the exhaustive optimum of tiny problems, first
// fit decreasing never beaten by the plan's own fallback, and the pricing step against
// every fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "tests/bom/PlanCheck.h"
#include "tools/bom/CuttingStock.h"
#include "tools/bom/Knapsack.h"

namespace metalweight::bom {
namespace {

struct KnownCase {
    const char* name;
    StockProblem problem;
    std::uint64_t bars;
    std::int64_t length;
};

// A problem as the plan takes it: the pieces of one length together, longest first.
StockProblem problem(std::vector<std::int64_t> stock,
                     const std::vector<StockProblem::Piece>& pieces, std::int64_t kerf = 0,
                     std::int64_t trim = 0) {
    std::map<std::int64_t, std::uint64_t, std::greater<>> lengths;
    for (const auto& piece : pieces) {
        lengths[piece.length] += piece.count;
    }
    StockProblem p{std::move(stock), kerf, trim, {}};
    for (const auto& [length, count] : lengths) {
        p.pieces.push_back({length, count});
    }
    return p;
}

class KnownPlan : public ::testing::TestWithParam<KnownCase> {};

TEST_P(KnownPlan, BuysTheLeastLengthThenTheFewestBars) {
    const KnownCase& c = GetParam();
    const StockPlan plan = planStock(c.problem);
    EXPECT_EQ(testing::planFault(c.problem, plan), "");
    EXPECT_EQ(plan.length, c.length);
    EXPECT_EQ(plan.bars, c.bars);
    EXPECT_TRUE(plan.optimal()) << "bound " << plan.lengthBound;
}

INSTANTIATE_TEST_SUITE_P(
    Cutting, KnownPlan,
    ::testing::Values(
        KnownCase{"ThreeToABar", problem({6000}, {{2000, 3}}), 1, 6000},
        KnownCase{"OneOverABar", problem({6000}, {{2000, 4}}), 2, 12000},
        // Three pieces need two cuts: 1995 × 3 + 2 × 5 = 5995 fits, 1997 × 3 + 10 does not.
        KnownCase{"KerfBetweenPieces", problem({6000}, {{1995, 3}}, 5), 1, 6000},
        KnownCase{"KerfOverflows", problem({6000}, {{1997, 3}}, 5), 2, 12000},
        KnownCase{"LastPieceNeedsNoCut", problem({6000}, {{3000, 2}}, 3), 2, 12000},
        // 10 mm off each end leaves 5980.
        KnownCase{"TrimsLeaveRoom", problem({6000}, {{2990, 2}}, 0, 10), 1, 6000},
        KnownCase{"TrimsOverflow", problem({6000}, {{2991, 2}}, 0, 10), 2, 12000},
        // Two 4500s fill a 9000 bar, not two 6000s; four 3000s two 6000s, not 9000 + 6000.
        KnownCase{"LongerBarCheaper", problem({6000, 9000}, {{4500, 2}}), 1, 9000},
        KnownCase{"ShorterBarsCheaper", problem({6000, 9000}, {{3000, 4}}), 2, 12000},
        // 6000 + 3600 + 2400 and 4800 + 3600 + 3600 fill two bars; first fit decreasing
        // puts 6000 + 4800 together and needs three.
        KnownCase{"FirstFitDecreasingLoses",
                  problem({12000}, {{6000, 1}, {4800, 1}, {3600, 3}, {2400, 1}}), 2, 24000},
        // The same pieces many times over: 1.2 m and 5.35 m beams on 12 m bars.
        KnownCase{"SteelBeams", problem({12000}, {{5350, 14}, {1200, 7}}, 0), 7, 84000}),
    [](const ::testing::TestParamInfo<KnownCase>& known) { return known.param.name; });

TEST(Cutting, FirstFitDecreasingLosesWhereThePlanDoesNot) {
    const StockProblem p = problem({12000}, {{6000, 1}, {4800, 1}, {3600, 3}, {2400, 1}});
    const StockPlan ffd = firstFitDecreasing(p);
    EXPECT_EQ(testing::planFault(p, ffd), "");
    EXPECT_EQ(ffd.bars, 3U);
}

// The least length, then the fewest bars, of any way to cut a few pieces, by trying
// every set of pieces as a bar.
std::pair<std::int64_t, std::uint64_t> exhaustiveOptimum(const StockProblem& p) {
    std::vector<std::int64_t> pieces;
    for (const auto& piece : p.pieces) {
        pieces.insert(pieces.end(), piece.count, piece.length);
    }
    const std::size_t n = pieces.size();
    const std::size_t full = (std::size_t{1} << n) - 1;
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    std::vector<std::int64_t> barOf(full + 1, kNone);  // shortest bar that holds a set
    for (std::size_t set = 1; set <= full; ++set) {
        std::int64_t size = 0;
        for (std::size_t i = 0; i < n; ++i) {
            size += (set >> i & 1U) != 0 ? pieces[i] + p.kerf : 0;
        }
        for (const std::int64_t stock : p.stockLengths) {
            if (p.capacity(stock) >= size) {
                barOf[set] = stock;
                break;
            }
        }
    }
    std::vector<std::pair<std::int64_t, std::uint64_t>> best(full + 1, {kNone, 0});
    best[0] = {0, 0};
    for (std::size_t set = 1; set <= full; ++set) {
        const std::size_t lowest = set & (~set + 1);
        for (std::size_t bar = set; bar != 0; bar = (bar - 1) & set) {
            if ((bar & lowest) != 0 && barOf[bar] != kNone && best[set ^ bar].first != kNone) {
                best[set] = std::min(
                    best[set], {best[set ^ bar].first + barOf[bar], best[set ^ bar].second + 1});
            }
        }
    }
    return best[full];
}

// The plan is a heuristic: on tiny problems it must meet the true optimum nearly always,
// and its bound must never claim more than the optimum.
TEST(Cutting, TinyProblemsMeetTheirExhaustiveOptimumNearlyAlways) {
    std::mt19937 random(20261213);
    constexpr int kRounds = 300;
    int optimal = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::int64_t> stock = {1000};
        if (round % 3 != 0) {
            stock.push_back(1300 + static_cast<std::int64_t>(random() % 700));
        }
        std::vector<StockProblem::Piece> pieces;
        for (std::size_t n = 0, count = 3 + random() % 7; n < count; ++n) {
            pieces.push_back({100 + static_cast<std::int64_t>(random() % 800), 1});
        }
        const StockProblem p = problem(stock, pieces, random() % 2 == 0 ? 0 : 7, round % 4);
        const StockPlan plan = planStock(p);
        ASSERT_EQ(testing::planFault(p, plan), "") << "round " << round;
        const auto [length, bars] = exhaustiveOptimum(p);
        EXPECT_LE(plan.lengthBound, length) << "round " << round;
        EXPECT_LE(plan.barsBound, bars) << "round " << round;
        EXPECT_LE(plan.length, length + p.longestStock()) << "round " << round;
        EXPECT_FALSE(plan.optimal() && plan.length != length) << "round " << round;
        optimal += plan.length == length && plan.bars == bars ? 1 : 0;
    }
    EXPECT_GE(optimal, kRounds * 98 / 100);
}

TEST(Cutting, NeverWorseThanFirstFitDecreasingAndAlwaysTheSame) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        std::vector<StockProblem::Piece> pieces;
        for (int n = 0; n < 25; ++n) {
            pieces.push_back({300 + static_cast<std::int64_t>(random() % 5700),
                              1 + static_cast<std::uint64_t>(random() % 12)});
        }
        const StockProblem p =
            problem(round % 2 == 0 ? std::vector<std::int64_t>{12000}
                                   : std::vector<std::int64_t>{6000, 9000, 12000},
                    pieces, 3, round % 3 == 0 ? 10 : 0);
        const StockPlan plan = planStock(p);
        const StockPlan ffd = firstFitDecreasing(p);
        ASSERT_EQ(testing::planFault(p, plan), "") << "round " << round;
        EXPECT_LE(std::pair(plan.length, plan.bars), std::pair(ffd.length, ffd.bars));
        const StockPlan again = planStock(p);
        EXPECT_EQ(again.length, plan.length);
        ASSERT_EQ(again.patterns.size(), plan.patterns.size());
        for (std::size_t k = 0; k < plan.patterns.size(); ++k) {
            EXPECT_EQ(again.patterns[k].pieces, plan.patterns[k].pieces);
            EXPECT_EQ(again.patterns[k].count, plan.patterns[k].count);
        }
    }
}

TEST(Cutting, HugeQuantitiesAreCutAsPatternsNotPieceByPiece) {
    const StockProblem p = problem({12000}, {{5350, 2'000'000'000ULL}, {1200, 7}}, 3);
    const StockPlan plan = planStock(p);
    EXPECT_EQ(testing::planFault(p, plan), "");
    // Two 5350s a bar, seven of them with a 1200 beside.
    EXPECT_EQ(plan.bars, 1'000'000'000ULL);
}

// The best fill of every count of every item, tried one by one.
double everyFill(const std::vector<KnapsackItem>& items, std::size_t k, std::int64_t room) {
    if (k == items.size()) {
        return 0.0;
    }
    double best = 0.0;
    for (std::uint64_t count = 0; count <= items[k].bound; ++count) {
        const std::int64_t left = room - static_cast<std::int64_t>(count) * items[k].size;
        if (left < 0) {
            break;
        }
        best = std::max(best, static_cast<double>(count) * std::max(items[k].value, 0.0) +
                                  everyFill(items, k + 1, left));
    }
    return best;
}

TEST(Knapsack, BestFillIsTheBestOfEveryFill) {
    std::mt19937 random(11);
    // Small capacities are filled by table, large ones searched: both must be exact.
    for (const std::int64_t scale : {std::int64_t{1}, std::int64_t{100'000}}) {
        for (int round = 0; round < 200; ++round) {
            std::vector<KnapsackItem> items;
            for (std::size_t n = 0, count = 1 + random() % 6; n < count; ++n) {
                items.push_back({static_cast<double>(random() % 1000) / 100.0 - 1.0,
                                 (5 + static_cast<std::int64_t>(random() % 60)) * scale,
                                 random() % 5});
            }
            const std::int64_t capacity = (50 + static_cast<std::int64_t>(random() % 150)) * scale;
            const KnapsackFill fill = bestFill(items, capacity);
            EXPECT_TRUE(fill.exact);
            EXPECT_NEAR(fill.value, everyFill(items, 0, capacity), 1e-9) << "round " << round;
            double value = 0.0;
            std::int64_t size = 0;
            for (std::size_t i = 0; i < items.size(); ++i) {
                EXPECT_LE(fill.counts[i], items[i].bound);
                value += static_cast<double>(fill.counts[i]) * items[i].value;
                size += static_cast<std::int64_t>(fill.counts[i]) * items[i].size;
            }
            EXPECT_LE(size, capacity);
            EXPECT_NEAR(value, fill.value, 1e-9);
        }
    }
}

}  // namespace
}  // namespace metalweight::bom
