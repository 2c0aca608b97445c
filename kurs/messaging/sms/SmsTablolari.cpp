/*
 * Defines the recipient and template tables, reads recipients out of the first, and turns either
 * table into fixed-length records and back. Saving and loading derive the layout from the table's
 * own non-calculated fields, in field order, so adding, resizing or reordering a field changes the
 * file format. Loading posts each row, which lets the recipient table's beforePost hook rebuild
 * the normalised numbers. Walks over the rows move the table's cursor, so the readers note the row
 * and put it back.
 */
#include "kurs/messaging/sms/SmsTablolari.h"

#include <QFile>
#include <QtEndian>

#include "kurs/data/routines/GenelBicimler.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryTable.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RecordCodec.h"
#include "platform/text/Cp1254.h"

namespace kurs::messaging::sms {

using platform::db::Field;
using platform::db::FieldType;
using platform::db::MemoryTable;

namespace {

QString metin(const MemoryTable& t, const char* alan)
{
    return t.fieldValue(QLatin1String(alan)).toString();
}

// Bytes of the value without its presence byte: 2 for a boolean, 161 for a text of size 160, the
// extra one being the closing zero.
int degerUzunlugu(const Field& f)
{
    return f.dataType() == FieldType::Boolean ? 2 : f.size() + 1;
}

// Calculated fields are not stored. Length, writer and reader all use this list, which keeps their
// offsets in step.
QList<const Field*> veriAlanlari(const MemoryTable& t)
{
    QList<const Field*> alanlar;
    for (const Field* f : t.fields())
        if (!f->isCalculated())
            alanlar << f;
    return alanlar;
}

} // namespace

void aliciTablosunuKur(MemoryTable& t)
{
    t.addField(QStringLiteral("GONDER"), FieldType::Boolean);
    t.addField(QStringLiteral("ADI"), FieldType::String, 25);
    t.addField(QStringLiteral("SOYADI"), FieldType::String, 25);
    t.addField(QStringLiteral("GSM"), FieldType::String, 25);
    t.addField(QStringLiteral("DUZGUNCEPTEL"), FieldType::String, 20);
    t.addField(QStringLiteral("DURUM"), FieldType::String, 10);
    t.addField(QStringLiteral("MESAJ"), FieldType::String, 160);
    t.addField(QStringLiteral("GSMAnne"), FieldType::String, 25);
    t.addField(QStringLiteral("GSMAnneDuzgun"), FieldType::String, 20);
    t.addField(QStringLiteral("GSMBaba"), FieldType::String, 25);
    t.addField(QStringLiteral("GSMBabaDuzgun"), FieldType::String, 20);
    // The hook overwrites the normalised fields at every post, so a value set in them by hand or
    // read from a file does not last; change the source number instead.
    t.beforePost = [](platform::db::AbstractDataSet& ds) {
        using kurs::data::CepTelefonuBicimle;
        const auto bicimle = [&ds](const char* kaynak, const char* hedef) {
            ds.setFieldValue(QLatin1String(hedef),
                             CepTelefonuBicimle(ds.fieldValue(QLatin1String(kaynak)).toString()));
        };
        bicimle("GSM", "DUZGUNCEPTEL");
        bicimle("GSMAnne", "GSMAnneDuzgun");
        bicimle("GSMBaba", "GSMBabaDuzgun");
    };
}

void sablonTablosunuKur(MemoryTable& t)
{
    t.addField(QStringLiteral("MESAJ"), FieldType::String, 160);
}

SmsAlicisi aliciSatiri(const MemoryTable& t)
{
    SmsAlicisi a;
    a.gonder = t.fieldValue(QStringLiteral("GONDER")).toBool();
    a.adi = metin(t, "ADI");
    a.soyadi = metin(t, "SOYADI");
    a.duzgunCeptel = metin(t, "DUZGUNCEPTEL");
    a.gsmAnneDuzgun = metin(t, "GSMAnneDuzgun");
    a.gsmBabaDuzgun = metin(t, "GSMBabaDuzgun");
    return a;
}

QList<SmsAlicisi> alicilar(MemoryTable& t)
{
    QList<SmsAlicisi> liste;
    if (!t.isActive() || t.isEmpty())
        return liste;
    // The walk below ends past the last row, so the current one is noted first. The controls are
    // off meanwhile, so that bound views do not follow every step.
    const int yer = t.recNo();
    t.disableControls();
    for (t.first(); !t.eof(); t.next())
        liste << aliciSatiri(t);
    t.setRecNo(yer);
    t.enableControls();
    return liste;
}

// The template table gives 1 + 161 = 162 bytes. The recipient table gives 3 for GONDER and 375 for
// its ten texts, 378 in all.
int kayitUzunlugu(const MemoryTable& t)
{
    int uzunluk = 0;
    for (const Field* f : veriAlanlari(t))
        uzunluk += 1 + degerUzunlugu(*f);
    return uzunluk;
}

QByteArray tabloKayitlari(MemoryTable& t)
{
    QByteArray sonuc;
    if (!t.isActive() || t.isEmpty())
        return sonuc;
    const QList<const Field*> alanlar = veriAlanlari(t);
    const int uzunluk = kayitUzunlugu(t);
    const int yer = t.recNo();
    t.disableControls();
    for (t.first(); !t.eof(); t.next()) {
        // Starting from zeros supplies the closing zero of each text and the padding behind it,
        // and leaves the slots of absent values blank.
        QByteArray kayit(uzunluk, '\0');
        int konum = 0;
        for (const Field* f : alanlar) {
            const QVariant v = t.fieldValue(f->fieldName());
            // An empty text is stored as absent, so null and empty texts cannot be told apart
            // after loading. A boolean false still counts as present.
            const bool dolu = !v.isNull() && !(f->dataType() != FieldType::Boolean && v.toString().isEmpty());
            kayit[konum] = dolu ? 1 : 0;
            if (f->dataType() == FieldType::Boolean) {
                qToLittleEndian<quint16>(dolu && v.toBool() ? 1 : 0, kayit.data() + konum + 1);
            } else if (dolu) {
                // Cut after the conversion, because the slot is counted in bytes; at most size
                // bytes are copied, so the last byte stays zero.
                const QByteArray b = platform::text::toCp1254(v.toString()).left(f->size());
                std::copy(b.cbegin(), b.cend(), kayit.begin() + konum + 1);
            }
            konum += 1 + degerUzunlugu(*f);
        }
        sonuc += kayit;
    }
    t.setRecNo(yer);
    t.enableControls();
    return sonuc;
}

void tabloKayitlariniYukle(MemoryTable& t, const QByteArray& kayitlar)
{
    const int uzunluk = kayitUzunlugu(t);
    // Checked before the table is touched. For templates, 324 bytes are two records and 325 are
    // refused. An empty file passes and leaves an empty table; a table without stored fields is
    // stopped before the division by zero.
    if (uzunluk <= 0 || kayitlar.size() % uzunluk != 0)
        throw platform::files::RecordFileError(QStringLiteral("Dosyanın son kaydı eksik: kayıtlar okunamadı."));
    const QList<const Field*> alanlar = veriAlanlari(t);
    if (!t.isActive())
        t.open();
    // An unfinished edit is dropped, not posted, since its row is about to go.
    if (t.isEditing())
        t.cancel();
    t.disableControls();
    t.emptyTable();
    try {
        for (qsizetype bas = 0; bas < kayitlar.size(); bas += uzunluk) {
            const char* kayit = kayitlar.constData() + bas;
            t.append();
            int konum = 0;
            for (const Field* f : alanlar) {
                // An absent value is not set, so the field keeps what append gave it.
                const bool dolu = kayit[konum] != 0;
                if (f->dataType() == FieldType::Boolean) {
                    if (dolu)
                        t.setFieldValue(f->fieldName(), qFromLittleEndian<quint16>(kayit + konum + 1) != 0);
                } else if (dolu) {
                    const QByteArrayView alan(kayit + konum + 1, f->size() + 1);
                    const qsizetype son = alan.indexOf('\0');
                    // The text ends at the first zero; in a slot without one, size bytes are taken
                    // and the last byte is ignored.
                    t.setFieldValue(f->fieldName(), platform::text::fromCp1254(alan.first(son < 0 ? f->size() : son)));
                }
                konum += 1 + degerUzunlugu(*f);
            }
            t.post();
        }
    } catch (...) {
        // The row in progress is cancelled, but rows already posted stay and the old ones are
        // gone. The controls must come back on before the error goes on to the caller.
        if (t.isEditing())
            t.cancel();
        t.enableControls();
        throw;
    }
    t.first();
    t.enableControls();
}

void tabloDosyasiKaydet(MemoryTable& t, const QString& dosyaAdi)
{
    // Posting first puts the row still being edited into the file. A table without rows is saved
    // as a file of zero bytes, which loads again as an empty table.
    if (t.isEditing())
        t.post();
    if (!platform::files::writeFileAtomically(dosyaAdi, tabloKayitlari(t)))
        throw platform::files::RecordFileError(QStringLiteral("Dosya oluşturulamadı: %1").arg(dosyaAdi));
}

void tabloDosyasiYukle(MemoryTable& t, const QString& dosyaAdi)
{
    QFile dosya(dosyaAdi);
    if (!dosya.open(QIODevice::ReadOnly))
        throw platform::files::RecordFileError(
            QStringLiteral("Dosya açılamadı: %1 (%2)").arg(dosyaAdi, dosya.errorString()));
    tabloKayitlariniYukle(t, dosya.readAll());
}

} // namespace kurs::messaging::sms
