// The cutting plan on any small problem the bytes describe: every plan cuts exactly the
// pieces asked from bars on sale, each pattern within its bar, its bound below it, and
// never more than first fit decreasing buys.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "tests/bom/PlanCheck.h"
#include "tools/bom/CuttingStock.h"

namespace {

using namespace metalweight::bom;

// Reads the bytes one at a time, zeros once they run out.
class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint32_t next() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t word() { return next() << 8 | next(); }
    [[nodiscard]] bool more() const { return at_ < size_; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    StockProblem problem;
    for (std::uint32_t n = 1 + bytes.next() % 3; n > 0; --n) {
        problem.stockLengths.push_back(200 + bytes.word() % 3000);
    }
    std::sort(problem.stockLengths.begin(), problem.stockLengths.end());
    problem.stockLengths.erase(
        std::unique(problem.stockLengths.begin(), problem.stockLengths.end()),
        problem.stockLengths.end());
    problem.kerf = bytes.next() % 16;
    problem.trim = bytes.next() % 40;
    const std::int64_t usable = problem.longestStock() - 2 * problem.trim;
    std::map<std::int64_t, std::uint64_t, std::greater<>> pieces;
    while (bytes.more() && pieces.size() < 16) {
        const std::int64_t length = 1 + bytes.word() % 3200;
        const std::uint64_t count = 1 + bytes.next() % 24;
        if (length <= usable) {
            pieces[length] += count;
        }
    }
    if (pieces.empty()) {
        return 0;
    }
    for (const auto& [length, count] : pieces) {
        problem.pieces.push_back({length, count});
    }
    const StockPlan plan = planStock(problem);
    const StockPlan ffd = firstFitDecreasing(problem);
    for (const StockPlan* checked : {&plan, &ffd}) {
        if (const std::string fault = testing::planFault(problem, *checked); !fault.empty()) {
            std::fprintf(stderr, "%s\n", fault.c_str());
            std::abort();
        }
    }
    if (std::pair(plan.length, plan.bars) > std::pair(ffd.length, ffd.bars)) {
        std::fprintf(stderr, "worse than first fit decreasing\n");
        std::abort();
    }
    return 0;
}
