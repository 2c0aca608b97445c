#pragma once
// The invoice entry " Fatura Kayıt" ("K_FaturaF"): the invoices of one
// student in D_Genel's Fatura_Ds, their lines in MFaturaHR and the totals in
// MToplamFat. The data layer's invoice rules do the work (numbers, line
// arithmetic, saving the lines with the header); the form wires its edits,
// buttons and keys to them. While it exists the rules see the invoice form
// open, so the invoice list also creates it, unshown, as its print context.
#include <functional>
#include <optional>
#include <QString>

#include "kurs/data/openforms/ParaFormlari.h"
#include "kurs/forms/KayitKartiF.h"

class QGroupBox;
class QMenu;
class QToolButton;

namespace kurs::components {
class TBiDiDBNavigator;
class TDBCalcEdit;
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TDBRadioGroup;
class TDBText;
class TVNRXDBGrid;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::accounting {

inline const QString kFaturaTamamlaMesaji = QStringLiteral("Öncelikle fatura kaydını tamamlayınız");
inline const QString kYeniFaturaOlusturMesaji = QStringLiteral(" Lütfen yeni fatura oluşturunuz.");
inline const QString kDegistirilecekKalemYokMesaji = QStringLiteral(" Değiştirilecek kalem yok...");
inline const QString kSilinecekKalemYokMesaji = QStringLiteral(" Silinecek kalem yok...");
inline const QString kKalemSilmeSorusu = QStringLiteral(" Kaydı Silmek İstediğinizden Emin misiniz ? ");
inline const QString kTaksitSorusu = QStringLiteral("Taksitlendirme yapılmasını istiyor musunuz ?");
inline const QString kFaturaOzelRaporListesi = QStringLiteral("FaturaOZR.ini");

class TK_FaturaF : public kurs::forms::TKayitKartiF, public kurs::data::FaturaFormu {
    Q_OBJECT
  public:
    explicit TK_FaturaF(QWidget* parent = nullptr);
    ~TK_FaturaF() override;

    // --- what the invoice rules ask of the form
    std::optional<QString> kdvOraniMetni() const override;
    std::optional<QString> iskontoOraniMetni() const override;
    // The current invoice's total in words into D_Genel.Rx_T.YAZIILE.
    void OzelDegerYukle() override;

    // "Öğrenci Bilgileri"
    kurs::components::TDBText* DBText1;
    kurs::components::TDBEdit* DBEdit12;
    kurs::components::TDBEdit* DBEdit1;
    kurs::components::TDBEdit* DBEdit2;
    kurs::components::TDBEdit* DBEdit3;
    kurs::components::TDBEdit* DBEdit4;
    kurs::components::TDBEdit* DBEdit5;
    kurs::components::TDBMemo* DBMemo1;
    // "Fatura Bilgileri"
    kurs::components::TDBText* DBText2;
    kurs::components::TDBEdit* DBEdit8;
    kurs::components::TDBEdit* DBEdit9;
    kurs::components::TDBDateEdit* DBDateEdit1;
    kurs::components::TDBDateEdit* DBDateEdit2;
    kurs::components::TDBRadioGroup* DBRadioKDVDrm;
    QGroupBox* GroupEskiTip; // "Eski Tip Fatura Bilgileri", shown only
    // "Fatura Hareketi"
    kurs::components::TVnWinButton* btnStokEkle;
    kurs::components::TVnWinButton* btnStokDegis;
    kurs::components::TVnWinButton* btnStokSil;
    kurs::components::TDBCalcEdit* DBCalcMiktar;
    kurs::components::TDBCalcEdit* DBCalcBirimFiyat;
    kurs::components::TDBCalcEdit* DBEditKDVOrani;
    kurs::components::TDBCalcEdit* DBEditISKORAN;
    kurs::components::TDBCalcEdit* DBCalcIskTutar;
    kurs::components::TDBCalcEdit* DBCalcAraToplam;
    kurs::components::TDBCalcEdit* DBCalcKdvTutar;
    kurs::components::TDBCalcEdit* DBCalcToplamTutar;
    kurs::components::TVNRXDBGrid* VNRXDBGrid1;
    kurs::components::TBiDiDBNavigator* BiDiDBNavigator2;
    // the totals panel
    kurs::components::TDBCalcEdit* DBCalcAraToplamT;
    kurs::components::TDBCalcEdit* DBCalcTopKDV;
    kurs::components::TDBCalcEdit* DBCalcTopISK;
    kurs::components::TDBCalcEdit* DBCalcGenelToplam;
    // the tool bar
    kurs::components::TVnWinButton* ToolButtonTaksitlendir;
    QToolButton* ToolButtonYaz;
    QToolButton* ToolButtonYazYeni;
    QMenu* PopupMenu3; // the form's own print menu
    QAction* Ozryaz;
    QAction* OzrOnizle;
    QAction* OzrListe;
    QAction* OzrAyarlar;

    void btnStokEkleClick();
    void btnStokDegisClick();
    void btnStokSilClick();
    // A line value changed while the line is being edited: the line again.
    void SatirDegisti();
    void DBCalcIskTutarExit();
    void DBRadioKDVDrmClick();
    void ToolButtonTaksitlendirClick();
    void ToolButtonYazClick();
    // The form's own print menu (F4, and "Yazdır" without the designs).
    void kendiMenusunuAc();
    // The VAT breakdown and the total in words, ready for a design's print.
    void tasarimIcinHazirla();
    void ToolButtonYazYeniMouseDown();
    // The items of the form's print menu: print the list's default custom
    // layout, preview it, choose from the list, settings. The invoice list's
    // bulk print calls "OzryazClick" by name on its unshown invoice form.
    Q_INVOKABLE void OzryazClick();
    Q_INVOKABLE void OzrOnizleClick();
    Q_INVOKABLE void OzrListeClick();
    Q_INVOKABLE void OzrAyarlarClick();
    void OzelRaporCalistir(bool yazdir, bool sec);

    // The main form's custom report chooser (list file, print at once,
    // choose from the list); installed by the main form.
    static std::function<void(const QString& listeDosyasi, bool yazdir, bool sec)> OzelRaporSec;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QList<platform::db::AbstractDataSet*> kapanisVeriKumeleri() override;
    bool closeQuery(int result) override;

  private:
    QWidget* ogrenciAlani();
    QWidget* faturaAlani();
    QWidget* eskiTipAlani();
    QWidget* hareketAlani();
    QWidget* toplamAlani();
    void aracCubugu();
    void paraBicimleriniVer();
    bool baslikDuzenlemede() const;
    // The stock search; true when an item was chosen (StokAra_Q stands on it).
    bool kalemSec();
    // Taksitlendir without asking again whether the header is being saved.
    void taksitlendir();

    bool m_gosterildi = false;
    // While every line is computed again, each line's own rates count.
    bool m_tumSatirlar = false;
};

// The form while it exists; null otherwise.
extern TK_FaturaF* K_FaturaF;

// Shows the invoice form modally (the student card's "Fatura Bilgileri", the
// bulk invoices' "Fatura Kes" with YeniFatura set).
int FaturaFormuGoster(QWidget* parent);
// An invoice form created and never shown: the invoice context of a print.
std::unique_ptr<QWidget> FaturaBaglami(QWidget* parent);

} // namespace kurs::accounting
