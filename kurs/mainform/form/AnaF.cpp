/*
 * Builds the main window and carries the program from first show through login to shutdown. The
 * constructor wires the login, backup, report and note components and puts callbacks into the
 * other modules; showing the window then queues FormActivate, which opens the login. The login
 * calls back into VnKPassword1Ok, which chooses account and server, connects both databases, loads
 * the rights and only then fills the menus. A step that fails throws, and the login's error
 * callback leads to AppEventsException, which logs, tells the user and may disconnect or end the
 * program. Login data travels through appContext and VnKPassword1, installation data through
 * m_kurulum.
 */
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/form/BaglantiBeklemesi.h"

#include "kurs/accounting/movementreport/TaksitHatirlatma.h"
#include "kurs/accounting/balances/TK_YTLCeviriF.h"
#include "kurs/backup/SunucuBeklemeF.h"
#include "kurs/backup/VNIBYedek.h"
#include "kurs/backup/YedekIsi.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <typeinfo>

#include "kurs/accounting/MuhasebeFormlari.h"
#include "kurs/accounting/core/KasaFormu.h"
#include "kurs/accounting/invoices/TK_FaturaF.h"
#include "kurs/accounting/payments/MakbuzYazdirma.h"
#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/paint/Glyphs.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/components/customfields/VNOzelAlan.h"
#include "kurs/components/panels/VNOzelMenu.h"
#include "kurs/data/login/PersonelSifresi.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/loginserver/GirisIstemcisi.h"
#include "kurs/backup/IstemciDegisimi.h"
#include "kurs/loginserver/GirisSunucusu.h"
#include "kurs/maintenance/TVNFBUtil.h"
#include "kurs/notes/VnNot.h"
#include "kurs/reports/DizaynPreviewF.h"
#include "kurs/reports/RaporYerleri.h"
#include "kurs/settings/PrgAyarF.h"
#include "kurs/staff/TK_SifreDegF.h"
#include "kurs/settings/PrgAyarKurallari.h"
#include "kurs/translation/FileSearch.h"
#include "kurs/mainform/menu/AnaMenu.h"
#include "kurs/mainform/errors/ErrorLog.h"
#include "kurs/mainform/listforms/IzgaraMenusu.h"
#include "kurs/mainform/program/SplashF.h"
#include "kurs/messaging/sms/SmsGonderici.h"
#include "kurs/students/photo/FotoFormlari.h"
#include "kurs/mainform/program/Version.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/ui/login/K_PasswordF.h"
#include "kurs/ui/controls/KontrolRutinleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "kurs/ui/login/VnKPasswordGirisi.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/OpenFormRegistry.h"

using kurs::data::appContext;
using platform::files::InstallRoot;

namespace kurs::mainform {

// The current main form. The constructor sets it and the destructor clears it if it still points
// at that form; the hook removal routines compare against it to learn whether the global callbacks
// are still their own.
TAnaF* AnaF = nullptr;

namespace {

// The student module's custom fields, and the report data set they join.
const QString kOgrenciModulu = QStringLiteral("OGRENCI");
const QString kOgrenciListesi = QStringLiteral("OGRENCILISTE");

// Shows the text and leaves the running login step by exception. The throw keeps the [[noreturn]]
// promise whatever the call before it does, so code after a failed check can rely on the checked
// condition.
[[noreturn]] void stopWithMessage(const QString& text)
{
    kurs::data::BilgiVerVeDur(true, text);
    throw platform::db::SilentAbort(); // not reached
}

// File names are appended to the database folder by plain concatenation, so it must end in a
// slash: "/kurs/db" becomes "/kurs/db/", and a folder that already has one is returned unchanged.
QString withSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Connections the main form holds while the data modules that own them do not exist.
kurs::data::DatabaseConnection& ownMainConnection()
{
    // Made at the first call and kept until the program ends, so its address stays the same.
    // connectDatabases relies on that when it compares addresses to see which connection it holds.
    static kurs::data::DatabaseConnection db(QStringLiteral("Kurs_DB"));
    return db;
}

kurs::data::DatabaseConnection& ownFileConnection()
{
    static kurs::data::DatabaseConnection db(QStringLiteral("Dosya_DB"));
    return db;
}

// The login dialog takes no input while the login connects and upgrades the
// database: the pending events that run meanwhile must not submit or cancel
// it again. It takes input again for whatever follows.
class LoginDialogInputOff {
  public:
    // A null dialog is accepted: the login steps may run when no login form is open, and then
    // there is nothing to switch off.
    explicit LoginDialogInputOff(QWidget* dialog) : m_dialog(dialog)
    {
        if (m_dialog)
            m_dialog->setEnabled(false);
    }
    // Runs on an exception too, so a login refused halfway gives the user back a dialog he can
    // type in.
    ~LoginDialogInputOff()
    {
        if (m_dialog)
            m_dialog->setEnabled(true);
    }
    // A copy would switch the input on again when the first of the two is destroyed, while the
    // connection is still being made.
    LoginDialogInputOff(const LoginDialogInputOff&) = delete;
    LoginDialogInputOff& operator=(const LoginDialogInputOff&) = delete;

