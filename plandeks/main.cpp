// Plandeks, the report layout designer. One optional argument: the report
// layout file to open at start (a path with blanks may arrive split).
#include <QApplication>

#include "plandeks/RaporDizaynF.h"
#include "platform/ui/QtDialogPresenter.h"
#include "platform/ui/TurkishLanguage.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::ui::useQtDialogs();
    QApplication::setApplicationName(plandeks::kProgramTitle);
    platform::ui::installTurkishLanguage(app); // Qt's own dialogs in Turkish
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    plandeks::TRaporDizaynF window(QApplication::applicationDirPath(), arguments);
    window.show();
    return QApplication::exec();
}
