#pragma once
// The main form: lives from start-up to exit, runs the login at its first
// activation, owns the login component, the stored program values, the
// report service and the error handler, and logs out, logs in again and
// closes on the user's word.
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QToolButton>

#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/data/login/InstallationSettings.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/reports/custom/OzelRaporF.h"
#include "kurs/reports/VnRapor.h"
#include "kurs/mainform/storage/FormStorage.h"
#include "kurs/mainform/quickbar/HizliCubukModeli.h"
#include "kurs/mainform/reports/OzelRaporListesi.h"
#include "platform/files/InstallRoot.h"

class QAction;
class QTimer;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;

namespace kurs::components {
class TBiDiDBNavigator;
class TVNFormHeader;
class TVNOzelMenu;
class TVNRXDBGrid;
} // namespace kurs::components

namespace kurs::reports {
class Component;
}

namespace kurs::data {
class DatabaseConnection;
class RightsChecker;
class TKPasswordVarsayilan;
} // namespace kurs::data

namespace kurs::ui {
class TVnKPasswordGirisi;
}

namespace platform::db {
struct ConnectionParams;
struct ServiceParams;
}

namespace kurs::backup {
class TVNIBYedek;
class DegisimBiletleri;
}

namespace kurs::loginserver {
class GirisSunucusu;
struct DegisimBileti;
struct DegisimCevabi;
}

namespace kurs::maintenance {
class TVNFBUtil;
}

namespace kurs::translation {
class TFileSearch;
} // namespace kurs::translation

namespace kurs::online {
class TVnHaber;
} // namespace kurs::online

namespace kurs::notes {
class TVnNot;
}

namespace kurs::components::calc {
class TVnCalc;
}

namespace kurs::tools {
class TVnAraclar;
class TVnNotify;
} // namespace kurs::tools

namespace kurs::mainform {

enum class BeklemeSonu; // BaglantiBeklemesi.h

class TIzgaraMenusu;
class TSpeedBar;

// The main form is the report service's host: its caption, installation and
// the place file of the output in progress.
class TAnaF : public QMainWindow, public kurs::reports::TVnRaporHost {
    Q_OBJECT
  public:
    TAnaF(platform::files::InstallRoot root, QStringList arguments, QWidget* parent = nullptr);
    ~TAnaF() override;

    // --- components other parts reach through the main form
    kurs::ui::TVnKPasswordGirisi* VnKPassword1;
    kurs::backup::TVNIBYedek* VNIBYedek1;
    TFormStorage FSAyar;
    kurs::reports::TVnRapor* VnRapor;
    QPlainTextEdit* MemoHATA;
    QToolButton* JvCaptionButton1;
    // The main menu (the table of AnaMenu.h), the tree of its top-level menus
    // and the big-button panel of the menu chosen in the tree, under its title.
    QMenuBar* MainMenu1;
    QTreeWidget* TreeView1;
    QLabel* RxLabelBaslik;
    kurs::components::TVNOzelMenu* VNOzelMenu1;
    QLabel* Image6; // the panel's background picture
    kurs::components::TVNFormHeader* VNFormHeader1;
    // The speed bar built from the visible menu, laid out per user.
    TSpeedBar* SpeedBar1;
    HizliCubukModeli HizliCubuk;
    bool HizliCubukKuruluyor = false;
    QAction* OturumuKapat;
    QAction* Kapat1;
    // The login server, listening while a login on this server installation lasts.
    kurs::loginserver::GirisSunucusu* WSocketServer1;
    // Hidden navigators whose glyphs the navigators of every prepared form take:
    // AnaBidi16 those lower than 35 pixels, AnaBiDi the others.
    kurs::components::TBiDiDBNavigator* AnaBiDi;
    kurs::components::TBiDiDBNavigator* AnaBidi16;
    // Named string lists: "OgranciZorunluAlan", the catalogue of the student
    // fields that may be made mandatory ("COLUMN=Caption=Type" lines), and
    // "RaporAyarlari", each report place's default design ("place=file").
    QMap<QString, QStringList> StrHolder1;
    // The default web links a login adds to a WEB table that has at most one
    // row: none are shipped yet.
    QList<kurs::data::WebSayfasi> List_WEB;
    // The maintenance component over the main database connection.
    kurs::maintenance::TVNFBUtil* VNFBUtil1;
    // The language lookup of messages: no language file is named, so every
    // text stays as given.
    kurs::translation::TFileSearch* FileSearch1;
    // The desktop notes beside this form: loaded at start-up, their places saved at closing.
    kurs::notes::TVnNot* VnNot1;
    // The calculator the tools menu opens.
    kurs::components::calc::TVnCalc* VnCalc1;
    // The tools menu under "Araçlar": its fixed tools and the user's.
    kurs::tools::TVnAraclar* VnAraclar1;
    // The pop-up notifications; nothing raises one yet.
    kurs::tools::TVnNotify* VnNotify1;
    // The news service (off while its address is empty) and the version check.
    kurs::online::TVnHaber* VnHaber1 = nullptr;
    void HaberServisiniKur();
    void HaberleriGoster();
    void SurumKontrolEt();

