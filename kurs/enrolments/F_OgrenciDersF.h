#pragma once
// The student-and-lesson list "F_OgrenciDersF": one row per student and
// enrolment, serving the general search, the roll-call sheet, the exam result
// lists and the pick list from which the attendance list adds absences. Its
// filter pages give the filter values, the student-and-lesson query turns
// them into the select of its own OgrenciDers_Q; the main form's report
// events find that data set on this form by name.
#include <array>
#include <functional>
#include <QList>
#include <QString>
#include <QStringList>

#include "kurs/enrolments/OgrenciDersSorgusu.h"
#include "kurs/enrolments/OgrenciDersTurleri.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/OgrenciKutulari.h"

class QCheckBox;
class QDateEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace platform::db {
class DataSet;
class MemoryTable;
} // namespace platform::db

namespace kurs::lists {
class TRadioGrubu;
}

namespace kurs::enrolments {

// Set by the main menu around the show of the roll-call list: its header image.
inline int ListeResimIndeksi = 0;
// The form's first activation is still due; set again when it closes.
inline bool OgrenciDersIlkAcilis = true;

// "Aktar" with nowhere to write the absences.
inline const QString kDevamsizlikAcikDegil =
    QStringLiteral("Devamsızlık listesi açık değil; öğrenci dersleri aktarılamadı !");
inline const QString kAktarilacakSecin = QStringLiteral("Aktarmak istediğiniz kayıtları seçiniz !");
inline const QString kKartListeBos = QStringLiteral("Listelenmis kayit bulunamadi...");

// The roll-call sheet's one row of D_Genel.Rx_T.
struct YoklamaSatiri {
    QString baslamaSaati, bitisSaati, ogretmen; // of the picked group
    QString sinif, ders, grup;                  // the texts of "Sınıf", "Ders", "Grup"
    QList<QDate> tarihler;                      // the dates the picked group meets on
    friend bool operator==(const YoklamaSatiri&, const YoklamaSatiri&) = default;
};
// Rx_T emptied and the row appended and posted (the fields BASLAMASAATI,
// BITISSAATI, OGRETMEN, YOKLAMASINIF, YOKLAMADERS, YOKLAMAGRUP, and the
// dates in YOKLAMATARIH1 onwards as far as the sheet has columns).
void yoklamaSatiriniYaz(platform::db::MemoryTable& rx, const YoklamaSatiri& satir);

// What the list takes from forms that sit above it; the main form installs
// them. Left empty, the action does nothing (the group pick shows the group
// form itself).
struct OgrenciDersListesiHizmetleri {
    // The bulk SMS form with the listed students' keys, in list order, cut
    // into IN groups of at most 1,499 (TK_TopluSmsF: its key texts, "Hepsi", "Aktar").
    std::function<void(const QList<QList<qint64>>& anahtarGruplari)> topluSms;
    // The group form in pick mode, shown modally; it leaves the pick in the
    // courses' SecilenGrup* values.
    std::function<void()> grupSec;
    // Opens the student card on its lesson page for the current row's student.
    std::function<void(platform::db::DataSet& liste, qint64 anahtar)> kartiAc;
};
OgrenciDersListesiHizmetleri& ogrenciDersListesiHizmetleri();

class TF_OgrenciDersF : public kurs::lists::TListeFormu, public kurs::lists::BuyukHarfliOgrenciKutulari {
    Q_OBJECT
  public:
    explicit TF_OgrenciDersF(QWidget* parent = nullptr);
    ~TF_OgrenciDersF() override;

    platform::db::DataSet* OgrenciDers_Q;

    // --- page "Filtre": the student's names, TC number and combos, and
    // group box "Sınıf-Ders-Grup"
    QLabel* LabelSINIF;
    QLineEdit* EditSINIF;
    QLineEdit* EditDERS;
    QLineEdit* EditGRUP;
    QLineEdit* EditDERSLIK;
    QComboBox* ComboGUNU;
    QComboBox* ComboOGRETMEN;
    QDateEdit* DateBASLAMA1;
    QDateEdit* DateBASLAMA2;
    QDateEdit* DateBITIS1;
    QDateEdit* DateBITIS2;
    QPushButton* Button1; // "Listeden Seç"
    kurs::lists::TRadioGrubu* RadioDERSDURUMU;
    // --- page "Filtre 2": the student's workplace, special codes and key range, and
    QDateEdit* DateKAYIT1;
    QDateEdit* DateKAYIT2;
    kurs::lists::TRadioGrubu* RadioISLEM;
    kurs::lists::TRadioGrubu* RadioIS;
    QCheckBox* CheckBoxKAYDISILINDI;
    // --- page "Dersler"
    QListWidget* ListDERSLER;
    // --- page "Sıralama"
    kurs::lists::TRadioGrubu* RadioSIRALAMA;
    QCheckBox* CheckBoxTERS;
    // --- tool bar
    QToolButton* ToolButtonKartAc;     // "Kartını Aç"
    QToolButton* ToolButton1;          // "Toplu SMS"
    QToolButton* ToolButtonOzelRapor2; // the "Özel Yazdır" of the report popup
    QToolButton* BtnLISTEAKTAR;        // "Aktar"
    QLabel* LabelAktar;                // its hint

    // The filter values as they stand now.
    OgrenciDersFiltresi filtreDegerleri() const;
    QStringList sorguSatirlari() const override;
    void Temizle() override;
    // How the list kind shaped the form.
    const OgrenciDersGorunumu& gorunum() const { return m_gorunum; }
    // The kind the form was opened with.
    const QString& listeTuru() const { return m_tur; }

    // "Listeden Seç": true when a group was picked and the list filtered on it.
    Q_INVOKABLE bool Button1Click();
    // The roll-call row of the picked group and of the class, lesson and group edits.
    YoklamaSatiri yoklamaSatiri() const;
    // Rx_T of D_Genel holds that row alone (the main form's roll-call print calls it).
    Q_INVOKABLE void YoklamaSatiriniYaz();
    Q_INVOKABLE QString YoklamaSinif() const;
    Q_INVOKABLE QString YoklamaDers() const;
    Q_INVOKABLE QString YoklamaGrup() const;

    void KartiAc() override;
    void YazdirClick() override;
    void YazdirKisayolu() override;
    // The roll call's or the list's layout, whatever the print menus.
    void DuzenYazdir();
    // "Toplu SMS".
    void ToolButton1Click();
    // "Aktar": one absence per picked row, in list order; closes the form when all are written.
    void BtnLISTEAKTARClick();
    // The teachers into "Öğretmen", the lesson names into "Dersler".
    void OgretmenleriYukle();
    void DersleriYukle();

  protected:
    void FormShow() override;
    void kapanirken() override;

  private:
    QWidget* sayfaFiltre();
    QWidget* sayfaFiltre2();
    QWidget* sayfaDersler();
    QWidget* sayfaSiralama();
    void aracCubugunuKur();
    void izgaraSutunlariniKur();
    void gorunumuUygula();
    void ilkEtkinlesmeyiAyarla();
    bool devamsizlikHazir();
    void devamsizlikYaz(int satir);

    // The roll call's group: the picked row's key while the class, lesson
    // and group edits still show what the pick wrote in them.
    qint64 yoklamaGrubu() const;

    QString m_tur;
    OgrenciDersGorunumu m_gorunum;
    qint64 m_yoklamaGrubu = 0;
    QStringList m_yoklamaAdlari;
};

// The list while it is open; null otherwise.
extern TF_OgrenciDersF* F_OgrenciDersF;

} // namespace kurs::enrolments
