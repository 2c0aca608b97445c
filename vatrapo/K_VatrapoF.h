#pragma once
// The lookup dialog "T.C. Kimlik No Sorgulama": the person's registry data,
// checked and then typed into the registry's query page, which it shows
// below; it closes itself when the page answers with an ID number.
#include <functional>
#include <memory>
#include <QDialog>
#include <QString>

#include "vatrapo/LookupDriver.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace kurs::components {
class TVNFormHeader;
class TVnFiltreLangCombo;
} // namespace kurs::components

namespace vatrapo {

class ProvinceTable;

// What the caller knows of the person.
struct CallerData {
    QString province;
    QString district;
    QString firstName;
    QString surname;
    QString fatherName;
    QString motherName;
    int genderIndex = 1; // 0 "Bilinmiyor", 1 "Erkek", 2 "Kadın"
    int birthYear = kNoBirthYear;

    static constexpr int kNoBirthYear = 1899;
};

class TK_VatrapoF : public QDialog {
    Q_OBJECT
  public:
    // The form drives the page and shows its view; it owns the page.
    explicit TK_VatrapoF(std::unique_ptr<LookupPage> page, const ProvinceTable& table,
                         QWidget* parent = nullptr);
    ~TK_VatrapoF() override;

    static QString TurkishUpperCase(const QString& text);

    // Selects the caller's province and district where the lists hold them,
    // and takes the names, the birth year (none for 1899) and the gender.
    void Prefill(const CallerData& data);
    // The server of the registry's query page (a setting of the installation).
    void setRegistryAddress(const QString& address) { m_registryAddress = address; }
    // The values of the controls as typed.
    LookupQuery query() const;
    int step() const { return m_driver.step(); }
    // The page driver, for the tests' clock.
    LookupDriver& driver() { return m_driver; }

    // Tells the user something; an information box unless replaced.
    std::function<void(const QString&)> ShowInfoBox;

    kurs::components::TVNFormHeader* VNFormHeader1 = nullptr;
    kurs::components::TVnFiltreLangCombo* EditIl = nullptr;
    kurs::components::TVnFiltreLangCombo* EditIlce = nullptr;
    QLineEdit* EditAdi = nullptr;
    QLineEdit* EditSoyadi = nullptr;
    QLineEdit* EditBabaAdi = nullptr;
    QLineEdit* EditAnaAdi = nullptr;
    QLineEdit* EditDogumYil = nullptr;
    QComboBox* ComboCinsiyet = nullptr;
    QPushButton* Button1 = nullptr;
    QWidget* WebBrowser1 = nullptr; // the page's view; none for a page without one
    QStatusBar* StatusBar1 = nullptr;
    QAction* Kapat = nullptr;

    QString ResultMessage;
    QString ResultIdNumber;
    QString ResultVolumeNo;
    QString ResultFamilyRowNo;
    QString ResultPersonRowNo;

  public slots:
    void Button1Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    void fillProvinces();
    void EditIlChange();
    void takeResult(const LookupResult& result);

    const ProvinceTable& m_table;
    std::unique_ptr<LookupPage> m_page;
    LookupDriver m_driver;
    QString m_registryAddress;
};

} // namespace vatrapo
