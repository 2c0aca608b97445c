/*
 * Fills lists and combo boxes from queries, sets grid columns and captions, and loads or saves
 * small tables and files. Most database work goes through the data module, whose data sets are
 * shared, so a routine that uses one changes its query or row for other users too. Grids are
 * reached by method name, since their class is unknown here. Decisions such as which columns to
 * rename or which values are new sit in plain functions without widgets or database, and the
 * routines around them carry out the result.
 */
#include "kurs/data/ListeRutinleri.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMetaObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>

#include "kurs/data/D_Genel.h"
#include "kurs/data/GenelMesajlar.h"
#include "kurs/data/VeriErisim.h"
#include "kurs/data/VeriMetinleri.h"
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

// The single way in this code to the data module: a call before the module exists ends in a
// DbError instead of a null access.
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
    // Checked before the lists are cleared, so this error leaves their old contents. A failing
    // query comes later and leaves them already reset.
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
        for (int i = 0; i < listeler.size() && i < sutunSayisi; ++i)
            listeler[i]->append(sorgu.value(i).toString());
    }
}

// Uses the shared Genel_Q and closes it at the end, also on an error, so a caller must not be
// walking Genel_Q itself at that time. The names come ordered by KAYITADI.
void KayitTuruListesi(QStringList& liste, const QString& tur, bool bosIlkSatir)
{
    DataSet& genel = modul().Genel_Q;
    TabloSec(genel, QStringLiteral("GENELKAYIT"),
             QStringLiteral("KAYITTURU = ") + platform::text::sqlQuoted(tur), QStringLiteral("KAYITADI"));
    const auto kapat = qScopeGuard([&genel] { genel.close(); });
    listeyiBaslat(liste, bosIlkSatir);
    for (genel.first(); !genel.eof(); genel.next())
        liste.append(genel.field(QStringLiteral("KAYITADI"))->asString());
}

// Reads the same names as KayitTuruListesi, but through a statement of its own, which leaves
// Genel_Q alone. The query has no ORDER BY, so the order is not fixed.
void KayitTuruAdlari(QStringList& liste, const QString& tur, bool bosIlkSatir)
{
    TD_Genel& m = modul();
    Statement sorgu(m.Kurs_Tr);
    sorgu.setSql(QStringList{QStringLiteral("SELECT KAYITADI FROM GENELKAYIT"),
                             QStringLiteral("WHERE KAYITTURU=") + platform::text::sqlQuoted(tur)});
    sorgu.execute();
    // Reset only after the query has run; if it fails, the list keeps what it had.
    listeyiBaslat(liste, bosIlkSatir);
    while (sorgu.fetch())
        liste.append(sorgu.value(0).toString());
}

// ------------------------------------------------------------------ combo boxes

void ComboDoldur(AbstractDataSet& veri, const QString& alanAdi, QComboBox* combo)
{
    // Only a DataSet is refreshed first; another kind of data set is walked with the rows it
    // holds. The walk leaves the data set behind its last row, not where the caller had it.
    if (qobject_cast<DataSet*>(&veri))
        veri.refresh();
    combo->clear();
    for (veri.first(); !veri.eof(); veri.next())
        combo->addItem(veri.field(alanAdi)->asString());
}

// Compares in Turkish upper case, so spelling variants count as one. {"Kurs"} with {"KURS",
// "Ders", "ders"} gives {"Kurs", "DERS"}: old items keep their spelling, new ones are added in
// upper case. New items come strictly after the old ones, which ComboFarkliDoldur relies on.
QStringList farkliDegerleriEkle(QStringList ogeler, const QStringList& degerler)
{
    QStringList buyukOgeler;
    for (const QString& oge : std::as_const(ogeler))
        buyukOgeler.append(TurkceBuyukHarf(oge));
    for (const QString& deger : degerler) {
        const QString buyuk = TurkceBuyukHarf(deger);
        if (buyukOgeler.contains(buyuk))
            continue;
        ogeler.append(buyuk);
        // Lets a value that comes twice in the new values be recognised as well.
        buyukOgeler.append(buyuk);
    }
    return ogeler;
}

