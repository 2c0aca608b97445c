#pragma once
// "Ders Bazında Devamsızlık Raporu": the attendance rows with their enrolment
// and student, filtered by student, class, lesson, group, weekday, lesson
// date, status and exam result; the status of one row cycled in the grid, and
// the lesson date or the status of every listed row set at once. The list is
// the shared attendance data set of the data module.
#include <array>

#include "kurs/attendance/lists/DevamListeSorgulari.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/OgrenciKutulari.h"

class QCheckBox;
class QDateEdit;
class QListWidget;
class QPushButton;

namespace kurs::lists {
class TRadioGrubu;
}

namespace kurs::attendance {

class TF_DevamsizlikF : public kurs::lists::TListeFormu, public kurs::lists::KarisikOgrenciKutulari {
    Q_OBJECT
  public:
    explicit TF_DevamsizlikF(QWidget* parent = nullptr);
    ~TF_DevamsizlikF() override;

    // --- "Filtre"
    // the student's own boxes (those of "Filtre 2" too), their captions as
    // this list names them, and
    QLabel*& LabelBOLUMU = Ogrenci.bolumuEtiketi;
    QLabel*& LabelSINIFI = Ogrenci.sinifiEtiketi;
    QLabel*& LabelKURSTURU = Ogrenci.kursTuruEtiketi;
    QComboBox* ComboDEVAM;
    QLineEdit *EditSinif, *EditDers, *EditGrup;
    QComboBox* ComboBox2; // "Günü"
    QPushButton* Button1; // "Listeden Seç"
    // --- "Filtre 2"
    QDateEdit *DateEdit1, *DateEdit2;
    kurs::lists::TRadioGrubu *RadioGroupDurum, *RadioGroupIs, *RadioDersDURUM;
    QCheckBox* CheckBoxSilinen;
    // --- "Dersler", "Sıralama"
    QListWidget* ListDERSLER;
    kurs::lists::TRadioGrubu* RadioGroupSIRA;
    QCheckBox* CheckBoxSira;
    // --- tool bar
    QToolButton* ToolButton2; // "Öğrenci Ders Ekle", hidden (F5)
    QToolButton* ToolButton6; // "Ders Tarihi İşle"
    QToolButton* ToolButton7; // "Devam Durumu İşle"

    DersDevamFiltresi filtreDegerleri() const;
    QStringList sorguSatirlari() const override;
    void Temizle() override;

    // Double click or Space on "Devam Durumu": the next status, posted.
    void DurumDegistir();
    // "Ders Tarihi İşle" and "Devam Durumu İşle".
    void ToolButton6Click();
    void ToolButton7Click();
    // F5: the student-lesson list in its transfer mode.
    void ToolButton2Click();
    // "Listeden Seç".
    void Button1Click();

  protected:
    void FormShow() override;
    void kapanirken() override;
    void done(int result) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

  private:
    QWidget* sayfaFiltre();
    QWidget* sayfaFiltre2();
    QWidget* sayfaDersler();
    QWidget* sayfaSiralama();
    bool topluSor(const QString& soru);
};

} // namespace kurs::attendance
