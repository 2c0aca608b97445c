#pragma once
// The editor of a time cell: a line edit whose text is the user's until the
// cell is left, then read whole by saatOku. Any key, paste, Ctrl+A or
// Backspace edits it freely. A character typed over any selection of the
// time shown (the whole text as the editor opens, a part picked by a double
// click) starts the time anew, so a stored time and a typed one never mix;
// once the text is the user's own, a selection is typed over as anywhere.
#include <functional>

#include <QLineEdit>
#include <QTime>

#include "kurs/components/edits/SaatYazimi.h"

namespace kurs::components {

class TSaatHucresi : public QLineEdit {
    Q_OBJECT
  public:
    explicit TSaatHucresi(QWidget* parent = nullptr);

    void setSaat(const QTime& saat);
    SaatOkumasi okuma() const { return saatOku(text()); }
    // Whether the text can be written: empty or a whole time.
    bool yazilabilir() const;
    // Tells on the editor why its text cannot be written yet (half typed, or
    // no such time); false when it can.
    bool yazilamazsaSoyle();
    // Says it again (a balloon a click hid).
    void yenidenSoyle()
    {
        m_soylenen.clear();
        yazilamazsaSoyle();
    }
    // Asked before the first change of the time shown: the grid puts its row
    // into edit there, so the save button stands ready; false refuses the key.
    std::function<bool()> duzenlemeIstegi;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QString m_soylenen;         // the text last told about
    bool m_duzenlendi = false;  // the text is the user's, not the time shown
};

} // namespace kurs::components
