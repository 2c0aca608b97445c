/*
 * Packs files into zlib streams for a blob field and unpacks them to show, print, open or edit.
 * The blobKodla calls feed a Kodlayici and the blobCoz calls run through coz. DosyaKaydet takes a
 * file into a row; BlobDosyaAc takes a row's content out to a picture place or a temporary file
 * and, after an edit, back through geriKaydet, which calls DosyaKaydet again. Folders of files
 * opened only for reading wait in acikKlasorler, shared by the whole process, until
 * GeciciDosyalariSil empties it.
 */
#include "kurs/data/routines/DosyaBlob.h"

#include <climits>
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <vector>
#include <zlib.h>

#include "kurs/data/openforms/ResimAlani.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ResimRutinleri.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/SilentAbort.h"
#include "platform/uicore/FileOpener.h"

namespace kurs::data {

namespace {

// Pieces in which files and streams pass through the compressor; big enough
// that the per-call cost of zlib and QIODevice does not show.
constexpr qsizetype kParca = 64 * 1024;

// Stored blobs are far below 4 GiB; zlib counts its buffers in uInt.
uInt zlibBoyu(qsizetype n)
{
    // The test comes before the narrowing cast: with a 32-bit uInt, a length of 4 GiB + 1 would
    // otherwise turn into 1 and nearly all the data would be dropped silently.
    if (n < 0 || quint64(n) > UINT_MAX)
        throw DosyaBlobHatasi(QStringLiteral("Dosya saklanamayacak kadar büyük."));
    return uInt(n);
}

QString zlibMetni(const z_stream& z, int rc)
{
    // zlib fills msg only for some errors, so the bare return code stands in for it, as in "zlib
    // -2".
    return z.msg ? QString::fromLatin1(z.msg) : QStringLiteral("zlib %1").arg(rc);
}

// One deflate stream per object: ekle any number of times, then bitir once. The output gathers in
// m_cikti, which bitir gives away, so the object is spent afterwards.
class Kodlayici {
  public:
    explicit Kodlayici(qsizetype tahminiBoy)
    {
        // Window bits of 15 ask for the zlib wrapper (header and Adler-32) rather than raw deflate
        // or gzip; coz opens its stream with the same 15. A throw here skips the destructor, which
        // has no stream to end yet.
        if (deflateInit2(&m_z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw DosyaBlobHatasi(QStringLiteral("Sıkıştırıcı başlatılamadı."));
        // Reserving the worst-case size spares repeated regrowth. An estimate of 0 means the size
        // is unknown, and the array then grows as it goes.
        if (tahminiBoy > 0)
            m_cikti.reserve(qsizetype(deflateBound(&m_z, uLong(tahminiBoy))));
    }
    ~Kodlayici() { deflateEnd(&m_z); }
    // zlib's inner state belongs to this one z_stream, and a copy would make two destructors free
    // it twice.
    Kodlayici(const Kodlayici&) = delete;
    Kodlayici& operator=(const Kodlayici&) = delete;

    void ekle(const char* veri, qsizetype boy)
    {
        // Slices of at most 64 MiB keep avail_in within uInt for any length: 150 MiB goes in as
        // 64, 64 and 22. A length of 0 does nothing.
        while (boy > 0) {
            const uInt parca = zlibBoyu(qMin<qsizetype>(boy, kParca * 1024));
            m_z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(veri));
            m_z.avail_in = parca;
            // Returns only when the slice is used up, so the pointer may advance by the whole
            // slice and the caller may reuse its buffer.
            calistir(Z_NO_FLUSH);
            veri += parca;
            boy -= parca;
        }
    }

    QByteArray bitir()
    {
        m_z.next_in = nullptr;
        m_z.avail_in = 0;
        calistir(Z_FINISH);
        // A member is not moved implicitly on return; without std::move the whole compressed
        // result would be copied.
        return std::move(m_cikti);
    }

  private:
    // Runs deflate until it has taken all input (or, finishing, written the
    // whole stream): a call that leaves room in the output is done.
    void calistir(int flush)
    {
        // Each round adds 64 KiB of room, then trims what deflate left unused. A completely filled
        // piece may mean more output is waiting, hence another round.
        do {
            const qsizetype dolu = m_cikti.size();
            m_cikti.resize(dolu + kParca);
            m_z.next_out = reinterpret_cast<Bytef*>(m_cikti.data() + dolu);
            m_z.avail_out = uInt(kParca);
            const int rc = deflate(&m_z, flush);
            m_cikti.resize(dolu + kParca - qsizetype(m_z.avail_out));
            // Z_BUF_ERROR is let through on purpose: it comes when the round before filled its
            // piece exactly and nothing was left to write.
            if (rc == Z_STREAM_ERROR)
                throw DosyaBlobHatasi(QStringLiteral("Sıkıştırma hatası: ") + zlibMetni(m_z, rc));
        } while (m_z.avail_out == 0);
    }

    // The zeroed struct leaves zalloc, zfree and opaque null, which selects zlib's own allocator.
    z_stream m_z{};
    QByteArray m_cikti;
};

// Hands the unpacked data to yaz in pieces of up to 64 KiB. The checksum is only tested at the end
// of the stream, so with a damaged blob yaz may already have received part of the data when the
// exception comes.
template <typename Yazici> void coz(const QByteArray& blob, Yazici&& yaz)
{
    if (blob.isEmpty())
        return;
    z_stream z{};
    if (inflateInit2(&z, 15) != Z_OK)
        throw DosyaBlobHatasi(QStringLiteral("Açıcı başlatılamadı."));
    // Also ends the stream when yaz throws, as the device version of blobCoz does on a failed
    // write.
    const auto bitir = qScopeGuard([&z] { inflateEnd(&z); });
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(blob.constData()));
    z.avail_in = zlibBoyu(blob.size());
    std::unique_ptr<char[]> tampon(new char[kParca]);
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(tampon.get());
        z.avail_out = uInt(kParca);
        const int rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            // The whole blob was given at the start and the output is renewed each round, so no
            // progress can only mean that the input ran out before the stream's end.
            const QString neden = rc == Z_BUF_ERROR ? QStringLiteral("veri eksik") : zlibMetni(z, rc);
            throw DosyaBlobHatasi(QStringLiteral("Saklı dosya açılamadı (%1).").arg(neden));
        }
        yaz(tampon.get(), kParca - qsizetype(z.avail_out));
        if (rc == Z_STREAM_END)
            return;
    }
}

