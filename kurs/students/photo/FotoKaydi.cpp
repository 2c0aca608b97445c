/*
 * Turns a captured frame into the photo row of the person on the open card, and takes that photo
 * away again. fotoSahibi finds the person, FotografiAktar makes and checks a JPEG file, and
 * FotoDosyasiniKaydet stores that file in DOSYA, drops the older rows and points the person's
 * BLRSKODU at the new one. The tag in BAGKODU is what ties a photo row to its owner, so a capture
 * needs a saved key before it can be stored.
 */
#include "kurs/students/photo/FotoKaydi.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/DosyaBlob.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ResimRutinleri.h"
#include "kurs/data/rules/OgrenciKurallari.h"
#include "kurs/data/rules/OgretmenKurallari.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::students::photo {

using kurs::data::TD_Dosya;
using kurs::data::TD_Genel;
using platform::db::DataSet;
using platform::db::DataSetState;

// A missing data set or field, a null and a value of 0 or less all give the empty string, which
// callers read as not saved yet. Key 42 gives "42", and with it the tag "OGRENCI_42" for a
// student.
QString FotoSahibi::anahtar() const
{
    const platform::db::Field* f = kisi ? kisi->field(anahtarAlani) : nullptr;
    if (!f || f->isNull() || f->asLargeInt() <= 0)
        return {};
    return QString::number(f->asLargeInt());
}

// The student card wins when both are open, and an open student card without a row ends the search
// instead of falling through to the teacher.
std::optional<FotoSahibi> fotoSahibi(TD_Genel& genel)
{
    // A row being inserted counts even when the data set is otherwise empty; SahipKayitliMi turns
    // it away later if it has no key.
    const auto satirVar = [](const DataSet& ds) {
        return ds.isActive() && (!ds.isEmpty() || ds.state() == DataSetState::Insert);
    };
    if (platform::ui::OpenFormRegistry::find(kurs::data::kOgrenciKarti)) {
        if (!satirVar(genel.Ogrenci_Ds))
            return std::nullopt;
        // The result keeps a raw pointer into genel and a lambda that refers to it, so it must not
        // outlive the module.
        return FotoSahibi{&genel.Ogrenci_Ds, QStringLiteral("BLOGRKODU"), QStringLiteral("OGRENCI_"),
                          [&genel] { kurs::data::Ogrenci_DsAfterScroll(genel); }};
    }
    if (platform::ui::OpenFormRegistry::find(kurs::data::kOgretmenKarti)) {
        if (!satirVar(genel.Ogretmen_Ds))
            return std::nullopt;
        return FotoSahibi{&genel.Ogretmen_Ds, QStringLiteral("BLOGRETKODU"), QStringLiteral("OGRETMEN_"),
                          [&genel] { kurs::data::Ogretmen_DsAfterScroll(genel); }};
    }
    return std::nullopt;
}

void SahipKayitliMi(const FotoSahibi& sahip)
{
    // The prefix is the only mark that tells a student from a teacher here, so it must stay equal
    // to the one fotoSahibi sets.
    const bool ogrenci = sahip.etiketOnEki == QStringLiteral("OGRENCI_");
    kurs::data::BilgiVerVeDur(sahip.anahtar().isEmpty(),
                              ogrenci ? kOgrenciKaydiYokMesaji : kOgretmenKaydiYokMesaji);
}

namespace {

// Deletes the owner's photo rows but the one just stored, committed.
void eskiFotolariSil(TD_Dosya& dosya, const QString& etiket, qint64 yeniKod)
{
    // With tag "OGRENCI_42" and new key 907, the rows tagged "OGRENCI_42" go, except row 907.
    platform::db::Statement sil(dosya.Dosya_Tr);
    sil.setSql(QStringLiteral("DELETE FROM DOSYA WHERE BAGKODU = ? AND BLKODU <> ?"));
    sil.setParam(0, etiket);
    sil.setParam(1, double(yeniKod));
    sil.execute();
    dosya.Dosya_Tr.commitRetaining();
}

} // namespace

std::optional<qint64> FotografiAktar(const QImage& kare, TD_Genel& genel, TD_Dosya& dosya)
{
    const std::optional<FotoSahibi> sahip = fotoSahibi(genel);
    if (!sahip || kare.isNull())
        return std::nullopt;
    SahipKayitliMi(*sahip);

    // A folder of its own for every capture: two desks on one Temp folder, or
    // a file left by an earlier run, never meet the picture being stored.
    QTemporaryDir klasor(kurs::data::TempDizini() + QStringLiteral("Foto-XXXXXX"));
    if (!klasor.isValid())
        return std::nullopt;
    const QString yol = klasor.filePath(kGeciciFotoAdi);
    if (!kare.save(yol, "JPG", kFotoJpegKalitesi))
        return std::nullopt;
    try {
        if (kurs::data::ResimDosyasiYukle(yol).isNull() || !QFileInfo::exists(yol))
            return std::nullopt;
    } catch (const kurs::data::ResimHatasi&) {
        return std::nullopt;
    }

    // klasor must still be alive during this call, since its destructor deletes the file being
    // stored.
    return FotoDosyasiniKaydet(yol, *sahip, dosya);
}

qint64 FotoDosyasiniKaydet(const QString& yol, const FotoSahibi& sahip, TD_Dosya& dosya)
{
    const QString etiket = sahip.etiket();
    // The condition matches no row, so the data set opens empty and the key read after the store
    // is that of the new row.
    kurs::data::TabloAc(dosya.DosyaKayit2_Ds, QStringLiteral("DOSYA"), QStringLiteral("1=2"));
    kurs::data::DosyaKaydet(yol, etiket, *dosya.DosyaKayit2_Ds.field(QStringLiteral("FILEDATA")), true);
    const qint64 yeniKod = dosya.DosyaKayit2_Ds.field(QStringLiteral("BLKODU"))->asLargeInt();
    eskiFotolariSil(dosya, etiket, yeniKod);

    // Runs after the old rows are deleted and committed, so a reload can no longer find them.
    if (sahip.detaylariYukle)
        sahip.detaylariYukle();
    DataSet& kisi = *sahip.kisi;
    if (kisi.state() != DataSetState::Edit && kisi.state() != DataSetState::Insert)
        kisi.edit();
    kisi.setFieldValue(QStringLiteral("BLRSKODU"), double(yeniKod));
    return yeniKod;
}

void FotografiKaldir(const FotoSahibi& sahip, TD_Dosya& dosya)
{
    DataSet& kisi = *sahip.kisi;
    if (kisi.state() != DataSetState::Edit && kisi.state() != DataSetState::Insert)
        kisi.edit();
    const QString anahtar = sahip.anahtar();
    // Without a key the tag would be the bare prefix, so nothing is deleted and only BLRSKODU is
    // cleared.
    if (!anahtar.isEmpty()) {
        platform::db::Statement sil(dosya.Dosya_Tr);
        sil.setSql(QStringLiteral("DELETE FROM DOSYA WHERE BAGKODU = ?"));
        sil.setParam(0, sahip.etiket());
        sil.execute();
        dosya.Dosya_Tr.commitRetaining();
    }
    if (sahip.detaylariYukle)
        sahip.detaylariYukle();
    kisi.setFieldValue(QStringLiteral("BLRSKODU"), 0);
}

} // namespace kurs::students::photo
