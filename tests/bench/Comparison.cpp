#include "bench/Comparison.h"

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace bench {

namespace {

void registerSide(const std::string& name, Side side, int repetitions) {
    benchmark::RegisterBenchmark(name.c_str(), std::move(side))
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
}

double toMicroseconds(double value, benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kNanosecond:
        return value / 1000.0;
    case benchmark::kMicrosecond:
        return value;
    case benchmark::kMillisecond:
        return value * 1000.0;
    case benchmark::kSecond:
        return value * 1000000.0;
    }
    return value;
}

// Prints the usual table, then one comparison line per pair whose both medians were measured.
class ComparisonReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") {
                continue;
            }
            const std::string& full = run.run_name.function_name;
            const size_t slash = full.rfind('/');
            if (slash == std::string::npos) {
                continue;
            }
            const double micros = toMicroseconds(run.GetAdjustedRealTime(), run.time_unit);
            Pair& pair = m_pairs[full.substr(0, slash)];
            (full.compare(slash + 1, std::string::npos, "ours") == 0 ? pair.ours : pair.baseline) = micros;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, pair] : m_pairs) {
            if (pair.ours > 0.0 && pair.baseline > 0.0) {
                std::printf("bench %s: ours %.2f baseline %.2f ratio %.3f\n", name.c_str(), pair.ours, pair.baseline,
                            pair.ours / pair.baseline);
            }
        }
        std::fflush(stdout);
    }

private:
    struct Pair {
        double ours = 0.0;
        double baseline = 0.0;
    };
    std::map<std::string, Pair> m_pairs;
};

} // namespace

bool registerComparison(const std::string& name, Side ours, Side baseline, int repetitions) {
    registerSide(name + "/ours", std::move(ours), repetitions);
    registerSide(name + "/baseline", std::move(baseline), repetitions);
    return true;
}

} // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::ComparisonReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
