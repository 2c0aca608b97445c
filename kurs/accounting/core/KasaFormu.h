#pragma once
// The cash boxes as the entry and payment forms offer them, and the "..."
// button beside their box field, which opens the cash-box cards.
#include <functional>
#include <QStringList>

#include "kurs/data/rules/OdemeKurallari.h"

class QWidget;

namespace kurs::data {
class TD_Genel;
}

namespace kurs::accounting {

// " Kasa Adı boş geçilmez.Lütfen bir kasa seçiniz?"
using kurs::data::kKasaBosMesaji;
using kurs::data::kKasaTanimsizMesaji;

// "SELECT KASA_ADI FROM KASA WHERE KASA_ADI IS NOT NULL ORDER BY KASA_ADI"
QStringList KasaAdlari(kurs::data::TD_Genel& m);

// Opens the cash-box cards modally (set by the form registry; empty: nothing).
extern std::function<void(QWidget* parent)> KasaTanimiGoster;

// The transaction types that take money through a box: "Nakit", "Kredi Kartı".
bool KasaliIslemTuru(const QString& islemTuru);
// The box group's caption for the type: the type + " İşlem Kasasını Seçiniz".
QString KasaGrubuBasligi(const QString& islemTuru);

} // namespace kurs::accounting