  private:
    // Becomes null by itself if the dialog is deleted while pending events run, so the destructor
    // does not touch a widget that is gone.
    QPointer<QWidget> m_dialog;
};

// The student fields the settings form offers as mandatory, in the order of
// the student card: column, caption, type ("Metin", "Tarih", "TamSayi" or
// "OndalikSayi", how an empty value is told). The first name and the surname
// are always required and are not listed.
QStringList ogranciZorunluAlanKatalogu()
{
    // Each entry packs its three parts with '=' between them, so neither a caption nor a column
    // may contain that sign. The order of the entries is the order of the returned list.
    static const char* const lines[] = {
        "VATRAPONO=T.C. Kimlik No=Metin",
        "NUMARA=Öğrenci No=Metin",
        "BABAADI=Baba Adı=Metin",
        "N_ANAADI=Anne Adı=Metin",
        "DOGUMYERI=Doğum Yeri=Metin",
        "DOGUMTARIHI=Doğum Tarihi=Tarih",
        "EVTEL=Ev Telefonu=Metin",
        "CEPTEL=Cep Telefonu=Metin",
        "CEPTEL2=Anne GSM=Metin",
        "CEPTEL3=Baba GSM=Metin",
        "EMAIL=E-Mail=Metin",
        "EVADRESI=Ev Adresi=Metin",
        "MEMLEKET_ADRESI=Memleket Adresi=Metin",
        "IBAN_NO=IBAN No=Metin",
        "VELI_ADI_SOYADI=Veli Adı Soyadı=Metin",
        "VELI_EV_TEL=Veli Ev Telefonu=Metin",
        "VELI_CEP_TEL=Veli Cep Telefonu=Metin",
        "VELI_YAKINLIGI=Veli Yakınlığı=Metin",
        "BABA_MESLEK=Baba Mesleği=Metin",
        "ANNE_MESLEK=Anne Mesleği=Metin",
        "MEZUNOLOKUL=Okul Adı=Metin",
        "OKUL_SINIFI=Okuldaki Sınıfı=Metin",
        "OKUL_ALAN=Okuldaki Alanı=Metin",
        "DONEMI=Dönemi=TamSayi",
        "SINIFI=Sınıfı=Metin",
        "BOLUMU=Bölümü=Metin",
        "KURSTURU=Dado Türü=Metin",
        "OZELKODU=Özel Kodu=Metin",
        "BASLAMA=Başlama Tarihi=Tarih",
        "BITIS=Bitiş Tarihi=Tarih",
        "DANISMAN=Danışman=Metin",
        "KITAPSETI=Kitap Seti=Metin",
        "KAZANDIGIOKUL=Kazandığı Okul=Metin",
        "KAZANDIGIBOLUM=Kazandığı Bölüm=Metin",
        "OZELKOD1=Özel Kod 1=Metin",
        "OZELKOD2=Özel Kod 2=Metin",
        "OZELKOD3=Özel Kod 3=Metin",
        "KANGRUBU=Kan Grubu=Metin",
        "ISYERIADI=İşyeri Adı=Metin",
        "ISTEL=İş Telefonu=Metin",
        "ISADRESI=İş Adresi=Metin",
        "N_CUZ_SERINO=Kimlik Seri No=Metin",
        "N_DINI=Dini=Metin",
        "N_IL=Kayıtlı Olduğu İl=Metin",
        "N_ILCE=Kayıtlı Olduğu İlçe=Metin",
        "N_MAH=Kayıtlı Olduğu Mahalle=Metin",
        "N_KOY=Kayıtlı Olduğu Köy=Metin",
        "N_CILT=Cilt No=Metin",
        "N_AILESIRA=Aile Sıra No=Metin",
        "N_SIRANO=Sıra No=Metin",
        "N_KAYITNO=Cüzdan Kayıt No=Metin",
        "N_VERYER=Cüzdanın Verildiği Yer=Metin",
        "N_VERNEDEN=Cüzdanın Veriliş Nedeni=Metin",
        "N_VERTAR=Cüzdanın Veriliş Tarihi=Tarih",
        "REFERANS=Referans Adı Soyadı=Metin",
        "REFTEL=Referans Ev Telefonu=Metin",
        "REFERANS_GSM=Referans GSM=Metin",
        "REFERANS_YAKINLIK=Referans Yakınlığı=Metin",
    };
    // The literals hold Turkish letters as UTF-8 bytes; reading them as Latin-1 would turn a
    // caption such as "Öğrenci No" into wrong characters.
    QStringList out;
    for (const char* line : lines)
        out << QString::fromUtf8(line);
    return out;
}

} // namespace

// Sets the form up in order of need: the login exists before the rights check and the data modules
// are given it, the widgets before the glyph routine and FormCreate use them. No database is
// opened here; that waits for the login FormActivate starts.
TAnaF::TAnaF(InstallRoot root, QStringList arguments, QWidget* parent)
    : QMainWindow(parent), m_root(std::move(root)), m_arguments(std::move(arguments))
{
    AnaF = this;
    setObjectName(QStringLiteral("AnaF"));
    platform::ui::OpenFormRegistry::addMainForm(this);
    // Kept as a replaceable function that endProgram tests before calling. QCoreApplication::exit
    // only tells the event loops to stop and then returns, so the code after the call still runs.
    Terminate = [] { QCoreApplication::exit(0); };
    WSocketServer1 = new kurs::loginserver::GirisSunucusu(this);
    VnKPassword1 = new kurs::ui::TVnKPasswordGirisi(this);
    VnKPassword1->setObjectName(QStringLiteral("VnKPassword1"));
    VNIBYedek1 = new kurs::backup::TVNIBYedek(this);
    VNIBYedek1->DBUzanti = QStringLiteral("FDB");
    VnKPassword1->ProgramAdi = kProductName;
    VnKPassword1->VarsayilanAyarlar.KullaniciAdi = kYoneticiKullanici;
    VnKPassword1->VarsayilanAyarlar.SifremiHatirla = false;
    // The same port is the fallback in VnKPassword1Ok and GirisSunucusunuBaslat when the field is
    // blank; change all of them together, or clients and server will look for each other on
    // different ports.
    VnKPassword1->VarsayilanAyarlar.ServerPort = QStringLiteral("3055");
    VnKPassword1->VarsayilanAyarlar.ServerCalisma = true;
    VnKPassword1->StrUpdateSql = kurs::data::schemaUpgradeItems();
    VnKPassword1->OnOk = [this](kurs::data::TKPasswordVarsayilan& d) { VnKPassword1Ok(d); };
    VnKPassword1->OnCancel = [this] { VnKPassword1Cancel(); };
    // The error arrives as an exception_ptr so that its real type survives the trip;
    // AppEventsException needs it to tell a SilentAbort from a real error.
    VnKPassword1->OnError = [this](std::exception_ptr e) { AppEventsException(e); };
    VNFBUtil1 = new kurs::maintenance::TVNFBUtil(this);
    FileSearch1 = new kurs::translation::TFileSearch(this);
    FileSearch1->setCaseSensitive(false);
    installMesajCevir();
    VnNot1 = new kurs::notes::TVnNot(this);
    VnNot1->setParentForm(this);
    // Has to be filled before installDataModuleRoutines, which copies this list into the general
    // data module.
    StrHolder1.insert(QStringLiteral("OgranciZorunluAlan"), ogranciZorunluAlanKatalogu());
    StrHolder1.insert(QStringLiteral("RaporAyarlari"), kurs::reports::RaporAyarlari());
    // The right checks read this login from now on: nobody holds a right
    // until a login is accepted.
    appContext().VnKPassword1 = VnKPassword1;
    // The former checker is kept so that the destructor can put it back; the next line then
    // installs the check that goes by the logged-in user.
    m_oncekiYetkiKontrolu = kurs::data::setRightsChecker(nullptr);
    kurs::data::kullaniciYetkiKontrolunuKur();
    buildReportService();
    buildPopups();
    installDataModuleRoutines();
    installFormHooks();
    buildForm();
    buildTools();
    // Registered after buildForm, because applyNavigatorGlyphs copies from the two template
    // navigators made there.
    kurs::ui::setNavigatorGlifleriRutini([this](QObject* component) { applyNavigatorGlyphs(component); });
    FormCreate();
}

// Takes back what the constructor put into other modules. The remove routines have to run while
// AnaF still points here, since they leave the hooks alone when it does not; that is why AnaF is
// cleared last.
TAnaF::~TAnaF()
{
    kurs::data::setMesajCevirRutini({});
    removeDataModuleRoutines();
    removeFormHooks();
    kurs::components::setMenuBaglamaRutini(m_oncekiMenuBaglama);
    // If another form has registered its own login since, both that login and its rights check are
    // left in place.
    if (appContext().VnKPassword1 == VnKPassword1) {
        appContext().VnKPassword1 = nullptr;
        kurs::data::setRightsChecker(m_oncekiYetkiKontrolu);
    }
    // Deleted here and not left to its parent, so that the pointer is cleared at the same moment.
    // It is null, which delete accepts, when FormActivate never came as far as creating it.
    delete IslemF;
    IslemF = nullptr;
    if (AnaF == this) {
        kurs::ui::setNavigatorGlifleriRutini({});
        AnaF = nullptr;
    }
}

// Creates the report engine and routes its questions to this form's handlers. It has to exist
// before the first connection, because the data module's UpdateReportFieldList hook writes into
// its FieldList.
void TAnaF::buildReportService()
{
    VnRapor = kurs::reports::newReportService(this); // with the engine that outputs its designs
    VnRapor->FieldList = kurs::reports::defaultReportFieldList();
    VnRapor->ParametreList = kurs::reports::defaultReportParameterList();
    // The engine asks through reference parameters: a handler answers by writing into index,
    // copies, ds or value, not by a return value.
    VnRapor->OnGetPrinterIndex = [this](QObject* sender, int& index) {
        VnRaporGetPrinterIndex(sender, index);
    };
    VnRapor->OnGetPrinterCopies = [this](QObject* sender, int& copies) {
        VnRaporGetPrinterCopies(sender, copies);
    };
    VnRapor->OnGetDataSet = [this](QObject* sender, const QString& key, platform::db::AbstractDataSet*& ds) {
        VnRaporGetDataSet(sender, key, ds);
    };
    VnRapor->OnGetParam = [this](QObject* sender, kurs::reports::Component*& item, const QString& name,
                                 QString& value) { VnRaporGetParam(sender, item, name, value); };
    VnRapor->OnBeforeReportPrint = [this](QObject* sender, kurs::reports::Component* report) {
        VnRaporBeforeReportPrint(sender, report);
    };
    VnRapor->setHost(this);
}

// Opens the general settings over an adapter that works on FSAyar, and returns the form's result.
// The adapter is a local, so the settings form must be finished with it when the call returns.
int TAnaF::GenelAyarlar1Click()
{
    kurs::settings::AnaFormDeposu<TFormStorage> degerler(FSAyar);
    return kurs::settings::GenelAyarlarAc(degerler, this);
}

// Reads the user's own captions for class, department, course type and special code. The data
// modules call it as their caption source, so the keys must match those storeCaptions writes.
kurs::data::KullaniciBasliklari TAnaF::storedCaptions() const
{
    kurs::data::KullaniciBasliklari b;
    b.CAPT_SINIFI = FSAyar.text(QStringLiteral("CAPT_SINIFI"));
    b.CAPT_BOLUMU = FSAyar.text(QStringLiteral("CAPT_BOLUMU"));
    b.CAPT_KURS_TURU = FSAyar.text(QStringLiteral("CAPT_KURS_TURU"));
    b.CAPT_OZELKODU = FSAyar.text(QStringLiteral("CAPT_OZELKODU"));
    return b;
}

// Saves at once and does not wait for FormClose, so a changed caption is kept even if the program
// ends without closing this form.
void TAnaF::storeCaptions(const kurs::data::KullaniciBasliklari& captions)
{
    FSAyar.setValue(QStringLiteral("CAPT_SINIFI"), captions.CAPT_SINIFI);
    FSAyar.setValue(QStringLiteral("CAPT_BOLUMU"), captions.CAPT_BOLUMU);
    FSAyar.setValue(QStringLiteral("CAPT_KURS_TURU"), captions.CAPT_KURS_TURU);
    FSAyar.setValue(QStringLiteral("CAPT_OZELKODU"), captions.CAPT_OZELKODU);
    FSAyar.Save();
}

bool TAnaF::YaziciRenk() const
{
    return FSAyar.flag(QStringLiteral("RENKLER"));
}

// Fills the function slots through which the student, staff, accounting and report modules reach
// this form without depending on it. A lambda that captures this is valid only as long as the form
// exists.
void TAnaF::installFormHooks()
{
    // The currency conversion changes every amount for good: the main
    // database is backed up first, into a set named for it.
    kurs::accounting::balances::CevrimOncesiYedekKancasi = {
        [this] {
            // The backup component is set up first because the folder asked for on the next line
            // is worked out from its settings.
            yedekBileseniniAyarla();
            return VNIBYedek1->GuvenlikYedegiKlasoru(QDateTime::currentDateTime(), kurs::backup::kCevrimOncesiKlasoru);
        },
        [this](const QString& klasor) {
            yedekBileseniniAyarla();
            // KaynakDizin is joined with the main database's file name, so this copy holds that
            // one file and not the file database.
            const kurs::backup::YedekSonucu r = VNIBYedek1->GuvenlikYedegiAl(
                klasor, {QDir(VNIBYedek1->KaynakDizin).filePath(appContext().KursDbAdi)},
                kurs::backup::kCevrimOncesiYedek);
            // The hook answers with an error text: empty means the backup was made, anything else
            // is the reason it was not.
            return r.basarili ? QString() : r.mesaj;
        }};
    // The embedded engine takes any password: the installation checks the
    // administrator's against its own hash, which follows his change.
    kurs::staff::SifreDegistiKancasi = [this](const QString& kullanici, const QString& yeniSifre) {
        // A server keeps its users' passwords itself, and staff users have their rows; only the
        // administrator on the embedded engine is checked against the stored hash.
        if (kullanici != kYoneticiKullanici || m_kurulum.engine != kurs::data::InstallationSettings::Engine::Embedded)
            return;
        // Written to disk straight away. connectDatabases compares the next login with this hash,
        // so without the update the old password would still be asked for.
        m_kurulum.adminPasswordHash = kurs::data::hashAdminPassword(yeniSifre);
        m_kurulum.save(QDir(m_root.path(InstallRoot::Folder::Ini)).filePath(kurs::data::kInstallationSettingsFile));
    };
    kurs::students::TK_OgrenciF::AnaFormBasliklariniYaz = [this](const kurs::data::KullaniciBasliklari& b) {
        storeCaptions(b);
    };
    kurs::students::TK_OgrenciF::MuhasebeFormuGoster = [this](const QString& formAdi) {
        kurs::accounting::MuhasebeFormuGoster(formAdi, this);
    };
    kurs::students::TK_OgrenciF::MuhasebeFormuVar = [](const QString& formAdi) {
        return kurs::accounting::MuhasebeFormuVar(formAdi);
    };
    kurs::accounting::MuhasebeKancalariniKur();
    // One setting names the SMS sender for the card and the bulk form alike.
    kurs::students::TK_OgrenciF::SmsGondericiYolu = [] { return kurs::messaging::sms::smsGondericiYolu(); };
    kurs::students::TK_OgrenciF::FotoCekGoster = [this](QWidget*) {
        kurs::students::photo::FotoCekGoster(windowTitle());
    };
    kurs::students::TK_OgrenciF::FotoGoster = [this](QWidget*, const QPixmap& resim) {
        kurs::students::photo::FotoGoster(windowTitle(), resim.toImage());
    };
    kurs::accounting::KasaTanimiGoster = [](QWidget* parent) {
        kurs::accounting::MuhasebeFormuGoster(QStringLiteral("TK_KasaTanF"), parent);
    };
    // The receipt after a payment: the receipt place's design on the receipt printer.
    kurs::accounting::TahsilatMakbuzuYazdir = [this] {
        const platform::files::InstallRoot& kok = kurs::data::kurulumKoku();
        const kurs::reports::ReportPlace yer = kurs::reports::reportPlace(kok, kurs::accounting::kMakbuzYeri);
        QString rapor;
        // The chosen design comes back in rapor. An empty one means there is no design to print,
        // and the payment then goes on without a receipt and without a message.
        VnRapor->ResolveReport(yer.placeFile, yer.defaultDesign, rapor, false);
        if (rapor.isEmpty())
            return;
        // The lambda refers to the local rapor, so raporYeriyleCalis has to run it before
        // returning and may not keep it for later.
        raporYeriyleCalis(kok.findFile(platform::files::InstallRoot::Folder::Ini, kurs::accounting::kMakbuzYaziciAyari),
                          [&] { VnRapor->PrintReport(rapor); });
    };
    // Shares RaporSec with the invoice form's hook below, with its two choices fixed: print on,
    // select off.
    kurs::students::TK_OgrenciF::OzelRaporYazdir = [this](const QString& liste) { RaporSec(liste, true, false); };
    kurs::accounting::TK_FaturaF::OzelRaporSec = [this](const QString& liste, bool yazdir, bool sec) {
        RaporSec(liste, yazdir, sec);
    };
    // Returns the query that was there before, which removeFormHooks puts back.
    m_oncekiSiyahBeyaz = kurs::reports::custom::setSiyahBeyazSorgusu([this] { return YaziciRenk(); });
    installListHooks();
}

// Counterpart of installFormHooks, called from the destructor.
void TAnaF::removeFormHooks()
{
    // When a newer main form has taken over, the slots hold its callbacks, and emptying them would
    // cut that form off.
    if (AnaF != this)
        return;
    kurs::students::TK_OgrenciF::AnaFormBasliklariniYaz = nullptr;
    kurs::students::TK_OgrenciF::MuhasebeFormuGoster = nullptr;
    kurs::students::TK_OgrenciF::MuhasebeFormuVar = nullptr;
    kurs::accounting::KasaTanimiGoster = nullptr;
    kurs::accounting::MuhasebeKancalariniKaldir();
    kurs::students::TK_OgrenciF::FotoCekGoster = nullptr;
    kurs::students::TK_OgrenciF::FotoGoster = nullptr;
    kurs::accounting::TahsilatMakbuzuYazdir = nullptr;
    kurs::students::TK_OgrenciF::OzelRaporYazdir = nullptr;
    kurs::accounting::TK_FaturaF::OzelRaporSec = nullptr;
    kurs::reports::custom::setSiyahBeyazSorgusu(std::move(m_oncekiSiyahBeyaz));
    removeListHooks();
}

// Lends the general data module what it needs from this form. The module may not exist: the
// caption source is still set then, and the connections come from the form's own statics.
void TAnaF::installDataModuleRoutines()
{
    kurs::data::setKullaniciBasliklariKaynagi([this] { return storedCaptions(); });
    kurs::data::TD_Genel* g = kurs::data::D_Genel;
    if (!g)
        return;
    // Also serves as a mark of ownership: removeDataModuleRoutines clears the module's routines
    // only if this pointer is still this form's login.
    g->VnKPassword1 = VnKPassword1;
    g->OgranciZorunluAlan = StrHolder1.value(QStringLiteral("OgranciZorunluAlan"));
    // After each connection the report catalogue lists the student module's
    // custom fields; after each disconnect the student data set drops them, so
    // the next connection builds them anew.
    g->UpdateReportFieldList = [this, g] {
        kurs::components::UpdateReportFieldList(VnRapor->FieldList, kOgrenciModulu, {kOgrenciModulu},
                                                {kOgrenciListesi}, &g->OzelGrup_Q, &g->OzelAlan_Q);
    };
    g->ResetCustomFields = [g] {
        // A data set that was never opened has no columns to write statements over.
        if (g->Ogrenci_Ds.fieldCount() > 0)
            kurs::components::ResetCustomFields(&g->Ogrenci_Ds, kOgrenciModulu);
    };
}

// The two parts are guarded separately, the caption source by AnaF and the module by its login
// pointer, because either may already belong to another form.
void TAnaF::removeDataModuleRoutines()
{
    if (AnaF == this)
        kurs::data::setKullaniciBasliklariKaynagi({});
    kurs::data::TD_Genel* g = kurs::data::D_Genel;
    if (!g || g->VnKPassword1 != VnKPassword1)
        return;
    g->VnKPassword1 = nullptr;
    g->UpdateReportFieldList = nullptr;
    g->ResetCustomFields = nullptr;
}

// Lays out the window: menu bar on top, the tree of main menus at the left, and header, heading
// and entry panel stacked at the right. Selecting a tree node fills the panel through
// TreeView1Change.
void TAnaF::buildForm()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    anaMenuyuKur(MainMenu1, *this);
    // Found by object name, so the menu has to be built first and these names must stay the same
    // as the menu's own.
    OturumuKapat = anaMenuOgesi(MainMenu1, QStringLiteral("OturumuKapat"));
    Kapat1 = anaMenuOgesi(MainMenu1, QStringLiteral("Kapat1"));

