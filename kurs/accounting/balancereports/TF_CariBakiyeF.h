#pragma once
// The account balance list "F_CariBakiyeF": every account with the sums of
// its own movements, filtered by account data, side and amount, with the
// totals of exactly the listed accounts below. The main form's report events
// find Arama_Q and AltToplam_Q on it by name.
#include "kurs/accounting/balancereports/CariBakiyeSorgusu.h"
#include "kurs/lists/ListeFormu.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace platform::db {
class DataSet;
}

namespace kurs::components {
class TParaEdit;
}

namespace kurs::lists {
class TRadioGrubu;
}

namespace kurs::accounting::balancereports {

class TF_CariBakiyeF : public kurs::lists::TListeFormu {
    Q_OBJECT
  public:
    explicit TF_CariBakiyeF(QWidget* parent = nullptr);
    ~TF_CariBakiyeF() override;

    platform::db::DataSet* Arama_Q;
    platform::db::DataSet* AltToplam_Q;

    // page "Filtre"
    QLineEdit* EditBLCRKODU1;
    QLineEdit* EditBLCRKODU2;
    QLineEdit* EditAdi;
    QLineEdit* EditSoyadi;
    QComboBox* ComboBoxGrup;
    QLineEdit* EditTicUnvan;
    QLineEdit* EditOzelKod;
    // page "Aralıklar"
    kurs::components::TParaEdit* RxCalcEditKPB1;
    kurs::components::TParaEdit* RxCalcEditKPB2;
    kurs::lists::TRadioGrubu* RadioBakiyeTuru;
    // page "Sıralama"
    kurs::lists::TRadioGrubu* RadioGroupSIRA;
    QCheckBox* CheckBoxSira;
    // page "Yetkili"
    QWidget* TabSheetYetkili;
    QComboBox* ComboKAYDEDEN;
    QComboBox* ComboDUZENLEYEN;
    // tool bar and totals
    QToolButton* ToolButtonKartAc;
    QLabel* LabelToplamBorc;
    QLabel* LabelToplamAlacak;
    QLabel* LabelToplamBakiye;
    QLabel* LabelToplamBTR;

    CariBakiyeFiltresi filtreDegerleri() const;
    QStringList sorguSatirlari() const override;
    void Temizle() override;

    void KartiAc() override;
    void YazdirClick() override;
    void YazdirKisayolu() override;

  protected:
    void FormShow() override;
    void izgaraOzellestirildi() override;
    void kapanirken() override;

  private:
    QWidget* sayfaFiltre();
    QWidget* sayfaAraliklar();
    QWidget* sayfaSiralama();
    QWidget* sayfaYetkili();
    void izgaraSutunlariniKur();
    // Whenever the list opens: the totals over the lines that listed it.
    void toplamlariAc();
    void toplamlariGoster();
    void ozelDuzenOnizle();
};

} // namespace kurs::accounting::balancereports
