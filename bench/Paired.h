// Paired samples: our cost and the bare library's cost of the same work, taken
// interleaved in one run so that a busy machine slows both alike. Each benchmark
// adds its samples under a name; the program prints the medians and their ratio
// after the benchmark table.
#pragma once
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    auto mid = v.begin() + static_cast<long>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

struct Pair {
    std::string unit = "us";
    std::string oursLabel = "ours", bareLabel = "bare";
    std::vector<double> ours, bare;
};

inline std::map<std::string, Pair>& Pairs() {
    static std::map<std::string, Pair> pairs;
    return pairs;
}

inline Pair& PairFor(const std::string& name, const char* unit = "us", const char* ours = "ours",
                     const char* bare = "bare") {
    Pair& p = Pairs()[name];
    p.unit = unit;
    p.oursLabel = ours;
    p.bareLabel = bare;
    return p;
}

inline void PrintPairs() {
    for (auto& [name, p] : Pairs()) {
        if (p.ours.empty() || p.bare.empty()) continue;
        const double a = Median(p.ours), b = Median(p.bare);
        std::printf("%s: median %s %.3f %s, %s %.3f %s, ratio %.2f (%zu / %zu samples)\n", name.c_str(),
                    p.oursLabel.c_str(), a, p.unit.c_str(), p.bareLabel.c_str(), b, p.unit.c_str(),
                    b > 0 ? a / b : 0.0, p.ours.size(), p.bare.size());
    }
    std::fflush(stdout);
}

}  // namespace bench

/// A benchmark program's main that prints the paired medians after the table.
#define TOVANEL_PAIRED_BENCHMARK_MAIN()          \
    int main(int argc, char** argv) {            \
        benchmark::Initialize(&argc, argv);      \
        benchmark::RunSpecifiedBenchmarks();     \
        bench::PrintPairs();                     \
        benchmark::Shutdown();                   \
        return 0;                                \
    }
