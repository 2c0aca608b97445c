/*
 * Fills the link menu from the table's rows and decides what may be done with a link's address.
 * adresTuru sorts an address into web, local file, program or invalid, and both the editor's
 * warning and webAdresiniAc act on its answer, so the two agree on the kind.
 */
#include "kurs/weblinks/WebBaglantilari.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

#include "kurs/components/services/UrlOpener.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/FileOpener.h"

namespace kurs::weblinks {

void webMenusunuKur(QMenu* menu, const QList<WebSatiri>& satirlar, const std::function<void(qint64)>& tikla)
{
    const QList<QAction*> eskiler = menu->actions();
    for (qsizetype i = eskiler.size() - 1; i >= 0; --i) {
        if (eskiler[i]->objectName() == kWebYonetimAdi)
            continue;
        // removeAction() only detaches an action. Those owned by the menu are deleted too, or they
        // would pile up as its children at each rebuild; an action with another parent is left to
        // its owner.
        menu->removeAction(eskiler[i]);
        if (eskiler[i]->parent() == menu)
            delete eskiler[i];
    }
    int sira = 0;
    for (const WebSatiri& s : satirlar) {
        auto* oge = new QAction(s.tanimi, menu);
        oge->setObjectName(kWebMenuAdi + QString::number(++sira));
        oge->setToolTip(s.url);
        oge->setStatusTip(s.url);
        oge->setProperty("ImageIndex", kWebResimIndeksi);
        oge->setProperty("Tag", s.konum == 1 ? kWebSagKonumTag : 0);
        // The row is found again by its key: titles may repeat or carry "&".
        oge->setData(s.blkodu);
        const qint64 anahtar = s.blkodu;
        // The routine and the key are captured by value, so a click works after `satirlar` and the
        // caller's function object are gone.
        QObject::connect(oge, &QAction::triggered, menu, [tikla, anahtar] {
            if (tikla)
                tikla(anahtar);
        });
        menu->addAction(oge);
    }
}

namespace {

// The ending is judged by name alone, so "liste.pdf.EXE" counts as a program even when no such
// file exists. Other names count only when the file exists and is executable; isFile() keeps
// folders out, which often carry the execute permission.
bool programMi(const QFileInfo& dosya)
{
    static const QStringList uzantilar{
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("msi"), QStringLiteral("scr"), QStringLiteral("pif"), QStringLiteral("lnk"),
        QStringLiteral("vbs"), QStringLiteral("js"),  QStringLiteral("ps1"), QStringLiteral("sh"),
        QStringLiteral("desktop"), QStringLiteral("jar"), QStringLiteral("appimage")};
    if (uzantilar.contains(dosya.suffix().toLower()))
        return true;
    return dosya.isFile() && dosya.isExecutable();
}

QString yerelYol(const QString& url)
{
    const QString s = url.trimmed();
    const QUrl u(s);
    if (u.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
        return u.toLocalFile();
    if (s.startsWith(QLatin1Char('/')) || s.startsWith(QLatin1String("\\\\")) ||
        (s.size() > 2 && s.at(0).isLetter() && s.at(1) == QLatin1Char(':')))
        return s;
    return {};
}

} // namespace

// A path to a missing file is still YerelDosya unless its ending names a program; existence is
// checked only on opening.
AdresTuru adresTuru(const QString& url)
{
    const QString s = url.trimmed();
    if (kurs::components::isOpenableAddress(QUrl(s, QUrl::StrictMode)))
        return AdresTuru::Web;
    const QString yol = yerelYol(s);
    if (yol.isEmpty())
        return AdresTuru::Gecersiz;
    return programMi(QFileInfo(yol)) ? AdresTuru::Program : AdresTuru::YerelDosya;
}

QString adresUyarisi(const QString& url)
{
    switch (adresTuru(url)) {
    case AdresTuru::Web:
        return {};
    case AdresTuru::YerelDosya:
        return QString::fromUtf8("Bu adres bir yerel dosyadır; açılmadan önce onayınız sorulacak.");
    case AdresTuru::Program:
        return QString::fromUtf8("Bu adres bir program dosyasıdır; programlar bu menüden çalıştırılmaz.");
    case AdresTuru::Gecersiz:
        break;
    }
    return QString::fromUtf8("Sayfa adresi http://, https://, mailto: ile ya da bir dosya yolu ile başlamalıdır.");
}

bool webAdresiniAc(const QString& url)
{
    switch (adresTuru(url)) {
    case AdresTuru::Web:
        return kurs::components::openAddress(QUrl(url.trimmed(), QUrl::StrictMode));
    case AdresTuru::YerelDosya: {
        const QString yol = yerelYol(url);
        if (!QFileInfo::exists(yol)) {
            kurs::data::BilgiMesaji(yol + QString::fromUtf8(" dosyası bulunamadı..."));
            return false;
        }
        // Any answer other than mrYes, a closed question included, leaves the file unopened.
        if (kurs::data::SoruSor(QLatin1Char('"') + yol + QLatin1Char('"') +
                                QString::fromUtf8("\r\ndosyası açılacak. Devam etmek istiyormusunuz ?"), 256) != platform::ui::mrYes)
            return false;
        return platform::ui::fileOpener().open(yol);
    }
    case AdresTuru::Program:
        kurs::data::BilgiMesaji(QString::fromUtf8("Program dosyaları WEB sayfası olarak açılamaz."));
        return false;
    case AdresTuru::Gecersiz:
        break;
    }
    kurs::data::BilgiMesaji(QString::fromUtf8("Web Sayfa Tanımında Problem Var"));
    return false;
}

} // namespace kurs::weblinks
