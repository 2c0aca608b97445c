#pragma once
// The spreadsheet import form " Excelden Veri Transferi": the kind, the
// file and its sheet, the mapping grid of fields to column letters (kept
// per kind with "Yerleşimi Kaydet"), and "Bilgileri Aktar", which runs the
// import loop and lists what it could not take on the page "Hatalar".
#include <QList>

#include "kurs/import/AktarimDongusu.h"
#include "platform/ui/BaseDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QToolButton;

namespace kurs::components {
class TVNProgress;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::import {

class TK_ExcelAktarF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TK_ExcelAktarF(QWidget* parent = nullptr);
    ~TK_ExcelAktarF() override;

    QComboBox* ComboAktarilacakIslem;
    QLineEdit* FilenameEdit1;
    QToolButton* FilenameButton;
    QSpinBox* SpinCLSY;
    QCheckBox* CheckBASLIK;
    QCheckBox* CheckEXCEL;
    QCheckBox* CheckKayitKontroluYap;
    QTableWidget* DBGrid1;
    QTabWidget* Sayfalar;
    QListWidget* HatalarListBox;
    kurs::components::TVnWinButton* VnWinButton1;
    kurs::components::TVNProgress* VNProgress1;
    QToolButton* TabloKaydet;
    QToolButton* Kapat;

    AktarimTuru secilenTur() const;
    const QList<YerlesimSatiri>& yerlesim() const { return m_yerlesim; }

    void AlanlariYukle();
    void YerlesimKaydet();
    void VnWinButton1Click();

  protected:
    void showEvent(QShowEvent* event) override;
    bool closeQuery(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void gridiDoldur();
    void satiriBoya(int satir);
    void aktarDegistir(int satir);
    void harfYaz(int satir, const QString& harf);
    void hatalarSayfasi(bool gorunsun);
    void ayarlariOku();
    void ayarlariYaz() const;

    QList<YerlesimSatiri> m_yerlesim;
    bool m_calisiyor = false;
};

} // namespace kurs::import
