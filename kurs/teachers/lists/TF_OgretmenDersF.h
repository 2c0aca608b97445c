#pragma once
// "Öğretmen Ders Durumu": the lesson enrolment rows of the teachers with the
// teacher's record, the lesson hours, the teacher's attendance mark and the
// total time of the list; it marks the teacher present or absent on every
// listed row at once.
#include "kurs/lists/ListeFormu.h"
#include "kurs/teachers/OgretmenSorgulari.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace platform::db {
class MemoryTable;
}

namespace kurs::components {
class TVnTimeEdit;
}

namespace kurs::teachers {

inline const QString kDevamSorusu =
    QStringLiteral(" Listedeki Tüm Derslerin Devamsızlık durumunu değiştirilecek. Devam edilsinmi?");
// The report place of "Yazdır".
inline const QString kOgretmenDersYeri = QStringLiteral("F_OgretmenDersF_ToolButtonYazdir");

class TF_OgretmenDersF : public kurs::lists::TListeFormu {
    Q_OBJECT
  public:
    explicit TF_OgretmenDersF(QWidget* parent = nullptr);
    ~TF_OgretmenDersF() override;

    platform::db::DataSet* OgretmenDers_Q;
    platform::db::MemoryTable* MGenelToplam; // GenelToplam: the minutes of panel 4
    QLineEdit *EditBLKODU1, *EditBLKODU2, *EditAdi, *EditSoyadi, *EditBrans, *EditOgrenim, *EditMezunOkul,
        *EditAciklama;
    QComboBox *ComboOGRT, *ComboSinif, *ComboDers, *ComboGrup, *ComboDers1, *ComboDers2, *ComboDers3;
    QDateEdit *DersTarih1, *DersTarih2;
    kurs::components::TVnWinButton* BtnKayitOlustur;
    kurs::components::TVnTimeEdit *DersSaat1, *DersSaat2;
    QComboBox* ComboDevamDrm; // "Geldi Olarak İşaretle" (0), "Gelmedi Olarak İşlaretle" (1)
    QButtonGroup* RadioGroupSIRA;
    QCheckBox* CheckBoxSira; // "Sıralamayı Ters Çevir"
    QLabel* StatusToplam;    // panel 4: the minutes of the list

    // The filter values as the controls hold them.
    OgretmenDersFiltresi filtre() const;
    QStringList sorguSatirlari() const override;
    void Temizle() override;
    // "Listedeki Tüm Derslerin Devamsızlık Durumunu Değiştir".
    void BtnKayitOlusturClick();
    // "?": the count of the rows and the minutes of their lessons.
    void BtnKAYIT_SAYIClick();
    // "Kartını Aç": the teacher card on the current row's teacher.
    void KartiAc() override;
    void YazdirClick() override;

  protected:
    void FormShow() override;

  private:
    QWidget* filtreSayfasiKur();
    QWidget* siralamaSayfasiKur();
};

// The form while it is open; null otherwise.
extern TF_OgretmenDersF* F_OgretmenDersF;

// Shows the list modally.
void OgretmenDersDurumuGoster(QWidget* parent);

} // namespace kurs::teachers
