#pragma once
// "Not Kayıt": a new note, or a note's values changed, saved into its file.
#include <QPointer>
#include <QString>

#include "kurs/desktop/MasaustuNotu.h"
#include "platform/ui/BaseDialog.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;

namespace kurs::components {
class TVNFormHeader;
class TVnDateEdit;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::notes {

class TVnNot;

class TVnNot2F : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    TVnNot2F(TVnNot* bilesen, QWidget& sahip);
    ~TVnNot2F() override;

    kurs::components::TVNFormHeader* VNFormHeader1;
    kurs::components::TVnDateEdit* DateTimePicker1;
    QComboBox* ComboBox1; // hour: "08" to "23", then "00" to "07"
    QComboBox* ComboBox2; // minute: "00" to "55" in steps of 5
    QCheckBox* CheckBox1; // "Alarm"
    QCheckBox* CheckBox2; // "Görünsün"
    QPlainTextEdit* Memo1;
    kurs::components::TVnWinButton* BitBtn2; // "Kaydet" (F2)
    kurs::components::TVnWinButton* BitBtn1; // "Vazgeç" (Esc)

    // The file name of the note being edited; empty for a new note.
    QString DuzenlenenNot() const { return m_duzenlenen; }
    // Fills the dialog with an existing note's values.
    void notuAc(const QString& dosyaAdi, const kurs::desktop::MasaustuNotu& not_);

    // "Kaydet": writes the note's file; a new note gets its window.
    void BitBtn2Click();

  private:
    QPointer<TVnNot> m_bilesen;
    QString m_duzenlenen;
};

} // namespace kurs::notes
