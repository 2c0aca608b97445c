#include "kurs/backup/VeritabaniDegisimi.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QList>
#include <QPair>
#include <QSaveFile>

namespace kurs::backup {

namespace {

QByteArray yerel(const QString& yol)
{
    return QFile::encodeName(yol);
}

QString sistemHatasi()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool varMi(const QString& yol)
{
    struct stat st {};
    return ::lstat(yerel(yol).constData(), &st) == 0;
}

// Whether the two names are one file (one set of data under two names).
bool ayniDosya(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    return ::stat(yerel(a).constData(), &sa) == 0 && ::stat(yerel(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Written to the disk, so that what follows a power cut finds it there.
void diskeYaz(const QString& yol, bool klasor)
{
    const int fd = ::open(yerel(yol).constData(), (klasor ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return; // a file of the database server this user cannot open: the server wrote it
    ::fsync(fd);
    ::close(fd);
}

// One rename that replaces the target whole, or changes nothing.
bool yeniAdVer(const QString& eski, const QString& yeni, QString* hata = nullptr)
{
    if (::rename(yerel(eski).constData(), yerel(yeni).constData()) == 0)
        return true;
    if (hata)
        *hata = QString::fromUtf8("%1, %2 olarak adlandırılamadı (%3)").arg(eski, yeni, sistemHatasi());
    return false;
}

QString notYolu(const QString& klasor)
{
    return QDir(klasor).filePath(kDegisimNotu);
}

// One line a file: the live file's name, a tab, its copy's name.
bool notuYaz(const QString& klasor, const QStringList& satirlar)
{
    QSaveFile f(notYolu(klasor));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(satirlar.join(QLatin1Char('\n')).toUtf8() + '\n');
    if (!f.commit())
        return false;
    diskeYaz(klasor, true);
    return true;
}

bool duzAd(const QString& ad)
{
    return !ad.isEmpty() && !ad.contains(QLatin1Char('/')) && ad != QLatin1String("..") && ad != QLatin1String(".");
}

// The live file and copy names of the note; only plain names of its folder are taken.
QList<QPair<QString, QString>> notuOku(const QString& klasor)
{
    QFile f(notYolu(klasor));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QPair<QString, QString>> adlar;
    for (const QByteArray& satir : f.readAll().split('\n')) {
        const QStringList parcalar = QString::fromUtf8(satir).split(QLatin1Char('\t'));
        if (parcalar.size() == 2 && duzAd(parcalar[0]) && duzAd(parcalar[1]))
            adlar.append({parcalar[0], parcalar[1]});
    }
    return adlar;
}

void notuSil(const QString& klasor)
{
    QFile::remove(notYolu(klasor));
    diskeYaz(klasor, true);
}

// A leftover old name that is another file than the live one is kept under
// a name of its own: it may be the only whole copy of those data.
QString eskiyiKenaraAl(const QString& eski)
{
    const QString ad = eski + QLatin1Char('.') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    return yeniAdVer(eski, ad) ? ad : QString();
}

// A free name beside the live file for its data kept aside.
QString kenarAdi(const QString& hedef)
{
    const QString ad = hedef + kBozukEki + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    QString aday = ad;
    for (int i = 2; varMi(aday); ++i)
        aday = ad + QLatin1Char('_') + QString::number(i);
    return aday;
}

} // namespace

QString geriYuklenenKopya(const QString& hedef, const QString& ek)
{
    return ek.isEmpty() ? hedef + kGeriYuklenenUzanti : hedef + QLatin1Char('.') + ek + kGeriYuklenenUzanti;
}

DegisimSonucu degisimiYap(const QStringList& hedefler, const std::function<QString()>& kullanimda, const QString& ek,
                          const QStringList& kenaraAlinacaklar)
{
    DegisimSonucu sonuc;
    if (hedefler.isEmpty()) {
        sonuc.hata = QString::fromUtf8("Yerine konacak veritabanı yok");
        return sonuc;
    }
    const QString klasor = QFileInfo(hedefler.first()).absolutePath();
    for (const QString& hedef : hedefler) {
        if (!varMi(geriYuklenenKopya(hedef, ek))) {
            sonuc.hata = QString::fromUtf8("%1 için geri yüklenen kopya yok").arg(QFileInfo(hedef).fileName());
            return sonuc;
        }
    }
    // The old data stay under a second name until the whole set has changed.
    QStringList baglananlar;
    QStringList kenarda;
    const auto baglantilariSil = [&baglananlar, &kenarda] {
        for (const QString& e : std::as_const(baglananlar))
            QFile::remove(e);
        for (const QString& k : std::as_const(kenarda))
            QFile::remove(k);
    };
    for (const QString& hedef : hedefler) {
        const QString eski = hedef + kEskiUzanti;
        if (varMi(eski)) {
            if (ayniDosya(eski, hedef)) {
                QFile::remove(eski);
            } else if (eskiyiKenaraAl(eski).isEmpty()) {
                baglantilariSil();
                sonuc.hata = QString::fromUtf8("önceki geri yüklemeden kalan %1 kenara alınamadı (%2)")
                                 .arg(eski, sistemHatasi());
                return sonuc;
            }
        }
        if (!varMi(hedef))
            continue;
        if (::link(yerel(hedef).constData(), yerel(eski).constData()) != 0) {
            const QString neden = sistemHatasi();
            baglantilariSil();
            sonuc.hata = QString::fromUtf8("%1 için yedek ad verilemedi (%2)").arg(hedef, neden);
            return sonuc;
        }
        baglananlar << eski;
        if (kenaraAlinacaklar.contains(hedef)) {
            const QString kenar = kenarAdi(hedef);
            if (::link(yerel(hedef).constData(), yerel(kenar).constData()) != 0) {
                const QString neden = sistemHatasi();
                baglantilariSil();
                sonuc.hata = QString::fromUtf8("%1, %2 olarak kenara alınamadı (%3)").arg(hedef, kenar, neden);
                return sonuc;
            }
            kenarda << kenar;
        }
    }
    for (const QString& hedef : hedefler)
        diskeYaz(geriYuklenenKopya(hedef, ek), false);
    // The last look before the switch: a desk that logged in meanwhile keeps the old set.
    if (kullanimda) {
        if (const QString kim = kullanimda(); !kim.isEmpty()) {
            baglantilariSil();
            sonuc.hata = kim;
            return sonuc;
        }
    }
    QStringList satirlar;
    for (const QString& hedef : hedefler)
        satirlar << QFileInfo(hedef).fileName() + QLatin1Char('\t') + QFileInfo(geriYuklenenKopya(hedef, ek)).fileName();
    if (!notuYaz(klasor, satirlar)) {
        baglantilariSil();
        sonuc.hata = QString::fromUtf8("%1 klasörüne yazılamadı").arg(klasor);
        return sonuc;
    }
    QStringList degisen;
    QString hata;
    for (const QString& hedef : hedefler) {
        if (!yeniAdVer(geriYuklenenKopya(hedef, ek), hedef, &hata))
            break;
        degisen << hedef;
    }
    if (degisen.size() == hedefler.size()) {
        diskeYaz(klasor, true);
        // The new set is in place and was checked whole: the old names can go,
        // before the note, which still names them if this is cut off; the
        // files kept aside stay.
        sonuc.kenaraAlinanlar = kenarda;
        kenarda.clear();
        baglantilariSil();
        diskeYaz(klasor, true);
        notuSil(klasor);
        sonuc.basarili = true;
        return sonuc;
    }
    // One file could not take its copy: the ones switched get their old data back.
    QStringList geriAlinamayan;
    for (const QString& hedef : std::as_const(degisen)) {
        const QString eski = hedef + kEskiUzanti;
        const bool geriAlindi = baglananlar.contains(eski) ? yeniAdVer(eski, hedef)
                                                           : yeniAdVer(hedef, geriYuklenenKopya(hedef, ek));
        if (!geriAlindi)
            geriAlinamayan << hedef;
    }
    if (geriAlinamayan.isEmpty()) {
        // Every live file is the old one again; the copies already switched are gone with the renames back.
        diskeYaz(klasor, true);
        notuSil(klasor);
        baglantilariSil();
        sonuc.hata = hata;
        return sonuc;
    }
    // The note stays: the next start finishes the switch to the checked set.
    sonuc.canliDokunulmadi = false;
    sonuc.kenaraAlinanlar = kenarda;
    sonuc.hata = QString::fromUtf8("%1; geri alınamayan: %2 (yeni veriler yerinde; eski veriler %3 uzantılı "
                                   "dosyada; program yeniden açıldığında değişim tamamlanır)")
                     .arg(hata, geriAlinamayan.join(QStringLiteral(", ")), kEskiUzanti);
    return sonuc;
}

QString yarimKalanDegisimiTamamla(const QString& klasor, const std::function<bool(const QString& bilet)>& canliBilet)
{
    QStringList yapilan;
    const auto notta = notuOku(klasor);
    const bool notVar = varMi(notYolu(klasor));
    if (notVar) {
        // The note is written only once every copy was checked: the switch goes forward.
        QStringList kalan;
        for (const auto& [ad, kopyaAdi] : notta) {
            const QString hedef = QDir(klasor).filePath(ad);
            const QString kopya = QDir(klasor).filePath(kopyaAdi);
            if (!varMi(kopya))
                continue;
            QString hata;
            if (yeniAdVer(kopya, hedef, &hata))
                yapilan << QString::fromUtf8("%1 geri yüklenen kopyasıyla değiştirildi").arg(hedef);
            else
                kalan << hata;
        }
        if (!kalan.isEmpty())
            return QString::fromUtf8("Yarım kalan geri yükleme tamamlanamadı: ") + kalan.join(QStringLiteral("; "));
        diskeYaz(klasor, true);
        notuSil(klasor);
        for (const auto& ad : notta)
            QFile::remove(QDir(klasor).filePath(ad.first) + kEskiUzanti);
    }
    const QDir d(klasor);
    for (const QString& ad : d.entryList({QStringLiteral("*") + kEskiUzanti}, QDir::Files | QDir::Hidden)) {
        const QString eski = d.filePath(ad);
        const QString hedef = eski.chopped(kEskiUzanti.size());
        if (!varMi(hedef)) {
            if (yeniAdVer(eski, hedef))
                yapilan << QString::fromUtf8("%1 eski adından geri alındı").arg(hedef);
        } else if (ayniDosya(eski, hedef)) {
            QFile::remove(eski);
        }
    }
    // Copies of a restore that never reached its switch are no database of the installation. A
    // client's copies carry its ticket and, while that ticket is live, may still be written for
    // its restore in progress: those stay.
    static const QRegularExpression biletli(QStringLiteral("\\.([0-9a-f]{32})") +
                                            QRegularExpression::escape(kGeriYuklenenUzanti) + u'$');
    for (const QString& ad : d.entryList({QStringLiteral("*") + kGeriYuklenenUzanti}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = biletli.match(ad);
        if (!m.hasMatch() || !canliBilet || !canliBilet(m.captured(1)))
            QFile::remove(d.filePath(ad));
    }
    return yapilan.join(QStringLiteral("; "));
}

} // namespace kurs::backup
