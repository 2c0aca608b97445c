/*
 * Implements the report service between the forms, the place files and the report engine. A place
 * is resolved to a design, by its file or by the user's choice, and the design then goes through
 * runOutput to the installed engine. While it runs, the engine can come back with questions about
 * data, parameters, printer and mail address, which are passed to the handlers the program has
 * set. Paths come from the current host. The end of the file builds the default lists of report
 * parameters and fields, which use bar-separated lines.
 */
#include "kurs/reports/VnRapor.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWidget>

#include "kurs/reports/design/DesignPaths.h"
#include "kurs/reports/PrinterCatalogue.h"
#include "kurs/reports/RaporSecF.h"
#include "kurs/reports/RaporYerleri.h"
#include "kurs/reports/ReportEngine.h"
#include "platform/text/FieldLine.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::reports {

using platform::files::InstallRoot;

namespace {

// The host of a service the program has not given one: the program's folder,
// and the main form's caption when there is a main form.
class OwnHost : public PlainReportHost {
  public:
    // applicationDirPath needs the application object, so a service must be created after it.
    OwnHost() : PlainReportHost(InstallRoot(QCoreApplication::applicationDirPath())) {}
    QString Caption() const override { return platform::ui::OpenFormRegistry::mainFormCaption(caption); }
};

} // namespace

PrintHelperLibrary::PrintHelperLibrary(const QString& programFolder)
    : m_path(QDir(QFileInfo(programFolder).absoluteFilePath()).filePath(kPrintHelperFile))
{
    // A missing helper is a normal case: the constructor ends without a library, and the
    // destructor then has nothing to unload. The path was made absolute above, so a later change
    // of the working directory does not affect it.
    if (!QFileInfo::exists(m_path))
        return;
    auto library = std::make_unique<QLibrary>(m_path);
    if (!library->load())
        return;
    // resolve returns null when the library has no "Execute", so the pointer has to be checked
    // before a call. The library is kept in m_library only once it has loaded.
    m_execute = reinterpret_cast<PrintHelperExecute>(library->resolve("Execute"));
    m_library = std::move(library);
}

PrintHelperLibrary::~PrintHelperLibrary()
{
    // Destroying a QLibrary does not unload it, so this is done by hand. The function pointer is
    // invalid from here on.
    if (m_library)
        m_library->unload();
}

TVnRapor::TVnRapor(QObject* parent)
    : QObject(parent), m_ownHost(std::make_unique<OwnHost>()),
      m_printHelper(QCoreApplication::applicationDirPath())
{
    setObjectName(QStringLiteral("VnRapor"));
}

// Defined here because deleting the QTemporaryDir held by m_outputTemp needs the complete type.
// That also removes the last output's temporary folder.
TVnRapor::~TVnRapor() = default;

TVnRaporHost& TVnRapor::host() const
{
    // Asked anew at each use, so a host given later takes effect at once; until then the one made
    // in the constructor answers.
    return m_host ? *m_host : *m_ownHost;
}

QString TVnRapor::raporListesiBasligi() const
{
    return host().Caption();
}

QString TVnRapor::raporKlasoru() const
{
    return host().installRoot().path(platform::files::InstallRoot::Folder::Reports);
}

// ------------------------------------------------------------------ report places

void TVnRapor::ResolveReport(const QString& placeFile, const QString& defaultDesign, QString& report,
                             bool forDesign)
{
    // The shipped default is set first and stands when the place file is missing, unreadable or
    // empty.
    report = defaultDesign;
    const QStringList lines = readPlaceFile(placeFile);
    if (lines.isEmpty())
        return;
    // The choice comes before the "[def]" line, so a place that asks for a choice does not use its
    // marked design here. For the designer the question is skipped and the marked design is taken.
    if (placeAsksForChoice(lines) && !forDesign) {
        PickReport(placeFile, defaultDesign, report);
        return;
    }
    // Falls back to the shipped default when no line is marked. The marked path is passed on as
    // written; designPath looks it up later, when the design is used.
    report = placeDefaultDesign(lines).value_or(defaultDesign);
}

