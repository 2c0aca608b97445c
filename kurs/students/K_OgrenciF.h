#pragma once
// The student card "Öğrenci Kayıtları": the one form in which a student row
// is created, read and changed. It edits D_Genel.Ogrenci_Ds in place; the
// data module's student rules check, number, default and commit, and keep
// the detail data sets on the current student.
#include <array>
#include <functional>
#include <QString>

#include "kurs/data/ListeRutinleri.h"
#include "kurs/forms/KayitKartiF.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::components {
class TBiDiDBNavigator;
class TDBCheckBox;
class TDBComboBox;
class TDBListComboBox;
class TDBMemo;
class TVNOzelAlan;
class TVNRXDBGrid;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::forms {
class TDBDegerListeComboBox;
class TDBDoldurulanComboBox;
} // namespace kurs::forms

namespace kurs::students {

// The page the card opens on (0 student data, 3 lessons, 4 invoices, 5
// payments), read by the card and set by each opener just before the show.
inline short OgrenciKartSayfasi = 0;
// The card opens on a new student row: set by "Yeni Öğrenci" around the show.
inline bool YeniOgrenciModu = false;

inline const QString kKayitTamamlaMesaji = QStringLiteral("Öncelikle öğrencinin kaydını tamamlayınız");
inline const QString kOgrenciYokMesaji = QStringLiteral("Öncelikle öğrenci kaydı yapmanız gerekmektedir.");
inline const QString kKayitYokMesaji = QStringLiteral("Oncelikle kayit girisi yapmalisiniz.");
inline const QString kBaslikIpucu =
    QStringLiteral("Not : Başlıkları değiştirmek için, \nüzerine Ctrl tuşuna basarken tıklatın...");

class TK_OgrenciF : public kurs::forms::TKayitKartiF {
    Q_OBJECT
  public:
    explicit TK_OgrenciF(QWidget* parent = nullptr);
    ~TK_OgrenciF() override;

    // The student search the find button opens: true and the chosen key
    // when a student was chosen. The search dialog's routine by default.
    static std::function<bool(QWidget* parent, int& blogrkodu)> AramaRutini;
    // Stores the four classification captions in the main form's settings;
    // the main form installs it (without it they are not stored).
    static std::function<void(const kurs::data::KullaniciBasliklari&)> AnaFormBasliklariniYaz;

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

    // --- above the pages
    QWidget* PanelUst;
    kurs::components::TVnWinButton* ToolButtonYaz;        // "Sözleşme"
    kurs::components::TVnWinButton* ToolButtonSenet;      // "Senet"
    kurs::components::TVnWinButton* ToolButtonOzelYazdir; // "Öğr.Kartı"
    kurs::components::TVnWinButton* ToolButtonBELGE;      // "Sertifika"
    kurs::components::TVnWinButton* ToolButtonKAYIT;      // "SözlYeni"
    kurs::components::TVnWinButton* ToolButtonSMS;        // "SMS"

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

    // --- pages "Fatura", "Ödemeler"
    QWidget* TabSheet4;
    kurs::components::TVNRXDBGrid* FaturaGrid;
    QWidget* TabSheet5;
    kurs::components::TVNRXDBGrid* OdemeGrid;

    // --- page "Ek Tanımlamalar"
    QWidget* TabSheet6;
    std::array<QLabel*, 10> Tanimlar{}; // Tanim1 .. Tanim10
    QLabel* LabelEkTanimNotu;

    // --- page "Özel Alan"
    QWidget* TabSheetOzelAlan;
    kurs::components::TVNOzelAlan* VNOzelAlan1;

    // --- page "Dosyalar"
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

    bool m_ilkAktif = true; // the first-activation work is still due
};

// The card while it exists; null otherwise.
extern TK_OgrenciF* K_OgrenciF;

} // namespace kurs::students
