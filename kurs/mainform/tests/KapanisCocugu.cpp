// A helper program of ProgramSureciTest: the main form with the desktop
// notes of the installation named by its argument, closed through "Çıkış"
// as a user closes it. It moves the first note to (40, 50) before, and
// prints the text of every box shown, one a line, once the program ends.
#include <cstdio>

#include <QApplication>
#include <QTimer>

#include "kurs/data/modules/AppContext.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/notes/VnNot.h"
#include "kurs/notes/VnNot1F.h"
#include "platform/db/SilentAbort.h"
#include "platform/files/InstallRoot.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    // "Programı kapatmak istediğinizden emin misiniz?": yes. Every later box
    // gets its default button, as a user pressing Enter would.
    sunucu.answerMessage(platform::ui::mrOk);

    kurs::data::resetAppContext();
    kurs::mainform::TAnaF ana(platform::files::InstallRoot(QString::fromLocal8Bit(argv[1])), QStringList());
    kurs::data::appContext().IlkAcilis = false; // the login is not what is tried here
    ana.show();
    QTimer::singleShot(300, &ana, [&ana] {
        const QList<kurs::notes::TVnNot1F*> notlar = ana.VnNot1->notPencereleri();
        if (!notlar.isEmpty())
            notlar.first()->move(40, 50);
        try {
            ana.Kapat1Click();
        } catch (const platform::db::SilentAbort&) {
        }
    });
    const int sonuc = QApplication::exec();
    for (const auto& kutu : sunucu.shown())
        std::printf("%s\n", kutu.text.toUtf8().constData());
    return sonuc;
}
