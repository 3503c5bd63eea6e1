// The cutting plan on public one-dimensional cutting-stock instances with proven optima:
// each instance read as a cut list of one section (round bars, pieces of w mm, d of
// them, on bars of c mm, no kerf, no trim) and weighed with a plan, as the program does.
// Prints each instance the plan misses, then how many meet the optimum, how many are
// one bar above and how many more, and the slowest.
//   plan_instances OPTIMA.tsv INSTANCE...
// OPTIMA.tsv: file, lower and upper bound; an instance is named by its folder and file.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/bom/StringSource.h"
#include "tools/bom/CutList.h"

namespace {

using namespace metalweight::bom;

std::string contents(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, got);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: plan_instances OPTIMA.tsv INSTANCE...\n");
        return 2;
    }
    std::map<std::string, long long> optima;
    std::ifstream table(argv[1]);
    std::string name;
    for (long long lower = 0, upper = 0; table >> name >> lower >> upper;) {
        optima[name] = upper;
    }
    int optimal = 0;
    int oneAbove = 0;
    int more = 0;
    double slowest = 0.0;
    std::string slowestName;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        name = (path.parent_path().filename() / path.filename()).generic_string();
        std::ifstream in(path);
        long long types = 0;
        long long stock = 0;
        in >> types >> stock;
        std::string list = "类别,尺寸1,长度(mm),数量\n";
        for (long long k = 0, length = 0, count = 0; k < types && in >> length >> count; ++k) {
            list += "圆钢,20," + std::to_string(length) + "," + std::to_string(count) + "\n";
        }
        RunOptions options;
        options.format = Format::kJson;
        std::string why;
        options.cutting = cuttingOptions(std::to_string(stock), "", "", "", why);
        std::FILE* out = std::tmpfile();
        const auto start = std::chrono::steady_clock::now();
        int status = 0;
        {
            StringSource source(list);
            Output output(out);
            status = runCutList(source, options, output, stderr);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const nlohmann::json report = nlohmann::json::parse(contents(out));
        std::fclose(out);
        const long long bars = report["plan"][0]["bars"];
        const long long best = optima.count(name) > 0 ? optima[name] : -1;
        if (status != 0 || best < 0) {
            std::printf("%s: status %d, optimum %lld\n", name.c_str(), status, best);
            ++more;
            continue;
        }
        if (seconds > slowest) {
            slowest = seconds;
            slowestName = name;
        }
        optimal += bars == best ? 1 : 0;
        oneAbove += bars == best + 1 ? 1 : 0;
        more += bars > best + 1 ? 1 : 0;
        if (bars != best) {
            std::printf("%s: %lld bars, optimum %lld, %.3f s\n", name.c_str(), bars, best, seconds);
        }
    }
    std::printf("%d instances: %d at the optimum, %d one bar above, %d more; slowest %.3f s (%s)\n",
                argc - 2, optimal, oneAbove, more, slowest, slowestName.c_str());
    return 0;
}
