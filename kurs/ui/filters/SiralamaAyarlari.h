#pragma once
// The sort of the list forms: five sort boxes ("ComboSIRA1" to "ComboSIRA5",
// each with a `FieldList` entry per item, item 0 "Yok") and five check boxes
// ("CheckDESC1" to "CheckDESC5"); the chosen sort becomes the ORDER BY line
// and is kept per form in "Sort.Ini", a file of 556-byte records.
#include <array>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QObject;
class QWidget;

namespace platform::db {
class AbstractDataSet;
class DataSet;
class Statement;
class Transaction;
} // namespace platform::db

namespace kurs::ui {

inline constexpr int kSortKayitBoyu = 556;
inline const QString kSortIniAdi = QStringLiteral("Sort.Ini");

// One record of "Sort.Ini". The descending flags are stored inverted on disk
// (0 when the box is checked).
struct SiralamaKaydi {
    QString formAdi;                // at most 30 characters
    std::array<QString, 5> alanlar; // FieldList entries of the chosen items, at most 100 characters
    std::array<bool, 5> azalan{};   // "CheckDESC<i>" checked
    bool operator==(const SiralamaKaydi&) const = default;
};
QByteArray sortKaydiYaz(const SiralamaKaydi& kayit);
SiralamaKaydi sortKaydiOku(QByteArrayView bytes);

// The ORDER BY line of the form's sort boxes; empty when nothing is chosen or
// the form has no "ComboSIRA1".
QString siralamaSatiri(QObject* form);
// Adds that line to the query text.
void SiralamaEkle(QObject* form, QStringList& sql);
void SiralamaEkle(QObject* form, platform::db::Statement& sorgu);
void SiralamaEkle(QObject* form, platform::db::DataSet& veri);

// The path of "Sort.Ini" in the ini folder.
QString sortIniYolu();

// Writes the form's sort over its record or as a new one at the end.
// Input or output errors are raised as platform::files::RecordFileError.
void SiralamaKaydet(QWidget* form, const QList<QComboBox*>& kutular, const QList<QAbstractButton*>& isaretler,
                    const QString& dosya = sortIniYolu());
// Restores the form's sort; a form without a record gets "Yok" everywhere.
void SiralamaYukle(QWidget* form, const QList<QComboBox*>& kutular, const QList<QAbstractButton*>& isaretler,
                   const QString& dosya = sortIniYolu());

// A column of the list's grid: the field it shows and its title.
struct SiralamaSutunu {
    QString alan;
    QString baslik;
};
// Items and FieldList entries of the sort boxes.
struct SiralamaSecenekleri {
    QStringList ilkOgeler, ilkAlanlar;     // box 1: "Yok" and the indexed columns
    QStringList digerOgeler, digerAlanlar; // boxes 2 to 5: box 1's and every other shown column
};
// indeksliAlanlar: TABLE.COLUMN of the indexed columns in query order;
// kokenler: TABLE.COLUMN origin of every field of the list data set.
SiralamaSecenekleri siralamaSecenekleri(const QStringList& indeksliAlanlar, const QStringList& kokenler,
                                        const QList<SiralamaSutunu>& sutunlar);
// TABLE.COLUMN of the columns that an index of the table holds.
QStringList indeksliAlanlar(platform::db::Transaction& tr, const QString& tablo);
// Fills the sort boxes with the options of the list shown in the grid columns.
void SiralamaSecenekleriDoldur(platform::db::Transaction& tr, const QStringList& kokenler,
                               const QList<SiralamaSutunu>& sutunlar, const QString& tablo,
                               const QList<QComboBox*>& kutular);
// The same with the origins of the list data set's fields.
void SiralamaSecenekleriDoldur(platform::db::Transaction& tr, const platform::db::AbstractDataSet& liste,
                               const QList<SiralamaSutunu>& sutunlar, const QString& tablo,
                               const QList<QComboBox*>& kutular);

// The same with the grid that shows the list: the first data grid showing the
// list data set on the form of the first box (found by walking up its
// parents). Without such a grid every box offers "Yok" only.
void SiralamaSecenekleriDoldur(platform::db::Transaction& tr, const platform::db::AbstractDataSet& liste,
                               const QString& tablo, const QList<QComboBox*>& kutular);
// The grid columns (field and shown title) as the sort options use them.
QList<SiralamaSutunu> izgaraSutunlari(const QObject* grid);

} // namespace kurs::ui