// --- temporary folders

std::vector<std::unique_ptr<QTemporaryDir>>& acikKlasorler()
{
    // Destroying a QTemporaryDir deletes its folder, so membership here is what keeps an opened
    // file on disk.
    static std::vector<std::unique_ptr<QTemporaryDir>> klasorler;
    return klasorler;
}

// A folder of its own for one stored file: under the installation's Temp
// folder, else under the system's.
std::unique_ptr<QTemporaryDir> geciciKlasor()
{
    // QTemporaryDir replaces the X's with random letters, so two stored files of the same name do
    // not meet. TempDizini already ends with a slash.
    auto klasor = std::make_unique<QTemporaryDir>(TempDizini() + QStringLiteral("Dosya-XXXXXX"));
    if (!klasor->isValid())
        klasor = std::make_unique<QTemporaryDir>();
    if (!klasor->isValid())
        throw DosyaBlobHatasi(QStringLiteral("Geçici klasör oluşturulamadı: ") + klasor->errorString());
    return klasor;
}

// Written for the owner only, never executable.
void dosyaYaz(const QString& yol, const QByteArray& veri)
{
    QFile dosya(yol);
    // NewOnly refuses a name that exists already instead of overwriting it.
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::NewOnly) || dosya.write(veri) != veri.size())
        throw DosyaBlobHatasi(QStringLiteral("%1 yazılamadı: %2").arg(yol, dosya.errorString()));
    dosya.close();
    dosya.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Compares content, not file times: a program that saves the same bytes again causes no write to
// the database.
bool dosyaDegisti(const QString& yol, const QByteArray& onceki)
{
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly))
        return false; // gone: nothing to store
    return dosya.readAll() != onceki;
}

// Printing hands the file to the print spooler of the desktop.
bool dosyayiYazdir(const QString& yol)
{
    return platform::ui::fileOpener().open(QStringLiteral("lp"), {yol});
}

// Data that does not decode leaves the place empty without an error, unlike BlobResmiGoster,
// because BlobDosyaAc may still go on to open the file.
void resmiGoster(ResimAlani& resim, const QByteArray& veri)
{
    resim.temizle();
    const QImage grafik = GrafikOku(veri, resim.boyut());
    if (!grafik.isNull())
        resim.resmiGoster(grafik);
}

const QString kDosyaAnahtar = QStringLiteral("BLKODU");

