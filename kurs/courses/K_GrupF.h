#pragma once
// The group form "Sınıf Kodu - Ders ve Grup Kayıtları": the school's course
// catalogue in three levels (class codes, their lessons, the lessons'
// groups) edited in place on D_Genel's chain, and the page that enrols
// students in groups. Openers put it in a mode through the globals below;
// other forms pick one group with it.
#include <functional>
#include <initializer_list>
#include <memory>
#include <QDate>
#include <QString>

#include "kurs/courses/DersAktarimi.h"
#include "kurs/courses/GrupFormuKurallari.h"
#include "kurs/courses/GrupIslemleri.h"
#include "kurs/courses/program/DersProgrami.h"
#include "kurs/courses/program/KontenjanListesi.h"
#include "kurs/data/openforms/DersFormlari.h"
#include "kurs/forms/KayitKartiF.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace kurs::components {
class TBiDiDBNavigator;
class TVNRXDBGrid;
class TVnDGDateEdit;
class TVnFiltreComboBox;
class TVnFiltreDateEdit;
class TVnFiltreRadioGroup;
class TVnTimeEdit;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::courses {

// Modes set by the opener around the modal show and reset to 0 after it.
inline int GrupKontenjanModu = 0; // read-only view of quotas and the weekly programme
inline int GrupSecimModu = 0;     // pick one group

// The picked group, written by "Seç" and read by the opener.
inline qint64 SecilenGrupKodu = 0; // the picked row's key
inline QString SecilenGrupSinifKodu;
inline QString SecilenGrupDersAdi;
inline QString SecilenGrupDerslik;
inline QString SecilenGrupAdi;
inline QString SecilenGrupBaslamaSaati;
inline QString SecilenGrupBitisSaati;
inline QString SecilenGrupOgretmen;
inline QDate SecilenGrupBaslamaTarihi;
inline QDate SecilenGrupBitisTarihi;

class TK_GrupF : public kurs::forms::TKayitKartiF, public kurs::data::GrupFormu {
    Q_OBJECT
  public:
    explicit TK_GrupF(QWidget* parent = nullptr);
    ~TK_GrupF() override;

    // What the form needs of its neighbours, installed by the main form;
    // without them the form works on its own.
    // "Öğrenci Seç": shows the student list for choosing.
    static std::function<void()> OgrenciSecimRutini;
    // The student card's details reloaded after a transfer or at closing.
    static std::function<void()> OgrenciKartiYenile;
    // At closing while the student list form is open: it does not rerun its
    // filter when it is activated again.
    static std::function<void()> OgrenciListesiYenilemesin;
    // "Hızlı Ders Plani": shows the quick lesson plan form.
    static std::function<void()> DersPlaniRutini;

    // --- tool bar
    QToolButton* ToolButtonYaz;                    // "Yazdır"
    QToolButton* ToolButtonTekyazdir;              // "Tek Yazdır"
    kurs::components::TVnWinButton* ToolButtonSec; // "Seç"
    kurs::components::TVnWinButton* ToolButton2;   // "Kapat"
    QAction* Kapat;
    QAction* Filter;
    QAction* Hepsi;
    QAction* Temizle;
    QAction* SinifKayit;
    QAction* DersKayit;

    // --- page "Sınıf-Ders ve Gruplar"
    QWidget* TabSinifDersGrup;
    QLabel* LabelSINIF;
    kurs::components::TVNRXDBGrid* VNRXDBGrid1; // class codes
    kurs::components::TVNRXDBGrid* VNRXDBGrid2; // lessons
    kurs::components::TVNRXDBGrid* VNRXDBGrid3; // groups
    kurs::components::TBiDiDBNavigator* BiDiDBNavigator2;
    kurs::components::TBiDiDBNavigator* BiDiDBNavigator3;
    kurs::components::TVnDGDateEdit* VnDGDateEdit1;
    kurs::components::TVnWinButton* ToolBtnSinifKayit; // "Hızlı Sınıf Kayıt"
    kurs::components::TVnWinButton* ToolBtnDersKayit;  // "Hızlı Ders Kayıt"
    kurs::components::TVnWinButton* ToolBtnDersPlani;  // "Hızlı Ders Plani"

    // --- quick entry panel
    QWidget* PanelHizliGiris;
    QListWidget* CheckListVeri;
    kurs::components::TVnWinButton* sBitBtn1; // "Tümü"
    kurs::components::TVnWinButton* btnKapat; // "Oluştur"