void ComboFarkliDoldur(DataSet& sorgu, const QString& sql, const QString& alanAdi, QComboBox* combo,
                       bool onceTemizle)
{
    sorgu.close();
    sorgu.setSql(sql);
    // Set up before the open, so the data set is closed and its SQL cleared even when opening
    // fails.
    const auto bitir = qScopeGuard([&sorgu] {
        sorgu.close();
        sorgu.clearSql();
    });
    sorgu.open();
    if (onceTemizle)
        combo->clear();
    QStringList degerler;
    for (sorgu.first(); !sorgu.eof(); sorgu.next())
        degerler.append(sorgu.field(alanAdi)->asString());
    QStringList ogeler;
    for (int i = 0; i < combo->count(); ++i)
        ogeler.append(combo->itemText(i));
    const int eskiSayi = int(ogeler.size());
    const QStringList yeni = farkliDegerleriEkle(ogeler, degerler);
    // Adds just the part behind the old items: with 3 items before and 5 after, the last two. The
    // existing items and the selection among them are not rebuilt.
    combo->addItems(yeni.mid(eskiSayi));
}

// Unlike ComboFarkliDoldur, this leaves the data set open with its SQL in place. Controls bound to
// it stay still during the walk, and the guard switches them on again also after an error.
void AlanListesiDoldur(DataSet& sorgu, const QString& sql, const QString& alanAdi,
                       const QString& ikinciAlanAdi, QStringList& liste, QStringList* ikinciListe)
{
    sorgu.close();
    sorgu.setSql(sql);
    sorgu.open();
    sorgu.disableControls();
    const auto etkinlestir = qScopeGuard([&sorgu] { sorgu.enableControls(); });
    liste.clear();
    if (ikinciListe)
        ikinciListe->clear();
    for (sorgu.first(); !sorgu.eof(); sorgu.next()) {
        const QString deger = sorgu.field(alanAdi)->asString();
        // A blank first value skips the row in both lists, so equal indexes still belong to the
        // same row.
        if (deger.trimmed().isEmpty())
            continue;
        liste.append(deger);
        if (ikinciListe)
            ikinciListe->append(sorgu.field(ikinciAlanAdi)->asString());
    }
}

// ------------------------------------------------------------------ audit fields

void SekmeGorunurAyarla(QWidget* sekme, bool gorunur)
{
    if (!sekme)
        return;
    // Climbs through the parents because a page's direct parent is a stack inside the tab widget,
    // not the tab widget itself. An outer tab widget that does not hold this page gives index -1
    // and the climb goes on.
    for (QWidget* ust = sekme->parentWidget(); ust; ust = ust->parentWidget()) {
        if (auto* sekmeler = qobject_cast<QTabWidget*>(ust)) {
            const int indeks = sekmeler->indexOf(sekme);
            if (indeks >= 0) {
                sekmeler->setTabVisible(indeks, gorunur);
                return;
            }
        }
    }
    // Reached when no tab widget holds the widget; it is then shown or hidden by itself.
    sekme->setVisible(gorunur);
}

// With yonetici set, the tab is shown and both combo boxes are filled; the grid is not touched, so
// columns hidden earlier stay hidden. Otherwise the tab and three grid columns are hidden, and the
// combo boxes keep their contents.
void YetkiliAlanlariAyarla(QComboBox* combo1, QComboBox* combo2, QWidget* sekme, QObject* grid, bool yonetici)
{
    if (yonetici) {
        SekmeGorunurAyarla(sekme, true);
        for (QComboBox* combo : {combo1, combo2}) {
            if (!combo)
                continue;
            ComboDoldur(modul().Personel_Ds, QStringLiteral("USERNAME"), combo);
            // Goes in after ComboDoldur, which clears the combo box. User names therefore start at
            // index 1.
            combo->insertItem(0, QStringLiteral("Yetkili"));
        }
        return;
    }
    SekmeGorunurAyarla(sekme, false);
    for (const char* alan : {"KAYDEDEN", "DUZENLEYEN", "ONAY_KODU"})
        SutunGorunurAyarla(grid, QLatin1String(alan), false);
}

