#pragma once
// The student card "Öğrenci Kayıtları": the one form in which a student row
// is created, read and changed. It edits D_Genel.Ogrenci_Ds in place; the
// data module's student rules check, number, default and commit, and keep
// the detail data sets on the current student.
#include <array>
#include <functional>
#include <optional>
#include <QString>

#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/openforms/OgrenciKarti.h"
#include "kurs/data/openforms/ResimliKart.h"
#include "kurs/data/routines/KimlikNoSorgula.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/rules/BakiyeHesap.h"
#include "kurs/forms/KayitKartiF.h"
#include "kurs/ui/controls/EtiketResmi.h"
#include "platform/db/AbstractDataSet.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QAction;
class QLabel;
class QPlainTextEdit;
class QPixmap;

namespace platform::db {
class AbstractDataSet;
class MemoryTable;
} // namespace platform::db

namespace kurs::components {
class TBiDiDBNavigator;
class TDBCheckBox;
class TDBComboBox;
class TDBListComboBox;
class TDBMemo;
class TDBText;
class TVNOzelAlan;
class TVNRXDBGrid;
class TVnWinButton;
struct TGridCellParams;
} // namespace kurs::components

namespace kurs::forms {
class TDBDegerListeComboBox;
class TDBDoldurulanComboBox;
} // namespace kurs::forms

namespace kurs::students::photo {
class TKartDosyalari;
struct FotoSahibi;
} // namespace kurs::students::photo

