/*
 * Prints the shipped report designs over made-up rows and checks the pages, then installs them
 * into temporary folders and checks the files. yerinVerileri gives the data sets and fields a
 * print place offers, sahteTablo makes a memory table from such a list, and yazdir hands the
 * tables to a fake host and runs the report engine. The tables must live until the engine has run,
 * because the host holds bare pointers. The field lists are kept by hand: a design bound to a
 * field missing from its place's list fails the first test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "kurs/data/schema/MainSchema.h"
#include "kurs/reports/defaults/VarsayilanDizaynlar.h"
#include "kurs/reports/RaporYerleri.h"
#include "kurs/reports/design/DesignFile.h"
#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/engine/ReportEngine.h"
#include "kurs/reports/engine/tests/EngineFixtures.h"
#include "platform/db/MemoryTable.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/PrintFonts.h"
#include "platform/uicore/testing/GuiApplication.h"

namespace kurs::reports::defaults {
namespace {

using platform::text::U;

// Called first in the tests that prepare a report or measure text, because Qt's font classes need
// a running QGuiApplication. The tests that just compare or install files do without it.
QGuiApplication& uygulama() { return platform::ui::testing::guiApplication(); }

// Splits a list written with spaces into field names. Empty parts are skipped, so a literal that
// ends in a space before the next one is joined to it gives no nameless field.
QStringList alanlar(const char* metin)
{
    return QString::fromLatin1(metin).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The columns of the tables as the database has them.
const char* const kOgrenci =
    "BLOGRKODU VATRAPONO NUMARA ADI SOYADI KAYITTARIHI BOLUMU SINIFI KURSTURU CALISIYOR ISYERIADI ISADRESI "
    "EVADRESI ISTEL EVTEL CEPTEL EMAIL REFERANS REFTEL BABAADI DOGUMYERI DOGUMTARIHI ISLEMLERIBITTI "
    "KAYDISILINDI SEBEP BASLAMA BITIS MEZUNOLOKUL KAZANDIGIOKUL KAZANDIGIBOLUM DANISMAN KAYDEDEN ACIKLAMA";
const char* const kOdeme = "BLODEMEKODU BLCARIKODU TUTAR TARIH VADE ODEDI ISLEMTURU EVRAKNO ACIKLAMA ADI";
// The student card's print values (Rx_OgrTop).
const char* const kOgrenciToplam = "RESIM MAKBUZTARIH MAKBUZTUTAR TAKSITBORC TAKSITALACAK TAKSITBAKIYE GENELBORC "
                                   "GENELALACAK GENELBAKIYE FATURAYATABIBORC FATURAEDILEN TAKSITBTR GENELBTR TUTARYAZI";
const char* const kGrup = "BLGRUPKODU GRUPADI GUNU BASLAMASAATI BITISSAATI DERSLIK KONTENJAN OGRETMEN "
                          "BASLAMATARIHI BLDERSKODU DERSADI DERS_TARIHI BITISTARIHI";
// Shares no name with kOgrenci, so the two lists can be joined as they are. A name added here that
// kOgrenci also has would give the joined tables the same field twice.
const char* const kOgrenciDers =
    "SINIFKODU DERSADI GRUPADI OGRETMEN SONUC ARASINAV ARASINAV_2 FINAL BUTUNLEME "
    "BLOGRDERSKODU BASLAMASAATI DERSLIK BASLAMATARIHI BITISTARIHI";

// Overlaps with both student lists, for example in BLOGRDERSKODU, KAYITTARIHI and ACIKLAMA, so
// yerinVerileri removes the repeats after joining them.
const char* const kDevamsizlik = "BLDEVAMKODU BLOGRDERSKODU BLOGRKODU DERSTARIHI DERSSAATI DEVAM_DURUMU MAZERET "
                                 "ACIKLAMA KAYITTARIHI KAYDEDEN DUZENLEYEN DEVAM_DURUMU_STR OGRENCI_ADSOY";
const char* const kOgretmen = "BLOGRETKODU ADI SOYADI BRANSI DERS1 DERS2 DERS3 OGRENIM MEZUNIYET EVTEL CEPTEL "
                              "ADRES EMAIL BANKA1 BANKA2 HESAP1 HESAP2 ACIKLAMA DOGUMTARIHI NOT1 BLRSKODU";
// The long form of the lesson fields, joined with the teacher's fields for the timetable places.
// It has no name in common with kOgretmen, which is why those joins need no clearing of repeats.
const char* const kOgrenciDersTum =
    "BLOGRDERSKODU BLOGRKODU BLGRUPKODU SINIFKODU DERSADI GRUPADI GUNU BASLAMASAATI BITISSAATI DERSLIK OGRETMEN "
    "BASLAMATARIHI BLSKKODU BLDERSKODU ARASINAV FINAL BUTUNLEME SONUC ARASINAV_2 BITISTARIHI DERS_TARIHI "
    "YEDEK_OGRETMEN DEVAM_OGRENCI DEVAM_OGRETMEN";

// Gives 36 fields: three to name the row, three for each of the ten lessons and three more at the
// end.
QStringList programAlanlari()
{
    QStringList l = alanlar("SINIF_KODU GRUP GUNSTR");
    // Each lesson adds its G-, C- and DERS- fields in that order. The second lesson breaks the
    // pattern: it gives "G-2", "C2", "DERS-2", while the third gives "G-3", "C-3", "DERS-3". A
    // design that binds to "C-2" would find no such field.
    for (int i = 1; i <= 10; ++i)
        l << QStringLiteral("G-%1").arg(i) << (i == 2 ? QStringLiteral("C2") : QStringLiteral("C-%1").arg(i))
          << QStringLiteral("DERS-%1").arg(i);
    return l << alanlar("GUN DersTarihi OGRETMEN");
}

// The data sets the main form answers while the place's form is open, by
// key, with their fields.
QHash<QString, QStringList> yerinVerileri(const QString& yer)
{
    // Present for every place, since the school's name and address head many kinds of paper. A
    // place that no branch below knows gets this set alone, so a design bound to anything else
    // there fails the field check.
    QHash<QString, QStringList> v{{QStringLiteral("AYAR"), alanlar("KURSADIKISA KURSADIUZUN ADRES")}};
    // Keeps the part before the second underscore, so that the buttons of one form share a branch:
    // "K_GrupF_ToolButton3" becomes "K_GrupF". A name without underscores, such as "senet", stays
    // whole.
    const QString form = yer.section(QLatin1Char('_'), 0, 1);
    if (form == QLatin1String("K_OgrenciF")) {
        v.insert(QStringLiteral("OGRENCILISTE"), alanlar(kOgrenci));
        v.insert(QStringLiteral("ODEME"), alanlar(kOdeme));
        v.insert(QStringLiteral("OGRENCITOPLAM"), alanlar(kOgrenciToplam));
        // The registration form's payment summary and instalment plan.
        v.insert(QStringLiteral("TAKSITODEMESI"),
                 alanlar("ToplamBorc ToplamAlacak Pesinat Bakiye TC1 TC2 TC3 TC4 TC5 TC6 TC7 TC8 TC9 TC10 TC11 "
                         "DGUN1 DGUN2 DAY1 DAY2 DYIL1 DYIL2 DYIL3 DYIL4 KGUN KAY KYIL KYIL34"));
        v.insert(QStringLiteral("TAKSITPLANI"), alanlar("HRNO VADE TUTAR"));
    } else if (form == QLatin1String("F_CariKartlarF")) {
        v.insert(QStringLiteral("CARILISTE"), alanlar("BLCRKODU ADI SOYADI UNVANI GRUBU OZEL_KOD TEL1 EVTEL CEPTEL "
                                                      "FAX EMAIL VERGI_DR VERGI_NO KAYIT_TARIHI"));
    } else if (form == QLatin1String("F_OgrenciF")) {
        v.insert(QStringLiteral("OGRENCILISTE"), alanlar(kOgrenci));
    } else if (form == QLatin1String("F_OgrenciDersF")) {
        // The same joined row is offered under two keys, so a design of this form may bind to
        // either one.
        v.insert(QStringLiteral("OGRENCILISTE"), alanlar(kOgrenci) + alanlar(kOgrenciDers));
        v.insert(QStringLiteral("DERSLISTESI"), alanlar(kOgrenci) + alanlar(kOgrenciDers));
        v.insert(QStringLiteral("YOKLAMA"), alanlar("BASLAMASAATI BITISSAATI OGRETMEN YOKLAMASINIF YOKLAMADERS "
                                                    "YOKLAMAGRUP YOKLAMATARIH1 YOKLAMATARIH2 YOKLAMATARIH3 "
                                                    "YOKLAMATARIH4 YOKLAMATARIH5 YOKLAMATARIH6 YOKLAMATARIH7 "
                                                    "YOKLAMATARIH8"));
    } else if (form == QLatin1String("K_DevamsizlikF")) {
        v.insert(QStringLiteral("OGRENCILISTE"), alanlar(kOgrenci) + alanlar("ADISOYADI DEVAM_DURUMU"));
    } else if (form == QLatin1String("F_DevamsizlikF") || form == QLatin1String("F_DevamsizlikOgrF")) {
        // The attendance rows with their enrolment and student, and their two calculated fields.
        QStringList devam = alanlar(kDevamsizlik) + alanlar(kOgrenciDers) + alanlar(kOgrenci);
        // The first occurrence of a repeated name stays. Without this the table made from the list
        // would be given fields such as BLOGRKODU twice.
        devam.removeDuplicates();
        v.insert(QStringLiteral("DEVAMSIZLIK"), devam);
        v.insert(QStringLiteral("DERSLISTESI"), devam);
        // The two attendance forms differ here: the first offers the full attendance row under
        // this key, the other the student with the joined name and the status.
        v.insert(QStringLiteral("OGRENCILISTE"), form == QLatin1String("F_DevamsizlikF")
                                                     ? devam
                                                     : alanlar(kOgrenci) + alanlar("ADISOYADI DEVAM_DURUMU"));
    } else if (form == QLatin1String("F_OgrenciBakiyeF")) {
        // The balance list's result and footer tables.
        v.insert(QStringLiteral("OGRBAKIYELIST"),
                 alanlar("BLOGRKODU VATRAPONO ADI SOYADI BABAADI N_ANAADI EVTEL ISTEL CEPTEL CEPTEL2 CEPTEL3 "
                         "KAYITTARIHI SINIFI BOLUMU KURSTURU NUMARA OZELKODU ISYERIADI OZELKOD1 OZELKOD2 OZELKOD3 "
                         "BLKRKODU ADISOYADI DONEMI TAKSITBORC TAKSITALACAK TAKSITBAKIYE TAKSITBTR GENELBORC "
                         "GENELALACAK GENELBAKIYE GENELBTR FATURAEDILEN FATURAYATABIBORC FATURAKALAN"));
        v.insert(QStringLiteral("OGRBAKIYEALT"),
                 alanlar("TAKSITBORC TAKSITALACAK TAKSITBAKIYE TAKSITBTR GENELBORC GENELALACAK GENELBAKIYE "
                         "GENELBTR FATURAEDILEN"));
    } else if (form == QLatin1String("F_KasaRapF")) {
        v.insert(QStringLiteral("KASAHR"),
                 alanlar("BLODEMEKODU BLCARIKODU OZELKODU TARIH VADE EVRAKNO ACIKLAMA ISLEMTURU TUTAR ADI SOYADI "
                         "KARTTIPI CARIOZELKODU CARIGRUBU KURSIYERDONEMI KAYITTARIHI UNVANI TUTARTURUSTR ADISOYADI "
                         "KASA_ADI"));
        // Totals stand in a data set of their own beside the rows, as in the other money reports.
        // A design has to name this key for its footer values, because the fields do not exist in
        // KASAHR.
        v.insert(QStringLiteral("KASAHRALT"), alanlar("ALTTOPLAMBORC ALTTOPLAMALACAK ALTTOPLAMBAKIYE ALTTOPLAMBTR "
                                                      "USTTOPLAMBORC USTTOPLAMALACAK USTTOPLAMBAKIYE USTTOPLAMBTR"));
    } else if (form == QLatin1String("F_CariHarRapF")) {
        // The movement report's list and its totals row.
        v.insert(QStringLiteral("CARIOGRHR"),
                 alanlar("BLODEMEKODU BLCARIKODU OZELKODU TARIH VADE EVRAKNO ACIKLAMA ISLEMTURU TUTARTURU TUTAR ADI "
                         "SOYADI KARTTIPI CARIOZELKODU CARIGRUBU KURSIYERDONEMI KAYITTARIHI UNVANI TUTARTURUSTR "
                         "ADISOYADI TELEFON CEPTEL KASA_ADI DONEMI_STR"));
        v.insert(QStringLiteral("CARIOGRHRALT"),
                 alanlar("ALTTOPLAMBORC ALTTOPLAMALACAK ALTTOPLAMBAKIYE ALTTOPLAMBTR USTTOPLAMBORC "
                         "USTTOPLAMALACAK USTTOPLAMBAKIYE USTTOPLAMBTR"));
    } else if (yer == QLatin1String("senet")) {
        // The note form's print table.
        v.insert(
            QStringLiteral("SENET"),
            alanlar("CARIKODU ADI SOYADI ADI_SOYADI TELEFON VERGI_DR PARA_BIRIMI ADRESI KEFIL ACIKLAMA NO "
                    "VADESI VADE_YAZI TUTARI YAZI_ILE YAZI_ILE2 KURUS SENET_TURU ALACAKLI EMRUHAVALE "
                    "ODEME_TIPI BEDEL_TURU MAHKEME"));
    } else if (form == QLatin1String("F_CariBakiyeF")) {
        // The account balance list's rows and totals.
        v.insert(QStringLiteral("CARIBAKIYE"),
                 alanlar("BLCRKODU ADI SOYADI UNVANI GRUBU OZEL_KOD TOPLAMBORC TOPLAMALACAK BAKIYE BAKIYETURU"));
        v.insert(QStringLiteral("CARIBAKIYEALT"),
                 alanlar("ALTTOPLAMBORC ALTTOPLAMALACAK ALTTOPLAMBAKIYE ALTTOPLAMBTR"));
    } else if (form == QLatin1String("K_FaturaF") || form == QLatin1String("F_FaturaF") ||
               form == QLatin1String("K_TopluFaturaF")) {
        // The invoice, its lines, the VAT breakdown texts and the total in words.
        v.insert(QStringLiteral("FATURA"),
                 alanlar("BLFATURAKODU BLKRKODU FATURANO FATURATARIHI FATURASAATI VADESI VATRAPONO ADI SOYADI "
                         "TICARIUNVAN VERGIDAIRE VERGINO ADRES KDVDAHIL KDV MIKTAR BIRIMFIYAT ARATOPLAM ISK_TUTAR "
                         "KDVTOPLAMI TOPLAMTUTAR OZEL_KOD ACIKLAMA ADISOYADI"));
        v.insert(QStringLiteral("FATURADETAY"),
                 alanlar("BLKODU BLFTKODU BLCRKODU FAT_NO BLSTKODU STOKADI BIRIM_FIYAT MIKTAR BIRIMI ARA_TUTAR "
                         "KDV_ORAN KDV_TUTAR ISK_ORAN ISK_TUTAR TOPLAM_TUTAR"));
        // One row carries the whole breakdown: the invoice test fills each of these fields with a
        // text of several lines, one line per rate.
        v.insert(QStringLiteral("KDVDETAY"), alanlar("KDVORANI KDVMATRAHI HESAPLANANKDV"));
        v.insert(QStringLiteral("FATURADG"), alanlar("YAZIILE"));
    } else if (form == QLatin1String("F_CariOgrenciBakiyeF")) {
        v.insert(QStringLiteral("CARIOGRENCIBAKIYE"),
                 alanlar("BLCARIKODU ADI SOYADI UNVANI BORC ALACAK BAKIYE BAKIYETURU ADISOYADI KARTTIPI BTR"));
        v.insert(QStringLiteral("CARIOGRENCIBAKIYETOP"), alanlar("ACIKLAMA BORC ALACAK BAKIYE BTR"));
    } else if (form == QLatin1String("F_IslemTuruF")) {
        v.insert(QStringLiteral("ISLEMTURU"), alanlar("ISLEM_TURU BORC ALACAK BAKIYE BTR"));
        v.insert(QStringLiteral("ISLEMTURUTOPLAM"), alanlar("BORC ALACAK BAKIYE BTR"));
    } else if (form == QLatin1String("K_OgretmenF") || form == QLatin1String("A_OgretmenAraF")) {
        // The teacher (card or search row) and the teacher's lessons.
        v.insert(QStringLiteral("OGRETMENLISTE"), alanlar(kOgretmen) + alanlar("ADISOYADI"));
        v.insert(QStringLiteral("OGRETMENDERS"), alanlar(kOgretmen) + alanlar(kOgrenciDersTum) +
                                                     alanlar("ADISOYADI GUNSTR ToplamSaat DevamDrmSTR"));
    } else if (form == QLatin1String("F_OgretmenDersF")) {
        v.insert(QStringLiteral("OGRDERSSAAT"), alanlar(kOgretmen) + alanlar(kOgrenciDersTum) +
                                                    alanlar("ADISOYADI GUNSTR ToplamSaat DevamDrmSTR"));
        // Field names are compared with their case when the bindings are checked, so "GenelToplam"
        // and "ToplamSaat" have to be spelled in a design exactly as here.
        v.insert(QStringLiteral("OGRDERSTOPLAM"), alanlar("GenelToplam"));
    } else if (form == QLatin1String("K_GrupF")) {
        // The quota chain reads three of these sets, one within the other: class codes, then
        // lessons, then groups. BLSKKODU stands in both the class and the lesson set.
        v.insert(QStringLiteral("KONTENJANSINIF"), alanlar("BLSKKODU SKODU ACIKLAMA"));
        v.insert(QStringLiteral("KONTENJANDERS"), alanlar("BLDERSKODU DERSADI ACIKLAMA BLSKKODU OGRETMEN"));
        v.insert(QStringLiteral("DERSPRG"), programAlanlari());
        // The list page's enrolments for its own button, else the record page's groups.
        v.insert(QStringLiteral("KONTENJAN"), yer == QLatin1String("K_GrupF_ToolButton3")
                                                  ? alanlar(kOgrenci) + alanlar(kOgrenciDers) +
                                                        alanlar("SKODU ADISOYADI GunSTR BITISSAATI")
                                                  : alanlar(kGrup) + alanlar("MEVCUT KALAN GUNSTR"));
    }
    return v;
}

using Satir = QHash<QString, QString>;

// One row per entry: the named fields as given, the first field "x" when the row names it not.
std::unique_ptr<platform::db::MemoryTable> sahteTablo(const QStringList& alanAdlari,
                                                      const QList<Satir>& satirlar = {Satir()})
{
    // Every field is made as text of 200, whatever type the database column has, so the tests hand
    // over dates and amounts as already formatted text such as "1.250,50".
    auto t = std::make_unique<platform::db::MemoryTable>();
    for (const QString& a : alanAdlari)
        t->addField(a, platform::db::FieldType::String, 200);
    // The fields have to be complete before the table is opened, and the rows can be added only
    // after it.
    t->open();
    for (const Satir& satir : satirlar) {
        QVariantList degerler;
        // The list of values is empty only while the first field is being filled, so "x" can
        // appear in that column alone; any other field the row does not name stays blank. For
        // fields ADI and SOYADI, a row naming just SOYADI gives "x" and the surname. A row key
        // that is not a field of the table is dropped without notice.
        for (const QString& a : alanAdlari)
            degerler << satir.value(a, degerler.isEmpty() ? QStringLiteral("x") : QString());
        t->appendRecord(degerler);
    }
    // Hands the table over on its first record. With an empty row list there is none, which is how
    // the receipt test gets a data set without rows.
    t->first();
    return t;
}

// Finds a design by its file name, compared with its case, so "DevamDersListe.Arp" must be asked
// for with the capital A. The reference points into the shipped list, not to a copy.
const VarsayilanDizayn& dizayn(const char* dosyaAdi)
{
    for (const VarsayilanDizayn& v : varsayilanDizaynlar())
        if (v.dosyaAdi == QString::fromUtf8(dosyaAdi))
            return v;
    // Carries the name asked for, so that a design renamed in the list shows up as a test failure
    // naming the old file instead of a crash later on.
    throw std::runtime_error(dosyaAdi);
}

// The shipped design printed at its first place, the data set of `anahtar`
// holding the rows given (and those of `digerleri` theirs), every other data
// set one row.
engine::PreparedReport yazdir(const VarsayilanDizayn& v, const QString& anahtar, const QList<Satir>& satirlar,
                              const Satir& ayar = {}, const QHash<QString, QList<Satir>>& digerleri = {})
{
    // Only the first place of the design is used here. A design with several places is tried at
    // the others by the test that compares the shipped files.
    const QHash<QString, QStringList> veriler = yerinVerileri(v.yerler.first());
    engine::testing::FakeHost host;
    // Owns the tables while the host holds their bare addresses. It lives until the function
    // returns, so the pages handed back are read by the callers after the tables are gone.
    std::vector<std::unique_ptr<platform::db::MemoryTable>> tablolar;
    for (auto it = veriler.begin(); it != veriler.end(); ++it) {
        const bool ayarMi = it.key() == QLatin1String("AYAR");
        // The first match decides: the rows for `anahtar`, then those in `digerleri`, then the
        // school's row, then one row of "x". Passing "AYAR" as `anahtar` would therefore leave
        // `ayar` unused. A key in `digerleri` that the place does not offer is never looked up.
        tablolar.push_back(sahteTablo(it.value(), it.key() == anahtar         ? satirlar
                                                  : digerleri.contains(it.key()) ? digerleri.value(it.key())
                                                  : ayarMi                       ? QList<Satir>{ayar}
                                                                                 : QList<Satir>{Satir()}));
        host.dataSets.insert(it.key(), tablolar.back().get());
    }
    return engine::prepareReport(v.yap(), &host);
}

// Keeps the order in which the page lists its texts; some tests rely on it to tell what comes
// after what. Each entry is the full text of one item, so contains() and count() on the result
// match whole items, not parts of them.
QStringList metinleri(const engine::DisplayPage& sayfa)
{
    QStringList l;
    for (const engine::DisplayItem* m : sayfa.texts())
        l << m->text;
    return l;
}

// Whether the text shows whole in its box as the page painter writes it (at 300 dpi).
bool tamGorunur(const engine::DisplayItem& m)
{
    // The image is never drawn on. It only gives the font metrics a device with the print
    // resolution: 11811 dots per metre are 300 dots per inch, since 11811 * 0.0254 is 300 when
    // rounded. With screen metrics the letter widths would be rounded differently and a text could
    // seem to fit that does not.
    QImage aygit(1, 1, QImage::Format_RGB32);
    aygit.setDotsPerMeterX(11811);
    aygit.setDotsPerMeterY(11811);
    QFont yazi = platform::ui::printFont(m.font.family);
    yazi.setPointSizeF(m.font.pointSize);
    yazi.setBold(m.font.bold);
    const QFontMetricsF olcu(yazi, &aygit);
    // Dots per millimetre, about 11.81, so a box 40 mm wide measures about 472 dots.
    const double noktaMm = 300 / 25.4;
    const QRectF kutu(0, 0, m.rect.width() * noktaMm, m.rect.height() * noktaMm);
    // The text is laid out in the box's real width, so it wraps where it would in print, but in a
    // height without practical limit. The result is thus the height the text needs, which can be
    // compared with the height it has.
    const QRectF yazilan = olcu.boundingRect(QRectF(kutu.topLeft(), QSizeF(kutu.width(), 1e6)),
                                             int(m.alignment) | (m.wordWrap ? Qt::TextWordWrap : 0), m.text);
    // Half a dot, about 0.04 mm, is allowed for rounding in the conversion from millimetres.
    return yazilan.width() <= kutu.width() + 0.5 && yazilan.height() <= kutu.height() + 0.5;
}

// Collects the data set and field of each bound item, going down through the children. An item
// without a bound field adds nothing itself, but its children are still visited, because bands and
// other containers hold the bound ones.
void bagliAlanlar(const Component& c, QList<std::pair<QString, QString>>& sonuc)
{
    const QString alan = hintValue(c.hint(), hintkey::DataField);
    if (!alan.isEmpty())
        sonuc.append({hintValue(c.hint(), hintkey::DataSet), alan});
    for (const Component& cocuk : c.children())
        bagliAlanlar(cocuk, sonuc);
}

// A file that cannot be opened reads as empty, so callers either assert that the result is not
// empty or compare it with known contents.
QByteArray dosyaOku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// KURS_WRITE_GOLDEN=1 writes the shipped designs into the tree again.
TEST(VarsayilanDizaynlar, TheShippedFilesAreWhatTheCodeWritesAndEachBindsToItsPlacesData)
{
    uygulama();
    const QString klasor = QStringLiteral(KURS_DEFAULT_DESIGNS_DIR);
    // Only the value 1 rewrites the files. The test then carries on with the files just written,
    // so in such a run the byte comparison says nothing new and the changes are to be judged from
    // the difference in the tree.
    if (qEnvironmentVariableIntValue("KURS_WRITE_GOLDEN") == 1) {
        ASSERT_TRUE(varsayilanDizaynlariYaz(klasor));
    }
    for (const VarsayilanDizayn& v : varsayilanDizaynlar()) {
        const std::string ad = v.dosyaAdi.toStdString();
        const QByteArray dosya = dosyaOku(QDir(klasor).filePath(v.dosyaAdi));
        ASSERT_FALSE(dosya.isEmpty()) << ad;
        EXPECT_EQ(dosya, writeDesign(v.yap())) << ad;
        // From here on the design read back from the file is used, not the one the code built, so
        // reading is tested along with the printing and the bindings.
        const Design okunan = readDesign(dosya);
        ASSERT_FALSE(v.yerler.isEmpty()) << ad;
        // Places that share a design can offer different data sets, so it has to print, and find
        // its fields, at each of them separately.
        for (const QString& yer : v.yerler) {
            const QHash<QString, QStringList> veriler = yerinVerileri(yer);
            engine::testing::FakeHost host;
            std::vector<std::unique_ptr<platform::db::MemoryTable>> tablolar;
            for (auto it = veriler.begin(); it != veriler.end(); ++it) {
                tablolar.push_back(sahteTablo(it.value()));
                host.dataSets.insert(it.key(), tablolar.back().get());
            }
            const engine::PreparedReport r = engine::prepareReport(okunan, &host);
            EXPECT_FALSE(r.refused) << ad << " " << yer.toStdString() << " " << r.refusedKey.toStdString();
            EXPECT_FALSE(r.pages.empty()) << ad;
            // Checked on the design itself and not on the pages: a field that is missing could
            // simply print as blank, which the page would not show.
            QList<std::pair<QString, QString>> bagli;
            for (const Component& c : okunan.components)
                bagliAlanlar(c, bagli);
            EXPECT_FALSE(bagli.isEmpty()) << ad;
            for (const auto& [anahtar, alan] : bagli)
                EXPECT_TRUE(veriler.value(anahtar).contains(alan))
                    << ad << " " << yer.toStdString() << ": " << anahtar.toStdString() << "."
                    << alan.toStdString();
        }
    }
}

// Builds one small definition in four variants and compares the complete text of the page in
// order, so an additional, missing or misplaced caption fails as well as a wrong value.
TEST(VarsayilanDizaynlar, ListsShowTheirTitleCaptionsAndRowsAndCardsACaptionPerLine)
{
    uygulama();
    const std::vector<Sutun> sutunlar{{QStringLiteral("ADI"), QStringLiteral("Adı"), 40},
                                      {QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 40}};
    auto tablo = engine::testing::studentTable(0);
    // The fixture is taken only for its table object. Its own fields are replaced while it is
    // closed, and it is opened again with just the two columns the definition names.
    tablo->close();
    tablo->clearFields();
    tablo->addField(QStringLiteral("ADI"), platform::db::FieldType::String, 20);
    tablo->addField(QStringLiteral("SOYADI"), platform::db::FieldType::String, 20);
    tablo->open();
    tablo->appendRecord({QStringLiteral("Ayşe"), QStringLiteral("Yılmaz")});
    tablo->appendRecord({QStringLiteral("Can"), QStringLiteral("Demir")});
    engine::testing::FakeHost host;
    host.dataSets.insert(QStringLiteral("L"), tablo.get());
    const struct {
        Bicim bicim;
        bool raporBasligiYazar;
        const char* calisanBaslik; // put in the report's title before the run, as a host does
        QStringList metinler;      // in drawing order, the date and page number left out
    } durumlar[] = {
        {Bicim::Liste,
         false,
         "",
         {"Başlık", "Adı", "Soyadı", "Ayşe", "Yılmaz", "Can", "Demir", "Kayıt Sayısı :", "2"}},
        {Bicim::Kart,
         false,
         "",
         {"Başlık", "Adı :", "Ayşe", "Soyadı :", "Yılmaz", "Adı :", "Can", "Soyadı :", "Demir"}},
        {Bicim::Liste,
         true,
         "",
         {"Başlık", "Adı", "Soyadı", "Ayşe", "Yılmaz", "Can", "Demir", "Kayıt Sayısı :", "2"}},
        {Bicim::Liste,
         true,
         "Kaydı Silinen Kursiyerler Listesi",
         {"Kaydı Silinen Kursiyerler Listesi", "Adı", "Soyadı", "Ayşe", "Yılmaz", "Can", "Demir",
          "Kayıt Sayısı :", "2"}},
    };
    // The same table serves all four runs, so the expected rows also show that a run starts at the
    // first row, wherever the one before left the table.
    for (const auto& d : durumlar) {
        DizaynTanimi tanim{QStringLiteral("Başlık"), QStringLiteral("L"), d.bicim, sutunlar};
        tanim.raporBasligiYazar = d.raporBasligiYazar;
        Design dizayn = tanimdanDizayn(tanim);
        // An empty entry leaves the title held by the design, so the third case prints "Başlık"
        // though the heading shows the report title. The fourth replaces it, and the heading
        // follows. The title belongs to the first component, the report itself.
        if (*d.calisanBaslik)
            dizayn.components.front().setText("ReportTitle", QString::fromUtf8(d.calisanBaslik));
        const engine::PreparedReport r = engine::prepareReport(dizayn, &host);
        ASSERT_EQ(r.pages.size(), 1u);
        QStringList metinler;
        // The date and the page number change or depend on the layout, so they are left out: the
        // one is known by its dots, the other by its first word. For that reason no expected text
        // in the table above may contain a dot.
        for (const engine::DisplayItem* m : r.pages[0].texts())
            if (!m->text.startsWith(QLatin1String("Sayfa")) && !m->text.contains(QLatin1Char('.')))
                metinler << m->text;
        EXPECT_EQ(metinler, d.metinler);
    }
}

// Three students must give three pages, in the order of the rows, each with the school's name and
// address and without the surname of another student.
TEST(VarsayilanDizaynlar, StudentDocumentsPrintAPagePerStudentWithTheSchoolsNameAndAddress)
{
    uygulama();
    const QString okul = QStringLiteral("Başarı Eğitim Kursu");
    const QString adres = QStringLiteral("Kızılay Mah. Atatürk Bulvarı No: 12 Çankaya ANKARA");
    const QList<Satir> ogrenciler{{{"ADI", "Ayşe"}, {"SOYADI", "Yılmaz"}},
                                  {{"ADI", "Can"}, {"SOYADI", "Demir"}},
                                  {{"ADI", "Elif"}, {"SOYADI", "Kaya"}}};
    for (const char* dosya : {"A_Sertifika.arp", "A_Sozlesme.arp", "A_OgrenciKayitFormu.arp"}) {
        const engine::PreparedReport r = yazdir(dizayn(dosya), QStringLiteral("OGRENCILISTE"), ogrenciler,
                                                {{"KURSADIUZUN", okul}, {"ADRES", adres}});
        // Asserted, not just expected, because the loop below uses the page's index to pick the
        // student.
        ASSERT_EQ(r.pages.size(), std::size_t(ogrenciler.size())) << dosya;
        for (std::size_t i = 0; i < r.pages.size(); ++i) {
            const QStringList metinler = metinleri(r.pages[i]);
            EXPECT_TRUE(metinler.contains(okul)) << dosya << " " << i;
            EXPECT_TRUE(metinler.contains(adres)) << dosya << " " << i;
            EXPECT_TRUE(metinler.contains(ogrenciler[qsizetype(i)].value("ADI"))) << dosya << " " << i;
            // Surnames are used for this check since they differ in all three rows. A row that ran
            // on to the next page, or a page that held two students, would show one of them here.
            for (const Satir& baska : ogrenciler) {
                if (baska != ogrenciler[qsizetype(i)]) {
                    EXPECT_FALSE(metinler.contains(baska.value("SOYADI"))) << dosya << " " << i;
                }
            }
        }
    }
}

// The registration form shows the ID number and birth date a digit a box,
// the payment summary and the whole padded instalment plan, and the places
// to sign after the plan, all on the student's one page.
TEST(VarsayilanDizaynlar, TheRegistrationFormPrintsTheIdDigitsAndTheWholeInstalmentPlanOnOnePage)
{
    uygulama();
    Satir odeme{{"Pesinat", "500,00"}, {"ToplamBorc", "2.300,00"}};
    const QString tc = QStringLiteral("10000000146");
    // The eleven digits go to TC1 to TC11, one each: mid(0, 1) gives "1" for TC1 and mid(10, 1)
    // gives "6" for TC11.
    for (int i = 0; i < tc.size(); ++i)
        odeme.insert(QStringLiteral("TC%1").arg(i + 1), tc.mid(i, 1));
    const QString dogum = QStringLiteral("05032001");
    const char* const dogumAlanlari[] = {"DGUN1", "DGUN2", "DAY1", "DAY2", "DYIL1", "DYIL2", "DYIL3", "DYIL4"};
    // Day, month and year follow each other in the text, so "05032001" fills the day boxes with 0
    // and 5, the month boxes with 0 and 3 and the year boxes with 2, 0, 0 and 1.
    for (int i = 0; i < 8; ++i)
        odeme.insert(QLatin1String(dogumAlanlari[i]), dogum.mid(i, 1));
    // Three instalments and the twelve blank rows the card pads the plan with.
    QList<Satir> plan{{{"VADE", "15.01.2027"}, {"TUTAR", "600,00"}},
                      {{"VADE", "15.02.2027"}, {"TUTAR", "600,00"}},
                      {{"VADE", "15.03.2027"}, {"TUTAR", "600,00"}}};
    // Brings the plan to fifteen rows, as many as the form has to keep on the page with the
    // signatures below them. The row number is not given, so it becomes "x", which the digit check
    // further down passes over.
    while (plan.size() < 15)
        plan << Satir{{"VADE", ""}, {"TUTAR", ""}};
    const engine::PreparedReport r =
        yazdir(dizayn("A_OgrenciKayitFormu.arp"), QStringLiteral("OGRENCILISTE"),
               {{{"ADI", U("Şükrü")}, {"SOYADI", U("Güllüoğlu")}}}, {},
               {{QStringLiteral("TAKSITODEMESI"), {odeme}}, {QStringLiteral("TAKSITPLANI"), plan}});
    ASSERT_FALSE(r.refused);
    ASSERT_EQ(r.pages.size(), 1u);
    const QStringList metinler = metinleri(r.pages[0]);
    for (const char* beklenen : {"Şükrü", "Güllüoğlu", "500,00", "2.300,00", "15.01.2027", "15.03.2027"})
        EXPECT_TRUE(metinler.contains(U(beklenen))) << beklenen;
    EXPECT_EQ(metinler.count(QStringLiteral("600,00")), 3);
    // Joins the texts that are a single digit in the order they are drawn. They must spell the ID
    // number and then the birth date, 19 digits in all, so a swapped box or any other lone digit
    // on the page breaks the comparison.
    QString rakamlar;
    for (const engine::DisplayItem* m : r.pages[0].texts())
        if (m->text.size() == 1 && m->text.front().isDigit())
            rakamlar += m->text;
    EXPECT_EQ(rakamlar, tc + dogum);
    // Top to bottom: the plan's headings, its rows one under the other, the signatures.
    const auto ust = [&r](const QString& metin) {
        // The first item with exactly this text counts.
        for (const engine::DisplayItem* m : r.pages[0].texts())
            if (m->text == metin)
                return m->rect.top();
        // Stands above the top edge of the page, so a text that is not printed fails the checks
        // that want it below another one.
        return -1.0;
    };
    // Tops of the first and third instalment, in millimetres from the top of the page. The checks
    // below take 4 mm as the least height of a row: with the first row at 150, the third must be
    // at 158 or lower, and the signatures below 206, after the twelve blank rows. 297 is the
    // height of an A4 page.
    const double ilk = ust(QStringLiteral("15.01.2027")), son = ust(QStringLiteral("15.03.2027"));
    EXPECT_GT(ust(QStringLiteral("Vade")), ust(QStringLiteral("Peşinat :")));
    EXPECT_LE(ust(QStringLiteral("Vade")) + 4, ilk);
    EXPECT_LE(ust(QStringLiteral("Tutar")) + 4, ilk);
    EXPECT_LE(ilk + 2 * 4, son);
    EXPECT_GT(ust(QStringLiteral("Kursiyer / Veli")), son + 12 * 4);
    EXPECT_LT(ust(QStringLiteral("Kursiyer / Veli")), 297);
}

// The transaction-type report lists a line per type and, after the last,
// the totals row of its second data set.
TEST(VarsayilanDizaynlar, TheTransactionTypeReportListsTheTypesThenTheirTotals)
{
    uygulama();
    const engine::PreparedReport r =
        yazdir(dizayn("IslemTuru.arp"), QStringLiteral("ISLEMTURU"),
               {{{"ISLEM_TURU", "EVRAK"}, {"BORC", "0,00"}, {"ALACAK", "200,00"}, {"BAKIYE", "200,00"},
                 {"BTR", "Alacak"}},
                {{"ISLEM_TURU", U("NAKİT")}, {"BORC", "65,50"}, {"ALACAK", "100,00"}, {"BAKIYE", "34,50"},
                 {"BTR", "Alacak"}}});
    ASSERT_FALSE(r.refused);
    ASSERT_EQ(r.pages.size(), 1u);
    const QStringList metinler = metinleri(r.pages[0]);
    // indexOf gives -1 for a text that is not there. The assertions that this one is at least 0
    // and that the totals caption comes after it therefore prove that both are printed, and in the
    // right order.
    const qsizetype nakit = metinler.indexOf(U("NAKİT"));
    const qsizetype toplam = metinler.indexOf(QStringLiteral("Toplam :"));
    ASSERT_GE(nakit, 0);
    EXPECT_GT(metinler.indexOf(QStringLiteral("EVRAK")), -1);
    EXPECT_TRUE(metinler.contains(QStringLiteral("65,50")));
    ASSERT_GT(toplam, nakit);
    // The totals row's first value (the fake table's "x") follows the caption.
    EXPECT_EQ(metinler.mid(toplam + 1).count(QStringLiteral("x")), 1);
}

// The receipt is one slip for the one payment the card prepared (its one
// row of print values), on a sheet the size of a slip; no prepared payment
// prints no slip.
TEST(VarsayilanDizaynlar, TheReceiptIsOneSlipForThePreparedPaymentOnly)
{
    uygulama();
    const VarsayilanDizayn& v = dizayn("Makbuz.arp");
    const QString sozler = QStringLiteral("BinİkiYüzElli TL Elli Kr");
    engine::PreparedReport r = yazdir(v, QStringLiteral("OGRENCITOPLAM"),
                                      {{{"MAKBUZTARIH", "10.05.2026"}, {"MAKBUZTUTAR", "1.250,50"},
                                        {"TUTARYAZI", sozler}}},
                                      {{"KURSADIUZUN", "Başarı Eğitim Kursu"}});
    ASSERT_FALSE(r.refused);
    ASSERT_EQ(r.pages.size(), 1u);
    // 148 mm is about half the height of an A4 sheet.
    EXPECT_LE(r.pages[0].sizeMm.height(), 148);
    const QStringList metinler = metinleri(r.pages[0]);
    for (const QString& beklenen : {QStringLiteral("10.05.2026"), QStringLiteral("1.250,50"), sozler,
                                    QStringLiteral("Başarı Eğitim Kursu")})
        EXPECT_TRUE(metinler.contains(beklenen)) << beklenen.toStdString();
    // The slip shows the amount in figures once; a second copy on the sheet, or a slip repeated
    // per payment row, would raise the count.
    EXPECT_EQ(metinler.count(QStringLiteral("1.250,50")), 1);

    // Same design, but the data set has no row. Whether the engine then gives a blank page or no
    // page is left open; what matters is that the heading of a receipt appears nowhere.
    r = yazdir(v, QStringLiteral("OGRENCITOPLAM"), {});
    ASSERT_FALSE(r.refused);
    for (const engine::DisplayPage& sayfa : r.pages)
        EXPECT_FALSE(metinleri(sayfa).contains(QStringLiteral("TAHSİLAT MAKBUZU")));
}

// An invoice prints its lines one under the other on one A4 page, with the
// buyer and the number once at the head, a VAT breakdown of several rates
// whole, and the total in words.
TEST(VarsayilanDizaynlar, AnInvoicePrintsItsLinesTheBreakdownOfEveryRateAndTheTotalInWords)
{
    uygulama();
    const QString sozler = U("İkiYüzDoksan TL");
    for (const char* dosya : {"A_Fatura.arp", "A_FaturaYeni.arp"}) {
        SCOPED_TRACE(dosya);
        const VarsayilanDizayn& v = dizayn(dosya);
        // The tables are filled one by one here, as five data sets need values of their own. They
        // live until the end of the loop's round, past the run that reads them.
        const QHash<QString, QStringList> veriler = yerinVerileri(v.yerler.first());
        engine::testing::FakeHost host;
        const auto fatura = sahteTablo(veriler.value(QStringLiteral("FATURA")),
                                       {{{"FATURANO", "FT000042"}, {"ADISOYADI", U("Ayşe Kaya")},
                                         {"TOPLAMTUTAR", "290,00"}}});
        const auto satirlar = sahteTablo(veriler.value(QStringLiteral("FATURADETAY")),
                                         {{{"STOKADI", "Kitap"}, {"TOPLAM_TUTAR", "236,00"}},
                                          {{"STOKADI", "Defter"}, {"TOPLAM_TUTAR", "54,00"}},
                                          {{"STOKADI", "Kalem"}, {"TOPLAM_TUTAR", "10,00"}}});
        // A single row with three rates in it, divided by line breaks. The boxes of the breakdown
        // must therefore be high enough for three lines, though the data set has but one record.
        const auto kdv = sahteTablo(veriler.value(QStringLiteral("KDVDETAY")),
                                    {{{"KDVORANI", "% 18\r\n% 8\r\n% 1"},
                                      {"KDVMATRAHI", "200,00\r\n50,00\r\n9,90"},
                                      {"HESAPLANANKDV", "36,00\r\n4,00\r\n0,10"}}});
        const auto yazi = sahteTablo(veriler.value(QStringLiteral("FATURADG")), {{{"YAZIILE", sozler}}});
        const auto ayar = sahteTablo(veriler.value(QStringLiteral("AYAR")), {{{"KURSADIUZUN", U("Başarı Kursu")}}});
        host.dataSets.insert(QStringLiteral("FATURA"), fatura.get());
        host.dataSets.insert(QStringLiteral("FATURADETAY"), satirlar.get());
        host.dataSets.insert(QStringLiteral("KDVDETAY"), kdv.get());
        host.dataSets.insert(QStringLiteral("FATURADG"), yazi.get());
        host.dataSets.insert(QStringLiteral("AYAR"), ayar.get());
        const engine::PreparedReport r = engine::prepareReport(v.yap(), &host);
        ASSERT_FALSE(r.refused) << r.refusedKey.toStdString();
        ASSERT_EQ(r.pages.size(), 1u);
        // The width of an upright A4 page, with a millimetre left for rounding.
        EXPECT_NEAR(r.pages[0].sizeMm.width(), 210, 1);
        const QStringList metinler = metinleri(r.pages[0]);
        // Once each: the invoice lines must not be repeated per rate, nor the buyer and number per
        // line. "290,00" differs from the totals of the three lines, so a line's amount cannot be
        // taken for the invoice total.
        for (const QString& beklenen : {QStringLiteral("Kitap"), QStringLiteral("Defter"), QStringLiteral("Kalem"),
                                        QStringLiteral("FT000042"), U("Ayşe Kaya"), U("Başarı Kursu"), sozler,
                                        QStringLiteral("290,00")})
            EXPECT_EQ(metinler.count(beklenen), 1) << beklenen.toStdString();
        // Finds the boxes of the breakdown by a part of their text, the first line of the rates
        // and the last of the tax bases, and checks that all three lines have room.
        for (const engine::DisplayItem* m : r.pages[0].texts()) {
            if (m->text.contains(QStringLiteral("% 18")) || m->text.contains(QStringLiteral("9,90"))) {
                EXPECT_TRUE(tamGorunur(*m)) << m->text.toStdString();
            }
        }
    }
}

// Prints one long value through each design whose column used to be the tight one and measures it
// in the box it got. The value has to stay one item with its full text, whatever number of lines
// it wraps to.
TEST(VarsayilanDizaynlar, LongAddressesEmailsAndTeacherNamesShowWholeInTheLists)
{
    uygulama();
    const struct {
        const char* dosya;
        const char* anahtar;
        const char* alan;
        const char16_t* deger;
    } durumlar[] = {
        {"A_Adres.arp", "OGRENCILISTE", "EVADRESI",
         u"Cumhuriyet Mahallesi Gazi Mustafa Kemal Bulvarı Gül Apartmanı No: 125 Daire: 14 Yenimahalle ANKARA"},
        {"A_Telefon.arp", "OGRENCILISTE", "EMAIL", u"ayse.yilmaz.kursiyer@ornekegitimkurumlari.com.tr"},
        {"A_OgrDers.arp", "DERSLISTESI", "OGRETMEN", u"Abdurrahman Mehmet Ali Karaosmanoğlu Yıldırım"},
        {"A_DersGrubu.arp", "KONTENJAN", "OGRETMEN", u"Abdurrahman Mehmet Ali Karaosmanoğlu Yıldırım"},
        {"OgrencıKontenjanListesi.arp", "KONTENJAN", "OGRETMEN",
         u"Abdurrahman Mehmet Ali Karaosmanoğlu Yıldırım"},
        {"A_Kontenjan.arp", "KONTENJAN", "OGRETMEN", u"Abdurrahman Mehmet Ali Karaosmanoğlu Yıldırım"},
    };
    for (const auto& d : durumlar) {
        const QString deger = QString::fromUtf16(d.deger);
        const engine::PreparedReport r =
            yazdir(dizayn(d.dosya), QLatin1String(d.anahtar), {{{QLatin1String(d.alan), deger}}});
        ASSERT_FALSE(r.pages.empty()) << d.dosya;
        const engine::DisplayItem* bulunan = nullptr;
        // Looks for the whole value, so a text shortened before it reaches the page is not found,
        // and one merely cut by its box is caught by the measurement after it.
        for (const engine::DisplayItem* m : r.pages[0].texts())
            if (m->text == deger)
                bulunan = m;
        ASSERT_NE(bulunan, nullptr) << d.dosya;
        EXPECT_TRUE(tamGorunur(*bulunan)) << d.dosya;
    }
}

// Four notes are printed where three fit on a page, which shows both the number per page and where
// the next page starts. The values are long ones, so that the boxes between the fixed wording are
// tried at their tightest.
TEST(VarsayilanDizaynlar, TheNoteSeriesPrintsThreeNotesAPageWithItsWordingAndLongValuesWhole)
{
    uygulama();
    const Satir uzun{{"NO", "1"},
                     {"VADE_YAZI", U("30 Ağustos 2026")},
                     {"TUTARI", QStringLiteral("#1.234.567,89TL#")},
                     {"YAZI_ILE", U("Birmilyon ikiyüzotuzdörtbin beşyüzaltmışyedi . TL Seksendokuz . Kr")},
                     {"ALACAKLI", U("Başarı Eğitim Kurumları Özel Öğretim Kursu Ltd. Şti.")},
                     {"MAHKEME", U("Ankara Batı (Sincan)")},
                     {"SENET_TURU", QStringLiteral("izin")},
                     {"BEDEL_TURU", QStringLiteral("Nakten")},
                     {"ADI_SOYADI", U("Abdurrahman Karaosmanoğlu")},
                     {"KEFIL", U("Mehmet Ali Yıldırımoğlu")}};
    QList<Satir> senetler{uzun, uzun, uzun, uzun};
    // The copies differ in their number alone, which is enough to tell them apart on the pages.
    for (qsizetype i = 0; i < senetler.size(); ++i)
        senetler[i].insert(QStringLiteral("NO"), QString::number(i + 1));
    const engine::PreparedReport r = yazdir(dizayn("senet.arp"), QStringLiteral("SENET"), senetler);
    ASSERT_EQ(r.pages.size(), 2u);
    // Picks out the note numbers as the texts of one digit. This works because the notes run from
    // 1 to 4 and no other value given above is a lone digit.
    const auto numaralar = [](const engine::DisplayPage& sayfa) {
        QStringList l;
        for (const QString& m : metinleri(sayfa))
            if (m.size() == 1 && m.at(0).isDigit())
                l << m;
        return l;
    };
    EXPECT_EQ(numaralar(r.pages[0]), QStringList({"1", "2", "3"}));
    EXPECT_EQ(numaralar(r.pages[1]), QStringList({"4"}));
    // Each piece of the wording is an item of its own and must appear once per note, so three
    // times on the full first page.
    for (const char* metin :
         {"İş bu emre muharrer senedim", "mukabilinde", "tarihinde", "Bay", "veyahut emrühavale",
          "yukarıda yazılı yalnız", "ödeyeceği", "Bedeli", "ahzolunmuştur.İş bu bono vadesinde ödenmediği",
          "mahkemelerinin selahiyetini şimdiden kabul eylerim."})
        EXPECT_EQ(metinleri(r.pages[0]).count(U(metin)), 3) << metin;
    // Covers the captions and the fixed wording as well as the values.
    for (const engine::DisplayItem* m : r.pages[0].texts())
        EXPECT_TRUE(tamGorunur(*m)) << m->text.toStdString();
}

// The folder starts out empty and the test does not create the subfolders, so the installation has
// to make them itself. Comparing with what the code writes also shows that the built-in copies are
// up to date.
TEST(VarsayilanDizaynlar, AFreshInstallationGetsEveryShippedDesign)
{
    QTemporaryDir kok;
    ASSERT_TRUE(varsayilanDizaynlariKur(platform::files::InstallRoot(kok.path())));
    const platform::files::InstallRoot k(kok.path());
    for (const VarsayilanDizayn& v : varsayilanDizaynlar())
        EXPECT_EQ(dosyaOku(k.filePath(platform::files::InstallRoot::Folder::DefaultDesigns, v.dosyaAdi)),
                  writeDesign(v.yap()))
            << v.dosyaAdi.toStdString();
}

// Every print button of the money forms prints at once on a new
// installation: its place names a default design that is shipped for it.
TEST(VarsayilanDizaynlar, EveryPrintPlaceOfTheMoneyFormsHasAShippedDesign)
{
    // Print places with the default file each one asks for. Several may share a file:
    // A_FaturaYeni.arp serves three of them.
    const std::pair<const char*, const char*> yerler[] = {
        {"K_FaturaF_ToolButtonYaz", "A_Fatura.arp"},
        {"K_FaturaF_ToolButtonYazYeni", "A_FaturaYeni.arp"},
        {"F_FaturaF_ToolButtonYAZDIR", "A_Fatura.arp"},
        {"F_FaturaF_ToolButtonYazdirYeni", "A_FaturaYeni.arp"},
        {"K_TopluFaturaF_ToolButtonYazdir", "A_FaturaYeni.arp"},
        {"F_CariBakiyeF_ToolButtonYazdir", "A_CariBakiye.arp"},
        {"F_CariOgrenciBakiyeF_ToolButtonYazdir", "A_CariOgrenciBakiye.arp"},
        {"F_CariHarRapF_ToolButtonYazdir", "A_CariHr.arp"},
        {"F_KasaRapF_ToolButtonYazdir", "A_KasaGun.arp"},
        {"F_KasaRapF_ToolButton1", "A_KasaGenel.arp"},
        {"F_IslemTuruF_ToolButtonYazdir", "IslemTuru.arp"},
        {"F_OgrenciBakiyeF_ToolButtonYazdir", "A_GenelBakiye.arp"},
        {"F_OgrenciBakiyeF_ToolButton1", "A_OgrBakiye.arp"},
        {"F_OgrenciBakiyeF_TaksitYaz", "A_TaksitYaz.arp"},
        {"F_OgrenciBakiyeF_FaturaYaz", "A_FaturaYaz.arp"},
        {"F_CariKartlarF_ToolButtonYazdir", "A_Cari.arp"},
    };
    for (const auto& [yer, dizayn] : yerler) {
        // Two lists have to agree: the one that gives a print place its default file, and the
        // shipped designs with the places they serve. A place added to one of them only fails here
        // or at the last check of the loop.
        EXPECT_EQ(raporAyariDosyasi(QLatin1String(yer)), QLatin1String(dizayn)) << yer;
        // The name is matched without regard to case, as the installation matches files, so ".arp"
        // and ".Arp" count as the same design.
        const auto v = std::find_if(varsayilanDizaynlar().begin(), varsayilanDizaynlar().end(),
                                    [&](const VarsayilanDizayn& d) {
                                        return d.dosyaAdi.compare(QLatin1String(dizayn), Qt::CaseInsensitive) == 0;
                                    });
        // Stops before the iterator is used when no design has the name.
        ASSERT_NE(v, varsayilanDizaynlar().end()) << dizayn;
        EXPECT_TRUE(v->yerler.contains(QLatin1String(yer))) << yer;
    }
}

// Fills the design folder with files of the shipped names but foreign contents, once as shipped
// and once in small letters, and expects the installation to touch none of them and still report
// success.
TEST(VarsayilanDizaynlar, AFileOfTheNameInAnyCaseIsTheUsersAndStays)
{
    for (const bool kucukHarf : {false, true}) {
        QTemporaryDir kok;
        const platform::files::InstallRoot k(kok.path());
        ASSERT_TRUE(k.ensureFolders());
        QDir dizin(k.path(platform::files::InstallRoot::Folder::DefaultDesigns));
        for (const VarsayilanDizayn& v : varsayilanDizaynlar()) {
            // toLower() follows no locale, so "IslemTuru.arp" becomes "islemturu.arp" with a
            // dotted i on a Turkish system too.
            QFile f(dizin.filePath(kucukHarf ? v.dosyaAdi.toLower() : v.dosyaAdi));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("kullanicinin");
        }
        // Taken before the installation and compared after it. On a file system that tells cases
        // apart, a shipped file put beside the user's small-letter one would make the list longer.
        const QStringList once = dizin.entryList(QDir::Files);
        ASSERT_TRUE(varsayilanDizaynlariKur(k));
        EXPECT_EQ(dizin.entryList(QDir::Files), once);
        for (const QString& ad : once)
            EXPECT_EQ(dosyaOku(dizin.filePath(ad)), QByteArray("kullanicinin")) << ad.toStdString();
    }
}

// An installation that still holds a shipped design exactly as an earlier
// version shipped it (the student list's before its heading became the
// list's own title, the cash reports' before their carried-over lines) gets
// the new one; the same file changed by the school, by one byte, stays.
TEST(VarsayilanDizaynlar, AnUnchangedEarlierShippedCopyIsBroughtUpToDateAChangedOneStays)
{
    for (const char* ad : {"A_Kursiyer", "A_KasaGun", "A_KasaGenel"}) {
        SCOPED_TRACE(ad);
        const QString dosyaAdi = QLatin1String(ad) + QStringLiteral(".arp");
        const QByteArray onceki = dosyaOku(
            QDir(QStringLiteral(KURS_EARLIER_DESIGNS_DIR)).filePath(QLatin1String(ad) + QStringLiteral("_onceki.arp")));
        ASSERT_FALSE(onceki.isEmpty());
        QByteArray degistirilmis = onceki;
        // Flips the lowest bit of the middle byte. The length stays the same, so only a comparison
        // of the contents, such as the checksum of the earlier copies, can tell the two files
        // apart.
        degistirilmis[degistirilmis.size() / 2] = char(degistirilmis[degistirilmis.size() / 2] ^ 1);
        // The expected new contents are taken from the built-in resource, since that is the copy
        // the installation puts in place.
        QFile gomulu(QStringLiteral(":/varsayilandizayn/") + dosyaAdi);
        ASSERT_TRUE(gomulu.open(QIODevice::ReadOnly));
        const QByteArray yeni = gomulu.readAll();
        // Were the two the same, the first case below would pass without anything having been
        // replaced.
        ASSERT_NE(yeni, onceki);

        const struct {
            const char* ad;
            QByteArray kurulu;
            QByteArray beklenen;
        } durumlar[] = {
            {"the earlier shipped copy", onceki, yeni},
            {"a copy the school changed", degistirilmis, degistirilmis},
        };
        for (const auto& d : durumlar) {
            SCOPED_TRACE(d.ad);
            // Each case gets a new folder, so the file replaced in the first cannot affect the
            // second.
            QTemporaryDir kok;
            const platform::files::InstallRoot k(kok.path());
            ASSERT_TRUE(k.ensureFolders());
            const QString dosya = k.filePath(platform::files::InstallRoot::Folder::DefaultDesigns, dosyaAdi);
            QFile f(dosya);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(d.kurulu);
            // Closed by hand because the file object stays alive past the installation: until then
            // the bytes could still be in its buffer and the installation would read a shorter
            // file.
            f.close();
            ASSERT_TRUE(varsayilanDizaynlariKur(k));
            EXPECT_EQ(dosyaOku(dosya), d.beklenen);
        }
    }
}

// The teacher comes from one data set and the lessons from another. Only the lessons are given
// here, so the teacher's row is the default one and the test looks for the caption beside the
// name, not for a name.
TEST(VarsayilanDizaynlar, TheTeachersTimetableHeadsItsPagesWithTheTeacherAndListsEachLesson)
{
    uygulama();
    const QList<Satir> dersler = {{{"SINIFKODU", "10-A"}, {"DERSADI", "Matematik"}, {"GUNSTR", "Pazartesi"},
                                   {"BASLAMASAATI", "09:00"}},
                                  {{"SINIFKODU", "11-B"}, {"DERSADI", "Fizik"}, {"GUNSTR", U("Salı")},
                                   {"BASLAMASAATI", "13:00"}}};
    const engine::PreparedReport r =
        yazdir(dizayn("A_DersPRG.arp"), QStringLiteral("OGRETMENDERS"), dersler, {{"KURSADIUZUN", "Deneme Kursu"}});
    ASSERT_FALSE(r.refused);
    // Two lessons of one teacher belong on one page; a page per lesson would fail here.
    ASSERT_EQ(r.pages.size(), 1u);
    const QStringList metinler = metinleri(r.pages[0]);
    for (const char* m : {"Deneme Kursu", "Öğretmen Ders Programı", "Öğretmen Adı Soyadı", "Matematik", "Fizik",
                          "Salı", "13:00", "Başlama Tarihi"})
        EXPECT_TRUE(metinler.contains(U(m))) << m;
}

} // namespace
// The print buttons of the two attendance lists each have their design; the
// lesson list's prints the listed rows with their status text.
TEST(VarsayilanDizaynlar, TheAttendanceListsPrintPlacesHaveTheirDesigns)
{
    uygulama();
    const std::pair<const char*, const char*> yerler[] = {
        {"F_DevamsizlikF_ToolButtonYazdir", "DevamDersListe.Arp"},
        {"F_DevamsizlikOgrF_ToolButtonYazdir", "DevamOgrenciDers.Arp"},
        {"F_DevamsizlikOgrF_ToolButton5", "DevamListe.Arp"}};
    for (const auto& [yer, dosya] : yerler) {
        // Stays empty when no design serves the place, and the comparison then fails with the name
        // of the place. Here the names are compared with their case.
        QString bulunan;
        for (const VarsayilanDizayn& v : varsayilanDizaynlar())
            if (v.yerler.contains(QLatin1String(yer)))
                bulunan = v.dosyaAdi;
        EXPECT_EQ(bulunan, QLatin1String(dosya)) << yer;
    }
    // The status is looked up as the text the list shows, "Raporlu" or "Geç Kaldı", not as the
    // code kept in DEVAM_DURUMU.
    const engine::PreparedReport r =
        yazdir(dizayn("DevamDersListe.Arp"), QStringLiteral("DEVAMSIZLIK"),
               {{{QStringLiteral("OGRENCI_ADSOY"), U("Ayşe Kaya")}, {QStringLiteral("DEVAM_DURUMU_STR"), U("Raporlu")}},
                {{QStringLiteral("OGRENCI_ADSOY"), QStringLiteral("Ali Demir")},
                 {QStringLiteral("DEVAM_DURUMU_STR"), U("Geç Kaldı")}}});
    ASSERT_FALSE(r.pages.empty());
    const QStringList metin = metinleri(r.pages.front());
    for (const char* beklenen : {"Ayşe Kaya", "Raporlu", "Ali Demir", "Geç Kaldı"})
        EXPECT_TRUE(metin.contains(U(beklenen))) << beklenen;
}

} // namespace kurs::reports::defaults

namespace kurs::reports::defaults {
namespace {

// The text columns of the database with their lengths, by table; other
// columns as "date" (-1) or "number" (-2).
QHash<QString, QHash<QString, int>> sutunUzunluklari()
{
    // Reads the lengths out of the statements that create the database, so the longest-value test
    // follows the schema when a column is widened. The result goes by table name, then by column
    // name.
    QHash<QString, QHash<QString, int>> tablolar;
    // Takes the table's name and everything between the outer brackets. Statements of another kind
    // do not match and are skipped.
    const QRegularExpression tablo(QStringLiteral("^CREATE TABLE (\\w+) \\((.*)\\);$"));
    // VARCHAR with its length has to stand before the general word in the choice; otherwise the
    // word would match first and the length would be lost.
    const QRegularExpression sutun(QStringLiteral("^(\\w+) (VARCHAR\\((\\d+)\\)|DATE|TIMESTAMP|\\w+)"));
    for (const QString& cumle : data::firstLevelSchemaStatements()) {
        const QRegularExpressionMatch t = tablo.match(cumle);
        if (!t.hasMatch())
            continue;
        QHash<QString, int>& uzunluklar = tablolar[t.captured(1)];
        // Divides at a comma followed by a space, so a type written like "(15,2)" stays in one
        // piece. Pieces that are no column, such as the rest of a key over two columns, do not
        // match the pattern below.
        for (const QString& tanim : t.captured(2).split(QStringLiteral(", "))) {
            const QRegularExpressionMatch c = sutun.match(tanim);
            // A constraint has the shape of a column, a word followed by a word, so it is left out
            // by its first word.
            if (!c.hasMatch() || c.captured(1) == QLatin1String("CONSTRAINT"))
                continue;
            // "ADI VARCHAR(25)" gives 25. Without a length the first letter of the type decides: D
            // for DATE and T for TIMESTAMP give -1, anything else -2. None of these is 0, which
            // the caller takes to mean an unknown column.
            uzunluklar.insert(c.captured(1), !c.captured(3).isEmpty()          ? c.captured(3).toInt()
                                             : c.captured(2).startsWith(u'D') ? -1
                                             : c.captured(2).startsWith(u'T') ? -1
                                                                              : -2);
        }
    }
    return tablolar;
}

// The table a data set's rows come from, where its name does not say it.
QString tablosu(const QString& anahtar)
{
    static const QHash<QString, QString> tablolar{
        {QStringLiteral("OGRENCILISTE"), QStringLiteral("OGRENCI")},
        {QStringLiteral("OGRETMENLISTE"), QStringLiteral("OGRETMEN")},
        {QStringLiteral("CARILISTE"), QStringLiteral("CARI")},
        {QStringLiteral("DERSLISTESI"), QStringLiteral("OGRENCIDERS")},
        {QStringLiteral("KONTENJAN"), QStringLiteral("GRUP")},
    };
    // A key not listed above is taken as the table's name. Where no such table exists, as for the
    // result tables of the reports, the caller finds no lengths under it and searches the other
    // tables.
    return tablolar.value(anahtar, anahtar);
}

// A value as long as the column allows, of words as names and addresses have.
QString enUzunDeger(int uzunluk)
{
    if (uzunluk == -1)
        return QStringLiteral("31.12.2026");
    if (uzunluk == -2)
        return QStringLiteral("1.234.567,89");
    // 35 characters with the closing space, wide capitals and letters with marks above and below,
    // so that both width and height are tried.
    const QString kelimeler = U("ŞÜKRÜ MEHMET ÖZGÜRSOYLU KARAAĞAÇLI ");
    QString deger;
    while (deger.size() < uzunluk)
        deger += kelimeler;
    // For a length of 25 the words are cut to "ŞÜKRÜ MEHMET ÖZGÜRSOYLU K".
    deger.truncate(uzunluk);
    // A space at the end takes no room in print, so the value would be shorter than the column
    // allows. At length 24 the cut falls on one, and the value ends in "ÖZGÜRSOYLUM" instead.
    if (deger.endsWith(u' '))
        deger.back() = u'M';
    return deger;
}

// Where a text's letters stand on the page, in millimetres: its lines as the
// painter sets them in its box (at 300 dpi), cut to the box where it is cut.
QRectF murekkepKutusu(const engine::DisplayItem& m)
{
    QImage aygit(1, 1, QImage::Format_RGB32);
    aygit.setDotsPerMeterX(11811);
    aygit.setDotsPerMeterY(11811);
    QFont yazi = platform::ui::printFont(m.font.family);
    yazi.setPointSizeF(m.font.pointSize);
    yazi.setBold(m.font.bold);
    yazi.setItalic(m.font.italic);
    const QFontMetricsF olcu(yazi, &aygit);
    const double noktaMm = 300 / 25.4;
    // Unlike in tamGorunur, the box keeps its place on the page, so that the results for two items
    // can be laid over each other.
    const QRectF kutu(m.rect.left() * noktaMm, m.rect.top() * noktaMm, m.rect.width() * noktaMm,
                      m.rect.height() * noktaMm);
    // Gives the place of the text within the box by its alignment, so a short value at the right
    // of a wide box does not count as filling all of it. A text too long for the box reaches
    // beyond it here.
    const QRectF yazilan =
        olcu.boundingRect(kutu, int(m.alignment) | (m.wordWrap ? Qt::TextWordWrap : 0), m.text);
    // What lies outside the box is not printed, so it cannot cover a neighbour and is cut off
    // before the comparison.
    const QRectF gorunen = yazilan.intersected(kutu);
    return QRectF(gorunen.left() / noktaMm, gorunen.top() / noktaMm, gorunen.width() / noktaMm,
                  gorunen.height() / noktaMm);
}

} // namespace

// A 25-letter name, the column's longest, wrapped to a second line that
// printed over the next row. Filled with the longest values their columns
// allow, the shipped designs print every value where no other value stands.
TEST(VarsayilanDizaynlar, TheLongestValuesOfTheColumnsPrintWithoutOneOverAnother)
{
    uygulama();
    const QHash<QString, QHash<QString, int>> uzunluklar = sutunUzunluklari();
    // Proves that the schema was read. Had the patterns stopped matching, all lengths would be
    // unknown, the values short, and the test would pass without having tried anything.
    ASSERT_EQ(uzunluklar.value(QStringLiteral("OGRENCI")).value(QStringLiteral("ADI")), 25);
    int bakilan = 0;
    for (const VarsayilanDizayn& v : varsayilanDizaynlar()) {
        const std::string ad = v.dosyaAdi.toStdString();
        const QHash<QString, QStringList> veriler = yerinVerileri(v.yerler.first());
        engine::testing::FakeHost host;
        std::vector<std::unique_ptr<platform::db::MemoryTable>> tablolar;
        for (auto it = veriler.begin(); it != veriler.end(); ++it) {
            // The lengths of the data set's own table come first, since a column such as ADI can
            // have another length elsewhere.
            const QHash<QString, int> kendi = uzunluklar.value(tablosu(it.key()));
            Satir satir;
            for (const QString& alan : it.value()) {
                int uzunluk = kendi.value(alan, 0);
                // Only for a field its own table does not have, as in joined rows: the first table
                // found with a column of that name decides. The order of the tables in the hash is
                // not fixed, so nothing may depend on which one it is.
                for (auto t = uzunluklar.begin(); uzunluk == 0 && t != uzunluklar.end(); ++t)
                    uzunluk = t.value().value(alan, 0);
                // A calculated field that no table has is left out of the row. It then prints as
                // blank, or as "x" where it is the first field.
                if (uzunluk != 0)
                    satir.insert(alan, enUzunDeger(uzunluk));
            }
            // Three equal rows, so that a value that outgrows its line meets the same columns of
            // the row below it.
            tablolar.push_back(sahteTablo(it.value(), {satir, satir, satir}));
            host.dataSets.insert(it.key(), tablolar.back().get());
        }
        const engine::PreparedReport r = engine::prepareReport(v.yap(), &host);
        ASSERT_FALSE(r.refused) << ad;
        for (std::size_t p = 0; p < r.pages.size(); ++p) {
            std::vector<std::pair<const engine::DisplayItem*, QRectF>> kutular;
            // Blank texts leave no mark, and turned ones are skipped because the ink box is worked
            // out for level lines only.
            for (const engine::DisplayItem* m : r.pages[p].texts())
                if (!m->text.trimmed().isEmpty() && m->angle == 0)
                    kutular.emplace_back(m, murekkepKutusu(*m));
            // Starts the second index after the first, so each pair is compared once and no item
            // with itself: ten texts on a page make 45 pairs.
            for (std::size_t i = 0; i < kutular.size(); ++i)
                for (std::size_t j = i + 1; j < kutular.size(); ++j) {
                    const QRectF ortak = kutular[i].second.intersected(kutular[j].second);
                    ++bakilan;
                    // Boxes that merely touch, or overlap by a rounding error, are let through:
                    // the common area must be more than 0.05 mm both wide and high, which is a
                    // little over half a dot at 300 dpi.
                    EXPECT_FALSE(ortak.width() > 0.05 && ortak.height() > 0.05)
                        << ad << " page " << p + 1 << ": \"" << kutular[i].first->text.toStdString()
                        << "\" and \"" << kutular[j].first->text.toStdString() << "\"";
                }
        }
    }
    // Guards against a pass with nothing compared, as would happen if the pages came out empty.
    EXPECT_GT(bakilan, 1000);
}

} // namespace kurs::reports::defaults
