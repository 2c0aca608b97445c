#pragma once
// Attendance entry "K_DevamsizlikF": the students of the shared student
// filter, a Monday-first calendar, the current student's lessons and absences
// of the chosen day (or of all days), the day's attendance state of each
// listed student, absences added for the chosen lessons with an excuse, and
// the state of an absence cycled in its grid. The absences are D_Genel's
// Devamsizlik_Ds; its rules call DevamDurumBul and DevamDurumuYaz after
// every post and delete.
#include <array>
#include <memory>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include "kurs/attendance/DevamKurallari.h"
#include "kurs/data/openforms/DersFormlari.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/OgrenciKutulari.h"
#include "kurs/students/list/OgrenciListeSorgusu.h"

class QAbstractItemView;
class QCalendarWidget;
class QCheckBox;
class QDateEdit;
class QPushButton;

namespace platform::db {
class AbstractDataSet;
class DataSet;
class DataSource;
} // namespace platform::db

namespace kurs::components {
class TBiDiDBNavigator;
class TVNRXDBGrid;
} // namespace kurs::components

namespace kurs::lists {
class TRadioGrubu;
}

namespace kurs::attendance {

inline const QString kDersYokMesaji = QStringLiteral("Listelenmiş Ders kaydı bulunamadı!");
inline const QString kKartYokMesaji = QStringLiteral("Listelenmis kayit bulunamadi...");

class TK_DevamsizlikF : public kurs::lists::TListeFormu,
                        public kurs::lists::BuyukHarfliOgrenciKutulari,
                        public kurs::data::DevamsizlikFormu {
    Q_OBJECT
  public:
    explicit TK_DevamsizlikF(QWidget* parent = nullptr);
    ~TK_DevamsizlikF() override;

    // The student list, its lessons of the day.
    platform::db::DataSet* Ogrenci_Q;
    platform::db::DataSet* Dersler_Q;

    // --- page "Filtre": the student's own boxes
    // --- page "Filtre 2"
    kurs::lists::TRadioGrubu* RadioISLEM;
    kurs::lists::TRadioGrubu* RadioIS;
    kurs::lists::TRadioGrubu* RadioSERTIFIKA;
    QDateEdit* DateKAYIT1;
    QDateEdit* DateKAYIT2;
    QCheckBox* CheckBoxKAYDISILINDI;
    // --- page "Sıralama"
    kurs::lists::TRadioGrubu* RadioSIRALAMA;
    QCheckBox* CheckBoxTERS;
    // --- page "Yetkili"
    QWidget* TabSheetYetkili;
    QComboBox* ComboKAYDEDEN;
    QComboBox* ComboDUZENLEYEN;
    // --- the day view
    QCalendarWidget* DateDERSTARIHI;
    kurs::components::TVNRXDBGrid* VNRXDBGridDersler;
    QPushButton* BtnTumunuSec;                  // "Tümünü Seç"
    QPushButton* btnDevamsizlikEkle;            // "Devamsizlık Ekle"
    QCheckBox* CheckBoxTumDersler;              // "Öğrencinin Tüm Derslerini Göster"
    kurs::components::TVNRXDBGrid* VNRXDBGrid1; // the absences
    kurs::components::TBiDiDBNavigator* DBNavigator1;
    QToolButton* ToolButton2; // "Kartını Aç"

    // The filter values as they stand now.
    kurs::students::OgrenciFiltresi filtreDegerleri() const;
    QStringList sorguSatirlari() const override;
    void Temizle() override;

    // The chosen day: the calendar's selected date.
    QDate secilenGun() const;
    void setSecilenGun(const QDate& gun);

    // The current student's state text of the chosen day (the absence rules call it).
    Q_INVOKABLE QString DevamDurumBul() override;
    // Shows the text as the current student's DEVAM_DURUMU.
    Q_INVOKABLE void DevamDurumuYaz(const QString& metin) override;

    // The day view of the current student: lessons and absences reopened. An
    // absence being changed meets the save question first; "Vazgeç" leaves
    // the view as it is.
    void GunuGoster();
    // "Devamsizlık Ekle".
    void btnDevamsizlikEkleClick();
    // Double click or Space on "Devam Durumu": the next state, posted.
    void DurumDegistir();
    // The same on the student's "Devam Durumu" in the list: with no absence
    // shown (present all day) the absence of the chosen lessons is started,
    // at "Gelmedi", as "Devamsizlık Ekle" would add it without an excuse; a
    // day without lessons says so.
    void OgrenciDurumunuDegistir();
    void KartiAc() override;

  protected:
    void FormShow() override;
    void kapanirken() override;
    void done(int result) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

  private:
    QWidget* sayfaFiltre();
    QWidget* sayfaFiltre2();
    QWidget* sayfaSiralama();
    QWidget* sayfaYetkili();
    QWidget* gunGorunumu();
    void sutunlariKur();
    void ogrenciHesapla(platform::db::AbstractDataSet& ds);
    // The state text of a listed student on the chosen day.
    QString gunDurumu(qint64 ogrenci);
    void takvimSecildi();
    void gunDurumlariniYenile();
    // The current lesson, or every selected one when two or more are.
    void secilenDerslereEkle(const QString& mazeret);
    void devamsizlikEkle(const QString& mazeret);
    void sonrakiSutun();
    qint64 aktifOgrenci() const;

    platform::db::DataSource* m_derslerKaynagi;
    QAbstractItemView* m_takvimGunleri = nullptr; // the calendar's day table
    // The day's state text by student and day, read once per pair and only
    // for the rows the grid shows; emptied when the list opens again.
    QHash<QPair<qint64, QDate>, QString> m_durumlar;
    // The state texts' statements, kept prepared from one opening of the list to the next.
    std::unique_ptr<attendance::DevamDurumSorgulari> m_durumSorgulari;
};

} // namespace kurs::attendance
