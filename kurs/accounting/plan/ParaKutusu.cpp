/*
 * Turns a spin box into a plain field for amounts in Turkish number format, with decimals taken
 * from ParaOndalik().
 */
#include "kurs/accounting/plan/ParaKutusu.h"

#include <QLineEdit>
#include <QLocale>

#include "kurs/data/routines/GenelBicimler.h"

namespace kurs::accounting::plan {

TParaKutusu::TParaKutusu(QWidget* parent) : QDoubleSpinBox(parent)
{
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setGroupSeparatorShown(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A QDoubleSpinBox stops at 99.99 by default; zero as the minimum keeps negative amounts out.
    setRange(0, 1e12);
    paraBiciminiAyarla();
}

void TParaKutusu::paraBiciminiAyarla()
{
    setDecimals(kurs::data::ParaOndalik());
}

void TParaKutusu::setAzamiUzunluk(int uzunluk)
{
    lineEdit()->setMaxLength(uzunluk);
}

} // namespace kurs::accounting::plan
