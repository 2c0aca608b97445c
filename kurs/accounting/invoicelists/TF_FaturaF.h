#pragma once
// The invoice list "F_FaturaF": the invoices of all students by number,
// buyer, item, tax data, VAT status and dates, the lines of the current
// invoice, the print of the current invoice and the print of the invoices
// picked with Ctrl, one after another, each with its own lines, VAT
// breakdown and total in words.
#include "kurs/accounting/invoicelists/FaturaSorgulari.h"
#include "kurs/lists/ListeFormu.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace platform::db {
class DataSet;
}

namespace kurs::lists {
class TRadioGrubu;
}

namespace kurs::components {
class TVNRXDBGrid;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::accounting::invoicelists {

inline const QString kTopluSecimYok =
    QStringLiteral("Lütfen yazdırılmak istenilen kayıtları \"Ctrl\" tuşuna basarak seçiniz...");
inline const QString kTopluYazdirSorusu =
    QStringLiteral("Seçili Kayıtlar Yazdırılacaktır\r\nDevam Etmek istiyor musunuz ?");
inline const QString kTopluSecimIpucu =
    QStringLiteral("Toplu Fatura yazdırmak için Ctrl tuşuna basarak seçim yapınız...");

class TF_FaturaF : public kurs::lists::TListeFormu {
    Q_OBJECT
  public:
    explicit TF_FaturaF(QWidget* parent = nullptr);
    ~TF_FaturaF() override;

    platform::db::DataSet* Fatura_Q;
    platform::db::DataSet* QFaturaDetay;
    kurs::components::TVNRXDBGrid* VNRXDBGrid2;

    QLineEdit* EditBLKODU1;
    QLineEdit* EditBLKODU2;
    QLineEdit* EditBLKRKODU1;
    QLineEdit* EditBLKRKODU2;
    kurs::components::TVnWinButton* VnWinButton1; // "Öğrenci Ara (F6)"
    QLineEdit* EditAdi;
    QLineEdit* EditSoyadi;
    QLineEdit* EditFATURANO;
    QLineEdit* EditCINSI;
    QLineEdit* EditTICUNV;
    QLineEdit* EditVERDAR;
    QLineEdit* EditVERNO;
    QLineEdit* EditOZELKOD;
    QLineEdit* EditACIKLAMA;
    kurs::lists::TRadioGrubu* RadioGroupDurum;
    QDateEdit* DateEdit1;
    QDateEdit* DateEdit2;
    QDateEdit* DateEdit3;
    QDateEdit* DateEdit4;
    kurs::lists::TRadioGrubu* RadioGroupSIRA;
    QCheckBox* CheckBoxSira;
    QToolButton* ToolButtonKartAc;
    QToolButton* ToolButtonYAZDIR;     // "Fatura Yazdır"
    QToolButton* ToolButtonYazdirYeni; // "Fatura Yeni"
    QToolButton* ToolButtonyaz;        // "Toplu Fatura"

    FaturaListeFiltresi filtreDegerleri() const;
    QStringList sorguSatirlari() const override;
    void Temizle() override;
    void KartiAc() override;
    // "Öğrenci Ara": the chosen student's key into both student key edits.
    void VnWinButton1Click();
    void ToolButtonYAZDIRClick();
    void ToolButtonYazdirYeniClick();
    // "Toplu Fatura": each picked invoice printed, in list order.
    void ToolButtonyazClick();


  protected:
    void FormShow() override;
    void kapanirken() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* sayfaFiltre();
    QWidget* sayfaSiralama();
    void sutunlariKur();
    bool yazdirilacakVar();
    void topluYazdir(const QList<int>& satirlar);
};

} // namespace kurs::accounting::invoicelists