// ------------------------------------------------------------------ grid columns

namespace {

// Gives one flag per column, in the order of sutunAlanlari, so sutunBul can use one index for
// both. A grid without a callable "columnVisible" leaves the flag false, which counts as hidden.
// The cast is needed because invokeMethod takes a non-const object.
QList<bool> sutunGorunurlukleri(const QObject* grid)
{
    QList<bool> gorunurler;
    const qsizetype sayi = sutunAlanlari(grid).size();
    for (int i = 0; i < sayi; ++i) {
        bool gorunur = false;
        QMetaObject::invokeMethod(const_cast<QObject*>(grid), "columnVisible", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, gorunur), Q_ARG(int, i));
        gorunurler.append(gorunur);
    }
    return gorunurler;
}

void sutunBasliginiYaz(QObject* grid, int indeks, const QString& baslik)
{
    QMetaObject::invokeMethod(grid, "setColumnTitle", Qt::DirectConnection, Q_ARG(int, indeks),
                              Q_ARG(QString, baslik));
}

} // namespace

// The name must match in case too. When only visible columns are wanted, a missing flag counts as
// hidden; -1 means not found.
int sutunBul(const QStringList& alanlar, const QList<bool>& gorunurler, const QString& alanAdi,
             bool sadeceGorunen)
{
    for (int i = 0; i < alanlar.size(); ++i)
        if (alanlar[i] == alanAdi && (!sadeceGorunen || gorunurler.value(i, false)))
            return i;
    return -1;
}

int GridSutunBul(const QObject* grid, const QString& alanAdi, bool sadeceGorunen)
{
    const QStringList alanlar = sutunAlanlari(grid);
    return sutunBul(alanlar, sadeceGorunen ? sutunGorunurlukleri(grid) : QList<bool>(), alanAdi,
                    sadeceGorunen);
}

// Works out the steps without touching the grid. A name "X_STR" takes its title from setting X; an
// empty setting means the column is to be deleted, shown by a missing title. With X = "Kod" and Y
// empty, {"X_STR", "Y_STR", "Z"} gives a new title for the first, deletion for the second, and
// stops at "Z".
QList<SutunBasligi> ayarSutunAdimlari(const QStringList& sutunAdlari,
                                      const std::function<std::optional<QString>(const QString&)>& ayarDegeri,
                                      const QStringList& gridAlanlari)
{
    static const QString kSon = QStringLiteral("_STR");
    QList<SutunBasligi> adimlar;
    QStringList kalanAlanlar = gridAlanlari;
    for (const QString& ad : sutunAdlari) {
        const qsizetype son = ad.indexOf(kSon);
        // The first name that does not fit ends the whole run; later names are not tried. That
        // covers a name without the suffix, one with nothing before it, and one the grid does not
        // have.
        if (son <= 0 || !kalanAlanlar.contains(ad))
            break;
        const std::optional<QString> deger = ayarDegeri(ad.left(son));
        if (!deger)
            break;
        if (deger->isEmpty()) {
            adimlar.append({ad, std::nullopt});
            // A deleted column no longer counts as present, so the same name coming again ends the
            // run instead of asking for a second deletion.
            kalanAlanlar.removeAt(kalanAlanlar.indexOf(ad));
        } else {
            adimlar.append({ad, *deger});
        }
    }
    return adimlar;
}