void TVnRapor::PickReport(const QString& placeFile, const QString& defaultDesign, QString& report)
{
    TRaporSecF dialog(*this, placeFile, defaultDesign, TRaporSecF::Mode::Choose);
    dialog.showModal();
    // SecilenRapor is empty unless the dialog was closed with "Tamam". Assigning it regardless
    // replaces the default that ResolveReport had already set, so a cancelled choice reaches the
    // caller as "no design" and nothing is printed by mistake.
    report = dialog.SecilenRapor();
}

void TVnRapor::ChooseReports(const QString& placeFile, const QString& defaultDesign)
{
    TRaporSecF dialog(*this, placeFile, defaultDesign, TRaporSecF::Mode::Settings);
    // Nothing is handed back: "Kaydet" writes the place file, and the next ResolveReport reads it
    // from disk.
    dialog.showModal();
}

int TVnRapor::PrinterIndexFromIni(const QString& placeFile) const
{
    const QString name = placeValue(readPlaceFile(placeFile), kYaziciAnahtari).value_or(QString());
    // The file stores the printer's name, not its index, because indexes can shift when printers
    // are added or removed. An empty name is not looked up.
    const int index = name.isEmpty() ? -1 : printerCatalogue().indexOf(name);
    // A printer that this system does not list gives way to the current one, so a place file
    // brought from another computer still prints.
    return index >= 0 ? index : printerCatalogue().currentIndex();
}

int TVnRapor::CopiesFromIni(const QString& placeFile) const
{
    // Read from disk at each call, so copies saved in the dialog count from the next output on.
    return placeCopies(readPlaceFile(placeFile));
}

void TVnRapor::DesignReport(const QString& designFile)
{
    // Does not pass through runOutput, so OutputFile and the last output's temporary files stay as
    // they are.
    reportEngine().design(*this, designPath(designFile));
}

// ------------------------------------------------------------------ output

void TVnRapor::PreviewReport(const QString& designFile)
{
    runOutput(ReportOutput::Preview, designFile);
}

void TVnRapor::PrintReport(const QString& designFile)
{
    runOutput(ReportOutput::Print, designFile);
}

void TVnRapor::SaveReportAsPdf(const QString& designFile)
{
    runOutput(ReportOutput::Pdf, designFile);
}

void TVnRapor::MailReport(const QString& designFile, const QString& address)
{
    // The address is used for this type of output alone; the others call runOutput without one.
    runOutput(ReportOutput::EMail, designFile, address);
}

void TVnRapor::DbImageSize(const QString& designFile, int& width, int& height)
{
    // Both values are set before the engine is asked, so the caller never sees old numbers. QSize
    // counts as empty when either side is zero or less, so the result is either two positive
    // numbers or 0 and 0.
    width = 0;
    height = 0;
    const QSize size = reportEngine().dbImageSize(*this, designPath(designFile));
    if (size.isEmpty())
        return;
    width = size.width();
    height = size.height();
}

void TVnRapor::runOutput(ReportOutput output, const QString& designFile, const QString& address)
{
    // Done at the start and not at the end, so files made for an output outlast the call and can
    // still be read afterwards. For the same reason one output must not start another: the inner
    // one would delete the outer one's files.
    m_outputTemp.reset(); // the previous output's temporary files go
    // A value in OutputFile lasts for one output. The guard empties it on return and on an
    // exception alike, so the next output cannot pick up an old file name and it has to be set
    // again each time.
    const auto emptied = qScopeGuard([this] { OutputFile.clear(); });
    ReportJob job;
    // The engine receives the path as resolved in the installation, not the name the caller gave.
    job.designFile = designPath(designFile);
    job.output = output;
    job.mode = outputModeText(output);
    job.mailAddress = address;
    reportEngine().run(*this, job);
}

QString TVnRapor::designPath(const QString& designFile) const
{
    // Shared by output, designer and picture size, so the same name leads to the same design file
    // in all three.
    return resolveDesignPath(designFile, host().installRoot());
}

