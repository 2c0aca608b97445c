#pragma once
// "Not Listesi": every note file in a read-only grid; a double-click on the
// "Görünsün" column shows or hides that note.
#include <QPointer>

#include "platform/ui/BaseDialog.h"

class QLabel;

namespace platform::db {
class DataSource;
class MemoryTable;
} // namespace platform::db

namespace kurs::components {
class TVNFormHeader;
class TVNRXDBGrid;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::notes {

class TVnNot;

class TNotListeF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    TNotListeF(TVnNot* bilesen, QWidget& sahip);
    ~TNotListeF() override;

    kurs::components::TVNFormHeader* VNFormHeader1;
    platform::db::MemoryTable* RxMemoryData1; // GOSTER, ALARM, TARIH, SAAT, NOT, YOL
    kurs::components::TVNRXDBGrid* VNRXDBGrid1;
    QLabel* Label1; // the hint line
    kurs::components::TVnWinButton* BitBtn1; // "Kapat" (Esc)

    // Refills the table from the note files, ordered by date and time.
    void Listele();
    // The grid double-clicked: on "Görünsün" the row's note is shown or hidden.
    void VNRXDBGrid1DblClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QPointer<TVnNot> m_bilesen;
    platform::db::DataSource* m_kaynak;
};

} // namespace kurs::notes
