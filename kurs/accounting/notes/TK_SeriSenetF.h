#pragma once
// The promissory-note form "K_SeriSenetF" (" Senet Yazdırma"): a series of
// notes for one debtor, one per instalment, printed through the report
// service with the data set "SENET". The notes live in memory only; editing
// them never touches the movement rows. Opened from the student card it
// starts with one note per open instalment; the instalment plan fills its
// notes in note mode through kurs::data::SenetFormu.
#include <QString>

#include "kurs/accounting/notes/SenetYazimi.h"
#include "kurs/data/openforms/SenetFormu.h"
#include "platform/ui/BaseDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace platform::db {
class MemoryTable;
class DataSource;
} // namespace platform::db

namespace kurs::components {
class TBiDiDBNavigator;
class TVNFormHeader;
class TVNRXDBGrid;
class TVnBtnEdit;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::reports {
class TVnRapor;
}

namespace kurs::accounting::notes {

inline const QString kSenetNotu = QString::fromUtf8(
    "Senet hareketlerini istediğiniz şekilde değiştirebilir veya silebilirsiniz. Yaptığınız değişiklikler "
    "kayıtlı olan cari hareketleri etkilemez.");
// The place file of the notes' designs and their shipped default design.
inline const QString kSenetYeri = QStringLiteral("senet.ini");
inline const QString kSenetDizayni = QStringLiteral("senet.arp");

class TK_SeriSenetF : public platform::ui::BaseDialog, public kurs::data::SenetFormu {
    Q_OBJECT
  public:
    explicit TK_SeriSenetF(QWidget* parent = nullptr);
    ~TK_SeriSenetF() override;

    // The notes (KayitNo, Tarih, Miktar, Kurus, Aciklama, YAZIILE) and the print rows.
    platform::db::MemoryTable* RxMData;
    platform::db::MemoryTable* Senet_T;
    platform::db::MemoryTable& senetler() override { return *RxMData; }

    kurs::components::TVNFormHeader* VNFormHeader1;
    QToolButton* ToolButtonYazdir; // "Yazdır (F4)"
    QMenu* PopupYazdir;
    QAction* Yazdir1;             // "Yazdır"
    QAction* Onizleme1;           // "Önizleme Yap"
    QAction* ListedenSec1;        // "Listeden Seç"
    QAction* Ayarlar1;            // "Ayarlar"
    QToolButton* ToolButton1;     // "Taksit Ekle (F8)"
    QToolButton* ToolButtonKapat; // "Kapat (Esc)"
    QTabWidget* PageControl1;
    // --- "Senet Bilgileri"
    QLineEdit* EditADI;
    QLineEdit* EditSoyadi;
    QLineEdit* EditTelefon;
    QLineEdit* EditVDN;
    QPlainTextEdit* Memo1;
    QLineEdit* EditKEFIL;
    kurs::components::TVnBtnEdit* EditCRKODU;
    QComboBox* ComboBoxYazici;
    QCheckBox* CheckBox1; // "Ondalık Göster"
    kurs::components::TVNRXDBGrid* DBGrid1;
    kurs::components::TBiDiDBNavigator* DBNavigator1;
    QLabel* LabelNot;
    // --- "Senet Ayarları"
    QComboBox* ComboSNTIPI;
    QLineEdit* EditALACAKLI;
    QComboBox* ComboEMRU;
    QComboBox* ComboODEME;
    QComboBox* ComboBEDEL;
    QLineEdit* EditMAHKEME;
    kurs::components::TVnWinButton* BtnVarsayilan; // "Varsayılan Ayarlar"
    QLabel* StatusKayitSayisi;

    // The caption, the first page, the money formats, the print button's
    // hint, the notes of the open card's instalments and its student, the
    // stored printer. Runs once, when the form is first shown.
    void FormShow();
    // The student search; a chosen student becomes the debtor.
    void EditCRKODUBtnClick();
    // "Taksit Ekle (F8)": the instalment plan, which fills the notes.
    void ToolButton1Click();
    // "Varsayılan Ayarlar": the four wording choices back to their defaults.
    void VarsayilanAyarlar();
    // Builds the print table from the notes (the main form calls it by name
    // before a custom print while this form is open).
    Q_INVOKABLE void SenetAyarla();

    // The print menu's entries.
    void YazdirClick();
    void OnizlemeClick();
    void ListedenSecClick();
    void AyarlarClick();

    // The file the form's values are stored in, and the place file and the
    // shipped default design of its prints.
    static QString ayarDosyasi();
    static QString yerDosyasi();
    static QString varsayilanDizayn();
    // The design "Yazdır" and "Önizleme Yap" output: the place file's
    // default, else the shipped one.
    static QString senetDizayni();

    SenetSecimleri secimler() const;
    SenetBorclusu borclu() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* sayfaBilgiler();
    QWidget* sayfaAyarlar();
    void ayarlariYukle();
    void ayarlariSakla() const;
    void secimleriGoster(const SenetSecimleri& s);
    void yazicilariDoldur();
    void karttanDoldur();
    void kayitSayisiniGoster();
    void notuYuvarla();
    // The main form's report service; null without a main form.
    static kurs::reports::TVnRapor* raporServisi();

    platform::db::DataSource* m_kaynak;
    bool m_gosterildi = false;
};

} // namespace kurs::accounting::notes
