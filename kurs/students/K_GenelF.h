#pragma once
// The look-up list editor: the rows of one kind of GENELKAYIT (sections,
// classes, course types, lesson names, groups, terms), the kind chosen by
// the opener through GenelKayitTuru.
#include "kurs/data/openforms/KayitFormu.h"
#include "platform/ui/BaseDialog.h"

class QLineEdit;

namespace kurs::components {
class TBiDiDBNavigator;
class TDBEdit;
class TVNFormHeader;
class TVNRXDBGrid;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::students {

class TK_GenelF : public platform::ui::BaseDialog, public kurs::data::KayitFormu {
    Q_OBJECT
  public:
    explicit TK_GenelF(QWidget* parent = nullptr);

    // What the rules ask of the open editor, answered from its controls.
    void ilkKontroluOdakla() override;
    QObject* alanKontrolu(const QString& alan) override;
    void alanaGit(const QString& alan) override;

    kurs::components::TVNFormHeader* VNFormHeader1;
    kurs::components::TVNRXDBGrid* VNRXDBGrid1;
    kurs::components::TBiDiDBNavigator* BiDiDBNavigator1;
    kurs::components::TDBEdit* DBEditKAYITADI;
    kurs::components::TDBEdit* DBEditACIKLAMA;
    kurs::components::TVnWinButton* ToolButtonKapat;

  protected:
    void showEvent(QShowEvent* event) override;
    bool closeQuery(int result) override;

  private:
    void FormShow();
};

// The editor while it is open; null otherwise.
extern TK_GenelF* K_GenelF;

// Opens the editor modally on a list kind: GenelKayitTuru holds the kind
// while it is open and is cleared afterwards. The opener reloads its combo.
int GenelKayitAc(const QString& tur, QWidget* parent);

} // namespace kurs::students