    // The logged-in user at the right of the menu bar; a click logs out.
    JvCaptionButton1 = new QToolButton(this);
    JvCaptionButton1->setObjectName(QStringLiteral("JvCaptionButton1"));
    JvCaptionButton1->setToolTip(QString::fromUtf8("Kullanıcı Ayarları"));
    JvCaptionButton1->setAutoRaise(true);
    menuBar()->setCornerWidget(JvCaptionButton1, Qt::TopRightCorner);
    connect(JvCaptionButton1, &QToolButton::clicked, this, [this] { OturumuKapatClick(); });

    auto* central = new QWidget(this);
    auto* h = new QHBoxLayout(central);
    h->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new QTreeWidget(central);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    // Limits the tree so that a wider window gives its extra room to the panel, which is added
    // with stretch 1.
    TreeView1->setMaximumWidth(240);
    h->addWidget(TreeView1);
    auto* right = new QWidget(central);
    auto* rv = new QVBoxLayout(right);
    rv->setContentsMargins(0, 0, 0, 0);
    rv->setSpacing(0);
    VNFormHeader1 = new kurs::components::TVNFormHeader(right);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(kApplicationTitle);
    VNFormHeader1->setFixedHeight(48);
    rv->addWidget(VNFormHeader1);
    RxLabelBaslik = new QLabel(right);
    RxLabelBaslik->setObjectName(QStringLiteral("RxLabelBaslik"));
    QFont baslikYazisi = RxLabelBaslik->font();
    baslikYazisi.setPixelSize(18);
    baslikYazisi.setBold(true);
    RxLabelBaslik->setFont(baslikYazisi);
    rv->addWidget(RxLabelBaslik);
    VNOzelMenu1 = new kurs::components::TVNOzelMenu(right);
    VNOzelMenu1->setObjectName(QStringLiteral("VNOzelMenu1"));
    rv->addWidget(VNOzelMenu1, 1);
    // The picture lies under the panel's entries, at the foot of its area.
    auto* v = new QVBoxLayout(VNOzelMenu1->widget());
    v->setContentsMargins(0, 0, 0, 0);
    Image6 = new QLabel(VNOzelMenu1->widget());
    Image6->setObjectName(QStringLiteral("Image6"));
    Image6->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    // Keeps the picture at the 480 pixels it is scaled to below; otherwise the label would stretch
    // it with every resize of the panel.
    Image6->setScaledContents(false);
    Image6->setPixmap(
        QPixmap::fromImage(splashPicture(kProgramVersion).scaledToWidth(480, Qt::SmoothTransformation)));
    v->addWidget(Image6, 1);
    Image6->lower();
    h->addWidget(right, 1);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
    // Sends the tree's key presses through eventFilter first, which makes Enter leave the tree.
    TreeView1->installEventFilter(this);
    // From the tree the focus goes to the panel's edit, which walks the entries.
    VNOzelMenu1->setFocusPolicy(Qt::NoFocus);
    // Enter in the tree ends in TabGonder, so this order decides that the user lands in the
    // panel's edit.
    setTabOrder(TreeView1, VNOzelMenu1->VNOzelEdit());
    setCentralWidget(central);
    buildSpeedBar();

