#pragma once
// The student list "F_OgrenciF": the one list form for students, serving the
// general search and every named student list. Its filter pages give the
// filter values, the student list query turns them into the select of
// D_Genel.OgrenciAra2_Ds; the tool bar opens cards, hands the listed students
// to bulk SMS, bulk e-mail and lesson transfer, prints and updates one
// look-up value of every listed student.
#include <array>
#include <functional>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

#include "kurs/data/openforms/OgrenciListesi.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/OgrenciKutulari.h"
#include "kurs/students/list/OgrenciListeSorgusu.h"
#include "kurs/students/list/OgrenciListeTurleri.h"
#include "kurs/students/list/OgrenciTopluGuncelleme.h"
#include "kurs/lists/RadioGrubu.h"

class QCheckBox;
class QDateEdit;
class QMenu;
class QProgressBar;
class QToolButton;

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::components {
class TVNOzelAlan;
class TVnFiltreComboBox;
class TVnFiltreRadioGroup;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::students {

// Set by the opener just before the list is shown, cleared after it.
inline QString OgrenciListeBasligi;   // the list's title
inline bool OgrenciSecimModu = false; // the group form opened the list to pick students

inline const QString kListeBulunamadi = QStringLiteral("Listelenmiş kayıt bulnamadı");

// The students the list hands over: their keys in list order (receivers use
// kurs::lists::anahtarKosulu, which splits them for IN).
struct TopluMailIstegi {
    platform::db::AbstractDataSet* liste = nullptr;
    QStringList alanlar; // TABLE.COLUMN of every field of the list that has an origin
    int kayitSayisi = 0;
    QString epostaAlani = QStringLiteral("EMAIL");
    QList<qint64> anahtarlar;
};

// What the list takes from the forms that come with messaging and enrolment;
// the main form installs them. Left empty, the action does nothing.
struct OgrenciListesiHizmetleri {
    // The bulk SMS form with every listed student (TK_TopluSmsF.ListeAktar).
    std::function<void(const QList<qint64>& anahtarlar)> topluSms;
    // The mailer's form over the list.
    std::function<void(const TopluMailIstegi& istek)> topluMail;
    // The group form, shown modally when it is not open; it takes the students
    // of the open list.
    std::function<void()> grupFormunuAc;
    // The open group form's student query, given the list's select.
    std::function<void(const QStringList& sorgu)> grupFormunaAktar;
    // Opens the card of the list's current student; the student card by default.
    std::function<void(platform::db::DataSet& liste, qint64 anahtar)> kartiAc;
};
OgrenciListesiHizmetleri& ogrenciListesiHizmetleri();

class TF_OgrenciF : public kurs::lists::TListeFormu,
                    public kurs::lists::BuyukHarfliOgrenciKutulari,
                    public kurs::data::OgrenciListesi {
    Q_OBJECT
  public:
    explicit TF_OgrenciF(QWidget* parent = nullptr);
    ~TF_OgrenciF() override;

    // What the student rules ask of the open list: the photographs' size
    // (the report's picture once a print gave it, else the list's own
    // picture) and whether the exam list is ticked.
    QSize fotografBoyutu() const override;
    bool sinavIsaretli() const override;

    // --- page "Filtre": the student's own boxes, and
    QLineEdit* EditCEPTEL;
    QComboBox* ComboGRUBU;
    QComboBox* ComboCINSIYET;
    kurs::components::TVnFiltreComboBox* ComboDONEMI;
    QDateEdit* DateDOGUM1;
    QDateEdit* DateDOGUM2;
    QCheckBox* CheckBoxOgrSinav; // "Gireceği Sinavlar Görünsün"
    // --- page "Filtre_2"
    QDateEdit* DateKAYIT1;
    QDateEdit* DateKAYIT2;
    kurs::lists::TRadioGrubu* RadioISLEM;
    kurs::lists::TRadioGrubu* RadioSERTIFIKA;
    kurs::lists::TRadioGrubu* RadioIS;
    kurs::lists::TRadioGrubu* RadioEMAIL;
    kurs::lists::TRadioGrubu* RadioICRA;
    kurs::components::TVnFiltreRadioGroup* RadioSINAV;
    QCheckBox* CheckBoxKAYDISILINDI;
    // --- page "Sıralama"
    kurs::lists::TRadioGrubu* RadioSIRALAMA;
    QCheckBox* CheckBoxTERS;
    // --- page "Yetkili"
    QWidget* TabSheetYetkili;
    QComboBox* ComboKAYDEDEN;
    QComboBox* ComboDUZENLEYEN;
    // --- page "Özel Alan"
    QWidget* TabSheetOzelAlan;
    kurs::components::TVNOzelAlan* VNOzelAlan1;
    // --- below the grid
    QWidget* PanelSinav;
    QLabel* Image1; // the current student's photograph
    // --- tool bar
    QToolButton* ToolButtonKartAc;
    QToolButton* ToolButtonSMS;
    QToolButton* ToolButtonMail;
    QToolButton* ToolButtonListeRaporu; // the list-report "Özel Yazdır"
    QToolButton* ToolButtonADRES;
    QToolButton* ToolButtonDOGUM;
    QToolButton* ToolButtonREFERANS;
    QToolButton* ToolButtonBELGE;
    QToolButton* ToolButtonOzRapAyar;
    QToolButton* ToolButtonSINAV;
    QToolButton* ToolButtonGuncelle;
    QMenu* MenuGuncelle;
    QWidget* PanelAktarma; // "Tamam" / "Vazgeç" of the pick mode
    // --- the update panel
    QWidget* PanelGuncelle;
    QComboBox* ComboYeniDeger;
    kurs::components::TVnWinButton* BtnGuncelle;
    kurs::components::TVnWinButton* BtnGuncelleVazgec;
    QProgressBar* ProgressBar1;

    // The filter values as they stand now.
    OgrenciFiltresi filtreDegerleri() const;
    QStringList sorguSatirlari() const override;
    void Temizle() override;
    // How the list's kind and title shaped the form.
    const ListeGorunumu& gorunum() const { return m_gorunum; }

    void KartiAc() override;
    void YazdirClick() override;
    void OzelRaporClick() override;
    void YazdirKisayolu() override;
    void ListeRaporuYazdir();
    void KayitListesiYazdir();
    void TopluSmsClick();
    void TopluMailClick();
    // "Güncelle" menu: steps before the panel shows; false when refused.
    bool guncellemeHazirla(GuncellemeAlani alan);
    void GuncellemeMenusu(GuncellemeAlani alan);
    // "Güncelle" of the panel.
    void BtnGuncelleClick();
    // "Listedekilere Ders Aktar" (false) and "Seçili Kayıtlara Ders Aktar" / "Tamam" (true).
    void DersAktar(bool seciliKayitlar);
    // The terms into "Dönemi".
    void DonemleriYukle();

  protected:
    void FormShow() override;
    void izgaraOzellestirildi() override;
    void kapanirken() override;

  private:
    QWidget* sayfaFiltre();
    QWidget* sayfaFiltre2();
    QWidget* sayfaSiralama();
    QWidget* sayfaYetkili();
    void aracCubugunuKur();
    void guncellemePaneliniKur();
    void gorunumuUygula();
    void sinavSecenekleriniKur();
    void izgaraSutunlariniKur();
    bool yoneticiMi() const;
    void raporCalistir(const std::optional<ListeRaporu>& rapor);

    ListeGorunumu m_gorunum;
    std::optional<GuncellemeAlani> m_guncellenen;
    QList<SinavSecenegi> m_sinavSecenekleri;
};

// The list while it is open; null otherwise.
extern TF_OgrenciF* F_OgrenciF;

} // namespace kurs::students
