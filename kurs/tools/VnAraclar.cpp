/*
 * Loads the tool entries from two files, builds menu actions from them and reports clicks by
 * signal. AraclarYukle deletes the actions of the last build, reads the files and adds fixed
 * tools, a separator and user tools. MenuDuzenle lets the management window change the lists, then
 * writes them and rebuilds. Since a rebuild reads the files again, changes to the lists must be
 * written first.
 */
#include "kurs/tools/VnAraclar.h"

#include <QAction>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>

#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/desktop/BozukDosya.h"
#include "kurs/tools/TK_VnAracMenuF.h"
#include "platform/files/RecordCodec.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::tools {

TVnAraclar::TVnAraclar(QObject* owner) : QObject(owner) {}

QIcon programIkonu(const QString& dosya)
{
    const QFileInfo bilgi(dosya);
    // A null icon is returned for a missing program, so its menu entry shows no picture.
    if (dosya.isEmpty() || !bilgi.exists())
        return {};
    return QFileIconProvider().icon(bilgi);
}

void TVnAraclar::ReadToolFiles()
{
    // A damaged file is set aside by the reading; the user is told, once, why
    // tools went from the menu.
    QList<kurs::desktop::KenaraAlinan> bozuklar;
    const auto oku = [&bozuklar](const QString& yol) {
        kurs::desktop::AracDosyasiOkuma okunan = kurs::desktop::aracDosyasiOku(yol);
        if (okunan.bozuk)
            bozuklar.append({yol, okunan.kenaraAlinan});
        return okunan.ogeler;
    };
    // The fixed entries are updated in place from the file, while the user's list below is
    // replaced whole. A blank name or missing file leaves its list as it is.
    if (!SbtFileName.trimmed().isEmpty() && QFileInfo::exists(SbtFileName))
        kurs::desktop::sabitAraclaraUygula(Sabitler, oku(SbtFileName));
    if (!TnmFileName.trimmed().isEmpty() && QFileInfo::exists(TnmFileName))
        Tanimlar = oku(TnmFileName);
    if (!bozuklar.isEmpty()) {
        platform::ui::MessageRequest kutu;
        kutu.caption = QStringLiteral("Dikkat");
        kutu.text = kurs::desktop::kenaraAlindiMesaji(QStringLiteral("Araçlar menüsü dosyası"), bozuklar);
        kutu.icon = platform::ui::MessageIcon::Warning;
        platform::ui::dialogPresenter().message(kutu);
    }
}

void TVnAraclar::WriteToolFiles() const
{
    const auto yaz = [](const QString& yol, const QList<kurs::desktop::AracOgesi>& ogeler) {
        // A blank path is skipped without error. A failed write throws, so if the fixed tools'
        // file fails, the user tools' file isn't tried.
        if (!yol.trimmed().isEmpty() && !kurs::desktop::aracDosyasiYaz(yol, ogeler))
            throw platform::files::RecordFileError(QStringLiteral("%1 dosyası yazılamadı.").arg(yol));
    };
    yaz(SbtFileName, Sabitler);
    yaz(TnmFileName, Tanimlar);
}

QAction* TVnAraclar::ogeEkle(const kurs::desktop::AracOgesi& oge, const QString& ad, int no, const QIcon& ikon)
{
    auto* eylem = new QAction(ikon, oge.baslik, MenuItem);
    eylem->setObjectName(ad);
    eylem->setToolTip(oge.ipucu);
    eylem->setStatusTip(oge.ipucu);
    eylem->setShortcut(QKeySequence::fromString(oge.kisayol));
    eylem->setProperty("ItemNo", no);
    eylem->setProperty("Tag", -1);
    MenuItem->addAction(eylem);
    // Remembered so that the next rebuild can delete this action and leave alone items that others
    // put in the menu.
    m_ogeler << eylem;
    return eylem;
}

void TVnAraclar::AraclarYukle()
{
    if (!MenuItem)
        return;
    // The actions belong to the menu and may have gone with it; the QPointer is then null and
    // deleting it does nothing.
    for (const QPointer<QAction>& oge : std::as_const(m_ogeler))
        delete oge.data();
    m_ogeler.clear();
    ReadToolFiles();
    for (int i = 0; i < Sabitler.size(); ++i) {
        // An empty ImageList can't be called, so it is tested before the image number.
        const QIcon ikon = ImageList && Sabitler[i].resimNo >= 0 ? ImageList(Sabitler[i].resimNo) : QIcon();
        QAction* eylem = ogeEkle(Sabitler[i], QStringLiteral("AraclarSabit%1").arg(i), i, ikon);
        connect(eylem, &QAction::triggered, this, [this, eylem] { emit OnSbtClick(eylem); });
    }
    if (!Tanimlar.isEmpty()) {
        QAction* ayirac = MenuItem->addSeparator();
        ayirac->setProperty("Tag", -1);
        // The separator is recorded as well, or each rebuild would leave another one behind.
        m_ogeler << ayirac;
    }
    for (int i = 0; i < Tanimlar.size(); ++i) {
        // Numbering restarts at 0: with 3 fixed and 2 user tools, the user's carry ItemNo 0 and 1.
        // The separate signals tell the two lists apart.
        QAction* eylem = ogeEkle(Tanimlar[i], QStringLiteral("AraclarTanim%1").arg(i), i,
                                 programIkonu(Tanimlar[i].dosyaAdi));
        connect(eylem, &QAction::triggered, this, [this, eylem] { emit OnTnmClick(eylem); });
    }
}

QList<QAction*> TVnAraclar::olusturulanOgeler() const
{
    QList<QAction*> ogeler;
    for (const QPointer<QAction>& oge : m_ogeler)
        if (oge)
            ogeler << oge.data();
    return ogeler;
}

void TVnAraclar::MenuDuzenle(const kurs::components::TVNFormHeader* renkKaynagi)
{
    {
        TK_VnAracMenuF pencere(*this);
        if (renkKaynagi) {
            pencere.VNFormHeader1->setStartColor(renkKaynagi->StartColor());
            pencere.VNFormHeader1->setEndColor(renkKaynagi->EndColor());
            pencere.VNFormHeader1->setTitleColor(renkKaynagi->TitleColor());
        }
        platform::ui::dialogPresenter().execModal(pencere);
    }
    // If writing throws, the rebuild is not reached: the menu keeps its old actions and the lists
    // keep the edits.
    WriteToolFiles();
    AraclarYukle();
}

} // namespace kurs::tools
