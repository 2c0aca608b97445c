#pragma once
// The about window: the program's name and version in large shadowed
// letters, the maker's logo, a picture, the maker's contact data (its web
// page and support mail open when clicked) and "Tamam"; Esc closes it too.
#include "platform/ui/BaseDialog.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kurs::help {

class TAboutF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TAboutF(QWidget* parent = nullptr);

    QLabel* LabelBaslik;   // the program's name
    QLabel* LabelSurum;    // its version
    QLabel* ImageLogo;
    QLabel* ImageResim;
    QLabel* LabelIletisim; // the maker's contact data
    QListWidget* ListTeam; // the credits, kept hidden
    QLabel* LabelUyari;    // the bottom warning strip, shown only with a text
    QPushButton* BtnTamam;

    // The contact block's web page and support mail; empty ones are left out.
    void setIletisim(const QString& webSitesi, const QString& destekEPosta);
    void setUyari(const QString& metin);
};

// The about window's pictures, drawn: the logo and the picture area.
QPixmap aboutLogosu(int boy);
QPixmap aboutResmi(QSize boyut);

} // namespace kurs::help