QString hataMetni(const std::exception& hata)
{
    if (dynamic_cast<const platform::db::SilentAbort*>(&hata))
        return {}; // the user was told already
    if (const auto* db = dynamic_cast<const platform::db::DbError*>(&hata))
        return db->isConnectionLost() ? kBaglantiKoptuMesaji : db->message();
    // DosyaBlobHatasi stores its text with toStdString, which is UTF-8.
    return QString::fromUtf8(hata.what());
}

// The blob field of the row the file was opened from, that row current again.
// A data set closed meanwhile (its connection was made anew) is opened and the
// row found by its key; a row no longer there was deleted by another user.
platform::db::Field& satiraDon(platform::db::AbstractDataSet& ds, const QString& alanAdi, const QVariant& anahtar)
{
    if (!ds.isActive())
        ds.open();
    // Without a key the current row is taken as it stands. The row is searched for only when the
    // data set is empty or stands on another row, and isEmpty comes first so that no value is read
    // without a row.
    if (anahtar.isValid() && !anahtar.isNull() &&
        (ds.isEmpty() || ds.fieldValue(kDosyaAnahtar) != anahtar) && !ds.locate(kDosyaAnahtar, anahtar))
        throw platform::db::DbError(kKayitSilindiMesaji);
    // Callers carry the field's name, not the Field, across a reopen, so it is looked up afresh.
    return *ds.field(alanAdi);
}

// DosyaKaydet may fail with the row still in edit state; this leaves that state before the user is
// asked. An exception must not escape, or the retry loop of geriKaydet would end.
void duzenlemedenCik(platform::db::AbstractDataSet& ds)
{
    try {
        if (ds.isEditing())
            ds.cancel();
    } catch (const std::exception&) {
        // a broken connection: the next try starts from the row again
    }
}

// Stores the edited file back into its row. Until that succeeds the file is
// the only copy of the user's work: it stays in its folder, and the user is
// told where and may try again (after the connection is back, say).
void geriKaydet(const QString& yol, platform::db::Field& blobAlani, QTemporaryDir& klasor)
{
    // Name and key are taken before the first try, while the row is still current; after a failure
    // the data set may be closed or stand elsewhere.
    platform::db::AbstractDataSet& ds = *blobAlani.dataSet();
    const QString alanAdi = blobAlani.fieldName();
    const QVariant anahtar = ds.findField(kDosyaAnahtar) ? ds.fieldValue(kDosyaAnahtar) : QVariant();
    for (;;) {
        try {
            DosyaKaydet(yol, {}, satiraDon(ds, alanAdi, anahtar), false);
            // Undoes the false set by an earlier failed try, so a retry that succeeds still
            // removes the folder.
            klasor.setAutoRemove(true);
            return;
        } catch (const std::exception& hata) {
            duzenlemedenCik(ds);
            // Set before the question is shown, so the folder survives however the question ends.
            klasor.setAutoRemove(false);
            if (SoruSor(kGeriYazilamadiMesaji.arg(hataMetni(hata), QDir::toNativeSeparators(yol))) !=
                platform::ui::mrYes)
                return;
        }
    }
}

} // namespace

// ------------------------------------------------------------------ codec

QByteArray blobKodla(const QByteArray& veri)
{
    Kodlayici k(veri.size());
    k.ekle(veri.constData(), veri.size());
    return k.bitir();
}

QByteArray blobKodla(QIODevice& kaynak)
{
    // A sequential device cannot tell its size, so nothing is reserved for it; otherwise only the
    // part after the current position counts.
    Kodlayici k(kaynak.isSequential() ? 0 : kaynak.size() - kaynak.pos());
    std::unique_ptr<char[]> tampon(new char[kParca]);
    for (;;) {
        const qint64 n = kaynak.read(tampon.get(), kParca);
        if (n < 0)
            throw DosyaBlobHatasi(QStringLiteral("Dosya okunamadı: ") + kaynak.errorString());
        if (n == 0)
            break;
        k.ekle(tampon.get(), n);
    }
    return k.bitir();
}

QByteArray blobCoz(const QByteArray& blob)
{
    QByteArray veri;
    veri.reserve(blob.size() * 2);
    coz(blob, [&veri](const char* p, qsizetype n) { veri.append(p, n); });
    return veri;
}

void blobCoz(const QByteArray& blob, QIODevice& hedef)
{
    // A short write counts as a failure. What was written before it stays in the device.
    coz(blob, [&hedef](const char* p, qsizetype n) {
        if (hedef.write(p, n) != n)
            throw DosyaBlobHatasi(QStringLiteral("Dosya yazılamadı: ") + hedef.errorString());
    });
}

