#pragma once
// Walking or reopening a list data set without its row-change work: the
// after-scroll rule (photo, detail rows) and the bound controls are held
// back for the guard's life and come back, also on an error, when it ends.
#include <functional>

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::lists {

class SatirDegisimiBekletici {
  public:
    explicit SatirDegisimiBekletici(platform::db::AbstractDataSet& veri);
    ~SatirDegisimiBekletici();
    SatirDegisimiBekletici(const SatirDegisimiBekletici&) = delete;
    SatirDegisimiBekletici& operator=(const SatirDegisimiBekletici&) = delete;

    // Gives the rule back now and runs it once for the current row.
    void birKezCalistir();

  private:
    void geriVer();

    platform::db::AbstractDataSet& m_veri;
    std::function<void(platform::db::AbstractDataSet&)> m_kural;
    bool m_geriVerildi = false;
};

} // namespace kurs::lists
