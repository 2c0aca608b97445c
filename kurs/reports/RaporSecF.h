#pragma once
// The report list dialog of a report place. In settings mode users add and
// remove the place's designs, describe them, mark the place's default, open
// the designer, and set the pick-every-time box, the printer and the copies;
// "Kaydet" writes the place file. In choose mode only the list and "Tamam"
// show, and the design of the chosen row is the result. Row 0 is always the
// place's shipped default design, "Varsayilan"; exactly one row is checked:
// the place's default.
#include <QString>

#include "kurs/reports/RaporListesiHizmeti.h"
#include "kurs/reports/RaporYerleri.h"
#include "platform/ui/BaseDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kurs::components {
class TVNFormHeader;
}

namespace kurs::reports {

class TRaporSecF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    enum class Mode { Settings, Choose };

    // Loads the place file at once; the dialog is made for one showing.
    TRaporSecF(RaporListesiHizmeti& service, const QString& placeFile, const QString& defaultDesign,
               Mode mode, QWidget* parent = nullptr);

    // The design chosen with "Tamam"; empty until then.
    const QString& SecilenRapor() const { return m_secilenRapor; }

    // The settings the dialog shows, as "Kaydet" would write them.
    PlaceSettings ayarlar() const;

    kurs::components::TVNFormHeader* VNFormHeader1;
    QLabel* Panel1;
    QTreeWidget* ListView1;
    QWidget* Panel2;
    QPushButton* Button1; // Ekle
    QPushButton* Button2; // Kaldir
    QPushButton* Button3; // Tasarla
    QPushButton* Button7; // Yeni Tasarim
    QPushButton* Button4; // Aciklama
    QPushButton* Button5; // Kaydet
    QPushButton* Button6; // Kapat
    QCheckBox* CheckBoxGoster;
    QLabel* LabelYazici;
    QComboBox* ComboBoxPrinters;
    QLabel* LabelKopya;
    QSpinBox* RxSpinEditKopya;
    QPushButton* ButtonRaporSec;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button7Click();
    void Button4Click();
    void Button5Click();
    void ButtonRaporSecClick();

  private:
    void build();
    void FormShow();
    QTreeWidgetItem* satirEkle(const PlaceDesign& design);
    void secimDegisti(QTreeWidgetItem* item);
    QTreeWidgetItem* seciliSatir() const;

    RaporListesiHizmeti& m_service;
    QString m_placeFile;
    QString m_defaultDesign;
    Mode m_mode;
    QString m_secilenRapor;
    bool m_dolduruluyor = false;
};

} // namespace kurs::reports