// ------------------------------------------------------------------ names

QString dosyaUzantisi(const QString& dosyaAdi)
{
    const qsizetype nokta = dosyaAdi.lastIndexOf(u'.');
    const qsizetype ayirac = qMax(dosyaAdi.lastIndexOf(u'/'), dosyaAdi.lastIndexOf(u'\\'));
    // A dot before the last separator belongs to a folder: "a.b/c" has its dot at 1 and its slash
    // at 3, so there is no extension.
    if (nokta < 0 || nokta < ayirac)
        return {};
    return dosyaAdi.mid(nokta).toLower();
}

QString saklanacakDosyaAdi(const QString& dosyaAdi, int enFazla)
{
    if (enFazla <= 0 || dosyaAdi.size() <= enFazla)
        return dosyaAdi;
    const qsizetype uzantiBoyu = dosyaUzantisi(dosyaAdi).size();
    // "Rapor2024.pdf" with room for 10: the extension takes 4, the body keeps 6, and the result is
    // "Rapor2.pdf".
    const qsizetype govde = enFazla - uzantiBoyu;
    if (uzantiBoyu == 0 || govde < 1)
        return dosyaAdi.left(enFazla);
    // A character outside the 16-bit range is not split in two.
    const qsizetype kesim = dosyaAdi.at(govde - 1).isHighSurrogate() ? govde - 1 : govde;
    return dosyaAdi.left(kesim) + dosyaAdi.right(uzantiBoyu);
}

bool calistirilabilirDosyaMi(const QString& dosyaAdi, const QByteArray& icerik)
{
    static const QStringList uzantilar = {
        QStringLiteral(".desktop"), QStringLiteral(".sh"),   QStringLiteral(".bash"),     QStringLiteral(".zsh"),
        QStringLiteral(".csh"),     QStringLiteral(".ksh"),  QStringLiteral(".py"),       QStringLiteral(".pl"),
        QStringLiteral(".rb"),      QStringLiteral(".run"),  QStringLiteral(".bin"),      QStringLiteral(".appimage"),
        QStringLiteral(".jar"),     QStringLiteral(".exe"),  QStringLiteral(".com"),      QStringLiteral(".bat"),
        QStringLiteral(".cmd"),     QStringLiteral(".msi"),  QStringLiteral(".vbs"),      QStringLiteral(".ps1"),
        QStringLiteral(".deb"),     QStringLiteral(".rpm"),  QStringLiteral(".flatpakref")};
    // The extension arrives in lower case, so ".EXE" matches too. The ELF mark is written as two
    // literals because the E would otherwise be read as another hex digit of \x7f.
    return uzantilar.contains(dosyaUzantisi(dosyaAdi)) || icerik.startsWith("#!") || icerik.startsWith("\x7f" "ELF");
}

bool yazdirilabilirDosyaMi(const QString& dosyaAdi)
{
    const QString uzanti = dosyaUzantisi(dosyaAdi);
    return uzanti == QStringLiteral(".pdf") || uzanti == QStringLiteral(".txt") || uzanti == QStringLiteral(".png") ||
           uzanti == QStringLiteral(".jpeg") || ResimUzantisiMi(dosyaAdi);
}

QString guvenliDosyaAdi(const QString& dosyaAdi)
{
    // Without any separator this is -1, and mid(0) keeps the whole name; a name ending in a slash
    // becomes empty and is refused.
    const qsizetype ayirac = qMax(dosyaAdi.lastIndexOf(u'/'), dosyaAdi.lastIndexOf(u'\\'));
    const QString ad = dosyaAdi.mid(ayirac + 1);
    if (ad.isEmpty() || ad == u'.' || ad == QStringLiteral(".."))
        return {};
    return ad;
}

// ------------------------------------------------------------------ rows

QByteArray BlobAc(const platform::db::Field& blobAlani)
{
    return blobCoz(blobAlani.asBytes());
}