    // A hidden editor without a place in the layout; AppEventsException loads the error log into
    // it after each logged error.
    MemoHATA = new QPlainTextEdit(this);
    MemoHATA->setObjectName(QStringLiteral("MemoHATA"));
    MemoHATA->hide();
    buildNavigatorTemplates();
}

void TAnaF::MenuDurumAyarla()
{
    menuDurumuAyarla(MainMenu1, appContext().GirisKullaniciAdi);
}

// Shows the entries of the top-level menu whose caption equals the selected node's text. With two
// equal captions the first one wins; with no match the panel keeps its old entries and only the
// heading changes.
void TAnaF::TreeView1Change()
{
    const QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node)
        return;
    const QString text = node->text(0);
    for (QAction* item : MainMenu1->actions()) {
        // The tree shows captions without the shortcut mark, so it is removed before comparing: a
        // menu text "&Muhasebe" matches the node "Muhasebe".
        if (kurs::data::KisayolIsaretiSil(item->text()) != text)
            continue;
        VNOzelMenu1->MenuOlustur(nullptr, nullptr, item);
        break;
    }
    RxLabelBaslik->setText(QStringLiteral("     ") + text);
}

bool TAnaF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TreeView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter;
        // both should act alike.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            kurs::ui::TabGonder(this);
            // Returning true ends the event here, so the tree does not also treat Enter as
            // activating the item.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Makes two hidden navigators that serve as glyph stores, one with the original glyphs and one