void AyarSutunBasliklari(QObject* grid, const QStringList& sutunAdlari)
{
    DataSet& ayar = modul().Ayar_Ds;
    // An inactive data set or an unknown column gives no value, which stops the run; an empty text
    // is different and deletes the column.
    const auto ayarDegeri = [&ayar](const QString& sutun) -> std::optional<QString> {
        if (!ayar.isActive())
            return std::nullopt;
        const platform::db::Field* alan = ayar.findField(sutun);
        if (!alan)
            return std::nullopt;
        return alan->asString();
    };
    for (const SutunBasligi& adim : ayarSutunAdimlari(sutunAdlari, ayarDegeri, sutunAlanlari(grid))) {
        // Looked up anew for each step, because a deletion moves the columns behind it.
        const int indeks = SutunIndeksi(grid, adim.alan);
        if (adim.baslik)
            sutunBasliginiYaz(grid, indeks, *adim.baslik);
        else
            QMetaObject::invokeMethod(grid, "deleteColumn", Qt::DirectConnection, Q_ARG(int, indeks));
    }
}

// ------------------------------------------------------------------ captions

namespace {
// A static inside the function is created at first use, so a source can be installed from any
// place without regard to the order in which globals are set up.
std::function<KullaniciBasliklari()>& basliklarKaynagi()
{
    static std::function<KullaniciBasliklari()> kaynak;
    return kaynak;
}
} // namespace

void setKullaniciBasliklariKaynagi(std::function<KullaniciBasliklari()> kaynak)
{
    basliklarKaynagi() = std::move(kaynak);
}

// Asks the source at each call, so changed captions are seen the next time. Without a source, the
// captions are default ones.
KullaniciBasliklari kullaniciBasliklari()
{
    const auto& kaynak = basliklarKaynagi();
    return kaynak ? kaynak() : KullaniciBasliklari{};
}

// Three column names share the caption CAPT_SINIFI, because grids name that column differently;
// BaslikAyarla skips those a grid lacks.
QList<std::pair<QString, QString>> baslikSutunlari(const KullaniciBasliklari& b)
{
    return {
        {QStringLiteral("SINIFI"), b.CAPT_SINIFI},      {QStringLiteral("SKODU"), b.CAPT_SINIFI},
        {QStringLiteral("SINIF_KODU"), b.CAPT_SINIFI},  {QStringLiteral("BOLUMU"), b.CAPT_BOLUMU},
        {QStringLiteral("KURSTURU"), b.CAPT_KURS_TURU}, {QStringLiteral("OZELKODU"), b.CAPT_OZELKODU},
    };
}

void BaslikHedefi::setText(const QString& metin) const
{
    if (m_etiket)
        m_etiket->setText(metin);
    if (m_dugme)
        m_dugme->setText(metin);
}

void BaslikAyarla(const std::array<BaslikHedefi, 4>& etiketler, QObject* grid, const KullaniciBasliklari& b)
{
    if (grid) {
        for (const auto& [alan, baslik] : baslikSutunlari(b)) {
            const int indeks = SutunIndeksi(grid, alan);
            if (indeks >= 0)
                sutunBasliginiYaz(grid, indeks, baslik);
        }
    }
    // The order here fixes the order of the four targets the caller passes: a target in the wrong
    // place gets another caption.
    const std::array<QString, 4> metinler{b.CAPT_SINIFI, b.CAPT_BOLUMU, b.CAPT_KURS_TURU, b.CAPT_OZELKODU};
    for (std::size_t i = 0; i < etiketler.size(); ++i)
        etiketler[i].setText(metinler[i]);
}

void BaslikAyarla(const std::array<BaslikHedefi, 4>& etiketler, QObject* grid)
{
    BaslikAyarla(etiketler, grid, kullaniciBasliklari());
}

// ------------------------------------------------------------------ small data routines

void TablolariYenile(const QList<MemoryTable*>& tablolar)
{
    for (MemoryTable* tablo : tablolar) {
        if (!tablo->isActive())
            tablo->open();
        tablo->close();
        tablo->open();
        tablo->emptyTable();
    }
}

