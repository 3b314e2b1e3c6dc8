// The benchmarks' shared reporter: prints the usual table, keeps each benchmark's time per iteration
// (the median when repetitions ran) and ends with the ratios the program asked for, measured in the
// same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

struct Ratio {
    std::string label;
    // Benchmark names with their arguments, e.g. "BM_SceneGraph/1000".
    std::string numerator;
    std::string denominator;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::vector<Ratio> ratios, std::function<void()> preamble = {})
        : m_ratios(std::move(ratios)), m_preamble(std::move(preamble)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Iteration || median) m_times[Key(r)] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (m_preamble) m_preamble();
        for (const Ratio& ratio : m_ratios) {
            auto a = m_times.find(ratio.numerator), b = m_times.find(ratio.denominator);
            if (a == m_times.end() || b == m_times.end() || b->second <= 0) continue;
            std::printf("ratio %-52s %7.3f  (%s over %s)\n", ratio.label.c_str(), a->second / b->second,
                        ratio.numerator.c_str(), ratio.denominator.c_str());
        }
    }

private:
    static std::string Key(const Run& r) {
        return r.run_name.args.empty() ? r.run_name.function_name
                                       : r.run_name.function_name + "/" + r.run_name.args;
    }

    std::vector<Ratio> m_ratios;
    std::function<void()> m_preamble;
    std::map<std::string, double> m_times;
};

// A benchmark program's main: runs every benchmark, then prints the ratios.
inline int RunWithRatios(int argc, char** argv, std::vector<Ratio> ratios,
                         std::function<void()> preamble = {}) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(ratios), std::move(preamble));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_support