    kurs::data::InstallationSettings& kurulum() { return m_kurulum; }

    // --- the report service's host
    QString Caption() const override { return windowTitle(); }
    platform::files::InstallRoot installRoot() const override { return m_root; }
    QString YaziciAyarDosyasi() const override { return m_yaziciAyarDosyasi; }
    void setYaziciAyarDosyasi(const QString& placeFile) override { m_yaziciAyarDosyasi = placeFile; }

    // --- handlers
    void FormCreate();
    void FormActivate();
    void FormClose();
    void Kapat1Click();
    void OturumuKapatClick();
    void VnKPassword1Ok(kurs::data::TKPasswordVarsayilan& KPasswordData);
    void VnKPassword1Cancel();
    // The structure check's two cases, a step of the login: the notice, the
    // maintenance on the server, and the login dialog stays open.
    void VNFBUtil1ODSClient();
    void VNFBUtil1ODSServer();
    // The start-up database upgrade: the invoice-key repair and the picture migration.
    void VeritabaniGuncelle();
    // The first settings: true when the program may go on.
    bool IlkAyarlar();
    // The captions of the four classification fields and the panel's title.
    void BasliklariAyarla();
    // SIGTERM or SIGINT: ends the program as a lost connection would (the
    // databases disconnected, unposted edits cancelled) and saves the settings.
    // A login that is still connecting finishes first.
    void SignalShutdown();
    // The program ends: its connections go within a few seconds whatever the
    // server does (one that does not answer by then is cut, not waited for).
    void kapanistaBaglantilariBirak();
    void AppEventsException(const std::exception& error);
    void AppEventsException(std::exception_ptr error);
    // The report service's printer and copies: from the current place file while one is set.
    void VnRaporGetPrinterIndex(QObject* Sender, int& PrnIndex);
    void VnRaporGetPrinterCopies(QObject* Sender, int& Copies);
    // "Genel Ayarlar": the program settings form over this form's stored values.
    int GenelAyarlar1Click();
    // Backup and restore: the menu's manual backup, the restore of a recorded
    // set (the databases connected again after it) and the start-up's
    // automatic backup when it is due.
    void YedeklemeClick();
    bool GeriYukleClick();
    void YedekKontrol();
    // The administrator's account for a backup or restore: the login's, or
    // for a staff user asked for once. False when the user gave none.
    bool yoneticiHesabiniSor();
    // The database account of a staff user's login on the server installation.
    void personelHesabiniAyarla(const kurs::data::TKPasswordVarsayilan& data);
    // Shows the menu items by the rights of the login.
    void MenuDurumAyarla();
    // The big-button panel of the top-level menu the tree's node names.
    void TreeView1Change();
    // The speed bar: rebuilt from the menu and the user's layout file (the
    // default layout, saved, without one); its customisation window, the
    // layout saved after a change or a move, and the reset to the default.
    void SpeedBarAktar();
    QString HizliCubukDosyasi() const;
    void SpeedBar1Customize();
    void SpeedBar1PosChanged();
    void SpeedBar1DblClick();
    void Orjinaldurumunagetir1Click();
    // Colour printing off: the stored "RENKLER" (unset counts as off).
    bool YaziciRenk() const;
    // Rebuilds the web-links menu from table WEB; with `yenidenSec` the
    // big-button panel too.
    void WebMenuAyarla(bool yenidenSec);
    // Opens the link of the WEB row with that key.
    void WebMenuOnclick(qint64 anahtar);
    // The tools: a fixed tool's program (the calculator at index 2), a
    // user's tool, and the editing of the tools menu.
    void VnAraclar1SbtClick(int itemNo);
    void VnAraclar1TnmClick(int itemNo);
    void AralarMensnDzenle1Click();
    // "WEB Sayfa Yönetimi": the links' editor, the menu rebuilt after a change.
    void WEBSayfaYnetimi1Click();
    // The help menu's web-site item: the maker's address as its caption; hidden without one.
    void WebSitesiMenusunuAyarla();
    // "Hakkında": the about box with this form's caption and the program's version.
    void Hakkinda1Click();
    // The developer's field export of the grid the popup was opened on.
    void AlanAktar1Click(kurs::components::TVNRXDBGrid& grid);