// Counts enrolment rows, so a student with two rows in the group counts twice. A key of 0 or less
// gives 0 without a query.
int GrupOgrenciSayisi(int grupKodu)
{
    if (grupKodu <= 0)
        return 0;
    Statement sorgu(modul().Kurs_Tr);
    sorgu.setParamCheck(true);
    // The IS NULL test is needed: in SQL a comparison with NULL is not true, so students whose
    // KAYDISILINDI was never filled would otherwise drop out.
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
    // The file is read before the table is closed, so a file that cannot be opened leaves the
    // table as it was. An empty file loads no records and is not an error.
    const QByteArray kayitlar = dosya.readAll();
    tablo.close();
    tablo.open();
    if (!kayitlar.isEmpty())
        tablo.loadRecords(kayitlar);
}

// Takes the first line that starts with "[def]" once its "|" characters are gone: "|[def]Liste|"
// gives "Liste". A line with nothing after the mark gives an empty text, not "default", which is
// kept for when no line matches.
QString varsayilanSatirBul(const QStringList& satirlar)
{
    static const QString kIsaret = QStringLiteral("[def]");
    for (QString satir : satirlar) {
        satir.remove(QLatin1Char('|'));
        if (satir.startsWith(kIsaret))
            return satir.mid(kIsaret.size());
    }
    return QStringLiteral("default");
}

// A file that does not exist gives "default"; one that exists but cannot be opened is an error.
QString VarsayilanSatir(const QString& dosyaAdi)
{
    QFile dosya(dosyaAdi);
    if (!dosya.exists())
        return varsayilanSatirBul({});
    if (!dosya.open(QIODevice::ReadOnly))
        throw platform::files::RecordFileError(
            QStringLiteral("Dosya açılamadı: %1 (%2)").arg(dosyaAdi, dosya.errorString()));
    // CR LF stands first in the pattern so that the pair counts as one line end.
    static const QRegularExpression kSatirSonu(QStringLiteral("\r\n|\r|\n"));
    return varsayilanSatirBul(platform::text::fromCp1254(dosya.readAll()).split(kSatirSonu));
}

// ------------------------------------------------------------------ default web links

int webKonumu(int sira)
{
    return sira % 2 == 1 ? 1 : 0;
}

// At start-up the defaults are added only while the table has at most one row; called otherwise,
// missing ones are added whatever it holds. Afterwards a start-up call sets up the menu if a
// routine was given, and another call shows the message, even when nothing was missing.
void WebSayfalariniAktar(bool girisSirasinda, const QList<WebSayfasi>& varsayilanlar,
                         const std::function<void()>& webMenuAyarla)
{
    DataSet& web = modul().Web_Ds;
    TabloAc(web, QStringLiteral("WEB"));
    // Decided once before the loop, since the added rows would raise the count and stop the import
    // halfway.
    const bool aktar = !girisSirasinda || web.recordCount() <= 1;
    for (int i = 0; aktar && i < varsayilanlar.size(); ++i) {
        const WebSayfasi& sayfa = varsayilanlar[i];
        if (web.locate(QStringLiteral("TANIMI"), sayfa.tanimi))
            continue;
        web.append();
        web.setFieldValue(QStringLiteral("TANIMI"), sayfa.tanimi);
        web.setFieldValue(QStringLiteral("URL"), sayfa.url);
        // Uses the place in the list of defaults, counted from 1, so skipped pages do not shift
        // the rest: the first page gets 1, the second 0, the third 1.
        web.setFieldValue(QStringLiteral("KONUM"), webKonumu(i + 1));
        web.post();
    }
    if (!girisSirasinda)
        BilgiMesaji(kWebAktarildiMesaji);
    else if (webMenuAyarla)
        webMenuAyarla();
}

} // namespace kurs::data
