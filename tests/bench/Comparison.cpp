/*
 * Registers benchmarks in pairs and, after the library's usual table, prints how the medians of
 * each pair compare. Registration only adds entries to the library's list, so it has to happen
 * before main runs them. Plain sides are timed by the library on the wall clock, while sampled
 * sides share one SampledPair and hand its stored figures over as manual time. The reporter then
 * joins the two sides by the part of the name before the last slash, so the "/ours" and
 * "/baseline" endings must stay in step with it.
 */
#include "bench/Comparison.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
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

// The library reports a time in the unit its benchmark was registered with, so 2.5 in milliseconds
// becomes 2500 here and both sides can be divided.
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
    // Colours only on a terminal: programs that read the lines get them plain.
    ComparisonReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A side measured once has no aggregates: its one run is its median.
            const bool median = run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median"
                                                                  : run.repetitions == 1 && !run.error_occurred;
            // Other aggregates, such as the mean and the deviation, are passed over; only one
            // figure per side is kept.
            if (!median) {
                continue;
            }
            // For "board-coverage/ours" the last slash is at 14, giving the key "board-coverage"
            // and the side "ours". A name without a slash belongs to no pair.
            const std::string& full = run.run_name.function_name;
            const size_t slash = full.rfind('/');
            if (slash == std::string::npos) {
                continue;
            }
            const double micros = toMicroseconds(run.GetAdjustedRealTime(), run.time_unit);
            // The first side to arrive creates the entry with both figures at zero. Any ending
            // other than "ours" counts as the baseline.
            Pair& pair = m_pairs[full.substr(0, slash)];
            (full.compare(slash + 1, std::string::npos, "ours") == 0 ? pair.ours : pair.baseline) = micros;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, pair] : m_pairs) {
            // Zero means not measured, as when a filter left one side out; such a pair gets no
            // line, and the division below never meets a zero. With ours 1500 and baseline 1000
            // the ratio is 1.500.
            if (pair.ours > 0.0 && pair.baseline > 0.0) {
                std::printf("bench %s: ours %.2f baseline %.2f ratio %.3f\n", name.c_str(), pair.ours, pair.baseline,
                            pair.ours / pair.baseline);
            }
        }
        std::fflush(stdout);
    }

private:
    // Medians in microseconds.
    struct Pair {
        double ours = 0.0;
        double baseline = 0.0;
    };
    std::map<std::string, Pair> m_pairs;
};

// The samples of both sides of a sampled pair, all taken in turn when the first is asked for.
struct SampledPair {
    // In all three arrays index 0 is ours and 1 is the baseline.
    Sample sides[2];
    std::vector<std::optional<double>> taken[2];
    std::size_t next[2] = {0, 0};
    int samples = 0;

    // With samples = 3 the first call, from either side, makes six measurements in turn, and later
    // calls only read the stored results. A side whose results are used up gets an empty value,
    // which the caller treats like a failed measurement.
    std::optional<double> take(int side) {
        if (taken[0].empty()) {
            for (int i = 0; i < samples; ++i) {
                taken[0].push_back(sides[0]());
                taken[1].push_back(sides[1]());
            }
        }
        return next[side] < taken[side].size() ? taken[side][next[side]++] : std::nullopt;
    }
};

// Both lambdas hold the shared pointer, so the pair lives as long as either benchmark. One
// iteration per repetition, and as many repetitions as samples, means each repetition takes
// exactly one stored figure.
void registerSampledSide(const std::string& name, std::shared_ptr<SampledPair> pair, int side) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [pair, side](benchmark::State& state) {
                                     for (auto _ : state) {
                                         const std::optional<double> micros = pair->take(side);
                                         if (!micros) {
                                             state.SkipWithError("measurement failed");
                                             // SkipWithError does not leave a range-for loop by
                                             // itself.
                                             break;
                                         }
                                         // Manual time is given in seconds: 16,667 us is passed as
                                         // 0.016667.
                                         state.SetIterationTime(*micros / 1e6);
                                     }
                                 })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(pair->samples)
        ->ReportAggregatesOnly(true);
}

} // namespace

// Measures nothing yet; the samples are called once the benchmarks run. The result is true so that
// a static initializer has a value to store.
bool registerSampledComparison(const std::string& name, Sample ours, Sample baseline, int samples) {
    auto pair = std::make_shared<SampledPair>();
    pair->sides[0] = std::move(ours);
    pair->sides[1] = std::move(baseline);
    pair->samples = samples;
    registerSampledSide(name + "/ours", pair, 0);
    registerSampledSide(name + "/baseline", pair, 1);
    return true;
}

bool registerComparison(const std::string& name, Side ours, Side baseline, int repetitions) {
    registerSide(name + "/ours", std::move(ours), repetitions);
    registerSide(name + "/baseline", std::move(baseline), repetitions);
    return true;
}

} // namespace bench

int main(int argc, char** argv) {
    // Takes the library's own flags, such as the filter, out of argv before anything runs.
    benchmark::Initialize(&argc, argv);
    bench::ComparisonReporter reporter;
    // Calls the reporter's ReportRuns as results come in and Finalize at the end, so the reporter
    // must outlive this call.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
