#pragma once
// The main form: lives from start-up to exit, runs the login at its first
// activation, owns the login component, the stored program values, the
// report service and the error handler, and logs out, logs in again and
// closes on the user's word.
#include <exception>
#include <functional>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QStringList>

#include "kurs/data/InstallationSettings.h"
#include "kurs/data/ListeRutinleri.h"
#include "kurs/reports/VnRapor.h"
#include "kurs/shell/FormStorage.h"
#include "platform/files/InstallRoot.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;

namespace kurs::components {
class TBiDiDBNavigator;
class TVNFormHeader;
} // namespace kurs::components

namespace kurs::data {
class DatabaseConnection;
class RightsChecker;
class TKPasswordVarsayilan;
class TVnKPassword;
} // namespace kurs::data

namespace kurs::shell {

// The main form is the report service's host: its caption, installation and
// the place file of the output in progress.
class TAnaF : public QMainWindow, public kurs::reports::TVnRaporHost {
    Q_OBJECT
  public:
    TAnaF(platform::files::InstallRoot root, QStringList arguments, QWidget* parent = nullptr);
    ~TAnaF() override;

    // --- components other parts reach through the main form
    kurs::data::TVnKPassword* VnKPassword1;
    TFormStorage FSAyar;
    kurs::reports::TVnRapor* VnRapor;
    QPlainTextEdit* MemoHATA;
    QToolButton* JvCaptionButton1;
    QTreeWidget* TreeView1;
    QWidget* VNOzelMenu1;
    QLabel* Image6;
    kurs::components::TVNFormHeader* VNFormHeader1;
    QMenu* MenuDosya;
    QAction* OturumuKapat1;
    QAction* Kapat1;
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
    // SIGTERM or SIGINT: ends the program as a lost connection would (the
    // databases disconnected, unposted edits cancelled) and saves the settings.
    // A login that is still connecting finishes first.
    void SignalShutdown();
    void AppEventsException(const std::exception& error);
    void AppEventsException(std::exception_ptr error);
    // The report service's printer and copies: from the current place file while one is set.
    void VnRaporGetPrinterIndex(QObject* Sender, int& PrnIndex);
    void VnRaporGetPrinterCopies(QObject* Sender, int& Copies);
    // "Genel Ayarlar": the program settings form over this form's stored values.
    int GenelAyarlar1Click();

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

  private:
    void buildForm();
    void buildNavigatorTemplates();
    void buildReportService();
    // Routines of the data modules and the list routines this form serves.
    void installDataModuleRoutines();
    void removeDataModuleRoutines();
    kurs::data::KullaniciBasliklari storedCaptions() const;
    void setMainCaption();
    // The name the login connects a database file of the installation by.
    QString databaseName(const QString& fileName) const;
    void connectDatabases();
    void loadRights();

    platform::files::InstallRoot m_root;
    QStringList m_arguments;
    kurs::data::InstallationSettings m_kurulum;
    bool m_activationQueued = false;
    QString m_yaziciAyarDosyasi;
    // The right checker that was installed before this form's; back at its end.
    kurs::data::RightsChecker* m_oncekiYetkiKontrolu = nullptr;
};

// The main form of the running program; null before and after.
extern TAnaF* AnaF;

} // namespace kurs::shell