void DosyaKaydet(const QString& dosyaYolu, const QString& bagKodu, platform::db::Field& blobAlani, bool ekle)
{
    const QFileInfo bilgi(dosyaYolu);
    QByteArray blob;
    QString ad;
    if (dosyaUzantisi(bilgi.fileName()) == QStringLiteral(".bmp")) {
        // Bitmaps are kept as JPEG; converted in memory, nothing is written beside the bitmap.
        blob = blobKodla(bmpJpegVerisi(dosyaYolu));
        // Only the last extension is replaced: "a.b.bmp" becomes "a.b.jpg".
        ad = bilgi.completeBaseName() + QStringLiteral(".jpg");
    } else {
        QFile dosya(dosyaYolu);
        if (!dosya.open(QIODevice::ReadOnly))
            throw DosyaBlobHatasi(QStringLiteral("%1 açılamadı: %2").arg(dosyaYolu, dosya.errorString()));
        blob = blobKodla(dosya);
        ad = bilgi.fileName();
    }

    // The file has been read and packed completely by now, so an unreadable file never puts the
    // data set into insert or edit state.
    platform::db::AbstractDataSet& ds = *blobAlani.dataSet();
    if (!ds.isActive())
        ds.open();
    platform::db::Field* adAlani = ds.field(QStringLiteral("DOSYAADI"));
    if (ekle)
        ds.insert();
    else
        ds.edit();
    blobAlani.setValue(blob);
    adAlani->setValue(saklanacakDosyaAdi(ad, adAlani->size()));
    // An empty tag leaves BAGKODU as it is; geriKaydet relies on this when it stores an edited
    // file.
    if (!bagKodu.isEmpty())
        ds.setFieldValue(QStringLiteral("BAGKODU"), bagKodu);
    ds.post();
}

void BlobResmiGoster(ResimAlani& resim, const platform::db::Field& blobAlani)
{
    resim.temizle();
    const QImage grafik = GrafikOku(BlobAc(blobAlani), resim.boyut());
    if (grafik.isNull())
        throw ResimHatasi(QStringLiteral("Resim okunamadı."));
    resim.resmiGoster(grafik);
}

void BlobDosyaAc(const QString& dosyaAdi, ResimAlani* resim, platform::db::Field& blobAlani, bool geriYaz,
                 bool ac, const std::function<void(bool)>& formuKilitle, const QString& fiil)
{
    // Unpacked even when only a preview is wanted, so a damaged blob raises in either case. The
    // bytes are kept to tell later whether an edit changed the file.
    const QByteArray veri = BlobAc(blobAlani);
    if (resim && ResimUzantisiMi(dosyaAdi))
        resmiGoster(*resim, veri);
    if (!ac)
        return;

    const QString ad = guvenliDosyaAdi(dosyaAdi);
    if (ad.isEmpty())
        throw DosyaBlobHatasi(QStringLiteral("Geçersiz dosya adı: \"%1\"").arg(dosyaAdi));
    const bool yazdir = fiil == QStringLiteral("print");
    if (yazdir && !yazdirilabilirDosyaMi(ad)) {
        BilgiMesaji(MesajCevir(kProgramYokMesaji));
        return;
    }
    // Asked before anything is written, so a refusal leaves no file on the disk.
    if (calistirilabilirDosyaMi(ad, veri) &&
        SoruSor(kCalistirilabilirSorusu.arg(ad), 256) != platform::ui::mrYes)
        return;
    // Every exit from here on removes the folder, except when geriKaydet switches that off or the
    // folder moves to acikKlasorler.
    std::unique_ptr<QTemporaryDir> klasor = geciciKlasor();
    const QString yol = klasor->filePath(ad);
    dosyaYaz(yol, veri);

    bool acildi = false;
    {
        // The user cannot start a second command on the form meanwhile.
        if (formuKilitle)
            formuKilitle(true);
        // Unlocks at the end of this block, also on an exception, and so before the edited file is
        // compared and stored back.
        const auto coz = qScopeGuard([&formuKilitle] {
            if (formuKilitle)
                formuKilitle(false);
        });
        acildi = yazdir ? dosyayiYazdir(yol) : platform::ui::fileOpener().open(yol);
        if (!acildi)
            BilgiMesaji(MesajCevir(kProgramYokMesaji));
        else if (geriYaz)
            BilgiMesaji(kDuzenlemeBitinceMesaji);
    }
    // The message box has held the code until the user finished editing. An unchanged file is not
    // stored, and its folder goes when this call returns.
    if (acildi && geriYaz && dosyaDegisti(yol, veri))
        geriKaydet(yol, blobAlani, *klasor);
    // A file only read stays for the program that reads it until the end of the run.
    if (acildi && !geriYaz)
        acikKlasorler().push_back(std::move(klasor));
}

void GeciciDosyalariSil()
{
    acikKlasorler().clear();
}

} // namespace kurs::data
