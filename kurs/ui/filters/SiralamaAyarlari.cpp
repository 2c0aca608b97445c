/*
 * Turns the choices in a form's sort boxes into an ORDER BY line, keeps them per form in a file of
 * fixed-size records, and fills the boxes from the database's index tables and the shown grid
 * columns. The link between these parts is the FieldList property: entry i names the column behind
 * item i, so the two lists have to stay the same length and order. Boxes must be filled before a
 * saved sort is loaded or written, since both steps look the column up in FieldList. Saving and
 * loading find a form's record by its shortened object name.
 */
#include "kurs/ui/filters/SiralamaAyarlari.h"

#include <algorithm>
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QWidget>

#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/ui/controls/IzgaraRutinleri.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/files/RecordCodec.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::ui {

namespace {

// Field widths in the record, each one more than the longest text it takes (30 and 100). Together
// with five 4-byte flags they give 31 + 5 * 101 + 5 * 4 = 556, which has to stay equal to
// kSortKayitBoyu; changing a width makes existing files unreadable.
constexpr int kFormAdiAlani = 31;
constexpr int kDegerAlani = 101;

// Offset of sort field i, counted from 0: i = 0 gives 31, i = 4 gives 435, and that field ends at
// 536.
int degerYeri(int i)
{
    return kFormAdiAlani + i * kDegerAlani;
}

// The flags follow the five text fields: i = 0 gives 536, i = 4 gives 552, so the last one ends
// exactly at 556.
int bayrakYeri(int i)
{
    return kFormAdiAlani + 5 * kDegerAlani + i * 4;
}

QStringList fieldListOf(const QObject* box)
{
    return box->property("FieldList").toStringList();
}

// The FieldList entry of the chosen item, empty without a choice.
QString chosenField(const QComboBox* box)
{
    const QStringList fields = fieldListOf(box);
    const int i = box->currentIndex();
    return i >= 0 && i < fields.size() ? fields[i] : QString();
}

// Cut to what the record can hold, because kayitYeri compares this name with the one read back; an
// uncut longer name would not match and each save would add another record. Forms whose names
// agree in the first 30 characters share a record.
QString formAdi(const QWidget* form)
{
    return form->objectName().left(kFormAdiAlani - 1);
}

// The record number of the form in the file, or the number of records.
qint64 kayitYeri(const QList<QByteArray>& kayitlar, const QString& ad)
{
    for (qint64 i = 0; i < kayitlar.size(); ++i)
        if (sortKaydiOku(kayitlar[i]).formAdi == ad)
            return i;
    return kayitlar.size();
}

// Makes an empty file so that the read that follows has something to open; an empty file simply
// holds no record for the form. The early return matters, as opening an existing file with
// WriteOnly would truncate it. Raises RecordFileError when the file cannot be created.
void dosyaYoksaOlustur(const QString& dosya)
{
    QFile f(dosya);
    if (f.exists())
        return;
    if (!f.open(QIODevice::WriteOnly))
        throw platform::files::RecordFileError(QStringLiteral("Dosya oluşturulamadı: %1").arg(dosya));
}

} // namespace

QByteArray sortKaydiYaz(const SiralamaKaydi& kayit)
{
    platform::files::RecordWriter w(kSortKayitBoyu);
    w.putShortString(0, kFormAdiAlani, kayit.formAdi);
    for (int i = 0; i < 5; ++i) {
        w.putShortString(degerYeri(i), kDegerAlani, kayit.alanlar[i]);
        w.putInt32(bayrakYeri(i), kayit.azalan[i] ? 0 : 1);
    }
    return w.bytes();
}

SiralamaKaydi sortKaydiOku(QByteArrayView bytes)
{
    const platform::files::RecordReader r(bytes);
    SiralamaKaydi k;
    k.formAdi = r.shortString(0, kFormAdiAlani);
    for (int i = 0; i < 5; ++i) {
        k.alanlar[i] = r.shortString(degerYeri(i), kDegerAlani);
        // Only 0 means descending; any other number reads as ascending.
        k.azalan[i] = r.int32(bayrakYeri(i)) == 0;
    }
    return k;
}

