/*
 * Checks the rules behind the settings form without opening it. The first half runs tables of
 * input and expected result through the functions that turn a key into a character, accept or
 * refuse that character, read a number and colour a grid row. The second half writes value files
 * and reads them back under a temporary install root, which the DegerDosyasi fixture sets before
 * the paths are asked for.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "kurs/components/grid/GridLayout.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/mainform/storage/FormStorage.h"
#include "kurs/settings/PrgAyarKurallari.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::settings::SinavBasliklari;
using kurs::settings::TusKarari;
using kurs::settings::otoNoSayisi;
using kurs::settings::otoNoTusuKabul;
using kurs::settings::prgAyarDegerDosyasi;
using kurs::settings::prgAyarDegerDosyasiAdi;
using kurs::settings::sayisalAlanTusu;
using kurs::settings::sinavBasliklariOku;
using kurs::settings::sinavBasliklariYaz;
using kurs::settings::yazilanKarakter;
using kurs::settings::yedekAyarlariYaz;
using kurs::settings::zorunluAlanSatirRengi;
using kurs::settings::zorunluDurumuTersi;

namespace {

const QChar kBackspace(0x08);
const QChar kEnter(0x0D);
// Ctrl+V as a control character. Both ways of pasting are turned into it, so a filter can refuse a
// paste like any other key.
const QChar kCtrlV(0x16);

// ---------------------------------------------------------------- key filters

TEST(SayisalAlanTusu, ADigitIsTakenWhileTheTextHasAtMostEightCharacters)
{
    // uzunluk is the length before the key, so 8 still lets a ninth digit in and 9 does not.
    // Refusing also selects the text, hence BirakVeSec even for Backspace and Enter.
    // QChar::isDigit() is true for U+0663, so a filter built on it would fail the last row.
    const struct {
        QChar karakter;
        int uzunluk;
        TusKarari karar;
    } durumlar[] = {
        {u'0', 0, TusKarari::Kabul},
        {u'7', 5, TusKarari::Kabul},
        {u'9', 8, TusKarari::Kabul},      // the ninth digit
        {u'9', 9, TusKarari::BirakVeSec}, // a tenth digit
        {u'1', 12, TusKarari::BirakVeSec},
        {kBackspace, 3, TusKarari::BirakVeSec},
        {kEnter, 3, TusKarari::BirakVeSec},
        {kCtrlV, 0, TusKarari::BirakVeSec},
        {u'a', 0, TusKarari::BirakVeSec},
        {u'-', 0, TusKarari::BirakVeSec},
        {u',', 2, TusKarari::BirakVeSec},
        {u'.', 2, TusKarari::BirakVeSec},
        {u' ', 0, TusKarari::BirakVeSec},
        {QChar(0x0663), 0, TusKarari::BirakVeSec}, // a digit of another script
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(sayisalAlanTusu(d.karakter, d.uzunluk), d.karar)
            << "U+" << QString::number(d.karakter.unicode(), 16).toStdString() << " length " << d.uzunluk;
}

TEST(YazilanKarakter, KeysThatTypeNothingPassTheFilters)
{
    // No character means that the filters leave the key alone. Tab, Escape and Delete do carry a
    // text and must still give none, or the user could not leave the field. Ctrl+V has no text
    // here but gives 0x16, and Shift+Insert gives it through the paste flag. Ctrl with Alt is how
    // AltGr can arrive, so Ctrl alone must not turn the "@" into a control character.
    const struct {
        int tus;
        Qt::KeyboardModifiers degistirici;
        const char* metin;
        bool yapistirma;
        std::optional<QChar> karakter;
    } durumlar[] = {
        {Qt::Key_5, Qt::NoModifier, "5", false, QChar(u'5')},
        {Qt::Key_A, Qt::NoModifier, "a", false, QChar(u'a')},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", false, kBackspace},
        {Qt::Key_Return, Qt::NoModifier, "\r", false, kEnter},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", false, kEnter},
        {Qt::Key_V, Qt::ControlModifier, "", false, kCtrlV},
        {Qt::Key_Insert, Qt::ShiftModifier, "", true, kCtrlV},
        {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@", false, QChar(u'@')}, // AltGr
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", false, std::nullopt},
        {Qt::Key_Tab, Qt::NoModifier, "\t", false, std::nullopt},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", false, std::nullopt},
        {Qt::Key_Left, Qt::NoModifier, "", false, std::nullopt},
        {Qt::Key_F2, Qt::AltModifier, "", false, std::nullopt},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(yazilanKarakter(d.tus, d.degistirici, QString::fromLatin1(d.metin), d.yapistirma),
                  d.karakter)
            << "key " << std::hex << d.tus;
}

TEST(OtoNoTusu, TakesBackspaceEnterAndDigitsOnly)
{
    // Unlike the numeric fields, this filter lets Backspace and Enter through; paste, signs and
    // digits of other scripts are refused.
    const struct {
        QChar karakter;
        bool kabul;
    } durumlar[] = {
        {u'0', true},  {u'9', true},  {kBackspace, true}, {kEnter, true},  {u'a', false},
        {u'-', false}, {u'+', false}, {u' ', false},      {kCtrlV, false}, {QChar(0x0663), false},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(otoNoTusuKabul(d.karakter), d.kabul)
            << "U+" << QString::number(d.karakter.unicode(), 16).toStdString();
}

TEST(OtoNoSayisi, ATextThatIsNoNumberGivesMinusOne)
{
    // Leading zeros are dropped, so "0100" gives 100. A minus is read, so "-5" stays -5 and a
    // negative result alone does not mean a bad text. "99999999999" is all digits but too large
    // for an int, and counts as no number.
    const struct {
        const char* metin;
        int sayi;
    } durumlar[] = {
        {"100", 100}, {"0100", 100},       {"1", 1}, {"0", 0}, {"-5", -5}, {"abc", -1}, {"", -1},
        {"12a", -1},  {"99999999999", -1},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(otoNoSayisi(QString::fromLatin1(d.metin)), d.sayi) << d.metin;
}

// ------------------------------------------------------ mandatory-field grid

TEST(ZorunluAlan, MarkedRowsAreBlueAndASwitchTurnsTheMark)
{
    // blue 242, green 171, red 153 in the colour value's byte order
    const kurs::components::TColor mavi = 153 | (171 << 8) | (242 << 16);
    // Red is in the lowest byte, so the expected value is 0xF2AB99, the reverse of the usual
    // RRGGBB order.
    EXPECT_EQ(zorunluAlanSatirRengi(QStringLiteral("1")), mavi);
    EXPECT_EQ(zorunluAlanSatirRengi(QStringLiteral("0")), kurs::components::TColor(0xFFFFFF));
    // A row without a state is coloured like an unmarked one.
    EXPECT_EQ(zorunluAlanSatirRengi(QString()), kurs::components::TColor(0xFFFFFF));
    EXPECT_EQ(zorunluDurumuTersi(1), 0);
    EXPECT_EQ(zorunluDurumuTersi(0), 1);
}

// ------------------------------------------------------------ value files

class DegerDosyasi : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(kok.isValid());
        // The paths used below are derived from this root, so it has to be set before any of them
        // is asked for.
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
    }
    // gtest builds a new fixture for each test, so each one starts with an empty folder; the
    // folder is deleted with the fixture.
    QTemporaryDir kok;
};

TEST_F(DegerDosyasi, ExamCaptionsSurviveTheGridLayoutOfTheSameForm)
{
    const QString dosya = prgAyarDegerDosyasi();
    // The value file shares its folder with the grid layouts, so only its name keeps the two
    // apart; that is why it must not end in .ini.
    EXPECT_EQ(QFileInfo(dosya).absolutePath(), QFileInfo(kurs::data::IniDizini()).absolutePath());
    EXPECT_FALSE(prgAyarDegerDosyasiAdi().endsWith(QLatin1String(".ini"), Qt::CaseInsensitive));

    // A caption long enough to make the value file a whole number of old
    // layout records, as a grid layout file of the form's name would be taken.
    SinavBasliklari b;
    b.vize1 = QStringLiteral("Yazılı");
    ASSERT_TRUE(sinavBasliklariYaz(dosya, b));
    // The file is written once to measure it, then the caption is filled up to the next full
    // record. With records of 100 bytes and a file of 230, the rest is 30 and 70 letters make it
    // 300. With a rest of 0 a whole record is added, which still fits.
    const qint64 fazla = QFileInfo(dosya).size() % kurs::components::kLegacyLayoutRecordSize;
    b.vize1 += QString(kurs::components::kLegacyLayoutRecordSize - fazla, u'x');
    ASSERT_TRUE(sinavBasliklariYaz(dosya, b));
    ASSERT_EQ(QFileInfo(dosya).size() % kurs::components::kLegacyLayoutRecordSize, 0);

    // The grid layout paths of this form: its name, the list kind, ".ini".
    for (const QString& listeTuru : {QString(), QStringLiteral("TELEFON")}) {
        kurs::components::GridLayoutState grid;
        grid.columns.append(kurs::components::GridColumn{});
        grid.columns.last().fieldName = QStringLiteral("FIELD_ACIKLAMA");
        const QString izgara =
            kurs::data::IniDizini() + QStringLiteral("K_PrgAyarF") + listeTuru + QStringLiteral(".ini");
        // Saved and then loaded, because either step could overwrite, convert or remove a file it
        // takes for its own.
        kurs::components::saveGridLayout(izgara, grid);
        kurs::components::loadGridLayout(izgara, grid);
    }
    ASSERT_TRUE(QFile::exists(dosya));
    EXPECT_EQ(sinavBasliklariOku(dosya), b);
}

TEST_F(DegerDosyasi, ExamCaptionsKeepTheirBlanksAndQuotes)
{
    // Blanks at either end and enclosing quotes are what key=value text formats often strip on
    // reading; here they belong to the caption.
    SinavBasliklari b;
    b.vize1 = QStringLiteral("   Yazılı-1 (%)");
    b.vize2 = QStringLiteral("Yazılı-2 (%)  ");
    b.final = QStringLiteral("\"Final\"");
    ASSERT_TRUE(sinavBasliklariYaz(prgAyarDegerDosyasi(), b));
    EXPECT_EQ(sinavBasliklariOku(prgAyarDegerDosyasi()), b);
}

TEST_F(DegerDosyasi, MissingCaptionsTakeTheirDefaults)
{
    // The folder is new and no file was written, so a missing file must give the defaults and not
    // an error or empty captions.
    const SinavBasliklari b = sinavBasliklariOku(prgAyarDegerDosyasi());
    EXPECT_EQ(b.vize1, QStringLiteral("Vize-1 Çarpanı (%)"));
    EXPECT_EQ(b.vize2, QStringLiteral("Vize-2 Çarpanı (%)"));
    EXPECT_EQ(b.final, QStringLiteral("Final Çarpanı (%)"));
}

// ----------------------------------------------------------- backup values

struct BosDepo : kurs::settings::AnaFormDegerleri {
    // Answers any name with an invalid QVariant, like a store in which nothing was ever saved.
    QVariant deger(const QString&) const override { return {}; }
    void degerYaz(const QString&, const QVariant&) override {}
    bool kaydet() override { return true; }
};

TEST_F(DegerDosyasi, BackupValuesGoThroughTheMainFormsStoreIntoAyarIni)
{
    kurs::mainform::TFormStorage fsAyar;
    fsAyar.IniFileName = kurs::data::IniDizini() + QStringLiteral("Ayar.Ini");
    fsAyar.Load({});
    kurs::settings::AnaFormDeposu<kurs::mainform::TFormStorage> depo(fsAyar);
    ASSERT_TRUE(yedekAyarlariYaz(depo, false, 2, QStringLiteral("/yedek/dado")));

    // A second storage object loads the file anew, so the values checked come from the disk and
    // not from the first object's memory.
    kurs::mainform::TFormStorage okunan;
    okunan.IniFileName = fsAyar.IniFileName;
    okunan.Load({});
    const kurs::settings::YedekAyarlari y = kurs::settings::yedekAyarlariOku(kurs::settings::AnaFormDeposu<kurs::mainform::TFormStorage>(okunan));
    EXPECT_EQ(y.otoYedek, false);
    EXPECT_EQ(y.yedekTuru, 2);
    EXPECT_EQ(y.yedekDizin, QStringLiteral("/yedek/dado"));

    const kurs::settings::YedekAyarlari bos = kurs::settings::yedekAyarlariOku(BosDepo{});
    // The || asks whether a value is present, as the folder could not stand there as a plain
    // string. A store without values leaves all three unset, which is different from a saved "off"
    // or kind 0.
    EXPECT_FALSE(bos.otoYedek || bos.yedekTuru || bos.yedekDizin);
}

} // namespace
