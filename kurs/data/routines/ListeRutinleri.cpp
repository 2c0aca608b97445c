/*
 * Fills string lists from queries, works out grid column steps and captions, and holds small
 * routines for memory tables, report list files and web links. Routines that need the main data
 * module reach it through modul(), which throws while it does not exist; others work on the
 * connection, transaction or data set they are given. Several pure helpers, such as sutunBul,
 * varsayilanSatirBul and webKonumu, take plain values and touch no database. The caption source is
 * the one state kept here: it is installed once through its setter and asked again on each read.
 */
#include "kurs/data/routines/ListeRutinleri.h"

#include <QFile>
#include <QMetaObject>
#include <QRegularExpression>
#include <QScopeGuard>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/db/DbError.h"
#include "platform/db/MemoryTable.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RecordCodec.h"
#include "platform/text/Cp1254.h"
#include "platform/text/SqlLiteral.h"

using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::DbError;
using platform::db::MemoryTable;
using platform::db::Statement;

namespace kurs::data {

namespace {

TD_Genel& modul()
{
    if (!D_Genel)
        throw DbError(QStringLiteral("Ana veri modülü oluşturulmamış."));
    return *D_Genel;
}

void listeyiBaslat(QStringList& liste, bool bosIlkSatir)
{
    liste.clear();
    if (bosIlkSatir)
        liste.append(QString());
}

} // namespace

// ------------------------------------------------------------------ look-up lists

void SorguListeDoldur(DatabaseConnection& db, const QString& sql, const QList<QStringList*>& listeler,
                      bool bosIlkSatir)
{
    // Checked before the lists are cleared, so a connection without a transaction throws and
    // leaves them as they were. A query that fails later leaves them already cleared.
    platform::db::Transaction* tr = db.defaultTransaction();
    if (!tr)
        throw DbError(QStringLiteral("%1 bağlantısının varsayılan işlemi yok.").arg(db.name()));
    for (QStringList* liste : listeler)
        listeyiBaslat(*liste, bosIlkSatir);
    Statement sorgu(*tr);
    sorgu.setSql(sql);
    sorgu.execute();
    while (sorgu.fetch()) {
        const int sutunSayisi = sorgu.columnCount();
        // Stops at the shorter of the two counts: with three lists and two columns the third list
        // keeps just its optional empty line, and surplus columns are ignored.
        for (int i = 0; i < listeler.size() && i < sutunSayisi; ++i)
            listeler[i]->append(sorgu.value(i).toString());
    }
}

void KayitTuruListesi(QStringList& liste, const QString& tur, bool bosIlkSatir)
{
    DataSet& genel = modul().Genel_Q;
    // Genel_Q is shared by the module, so its previous selection is replaced here and it is closed
    // on return. Code that still reads from it must not call this in between.
    TabloSec(genel, QStringLiteral("GENELKAYIT"),
             QStringLiteral("KAYITTURU = ") + platform::text::sqlQuoted(tur), QStringLiteral("KAYITADI"));
    const auto kapat = qScopeGuard([&genel] { genel.close(); });
    listeyiBaslat(liste, bosIlkSatir);
    for (genel.first(); !genel.eof(); genel.next())
        liste.append(genel.field(QStringLiteral("KAYITADI"))->asString());
}

void KayitTuruAdlari(QStringList& liste, const QString& tur, bool bosIlkSatir)
{
    TD_Genel& m = modul();
    Statement sorgu(m.Kurs_Tr);
    sorgu.setSql(QStringList{QStringLiteral("SELECT KAYITADI FROM GENELKAYIT"),
                             QStringLiteral("WHERE KAYITTURU=") + platform::text::sqlQuoted(tur)});
    sorgu.execute();
    // Done after the query has run, so a failing query leaves the old list in place.
    listeyiBaslat(liste, bosIlkSatir);
    while (sorgu.fetch())
        liste.append(sorgu.value(0).toString());
}

// ------------------------------------------------------------------ combo boxes

QStringList farkliDegerleriEkle(QStringList ogeler, const QStringList& degerler)
{
    // Upper-cased twin of ogeler, used for comparing so that the existing items keep their own
    // spelling. Values are added to both lists, which also drops repeats within degerler:
    // {"Ankara"} with "ankara", "izmir", "İZMİR" becomes {"Ankara", "İZMİR"}.
    QStringList buyukOgeler;
    for (const QString& oge : std::as_const(ogeler))
        buyukOgeler.append(TurkceBuyukHarf(oge));
    for (const QString& deger : degerler) {
        const QString buyuk = TurkceBuyukHarf(deger);
        if (buyukOgeler.contains(buyuk))
            continue;
        ogeler.append(buyuk);
        buyukOgeler.append(buyuk);
    }
    return ogeler;
}

void AlanListesiDoldur(DataSet& sorgu, const QString& sql, const QString& alanAdi,
                       const QString& ikinciAlanAdi, QStringList& liste, QStringList* ikinciListe)
{
    sorgu.close();
    sorgu.setSql(sql);
    sorgu.open();
    sorgu.disableControls();
    // Controls stay off during the walk so that attached views do not follow every row; the guard
    // turns them on again even when a field read throws. The data set itself is left open for the
    // caller.
    const auto etkinlestir = qScopeGuard([&sorgu] { sorgu.enableControls(); });
    liste.clear();
    if (ikinciListe)
        ikinciListe->clear();
    for (sorgu.first(); !sorgu.eof(); sorgu.next()) {
        const QString deger = sorgu.field(alanAdi)->asString();
        // Blank rows are skipped for both lists, so equal indexes belong to the same row. The
        // value itself is stored untrimmed.
        if (deger.trimmed().isEmpty())
            continue;
        liste.append(deger);
        if (ikinciListe)
            ikinciListe->append(sorgu.field(ikinciAlanAdi)->asString());
    }
}

// ------------------------------------------------------------------ audit fields

// ------------------------------------------------------------------ grid columns


int sutunBul(const QStringList& alanlar, const QList<bool>& gorunurler, const QString& alanAdi,
             bool sadeceGorunen)
{
    // A column beyond the end of gorunurler counts as hidden. With fields {"ADI", "ADI"} and
    // visibility {false, true} the result is 1 when sadeceGorunen is set, else 0.
    for (int i = 0; i < alanlar.size(); ++i)
        if (alanlar[i] == alanAdi && (!sadeceGorunen || gorunurler.value(i, false)))
            return i;
    return -1;
}

QList<SutunBasligi> ayarSutunAdimlari(const QStringList& sutunAdlari,
                                      const std::function<std::optional<QString>(const QString&)>& ayarDegeri,
                                      const QStringList& gridAlanlari)
{
    static const QString kSon = QStringLiteral("_STR");
    QList<SutunBasligi> adimlar;
    // A working copy that follows the deletions already planned, so that a name is checked against
    // the grid as it will be at that step. If Y_STR is deleted and comes up again, it is no longer
    // found and the list ends there, before any later names.
    QStringList kalanAlanlar = gridAlanlari;
    for (const QString& ad : sutunAdlari) {
        // The test below refuses both a missing "_STR" (-1) and a name that starts with it (0),
        // which would leave no settings column to ask for.
        const qsizetype son = ad.indexOf(kSon);
        if (son <= 0 || !kalanAlanlar.contains(ad))
            break;
        const std::optional<QString> deger = ayarDegeri(ad.left(son));
        if (!deger)
            break;
        if (deger->isEmpty()) {
            adimlar.append({ad, std::nullopt});
            kalanAlanlar.removeAt(kalanAlanlar.indexOf(ad));
        } else {
            adimlar.append({ad, *deger});
        }
    }
    return adimlar;
}

// ------------------------------------------------------------------ captions

namespace {
std::function<KullaniciBasliklari()>& basliklarKaynagi()
{
    // A function-local static is built on first use, so a source can be installed whatever the
    // initialization order of other files.
    static std::function<KullaniciBasliklari()> kaynak;
    return kaynak;
}
} // namespace

void setKullaniciBasliklariKaynagi(std::function<KullaniciBasliklari()> kaynak)
{
    basliklarKaynagi() = std::move(kaynak);
}

KullaniciBasliklari kullaniciBasliklari()
{
    const auto& kaynak = basliklarKaynagi();
    return kaynak ? kaynak() : KullaniciBasliklari{};
}

QList<std::pair<QString, QString>> baslikSutunlari(const KullaniciBasliklari& b)
{
    // Three field names share CAPT_SINIFI, so the caption is the same whichever of them a grid
    // uses.
    return {
        {QStringLiteral("SINIFI"), b.CAPT_SINIFI},      {QStringLiteral("SKODU"), b.CAPT_SINIFI},
        {QStringLiteral("SINIF_KODU"), b.CAPT_SINIFI},  {QStringLiteral("BOLUMU"), b.CAPT_BOLUMU},
        {QStringLiteral("KURSTURU"), b.CAPT_KURS_TURU}, {QStringLiteral("OZELKODU"), b.CAPT_OZELKODU},
    };
}

// ------------------------------------------------------------------ small data routines

void TablolariYenile(const QList<MemoryTable*>& tablolar)
{
    for (MemoryTable* tablo : tablolar) {
        // Whatever state a table comes in, it leaves open and empty; a closed one just goes
        // through one more open.
        if (!tablo->isActive())
            tablo->open();
        tablo->close();
        tablo->open();
        tablo->emptyTable();
    }
}

int GrupOgrenciSayisi(int grupKodu)
{
    // The key is tested before modul() is called, so a key of 0 or below gives 0 even without the
    // main module.
    return grupKodu <= 0 ? 0 : GrupOgrenciSayisi(modul().Kurs_Tr, grupKodu);
}

int GrupOgrenciSayisi(platform::db::Transaction& tr, qint64 grupKodu)
{
    if (grupKodu <= 0)
        return 0;
    Statement sorgu(tr);
    sorgu.setParamCheck(true);
    // The join counts enrolment rows, so a student entered twice in the group counts twice. The IS
    // NULL branch is needed because a null mark compared with '1' is neither true nor false in SQL
    // and the row would drop out.
    sorgu.setSql(QStringList{QStringLiteral("SELECT COUNT(*) FROM OGRENCIDERS OD ,OGRENCI O"),
                             QStringLiteral("WHERE OD.BLOGRKODU=O.BLOGRKODU"),
                             QStringLiteral("AND (O.KAYDISILINDI IS NULL OR O.KAYDISILINDI<>'1')"),
                             QStringLiteral("AND OD.BLGRUPKODU=:BLGRUPKODU")});
    sorgu.setParam(QStringLiteral("BLGRUPKODU"), grupKodu);
    sorgu.execute();
    return sorgu.fetch() ? sorgu.value(0).toInt() : 0;
}

void BellekTablosuKaydet(const MemoryTable& tablo, const QString& dosyaAdi)
{
    if (!platform::files::writeFileAtomically(dosyaAdi, tablo.saveRecords()))
        throw platform::files::RecordFileError(QStringLiteral("Dosya oluşturulamadı: %1").arg(dosyaAdi));
}

void BellekTablosuYukle(MemoryTable& tablo, const QString& dosyaAdi)
{
    QFile dosya(dosyaAdi);
    if (!dosya.open(QIODevice::ReadOnly))
        throw platform::files::RecordFileError(
            QStringLiteral("Dosya açılamadı: %1 (%2)").arg(dosyaAdi, dosya.errorString()));
    // Read before the table is touched, so a file that cannot be opened throws with the old rows
    // still there.
    const QByteArray kayitlar = dosya.readAll();
    tablo.close();
    tablo.open();
    if (!kayitlar.isEmpty())
        tablo.loadRecords(kayitlar);
}

QString varsayilanSatirBul(const QStringList& satirlar)
{
    static const QString kIsaret = QStringLiteral("[def]");
    // Taken by value because the bars are removed from the copy: "|[def]|Rapor1|" becomes
    // "[def]Rapor1" and gives "Rapor1". A bare "[def]" gives an empty text, not "default".
    for (QString satir : satirlar) {
        satir.remove(QLatin1Char('|'));
        if (satir.startsWith(kIsaret))
            return satir.mid(kIsaret.size());
    }
    return QStringLiteral("default");
}

QString VarsayilanSatir(const QString& dosyaAdi)
{
    QFile dosya(dosyaAdi);
    // A missing file is a normal case and gives "default", while one that exists but cannot be
    // opened throws.
    if (!dosya.exists())
        return varsayilanSatirBul({});
    if (!dosya.open(QIODevice::ReadOnly))
        throw platform::files::RecordFileError(
            QStringLiteral("Dosya açılamadı: %1 (%2)").arg(dosyaAdi, dosya.errorString()));
    // "\r\n" comes first so that a Windows line end counts as one break, not two.
    static const QRegularExpression kSatirSonu(QStringLiteral("\r\n|\r|\n"));
    return varsayilanSatirBul(platform::text::fromCp1254(dosya.readAll()).split(kSatirSonu));
}

// ------------------------------------------------------------------ default web links

int webKonumu(int sira)
{
    return sira % 2 == 1 ? 1 : 0;
}

void WebSayfalariniAktar(bool girisSirasinda, const QList<WebSayfasi>& varsayilanlar,
                         const std::function<void()>& webMenuAyarla)
{
    DataSet& web = modul().Web_Ds;
    TabloAc(web, QStringLiteral("WEB"));
    // Decided once before the loop, so the rows added below cannot stop an import at login
    // halfway.
    const bool aktar = !girisSirasinda || web.recordCount() <= 1;
    for (int i = 0; aktar && i < varsayilanlar.size(); ++i) {
        const WebSayfasi& sayfa = varsayilanlar[i];
        if (web.locate(QStringLiteral("TANIMI"), sayfa.tanimi))
            continue;
        web.append();
        web.setFieldValue(QStringLiteral("TANIMI"), sayfa.tanimi);
        web.setFieldValue(QStringLiteral("URL"), sayfa.url);
        // The position follows the place in varsayilanlar, not the number of rows added: if the
        // first link already exists, the second still gets webKonumu(2), which is 0.
        web.setFieldValue(QStringLiteral("KONUM"), webKonumu(i + 1));
        web.post();
    }
    if (!girisSirasinda)
        BilgiMesaji(kWebAktarildiMesaji);
    else if (webMenuAyarla)
        webMenuAyarla();
}

} // namespace kurs::data