QString siralamaSatiri(QObject* form)
{
    if (!form || !form->findChild<QComboBox*>(QStringLiteral("ComboSIRA1")))
        return {};
    QString text;
    for (int i = 1; i <= 5; ++i) {
        const auto* box = form->findChild<QComboBox*>(QStringLiteral("ComboSIRA%1").arg(i));
        // Index 0 is "Yok" and -1 is no selection; neither sorts. Gaps are allowed: boxes 1 and 3
        // alone give a two-column sort in that order.
        if (!box || box->currentIndex() <= 0)
            continue;
        const auto* desc = form->findChild<QAbstractButton*>(QStringLiteral("CheckDESC%1").arg(i));
        text += u' ' + chosenField(box);
        if (desc && desc->isChecked())
            text += QStringLiteral(" DESC");
        text += u',';
    }
    // Drops the comma left after the last column: " CARI.ADI DESC, CARI.KOD," loses only its final
    // character. On an empty text this does nothing, and the check below then returns no line.
    text.chop(1);
    if (text.trimmed().isEmpty())
        return {};
    return QStringLiteral("ORDER BY ") + text;
}

void SiralamaEkle(QObject* form, QStringList& sql)
{
    const QString line = siralamaSatiri(form);
    if (!line.isEmpty())
        sql.append(line);
}

void SiralamaEkle(QObject* form, platform::db::Statement& sorgu)
{
    const QString line = siralamaSatiri(form);
    if (!line.isEmpty())
        sorgu.addLine(line);
}

void SiralamaEkle(QObject* form, platform::db::DataSet& veri)
{
    const QString line = siralamaSatiri(form);
    if (!line.isEmpty())
        veri.addSql(line);
}

QString sortIniYolu()
{
    return kurs::data::IniDizini() + kSortIniAdi;
}

// Rewrites the whole record from the boxes. Missing or null boxes leave an empty field, missing
// check boxes count as unchecked, and controls past the fifth are ignored. A box on "Yok" stores
// the text "Yok", since that is its FieldList entry, so loading finds item 0 again.
void SiralamaKaydet(QWidget* form, const QList<QComboBox*>& kutular, const QList<QAbstractButton*>& isaretler,
                    const QString& dosya)
{
    dosyaYoksaOlustur(dosya);
    const QList<QByteArray> kayitlar = platform::files::readRecords(dosya, kSortKayitBoyu);
    SiralamaKaydi k;
    k.formAdi = formAdi(form);
    for (int i = 0; i < 5; ++i) {
        if (i < kutular.size() && kutular[i])
            k.alanlar[i] = chosenField(kutular[i]);
        k.azalan[i] = i < isaretler.size() && isaretler[i] && isaretler[i]->isChecked();
    }
    // kayitYeri returns the number of records for an unknown form, which is the position just past
    // the last one, so the same call either overwrites or appends.
    platform::files::writeRecord(dosya, kSortKayitBoyu, kayitYeri(kayitlar, k.formAdi), sortKaydiYaz(k));
}

void SiralamaYukle(QWidget* form, const QList<QComboBox*>& kutular, const QList<QAbstractButton*>& isaretler,
                   const QString& dosya)
{
    dosyaYoksaOlustur(dosya);
    const QList<QByteArray> kayitlar = platform::files::readRecords(dosya, kSortKayitBoyu);
    const qint64 yer = kayitYeri(kayitlar, formAdi(form));
    const bool bulundu = yer < kayitlar.size();
    const SiralamaKaydi k = bulundu ? sortKaydiOku(kayitlar[yer]) : SiralamaKaydi{};
    for (int i = 0; i < kutular.size() && i < 5; ++i) {
        if (!kutular[i])
            continue;
        // The saved column is searched by name, not by position, so a sort survives a changed item
        // order. A column that is no longer offered gives -1, which leaves the box without a
        // selection, and siralamaSatiri skips it.
        kutular[i]->setCurrentIndex(bulundu ? static_cast<int>(fieldListOf(kutular[i]).indexOf(k.alanlar[i]))
                                            : 0);
    }
    for (int i = 0; i < isaretler.size() && i < 5; ++i)
        if (isaretler[i])
            isaretler[i]->setChecked(bulundu && k.azalan[i]);
}

