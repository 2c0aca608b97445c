#pragma once
// Two pieces of work timed in turns, round after round, so that a shared,
// loaded machine weighs on both alike; one noisy round decides nothing.
#include <algorithm>
#include <functional>
#include <vector>
#include <QElapsedTimer>

namespace bench {

inline double medianOf(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median of the measured work's times over the median of the baseline's.
// prepare (when given) runs untimed before each of the two in every round.
inline double medianRatioInTurns(int rounds, const std::function<void()>& baseline,
                                 const std::function<void()>& measured,
                                 const std::function<void()>& prepare = {})
{
    std::vector<double> baseTimes, measuredTimes;
    QElapsedTimer t;
    for (int i = 0; i < rounds; ++i) {
        if (prepare)
            prepare();
        t.start();
        baseline();
        baseTimes.push_back(double(t.nsecsElapsed()));
        if (prepare)
            prepare();
        t.restart();
        measured();
        measuredTimes.push_back(double(t.nsecsElapsed()));
    }
    const double base = medianOf(baseTimes);
    return base > 0 ? medianOf(measuredTimes) / base : 0;
}

} // namespace bench