// with enlarged copies, so that the scaling is done once and not for each navigator on each form.
void TAnaF::buildNavigatorTemplates()
{
    using kurs::components::TBiDiDBNavigator;
    AnaBidi16 = new TBiDiDBNavigator(this);
    AnaBidi16->setObjectName(QStringLiteral("AnaBidi16"));
    AnaBidi16->hide(); // keeps the library's 16-pixel glyphs
    AnaBiDi = new TBiDiDBNavigator(this);
    AnaBiDi->setObjectName(QStringLiteral("AnaBiDi"));
    AnaBiDi->hide();
    constexpr int kLargeGlyph = 24;
    for (int i = 0; i < kurs::components::kNavigatorButtonCount; ++i)
        AnaBiDi->setGlyph(
            i, kurs::components::navigatorGlyph(kurs::components::NavGlyph(i))
                   .scaled(kLargeGlyph, kLargeGlyph, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Gives a navigator the glyph set that fits its height: at 34 pixels it gets the small glyphs, at
// 35 or more the large ones. The height is read at the time of the call, so a later resize does
// not change the set.
void TAnaF::applyNavigatorGlyphs(QObject* component) const
{
    using kurs::components::TBiDiDBNavigator;
    // The null test has to come first, since typeid of a dereferenced null pointer throws. The
    // comparison is for the exact class, so a class derived from the navigator keeps its own
    // glyphs; it also makes the static_cast below valid.
    if (!component || typeid(*component) != typeid(TBiDiDBNavigator))
        return;
    auto* navigator = static_cast<TBiDiDBNavigator*>(component);
    const TBiDiDBNavigator* source = navigator->height() < 35 ? AnaBidi16 : AnaBiDi;
    for (int i = 0; i < kurs::components::kNavigatorButtonCount; ++i)
        navigator->setGlyph(i, source->Glyph(i));
}

// The application's display name, when there is one, takes the place of the built-in title; the
// version follows in both cases, as in "Title 1.0".
void TAnaF::setMainCaption()
{
    setWindowTitle(QApplication::applicationDisplayName().isEmpty()
                       ? kApplicationTitle + QLatin1Char(' ') + kProgramVersion
                       : QApplication::applicationDisplayName() + QLatin1Char(' ') + kProgramVersion);
}

// Loads everything that needs no login. The installation settings come first because they hold the
// cipher key that both the login's file and FSAyar are given; the program's values, custom report
// values and notes follow.
void TAnaF::FormCreate()
{
    kurs::data::setKurulumKoku(m_root);
    const QString iniFolder = m_root.path(InstallRoot::Folder::Ini);
    QDir().mkpath(iniFolder); // fails silently
    m_kurulum = kurs::data::InstallationSettings::load(
        QDir(iniFolder).filePath(kurs::data::kInstallationSettingsFile));
    VnKPassword1->IniFileName = QDir(iniFolder).filePath(QStringLiteral("KPassword.ini"));
    VnKPassword1->CipherKey = m_kurulum.cipherKey;

    // Only the first argument is looked at, in any letter case; with "-sp" the window starts
    // without its picture.
    if (!m_arguments.isEmpty() && m_arguments.first().toLower() == QLatin1String("-sp"))
        Image6->clear();
    setMainCaption();

    FSAyar.IniFileName = QDir(iniFolder).filePath(QStringLiteral("Ayar.Ini"));
    // Has to be set before Load, which reads the settings file.
    FSAyar.CipherKey = m_kurulum.cipherKey;
    TFormStorage::Defaults defaults;
    defaults.serverAdi = QStringLiteral("127.0.0.1");
    defaults.dbYolu = m_root.path(InstallRoot::Folder::Database);
    defaults.yedekDizin = QDir(m_root.root()).filePath(QStringLiteral("Yedek"));
    FSAyar.Load(defaults);
    WebSitesiMenusunuAyarla();

    auto& ctx = appContext();
    // The context is global and may still hold values from an earlier form, so rights and report
    // values start out empty.
    ctx.KullaniciYetkileri.clear();
    ctx.OzelRaporDegerleri.clear();
    const QString ozelRapor = QDir(iniFolder).filePath(QStringLiteral("OzelRapor.ini"));
    if (QFileInfo::exists(ozelRapor))
        ctx.OzelRaporDegerleri = readOzelRaporValues(ozelRapor);
    else
        writeOzelRaporValues(ozelRapor, {}); // an empty list is saved as an empty file
    QDir(m_root.root()).mkpath(QStringLiteral("SMSRapor"));

    // Fills the screen apart from areas such as the task bar. Without a screen the window keeps
    // its default size.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());

    // The notes: the old single-file store moved into note files first.
    VnNot1->setNotDizini(QDir(m_root.path(InstallRoot::Folder::Data)).filePath(QStringLiteral("Notlar")) + QLatin1Char('/'));
    VnNot1->EskiNotKaydet(QDir(m_root.root()).filePath(QStringLiteral("not.dat")));
    // Comes after the move of the old store, so that the notes just moved are loaded in the same
    // start.
    VnNot1->NotlariYukle();
    VnNot1->setActive(true);
    HaberServisiniKur();
}

void TAnaF::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first activation runs once the window is up, from the event loop.
    if (appContext().IlkAcilis && !m_activationQueued) {
        // The window can be shown again before the timer fires, and IlkAcilis is still true then;
        // this flag keeps a second activation from being queued.
        m_activationQueued = true;
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    }
}

// Carries out the start that needs a user: login, first settings, schema update, backup check,
// reminder and captions. Each early return leaves IlkAcilis true, so the start counts as done only
// once the databases are connected and up to date.
void TAnaF::FormActivate()
{
    auto& ctx = appContext();
    // Once at a time: whatever runs while its login waits must not start a second one.
    if (!ctx.IlkAcilis || m_activating)
        return;
    // Reset on each way out, including an exception, so that a failed start does not block a later
    // one.
    const QScopedValueRollback activating(m_activating, true);
    // With "-g" the login and IlkAyarlar still run, but the form closes right after them even if
    // the databases are connected.
    if (!m_arguments.isEmpty() && m_arguments.first().toLower() == QLatin1String("-g"))
        ctx.GeriYuklemeModu = true;
    // Created before the login, since the error handler and the logout use this window if it
    // exists.
    if (!IslemF)
        IslemF = new TIslemF(this);

    VnKPassword1->ShowLogin();

    // ShowLogin gives no result to test: whether a login succeeded is read from the main
    // connection further down.
    if (!IlkAyarlar())
        return;
    if (!mainConnected() || ctx.GeriYuklemeModu) {
        close();
        return;
    }
    VeritabaniGuncelle();
    ctx.IlkAcilis = false;
    if (VnKPassword1->AdminOnServer)
        YedekKontrol();
    // Selecting the first node triggers TreeView1Change, so the panel does not stay empty after
    // the login.
    if (TreeView1->topLevelItemCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    // The debts due within the settings' days, when the settings ask for the reminder.
    const auto hatirlatma = kurs::accounting::movementreport::hatirlatmaAyari();
    if (hatirlatma.etkin)
        kurs::accounting::movementreport::TaksitHatirlat(this, QDate::currentDate(), hatirlatma.gunOnce);
    BasliklariAyarla();
}

// The data module's connection when the module exists, otherwise the form's own. Ask for it anew
// each time and do not store it across the creation or end of the module, or the two could be
// mixed up.
kurs::data::DatabaseConnection& TAnaF::mainConnection()
{
    return kurs::data::D_Genel ? kurs::data::D_Genel->Kurs_DB : ownMainConnection();
}

kurs::data::DatabaseConnection& TAnaF::fileConnection()
{
    return kurs::data::D_Dosya ? kurs::data::D_Dosya->Dosya_DB : ownFileConnection();
}

bool TAnaF::mainConnected()
{
    return mainConnection().connected();
}

// Builds the name the database is opened by. With "/kurs/db/" and "A.FDB" the embedded engine on
// the server machine gets the bare path "/kurs/db/A.FDB"; otherwise address and port are added. On
// a client the folder is one on the server, so it must not be looked for on the local disk.
QString TAnaF::databaseName(const QString& fileName) const
{
    const QString path = VnKPassword1->DatabaseFolder + fileName;
    // A client always goes through the server installation's database server.
    if (m_kurulum.engine == kurs::data::InstallationSettings::Engine::Embedded && VnKPassword1->ServerMode)
        return path;
    return platform::db::remoteDatabaseName(appContext().SunucuAdresi, m_kurulum.databasePort, path);
}

// Each connection has its own try block, so an error while closing the main one does not leave the
// file connection open.
void TAnaF::disconnectDatabases(bool main, bool file)
{
    // A broken connection has nothing left to close; its errors do not matter here.
    if (main) {
        try {
            mainConnection().close();
        } catch (const std::exception&) {
        }
    }
    if (file) {
        try {
            fileConnection().close();
        } catch (const std::exception&) {
        }
    }
}

// Opens both databases for the account already placed in VnKPassword1. The steps depend on their
// order: password, unfinished restore, server answer, missing or new files, damage, and only then
// the lasting connections. Any refusal leaves by exception, before the installation settings are
// changed.
void TAnaF::connectDatabases()
{
    kurs::ui::TVnKPasswordGirisi& kp = *VnKPassword1;
    auto& ctx = appContext();
    const bool embedded = m_kurulum.engine == kurs::data::InstallationSettings::Engine::Embedded;
    const QString iniPath =
        QDir(m_root.path(InstallRoot::Folder::Ini)).filePath(kurs::data::kInstallationSettingsFile);

    // The embedded engine takes any password: the administrator's is checked here.
    if (embedded && kp.IsAdmin && !m_kurulum.adminPasswordHash.isEmpty() &&
        !kurs::data::checkAdminPassword(ctx.GirisSifresi, m_kurulum.adminPasswordHash))
        stopWithMessage(QString::fromUtf8("Hatalı Kullanıcı Adı veya Parolası!."));

    // A new installation gets its databases at the administrator's first
    // login; at any later one a missing database is a loss, told as such.
    platform::db::ConnectionParams params;
    // The database name is left out on purpose: each later step fills in its own, while account
    // and character set stay the same.
    params.user = kp.DatabaseKullaniciAdi;
    params.password = kp.DatabaseSifresi;
    params.charset = kp.CharSet;
    // True when the database files are on this machine, so that their presence can be tested with
    // QFileInfo.
    const bool local = embedded || ctx.SunucuAdresi == QLatin1String("127.0.0.1");
    // A restore's switch cut off (the program killed, the power gone) is
    // finished before anything opens the databases, so the set is whole.
    if (local) {
        // The callback tells whether a switch's ticket is still live, that is, whether someone is
        // still carrying it out; such a switch is not a leftover. With no ticket store no ticket
        // counts as live.
        const QString tamamlanan =
            kurs::backup::yarimKalanDegisimiTamamla(kp.DatabaseFolder, [this](const QString& bilet) {
                return m_degisimBiletleri && m_degisimBiletleri->canli(bilet);
            });
        // An empty text means nothing was left over; otherwise what was completed goes into the
        // error log, without a message to the user.
        if (!tamamlanan.isEmpty())
            writeErrorLog(QDir(m_root.path(InstallRoot::Folder::Ini)).filePath(kErrorLogFile),
                          errorLogLine(QDateTime::currentDateTime(), tamamlanan));
    }
    // Only then is the server asked whether it answers: the question attaches.
    {
        // A copy, so that the name used for this question does not stay behind in params.
        platform::db::ConnectionParams p = params;
        p.database = databaseName(ctx.KursDbAdi);
        sunucuYanitVeriyorMu(p);
    }
    // Remembers that at least one file was made now. The check for damage is then skipped, and on
    // the embedded engine the password typed becomes the administrator's.
    bool created = false;
    if (kp.IsAdmin && local) {
        for (const QString& ad : {ctx.KursDbAdi, ctx.DosyaDbAdi})
            if (!m_kurulum.firstLogin() && !QFileInfo::exists(kp.DatabaseFolder + ad))
                stopWithMessage(QString::fromUtf8("Veritabanı dosyası bulunamadı: ") + kp.DatabaseFolder + ad);
        // Only after the loop has found nothing missing, so a lost installation does not get a new
        // empty folder.
        QDir().mkpath(kp.DatabaseFolder);
        // Each file is tested by itself: if one of the two already exists, it is kept and only the
        // other is created.
        if (!QFileInfo::exists(kp.DatabaseFolder + ctx.KursDbAdi)) {
            platform::db::Database db;
            params.database = databaseName(ctx.KursDbAdi);
            kurs::data::createMainDatabase(db, params, kp.Collation);
            created = true;
        }
        if (!QFileInfo::exists(kp.DatabaseFolder + ctx.DosyaDbAdi)) {
            platform::db::Database db;
            params.database = databaseName(ctx.DosyaDbAdi);
            kurs::data::createFileDatabase(db, params);
            created = true;
        }
    }

    if (!created)
        veritabanlariniDenetle(params);

    kurs::data::DatabaseConnection& main = mainConnection();
    // Equal addresses mean that no data module exists. Only then is the upgrade hooked on here;
    // the static connection outlives this call, so capturing it by reference is valid.
    if (&main == &ownMainConnection()) {
        // Every connection of the main database brings its schema up to date.
        main.afterConnect = [this, &main] {
            VnKPassword1->RunSchemaUpgrade(main, m_root.path(InstallRoot::Folder::Data),
                                           VnKPassword1->Collation);
        };
    }
    connectDatabase(main, ctx.KursDbAdi);
    connectDatabase(fileConnection(), ctx.DosyaDbAdi);

    // Reached only when both connections are open, so a login that failed leaves no password
    // behind. An existing installation without a hash takes the password of this login.
    if (embedded && kp.IsAdmin && (created || m_kurulum.adminPasswordHash.isEmpty())) {
        m_kurulum.adminPasswordHash = kurs::data::hashAdminPassword(ctx.GirisSifresi);
        m_kurulum.databasesMade = true;
        m_kurulum.save(iniPath);
    }
    // Covers the cases the block above leaves out, such as a separate database server: from now on
    // a missing file is reported as a loss and not created.
    if (kp.IsAdmin && local && !m_kurulum.databasesMade) {
        m_kurulum.databasesMade = true;
        m_kurulum.save(iniPath);
    }
}

// Returns normally only if neither database shows damage. Otherwise the administrator may restore
// a backup, after which both are examined again; in every other case the login is stopped.
void TAnaF::veritabanlariniDenetle(const platform::db::ConnectionParams& hesap)
{
    kurs::ui::TVnKPasswordGirisi& kp = *VnKPassword1;
    const auto& ctx = appContext();
    // What is wrong with the first database that is there but not whole: one
    // that does not open as a database at all, or opens without its tables.
    // Any other refusal (a wrong path, password or server) is told by the
    // connection itself.
    const auto kusurBul = [&](QString& yol) -> QString {
        for (const QString& ad : {ctx.KursDbAdi, ctx.DosyaDbAdi}) {
            platform::db::ConnectionParams p = hesap;
            p.database = databaseName(ad);
            try {
                // Attached and released at once, so that the check itself does not keep the file
                // in use when a restore has to replace it.
                platform::db::Database db;
                db.attach(p);
                db.detach();
            } catch (const platform::db::DbError& e) {
                // Errors of another kind skip this database altogether, including the check of its
                // tables below, which would fail for the same reason.
                if (!e.isUnreadableDatabase())
                    continue;
                yol = kp.DatabaseFolder + ad;
                return QString::fromUtf8("dosya var ama veritabanı olarak açılamıyor; bozuk ya da yarım kalmış");
            } catch (const std::exception&) {
                continue;
            }
            // A new installation makes its settings row at its first login.
            if (const QString kusur = kurs::backup::veritabaniKusuru(p, ad, false); !kusur.isEmpty()) {
                yol = kp.DatabaseFolder + ad;
                return kusur;
            }
        }
        return {};
    };
    QString yol;
    QString kusur = kusurBul(yol);
    if (kusur.isEmpty())
        return;
    const QString mesaj = QString::fromUtf8("Veritabanı bozuk görünüyor: %1 (%2).").arg(yol, kusur);
    // A staff user is not offered the restore; he is told to have the administrator do it.
    if (!kp.IsAdmin)
        stopWithMessage(mesaj + QString::fromUtf8("\r\nYönetici girip veritabanını bir yedekten geri "
                                                  "yüklemelidir."));
    if (kurs::data::SoruSor(mesaj + QString::fromUtf8("\r\nGeri yükleme penceresi açılsın mı? Orada geri "
                                                      "yüklemelerden önce alınan güvenlik yedekleri ve bu "
                                                      "kurulumun yedekleri listelenir.")) == platform::ui::mrYes) {
        yedekBileseniniAyarla();
        // Marks the restore as running for the rest of this block and is undone on exceptions as
        // well.
        const QScopedValueRollback suruyor(m_geriYuklemeSuruyor, true);
        // The callback gives up the open connections through a wait. If that ends without
        // releasing them, the user is told why.
        VNIBYedek1->GeriYukle([this] {
            if (const auto sonu = baglantilariBeklemeyleBirak())
                kurs::data::BilgiMesaji(birakilamadiMesaji(*sonu));
        });
        // Looks at both databases again, so yol and kusur may now name another file than before.
        // Without a fault the login simply continues with connecting.
        kusur = kusurBul(yol);
        if (kusur.isEmpty())
            return;
    }
    // Reached after a refusal as well as after a restore that did not help; the text is built anew
    // because path and fault may have changed.
    stopWithMessage(QString::fromUtf8("Veritabanı bozuk görünüyor: %1 (%2).").arg(yol, kusur));
}

// Takes rights, name and key from the staff user's own row. It needs the main connection, and it
// must run before the menus are set, since they follow these rights.
void TAnaF::loadRights()
{
    auto& ctx = appContext();
    kurs::ui::TVnKPasswordGirisi& kp = *VnKPassword1;
    // The administrator, in whatever letter case typed, has no staff row.
    if (kp.IsAdmin || ctx.GirisKullaniciAdi == kYoneticiKullanici)
        return;
    // A connection on the staff user's own account may not read PERSONEL.
    const bool kendiHesabi = kp.DatabaseKullaniciAdi.compare(kYoneticiKullanici, Qt::CaseInsensitive) != 0;
    const auto oturum = kurs::data::personelOturumu(mainConnection().database(), ctx.GirisKullaniciAdi, kendiHesabi);
    // Replaces the list and does not add to it, so nothing remains of the user before. Without a
    // row the user gets an empty list and therefore no rights.
    ctx.KullaniciYetkileri = oturum ? oturum->yetkiler : QStringList();
    // The login reply carries no names: a staff user is shown by his own row, never as the administrator.
    kp.UserFirstName = oturum ? oturum->adi : QString();
    kp.UserLastName = oturum ? oturum->soyadi : QString();
    kp.PersonnelKey = oturum ? oturum->kodu : QString();
}

// Does the whole login while the login form is still open. Client and server take different ways
// to the folder, address and account, then share the connection, checks, rights and menus.
// AcceptLogin comes last, so a throw at any earlier step leaves the login unaccepted.
void TAnaF::VnKPassword1Ok(kurs::data::TKPasswordVarsayilan& KPasswordData)
{
    kurs::ui::TVnKPasswordGirisi& kp = *VnKPassword1;
    auto& ctx = appContext();
    // Cleared so that a folder from an earlier attempt is not taken for an answer; for a client an
    // empty folder later means that the server was not reached.
    kp.DatabaseFolder.clear();
    // Preset to this program's version; SunucuyaSor replaces it with the server's when a usable
    // answer comes.
    kp.ServerVersion = kProgramVersion;

    // Trimmed for the test only, so a name made of blanks is refused while the typed value itself
    // is stored as it is.
    if (KPasswordData.KullaniciAdi.trimmed().isEmpty())
        stopWithMessage(QString::fromUtf8("Kullanıcı adı boş geçilmez!"));
    if (KPasswordData.KullaniciSifresi.trimmed().isEmpty())
        stopWithMessage(QString::fromUtf8("Kullanıcı şifresi boş geçilmez!"));
    ctx.GirisKullaniciAdi = KPasswordData.KullaniciAdi;
    ctx.GirisSifresi = KPasswordData.KullaniciSifresi;

    if (kp.AdminOnClient || kp.UserOnClient) {
        ctx.SunucuAdresi = kurs::loginserver::sunucuAdresiHost(KPasswordData.ServerIp);
        ctx.SunucuPortu =
            KPasswordData.ServerPort.isEmpty() ? QStringLiteral("3055") : KPasswordData.ServerPort;
        SunucuyaSor(KPasswordData);
        // The order decides what the user reads: the server's own error first, then a missing
        // answer, then a differing version.
        if (!kp.LoginError.trimmed().isEmpty())
            stopWithMessage(kp.LoginError);
        if (kp.DatabaseFolder.trimmed().isEmpty())
            stopWithMessage(
                QString(kp.ServerMissingText).replace(QStringLiteral("%s"), QStringLiteral("Dado")));
        // The versions must be equal as text; a client is refused whether it is older or newer
        // than the server.
        if (kp.ServerVersion != kProgramVersion) {
            // Each pass fills the first placeholder still left, so "server %s, program %s" gets
            // the server's version first and this program's second. A text with fewer placeholders
            // is left as it is.
            QString metin = kp.VersionMismatchText;
            for (const QString& surum : {kp.ServerVersion, kProgramVersion})
                if (const qsizetype yer = metin.indexOf(QStringLiteral("%s")); yer >= 0)
                    metin.replace(yer, 2, surum);
            stopWithMessage(metin);
        }
    } else {
        kp.DatabaseFolder = withSeparator(m_root.path(InstallRoot::Folder::Database));
        ctx.SunucuAdresi = QStringLiteral("127.0.0.1");
        ctx.SunucuPortu =
            KPasswordData.ServerPort.isEmpty() ? QStringLiteral("3055") : KPasswordData.ServerPort;
        // Only a staff user needs his account chosen here; the administrator's is already in
        // place.
        if (kp.UserOnServer)
            personelHesabiniAyarla(KPasswordData);
    }
    if (!kp.LoginError.trimmed().isEmpty())
        stopWithMessage(kp.LoginError);

    {
        const LoginDialogInputOff inputOff(kp.GetLoginForm());
        connectDatabases();
    }
    // Needs the connection just made. Only Uygun lets the login pass without maintenance; the
    // other two results are handled according to whether this is a client or the server.
    switch (VNFBUtil1->CheckODS(kp.AdminOnServer)) {
    case kurs::maintenance::OdsDurumu::Uygun:
        break;
    case kurs::maintenance::OdsDurumu::IstemcideBakim:
        VNFBUtil1ODSClient();
        break;
    case kurs::maintenance::OdsDurumu::SunucudaBakim:
        VNFBUtil1ODSServer();
        break;
    }

    // The embedded engine takes any password: a staff user's is checked
    // against his row. A server checked it at the connection already.
    const bool kendiHesabi = kp.DatabaseKullaniciAdi.compare(kYoneticiKullanici, Qt::CaseInsensitive) != 0;
    if (kp.UserOnServer && !kendiHesabi &&
        !kurs::data::personelGirisiDogruMu(mainConnection().database(), ctx.GirisKullaniciAdi, ctx.GirisSifresi))
        kp.LoginError = QString::fromUtf8(" Kullanıcı adı veya parolası yanlış.");
    if (!kp.LoginError.trimmed().isEmpty())
        stopWithMessage(kp.LoginError);
    // Data sets are opened below, so the schema has to be current before that.
    if (kp.AdminOnServer) {
        const LoginDialogInputOff inputOff(kp.GetLoginForm());
        kp.RunSchemaUpgrade(mainConnection(), m_root.path(InstallRoot::Folder::Data), kp.Collation);
    }

    loadRights();
    JvCaptionButton1->setText(kp.GetUserCaption());
    JvCaptionButton1->adjustSize();
    // Setting the same widget once more makes the menu bar work out its corner again; otherwise a
    // longer user name could be cut off.
    menuBar()->setCornerWidget(JvCaptionButton1, Qt::TopRightCorner); // makes room for the new text
    setMainCaption();
    if (kurs::data::TD_Genel* g = kurs::data::D_Genel) {
        // A data set may still be open from before, so each one is opened only if it is not
        // active.
        if (!g->OzelAlan_Q.isActive())
            g->OzelAlan_Q.open();
        if (!g->OzelGrup_Q.isActive())
            g->OzelGrup_Q.open();
        // A staff user's own server account may not read the staff rows.
        if (kp.DatabaseKullaniciAdi.compare(kYoneticiKullanici, Qt::CaseInsensitive) == 0)
            kurs::data::TabloAc(g->Personel_Ds, QStringLiteral("PERSONEL"));
        for (platform::db::DataSet* ds : {&g->Ogrenci_Ds, &g->Ogretmen_Ds, &g->Cari_Ds,
                                          &g->CariGrup_Ds, &g->Grup_Ds, &g->GenelKayit_Ds, &g->SinifKodu_Ds})
            if (!ds->isActive())
                ds->open();
    }
    // A staff user's login before this one may have hidden main menus; they are shown again before
    // MenuDurumAyarla decides.
    if (kp.IsAdmin)
        for (QAction* item : MainMenu1->actions())
            item->setVisible(true);
    if (kurs::data::TD_Genel* g = kurs::data::D_Genel) {
        g->Varsayilan();
        kurs::data::WebSayfalariniAktar(true, List_WEB, [this] { WebMenuAyarla(false); });
    }
    // Must come before MenuAgaciDoldur and SpeedBarAktar, which take over the menu in the state
    // this leaves it.
    MenuDurumAyarla();
    if (kurs::data::TD_Genel* g = kurs::data::D_Genel)
        g->ZorunluAlanYukle();
    kurs::ui::MenuAgaciDoldur(MainMenu1, TreeView1);
    SpeedBarAktar();
    // Left until the databases are connected and upgraded, so that a client is not sent to a
    // database that is not ready yet.
    if (kp.ServerMode)
        GirisSunucusunuBaslat(KPasswordData);
    kp.AcceptLogin();
}

void TAnaF::personelHesabiniAyarla(const kurs::data::TKPasswordVarsayilan& data)
{
    kurs::ui::TVnKPasswordGirisi& kp = *VnKPassword1;
    // On a server a staff user works on his own server account, as from a
    // client: the administrator's password is neither needed nor kept. The
    // embedded engine has no server users and takes any password, so its
    // staff work on the administrator's account, checked against their rows.
    if (m_kurulum.engine == kurs::data::InstallationSettings::Engine::Embedded) {
        // Every staff user shares this account here, which is why VnKPassword1Ok checks his
        // password against his row after connecting.
        kp.DatabaseKullaniciAdi = kYoneticiKullanici;
        kp.DatabaseSifresi = data.KullaniciSifresi;
        return;
    }
    // Server user names are kept in capitals; a pasted name may not be.
    kp.DatabaseKullaniciAdi = data.KullaniciAdi.trimmed().toUpper();
    kp.DatabaseSifresi = data.KullaniciSifresi;
}

// Asks the login server for the database settings. It reports through VnKPassword1: either
// LoginError is set, or the folder and its companions are, or the folder stays empty, which the
// caller shows as no server.
void TAnaF::SunucuyaSor(const kurs::data::TKPasswordVarsayilan& data)
{
    kurs::ui::TVnKPasswordGirisi& kp = *VnKPassword1;
    auto& ctx = appContext();
    // The client connects with the staff user's own server account: the
    // server's reply has the settings only, and the password stays here.
    // Server user names are kept in capitals; a pasted name may not be.
    const QString ad = data.KullaniciAdi.trimmed().toUpper();
    kp.DatabaseKullaniciAdi = ad;
    kp.DatabaseSifresi = data.KullaniciSifresi;
    const QFileInfo program(QCoreApplication::applicationFilePath());
    std::optional<kurs::loginserver::SunucuCevabi> cevap;
    {
        const LoginDialogInputOff inputOff(kp.GetLoginForm());
        // The port is text until here; toUShort gives 0 for anything that is not a number from 0
        // to 65535.
        cevap = kurs::loginserver::sunucuyaSor(ctx.SunucuAdresi, ctx.SunucuPortu.toUShort(),
                                               {ad, program.fileName(), program.completeBaseName()},
                                               10000);
    }
    // No answer is not treated as an error here: the folder stays empty, and the caller has the
    // fitting message.
    if (!cevap)
        return;
    if (!cevap->hata.trimmed().isEmpty()) {
        kp.LoginError = cevap->hata;
        return;
    }
    // The folder enters a database name: only a plain path of the server's own.
    if (!kurs::loginserver::duzMutlakYol(cevap->dbPath))
        return;
    kp.DatabaseFolder = cevap->dbPath;
    kp.SetCollation(cevap->collate);
    static const QRegularExpression karakterSeti(QStringLiteral("^[A-Z0-9_]{1,31}$"));
    // The character set comes from the network and is taken only if it is 1 to 31 capitals, digits
    // or underscores: "UTF8" passes, while "utf8" or an empty text gives WIN1254.
    kp.CharSet = karakterSeti.match(cevap->charset).hasMatch() ? cevap->charset : QStringLiteral("WIN1254");
    kp.ServerVersion = cevap->surum;
}

// Starts answering clients. The settings and the two callbacks for a client's restore are set
// before listening begins, so that the first request already finds them.
void TAnaF::GirisSunucusunuBaslat(const kurs::data::TKPasswordVarsayilan& data)
{
    kurs::ui::TVnKPasswordGirisi& kp = *VnKPassword1;
    WSocketServer1->ayarlar.collate = kp.Collation;
    WSocketServer1->ayarlar.dbPath = kp.DatabaseFolder;
    WSocketServer1->ayarlar.charset = kp.CharSet;
    WSocketServer1->ayarlar.surum = kProgramVersion;
    WSocketServer1->degisimBiletiVer = [this](const QString& bilet) { return istemciyeDegisimBileti(bilet); };
    WSocketServer1->degisimiYap = [this](const QString& bilet) { return istemciGeriYuklemesiniYerineKoy(bilet); };
    // A blank setting means listening on all IPv4 addresses of the machine; otherwise the server
    // is bound to the one given.
    const QHostAddress adres = m_kurulum.loginServerAddress.trimmed().isEmpty()
                                   ? QHostAddress(QHostAddress::AnyIPv4)
                                   : QHostAddress(m_kurulum.loginServerAddress.trimmed());
    bool tamam = false;
    const QString portMetni = data.ServerPort.isEmpty() ? QStringLiteral("3055") : data.ServerPort;
    // "abc" and "70000" clear tamam, the second because a port ends at 65535. "0" converts well,
    // so it is refused by a test of its own.
    const quint16 port = portMetni.toUShort(&tamam);
    // A port taken by another program leaves this installation without
    // clients; the login goes on, and the administrator is told on screen.
    if (!tamam || port == 0) {
        kurs::data::BilgiMesaji(kurs::loginserver::gecersizPortMesaji(portMetni));
    } else if (!WSocketServer1->baslat(adres, port)) {
        qWarning("login server: %s", qPrintable(WSocketServer1->hataMetni()));
        kurs::data::BilgiMesaji(WSocketServer1->baslatmaHatasiMesaji(port));
    } else {
        degisimAnahtariniBirak();
        // Created at the first successful start and used again after later logins, so that a
        // logout and login do not add a second timer.
        if (!m_kopyaTemizligi) {
            m_kopyaTemizligi = new QTimer(this);
            // Looks ten times within the allowed age: with a limit of 600 seconds it would run
            // every 60.
            m_kopyaTemizligi->setInterval(std::chrono::seconds(kurs::backup::kSahipsizKopyaSn / 10));
            connect(m_kopyaTemizligi, &QTimer::timeout, this, &TAnaF::yarimKalanKopyalariTemizle);
        }
        m_kopyaTemizligi->start();
    }
}

// The connections are closed before the program is ended, and the rights are dropped so that
// nothing still running can act on them.
void TAnaF::VnKPassword1Cancel()
{
    disconnectDatabases(true, true);
    appContext().KullaniciYetkileri.clear();
    endProgram();
}

// Ends the program on a request from outside. It cannot interrupt a login in progress, so it
// clears away what that login waits for and calls itself again until the login is over.
void TAnaF::SignalShutdown()
{
    // A wait on the server under way (a login's, say) ends as with its "İptal".
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* bekleme = qobject_cast<kurs::backup::SunucuBeklemeF*>(w))
            static_cast<QDialog*>(bekleme)->reject();
    if (VnKPassword1->Confirming()) {
        // A box the login shows (a refused password, say) would wait for the
        // user for ever; end it, so the login finishes and the program can stop.
        QWidget* modal = QApplication::activeModalWidget();
        // The login form itself is spared, as it has to stay until its own login step returns; any
        // other modal window on top is closed.
        if (modal && modal->objectName() != QLatin1String("K_PasswordF"))
            modal->close();
        // Gives control back to the event loop, which the login needs to finish, and tries again
        // after a tenth of a second.
        QTimer::singleShot(100, this, [this] { SignalShutdown(); });
        return;
    }
    kapanistaBaglantilariBirak(); // unposted edits are cancelled, as on a lost connection
    endProgram();
}

void TAnaF::endProgram()
{
    // Closing the main form alone would leave an open form's modal loop running.
    if (Terminate)
        Terminate(); // also ends a modal dialog's loop
    // Terminate returns before the loops have really stopped, so this line is still reached and
    // FormClose runs.
    close();         // saves the settings
}

// Ends the session but not the program: the login server stops, the connections are released and
// the login is shown again. A new login starts the server anew through VnKPassword1Ok.
void TAnaF::OturumuKapatClick()
{
    repaint();
    if (IslemF) {
        IslemF->show();
        // Stopping the server holds up the event loop, so the window is painted at once; otherwise
        // it would stay blank until it is hidden.
        IslemF->repaint();
    }
    // Stopped before the connections are released, so that no client is let in during the logout.
    WSocketServer1->durdur();
    if (IslemF)
        IslemF->hide();
    // A server that does not answer holds no one: the wait has "İptal", and
    // what it gives up on is cut.
    if (const auto sonu = baglantilariBeklemeyleBirak(kGirisBeklemesi)) {
        disconnectDatabases(true, true);
        kurs::data::BilgiMesaji(oturumKapatildiMesaji(*sonu));
    }
    VnKPassword1->ShowLogin();
    // The same test as after the first login: without a main connection the login was given up,
    // and the form closes.
    if (!mainConnected()) {
        close();
        return;
    }
    if (TreeView1->topLevelItemCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
}

// Anything but OK throws SilentAbort, which stops whatever called this as well; AppEventsException
// passes over it without a message.
void TAnaF::Kapat1Click()
{
    platform::ui::MessageRequest r;
    r.caption = QStringLiteral("Soru");
    r.text = QString::fromUtf8("Programı kapatmak istediğinizden emin misiniz?");
    r.icon = platform::ui::MessageIcon::Question;
    r.buttons = {platform::ui::mrOk, platform::ui::mrCancel};
    const int answer = platform::ui::dialogPresenter().message(r);
    appContext().SonCevap = short(answer);
    if (answer != platform::ui::mrOk)
        throw platform::db::SilentAbort();
    close();
}

// Closes without asking, whichever way it was started; the question belongs to Kapat1Click alone.
void TAnaF::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void TAnaF::FormClose()
{
    FSAyar.Save();
    VnNot1->TumNotlariKaydet();
    if (IslemF)
        IslemF->hide();
}

// Throws the stored exception again to get its type back, so the pointer must not be null.
// SilentAbort is caught before std::exception, or it could be shown as an error; types outside
// std::exception get a general text.
void TAnaF::AppEventsException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const platform::db::SilentAbort&) {
        // told already
    } catch (const std::exception& e) {
        AppEventsException(e);
    } catch (...) {
        AppEventsException(std::runtime_error("Bilinmeyen hata"));
    }
}

void TAnaF::AppEventsException(const std::exception& error)
{
    // Override cursors are stacked and each call removes one, so the loop goes on until none is
    // left; a message shown under a wait cursor would look as if the program hung.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (IslemF)
        IslemF->hide();

    const ErrorFacts facts = ErrorFacts::of(error);
    const QString logPath = QDir(m_root.path(InstallRoot::Folder::Ini)).filePath(kErrorLogFile);
    // Logged before any message appears, so the entry exists even if the program is ended while
    // the box is open.
    writeErrorLog(logPath, errorLogLine(QDateTime::currentDateTime(), facts.message));
    MemoHATA->setPlainText(readErrorLog(logPath).join(QLatin1Char('\n')));

    ErrorContext ctx;
    // The reaction may depend on whether a login is in progress, which is told by its form being
    // open.
    ctx.loginOpen = VnKPassword1->GetLoginForm() != nullptr;
    ctx.sunucuAdresi = appContext().SunucuAdresi;
    ctx.userPart = VnKPassword1->UserFirstName + QLatin1Char(' ') + VnKPassword1->UserLastName;
    const ErrorReaction reaction = errorReaction(facts, ctx);
    if (reaction.showMessage)
        kurs::data::BilgiMesaji(reaction.message);

    // Acts after the message has been closed, so the user reads the reason before connections are
    // cut or the program ends.
    switch (reaction.effect) {
    case ErrorEffect::None:
        break;
    case ErrorEffect::DisconnectBoth:
        disconnectDatabases(true, true);
        break;
    case ErrorEffect::ForceCloseBothAndEnd:
        disconnectDatabases(true, true);
        endProgram();
        break;
    case ErrorEffect::ForceCloseMainAndEnd:
        // Leaves the file connection alone, as the error concerns the main database.
        disconnectDatabases(true, false);
        endProgram();
        break;
    case ErrorEffect::DisconnectMain:
        disconnectDatabases(true, false);
        break;
    case ErrorEffect::DisconnectMainAndLogin:
        disconnectDatabases(true, false);
        // Queued, because ShowLogin waits for the user; called directly it would keep this
        // handler, and the code that failed, on the stack during the whole new login.
        QTimer::singleShot(0, this, [this] {
            VnKPassword1->ShowLogin();
            if (!mainConnected())
                close();
        });
        break;
    }
}

} // namespace kurs::mainform
