#pragma once
// The cash report "F_KasaRapF": the movement rows that went through the
// school's cash in D_Genel's OdemeAra_Ds, with the income and expense totals
// and the balance below and, from before the start date, the carried-over
// totals above. Its kind (1 daily, 2 general) comes from KasaRaporTuru. The
// totals row goes into D_Genel's Rx_T, which the prints read with the list.
#include <QString>
#include <QStringList>

#include "kurs/accounting/cashreports/KasaRaporSorgusu.h"
#include "kurs/accounting/cashreports/KasaRaporToplami.h"
#include "kurs/lists/ListeFormu.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace kurs::lists {
class TRadioGrubu;
}

namespace kurs::accounting {

class TF_KasaRapF : public kurs::lists::TListeFormu {
    Q_OBJECT
  public:
    explicit TF_KasaRapF(QWidget* parent = nullptr);
    ~TF_KasaRapF() override;

    // --- page "Ödeme Bilgileri"
    QLineEdit* EditBLODEMEKODU1;
    QLineEdit* EditBLODEMEKODU2;
    QComboBox* ComboBoxOzelKod;
    QLineEdit* EditEvrakNo;
    kurs::lists::TRadioGrubu* RadioGroupIslemTuru;
    QComboBox* ComboTutarTuru;
    QComboBox* ComboKASA;
    kurs::lists::TRadioGrubu* RadioGroupGrup;
    QCheckBox* CheckBoxFiltre; // "Liste Açılışta Dolu Gelsin", in the status bar
    // --- page "Cari/Öğrenci Bilgileri"
    QLineEdit* EditBLCRKODU1;
    QLineEdit* EditBLCRKODU2;
    QLineEdit* EditAdi;
    QLineEdit* EditSoyadi;
    QPushButton* Button1; // "Cariden Bul"
    QPushButton* Button2; // "Öğrenci Bul"
    QLineEdit* EditTicUnvan;
    QLineEdit* EditOzelKod;
    QComboBox* ComboBoxGrup;
    QLineEdit* EditDonem;
    // --- page "Sıralama"
    kurs::lists::TRadioGrubu* RadioGroupSIRA;
    QCheckBox* CheckBoxSira;
    // --- page "Aralıklar"
    QDateEdit* DateEditTARIH1;
    QDateEdit* DateEditTARIH2;
    QDateEdit* DateEditVADE1;
    QDateEdit* DateEditVADE2;
    QDateEdit* DateEditKayit1;
    QDateEdit* DateEditKayit2;
    QCheckBox* CheckBoxDevir;
    // --- page "Yetkili"
    QWidget* TabSheetYetkili;
    QComboBox* ComboKAYDEDEN;
    QComboBox* ComboDUZENLEYEN;
    QListWidget* ListPERSONEL;
    kurs::lists::TRadioGrubu* RadioPERSONEL;
    // --- tool bar
    QToolButton* ToolButtonKartAc; // "Hrk. Aç"
    QToolButton* ToolButton3;      // "Kart Aç"
    QToolButton* ToolButton1;      // "Özel Rapor"; "Yazdır" of the general report under the designs
    QToolButton* ToolButton2;      // "Tablo"
    // --- the totals
    QFrame* PanelUst;
    QLabel* Label31;
    QLabel* LabelUstAlacak;
    QLabel* LabelUstBorc;
    QLabel* LabelUstBakiye;
    QLabel* LabelUstBTR;
    QFrame* Panel4;
    QLabel* LabelAlacak;
    QLabel* LabelBorc;
    QLabel* LabelBakiye;
    QLabel* LabelBakiyeTuru;

    // The kind the form was opened with: 1 daily, 2 general.
    int raporTuru() const { return m_tur; }
    // The filter values as they stand now.
    KasaRaporFiltresi filtreDegerleri() const;
    QStringList sorguSatirlari() const override;
    void Temizle() override;
    // The list, the carry-over and the totals.
    void Filtrele() override;
    // Whether the run carries the totals from before the start date over.
    bool devirHesaplanir() const;
    // The totals of the last run: the report's (carry-over added) and the carry-over.
    const KasaToplami& altToplam() const { return m_alt; }
    const KasaToplami& ustToplam() const { return m_ust; }

    // "Hrk. Aç": the movement's entry form on the current row.
    void KartiAc() override;
    // "Kart Aç": the owner's card.
    void KartAc2();
    void YazdirClick() override;
    void YazdirKisayolu() override;
    // The custom layout "KASARAP.RAP" previewed.
    void OzelDuzenYazdir();
    // "Cariden Bul", "Öğrenci Bul".
    void Button1Click();
    void Button2Click();
    // The cash box names that movements name.
    void KasaAdlariniDoldur();
    // "?": the row count when the current row has a key.
    void KayitSayisi();

  protected:
    void FormShow() override;
    void kapanirken() override;
    void izgaraOzellestirildi() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

  private:
    QWidget* sayfaOdeme();
    QWidget* sayfaCari();
    QWidget* sayfaSiralama();
    QWidget* sayfaAraliklar();
    QWidget* sayfaYetkili();
    void aracCubugunuKur();
    void toplamPanelleriniKur();
    void izgaraSutunlariniKur();
    void yazdirmaDugmeleriniKur();
    void yetkiliAlanlariKur();
    void personelListesiniDoldur();
    // Empty combos take a blank; a user combo is blanked while the personnel
    // selection stands for its column.
    void bosKutulariDuzenle();
    QStringList secilenPersonel() const;
    void toplamlariGoster(const KasaToplami& devir, bool devirVar);
    void sahibiBul(bool cari);
    void siraAyariniOku();
    void siraAyariniYaz() const;

    int m_tur = 0;
    KasaToplami m_alt, m_ust;
};

// The report while it is open; null otherwise.
extern TF_KasaRapF* F_KasaRapF;

// Shows the report modally (the main menu has set KasaRaporTuru).
void KasaRaporuGoster(QWidget* parent);

} // namespace kurs::accounting
