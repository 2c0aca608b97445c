#pragma once
// The instalment plan " Taksitlendirme" ("K_TaksitF"): an amount split into
// monthly instalments written as open instalment rows of the open student
// card's student, after an optional down payment; or, while the
// promissory-note form is open, that form's notes. The step, count,
// remainder choice, description and the three date rules are kept between
// openings in "taksit.ini"; the amount, one student's, is not.
#include <QString>

#include "kurs/accounting/plan/TaksitPlani.h"
#include "platform/ui/BaseDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kurs::components {
class TParaEdit;
class TVNFormHeader;
class TVnDateEdit;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::accounting {
class TKasaComboBox;
}

namespace kurs::accounting::plan {

// Asked when the form is left without a plan after an amount was typed.
inline const QString kCikisSorusu =
    QStringLiteral("Taksitlendirme yapılmadı. Girdiğiniz değerler bırakılıp çıkılsın mı?");
inline const QString kMakbuzSorusu =
    QStringLiteral("Peşin ödenen tutar için makbuz yazdırmak istiyor musunuz?");

class TK_TaksitF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TK_TaksitF(QWidget* parent = nullptr);
    ~TK_TaksitF() override;

    kurs::components::TVNFormHeader* VNFormHeader1;
    QLabel* Label1; // "Tutar : "
    kurs::components::TParaEdit* CurrencyEdit1;
    QLabel* Label8; // "Peşinat : "
    kurs::components::TParaEdit* CurrencyEdit3;
    QLabel* Label9; // "Kasa Adı : "
    TKasaComboBox* ComboKasa;
    QLabel* Label2; // "İlk Taksit : "
    kurs::components::TVnDateEdit* DateEdit1;
    QLabel* Label3; // "Taksit Adedi : "
    QComboBox* ComboBox1;
    QLabel* Label4; // "Ay Aralığı : "
    QComboBox* ComboBox2;
    QLabel* Label5; // "Minimum Küsur : "
    kurs::components::TParaEdit* CurrencyEdit2;
    QLabel* Label6; // "Küsüratı  : "
    QComboBox* ComboBox3;
    QLabel* Label7;  // "ekle"
    QLabel* Label10; // "Açıklama : "
    QLineEdit* Edit1;
    QCheckBox* CheckBoxSonGun;
    QCheckBox* CheckBoxCumartesi;
    QCheckBox* CheckBoxPazar;
    kurs::components::TVnWinButton* BitBtn1; // "Taksitlendir"
    kurs::components::TVnWinButton* BitBtn2; // "İptal"

    // Caption, the handed-over amount, the mode, the money format, the boxes.
    void FormShow();
    // The plan as movement rows of the open student card's student.
    void BitBtn1Click();
    // The plan as the open promissory-note form's notes.
    void Taksitlendir3();
    // Whether the run button fills the promissory-note form (set on show).
    bool senetModu() const { return m_senetModu; }

    // The storage file of the kept values: "taksit.ini" in the ini folder.
    static QString IniDosyasi();

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    // Leaving without a plan asks first when an amount was typed.
    bool closeQuery(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void kontrolleriKur();
    void yerlesimiKur();
    TaksitGirdisi girdi() const;
    void reddet(const PlanReddi& red);
    void kasaDurumunuAyarla();
    void makbuzSor(qint64 pesinatAnahtari);
    void degerleriYukle();
    void degerleriSakla() const;

    bool m_senetModu = false;
    double m_acilisTutari = 0; // the amount the form was shown with
};

// The form while it is shown modally, else null.
extern TK_TaksitF* K_TaksitF;

} // namespace kurs::accounting::plan