QString TVnRapor::temporaryFile(const QString& fileName)
{
    // The folder is made at the first request, so an output that needs no files creates none.
    // Later requests in the same output share it, and the same file name gives the same path.
    if (!m_outputTemp) {
        const QString temp = host().installRoot().path(InstallRoot::Folder::Temp);
        // QTemporaryDir does not create missing parent folders, so Temp has to exist first. It
        // replaces the X's with random characters, which keeps programs running side by side
        // apart.
        QDir().mkpath(temp);
        m_outputTemp = std::make_unique<QTemporaryDir>(temp + QStringLiteral("/Rapor-XXXXXX"));
    }
    // When the folder could not be made the caller gets an empty name and must check for it. The
    // failed object is kept, so there is no new attempt until runOutput resets it.
    return m_outputTemp->isValid() ? m_outputTemp->filePath(fileName) : QString();
}

// ------------------------------------------------------------------ the engine's questions

void TVnRapor::GetDataSet(const QString& key, platform::db::AbstractDataSet*& dataSet)
{
    // Without a handler the pointer stays as the caller passed it, so the caller has to initialise
    // it. The other questions below work the same way, except GetMailAdress.
    if (OnGetDataSet)
        OnGetDataSet(this, key, dataSet);
}

void TVnRapor::GetParam(Component*& item, const QString& name, QString& value)
{
    if (OnGetParam)
        OnGetParam(this, item, name, value);
}

void TVnRapor::GetPrinterIndex(int& index)
{
    if (OnGetPrinterIndex)
        OnGetPrinterIndex(this, index);
}

void TVnRapor::GetPrinterCopies(int& copies)
{
    if (OnGetPrinterCopies)
        OnGetPrinterCopies(this, copies);
}

void TVnRapor::GetSQLContent(Component*& memo)
{
    if (OnGetSQLContent)
        OnGetSQLContent(this, memo);
}

void TVnRapor::GetMailAdress(QString& address)
{
    // Cleared first, so without a handler the answer is an empty address and not whatever the
    // caller's variable held.
    address.clear();
    if (OnGetMailAdress)
        OnGetMailAdress(this, address);
}

void TVnRapor::BeforeReportPrint(Component* report)
{
    if (OnBeforeReportPrint)
        OnBeforeReportPrint(this, report);
}

void TVnRapor::LabelPrint(Component* label, QString& value)
{
    if (OnLabelPrint)
        OnLabelPrint(this, label, value);
}

JobPrinter TVnRapor::printerForJob()
{
    JobPrinter printer;
    // The current printer is the starting value, which a handler may replace. The name has to be
    // looked up last, because it follows from the final index.
    printer.index = printerCatalogue().currentIndex();
    GetPrinterIndex(printer.index);
    GetPrinterCopies(printer.copies);
    // value() gives an empty name for an index outside the list, such as -1 when there is no
    // printer, where at() or [] would fail.
    printer.name = printerCatalogue().printerNames().value(printer.index);
    return printer;
}

// ------------------------------------------------------------------ field catalogue

void setReportFieldCaption(QStringList& fieldList, const QString& fieldName, const QString& caption)
{
    // The lines are changed in place through the reference. Only the field name is compared, not
    // the data set, and the loop does not stop at the first match: a new caption for "ADI" goes
    // into each data set that has such a field.
    for (QString& line : fieldList) {
        if (line.startsWith(QLatin1String("//")))
            continue;
        QStringList parts = platform::text::splitFields(line, u'|');
        // In "GENEL|Genel|AYAR|Genel Bilgiler|TEL|Telefon|" part 4 is "TEL" and part 5 its
        // caption; the closing bar accounts for the empty seventh part. Blank lines between groups
        // have fewer parts and are passed over here.
        if (parts.size() < 7 || parts[4] != fieldName)
            continue;
        parts[5] = caption;
        line = platform::text::joinFields(parts, u'|');
    }
}

