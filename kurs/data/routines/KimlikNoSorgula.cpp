/*
 * Looks up a person's ID number through a library loaded at run time and puts the answer into the
 * caller's data set. The long overload packs its arguments into a KimlikSorgusu for the one that
 * takes a path, which loads the library, resolves the export, calls it and hands the texts to
 * sonucuYaz. Sonuclar owns those texts for the length of one call. Nothing is returned: a result
 * shows as changed fields, or as a message when there is no data set.
 */
#include "kurs/data/routines/KimlikNoSorgula.h"

#include <array>
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QScopeGuard>

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "platform/db/AbstractDataSet.h"
#include "vatrapo/Vatrapo.h"

namespace kurs::data {

namespace {

constexpr int kYilYok = 1899;

// The five texts the library returns, freed as the library's header says.
struct Sonuclar {
    enum { Mesaj, Kimlik, Cilt, AileSira, Sira };
    std::array<char*, 5> metin{};

    ~Sonuclar()
    {
        for (char* m : metin)
            VatrapoMetinBirak(m);
    }
    // A pointer still null reads as an empty string, which sonucuYaz takes as no number found.
    QString operator[](int i) const { return QString::fromUtf8(metin[i]); }
};

void alanaYaz(platform::db::AbstractDataSet& veriKumesi, const QString& alan, const QString& deger)
{
    // The field name alone is tested: an empty deger is still written over what the field held.
    if (!alan.isEmpty())
        veriKumesi.setFieldValue(alan, deger);
}

void sonucuYaz(const KimlikSorgusu& sorgu, const Sonuclar& sonuc)
{
    const QString kimlikNo = sonuc[Sonuclar::Kimlik];
    if (kimlikNo.isEmpty())
        return;
    // The registry page is an outside party's: a number that fails the check digits is not stored.
    if (!KimlikNoGecerliMi(kimlikNo)) {
        BilgiMesaji(QStringLiteral("Sorgudan gelen T.C. Kimlik No geçersiz, kaydedilmedi : ") + kimlikNo);
        return;
    }
    if (!sorgu.veriKumesi) {
        BilgiMesaji(sonuc[Sonuclar::Mesaj]);
        return;
    }
    platform::db::AbstractDataSet& veriKumesi = *sorgu.veriKumesi;
    // No post follows the writes, so storing the edited row is up to the caller.
    veriKumesi.edit();
    alanaYaz(veriKumesi, sorgu.kimlikAlani, kimlikNo);
    alanaYaz(veriKumesi, sorgu.ciltAlani, sonuc[Sonuclar::Cilt]);
    alanaYaz(veriKumesi, sorgu.aileSiraAlani, sonuc[Sonuclar::AileSira]);
    alanaYaz(veriKumesi, sorgu.siraAlani, sonuc[Sonuclar::Sira]);
}

} // namespace

QString VatrapoKutuphaneYolu()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(kVatrapoKutuphanesi);
}

void KimlikNoSorgula(const QString& il, const QString& ilce, const QString& adi, const QString& soyadi,
                     const QString& babaAdi, const QString& anaAdi, int cinsiyet, const QDate& dogumTarihi,
                     platform::db::AbstractDataSet* veriKumesi, const QString& kimlikAlani,
                     const QString& ciltAlani, const QString& aileSiraAlani, const QString& siraAlani)
{
    // The braces fill KimlikSorgusu by position, so this order must match its members; two swapped
    // names would still compile.
    KimlikNoSorgula(VatrapoKutuphaneYolu(), {il, ilce, adi, soyadi, babaAdi, anaAdi, cinsiyet, dogumTarihi,
                                             veriKumesi, kimlikAlani, ciltAlani, aileSiraAlani, siraAlani});
}

void KimlikNoSorgula(const QString& kutuphaneYolu, const KimlikSorgusu& sorgu)
{
    // Only the file at this absolute path is loaded, never one found through the library search path.
    QLibrary kutuphane(QDir::isAbsolutePath(kutuphaneYolu) ? kutuphaneYolu : QString());
    // The web engine the library starts cannot be started twice in one process, so
    // its code stays mapped after the release.
    kutuphane.setLoadHints(QLibrary::PreventUnloadHint);
    if (kutuphane.fileName().isEmpty() || !kutuphane.load()) {
        BilgiMesaji(QStringLiteral("Vatrapo.dll yuklenemedi."));
        return;
    }
    const auto birak = qScopeGuard([&kutuphane] { kutuphane.unload(); });
    const auto execute2 = reinterpret_cast<VatrapoExecute2>(kutuphane.resolve("Execute2"));
    if (!execute2)
        return;
    const int yil = sorgu.dogumTarihi.isValid() ? sorgu.dogumTarihi.year() : kYilYok;
    // Declared after the guard and so destroyed before it runs: the texts are freed first, then
    // the library is released.
    Sonuclar sonuc;
    // The toUtf8 temporaries live until the end of this statement, so their pointers are valid
    // just for the call.
    execute2(sorgu.il.toUtf8().constData(), sorgu.ilce.toUtf8().constData(), sorgu.adi.toUtf8().constData(),
             sorgu.soyadi.toUtf8().constData(), sorgu.babaAdi.toUtf8().constData(),
             sorgu.anaAdi.toUtf8().constData(), sorgu.cinsiyet, yil, &sonuc.metin[Sonuclar::Mesaj],
             &sonuc.metin[Sonuclar::Kimlik], &sonuc.metin[Sonuclar::Cilt], &sonuc.metin[Sonuclar::AileSira],
             &sonuc.metin[Sonuclar::Sira]);
    sonucuYaz(sorgu, sonuc);
}

} // namespace kurs::data
