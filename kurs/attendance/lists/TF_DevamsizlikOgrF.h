#pragma once
// "Öğrenci Bazında Devamsızlık Raporu": the students filtered like the
// student list, each with its attendance state of a chosen day, and under
// them the attendance rows of the current student, optionally within a
// lesson date range. The rows are the shared attendance data set; their
// status cycles as in the lesson-based list.
#include <memory>

#include <QDate>
#include <QHash>
#include <QPair>

#include "kurs/attendance/DevamKurallari.h"
#include "kurs/attendance/lists/DevamListeSorgulari.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/OgrenciKutulari.h"

class QCheckBox;
class QDateEdit;

namespace platform::db {
class AbstractDataSet;
class DataSet;
} // namespace platform::db

namespace kurs::lists {
class TRadioGrubu;
}

namespace kurs::attendance {

class TF_DevamsizlikOgrF : public kurs::lists::TListeFormu, public kurs::lists::KarisikOgrenciKutulari {
    Q_OBJECT
  public:
    explicit TF_DevamsizlikOgrF(QWidget* parent = nullptr);
    ~TF_DevamsizlikOgrF() override;

    platform::db::DataSet* Ogrenci_Q;

    // --- "Filtre"
    // the student's own boxes, their captions as this list names them, and
    QLabel*& LabelBOLUMU = Ogrenci.bolumuEtiketi;
    QLabel*& LabelSINIFI = Ogrenci.sinifiEtiketi;
    QLabel*& LabelKURSTURU = Ogrenci.kursTuruEtiketi;
    QDateEdit* DateDersTarihi; // the day of the state texts
    // --- "Filtre 2"
    QDateEdit *DateEdit1, *DateEdit2; // registration dates of the student
    kurs::lists::TRadioGrubu *RadioGroupDurum, *RadioSERTIFIKA, *RadioGroupIs;
    QCheckBox* CheckBoxSilinen;
    QDateEdit *DateEdit3, *DateEdit4; // lesson dates of the attendance rows
    // --- "Sıralama", "Yetkili"
    kurs::lists::TRadioGrubu* RadioGroupSIRA;
    QCheckBox* CheckBoxSira;
    QWidget* TabSheetYetkili;
    QComboBox *ComboKAYDEDEN, *ComboDUZENLEYEN;
    // --- the attendance rows, the tool bar
    kurs::components::TVNRXDBGrid* VNRXDBGrid1;
    QToolButton* ToolButton2; // "Kartını Aç"
    QToolButton* ToolButton5; // "Günlük Devamsızlık"

    OgrenciDevamFiltresi filtreDegerleri() const;
    QStringList sorguSatirlari() const override;
    void Filtrele() override;
    void Temizle() override;

    // The current student's attendance rows reopened.
    void DevamFilter();
    // Double click or Space on "Devam Durumu": the next status, posted.
    void DurumDegistir();
    void KartiAc() override;

    qint64 aktifOgrenci() const;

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
    void sutunlariKur();
    void ogrenciHesapla(platform::db::AbstractDataSet& ds);
    QString gunDurumu(qint64 ogrenci, const QDate& gun);
    void durumlariYenile();

    // Each student and day is read once per listing; a status change drops its student's text.
    QHash<QPair<qint64, QDate>, QString> m_durumlar;
    // The state texts' statements, kept prepared from one opening of the list to the next.
    std::unique_ptr<DevamDurumSorgulari> m_durumSorgulari;
};

} // namespace kurs::attendance
