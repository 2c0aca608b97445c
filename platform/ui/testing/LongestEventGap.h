#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace platform::ui::testing {

// The longest time this thread's events did not run while it was watched,
// the wait going on now included: a thread held until now has not seen its
// timer since.
class LongestEventGap {
  public:
    LongestEventGap()
    {
        QObject::connect(&m_tick, &QTimer::timeout, [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        m_clock.start();
        m_tick.start(50);
    }
    qint64 ms() const { return std::max(m_longest, m_clock.elapsed()); }

  private:
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

} // namespace platform::ui::testing
