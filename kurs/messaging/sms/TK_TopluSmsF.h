#pragma once
// "Toplu SMS Gönder": recipients gathered from the student query (or from the
// open student balance list), one message with placeholders, and the
// hand-over file given to the outside sender. The form sends nothing itself.
#include <QString>

#include "kurs/messaging/sms/SmsMesaji.h"
#include "kurs/messaging/sms/SmsSorgusu.h"
#include "platform/ui/BaseDialog.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace platform::db {
class DataSource;
class MemoryTable;
} // namespace platform::db

namespace kurs::components {
class TVNRXDBGrid;
class TVnSpeedButton;
} // namespace kurs::components

namespace kurs::lists {
class TRadioGrubu;
}

namespace kurs::messaging::sms {

class TK_TopluSmsF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TK_TopluSmsF(QWidget* parent = nullptr);
    ~TK_TopluSmsF() override;

    // Written by the openers only: empty or "0,15,27".
    QString OgrenciKodlari1, OgrenciKodlari2, OgrenciKodlari3;

    // "Aktar" (F2): the student query into D_Genel's OgrenciAra2_Ds, then ListeAktar.
    void IQGrapFiltreleClick();
    // "Hepsi" (F3): the filters cleared and the query run.
    void IQGrapHepsiClick();
    // Edits, combos, dates and "Kaydı Silinenler" cleared; state, order and key lists stay.
    void Temizle();
    // The recipients again: from the open balance list's rows, else from OgrenciAra2_Ds.
    void ListeAktar();
    // The message as the current row would receive it.
    QString OzelMesajOlustur(const QString& metin) const;
    // "Gonder": the hand-over file written and the sender started.
    void VnSpeedButton1Click();
    // The filter values as they stand.
    TopluSmsFiltresi filtre() const;
    GsmSahibi gsmSahibi() const;

    // Recipient rows by hand and the list files.
    void YeniNumaraClick();
    void DuzenleClick();
    void SilClick();
    void ListeyiKaydetClick();
    void ListeYukleClick();
    void ListeyiTemizleClick();
    void SablonlarClick();
    void KayitSayiClick();
    // The grid's double click on a row's "X".
    void GonderDegistir();

    // --- filters
    QTabWidget* PageControl1;
    QLineEdit *EditAdi, *EditSoyadi, *EditVatrapo, *EditBabaAdi;
    QComboBox *ComboBolumu, *ComboSinifi, *ComboKurs;
    QLabel *LabelBolumu, *LabelSinifi, *LabelKurs;
    QLineEdit *EditIsyeri, *EditOzelKod1, *EditOzelKod2, *EditOzelKod3;
    QLineEdit *EditBLOGRKODU1, *EditBLOGRKODU2;
    QDateEdit *RxDateEdit1, *RxDateEdit2, *DateEdit1, *DateEdit2;
    kurs::lists::TRadioGrubu* RadioGroupDurum;
    QCheckBox* CheckBoxSilinen;
    kurs::lists::TRadioGrubu* RadioGroupSIRA;
    QCheckBox* CheckBoxSira;
    QToolButton *IQGrapFiltrele, *IQGrapHepsi, *IQGrapTemizle;
    // --- recipients
    platform::db::MemoryTable* RxSms_Ds;
    platform::db::DataSource* RxSms_S;
    kurs::components::TVNRXDBGrid* DBGrid1;
    QToolButton *Button1, *Button4, *Button3;
    // --- message
    QPlainTextEdit* MemoMesajMetni;
    QLabel* LabelMesajUzunlugu;
    QPlainTextEdit* MemoOrnekMesaj;
    QLabel* LabelMesajUzunlugu2;
    QComboBox* ComboGSMSahibi;
    kurs::components::TVnSpeedButton* Button2;
    QToolButton *ToolListeyiKaydet, *ToolListeYukle, *ToolListeyiTemizle, *ToolSablonlar, *ToolKapat;
    QStatusBar* StatusBar1;
    QLabel *StatusBaslik, *StatusSayi;
    QToolButton* BtnKAYIT_SAYI;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* sayfaFiltre1();
    QWidget* sayfaFiltre2();
    QWidget* sayfaSiralama();
    void ornekMesajiYaz();
    void sayiyiYaz();
    bool m_gosterildi = false;
};

// The form while it exists; the recipient and template dialogs work on it.
extern TK_TopluSmsF* K_TopluSmsF;

// The balance list's rows, when that list is open, as the recipients' source.
inline const QString kBakiyeListesi = QStringLiteral("TF_OgrenciBakiyeF");

} // namespace kurs::messaging::sms
