// The main form's start-up work after the login: the structure check's cases,
// the first settings, the start-up database upgrade and the classification captions.
#include "kurs/mainform/form/AnaF.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/maintenance/BaslangicGuncellemesi.h"
#include "kurs/maintenance/SinifBasliklari.h"
#include "kurs/maintenance/TVNFBUtil.h"
#include "kurs/mainform/menu/AnaMenu.h"
#include "kurs/mainform/errors/ErrorLog.h"
#include "kurs/ui/login/VnKPasswordGirisi.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/Transaction.h"
#include "platform/uicore/DialogPresenter.h"

using kurs::data::appContext;
using platform::files::InstallRoot;

namespace kurs::mainform {

namespace {

// Override cursors are stacked in Qt and one restore removes just one, so this loops until none is
// left, however many callers had set one.
void calismaImleciniBirak()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

// Connects one database of the installation. An error that odsUyumsuzMu recognises is reported
// with the full file path; any other is rethrown unchanged for the caller to handle.
void TAnaF::connectDatabase(kurs::data::DatabaseConnection& connection, const QString& fileName)
{
    try {
        VnKPassword1->ConnectDatabase(connection, databaseName(fileName), true);
    } catch (const std::exception& e) {
        if (!kurs::maintenance::odsUyumsuzMu(e))
            throw;
        kurs::data::BilgiVerVeDur(true, kurs::maintenance::odsUyumsuzMesaji(VnKPassword1->DatabaseFolder + fileName));
    }
}

void TAnaF::VNFBUtil1ODSClient()
{
    kurs::data::BilgiMesaji(kurs::maintenance::odsIstemciMesaji());
    calismaImleciniBirak();
    // The login is not accepted: its dialog stays open for the administrator.
    disconnectDatabases(true, true);
    // Leaves by exception, so the code that was opening the database does not carry on with
    // connections that have just been dropped.
    throw platform::db::SilentAbort();
}

// The server-side case: after the message both connections are released before maintenance runs
// over the database folder, so this program does not hold the files being worked on. It logs to
// DBRepair.Log in the data folder and, like the client case, ends by throwing and never returns
// normally.
void TAnaF::VNFBUtil1ODSServer()
{
    kurs::data::BilgiMesaji(kurs::maintenance::odsSunucuMesaji());
    disconnectDatabases(true, true);
    const QString dataDizini = m_root.path(InstallRoot::Folder::Data);
    // The databases of this installation live in its database folder.
    VNFBUtil1->RunMaintenance(VnKPassword1->DatabaseFolder, QDir(dataDizini).filePath(QStringLiteral("DBRepair.Log")));
    calismaImleciniBirak();
    throw platform::db::SilentAbort();
}

// Holds the user at the settings until the school's long name is filled in. False means the user
// declined and the form was told to close, so start-up must not go on; true also covers a missing
// D_Genel or a lost connection.
bool TAnaF::IlkAyarlar()
{
    kurs::data::TD_Genel* g = kurs::data::D_Genel;
    if (!g)
        return true;
    // Blank counts only when a settings row is really there: a closed or empty dataset gives
    // false, so the question is not asked with no row to edit.
    const auto okulAdiBos = [g] {
        return g->Ayar_Ds.isActive() && !g->Ayar_Ds.isEmpty() &&
               g->Ayar_Ds.field(QStringLiteral("KURSADIUZUN"))->asString().isEmpty();
    };
    // The condition is tested again after each visit to the settings, so leaving the name blank
    // brings the question back, and losing the main connection ends the loop.
    while (mainConnected() && okulAdiBos()) {
        const int cevap = kurs::data::SoruSor(QString::fromUtf8(
            "Programı kullanmaya başlamadan önce bazı ayarları yapmalısınız. Devam etmek istiyor musunuz ?"));
        appContext().SonCevap = short(cevap);
        if (cevap != platform::ui::mrYes) {
            // The program cannot work without its settings; the staff are told why it ends.
            kurs::data::BilgiMesaji(QString::fromUtf8("Program ayarları yapılmadan kullanılamaz. Program kapatılıyor; "
                                                      "ayarları bir sonraki açılışta yapabilirsiniz."));
            close();
            return false;
        }
        if (!g->Ayar_Ds.isEditing())
            g->Ayar_Ds.edit();
        GenelAyarlar1Click();
    }
    return true;
}

// Runs the start-up upgrades on the main connection's default transaction. The invoice key repair
// has its own try block, so its failure is logged and the picture upgrade is still attempted.
void TAnaF::VeritabaniGuncelle()
{
    platform::db::Transaction* ana = mainConnection().defaultTransaction();
    if (!ana)
        return;
    const QString logPath = QDir(m_root.path(InstallRoot::Folder::Ini)).filePath(kErrorLogFile);
    try {
        if (!ana->isActive())
            ana->start();
        kurs::maintenance::faturaAnahtariOnar(*ana);
    } catch (const std::exception& e) {
        // Tried again at the next start; the error is kept in the log.
        writeErrorLog(logPath, errorLogLine(QDateTime::currentDateTime(), QString::fromUtf8(e.what())));
    }
    resimSisteminiGuncelle();
}

// Moves the pictures by way of resimleriTasi, with a progress panel over the form. It returns
// without a word when a module, the transaction or the picture database file is missing, or when
// isaretYok reports that there is nothing to do.
void TAnaF::resimSisteminiGuncelle()
{
    auto& ctx = appContext();
    const QString klasor = VnKPassword1->DatabaseFolder;
    platform::db::Transaction* ana = mainConnection().defaultTransaction();
    if (!ana || !kurs::data::D_Resim || !kurs::data::D_Dosya || !QFileInfo::exists(klasor + ctx.ResimDbAdi))
        return;
    // The marker check below reads through this transaction, so it has to be active first.
    if (!ana->isActive())
        ana->start();
    if (!kurs::maintenance::isaretYok(*ana, kurs::maintenance::kResimGuncellemeIsareti))
        return;
    kurs::data::BilgiMesaji(QStringLiteral("<") + ctx.ResimDbAdi + QStringLiteral(">") +
                            QString::fromUtf8(" Dosyalama sistemi güncellenecektir.!!!,\r\n"
                                              "Bu işlem sadece bu versiyon için gerçekleşecektir..."));
    kurs::data::TD_Resim& resim = *kurs::data::D_Resim;
    platform::db::Transaction& dosya = kurs::data::D_Dosya->Dosya_Tr;

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelResim"));
    // Centred across the form: at a width of 1500 the left edge is (1500 - 500) / 2 = 500.
    panel->setGeometry((width() - 500) / 2, 200, 500, 100);
    auto* v = new QVBoxLayout(panel);
    auto* gauge = new QProgressBar(panel);
    v->addWidget(gauge, 1);
    auto* etiket = new QLabel(QString::fromUtf8("Resim Sistemi Düzenleniyor Lütfen Bekleyiniz."), panel);
    QFont f = etiket->font();
    f.setPointSize(14);
    etiket->setFont(f);
    etiket->setStyleSheet(QStringLiteral("color: red;"));
    v->addWidget(etiket);
    panel->show();
    panel->raise();

    try {
        VnKPassword1->ConnectDatabase(resim.Resim_DB, databaseName(ctx.ResimDbAdi), true);
        if (!resim.Resim_Tr.isActive())
            resim.Resim_Tr.start();
        if (!dosya.isActive())
            dosya.start();
        kurs::maintenance::kasalariTanimla(*ana);
        // The copies are requested before any picture is moved; if this throws, the catch below is
        // entered and resimleriTasi is not reached.
        kurs::maintenance::guvenlikKopyalari(klasor, {ctx.DosyaDbAdi, ctx.KursDbAdi, ctx.ResimDbAdi},
                                             QDir(m_root.path(InstallRoot::Folder::Data))
                                                 .filePath(QStringLiteral("YedekDosya")));
        kurs::maintenance::ResimTasimaOrtami o;
        o.ana = ana;
        o.dosya = &dosya;
        o.resim = &resim.Resim_Tr;
        o.geciciDizin = m_root.path(InstallRoot::Folder::Temp);
        o.baslat = [gauge](int n) {
            gauge->setValue(0);
            gauge->setMaximum(n);
        };
        // The migration runs on the interface thread, so events are processed after each step;
        // otherwise the bar would not repaint until the end.
        o.ilerle = [gauge] {
            gauge->setValue(gauge->value() + 1);
            QApplication::processEvents();
        };
        kurs::maintenance::resimleriTasi(o);
        kurs::data::BilgiMesaji(QString::fromUtf8("İşlem tamamlandı."));
    } catch (const std::exception& e) {
        // Each transaction has its own try block, so a failed rollback of one does not keep the
        // other from being undone, and the original error still reaches the log.
        for (platform::db::Transaction* tr : {&dosya, ana}) {
            try {
                if (tr->isActive())
                    tr->rollbackRetaining();
            } catch (const std::exception&) {
            }
        }
        // No message: the migration runs again at the next start; the log keeps why.
        writeErrorLog(QDir(m_root.path(InstallRoot::Folder::Ini)).filePath(kErrorLogFile),
                      errorLogLine(QDateTime::currentDateTime(), QString::fromUtf8(e.what())));
    }
    // Reached after success and failure alike. The callbacks holding the gauge went with o at the
    // end of the try block, so nothing here uses the bar after it is deleted with the panel.
    delete panel;
    // An error on closing is dropped: the outcome is already settled, and start-up should not fail
    // over it.
    try {
        resim.Resim_DB.close();
    } catch (const std::exception&) {
    }
}

// Spreads the captions configured in FSAyar over the report fields and the menu, then puts the
// school's name in the form header. With CAPT_SINIFI set to "Grup", for example, SnfKaytlar1 reads
// "Grup Kayıtları".
void TAnaF::BasliklariAyarla()
{
    kurs::maintenance::SinifBasliklari b;
    b.sinifi = FSAyar.text(QStringLiteral("CAPT_SINIFI"));
    b.bolumu = FSAyar.text(QStringLiteral("CAPT_BOLUMU"));
    b.kursTuru = FSAyar.text(QStringLiteral("CAPT_KURS_TURU"));
    b.ozelKodu = FSAyar.text(QStringLiteral("CAPT_OZELKODU"));
    VnRapor->FieldList = kurs::maintenance::raporAlanBasliklari(VnRapor->FieldList, b);
    const std::pair<const char*, QString> menuler[] = {
        {"Snfrenci1", b.sinifi + QString::fromUtf8(" Öğrenci")},
        {"SnfKaytlar1", b.sinifi + QString::fromUtf8(" Kayıtları")},
        {"BlmKaytlar1", b.bolumu + QString::fromUtf8(" Kayıtları")},
        {"KursTrKaytlar1", b.kursTuru + QString::fromUtf8(" Kayıtları")},
        {"SnfKoduKaytlar1", b.sinifi + QString::fromUtf8(" - Ders ve Grup Kayıtları")},
    };
    // Items are looked up by object name, and one that the menu does not have is skipped, so a
    // renamed item silently keeps its old text.
    for (const auto& [ad, baslik] : menuler)
        if (QAction* item = anaMenuOgesi(MainMenu1, QString::fromLatin1(ad)))
            item->setText(baslik);
    // Stays empty when the settings are not open or have no row; the header then ends in "()".
    QString okulAdi;
    if (kurs::data::TD_Genel* g = kurs::data::D_Genel)
        if (g->Ayar_Ds.isActive() && !g->Ayar_Ds.isEmpty())
            okulAdi = g->Ayar_Ds.field(QStringLiteral("KURSADIUZUN"))->asString();
    VNFormHeader1->SetTitle(QStringLiteral("       VORTELAN Dado  (") + okulAdi + QLatin1Char(')'));
}

} // namespace kurs::mainform
