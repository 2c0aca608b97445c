/*
 * Builds the names of a set's folder and files, writes and reads the text record of a run, and
 * lists or removes what is on disk. A record passes from yeniKayit through kayitMetni to kayitYaz,
 * and comes back through satirlar and kayitOku, so the order of fields in kayitMetni and the
 * indexes in kayitOku must change together. The folder's name ties a set to its record: setiSil
 * derives the record's file name from it. The functions share no state beyond the disk and the
 * constant formats.
 */
#include "kurs/backup/YedekSeti.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "kurs/components/files/VnFindFile.h"
#include "platform/files/AtomicFile.h"
#include "platform/text/Cp1254.h"

namespace kurs::backup {

namespace {

const QString kTarihBicimi = QStringLiteral("dd.MM.yyyy");
const QString kSaatBicimi = QStringLiteral("HH:mm:ss");

QStringList satirlar(const QByteArray& bytes)
{
    QString text = platform::text::fromCp1254(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The CR LF that ends the last line leaves one empty piece after the split. Just that one is
    // dropped, so a record whose fifth field is empty still gives five lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QString yedekDamgasi(const QDateTime& an)
{
    return an.toString(QStringLiteral("yyyyMMdd_HHmm"));
}

QString yedekKlasoru(const QString& hedefDizin, const QString& damga, bool otomatik)
{
    const QDir hedef(hedefDizin);
    QString klasor = hedef.filePath(damga);
    // A manual run leaves the loop at once with the plain stamp. For an automatic one, if
    // "20240520_0930" and "20240520_0930_2" exist, n reaches 3 and "20240520_0930_3" is returned.
    // The folder is not created here.
    for (int n = 2; otomatik && QFileInfo::exists(klasor); ++n)
        klasor = hedef.filePath(damga + QLatin1Char('_') + QString::number(n));
    return klasor;
}

QString yedekDosyaAdi(const QString& veritabaniDosyasi)
{
    return QFileInfo(veritabaniDosyasi).fileName().chopped(4) + QStringLiteral(".IBK");
}

QString kayitDosyaAdi(const QString& setAdi)
{
    return QStringLiteral("BACKUP_") + setAdi + QStringLiteral(".IBD");
}

YedekKaydi yeniKayit(const QString& tur, const QDateTime& an, const QString& kaynak, const QString& hedef)
{
    YedekKaydi k;
    k.tur = tur;
    k.tarih = an.date().toString(kTarihBicimi);
    k.saat = an.time().toString(kSaatBicimi);
    k.kaynak = kaynak;
    k.hedef = hedef;
    return k;
}

QByteArray kayitMetni(const YedekKaydi& kayit)
{
    QByteArray bytes;
    for (const QString& line : {kayit.tur, kayit.tarih, kayit.saat, kayit.kaynak, kayit.hedef})
        bytes += platform::text::toCp1254(line) + "\r\n";
    return bytes;
}

// The owner's execute bit is what lets the folder be entered; without it the files inside could
// not be opened.
bool sahibineOzelKlasor(const QString& klasor)
{
    return QFile::setPermissions(klasor, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool sahibineOzelDosya(const QString& dosya)
{
    return QFile::setPermissions(dosya, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The mode is set only after a successful write, so false can also mean that the record is there
// but its mode could not be set.
bool kayitYaz(const QString& yol, const YedekKaydi& kayit)
{
    return platform::files::writeFileAtomically(yol, kayitMetni(kayit)) && sahibineOzelDosya(yol);
}

YedekKaydi kayitOku(const QString& yol)
{
    QFile file(yol);
    if (!file.open(QIODevice::ReadOnly))
        throw KayitOkumaHatasi{QString::fromUtf8("%1 okunamadı: %2").arg(yol, file.errorString())};
    const QStringList lines = satirlar(file.readAll());
    // Lines after the fifth are ignored; fewer would make the indexes below run past the list.
    if (lines.size() < 5)
        throw KayitOkumaHatasi{QString::fromUtf8("%1 geçerli bir yedekleme bilgi dosyası değil (%2 satır).")
                                   .arg(yol)
                                   .arg(lines.size())};
    YedekKaydi k;
    k.tur = lines[0];
    k.tarih = lines[1];
    k.saat = lines[2];
    k.kaynak = lines[3];
    k.hedef = lines[4];
    k.dosya = yol;
    return k;
}

KayitListesi kayitlariListele(const QString& kayitKlasoru, bool klasoruGorulen)
{
    KayitListesi liste;
    kurs::components::TVnFindFile bul;
    bul.CurDirectory = kayitKlasoru;
    bul.FileName = QStringLiteral("*.IBD");
    bul.ScanFiles(false, true);
    for (const QString& yol : std::as_const(bul.Files)) {
        try {
            YedekKaydi k = kayitOku(yol);
            if (!klasoruGorulen || QFileInfo(k.hedef).isDir())
                liste.kayitlar << k;
        } catch (const KayitOkumaHatasi& e) {
            liste.hata = kKayitOkunamadiMesaji + QStringLiteral("\r\n") + e.mesaj;
            break;
        }
    }
    return liste;
}

QString geriYuklemeHedefi(const QString& veriKlasoru, const QString& yedekDosyasi)
{
    const QString ad = QFileInfo(yedekDosyasi).fileName().chopped(4);
    // The name must stay inside the data folder: KURS.IBK gives KURS.FDB there, while ".IBK"
    // leaves an empty name and is refused, as is a name that starts with a dot. The backslash is
    // tested too because it is an ordinary character in a file name on some platforms.
    if (ad.isEmpty() || ad.startsWith(QLatin1Char('.')) || ad.contains(QLatin1Char('/')) ||
        ad.contains(QLatin1Char('\\')))
        return {};
    return QDir(veriKlasoru).filePath(ad + QStringLiteral(".FDB"));
}

bool ayniKlasor(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    // canonicalFilePath resolves symbolic links but is empty for a missing path, which would make
    // two different missing folders look equal. Those are compared by their cleaned absolute path.
    const QString ca = fa.exists() ? fa.canonicalFilePath() : QDir::cleanPath(fa.absoluteFilePath());
    const QString cb = fb.exists() ? fb.canonicalFilePath() : QDir::cleanPath(fb.absoluteFilePath());
    return ca == cb;
}

namespace {

// The parts of a set's name between "_": "..._0930" comes before "..._0930_2",
// that before "..._0930_10", and an old unpadded stamp before a padded one.
bool oncekiSetMi(const QString& a, const QString& b)
{
    const QStringList pa = a.split(QLatin1Char('_'));
    const QStringList pb = b.split(QLatin1Char('_'));
    for (qsizetype i = 0; i < qMin(pa.size(), pb.size()); ++i) {
        bool sa = false, sb = false;
        const qulonglong na = pa[i].toULongLong(&sa);
        const qulonglong nb = pb[i].toULongLong(&sb);
        // Compared as numbers, 2024520 comes before 20240521; as text it would come after, since
        // '5' is greater than '0'. Equal numbers written differently, such as "930" and "0930",
        // leave the decision to the next part.
        if (sa && sb && na != nb)
            return na < nb;
        if (!(sa && sb) && pa[i] != pb[i])
            return pa[i] < pb[i];
    }
    return pa.size() < pb.size();
}

} // namespace

// The folder must be given without a trailing slash, or fileName() is empty and the record's name
// is not found.
void setiSil(const QString& setKlasoru, const QString& kayitKlasoru)
{
    if (!kayitKlasoru.isEmpty())
        QFile::remove(QDir(kayitKlasoru).filePath(kayitDosyaAdi(QFileInfo(setKlasoru).fileName())));
    QDir(setKlasoru).removeRecursively();
}

QStringList eskiSetleriSil(const QString& hedefDizin, const QString& onEk, int tutulan, const QString& kayitKlasoru)
{
    const QDir kok(hedefDizin);
    QStringList adlar = kok.entryList({onEk + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(adlar.begin(), adlar.end(), oncekiSetMi);
    QStringList silinen;
    // The list runs from oldest to newest, so removal stops when `tutulan` names are left: with 7
    // sets and 5 to keep, indexes 0 and 1 go. A negative count works as 0 and removes every match.
    for (qsizetype i = 0; i + qMax(0, tutulan) < adlar.size(); ++i) {
        setiSil(kok.filePath(adlar[i]), kayitKlasoru);
        silinen << kok.filePath(adlar[i]);
    }
    return silinen;
}

} // namespace kurs::backup