    // --- the report service's other questions
    void VnRaporGetDataSet(QObject* Sender, const QString& DataStr, platform::db::AbstractDataSet*& Gdataset);
    void VnRaporGetParam(QObject* Sender, kurs::reports::Component*& item, const QString& ParamStr,
                         QString& GValue);
    void VnRaporBeforeReportPrint(QObject* Sender, kurs::reports::Component* report);

    // --- the shared popups the forms attach to their controls
    TIzgaraMenusu* PopupGRID;
    QMenu* PopupONIZLE; // the "Özel Rapor" buttons
    QAction* OzelYazdir1;
    QAction* OzelOnizleme1;
    QAction* OzelListedenSec1;
    QAction* OzelAyarlar1;
    QMenu* PopupOzelRapor; // the print buttons of report places
    QAction* Yazdir1;
    QAction* OnIzleme1;
    QAction* EMailOlarakGonder1;
    QAction* PDFOlarakKaydet1;
    QAction* asarla1;
    QAction* MenuItem1;
    // Attaches a shared popup to a form's control (the forms' routine).
    void PaylasilanMenuyuBagla(kurs::components::PaylasilanMenu menu, QWidget* kontrol);
    // The button that dropped the custom report popup or the print popup down.
    QAbstractButton* OzelRaporDugmesi() const { return m_ozelRaporDugmesi; }
    QAbstractButton* YazdirDugmesi() const { return m_yazdirDugmesi; }
    void PopupONIZLEClick(QAction* item);
    // The print popup's output items: print, preview, mail or PDF by the item.
    void Yazdir1Click(QAction* item);
    void asarla1Click();
    void MenuItem1Click();
    // The report place the print popup acts on now.
    QString etkinRaporYeri() const;

    // --- routines of the list forms
    // Stores the grid's design layout ("_o.ini") and loads the user's (".ini").
    void RaporGridSakla(kurs::components::TVNRXDBGrid* grid);
    void RaporGridKaydet(kurs::components::TVNRXDBGrid* grid);
    // The custom report list flow on a list file; the choice is left in the
    // list dialog's SecilenOzelRapor.
    void RaporSec(const QString& listeDosyasi, bool yazdir, bool sec);
    // The list dialog and report runner RaporSec uses; tests replace it.
    std::function<std::unique_ptr<OzelRaporSecimi>()> ozelRaporSecimi;
    // The record names of GENELKAYIT of one kind, as the server returns them.
    void ComboAktar(QComboBox* combo, const QString& tur);
    // Reopens the attendance data set on its designed text, a condition and an
    // order, both SQL fragments of the caller's filter controls.
    void DevamsizlikDSAC(const QString& kosul, const QString& siralama);

    // The main and the file database connections of the data modules.
    kurs::data::DatabaseConnection& mainConnection();
    kurs::data::DatabaseConnection& fileConnection();
    bool mainConnected();
    // Disconnects the main and/or the file database; errors of a broken connection are dropped.
    void disconnectDatabases(bool main, bool file);
    // The navigator-glyph routine this form installs for the whole program:
    // acts only on the navigator class itself, not on a descendant.
    void applyNavigatorGlyphs(QObject* component) const;

