#pragma once
// Prints the usual console report and keeps each benchmark's time, so a
// program can print ratios against a baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // Time of the first benchmark whose name begins with the prefix; 0 when none ran.
    double timeOf(const std::string& prefix) const
    {
        for (const auto& [name, time] : m_times)
            if (name.rfind(prefix, 0) == 0)
                return time;
        return 0;
    }

  private:
    std::map<std::string, double> m_times;
};

// Prints what's ratio to the two limits measured in the same run: the fetch
// through Firebird's interface with nothing decoded, and the same fetch
// decoding every value. Prints nothing for a time that is missing.
inline void printLimitRatios(const RatioReporter& reporter, const char* what, const std::string& measured,
                             const std::string& nothingDecoded, const std::string& decoded)
{
    const double m = reporter.timeOf(measured);
    const double limit = reporter.timeOf(nothingDecoded);
    const double plain = reporter.timeOf(decoded);
    if (m > 0 && limit > 0)
        std::printf("%s / Firebird fetch, nothing decoded: %.2f\n", what, m / limit);
    if (m > 0 && plain > 0)
        std::printf("%s / Firebird fetch into plain values: %.2f\n", what, m / plain);
}

} // namespace bench
