#pragma once
// The plain filter controls the list forms build their filter pages from:
// line edits (digits only where asked), typing combos, and date edits that
// may stay empty (their lowest date shows as a blank) and take typed dates.
#include <initializer_list>
#include <QDate>
#include <QString>
#include <utility>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace kurs::lists {

// The date an empty date edit holds.
inline const QDate kBosTarih(1900, 1, 1);

QLineEdit* satirKutusu(QWidget* sahip, const QString& ad, bool sadeceRakam = false, int enFazla = 0);
QComboBox* yaziliKutu(QWidget* sahip, const QString& ad, int enAzGenislik = 0);
QDateEdit* tarihKutusu(QWidget* sahip, const QString& ad);
// The edit's date, or a null date while it is empty.
QDate tarihDegeri(const QDateEdit* d);
// Shows the date, or the blank for a null date.
void tarihYaz(QDateEdit* d, const QDate& gun);
QLabel* etiket(QWidget* sahip, const QString& metin, const QString& ad = {});
// "Kaydeden" and "Düzenleyen": the users who wrote and last changed a row, on
// a page of their own, in a grid (stretched to the top left) or as form rows;
// the combos at least `genislik` wide and at most `enFazla` characters typed
// when given.
// Both combos, "Kaydeden" first.
enum class YetkiliDuzeni { Izgara, FormSatirlari };
std::pair<QComboBox*, QComboBox*> yetkiliKutulariniKur(QWidget* sayfa, YetkiliDuzeni duzen, int genislik = 0,
                                                       int enFazla = 0);
// Tab and Enter move through the controls in this order (the next after the
// previous); the shared boxes are made together, so a form whose pages ask
// them in another order sets it back.
void odakSirasiniKur(std::initializer_list<QWidget*> kontroller);
// A date range under its title: a titled box with "Tarihinden" and "Tarihine"
// before the two edits, or the same as form rows for a page of form rows.
QGroupBox* tarihAraligiKutusu(QWidget* sahip, const QString& baslik, QDateEdit* bas, QDateEdit* son);
QFormLayout* tarihAraligiSatirlari(QWidget* sahip, const QString& baslik, QDateEdit* bas, QDateEdit* son);

} // namespace kurs::lists