QStringList defaultReportParameterList()
{
    // These lines have just two parts, name and caption, unlike the field lines below.
    return {QStringLiteral("PARABIRIMI|Para Birimi"), QStringLiteral("ARKAPLANRESMI|Arka Plan Resmi"),
            QStringLiteral("OGRFOTO|Öğrenci Fotoğraf")};
}

QStringList defaultReportFieldList()
{
    // One row describes one data set. The texts are read back with fromUtf8, so the source has to
    // be compiled with UTF-8 string literals or the Turkish letters are garbled.
    struct DataSet {
        const char* group;
        const char* groupCaption;
        const char* key;
        const char* caption;
        const char* fields; // "NAME=Caption;..."
    };
    // Rows of one group must stand together, since the heading is written whenever the group
    // changes. In `fields` a ";" stands between entries but not after the last, because an empty
    // entry would become a nameless field line. Where a list runs over several literals, the ";"
    // has to be inside them. Captions may hold neither ";" nor "|".
    static const DataSet dataSets[] = {
        {"GENEL", "Genel", "AYAR", "Genel Bilgiler",
         "KURSADIUZUN=Kurs Adı;KURSADIKISA=Kurs Kısa Adı;ADRES=Adres;BULUNDUGUIL=İl;BULUNDUGUILCE=İlçe;"
         "TEL=Telefon;FAX=Faks;WEB=Web Adresi;EMAIL=E-Posta;KURSMUDUR=Kurs Müdürü;KURSKODU=Kurs Kodu;"
         "PARASIMGE=Para Birimi"},
        {"GENEL", "Genel", "SENET", "Senet",
         "CARIKODU=Borçlu Kodu;ADI=Adı;SOYADI=Soyadı;ADI_SOYADI=Adı Soyadı;TELEFON=Telefon;"
         "VERGI_DR=Vergi Dairesi ve No;PARA_BIRIMI=Para Birimi;ADRESI=Adresi;KEFIL=Kefil;ACIKLAMA=Açıklama;"
         "NO=Senet No;VADESI=Vadesi;VADE_YAZI=Vade (Yazıyla);TUTARI=Tutarı;YAZI_ILE=Tutar (Yazıyla);"
         "YAZI_ILE2=Kuruş (Yazıyla);KURUS=Kuruş;SENET_TURU=Senet Türü;ALACAKLI=Alacaklı;"
         "EMRUHAVALE=Emruhavale;ODEME_TIPI=Ödeme Tipi;BEDEL_TURU=Bedel Türü;MAHKEME=Mahkeme"},
        {"OGRENCI", "Öğrenci", "OGRENCILISTE", "Öğrenci Listesi",
         "BLOGRKODU=Öğrenci Kodu;NUMARA=Numara;ADI=Adı;SOYADI=Soyadı;KAYITTARIHI=Kayıt Tarihi;BOLUMU=Bölümü;"
         "SINIFI=Sınıfı;KURSTURU=Kurs Türü;OZELKODU=Özel Kodu;EVADRESI=Ev Adresi;EVTEL=Ev Telefonu;"
         "CEPTEL=Cep Telefonu;CEPTEL2=Anne Cep Telefonu;CEPTEL3=Baba Cep Telefonu;EMAIL=E-Posta;"
         "BABAADI=Baba Adı;DOGUMYERI=Doğum Yeri;DOGUMTARIHI=Doğum Tarihi;CINSIYET=Cinsiyet;"
         "TCKIMLIKNO=T.C. Kimlik No;OKULU=Okulu;ACIKLAMA=Açıklama"},
        {"OGRENCI", "Öğrenci", "OGRENCIRESIM", "Öğrenci Resmi", "RESIM=Resim"},
        {"OGRENCI", "Öğrenci", "OGRENCITOPLAM", "Öğrenci Toplamları", "TOPLAM=Toplam"},
        {"DERS", "Ders", "OGRDERS", "Öğrenci Dersleri",
         "DERSADI=Ders Adı;GRUPADI=Grup Adı;OGRETMEN=Öğretmen;DERSLIK=Derslik;BASLAMATARIHI=Başlama Tarihi;"
         "BITISTARIHI=Bitiş Tarihi;BASLAMASAATI=Başlama Saati;BITISSAATI=Bitiş Saati;SONUC=Sonuç"},
        {"DERS", "Ders", "DERSLISTESI", "Ders Listesi", "DERSADI=Ders Adı;OGRETMEN=Öğretmen;DERSLIK=Derslik"},
        {"DERS", "Ders", "DERSPRG", "Ders Programı",
         "DERSADI=Ders Adı;GRUPADI=Grup Adı;GUN=Gün;SAAT=Saat;DERSLIK=Derslik;OGRETMEN=Öğretmen"},
        {"DERS", "Ders", "OGRDERSSAAT", "Öğretmen Ders Saatleri",
         "OGRETMEN=Öğretmen;DERSADI=Ders Adı;GRUPADI=Grup Adı;TARIH=Tarih;DERSSAATI=Ders Saati;SURE=Süre"},
        {"DERS", "Ders", "OGRDERSTOPLAM", "Öğretmen Ders Toplamı",
         "TOPLAMSAAT=Toplam Saat;TOPLAMDERS=Toplam Ders"},
        {"YOKLAMA", "Yoklama", "YOKLAMA", "Yoklama",
         "NUMARA=Numara;ADI=Adı;SOYADI=Soyadı;DERSADI=Ders Adı;GRUPADI=Grup Adı;OGRETMEN=Öğretmen"},
        {"YOKLAMA", "Yoklama", "DEVAMSIZLIK", "Devamsızlık",
         "ADI=Adı;SOYADI=Soyadı;DERSADI=Ders Adı;DERSTARIHI=Ders Tarihi;DERSSAATI=Ders Saati;"
         "DEVAM_DURUMU=Devam Durumu;MAZERET=Mazeret;ACIKLAMA=Açıklama"},
        {"OGRETMEN", "Öğretmen", "OGRETMENLISTE", "Öğretmen Listesi",
         "BLOGRETKODU=Öğretmen Kodu;ADI=Adı;SOYADI=Soyadı;BRANSI=Branşı;TELEFON=Telefon;CEPTEL=Cep Telefonu;"
         "EMAIL=E-Posta;ADRES=Adres"},
        {"OGRETMEN", "Öğretmen", "OGRETMENDERS", "Öğretmen Dersleri",
         "OGRETMEN=Öğretmen;DERSADI=Ders Adı;GRUPADI=Grup Adı;DERSLIK=Derslik;GUN=Gün;BASLAMASAATI=Başlama "
         "Saati;"
         "BITISSAATI=Bitiş Saati"},
        {"CARI", "Cari", "ODEME", "Hareketler",
         "BLODEMEKODU=Kodu;TARIH=Tarih;VADE=Vade;EVRAKNO=Evrak No;ACIKLAMA=Açıklama;ISLEMTURU=İşlem Türü;"
         "TUTARTURU=Tutar Türü;TUTAR=Tutar;KASA_ADI=Kasa Adı"},
        {"CARI", "Cari", "TAKSITPLANI", "Taksit Planı",
         "TAKSITNO=Taksit No;VADE=Vade;TUTAR=Tutar;ACIKLAMA=Açıklama"},
        {"CARI", "Cari", "TAKSITODEMESI", "Taksit Ödemesi",
         "TARIH=Tarih;VADE=Vade;ACIKLAMA=Açıklama;TUTAR=Tutar;YAZIILE=Tutar (Yazıyla);KALANBORC=Kalan Borç"},
        {"CARI", "Cari", "CARILISTE", "Cari Listesi",
         "BLCRKODU=Cari Kodu;OZELKODU=Özel Kodu;UNVANI=Ünvanı;ADI=Adı;SOYADI=Soyadı;GRUBU=Grubu;"
         "TELEFON=Telefon;CEPTEL=Cep Telefonu;ADRES=Adres;VERGIDAIRESI=Vergi Dairesi;VERGINO=Vergi No;"
         "OZEL_KOD=Özel Kodu;TEL1=Telefon;EVTEL=Ev Telefonu;FAX=Fax;EMAIL=E-Mail;VERGI_DR=Vergi Dairesi;"
         "VERGI_NO=Vergi No;KAYIT_TARIHI=Kayıt Tarihi;ADRES1=Adres 1;ADRES2=Adres 2"},
        {"CARI", "Cari", "CARIOGRHR", "Cari/Öğrenci Hareketleri",
         "BLODEMEKODU=Kodu;BLCARIKODU=Cari Kodu;OZELKODU=Özel Kodu;TARIH=Tarih;VADE=Vade;EVRAKNO=Evrak No;"
         "ACIKLAMA=Açıklama;ISLEMTURU=İşlem Türü;TUTARTURU=Tutar Türü;TUTAR=Tutar;ADI=Adı;SOYADI=Soyadı;"
         "KARTTIPI=Kart Tipi;CARIOZELKODU=Cari Özel Kodu;CARIGRUBU=Cari Grubu;KURSIYERDONEMI=Kursiyer Dönemi;"
         "KAYITTARIHI=Kayıt Tarihi;UNVANI=Ünvanı;TUTARTURUSTR=Tutar Türü;ADISOYADI=Adı Soyadı;"
         "TELEFON=Telefon;CEPTEL=Cep Telefonu;KASA_ADI=Kasa Adı;DONEMI_STR=Dönemi"},
        {"CARI", "Cari", "CARIOGRHRALT", "Cari/Öğrenci Hareket Toplamları",
         "ALTTOPLAMBORC=Toplam Borç;ALTTOPLAMALACAK=Toplam Alacak;ALTTOPLAMBAKIYE=Toplam Bakiye;"
         "ALTTOPLAMBTR=Bakiye Türü;USTTOPLAMBORC=Devreden Borç;USTTOPLAMALACAK=Devreden Alacak;"
         "USTTOPLAMBAKIYE=Devreden Bakiye;USTTOPLAMBTR=Devreden Bakiye Türü"},
        {"CARI", "Cari", "CARIBAKIYE", "Cari Bakiyeleri",
         "BLCRKODU=Cari Kodu;OZELKODU=Özel Kodu;UNVANI=Ünvanı;ADI=Adı;SOYADI=Soyadı;GRUBU=Grubu;"
         "BORC=Borç;ALACAK=Alacak;BAKIYE=Bakiye;BTR=Bakiye Türü;OZEL_KOD=Özel Kodu;TOPLAMBORC=Toplam Borç;"
         "TOPLAMALACAK=Toplam Alacak;BAKIYETURU=B/A/S"},
        {"CARI", "Cari", "CARIBAKIYEALT", "Cari Bakiye Toplamları",
         "BORC=Toplam Borç;ALACAK=Toplam Alacak;BAKIYE=Toplam Bakiye;BTR=Bakiye Türü;"
         "ALTTOPLAMBORC=Toplam Borç;ALTTOPLAMALACAK=Toplam Alacak;ALTTOPLAMBAKIYE=Toplam Bakiye;"
         "ALTTOPLAMBTR=Bakiye Türü"},
        {"OGRBAKIYE", "Öğrenci Bakiye", "OGRBAKIYELIST", "Öğrenci Bakiyeleri",
         "BLOGRKODU=Öğrenci Kodu;NUMARA=Numara;ADI=Adı;SOYADI=Soyadı;SINIFI=Sınıfı;BOLUMU=Bölümü;"
         "KURSTURU=Kurs Türü;OZELKODU=Özel Kodu;CEPTEL=Cep Telefonu;VADE=Vade;TAKSITBORC=Taksit Borcu;"
         "TAKSITALACAK=Taksit Ödemesi;TAKSITBAKIYE=Taksit Bakiyesi;GENELBORC=Genel Borç;"
         "GENELALACAK=Genel Alacak;GENELBAKIYE=Genel Bakiye;BTR=Bakiye Türü"},
        {"OGRBAKIYE", "Öğrenci Bakiye", "OGRBAKIYEALT", "Öğrenci Bakiye Toplamları",
         "TAKSITBORC=Toplam Taksit Borcu;TAKSITALACAK=Toplam Taksit Ödemesi;TAKSITBAKIYE=Toplam Taksit "
         "Bakiyesi;"
         "GENELBORC=Toplam Borç;GENELALACAK=Toplam Alacak;GENELBAKIYE=Toplam Bakiye"},
        {"CARIOGRENCI", "Cari/Öğrenci", "CARIOGRENCIBAKIYE", "Cari/Öğrenci Bakiyeleri",
         "BLCARIKODU=Cari Kodu;ADI=Adı;SOYADI=Soyadı;UNVANI=Ünvanı;BORC=Borç;ALACAK=Alacak;BAKIYE=Bakiye;"
         "BAKIYETURU=Bakiye Türü;ADISOYADI=Adı Soyadı;KARTTIPI=Kart Tipi;BTR=Bakiye Türü (Kısa)"},
        {"CARIOGRENCI", "Cari/Öğrenci", "CARIOGRENCIBAKIYETOP", "Cari/Öğrenci Bakiye Toplamları",
         "ACIKLAMA=Açıklama;BORC=Borç;ALACAK=Alacak;BAKIYE=Bakiye;BTR=Bakiye Türü"},
        {"KASA", "Kasa", "KASAHR", "Kasa Hareketleri",
         "BLODEMEKODU=Kodu;BLCARIKODU=Cari Kodu;OZELKODU=Özel Kodu;TARIH=Tarih;VADE=Vade;EVRAKNO=Evrak No;"
         "ACIKLAMA=Açıklama;ISLEMTURU=İşlem Türü;TUTAR=Tutar;ADI=Adı;SOYADI=Soyadı;KARTTIPI=Kart Tipi;"
         "CARIOZELKODU=Cari Özel Kodu;CARIGRUBU=Cari Grubu;KURSIYERDONEMI=Kursiyer Dönemi;"
         "KAYITTARIHI=Kayıt Tarihi;UNVANI=Ünvanı;TUTARTURUSTR=Tutar Türü;ADISOYADI=Adı Soyadı;"
         "KASA_ADI=Kasa Adı"},
        {"KASA", "Kasa", "KASAHRALT", "Kasa Toplamları",
         "ALTTOPLAMBORC=Toplam Borç;ALTTOPLAMALACAK=Toplam Alacak;ALTTOPLAMBAKIYE=Toplam Bakiye;"
         "ALTTOPLAMBTR=Bakiye Türü;USTTOPLAMBORC=Devreden Borç;USTTOPLAMALACAK=Devreden Alacak;"
         "USTTOPLAMBAKIYE=Devreden Bakiye;USTTOPLAMBTR=Devreden Bakiye Türü"},
        {"FATURA", "Fatura", "FATURA", "Fatura",
         "FAT_NO=Fatura No;TARIH=Tarih;UNVANI=Ünvanı;ADRES=Adres;VERGIDAIRESI=Vergi Dairesi;VERGINO=Vergi No;"
         "ARATOPLAM=Ara Toplam;KDVTOPLAM=KDV Toplamı;ISKTOPLAM=İskonto Toplamı;TOPLAMTUTAR=Toplam Tutar;"
         "ACIKLAMA=Açıklama;FATURANO=Fatura Numarası;FATURATARIHI=Fatura Tarihi;VADESI=Vadesi;"
         "ADISOYADI=Adı Soyadı;TICARIUNVAN=Ticari Ünvanı;VATRAPONO=T.C. Kimlik No;VERGIDAIRE=Vergi Dairesi Adı;"
         "KDVTOPLAMI=KDV Toplam Tutarı"},
        {"FATURA", "Fatura", "FATURADETAY", "Fatura Kalemleri",
         "STOKADI=Kalem Adı;MIKTAR=Miktar;BIRIMI=Birimi;BIRIM_FIYAT=Birim Fiyat;ARA_TUTAR=Ara Tutar;"
         "KDV_ORAN=KDV Oranı;KDV_TUTAR=KDV Tutarı;ISK_ORAN=İskonto Oranı;ISK_TUTAR=İskonto Tutarı;"
         "TOPLAM_TUTAR=Toplam Tutar"},
        {"FATURA", "Fatura", "KDVDETAY", "KDV Dökümü",
         "KDVORANI=KDV Oranları;KDVMATRAHI=KDV Matrahları;HESAPLANANKDV=Hesaplanan KDV"},
        {"FATURA", "Fatura", "FATURADG", "Fatura Özel Değerleri", "YAZIILE=Toplam (Yazıyla)"},
        {"KONTENJAN", "Kontenjan", "KONTENJAN", "Kontenjan Listesi",
         "NUMARA=Numara;ADI=Adı;SOYADI=Soyadı;SINIFI=Sınıfı;DERSADI=Ders Adı;GRUPADI=Grup Adı;"
         "CEPTEL=Cep Telefonu"},
        {"KONTENJAN", "Kontenjan", "KONTENJANSINIF", "Kontenjan Sınıfları",
         "SINIF_KODU=Sınıf Kodu;SINIFI=Sınıfı;KONTENJAN=Kontenjan;KAYITLI=Kayıtlı;BOS=Boş"},
        {"KONTENJAN", "Kontenjan", "KONTENJANDERS", "Kontenjan Dersleri",
         "DERSADI=Ders Adı;GRUPADI=Grup Adı;OGRETMEN=Öğretmen;DERSLIK=Derslik;KONTENJAN=Kontenjan;"
         "KAYITLI=Kayıtlı"},
        {"ISLEMTURU", "İşlem Türü", "ISLEMTURU", "İşlem Türleri",
         "ISLEM_TURU=İşlem Türü;BORC=Borç;ALACAK=Alacak;BAKIYE=Bakiye;BTR=Bakiye Türü"},
        {"ISLEMTURU", "İşlem Türü", "ISLEMTURUTOPLAM", "İşlem Türü Toplamları",
         "BORC=Toplam Borç;ALACAK=Toplam Alacak;BAKIYE=Toplam Bakiye;BTR=Bakiye Türü"},
    };
    QStringList out;
    QString lastGroup;
    for (const DataSet& d : dataSets) {
        const QString group = QString::fromUtf8(d.group);
        // A group's first row writes its "// " heading, which setReportFieldCaption skips. A blank
        // line goes before each heading except the first, when lastGroup is still empty.
        if (group != lastGroup) {
            if (!lastGroup.isEmpty())
                out << QString();
            out << QStringLiteral("// ") + group;
            lastGroup = group;
        }
        // The four parts that all fields of the row share. The last bar belongs to the prefix, so
        // the field name can follow directly.
        const QString prefix = group + QLatin1Char('|') + QString::fromUtf8(d.groupCaption) +
                               QLatin1Char('|') + QString::fromUtf8(d.key) + QLatin1Char('|') +
                               QString::fromUtf8(d.caption) + QLatin1Char('|');
        for (const QString& field : QString::fromUtf8(d.fields).split(QLatin1Char(';'))) {
            // "TEL=Telefon" has its "=" at 3, so "TEL" and "Telefon" are added to the prefix,
            // giving "GENEL|Genel|AYAR|Genel Bilgiler|TEL|Telefon|". The closing bar must stay,
            // because setReportFieldCaption ignores lines with fewer than seven parts.
            const qsizetype eq = field.indexOf(QLatin1Char('='));
            out << prefix + field.left(eq) + QLatin1Char('|') + field.mid(eq + 1) + QLatin1Char('|');
        }
    }
    return out;
}

} // namespace kurs::reports
