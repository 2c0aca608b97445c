/*
 * Checks the lookup from its data up to its dialog without a network: the province table, the
 * input checks, the registry address, the answer parser, the step-by-step driver and the form.
 * FakePage takes the place of the web view; it records what it is told in `calls`, and a test
 * plays the server by calling complete() or fail(), which hand a finished load to the driver.
 * Drivers made here directly have no timer of their own, so only loads and a test's poll() calls
 * move them. The form tests put the same fake inside TK_VatrapoF and watch what the user is told.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include "kurs/components/filters/VnFiltreLangCombo.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "vatrapo/K_VatrapoF.h"
#include "vatrapo/LookupDriver.h"
#include "vatrapo/LookupResult.h"
#include "vatrapo/ProvinceTable.h"
#include "vatrapo/RegistryAddress.h"

namespace field = vatrapo::field;
using vatrapo::CodedName;
using vatrapo::LookupDriver;
using vatrapo::LookupQuery;
using vatrapo::LookupResult;
using vatrapo::ParseLookupResult;
using vatrapo::ProvinceTable;
using vatrapo::TK_VatrapoF;
using vatrapo::firstInputError;
using vatrapo::queryPageUrl;
using vatrapo::registryAddress;
using Qt::Literals::StringLiterals::operator""_s;

namespace {

using platform::text::U;

// EXPECT is used because ASSERT needs a function that returns void. When the file cannot be opened
// the test is marked failed with its name and goes on with an empty text, in which the parser
// finds no answer.
QString fixture(const char* name)
{
    QFile file(QStringLiteral(VATRAPO_FIXTURES "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

// A page that writes down what it was asked and answers with the body it holds.
class FakePage : public vatrapo::LookupPage {
  public:
    void load(const QUrl& url) override { calls << u"load "_s + url.toString(); }
    void SetWebFormField(const QString& name, const QString& value) override
    {
        // Only the part after the last "$" is recorded, so the name
        // ctl00$searchCriteriaContent$cmbIl with the value İZMİR is written down as cmbIl=İZMİR.
        calls << name.section(QLatin1Char('$'), -1) + QLatin1Char('=') + value;
    }
    void SubmitQueryForm() override { calls << QStringLiteral("submit"); }
    // Answers before it returns, as hasOption() does, so when complete() comes back the driver has
    // already acted on the answer and a test can look at `calls` at once. The web view answers
    // later.
    void readBodyHtml(std::function<void(const QString&)> done) override { done(body); }
    bool loading() const override { return isLoading; }
    void hasOption(const QString& selectName, const QString& text, std::function<void(bool)> done) override
    {
        // Any other select element is reported as not offering the text, so a driver that asked
        // about the wrong list would not get past the province.
        done(selectName == field::district && options.contains(text));
    }
    void complete(const char* url = "https://kayit.test/VatrapoNo/NufusaKayitYeriSorguModul.aspx")
    {
        // Only the address is given, so the load counts as reached with status 0, the status not
        // known, and the query goes on. documentComplete is called without a check; a driver must
        // have set it before.
        documentComplete({QUrl(QLatin1String(url))});
    }
    // The query page, the province's post-back, the district's post-back,
    // then the answer page holding `answer`.
    void runThrough(const QString& answer)
    {
        complete();
        complete();
        complete();
        // readBodyHtml() hands out whatever `body` holds at that moment, so the answer has to be
        // in place before the load that makes the driver read it.
        body = answer;
        complete();
    }
    // Also plays loads that are no failure: with reached true and status 200 or 302 the query goes
    // on.
    void fail(bool reached, int httpStatus)
    {
        documentComplete(
            {QUrl(u"https://kayit.test/VatrapoNo/NufusaKayitYeriSorguModul.aspx"_s), reached, httpStatus});
    }

    QStringList calls;
    QString body;
    // Set by the tests alone; complete() and fail() leave it as it is. A test that turns it on to
    // hold the driver back turns it off again itself before the load that ends the wait.
    bool isLoading = false;
    QStringList options{QStringLiteral("ALİAĞA"), QStringLiteral("BORNOVA")}; // the district list
};

// Passes firstInputError() as it stands, so a test can spoil one value and know which message to
// expect. BORNOVA is also in FakePage's district list, which lets the driver choose it at the
// province's post-back.
LookupQuery completeQuery()
{
    return {u"İZMİR"_s, u"BORNOVA"_s, u"Ahmet"_s, u"Yılmaz"_s, u"Mehmet"_s, u"Ayşe"_s, u"1985"_s, u"Erkek"_s};
}

// ------------------------------------------------------------------ province table

TEST(ProvinceTable, ShippedTableHoldsTheEightyOneProvincesInTheirOrder)
{
    // The order is that of the names' Unicode code points, neither that of the codes nor that of
    // the Turkish alphabet: AĞRI comes after AYDIN because Ğ (U+011E) is above Y, and İSTANBUL and
    // İZMİR come after ÇORUM. provinces() keeps the order of the lines, so sorting the resource
    // file another way breaks this test.
    const QString expected =
        u"1=ADANA 2=ADIYAMAN 3=AFYONKARAHİSAR 68=AKSARAY 5=AMASYA 6=ANKARA 7=ANTALYA 75=ARDAHAN 8=ARTVİN "
        "9=AYDIN 4=AĞRI 10=BALIKESİR 74=BARTIN 72=BATMAN 69=BAYBURT 14=BOLU 15=BURDUR 16=BURSA 11=BİLECİK "
        "12=BİNGÖL 13=BİTLİS 20=DENİZLİ 81=DÜZCE 21=DİYARBAKIR 22=EDİRNE 23=ELAZIĞ 25=ERZURUM 24=ERZİNCAN "
        "26=ESKİŞEHİR 27=GAZİANTEP 29=GÜMÜŞHANE 28=GİRESUN 30=HAKKARİ 31=HATAY 32=ISPARTA 76=IĞDIR "
        "46=KAHRAMANMARAŞ 78=KARABÜK 70=KARAMAN 36=KARS 37=KASTAMONU 38=KAYSERİ 71=KIRIKKALE 39=KIRKLARELİ "
        "40=KIRŞEHİR 41=KOCAELİ 42=KONYA 43=KÜTAHYA 79=KİLİS 44=MALATYA 45=MANİSA 47=MARDİN 33=MERSİN "
        "48=MUĞLA 49=MUŞ 50=NEVŞEHİR 51=NİĞDE 52=ORDU 80=OSMANİYE 53=RİZE 54=SAKARYA 55=SAMSUN 57=SİNOP "
        "58=SİVAS 56=SİİRT 59=TEKİRDAĞ 60=TOKAT 61=TRABZON 62=TUNCELİ 64=UŞAK 65=VAN 77=YALOVA 66=YOZGAT "
        "67=ZONGULDAK 17=ÇANAKKALE 18=ÇANKIRI 19=ÇORUM 34=İSTANBUL 35=İZMİR 63=ŞANLIURFA 73=ŞIRNAK"_s;
    QStringList provinces;
    for (const CodedName& p : ProvinceTable::shipped().provinces())
        provinces << p.code + u'=' + p.name;
    EXPECT_EQ(provinces.join(u' '), expected);
}

TEST(ProvinceTable, ShippedDistrictsAreNamedByTheirProvinceWhereNeeded)
{
    const ProvinceTable& table = ProvinceTable::shipped();
    const auto names = [&](const char* code) {
        QStringList out;
        for (const CodedName& d : table.districtsOf(QLatin1String(code)))
            out << d.name;
        return out;
    };
    // A district name that two provinces share carries its province after a slash, so GÖLBAŞI
    // under code 2 and GÖLBAŞI under code 6 stay different names once the code is gone and only
    // the name is sent.
    EXPECT_TRUE(names("2").contains(u"ADIYAMAN MERKEZ"_s));
    EXPECT_TRUE(names("2").contains(u"GÖLBAŞI/ADIYAMAN"_s));
    EXPECT_TRUE(names("6").contains(u"GÖLBAŞI/ANKARA"_s));
    EXPECT_TRUE(names("35").contains(u"BORNOVA"_s));
    EXPECT_FALSE(names("35").contains(u"ÇANKAYA"_s));
    // Declared outside the province loop, so the district codes must rise through the whole table
    // and not just within one province, which also rules out duplicates. A code that is no number
    // turns into 0 and fails the comparison too.
    int previousCode = 0;
    for (const CodedName& province : table.provinces()) {
        const QList<CodedName> districts = table.districtsOf(province.code);
        EXPECT_GE(districts.size(), 3) << province.name.toStdString();
        for (const CodedName& d : districts) {
            EXPECT_GT(d.code.toInt(), previousCode) << d.name.toStdString();
            previousCode = d.code.toInt();
        }
    }
}

TEST(ProvinceTable, DistrictsAreTheIndentedLinesUpToTheNextProvince)
{
    const ProvinceTable table({u"1=ADANA"_s, u"  1101=ALADAĞ"_s, u"  1102=CEYHAN"_s, u"2=ADIYAMAN"_s,
                               u"  1116=BESNİ"_s, u"9=AYDIN"_s});
    // Code 9 is the last line, so its district loop meets the end of the list at once. 1101
    // belongs to a district, and the search for a province skips indented lines, so it gives
    // nothing. 77 is in no line and the search runs off the end.
    const struct {
        const char* code;
        QList<CodedName> districts;
    } cases[] = {{"1", {{u"1101"_s, u"ALADAĞ"_s}, {u"1102"_s, u"CEYHAN"_s}}},
                 {"2", {{u"1116"_s, u"BESNİ"_s}}},
                 {"9", {}},
                 {"1101", {}},
                 {"77", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(table.districtsOf(QLatin1String(c.code)), c.districts) << c.code;
    EXPECT_EQ(table.provinces(),
              (QList<CodedName>{{u"1"_s, u"ADANA"_s}, {u"2"_s, u"ADIYAMAN"_s}, {u"9"_s, u"AYDIN"_s}}));
}

// ------------------------------------------------------------------ checks

TEST(TurkishUpperCase, FollowsTheTurkishLetters)
{
    // QString::toUpper() knows no language and would turn "izmir" into IZMIR. In Turkish the
    // dotted i becomes İ and the dotless ı becomes I, and the table's names are written that way.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"izmir", "İZMİR"},
                 {"İzmir", "İZMİR"},
                 {"ığdır", "IĞDIR"},
                 {"çeşme", "ÇEŞME"},
                 {"gölbaşı", "GÖLBAŞI"},
                 {"ünye", "ÜNYE"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(TK_VatrapoF::TurkishUpperCase(U(c.in)), U(c.out)) << c.in;
}

TEST(LookupChecks, StopAtTheFirstMissingValueInTheFormsOrder)
{
    // The year must be four digits and not 0000: 985 is too short, 19850 too long and 19a5 holds a
    // letter, yet they share this message with an empty year.
    const QString year = u"Kişinin doğum yılı hatalı."_s;
    const struct {
        std::function<void(LookupQuery&)> change;
        QString message;
    } cases[] = {
        {[](LookupQuery& q) { q = {}; }, u"Kişinin nufusa kayıtlı olduğu ili girmediniz."_s},
        {[](LookupQuery& q) { q.province = u"  "_s; }, u"Kişinin nufusa kayıtlı olduğu ili girmediniz."_s},
        {[](LookupQuery& q) { q.district.clear(); }, u"Kişinin nufusa kayıtlı olduğu ilçeyi girmediniz."_s},
        {[](LookupQuery& q) { q.firstName.clear(), q.motherName.clear(); }, u"Kişinin adını girmediniz."_s},
        {[](LookupQuery& q) { q.surname.clear(); }, u"Kişinin soyadını girmediniz."_s},
        {[](LookupQuery& q) { q.fatherName.clear(); }, u"Kişinin baba adını girmediniz."_s},
        {[](LookupQuery& q) { q.motherName.clear(); }, u"Kişinin ana adını girmediniz."_s},
        {[](LookupQuery& q) { q.birthYear.clear(); }, year},
        {[](LookupQuery& q) { q.birthYear = u"985"_s; }, year},
        {[](LookupQuery& q) { q.birthYear = u"0000"_s; }, year},
        {[](LookupQuery& q) { q.birthYear = u"19a5"_s; }, year},
        {[](LookupQuery& q) { q.birthYear = u"19850"_s; }, year},
    };
    for (const auto& c : cases) {
        LookupQuery query = completeQuery();
        c.change(query);
        // A query that passes gives an empty text here, which matches none of the expected
        // messages, so a check that lets a bad value through shows up as a failure.
        EXPECT_EQ(firstInputError(query).value_or(QString()), c.message);
    }
    EXPECT_FALSE(firstInputError(completeQuery()));
}

TEST(RegistryAddress, OnlyHttpsOrALoopbackServerGivesTheQueryPage)
{
    const QString path = vatrapo::kQueryPagePath;
    const struct {
        const char* address;
        QString page; // empty: refused
    } cases[] = {
        {"https://kayit.example.org", u"https://kayit.example.org"_s + path},
        {"https://kayit.example.org:8443/eski/sayfa.aspx?a=1#b", u"https://kayit.example.org:8443"_s + path},
        {"http://127.0.0.1:8080", u"http://127.0.0.1:8080"_s + path},
        {"http://localhost:5000", u"http://localhost:5000"_s + path},
        {"http://[::1]:81", u"http://[::1]:81"_s + path},
        {"http://kayit.example.org", {}},
        {"http://10.0.0.1", {}},
        {"ftp://kayit.example.org", {}},
        {"kayit.example.org", {}},
        {"", {}},
    };
    // A refused address becomes an empty QUrl, whose text is the empty `page` of the refused
    // cases.
    for (const auto& c : cases)
        EXPECT_EQ(queryPageUrl(QLatin1String(c.address)).value_or(QUrl()).toString(), c.page) << c.address;
}

TEST(RegistryAddress, IsReadFromTheInstallationsSettingsFolder)
{
    QTemporaryDir dir;
    const platform::files::InstallRoot installation(dir.path());
    // Neither the settings folder nor the file exists yet; that reads as an empty address and not
    // as an error, which queryPageUrl() then refuses.
    EXPECT_EQ(registryAddress(installation), QString());
    ASSERT_TRUE(QDir().mkpath(installation.path(platform::files::InstallRoot::Folder::Ini)));
    // The file is written as vatrapo.INI while the code asks for Vatrapo.ini, so the search must
    // ignore case. The blanks around "=" and the CR LF must not end up in the value.
    QFile ini(installation.filePath(platform::files::InstallRoot::Folder::Ini, u"vatrapo.INI"_s));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Vatrapo]\r\nAdres = https://kayit.example.org\r\n");
    // Closed before the second read, so that the buffered text has reached the disk.
    ini.close();
    EXPECT_EQ(registryAddress(installation), u"https://kayit.example.org"_s);
}

// ------------------------------------------------------------------ answer page

TEST(ParseLookupResult, ReadsTheAnswerLink)
{
    const auto result = ParseLookupResult(fixture("answer.html"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->idNumber, u"10000000146"_s);
    EXPECT_EQ(result->volumeNo, u"12"_s);
    EXPECT_EQ(result->familyRowNo, u"345"_s);
    EXPECT_EQ(result->personRowNo, u"6"_s);
    // The message has eleven lines with CR LF between them and none after the last. Volume, family
    // row and person row stand in it and are also returned as fields of their own, from the keys
    // CiltNo, AileSiraNo and BireySiraNo.
    EXPECT_EQ(result->message, u"T.C. Kimlik No : 10000000146\r\nAdı : AHMET\r\nSoyadı : YILMAZ\r\n"
                               "Baba Adı : MEHMET\r\nAna Adı : AYŞE\r\nDogum Yılı : 1985\r\nİli : İZMİR\r\n"
                               "İlçesi : BORNOVA\r\nCilt No : 12\r\nAile Sıra No : 345\r\nSıra No : 6"_s);
}

TEST(ParseLookupResult, TakesKeysInAnyOrderAndLeavesMissingOnesEmpty)
{
    const auto result = ParseLookupResult(fixture("answer-plain.html"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->idNumber, u"20000000292"_s);
    EXPECT_EQ(result->volumeNo, u"7"_s);
    EXPECT_EQ(result->familyRowNo, u"88"_s);
    EXPECT_EQ(result->personRowNo, u"3"_s);
    // A key that the link lacks leaves its label with nothing behind it, so the message keeps its
    // eleven lines and a reader can rely on their positions.
    EXPECT_EQ(result->message,
              u"T.C. Kimlik No : 20000000292\r\nAdı : ZEYNEP\r\nSoyadı : KAYA\r\n"
              "Baba Adı : \r\nAna Adı : \r\nDogum Yılı : \r\nİli : ANKARA\r\n"
              "İlçesi : GÖLBAŞI/ANKARA\r\nCilt No : 7\r\nAile Sıra No : 88\r\nSıra No : 3"_s);
}

TEST(ParseLookupResult, ReadsEveryPairOfTheLinkWhereverTheLinkEnds)
{
    // The person's row number tells whether the link was cut at the right place. In the second
    // case no "&" follows the 6, and a search for the next "&" would run through the closing quote
    // into the help link and return far more than "6". In the last case the text simply ends, and
    // what was read up to there counts.
    const struct {
        const char* html;
        const char* personRowNo;
        const char* district;
    } cases[] = {
        // the last pair closed by "&", as in the registry's answer
        {R"h(<a onclick="window.open('KisiDetay.aspx?VatrapoNo=10000000146&amp;Ilce=BORNOVA&amp;BireySiraNo=6&amp;','d')">x</a>)h",
         "6", "BORNOVA"},
        // the last pair without "&", another link further on
        {R"h(<a onclick="window.open('KisiDetay.aspx?VatrapoNo=10000000146&amp;Ilce=BORNOVA&amp;BireySiraNo=6','d')">x</a>)h"
         R"h(<a href="Yardim.aspx?konu=1&amp;'">?</a>)h",
         "6", "BORNOVA"},
        // the last pair without "&", no other link
        {R"h(<td><a onclick="window.open('KisiDetay.aspx?BireySiraNo=6&amp;Ilce=BORNOVA&amp;VatrapoNo=10000000146','d')">x</a></td>)h",
         "6", "BORNOVA"},
        // a double-quoted script string, written back as entities
        {R"h(<a href="javascript:ac(&quot;Detay.aspx?VatrapoNo=10000000146&amp;Ilce=BORNOVA&amp;BireySiraNo=6&quot;)">x</a>)h",
         "6", "BORNOVA"},
        // the link's own address in the attribute, closed by its quote
        {R"h(<a href="Detay.aspx?VatrapoNo=10000000146&amp;BireySiraNo=6&amp;Ilce=BORNOVA">x</a>)h", "6",
         "BORNOVA"},
        // percent-encoded and form-encoded values
        {R"h(<a href='Detay.aspx?VatrapoNo=10000000146&Ilce=G%C3%96LBA%C5%9EI%2FANKARA&BireySiraNo=%36'>x</a>)h",
         "6", "GÖLBAŞI/ANKARA"},
        {R"h(<a href='Detay.aspx?VatrapoNo=10000000146&Ilce=ADIYAMAN+MERKEZ&BireySiraNo=6'>x</a>)h", "6",
         "ADIYAMAN MERKEZ"},
        // keys in another case; a missing key stays empty
        {R"h(<a href='Detay.aspx?vatrapono=10000000146&ILCE=BORNOVA'>x</a>)h", "", "BORNOVA"},
        // a page cut off inside the link
        {"<a href='Detay.aspx?VatrapoNo=10000000146&Ilce=BORNOVA&BireySiraNo=6", "6", "BORNOVA"},
    };
    for (const auto& c : cases) {
        const auto result = ParseLookupResult(U(c.html));
        EXPECT_TRUE(result) << c.html;
        // The loop goes on with the next case, because reading an empty optional is undefined and
        // ASSERT would end the test with the other cases untried.
        if (!result)
            continue;
        EXPECT_EQ(result->idNumber, u"10000000146"_s) << c.html;
        EXPECT_EQ(result->personRowNo, U(c.personRowNo)) << c.html;
        // The line breaks on both sides make the whole line count: BORNOVA followed by leftover
        // text from the link would not match.
        EXPECT_TRUE(result->message.contains(u"\r\nİlçesi : "_s + U(c.district) + u"\r\n"_s)) << c.html;
    }
}

TEST(ParseLookupResult, GivesNothingWithoutAnElevenCharacterIdNumber)
{
    // A number of ten characters is refused by its length alone; the parser does not look at the
    // digits.
    for (const char* name : {"ten-digit.html", "not-found.html"})
        EXPECT_FALSE(ParseLookupResult(fixture(name))) << name;
    EXPECT_FALSE(ParseLookupResult(QString()));
}

// Real answer pages carry menu links (".aspx?") above the answer: the first
// was read, and the dialog stayed open with nothing.
TEST(ParseLookupResult, ReadsTheLinkThatCarriesTheNumberPastMenuLinks)
{
    // The three menu links all contain "px?". The first two have no VatrapoNo, which reads as
    // length 0, and the third has 123, length 3, so the search passes them and stops at the link
    // with eleven characters.
    const QString menu = uR"h(<ul><li><a href="Default.aspx?menu=1&amp;dil=tr">Ana Sayfa</a></li>
<li><a href='Yardim.aspx?konu=2'>Yardım</a></li>
<li><a href="Detay.aspx?VatrapoNo=123&amp;Ad=ORNEK">Örnek</a></li></ul>)h"_s;
    const auto result = ParseLookupResult(menu + fixture("answer.html"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->idNumber, u"10000000146"_s);
    EXPECT_EQ(result->personRowNo, u"6"_s);
    // The last menu link also carries a name, ORNEK; finding AHMET shows that the values are taken
    // from the same link as the number.
    EXPECT_TRUE(result->message.contains(u"\r\nAdı : AHMET\r\n"_s));
    EXPECT_FALSE(ParseLookupResult(menu + fixture("not-found.html")));
}

// ------------------------------------------------------------------ page driving

TEST(LookupDriver, FillsTheProvinceThenTheDistrictThenTheRestThenReadsTheAnswer)
{
    FakePage page;
    // With the last argument false no timer runs. This test does not call poll() either, so a step
    // taken here comes from start() or from a load.
    LookupDriver driver(page, {}, false);
    qint64 now = 0;
    driver.clock = [&] { return now; };
    std::optional<LookupResult> answer;
    driver.answered = [&](const LookupResult& r) { answer = r; };
    const QUrl queryPage(u"https://kayit.test/VatrapoNo/NufusaKayitYeriSorguModul.aspx"_s);

    driver.start(queryPage, completeQuery());
    EXPECT_EQ(driver.step(), 1);
    // A web view may report its blank page before the one that was asked for. Taking that for the
    // query page would write the province into an empty document, so the driver has to stay at
    // step 1.
    page.complete("about:blank");
    EXPECT_EQ(driver.step(), 1);
    EXPECT_EQ(page.calls, QStringList{u"load "_s + queryPage.toString()});

    page.calls.clear();
    page.complete();
    EXPECT_EQ(driver.step(), 2);
    // Only the province is written on this load. The district list depends on it, and values
    // written before the post-back could be lost with the replaced page.
    EXPECT_EQ(page.calls, QStringList{u"cmbIl=İZMİR"_s});

    // The province's post-back: the district is offered and chosen.
    page.calls.clear();
    page.complete();
    EXPECT_EQ(driver.step(), 2);
    EXPECT_EQ(page.calls, QStringList{u"cmbIlce=BORNOVA"_s});

    // The district's post-back: the rest is written and the query sent.
    page.calls.clear();
    page.complete();
    EXPECT_EQ(driver.step(), 3);
    // Comparing the complete list fixes the order as well: the button comes last, after the fields
    // it sends. The gender is shown as Erkek but written as E, the value the page's list gets.
    EXPECT_EQ(page.calls, (QStringList{u"txtAd=Ahmet"_s, u"txtSoyad=Yılmaz"_s, u"txtBabaAd=Mehmet"_s,
                                       u"txtAnneAd=Ayşe"_s, u"txtDogumYil=1985"_s, u"cmbCinsiyet=E"_s,
                                       u"submit"_s}));

    page.body = fixture("answer.html");
    page.complete();
    EXPECT_EQ(driver.step(), 0);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->idNumber, u"10000000146"_s);

    // The query is over, and a load that happens later, as when someone follows a link in the
    // view, must neither write to the page nor report a second answer.
    page.calls.clear();
    answer.reset();
    page.complete();
    EXPECT_EQ(driver.step(), 0);
    EXPECT_TRUE(page.calls.isEmpty());
    EXPECT_FALSE(answer);
}

TEST(LookupDriver, AnAnswerWithoutIdNumberStopsAtStepZeroAndAStartBeginsAgain)
{
    FakePage page;
    LookupDriver driver(page, {}, false);
    bool answered = false;
    driver.answered = [&](const LookupResult&) { answered = true; };
    LookupQuery query = completeQuery();
    // The second of the two gender values covered here: Kadın is written as K.
    query.gender = u"Kadın"_s;
    driver.start(QUrl(u"https://kayit.test/a"_s), query);
    page.complete();
    page.complete();
    page.complete();
    EXPECT_TRUE(page.calls.contains(u"cmbCinsiyet=K"_s));
    page.body = fixture("ten-digit.html");
    page.complete();
    EXPECT_EQ(driver.step(), 0);
    EXPECT_FALSE(answered);

    // A load while idle has no effect. The first start() below then begins from step 0 and the
    // second from step 2, in the middle of a query; both lead back to step 1.
    page.complete();
    driver.start(QUrl(u"https://kayit.test/a"_s), query);
    EXPECT_EQ(driver.step(), 1);
    page.complete();
    driver.start(QUrl(u"https://kayit.test/a"_s), query);
    EXPECT_EQ(driver.step(), 1);
}

TEST(LookupDriver, AFailedLoadStopsTheQueryWithItsMessage)
{
    const QString unreachable = u"Nüfus kayıt sayfasına ulaşılamadı. İnternet bağlantısını ve Vatrapo.ini "
                                "dosyasındaki adresi denetleyip yeniden sorgulayın."_s;
    const auto httpError = [](const char* status) {
        return u"Nüfus kayıt sayfası hata verdi (HTTP "_s + QLatin1String(status) +
               u"). Sorgu durduruldu; bir süre sonra yeniden sorgulayın."_s;
    };
    // goodLoads places the bad load: 0 is the query page itself, 1 the province's post-back and 2
    // the district's. In the row with 503 the province and the district have been sent before the
    // error comes. The rows with 200 and 302 show that a known status below the error range does
    // not stop the query.
    const struct {
        int goodLoads; // loads that went well before the bad one
        bool reached;
        int httpStatus;
        QString message; // empty: the query goes on
    } cases[] = {
        {0, false, 0, unreachable},
        {1, true, 500, httpError("500")},
        {1, false, 0, unreachable},
        {0, true, 404, httpError("404")},
        {2, true, 503, httpError("503")},
        {1, true, 200, {}},
        {1, true, 302, {}},
    };
    for (const auto& c : cases) {
        FakePage page;
        LookupDriver driver(page, {}, false);
        QStringList failures;
        bool answered = false;
        driver.failed = [&](const QString& message) { failures << message; };
        driver.answered = [&](const LookupResult&) { answered = true; };
        // The body holds a valid answer from the start, so a driver that read an error page, or
        // went on after one, would report it and fail the check on `answered`.
        page.body = fixture("answer.html");
        driver.start(QUrl(u"https://kayit.test/a"_s), completeQuery());
        for (int i = 0; i < c.goodLoads; ++i)
            page.complete();
        const int stepBefore = driver.step();
        page.calls.clear();
        page.fail(c.reached, c.httpStatus);
        const auto where = testing::Message() << c.goodLoads << " good loads, HTTP " << c.httpStatus;
        if (c.message.isEmpty()) {
            // The province's post-back came back: the district is chosen on it.
            EXPECT_TRUE(failures.isEmpty()) << where;
            // Step 2 covers both the wait for the districts and the wait after one is chosen, so
            // the step stays while the call list shows the progress.
            EXPECT_EQ(driver.step(), stepBefore) << where;
            EXPECT_EQ(page.calls, QStringList{u"cmbIlce=BORNOVA"_s}) << where;
            continue;
        }
        EXPECT_EQ(failures, QStringList{c.message}) << where;
        EXPECT_EQ(driver.step(), 0) << where;
        EXPECT_TRUE(page.calls.isEmpty()) << where;
        // The page that follows an error is no longer driven.
        page.complete();
        page.complete();
        EXPECT_TRUE(page.calls.isEmpty()) << where;
        EXPECT_FALSE(answered) << where;
    }
}

// A driver on a fake page with the test's clock, the query started.
struct ClockedDriver {
    ClockedDriver()
    {
        // The constructor's body runs after `now` and `failures` have their initial values, so
        // start() already reads a clock of 0. The lambdas hold `this`; an object of this type must
        // therefore stay where it was made and not be copied.
        driver.clock = [this] { return now; };
        driver.failed = [this](const QString& message) { failures << message; };
        driver.start(QUrl(u"https://kayit.test/a"_s), completeQuery());
    }
    FakePage page;
    // Declared after `page`, to which it keeps a reference, so it is built later and destroyed
    // earlier.
    LookupDriver driver{page, {}, false};
    qint64 now = 0;
    QStringList failures;
};

// A district that posts back too had the names written before the page
// settled, and the query never left; districts refilled by the page's script,
// without a load, were waited for for ever.
TEST(LookupDriver, TheRestIsWrittenOnlyAfterTheDistrictSettled)
{
    const QStringList theRest{u"txtAd=Ahmet"_s,     u"txtSoyad=Yılmaz"_s,  u"txtBabaAd=Mehmet"_s, u"txtAnneAd=Ayşe"_s,
                              u"txtDogumYil=1985"_s, u"cmbCinsiyet=E"_s, u"submit"_s};
    // The district posts back: nothing more while its load runs, the rest when it is back.
    {
        ClockedDriver t;
        // The names are bound to the members of `t` and are not copies; setting `now` here is what
        // moves the driver's clock.
        auto& [page, driver, now, failures] = t;
        page.complete();
        page.complete();
        ASSERT_TRUE(page.calls.endsWith(u"cmbIlce=BORNOVA"_s));
        page.calls.clear();
        page.isLoading = true;
        // Five seconds are far beyond the settling time of 700 ms, so what holds the driver back
        // is the running load and not the clock. It is also well below the 30 seconds at which the
        // wait would end.
        for (now = 100; now <= 5000; now += 100)
            driver.poll();
        EXPECT_TRUE(page.calls.isEmpty()) << "written while the district's post-back ran";
        EXPECT_EQ(driver.step(), 2);
        page.isLoading = false;
        page.complete();
        EXPECT_EQ(page.calls, theRest);
        EXPECT_EQ(driver.step(), 3);
    }
    // The district does not post back: the rest follows once the page stayed still.
    {
        ClockedDriver t;
        auto& [page, driver, now, failures] = t;
        page.complete();
        page.complete();
        page.calls.clear();
        // The district was chosen at time 0 and no load followed. At 600 ms the page might still
        // post back; at exactly 700 ms the settling time counts as passed.
        now = 600;
        driver.poll();
        EXPECT_TRUE(page.calls.isEmpty()) << "before the settling time";
        now = 700;
        driver.poll();
        EXPECT_EQ(page.calls, theRest);
    }
    // The page refills the districts by script: no load comes, the district is
    // chosen once the list offers it.
    {
        ClockedDriver t;
        auto& [page, driver, now, failures] = t;
        // Emptied before the first load, so the province is sent while the list does not offer
        // BORNOVA yet. Settling alone is then not enough, and polling for two seconds writes
        // nothing.
        page.options.clear();
        page.complete();
        page.calls.clear();
        for (now = 0; now <= 2000; now += 100)
            driver.poll();
        EXPECT_TRUE(page.calls.isEmpty());
        page.options = QStringList{u"BORNOVA"_s};
        // The loop left `now` at 2100, so this poll is at 2200. The settling time after the
        // province is long over and the district is chosen at once. Choosing it starts a new
        // settling time, which ends at 2900.
        now += 100;
        driver.poll();
        EXPECT_EQ(page.calls, QStringList{u"cmbIlce=BORNOVA"_s});
        now += 700;
        driver.poll();
        // The district is still the first entry because `calls` was not cleared after it was
        // chosen.
        EXPECT_EQ(page.calls.mid(1), theRest);
    }
}

TEST(LookupDriver, EveryWaitEndsWithAMessageAfterThirtySeconds)
{
    // `loads` selects the wait: after 0 loads for the query page, after 1 for the district, after
    // 2 for the page to settle and after 3 for the answer. The district's message appears twice,
    // once because the list does not offer it and once because a load that does not end keeps the
    // driver from choosing it.
    const struct {
        int loads;        // loads before the wait
        bool offered;     // the district list offers the district
        bool loadRuns;    // a load never ends
        QString message;
    } cases[] = {
        {0, true, false,
         u"Nüfus kayıt sayfası 30 saniye içinde açılmadı; sorgu durduruldu. İnternet bağlantısını denetleyip "
         "yeniden sorgulayın."_s},
        {1, false, false,
         u"Nüfus kayıt sayfası \"BORNOVA\" ilçesini 30 saniye içinde seçilebilir kılmadı; sorgu durduruldu. İl ve "
         "ilçeyi denetleyip yeniden sorgulayın."_s},
        {1, true, true,
         u"Nüfus kayıt sayfası \"BORNOVA\" ilçesini 30 saniye içinde seçilebilir kılmadı; sorgu durduruldu. İl ve "
         "ilçeyi denetleyip yeniden sorgulayın."_s},
        {2, true, true,
         u"Nüfus kayıt sayfası ilçe seçildikten sonra 30 saniye içinde hazır olmadı; sorgu durduruldu. Bir süre "
         "sonra yeniden sorgulayın."_s},
        {3, true, false,
         u"Nüfus kayıt sayfası sorguya 30 saniye içinde cevap vermedi; sorgu durduruldu. Bir süre sonra yeniden "
         "sorgulayın."_s},
    };
    for (const auto& c : cases) {
        ClockedDriver t;
        auto& [page, driver, now, failures] = t;
        if (!c.offered)
            page.options.clear();
        for (int i = 0; i < c.loads; ++i)
            page.complete();
        // Set only after the loads have been played, so the driver reaches the wait under test
        // before the page seems to hang.
        page.isLoading = c.loadRuns;
        const qint64 began = now;
        // The clock stood still during the loads, so the wait began at `began`. At exactly 30000
        // ms it must still be running; the poll at 30100 is the first one past the limit and ends
        // it.
        for (now = began; now <= began + 30000; now += 100)
            driver.poll();
        EXPECT_TRUE(failures.isEmpty()) << c.loads << " loads: ended before its time";
        now = began + 30100;
        driver.poll();
        EXPECT_EQ(failures, QStringList{c.message}) << c.loads << " loads";
        EXPECT_EQ(driver.step(), 0);
        page.calls.clear();
        // The page recovers too late: a good load and another poll after the stop must find the
        // driver idle.
        page.isLoading = false;
        page.complete();
        driver.poll();
        EXPECT_TRUE(page.calls.isEmpty()) << "nothing is driven after the stop";
    }
}

// ------------------------------------------------------------------ the dialog

class LookupForm : public ::testing::Test {
  protected:
    LookupForm()
    {
        // Comes first, because Qt widgets can only be made once an application object exists.
        platform::ui::testing::testApplication();
        auto fake = std::make_unique<FakePage>();
        // The form takes ownership of the fake; the plain pointer kept here is valid as long as
        // `form` lives, also after the form has been closed.
        page = fake.get();
        form = std::make_unique<TK_VatrapoF>(std::move(fake), ProvinceTable::shipped());
        // Messages are collected in `told` instead of opening a box that would wait for a click.
        form->ShowInfoBox = [this](const QString& text) { told << text; };
    }

    void prefill(const char* province, const char* district, int birthYear = 1985, int gender = 1)
    {
        // Prefill() takes the gender before the year, the other way round from this helper's
        // parameters. Both are integers, so the compiler would not notice a swap.
        form->Prefill(
            {U(province), U(district), u"Ahmet"_s, u"Yılmaz"_s, u"Mehmet"_s, u"Ayşe"_s, gender, birthYear});
    }

    FakePage* page = nullptr;
    std::unique_ptr<TK_VatrapoF> form;
    QStringList told;
};

TEST_F(LookupForm, StartsOnTheFirstProvinceAndItsFirstDistrict)
{
    EXPECT_EQ(form->windowTitle(), u"T.C. Kimlik No Sorgulama"_s);
    EXPECT_EQ(form->VNFormHeader1->Title(), u"TC KİMLİK NO SORGULAMA"_s);
    EXPECT_EQ(form->EditIl->currentText(), u"ADANA"_s);
    // The combo shows the name and gives the code as its value; the code is what finds the
    // districts, the first of which is ALADAĞ.
    EXPECT_EQ(form->EditIl->GetValue(), u"1"_s);
    EXPECT_EQ(form->EditIlce->currentText(), u"ALADAĞ"_s);
    EXPECT_EQ(form->EditIl->count(), 81);
    EXPECT_EQ(form->ComboCinsiyet->currentText(), u"Erkek"_s);
    EXPECT_EQ(form->Button1->text(), u"Sorgula"_s);
    EXPECT_EQ(form->EditDogumYil->maxLength(), 4);
    const auto labels = form->StatusBar1->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first()->text(), u"Alanların hepsinin doldurulmuş olması gereklidir."_s);
    EXPECT_EQ(form->step(), 0);
    EXPECT_TRUE(form->ResultIdNumber.isEmpty() && form->ResultMessage.isEmpty());
}

TEST_F(LookupForm, ChoosingAProvinceListsItsDistricts)
{
    form->EditIl->setCurrentIndex(form->EditIl->findText(u"ANKARA"_s));
    EXPECT_EQ(form->EditIlce->currentIndex(), 0);
    EXPECT_GE(form->EditIlce->findText(u"GÖLBAŞI/ANKARA"_s), 0);
    // ALADAĞ belongs to ADANA, the province chosen at the start, so finding it would mean the new
    // districts were added to the old ones. The next check asks for as many values as entries,
    // since a list refilled in only one of the two would give codes of other districts.
    EXPECT_LT(form->EditIlce->findText(u"ALADAĞ"_s), 0);
    EXPECT_EQ(form->EditIlce->Values().size(), form->EditIlce->count());
}

TEST_F(LookupForm, PrefillFindsNamesByTheTurkishUpperCase)
{
    const struct {
        const char* province;
        const char* district;
        const char* chosenProvince;
        const char* chosenDistrict;
    } cases[] = {
        {"izmir", "bornova", "İZMİR", "BORNOVA"},
        {"İzmir", "Çeşme", "İZMİR", "ÇEŞME"},
        {"ankara", "gölbaşı/ankara", "ANKARA", "GÖLBAŞI/ANKARA"},
        {"izmir", "Çankaya", "İZMİR", "ALİAĞA"}, // not İzmir's: its first district stays
        {"Atlantis", "bornova", "ADANA", "ALADAĞ"},
    };
    for (const auto& c : cases) {
        // Back to ADANA before each case. A name that is not found leaves the choice as it is, so
        // without this the Atlantis row would still show İZMİR from the row before.
        form->EditIl->setCurrentIndex(0);
        prefill(c.province, c.district);
        EXPECT_EQ(form->EditIl->currentText(), U(c.chosenProvince)) << c.province;
        EXPECT_EQ(form->EditIlce->currentText(), U(c.chosenDistrict)) << c.district;
    }
    EXPECT_EQ(form->EditAdi->text(), u"Ahmet"_s);
    EXPECT_EQ(form->EditSoyadi->text(), u"Yılmaz"_s);
    EXPECT_EQ(form->EditBabaAdi->text(), u"Mehmet"_s);
    EXPECT_EQ(form->EditAnaAdi->text(), u"Ayşe"_s);
}

TEST_F(LookupForm, PrefillTakesTheYearAndTheGender)
{
    // 1899 stands for no year and leaves the field empty. The gender is an index: 0 Bilinmiyor, 1
    // Erkek, 2 Kadın.
    const struct {
        int year;
        int gender;
        const char* yearText;
        const char* genderText;
    } cases[] = {{1985, 0, "1985", "Bilinmiyor"}, {1899, 1, "", "Erkek"}, {2004, 2, "2004", "Kadın"}};
    for (const auto& c : cases) {
        prefill("izmir", "bornova", c.year, c.gender);
        EXPECT_EQ(form->EditDogumYil->text(), U(c.yearText));
        EXPECT_EQ(form->ComboCinsiyet->currentText(), U(c.genderText));
    }
}

TEST_F(LookupForm, SorgulaTellsWhatIsMissingAndDoesNotStart)
{
    // An accepted address is set first, so that only the check of the inputs can be what stops the
    // query. The year 1899 leaves the year field empty and produces the first message.
    form->setRegistryAddress(u"https://kayit.test"_s);
    prefill("izmir", "bornova", 1899);
    form->Button1Click();
    EXPECT_EQ(told, QStringList{u"Kişinin doğum yılı hatalı."_s});
    EXPECT_EQ(form->step(), 0);
    EXPECT_TRUE(page->calls.isEmpty());

    told.clear();
    form->EditDogumYil->setText(u"1985"_s);
    form->EditBabaAdi->clear();
    form->Button1Click();
    EXPECT_EQ(told, QStringList{u"Kişinin baba adını girmediniz."_s});
    EXPECT_EQ(form->step(), 0);
}

TEST_F(LookupForm, SorgulaNeedsAnAcceptedRegistryAddress)
{
    prefill("izmir", "bornova");
    // The inputs are complete here, so the address decides. The empty one is what an installation
    // without the setting gives; the other is refused because plain http is accepted for a
    // loopback server only. Either way the message names the settings file and no page is loaded.
    for (const char* address : {"", "http://kayit.test"}) {
        told.clear();
        form->setRegistryAddress(QLatin1String(address));
        form->Button1Click();
        ASSERT_EQ(told.size(), 1) << address;
        EXPECT_TRUE(told.first().contains(u"Vatrapo.ini"_s)) << address;
        EXPECT_EQ(form->step(), 0);
        EXPECT_TRUE(page->calls.isEmpty());
    }
}

TEST_F(LookupForm, AnAnswerWithAnIdNumberClosesTheFormWithTheResults)
{
    form->setRegistryAddress(u"https://kayit.test"_s);
    prefill("izmir", "bornova");
    form->show();
    form->Button1Click();
    EXPECT_EQ(page->calls,
              QStringList{u"load https://kayit.test/VatrapoNo/NufusaKayitYeriSorguModul.aspx"_s});
    // The whole query runs, but the number has ten characters, so the form stays open with empty
    // results and can be used again.
    page->runThrough(fixture("ten-digit.html"));
    EXPECT_TRUE(page->calls.contains(u"cmbIlce=BORNOVA"_s));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->ResultIdNumber.isEmpty());

    // The second query runs on the same form, page and driver, which shows that nothing left from
    // the first one stands in its way.
    form->Button1Click();
    page->runThrough(fixture("answer.html"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->ResultIdNumber, u"10000000146"_s);
    EXPECT_EQ(form->ResultVolumeNo, u"12"_s);
    EXPECT_EQ(form->ResultFamilyRowNo, u"345"_s);
    EXPECT_EQ(form->ResultPersonRowNo, u"6"_s);
    EXPECT_TRUE(form->ResultMessage.startsWith(u"T.C. Kimlik No : 10000000146\r\nAdı : AHMET\r\n"_s));
}

// An answer page without a number left the dialog open without a word.
TEST_F(LookupForm, AnAnswerPageWithoutANumberIsToldAndTheFormStays)
{
    form->setRegistryAddress(u"https://kayit.test"_s);
    prefill("izmir", "bornova");
    form->show();
    form->Button1Click();
    // The menu link holds "px?" as the answer link does, so the page has a link to read but none
    // with a number.
    page->runThrough(u"<a href='Default.aspx?menu=1'>Ana Sayfa</a>"_s + fixture("not-found.html"));
    EXPECT_EQ(told, QStringList{u"Kişi bulunamadı ya da nüfus kayıt sayfasının cevabı anlaşılamadı: cevapta 11 "
                                "haneli bir T.C. kimlik numarası yok. Bilgileri denetleyip yeniden sorgulayın."_s});
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->ResultIdNumber.isEmpty());

    // The same page with the answer under its menu closes the form with it.
    form->Button1Click();
    page->runThrough(u"<a href='Default.aspx?menu=1'>Ana Sayfa</a>"_s + fixture("answer.html"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->ResultIdNumber, u"10000000146"_s);
}

TEST_F(LookupForm, AnErrorPageIsToldAndTheFormStaysForAnotherQuery)
{
    form->setRegistryAddress(u"https://kayit.test"_s);
    prefill("izmir", "bornova");
    form->show();
    form->Button1Click();
    // The query page loads well, so the error below meets the province's post-back, in the middle
    // of a query.
    page->complete();
    page->fail(true, 500);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(u"HTTP 500"_s));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->step(), 0);

    form->Button1Click();
    EXPECT_EQ(form->step(), 1);
}

TEST_F(LookupForm, EscBeforeAnAnswerClosesWithEmptyResults)
{
    form->setRegistryAddress(u"https://kayit.test"_s);
    prefill("izmir", "bornova");
    form->show();
    form->Button1Click();
    page->complete();
    // The shortcut is compared and the action then triggered directly, so the test sends no key
    // event and does not depend on which window has the focus. The query is under way at this
    // point, and closing must leave the five result texts empty.
    ASSERT_EQ(form->Kapat->shortcut(), QKeySequence(Qt::Key_Escape));
    form->Kapat->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    for (const QString* result : {&form->ResultMessage, &form->ResultIdNumber, &form->ResultVolumeNo,
                                  &form->ResultFamilyRowNo, &form->ResultPersonRowNo})
        EXPECT_TRUE(result->isEmpty());
}

} // namespace
