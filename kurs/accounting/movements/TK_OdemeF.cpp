/*
 * Adapts the shared movement card to rows of a student or account card and ties the cash box group
 * to the movement type. Unlike the cash form it does not open the data set: it works on the rows
 * the card has already opened, refreshing them or adding the row that the mode flags of the data
 * layer ask for.
 */
#include "kurs/accounting/movements/TK_OdemeF.h"

#include <QGroupBox>

#include "kurs/accounting/core/KasaFormu.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/DBListComboBox.h"
#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/modules/VeriErisim.h"
#include "platform/db/DataSet.h"

namespace kurs::accounting {

TK_OdemeF::TK_OdemeF(QWidget* parent)
    : THareketKartiF({QStringLiteral("K_OdemeF"),
                      QStringLiteral(" Hareket Girişi"),
                      {QStringLiteral("Borç"), QStringLiteral("Alacak")},
                      {QStringLiteral("Taksit"), QStringLiteral("Maaş"), QStringLiteral("Avans"),
                       QStringLiteral("Peşinat")},
                      true},
                     parent)
{
    setObjectName(QStringLiteral("K_OdemeF"));
    connect(DBComboBox1, &QComboBox::currentTextChanged, this, [this] { DBComboBox1Change(); });
}

void TK_OdemeF::islemTarihiDuzenlenebilir(bool evet)
{
    DBDateEdit1->setEnabled(evet);
}

void TK_OdemeF::DBComboBox1Change()
{
    const QString tur = DBComboBox1->currentText();
    GroupKASA->setVisible(KasaliIslemTuru(tur));
    GroupKASA->setTitle(KasaGrubuBasligi(tur));
}

void TK_OdemeF::FormShow()
{
    kasaListesiniDoldur();
    anaFormBasliginiAl();
    paraBiciminiUygula();
    islemTarihiDuzenlenebilir(
        kurs::data::rightsChecker().YetkiVarMi(QStringLiteral("OGR_KAYIT_ODEMEISLEMTARIHI")));
    platform::db::DataSet& odeme = VeriKumesi();
    // An inactive data set or a row being edited is skipped. The refresh precedes the new row,
    // which would otherwise already be in edit here.
    if (odeme.isActive() && !odeme.isEditing())
        kurs::data::KonumluYenile(odeme);
    if (const auto yeni = OdemeFormuYeniSatiri(kurs::data::YeniHareket, kurs::data::MaasHareketi,
                                               kurs::data::AvansHareketi))
        yeniSatirEkle(*yeni);
    tutaraOdaklan();
    // Called directly as well, since the combo box signals only a changed text and the group must
    // match the type even without a change.
    DBComboBox1Change();
}

} // namespace kurs::accounting
