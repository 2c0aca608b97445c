#pragma once
// The rows of a batch posted through the module's data sets, and their key
// draws, commit once at the batch's end rather than a commit for every
// posted row and every key. While it lives, posts leave their commit to the
// caller (KayitCommitiErtele), and a row an edit locks stays locked in the
// batch's own transaction until that commit.
#include "kurs/data/modules/D_Genel.h"

namespace kurs::data {

class TekCommit {
  public:
    explicit TekCommit(TD_Genel& m) : m_modul(m), m_anahtarTr(!m.NewKodu_Tr.isActive())
    {
        // A key draw leaves open a transaction it did not start itself.
        if (m_anahtarTr)
            m.NewKodu_Tr.start();
        m.KayitCommitiErtele = true;
    }
    ~TekCommit()
    {
        m_modul.KayitCommitiErtele = false;
        if (m_anahtarTr && m_modul.NewKodu_Tr.isActive()) {
            try {
                m_modul.NewKodu_Tr.commit();
            } catch (const std::exception&) {
                // Drawn keys stay drawn whatever becomes of their transaction.
            }
        }
    }
    TekCommit(const TekCommit&) = delete;
    TekCommit& operator=(const TekCommit&) = delete;

  private:
    TD_Genel& m_modul;
    bool m_anahtarTr;
};

} // namespace kurs::data