    // Ends the program (the application's quit); tests replace it.
    std::function<void()> Terminate;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Enter in the tree moves on to the panel, as Tab would.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildForm();
    // Ends the program and closes the main form (its settings are saved).
    void endProgram();
    void buildNavigatorTemplates();
    void buildReportService();
    void buildPopups();
    void buildSpeedBar();
    // The calculator, the tools menu on its files and the notifications.
    void buildTools();
    void PopupGRIDiBagla(QWidget* kontrol);
    void dugmeMenusuBagla(QAbstractButton* dugme, QMenu* menu, QPointer<QAbstractButton>& acanDugme);
    static void menuyuAc(QAbstractButton* dugme, QMenu* menu, QPointer<QAbstractButton>& acanDugme);
    // The group form's quota query reopened under its wait panel, for the place that needs it.
    void grupFormunuHazirla(const QString& ayarDosyasi);
    // Sets the place's settings file (and the run's title) while the work
    // runs, and clears them after.
    void raporYeriyleCalis(const QString& ayarDosyasi, const std::function<void()>& is,
                           const QString& raporBasligi = {});
    // Routines of the data modules and the list routines this form serves.
    void installDataModuleRoutines();
    void installMesajCevir();
    void removeDataModuleRoutines();
    kurs::data::KullaniciBasliklari storedCaptions() const;
    void storeCaptions(const kurs::data::KullaniciBasliklari& captions);
    // The routines the student card and the custom reports ask this form through.
    void installFormHooks();
    void removeFormHooks();
    // The routines the list forms and the group form take from this form.
    void installListHooks();
    static void removeListHooks();
    void setMainCaption();
    // The name the login connects a database file of the installation by.
    QString databaseName(const QString& fileName) const;
    void connectDatabases();
    // Connects one database of the login; a file of a structure this server
    // cannot open is told with the way to convert it.
    void connectDatabase(kurs::data::DatabaseConnection& connection, const QString& fileName);
    // The picture migration of an installation that still has the old picture database.
    void resimSisteminiGuncelle();
    void loadRights();
    // A database that opens but is not whole is told, naming the file; the
    // administrator is offered the restore window.
    void veritabanlariniDenetle(const platform::db::ConnectionParams& hesap);
    // Fills the backup component from the installation and the login.
    void yedekBileseniniAyarla();
    // Lets both databases go before a restore, waiting on their server under
    // the backup windows' limits with "İptal" (see BaglantiBeklemesi); how
    // the wait ended when the server was given up on.
    std::optional<BeklemeSonu> baglantilariBeklemeyleBirak(
        std::chrono::milliseconds sinir = std::chrono::milliseconds::max());
    // Before a login opens its databases through a server: the server answers
    // at all, asked under "İptal" and a limit; the login stops with the reason when not.
    void sunucuYanitVeriyorMu(const platform::db::ConnectionParams& hesap);
    // Connects both databases again after a restore and reopens the shared
    // data sets, under the same limits; how the wait ended when given up on.
    std::optional<BeklemeSonu> baglantilariYenile();
    // The account and limits every wait on the databases' server goes by.
    platform::db::ServiceParams sunucuHesabi();
    // A client's restore: the ticket its copies are named by, and the switch it asks for.
    kurs::loginserver::DegisimBileti istemciyeDegisimBileti(const QString& bilet);
    // Leaves the login server's key on this program's attachments, for an administrator's client to read.
    void degisimAnahtariniBirak();
    // Removes, and tells the staff of, what clients' restores that ended without their switch left beside the databases.
    void yarimKalanKopyalariTemizle();
    kurs::loginserver::DegisimCevabi istemciGeriYuklemesiniYerineKoy(const QString& bilet);
    // A client installation asks the server installation's login server for
    // the connection settings; the server installation starts its own.
    void SunucuyaSor(const kurs::data::TKPasswordVarsayilan& data);
    void GirisSunucusunuBaslat(const kurs::data::TKPasswordVarsayilan& data);

    platform::files::InstallRoot m_root;
    QStringList m_arguments;
    kurs::data::InstallationSettings m_kurulum;
    std::unique_ptr<kurs::backup::DegisimBiletleri> m_degisimBiletleri;
    // Looks for those leftovers while the login server runs.
    QTimer* m_kopyaTemizligi = nullptr;
    // A restore of this program or a client's switch runs: a client's switch waits for no other.
    bool m_geriYuklemeSuruyor = false;
    bool m_activationQueued = false;
    bool m_activating = false; // the first activation runs (its login waits for the user)
    QString m_yaziciAyarDosyasi;
    // The title the print popup's run goes under (empty: the design's own).
    QString m_calisanRaporBasligi;
    QPointer<QAbstractButton> m_ozelRaporDugmesi;
    QPointer<QAbstractButton> m_yazdirDugmesi;
    kurs::components::MenuBaglamaRutini m_oncekiMenuBaglama;
    // The right checker that was installed before this form's; back at its end.
    kurs::data::RightsChecker* m_oncekiYetkiKontrolu = nullptr;
    kurs::reports::custom::SiyahBeyazSorgusu m_oncekiSiyahBeyaz;
};

// The main form of the running program; null before and after.
extern TAnaF* AnaF;

} // namespace kurs::mainform