namespace kurs::students {

// The page the card opens on (0 student data, 3 lessons, 4 invoices, 5
// payments), read by the card and set by each opener just before the show.
inline short OgrenciKartSayfasi = 0;
// The card opens on a new student row: set by "Yeni Öğrenci" around the show.
inline bool YeniOgrenciModu = false;

inline const QString kKayitTamamlaMesaji = QStringLiteral("Öncelikle öğrencinin kaydını tamamlayınız");
inline const QString kOgrenciYokMesaji = QStringLiteral("Öncelikle öğrenci kaydı yapmanız gerekmektedir.");
inline const QString kKayitYokMesaji = QStringLiteral("Oncelikle kayit girisi yapmalisiniz.");
// The balance figures of the last BakiyeHesapla (the balance window and the
// card's prints read them) and the hand-over values of the money forms.
using kurs::data::BakiyeOzeti;
using kurs::data::KalanTaksitToplami;
using kurs::data::YeniHareket;

inline const QString kBaslikIpucu =
    QStringLiteral("Not : Başlıkları değiştirmek için, \nüzerine Ctrl tuşuna basarken tıklatın...");

class TK_OgrenciF : public kurs::forms::TKayitKartiF,
                    public kurs::data::OgrenciKarti,
                    public kurs::data::ResimliKart {
    Q_OBJECT
  public:
    explicit TK_OgrenciF(QWidget* parent = nullptr);
    ~TK_OgrenciF() override;

    // What the student rules ask of the open card. The controls are looked
    // up by name: the rules may ask while the card is still being built.
    bool kaydiSilindiIsaretli() const override;
    QObject* gezgin() override;
    kurs::data::OgrenciDersSuzgeci dersSuzgeci() const override;
    kurs::data::ResimAlani* dosyaOnizlemesi() override;
    kurs::data::ResimAlani* fotograf() override;

    // The student search the find button opens: true and the chosen key
    // when a student was chosen. The search dialog's routine by default.
    static std::function<bool(QWidget* parent, int& blogrkodu)> AramaRutini;
    // Stores the four classification captions in the main form's settings;
    // the main form installs it (without it they are not stored).
    static std::function<void(const kurs::data::KullaniciBasliklari&)> AnaFormBasliklariniYaz;
    // Shows an accounting form ("TK_OdemeF", "TK_TaksitF", "TK_TaksitOdemeF",
    // "TK_TopluOdemeF", "TK_SeriSenetF", "TK_FaturaF", "TK_BakiyeGosterF")
    // modally on the card's student. Installed by the accounting side; until
    // then the card checks and hands over, and nothing opens.
    static std::function<void(const QString& formAdi)> MuhasebeFormuGoster;
    // Whether the accounting side can show the form; a button whose form it
    // cannot show stays disabled (empty: every form counts as there).
    static std::function<bool(const QString& formAdi)> MuhasebeFormuVar;
    // Runs the custom report list file and prints its default report without
    // asking (the main form's RaporSec); installed by the main form.
    static std::function<void(const QString& listeDosyasi)> OzelRaporYazdir;
    // Shows the enrolment form modally; the group form by default.
    static std::function<void()> DersFormuGoster;
    // The citizen-ID lookup; the lookup library of the program's folder by default.
    static std::function<void(const kurs::data::KimlikSorgusu&)> KimlikSorguRutini;

    // Prepares the card, before it is shown, for one student of a list:
    // false when the user cancelled the question about unsaved changes.
    bool OgrenciYukle(const QString& anahtarListesi, platform::db::DataSet* liste, double anahtar);
    // True when the student data set holds a row, else the information box.
    bool KayitVarMi();
    // The terms: an empty entry, then every term's name with its key.
    void DonemleriYukle();
    // All captions into the card's values and the main form's settings.
    void BasliklariKaydet();
    void KayitBulClick() override;
    // "Tam Ekran" beside the explanation.
    void TamEkranClick();
    // The "..." button of a look-up combo: the editor of that list kind.
    void GenelKayitDuzenle(const QString& tur);

    // --- money pages
    // The ten balance figures over the movements and invoices the card holds,
    // into BakiyeOzeti and the print values row D_Genel.Rx_T.
    Q_INVOKABLE void BakiyeHesapla() override;
    // The receipt values of the current movement into Rx_OgrTop; nothing for a debit.
    void MakbuzHazirla() override;
    // Prints the default report of the receipt list file "MakbuzOZR.ini".
    void OzryazClick() override;
    // The card's photo into Rx_OgrTop.RESIM (emptied first).
    void Resim_Guncelle();
    // "Makbuz": the receipt of the current credit movement through the print popup.
    void MakbuzClick();
    // The open instalments and the down payment into D_Genel.Rx_T.
    Q_INVOKABLE void KalanTaksitler();
    // The movement grid's row colours; the instalment payment form shares it.
    static void VNRXDBGrid1GetCellParams(kurs::components::TVNRXDBGrid& grid,
                                         kurs::components::TGridCellParams& hucre);
    void HareketEkleClick();
    void HareketDuzenleClick();
    void HareketSilClick();
    void TaksitlendirClick();
    void TaksitOdemeClick();
    void TopluOdemeClick();
    void BakiyeGosterClick();
    void TaksidiOdenmediYapClick();
    void SenetClick();
    void FaturaBilgileriClick();

    // --- prints, the single SMS, attached files and the photograph
    // The photo capture form, modal; it stores the photo of the card's
    // student itself. Installed by the photo side; until then "Fotoğraf Çek"
    // is disabled.
    static std::function<void(QWidget* parent)> FotoCekGoster;
    // The photo viewer, modal, centred on the screen; the full-size picture
    // viewer by default.
    static std::function<void(QWidget* parent, const QPixmap& resim)> FotoGoster;
    // The absolute path of the outside SMS sender; by default the "Program"
    // key of the section [SMS] of "Sms.ini" in the settings folder, else
    // "telkavo.exe" in the program folder.
    static std::function<QString()> SmsGondericiYolu;

    // The captions and menus of the two header print buttons by DIZAYN_ARP.
    void YazdirmaDugmeleriniAyarla();
    // The registration form's values into D_Genel.OdmBilgisiT and its
    // instalment table D_Genel.TaksitPlaniT (padded to 15 rows).
    void KayitFormuHazirla();
    // "Yazdır"/"ÖzlYazdır" with the shipped or the named custom layouts.
    void KartOzelRaporuYazdir(bool ozel, bool sozlesme);
    void TekSmsClick();
    void ResimEkleClick();
    void ResimKaldirClick();
    void ResimGosterClick();
    void FotoCekClick();

    // --- lessons page, renewal and the citizen-ID lookup
    void SinavPanelleriniAyarla();
    void DersEkleClick();
    void DersDegistirClick();
    void DersSilClick();
    void KopyalaClick();
    void KimlikNoSorgulaClick();

    // --- above the pages
    QWidget* PanelUst;
    kurs::components::TVnWinButton* ToolButtonYaz;        // "Sözleşme"
    kurs::components::TVnWinButton* ToolButtonSenet;      // "Senet"
    kurs::components::TVnWinButton* ToolButtonOzelYazdir; // "Öğr.Kartı"
    kurs::components::TVnWinButton* ToolButtonBELGE;      // "Sertifika"
    kurs::components::TVnWinButton* ToolButtonKAYIT;      // "SözlYeni"
    kurs::components::TVnWinButton* ToolButtonSMS;        // "SMS"
    kurs::components::TVnWinButton* ToolButtonRprAyar;    // "Rpr.Ayar"

    // --- page "Öğrenci Bilgileri"
    QWidget* TabSheet1;
    kurs::forms::TDBDegerListeComboBox* DBComboDONEMI;
    kurs::components::TDBListComboBox* DBComboSINIFI;
    kurs::components::TDBListComboBox* DBComboBOLUMU;
    kurs::components::TDBListComboBox* DBComboKURSTURU;
    kurs::forms::TDBDoldurulanComboBox* DBComboDANISMAN;
    kurs::forms::TDBDoldurulanComboBox* DBComboKITAPSETI;
    kurs::components::TVnWinButton* BtnDonem;
    kurs::components::TVnWinButton* BtnSinif;
    kurs::components::TVnWinButton* BtnBolum;
    kurs::components::TVnWinButton* BtnKursTuru;
    QLabel* LabelSINIFI;
    QLabel* LabelBOLUMU;
    QLabel* LabelKURS_TURU;
    QLabel* LabelOZELKODU;
    kurs::components::TDBMemo* DBMemoACIKLAMA;
    kurs::components::TVnWinButton* BtnTamEkran;
    QGroupBox* GroupBoxIslemler;
    QLabel* Image1; // the photograph
    kurs::components::TVnWinButton* BtnResimEkle;
    kurs::components::TVnWinButton* BtnResimGoster;
    kurs::components::TVnWinButton* BtnResimKaldir;
    kurs::components::TVnWinButton* BtnFotoCek;

    // --- page "Kimlik Bilgileri-Evraklar"
    QWidget* TabSheet2;
    std::array<kurs::components::TDBCheckBox*, 10> EvrakKutulari{};

    // --- page "Görüşme Kayıtları"
    QWidget* TabSheet7;
    kurs::components::TVNRXDBGrid* GorusmeGrid;
    kurs::components::TBiDiDBNavigator* GorusmeNavigator;
    kurs::forms::TDBDoldurulanComboBox* DBComboGRUP;
    kurs::components::TDBComboBox* DBComboGORUSULEN_KISI;

    // --- page "Ders Kayıtları"
    QWidget* TabSheet3;
    QComboBox* ComboSINIF;
    QComboBox* ComboGRUP;
    QComboBox* ComboDERS;
    kurs::components::TVNRXDBGrid* DersGrid;
    std::array<QLabel*, 4> SinavEtiketleri{}; // ARA_1, ARA_2, FINAL, BUT
    std::array<QWidget*, 4> SinavPanelleri{}; // each label with its mark editor
    kurs::components::TDBText* DBTextSONUC;
    kurs::components::TBiDiDBNavigator* SinavNavigator;
    kurs::components::TVnWinButton* BtnDersEkle;
    kurs::components::TVnWinButton* BtnDersDegistir;
    kurs::components::TVnWinButton* BtnDersSil;
    kurs::components::TVnWinButton* BtnKopyala;
    kurs::components::TVnWinButton* BtnKimlikNo; // the citizen-ID edit's button

    // --- pages "Fatura", "Ödemeler"
    QWidget* TabSheet4;
    kurs::components::TVNRXDBGrid* FaturaGrid;
    kurs::components::TVnWinButton* BtnFaturaBilgileri;
    QWidget* TabSheet5;
    kurs::components::TVNRXDBGrid* OdemeGrid;
    QAction* TaksidiOdenmediYap; // the movement grid's pop-up
    kurs::components::TVnWinButton* BtnHareketEkle;
    kurs::components::TVnWinButton* BtnHareketDuzenle;
    kurs::components::TVnWinButton* BtnHareketSil;
    kurs::components::TVnWinButton* BtnTaksitlendir;
    kurs::components::TVnWinButton* BtnTaksitOdeme;
    kurs::components::TVnWinButton* BtnTopluOdeme;
    kurs::components::TVnWinButton* ToolButtonMakbuz;
    kurs::components::TVnWinButton* ToolButton19; // "Yazdır"
    kurs::components::TVnWinButton* BtnBakiyeGoster;
    // The print values report designs read as OGRENCITOPLAM.
    platform::db::MemoryTable* Rx_OgrTop;

    // --- page "Ek Tanımlamalar"
    QWidget* TabSheet6;
    std::array<QLabel*, 10> Tanimlar{}; // Tanim1 .. Tanim10
    QLabel* LabelEkTanimNotu;

    // --- page "Özel Alan"
    QWidget* TabSheetOzelAlan;
    kurs::components::TVNOzelAlan* VNOzelAlan1;

    // --- page "Dosyalar" (shared with the teacher card)
    kurs::students::photo::TKartDosyalari* Dosyalar;
    QWidget* TabSheetDosya;
    kurs::components::TVNRXDBGrid* DosyaGrid;
    kurs::components::TBiDiDBNavigator* DosyaNavigator;
    QLabel* ImageDOSYA;

  protected:
    QList<platform::db::AbstractDataSet*> kapanisVeriKumeleri() override;
    void kapanirken() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* ustPanel();
    QWidget* sayfaOgrenciBilgileri();
    QWidget* sayfaKimlikEvraklar();
    QWidget* sayfaGorusmeler();
    QWidget* sayfaDersler();
    QWidget* sayfaFatura();
    QWidget* sayfaOdemeler();
    QWidget* sayfaEkTanimlar();
    QWidget* sayfaOzelAlan();
    QWidget* sayfaDosyalar();

    template <class Kontrol> Kontrol* bagla(Kontrol* kontrol, const QString& kolon, const QString& onEk);
    QWidget* metin(const QString& kolon);
    QWidget* tarih(const QString& kolon);
    kurs::components::TDBMemo* memo(const QString& kolon, int yukseklik);
    kurs::components::TDBListComboBox* liste(const QString& kolon, const QStringList& ogeler);
    kurs::components::TDBCheckBox* kutu(const QString& kolon, const QString& metin,
                                        const QString& isaretli = QStringLiteral("1"),
                                        const QString& bos = QStringLiteral("0"));
    kurs::components::TVnWinButton* dugme(const QString& ad, const QString& metin, QWidget* parent);
    kurs::components::TVnWinButton* ucNokta(const QString& ad, const QString& tur, QWidget* parent);
    QLabel* baslikEtiketi(const QString& ad, const QString& ipucu);

    void FormCreate();
    void FormShow();
    void FormActivate();
    void AdVer();
    void yetkileriAyarla();
    void listeleriYukle();
    void basliklariYukle();
    void gecikenEvraklariGoster();
    void baslikDegistir(QLabel* etiket);
    void detaylariYukle();
    void eylemleriBagla();
    void yapilmayanDugmeleriKapat();
    void yenilemeyiIzle();
    void yenilemeKaydedildi();
    bool yetkiVar(const QString& yetki, const QString& ifade);
    bool ogrenciVarVeKayitli();
    void muhasebeFormu(const QString& formAdi);
    bool hareketVar() const;
    QList<kurs::data::HareketOzeti> hareketler();
    // The print values of the current movement (the receipt's date and amount
    // only for a receipt) into Rx_OgrTop.
    void yazdirmaDegerleriniHazirla(bool makbuz);
    // K_OgrenciFCiktilar.cpp
    void ciktiEylemleriniBagla();
    void ciktiDugmeleriniAc();
    void ustYazdirmaClick(kurs::components::TVnWinButton* dugme, bool kayitFormu);
    void kartMenusunuAc(kurs::components::TVnWinButton* dugme, bool ozel);
    void odemeYazdirClick();
    void fotografiYenidenYukle();
    // The student as the shared photo routines' owner.
    kurs::students::photo::FotoSahibi fotoSahibi();
    // The photo change of the row being edited: a cancel settles it.
    void fotografDegisti();
    void fotografIptalEdildi();
    struct FotoDegisikligi {
        QString anahtar;       // the student's key
        bool yeniKayit = false; // the student row was never saved
    };
    std::optional<FotoDegisikligi> m_fotoDegisikligi;

    bool m_ilkAktif = true;        // the first-activation work is still due
    bool m_yenilemeBekler = false; // a renewed row waits for its save
    platform::db::AbstractDataSet::Event m_oncekiKayitSonrasi, m_oncekiIptalSonrasi;
    kurs::ui::EtiketResmi m_onizlemeResmi;
    kurs::ui::EtiketResmi m_fotografResmi;
};

// The card while it exists; null otherwise.
extern TK_OgrenciF* K_OgrenciF;

} // namespace kurs::students
