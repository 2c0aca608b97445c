/*
 * Runs one main form from construction to close over a temporary installation seeded with a single
 * note in the old format. The form finishes the conversion while it is being built, so the checks
 * start straight after the constructor. Later steps go through menu actions and FormClose, and
 * their effect is read both from the note window and from its file on disk.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>

#include "kurs/data/modules/AppContext.h"
#include "kurs/notes/VnNot.h"
#include "kurs/notes/VnNot1F.h"
#include "kurs/desktop/AdDegerListesi.h"
#include "kurs/desktop/EskiNotDeposu.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/menu/AnaMenu.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "QtTestEnvironment.h"

using kurs::mainform::anaMenuOgesi;
using platform::files::InstallRoot;

// The main form moves an old "not.dat" into note files, loads the notes and
// starts their alarm; its "Notlar" menu shows and hides them, and closing
// saves their places.
TEST(AnaNotlar, StartUpLoadsTheNotesAndTheMenuShowsAndHidesThem)
{
    QTemporaryDir dir;
    InstallRoot root(dir.path());
    ASSERT_TRUE(root.ensureFolders());
    kurs::desktop::MasaustuNotu n;
    n.tarih = QDate(2024, 3, 5);
    n.metin = QStringLiteral("eski not");
    // The old file lies in the installation root and must be written and closed before the form is
    // built, because only the constructor picks it up.
    QFile eski(dir.filePath(QStringLiteral("not.dat")));
    ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
    eski.write(kurs::desktop::eskiNotKaydiYaz(n, 0.5));
    eski.close();
    platform::ui::ScriptedDialogPresenter sunucu;
    // Installed ahead of the form, so a dialog raised during construction would also reach the
    // scripted presenter.
    platform::ui::ScopedDialogPresenter kapsam(sunucu);
    kurs::data::resetAppContext();
    kurs::mainform::TAnaF ana(root, QStringList());

    kurs::notes::TVnNot* vnNot = ana.VnNot1;
    EXPECT_EQ(vnNot->ParentForm(), &ana);
    EXPECT_EQ(QDir::cleanPath(vnNot->NotDizini()), QDir::cleanPath(dir.filePath(QStringLiteral("Data/Notlar"))));
    EXPECT_TRUE(vnNot->NotDizini().endsWith(QLatin1Char('/')));
    EXPECT_TRUE(vnNot->Active());
    EXPECT_FALSE(QFile::exists(eski.fileName()));
    const QList<kurs::notes::TVnNot1F*> pencereler = vnNot->notPencereleri();
    ASSERT_EQ(pencereler.size(), 1);
    kurs::notes::TVnNot1F* p = pencereler[0];
    EXPECT_EQ(p->LabelNot->text(), QStringLiteral("eski not"));
    EXPECT_FALSE(p->isHidden());

    // Action names and captions are paired by index, so both lists must keep the same order and
    // length.
    const QStringList ogeler{"YeniNotEkle1", "NotlarGster1", "NotlarGizle1"};
    const QStringList basliklar{"Yeni Not Ekle", QString::fromUtf8("Notları Göster"),
                                QString::fromUtf8("Notları Gizle")};
    for (int i = 0; i < ogeler.size(); ++i) {
        QAction* a = anaMenuOgesi(ana.MainMenu1, ogeler[i]);
        ASSERT_NE(a, nullptr) << ogeler[i].toStdString();
        EXPECT_EQ(a->text(), basliklar[i]);
    }
    EXPECT_EQ(anaMenuOgesi(ana.MainMenu1, QStringLiteral("Notlar1"))->text(), QStringLiteral("Notlar"));
    // The path is kept so the saved values can be read back from the file, not from the window
    // that wrote them.
    const QString yol = p->dosyaYolu();
    anaMenuOgesi(ana.MainMenu1, QStringLiteral("NotlarGizle1"))->trigger();
    EXPECT_TRUE(p->isHidden());
    EXPECT_EQ(kurs::desktop::AdDegerListesi::yukle(yol).deger(QStringLiteral("D_GOSTER")), "False");
    anaMenuOgesi(ana.MainMenu1, QStringLiteral("NotlarGster1"))->trigger();
    EXPECT_FALSE(p->isHidden());

    p->move(40, 50);
    // The close handler is called directly; the file must already hold 40 and 50 when it returns.
    ana.FormClose();
    EXPECT_EQ(kurs::desktop::AdDegerListesi::yukle(yol).deger(QStringLiteral("D_SOL")), "40");
    EXPECT_EQ(kurs::desktop::AdDegerListesi::yukle(yol).deger(QStringLiteral("D_UST")), "50");
    kurs::data::resetAppContext();
}
