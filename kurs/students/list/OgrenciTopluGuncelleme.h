#pragma once
// The bulk update of the student list: one look-up value (class, section,
// term or course type) written into every student the list shows. It acts on
// the condition that listed those rows, never on filter controls changed
// since, and runs as one unit of work: all the listed students change, or none.
#include <functional>
#include <stdexcept>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform::db {
class Database;
}

namespace kurs::students {

enum class GuncellemeAlani { Sinif, Bolum, Donem, KursTuru };

// One item of the "Güncelle" menu: its caption, the right it needs (none for
// the term), the column and the look-up kind its values come from.
struct GuncellemeTanimi {
    QString menuBasligi;
    QString yetki;
    QString sutun;
    QString kayitTuru;
};
const GuncellemeTanimi& guncellemeTanimi(GuncellemeAlani alan);

// The panel's caption and question subject: the menu caption without "&",
// in Turkish upper case, between double quotes.
QString guncellemeBasligi(const QString& menuBasligi);
// The question before the update.
QString guncellemeSorusu(const QString& baslik);

// The condition lines of a list's select: its lines after the first, without
// the ORDER BY line.
QStringList listeKosulSatirlari(const QStringList& listelenenSorgu);

// "UPDATE OGRENCI SET <column>=:DEGER" and the list's condition lines.
QStringList topluGuncellemeSorgusu(const QString& sutun, const QStringList& listelenenSorgu);

// A refusal staff can act on (a value too long for its column, a student held
// at another desk); nothing was changed when it is thrown.
class TopluGuncellemeReddi : public std::runtime_error {
  public:
    explicit TopluGuncellemeReddi(const QString& metin);
    const QString& metin() const { return m_metin; }

  private:
    QString m_metin;
};

// Runs the update on a transaction of its own, student by student, and commits
// it; the check runs after the rows were written and before the commit (an
// error there, or in a statement, leaves every student as it was). Gives the
// rows changed; their keys go to degisenAnahtarlar when given.
qint64 TopluGuncelle(platform::db::Database& db, GuncellemeAlani alan, const QVariant& deger,
                     const QStringList& listelenenSorgu, const std::function<void()>& onaydanOnce = {},
                     QList<qint64>* degisenAnahtarlar = nullptr);

// The confirmation after the update.
QString guncellemeSonucMesaji(const QString& baslik, qint64 degisen);

} // namespace kurs::students
