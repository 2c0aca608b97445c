#pragma once
// A control that holds what the user typed until its field takes it, which
// it does when the focus leaves it. The navigator's buttons take no focus, so
// before acting the navigator has the focused control write what it holds.
class QWidget;

namespace kurs::components {

class BekleyenGiris {
  public:
    virtual ~BekleyenGiris() = default;
    // Writes what was typed into the field (a refusal of the data set goes on).
    virtual void bekleyeniYaz() = 0;
    // Drops what was typed: the row is being given up.
    virtual void bekleyendenVazgec() {}
};

// The control of the window that holds the focus, or holds the focused
// editor (a grid with an open cell editor); null when none holds typing.
BekleyenGiris* odaktakiGiris(const QWidget* window);

} // namespace kurs::components
