#pragma once
// The controls of list forms and cards filled from the data: combo boxes from
// a data set or a query, the audit page and columns, the grid's column titles
// and the user-defined captions on labels, buttons and grids.
#include <array>
#include <cstddef>
#include <QList>
#include <QString>
#include <QStringList>

#include "kurs/data/routines/ListeRutinleri.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QObject;
class QWidget;

namespace platform::db {
class AbstractDataSet;
class DataSet;
class Transaction;
} // namespace platform::db

namespace kurs::ui {

// Fills the combos with the first column of the rows (and the list with the
// second), optionally with a single-blank first entry.
void FillComboBoxes(platform::db::Transaction& tr, const QString& sql, const QList<QComboBox*>& combos,
                    bool blankFirst, QStringList* list = nullptr);
// The text of the field of every row, from the first (a DataSet is refreshed first).
void ComboDoldur(platform::db::AbstractDataSet& veri, const QString& alanAdi, QComboBox* combo);
// The values of the field, Turkish upper-cased, each once; the query is run
// with the SQL alone and left closed with an empty text.
void ComboFarkliDoldur(platform::db::DataSet& sorgu, const QString& sql, const QString& alanAdi,
                       QComboBox* combo, bool onceTemizle);

// The administrator sees the form's "Yetkili" page and gets the staff users
// in both combos after "Yetkili"; anyone else loses the page and the grid's
// KAYDEDEN, DUZENLEYEN and ONAY_KODU columns.
void YetkiliAlanlariAyarla(QComboBox* combo1, QComboBox* combo2, QWidget* sekme, QObject* grid,
                           bool yonetici);
// Shows or hides a page of a tab widget (any other widget: itself).
void SekmeGorunurAyarla(QWidget* sekme, bool gorunur);

// Index of the first column bound to the field (the first visible one when
// asked); -1 when none.
int GridSutunBul(const QObject* grid, const QString& alanAdi, bool sadeceGorunen);
// The document-name title steps (kurs::data::ayarSutunAdimlari) with the
// module's settings row, applied to the grid.
void AyarSutunBasliklari(QObject* grid, const QStringList& sutunAdlari);

// A label or a button whose text takes a caption; null is skipped.
class BaslikHedefi {
  public:
    BaslikHedefi(std::nullptr_t = nullptr) {}
    BaslikHedefi(QLabel* etiket) : m_etiket(etiket) {}
    BaslikHedefi(QAbstractButton* dugme) : m_dugme(dugme) {}
    void setText(const QString& metin) const;

  private:
    QLabel* m_etiket = nullptr;
    QAbstractButton* m_dugme = nullptr;
};

// The grid's classification columns and the four labels (class, department,
// course kind, special code) get the user-defined captions.
void BaslikAyarla(const std::array<BaslikHedefi, 4>& etiketler, QObject* grid);
void BaslikAyarla(const std::array<BaslikHedefi, 4>& etiketler, QObject* grid,
                  const kurs::data::KullaniciBasliklari& basliklar);

} // namespace kurs::ui