    // --- page "Öğrenci Ders Aktar"
    QWidget* TabDersAktar;
    kurs::components::TVNRXDBGrid* DBGridOgrenci;
    kurs::components::TVnWinButton* BitOgrenciSec; // "Öğrenci Seç"
    kurs::components::TVnWinButton* BtnOgrenciSil; // "Öğrenci Sil"
    QWidget* PanIslemler;
    kurs::components::TVnFiltreDateEdit* DersTarihi1;
    kurs::components::TVnFiltreDateEdit* DersTarihi2;
    kurs::components::TVnFiltreComboBox* ComboGrupAdi;
    kurs::components::TVnFiltreComboBox* ComboOgretmen;
    kurs::components::TVnFiltreComboBox* ComboYOgretmen;
    kurs::components::TVnFiltreComboBox* ComboSinif;
    QListWidget* DersAdiSecmeli;
    kurs::components::TVnWinButton* BtnFiltrele; // "Filtrele"
    kurs::components::TVnWinButton* btnTemizle;  // "Temizle"
    kurs::components::TVNRXDBGrid* DBGridGrup;
    QTabWidget* PageControlAlt;
    QWidget* TabAlinanDersler;
    QWidget* TabLog;
    kurs::components::TVNRXDBGrid* DBGridAlinanDersler;
    QPlainTextEdit* MemoLog;
    kurs::components::TVnWinButton* BitDersAktar;    // "Dersleri Aktar"
    kurs::components::TVnWinButton* btnTekDersAktar; // "Tek Ders Aktar"

    // --- page "Gruba Göre Haftalık Ders Programı"
    QWidget* TabDersProgrami;
    QLabel* LabelSINIF2;
    QComboBox* ComboDrsProgSinif;    // "Sınıfı Adı"
    QComboBox* ComboDrsProgGrup;     // "Grubu Adı"
    QComboBox* ComboDrsProgDers;     // "Ders Adı"
    QComboBox* ComboDrsProgGunu;     // "Günü": blank, then Monday .. Sunday
    QComboBox* ComboDrsProgOgretmen; // "Öğretmen"
    kurs::components::TVnFiltreDateEdit* DPDersTarihi1;
    kurs::components::TVnFiltreDateEdit* DPDersTarihi2;
    kurs::components::TVnWinButton* BtnDrsProgFiltrele; // "Filtrele"
    kurs::components::TVnWinButton* BtnDrsProgHepsi;    // "Hepsi"
    kurs::components::TVnWinButton* BtnDrsProgTemizle;  // "Temizle"
    QWidget* PanelDersPrgYazdir;
    QToolButton* ToolButtonDersPrgYazdir; // "Ders Prg.Yazdır"
    kurs::components::TVNRXDBGrid* VNRXDBGrid5;
    // The weekly programme; the reports find it by its name.
    platform::db::MemoryTable RX_DersPRG;
    platform::db::DataSource DersPRG_S;

    // --- page "Kontenjan Listesi"
    QWidget* TabKontenjan;
    QComboBox* ComboKontSinif;    // "Sınıfı Adı"
    QComboBox* ComboKontGrup;     // "Grubu Adı"
    QComboBox* ComboKontGunu;     // "Günü": blank, then Monday .. Sunday
    QComboBox* ComboKontOgretmen; // "Öğretmen"
    QComboBox* ComboKontDersAdi;  // "Ders Adı"
    kurs::components::TVnFiltreDateEdit* KontDersTarihi;
    kurs::components::TVnTimeEdit* DersSaat1; // "Ders Saat Aralığı"
    kurs::components::TVnTimeEdit* DersSaat2;
    QCheckBox* CheckBoxHepsi; // "İşlemler"
    QCheckBox* CheckBoxKaydiSilinenler;
    QCheckBox* CheckBoxIslemleriBitenler;
    QCheckBox* CheckBoxSertifikaAlabilenler;
    QCheckBox* CheckBoxSertifikaAlanlar;
    kurs::components::TVnFiltreRadioGroup* RadioSiralama; // "Sıralama"
    kurs::components::TVnWinButton* VnWinButton3;         // "Filtrele"
    kurs::components::TVnWinButton* VnWinButton2;         // "Hepsi"
    kurs::components::TVnWinButton* VnWinButton1;         // "Temizle"
    QToolButton* ToolButtonListeYazdir;                   // "Liste Yazdır"
    kurs::components::TVNRXDBGrid* VNRXDBGrid6;
    QLabel* LabelKontenjanSayisi;
    // The enrolment list of the quota-list page, every enrolment with its
    // group, lesson, class code and student.
    platform::db::DataSet Kontenjan_Q;
    platform::db::DataSource Kontenjan_S;

