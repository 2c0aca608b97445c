#pragma once
// The staff as the other users see them: the key, user name and names of
// every staff row. A staff user's own connection may not read PERSONEL (it
// holds the passwords and rights), so every form that names the staff reads
// them through the procedure PERSONEL_ADLARI, which any user may run.
#include <utility>

#include <QList>
#include <QString>
#include <QStringList>

namespace platform::db {
class Transaction;
}

namespace kurs::data {

struct PersonelAdi {
    qint64 kodu = 0; // BLPERKODU
    QString kullaniciAdi;
    QString adi;
    QString soyadi;
    // "ADI SOYADI", as the staff rows' full name.
    QString adSoyadi() const { return adi + QLatin1Char(' ') + soyadi; }
};

// Every staff row in key order; the transaction is started when idle.
QList<PersonelAdi> personelAdlari(platform::db::Transaction& tr);

// The user names of personelAdlari, in the same order.
QStringList personelKullaniciAdlari(platform::db::Transaction& tr);

// The name and surname of the staff row of `kullaniciAdi`; without one the
// user name itself and an empty surname.
std::pair<QString, QString> personelAdiSoyadi(platform::db::Transaction& tr, const QString& kullaniciAdi);

} // namespace kurs::data
