#pragma once
// The editor of a time cell: a line edit that takes the characters of a
// typed time (digits, ":" and ".") and is read by saatOku when it closes.
// A key typed over any selection (the whole text as the editor opens, a part
// picked by a double click, Ctrl+A) starts the time anew, so what was typed
// is the time read, never a mix with the old one.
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

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QString m_soylenen; // the text last told about
};

} // namespace kurs::components
