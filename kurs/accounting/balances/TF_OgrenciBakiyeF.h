#pragma once
// The student balance list "F_OgrenciBakiyeF" in its four kinds (the main
// menu sets kurs::data::BakiyeListeTuru). Its filter pages give the filter
// values; the balance list query turns them into the select of its Arama_Q,
// and AltToplam_Q sums the rows of that same select. From the list the user
// opens a student's card, prints, or hands the listed students to bulk SMS.
#include <array>
#include <functional>
#include <QList>
#include <QString>

#include "kurs/accounting/balances/OgrenciBakiyeSorgusu.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/OgrenciKutulari.h"

class QCheckBox;
class QDateEdit;
class QToolButton;

namespace platform::db {
class DataSet;
}

namespace kurs::components {
class TParaEdit;
class TVnFiltreComboBox;
} // namespace kurs::components

namespace kurs::lists {
class TRadioGrubu;
}

namespace kurs::accounting::balances {

class TF_OgrenciBakiyeF : public kurs::lists::TListeFormu, public kurs::lists::KarisikOgrenciKutulari {
    Q_OBJECT
  public:
    explicit TF_OgrenciBakiyeF(QWidget* parent = nullptr);
    ~TF_OgrenciBakiyeF() override;

    // The bulk SMS form with every listed student's key, in list order;
    // empty while there is none (the button is then disabled).
    std::function<void(const QList<qint64>& anahtarlar)> topluSms;
    // How every new list opens the bulk SMS form (set by the main form); a
    // list made while it is empty has no bulk SMS.
    static std::function<void(QWidget* sahip, const QList<qint64>& anahtarlar)> TopluSmsRutini;

    platform::db::DataSet* Arama_Q;
    platform::db::DataSet* AltToplam_Q;

    // --- page "Filtre1": the student's own boxes, and
    QLineEdit* EditCepTel;
    QComboBox* ComboDonemi;
    QComboBox* ComboGRUBU;
    // --- page "Filtre2"
    kurs::lists::TRadioGrubu* RadioGroupDurum;
    QDateEdit* DateEdit1;
    QDateEdit* DateEdit2;
    QCheckBox* CheckBoxSilinen;
    // --- page "Aralıklar"
    kurs::lists::TRadioGrubu* RadioGroupBakiye;
    kurs::lists::TRadioGrubu* RadioBakiyeTuru;
    kurs::components::TParaEdit* RxCalcEditKPB1;
    kurs::components::TParaEdit* RxCalcEditKPB2;
    QDateEdit* DateOdeme1;
    QDateEdit* DateOdeme2;
    QDateEdit* DateVade1;
    QDateEdit* DateVade2;
    QCheckBox* CheckBakiyeDrm;
    // --- tool bar
    QToolButton* ToolButtonKartAc; // "Kartını Aç"
    QToolButton* ToolButton3;      // "Toplu SMS"
    QToolButton* TaksitYaz;        // "Yazdır" of instalment follow-up
    QToolButton* FaturaYaz;        // "Yazdır" of invoice follow-up
    // --- below the grid: the footer
    QLabel* LabelTaksitBorc;
    QLabel* LabelTaksitAlacak;
    QLabel* LabelTaksitBakiye;
    QLabel* LabelGenelBorc;
    QLabel* LabelGenelAlacak;
    QLabel* LabelGenelBakiye;

    // The list kind given at opening.
    const QString& listeTuru() const { return m_tur; }
    // The filter values as they stand now.
    OgrenciBakiyeFiltresi filtreDegerleri() const;
    QStringList sorguSatirlari() const override;
    void Temizle() override;
    void KartiAc() override;
    void YazdirClick() override;
    void TopluSmsClick();
    // The terms into "Dönemi".
    void DonemleriYukle();

  protected:
    void FormShow() override;

  private:
    QWidget* sayfaFiltre1();
    QWidget* sayfaFiltre2();
    QWidget* sayfaAraliklar();
    void aracCubugunuKur();
    void altToplamiKur();
    void izgaraSutunlariniKur();
    void yazdirmaDugmeleriniKur();
    void altToplamiAc();

    QString m_tur;
    QList<qint64> m_donemler; // the key of each "Dönemi" item after the empty first
    mutable OgrenciBakiyeFiltresi m_listelenenFiltre;
};

} // namespace kurs::accounting::balances
