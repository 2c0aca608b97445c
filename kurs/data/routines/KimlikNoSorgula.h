#pragma once
// The citizen-ID lookup of the student card: loads the lookup library from
// the program's folder for one call of its export Execute2, writes a found
// number into the caller's data set and releases the library again.
#include <QDate>
#include <QString>

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::data {

// What a lookup starts from and where its result goes.
struct KimlikSorgusu {
    QString il;
    QString ilce;
    QString adi;
    QString soyadi;
    QString babaAdi;
    QString anaAdi;
    int cinsiyet = 1;  // 0 unknown, 1 male, 2 female
    QDate dogumTarihi; // only its year is passed; none passes 1899
    platform::db::AbstractDataSet* veriKumesi = nullptr;
    QString kimlikAlani; // field names; an empty one is not written
    QString ciltAlani;
    QString aileSiraAlani;
    QString siraAlani;
};

inline const QString kVatrapoKutuphanesi = QStringLiteral("libVatrapo.so");

// The library in the program's own folder, as an absolute path.
QString VatrapoKutuphaneYolu();

void KimlikNoSorgula(const QString& il, const QString& ilce, const QString& adi, const QString& soyadi,
                     const QString& babaAdi, const QString& anaAdi, int cinsiyet, const QDate& dogumTarihi,
                     platform::db::AbstractDataSet* veriKumesi, const QString& kimlikAlani,
                     const QString& ciltAlani, const QString& aileSiraAlani, const QString& siraAlani);

// The same with the library at that absolute path.
void KimlikNoSorgula(const QString& kutuphaneYolu, const KimlikSorgusu& sorgu);

} // namespace kurs::data
