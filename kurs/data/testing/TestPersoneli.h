#pragma once
// A staff user of the test server for one test: his PERSONEL row and his
// server user with the rights the staff save gives, made through the
// administrator's connection and removed again at the end of the test.
#include <memory>

#include <QString>

#include "platform/db/Database.h"

namespace kurs::data {
class TD_Genel;
}

namespace kurs::data::testing {

class TestPersoneli {
  public:
    // `yonetici`: the administrator's connection of a main database on the
    // test server. The user name is made unique to this run.
    TestPersoneli(const platform::db::ConnectionParams& yonetici, const QString& adi, const QString& soyadi);
    ~TestPersoneli();
    TestPersoneli(const TestPersoneli&) = delete;
    TestPersoneli& operator=(const TestPersoneli&) = delete;

    const QString& kullaniciAdi() const { return m_kullanici; }
    const QString& sifre() const { return m_sifre; }
    // His own account on the same database.
    platform::db::ConnectionParams baglanti() const;
    // A main data module connected on his own account, made the program's
    // D_Genel, and his user name as the login's.
    std::unique_ptr<TD_Genel> modulAc() const;

  private:
    platform::db::ConnectionParams m_yonetici;
    QString m_kullanici;
    QString m_sifre;
};

} // namespace kurs::data::testing