    // The designed quota reports' chain: class codes, the current one's
    // lessons, the current lesson's groups with their enrolments.
    platform::db::DataSet QKontSinif;
    platform::db::DataSet QKontDers;
    platform::db::DataSet QKontGrup;

    // The data of the enrolment page and the quota memory table.
    TDersAktarimi Aktarim;
    platform::db::MemoryTable GrupKontenjan_Ds;
    // What quick entry creates (HizliGiris).
    int HizliGirisTuru = HizliGirisYok;
    // How the form was opened, read at showing.
    GrupFormuGorunumu Gorunum;

    // --- operations
    void ToolButtonSecClick();
    void SinifKayitExecute();
    void DersKayitExecute();
    void HizliGirisListesiDoldur();
    void HizliGirisKaydet();
    void TumunuIsaretle();
    void KontenjanTablosuDoldur();
    void BtnFiltreleClick();
    void btnTemizleClick();
    void BitDersAktarClick(AktarimTuru tur);
    void BtnOgrenciSilClick();
    void BitOgrenciSecClick();
    // The student rules call it when the student list moves.
    Q_INVOKABLE void OgrenciDersleriniYukle(qint64 ogrenciKodu) override;
    // The student list takes the text of another list and opens.
    void OgrenciListesiniAl(const QStringList& sql);
    // The weekly programme: built from the page's filters, the filters cleared.
    void IQGrapFiltreleClick();
    void DersProgramiTemizle();
    kurs::courses::program::ProgramFiltresi programFiltresi();
    // The enrolment list: filtered ("Filtrele"), cleared ("Temizle"), both ("Hepsi").
    void VnWinButton3Click();
    void VnWinButton1Click();
    void VnWinButton2Click();
    kurs::courses::program::KontenjanFiltresi kontenjanFiltresi();
    // "Yazdır": the built-in quota print unless the designed reports drop down.
    void ToolButtonYazClick();
    // "Tek Yazdır" before its popup opens: the chain on the current class
    // code. False, after the message, while a level holds an unsaved change.
    bool ToolButtonTekyazdirMouseDown();

  protected:
    bool closeQuery(int result) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* aracCubugu();
    QWidget* sayfaKayitlar();
    QWidget* sayfaDersAktar();
    QWidget* sayfaDersProgrami();
    QWidget* sayfaKontenjan();
    QWidget* hizliGirisPaneli();
    kurs::components::TVNRXDBGrid* izgara(const QString& ad, platform::db::DataSource* kaynak);
    kurs::components::TBiDiDBNavigator* navigator(const QString& ad, platform::db::DataSource* kaynak);
    kurs::components::TVnWinButton* dugme(const QString& ad, const QString& metin);
    QToolButton* yazdirDugmesi(const char* ad, const char* metin);
    QWidget* dersProgramiFiltresi(QWidget* sayfa);
    QWidget* kontenjanFiltresiPaneli(QWidget* sayfa);
    QWidget* islemlerGrubu(QWidget* ebeveyn);
    void sayfaEylemi(QAction* eylem);
    void kontenjanZinciriniKur();
    void FormShow();
    void saltOkunurYap();
    void listeleriDoldur();
    void ogretmenleriDoldur();
    void dersAktarHazirla();
    void logYaz(const QString& satir);

    bool m_gosterildi = false;
    bool m_dizaynliRaporlar = false;
};

// A grid column of the form: field, caption and width (at least the caption's).
struct IzgaraSutunu {
    const char* alan;
    const char* baslik;
    int genislik;
};
void sutunlariEkle(kurs::components::TVNRXDBGrid* grid, std::initializer_list<IzgaraSutunu> sutunlar);
void sutunEkle(kurs::components::TVNRXDBGrid* grid, const QString& alan, const QString& baslik, int genislik);

// The form while it exists; null otherwise.
extern TK_GrupF* K_GrupF;

// The group grids' keys: Left moves one column left, Delete does nothing,
// Enter moves to the next column, and the group-name and teacher columns
// take no typed keys (their values come from their pick lists).
class TGrupIzgaraTuslari : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kurs::courses