// Example: indexed {CARI.KOD}, origins {CARI.KOD, CARI.ADI, empty} and grid columns KOD "Kod" and
// ADI "Ad" give "Yok", "Kod" for box 1 and "Yok", "Kod", "Ad" for the others.
SiralamaSecenekleri siralamaSecenekleri(const QStringList& indeksli, const QStringList& kokenler,
                                        const QList<SiralamaSutunu>& sutunlar)
{
    const QString yok = QStringLiteral("Yok");
    SiralamaSecenekleri s;
    s.ilkOgeler = {yok};
    s.ilkAlanlar = {yok};
    // Adds a column under its grid title, matching on the part after the first dot without regard
    // to case. A column the grid does not show adds nothing; item and FieldList entry are appended
    // as a pair, which keeps the lists parallel.
    auto ekle = [&](QStringList& ogeler, QStringList& alanlar, const QString& deger) {
        const QString alan = deger.section(u'.', 1);
        for (const SiralamaSutunu& sutun : sutunlar) {
            if (sutun.alan.compare(alan, Qt::CaseInsensitive) == 0) {
                ogeler.append(sutun.baslik);
                alanlar.append(deger);
            }
        }
    };
    for (const QString& deger : indeksli)
        ekle(s.ilkOgeler, s.ilkAlanlar, deger);

    s.digerOgeler = s.ilkOgeler;
    s.digerAlanlar = s.ilkAlanlar;
    QStringList digerleri;
    // Fields without an origin, such as calculated ones, have no column to sort by. Those already
    // offered to box 1 and repeats are left out too.
    for (const QString& koken : kokenler)
        if (!koken.trimmed().isEmpty() && !s.ilkAlanlar.contains(koken) && !digerleri.contains(koken))
            digerleri.append(koken);
    // Ordered by TABLE.COLUMN rather than by title; the indexed columns stay ahead in query order.
    std::sort(digerleri.begin(), digerleri.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& koken : digerleri)
        ekle(s.digerOgeler, s.digerAlanlar, koken);
    return s;
}

// Reads the Firebird system tables, one row per index segment, so each column of a compound index
// is listed. The table name is compared as a string and has to be spelled as the database stores
// it.
QStringList indeksliAlanlar(platform::db::Transaction& tr, const QString& tablo)
{
    platform::db::Statement q(tr);
    q.setSql(QStringList{
        QStringLiteral("SELECT I.RDB$FIELD_NAME,R.RDB$RELATION_NAME FROM RDB$INDICES R,RDB$INDEX_SEGMENTS I"),
        QStringLiteral("WHERE R.RDB$INDEX_NAME=I.RDB$INDEX_NAME"),
        QStringLiteral("AND RDB$RELATION_NAME=") + platform::text::sqlQuoted(tablo)});
    q.execute();
    QStringList out;
    // Names in the system tables are blank-padded, hence the trimming; otherwise they would match
    // neither the grid fields nor the origins.
    while (q.fetch())
        out.append(q.value(1).toString().trimmed() + u'.' + q.value(0).toString().trimmed());
    return out;
}

void SiralamaSecenekleriDoldur(platform::db::Transaction& tr, const QStringList& kokenler,
                               const QList<SiralamaSutunu>& sutunlar, const QString& tablo,
                               const QList<QComboBox*>& kutular)
{
    const SiralamaSecenekleri s = siralamaSecenekleri(indeksliAlanlar(tr, tablo), kokenler, sutunlar);
    for (int i = 0; i < kutular.size(); ++i) {
        QComboBox* box = kutular[i];
        if (!box)
            continue;
        // Refilling loses the earlier selection, so a saved sort has to be loaded after this. Only
        // the first position gets the indexed columns alone, even when that box is null.
        box->clear();
        box->addItems(i == 0 ? s.ilkOgeler : s.digerOgeler);
        box->setProperty("FieldList", i == 0 ? s.ilkAlanlar : s.digerAlanlar);
    }
}

void SiralamaSecenekleriDoldur(platform::db::Transaction& tr, const platform::db::AbstractDataSet& liste,
                               const QList<SiralamaSutunu>& sutunlar, const QString& tablo,
                               const QList<QComboBox*>& kutular)
{
    QStringList kokenler;
    for (const platform::db::Field* field : liste.fields())
        kokenler.append(field->origin());
    SiralamaSecenekleriDoldur(tr, kokenler, sutunlar, tablo, kutular);
}

QList<SiralamaSutunu> izgaraSutunlari(const QObject* grid)
{
    const QStringList alanlar = sutunAlanlari(grid);
    const QStringList basliklar = sutunBasliklari(grid);
    QList<SiralamaSutunu> sutunlar;
    // A column without a title gets an empty one, as value(i) returns a default string past the
    // end.
    for (int i = 0; i < alanlar.size(); ++i)
        sutunlar.append({alanlar[i], basliklar.value(i)});
    return sutunlar;
}

void SiralamaSecenekleriDoldur(platform::db::Transaction& tr, const platform::db::AbstractDataSet& liste,
                               const QString& tablo, const QList<QComboBox*>& kutular)
{
    const QObject* form = kutular.value(0);
    // Climbs to the topmost parent, where the search for the grid starts. An empty box list or a
    // null first box leaves the form null.
    if (form)
        while (form->parent())
            form = form->parent();
    const QObject* grid = formunIzgarasi(form, &liste);
    SiralamaSecenekleriDoldur(tr, liste, izgaraSutunlari(grid), tablo, kutular);
}

} // namespace kurs::ui
