#pragma once
// Prints the usual console report and keeps each benchmark's time, so a
// program can print ratios against a baseline measured in the same run.
#include <benchmark/benchmark.h>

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

} // namespace bench
