// The student card's outputs: the print buttons and what they prepare, the
// registration form's values, the single SMS and the photograph (its buttons
// and the page "Dosyalar" are the shared card pieces).
#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QShortcut>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/DosyaBlob.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/students/OgrenciKartCiktilari.h"
#include "kurs/students/photo/FotoKaydi.h"
#include "kurs/students/photo/KartDosyalari.h"
#include "kurs/ui/windows/TamEkranGosterimi.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/files/IniFile.h"
#include "platform/text/SqlLiteral.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::students {

using kurs::components::TVnWinButton;
using kurs::data::D_Dosya;
using kurs::data::D_Genel;
using platform::db::AbstractDataSet;
using platform::db::DataSet;

// No default is given here: until a form is assigned, ciktiDugmeleriniAc keeps BtnFotoCek disabled
// and FotoCekClick does nothing.
std::function<void(QWidget*)> TK_OgrenciF::FotoCekGoster;
// The default ignores the parent widget it is given. ResimGosterClick tests the hook before
// calling it, so it may be replaced or emptied.
std::function<void(QWidget*, const QPixmap&)> TK_OgrenciF::FotoGoster = [](QWidget*, const QPixmap& resim) {
    kurs::ui::ShowPicture(resim, kurs::data::ProgramBasligi());
};
// Sms.ini is opened again on each call instead of being kept, so a changed Program entry counts
// from the next SMS on. Without that entry the path falls back to telkavo.exe in the program
// folder.
std::function<QString()> TK_OgrenciF::SmsGondericiYolu = [] {
    const platform::files::IniFile ini(kurs::data::IniDizini() + QStringLiteral("Sms.ini"));
    return ini.readString(QStringLiteral("SMS"), QStringLiteral("Program"),
                          kurs::data::ProgramDizini() + QStringLiteral("telkavo.exe"));
};

namespace {

using platform::text::U;

// A closed dataset and an open one without rows both count as having nothing to print. The open
// check comes first, so isEmpty is asked only of an open dataset.
bool ciktiDoluMu(const AbstractDataSet& ds)
{
    return ds.isActive() && !ds.isEmpty();
}

// An empty text means the student has no key yet, and the photo methods branch on that. Without
// the null test a missing key would turn into "0" and produce the tag OGRENCI_0.
QString anahtarMetni()
{
    const QVariant v = D_Genel->Ogrenci_Ds.fieldValue(QStringLiteral("BLOGRKODU"));
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}


// The place is built from the button's object name: a button named ToolButtonBELGE gives
// K_OgrenciF_ToolButtonBELGE. Renaming the object therefore changes the place its reports are
// looked up under.
QString yer(const QAbstractButton* dugme)
{
    return QStringLiteral("K_OgrenciF_") + dugme->objectName();
}

// Leaves the dataset open with the new query's result. Callers that want just one value, such as
// the totals in KayitFormuHazirla, close it again themselves.
void yenidenAc(DataSet& ds, const QStringList& sql)
{
    ds.close();
    ds.setSql(sql);
    ds.open();
}

// The tag goes into the text as a quoted literal because yenidenAc passes on SQL lines only,
// without parameters. For student 42 the query looks for the tag OGRENCI_42.
QStringList dosyaSorgusu(const QString& etiket)
{
    return {QStringLiteral("SELECT * FROM DOSYA"),
            QStringLiteral("WHERE BAGKODU=") + platform::text::sqlQuoted(etiket)};
}

// Runs a statement with its parameters on the file database and commits it retaining.
void dosyaKomutu(const QString& sql, const QVariantList& parametreler)
{
    platform::db::Statement q(D_Dosya->Dosya_Tr);
    q.setSql(sql);
    // Parameters are bound by position, from 0, in the order of the question marks in the
    // statement.
    for (int i = 0; i < parametreler.size(); ++i)
        q.setParam(i, parametreler[i]);
    q.execute();
    // Retaining makes the change permanent but leaves Dosya_Tr usable for later queries, such as
    // the MAX(BLKODU) one in fotografIptalEdildi.
    D_Dosya->Dosya_Tr.commitRetaining();
}

} // namespace

// ------------------------------------------------------------------ wiring

void TK_OgrenciF::ciktiEylemleriniBagla()
{
    // The card is the receiver of each connection, so Qt drops them when the card is destroyed.
    // The handler parameter is auto because every lambda has its own type.
    const auto bagla = [this](QAbstractButton* dugme, auto islem) {
        connect(dugme, &QAbstractButton::clicked, this, islem);
    };
    bagla(ToolButtonYaz, [this] { ustYazdirmaClick(ToolButtonYaz, false); });
    bagla(ToolButtonOzelYazdir, [this] { ustYazdirmaClick(ToolButtonOzelYazdir, false); });
    bagla(ToolButtonBELGE, [this] { ustYazdirmaClick(ToolButtonBELGE, false); });
    // The one button that passes true: it also needs the payment and instalment tables that
    // KayitFormuHazirla fills.
    bagla(ToolButtonKAYIT, [this] { ustYazdirmaClick(ToolButtonKAYIT, true); });
    bagla(ToolButton19, [this] { odemeYazdirClick(); });
    // The routine is looked up at the click and not while wiring, so one registered after the card
    // was built still runs. With none registered the click does nothing.
    bagla(ToolButtonRprAyar, [] {
        if (const auto& ayar = kurs::lists::listeHizmetleri().ozelRaporAyarlari)
            ayar();
    });
    bagla(ToolButtonSMS, [this] { TekSmsClick(); });
    bagla(BtnResimEkle, [this] { ResimEkleClick(); });
    bagla(BtnResimKaldir, [this] { ResimKaldirClick(); });
    bagla(BtnResimGoster, [this] { ResimGosterClick(); });
    bagla(BtnFotoCek, [this] { FotoCekClick(); });
    Image1->installEventFilter(this);

    // With the window context a key works wherever the focus is in the card's window.
    const auto kisayol = [this](const QKeySequence& tus, QAbstractButton* dugme) {
        auto* k = new QShortcut(tus, this);
        k->setContext(Qt::WindowShortcut);
        // The key goes through click(), so it takes the same path as the mouse. click() itself
        // ignores a disabled button but not a hidden one; without the visibility test F10 would
        // still work while YazdirmaDugmeleriniAyarla keeps ToolButtonRprAyar hidden.
        connect(k, &QShortcut::activated, dugme, [dugme] {
            if (dugme->isVisible() && dugme->isEnabled())
                dugme->click();
        });
    };
    kisayol(QKeySequence(Qt::Key_F4), ToolButtonYaz);
    kisayol(QKeySequence(Qt::CTRL | Qt::Key_F4), ToolButtonOzelYazdir);
    kisayol(QKeySequence(Qt::Key_F10), ToolButtonRprAyar);
}

void TK_OgrenciF::ciktiDugmeleriniAc()
{
    // A print that goes through the main form's print popup or custom report
    // runner waits for them; the photo capture waits for its form.
    const bool menu = bool(kurs::components::menuBaglamaRutini());
    // ToolButtonYaz and ToolButtonOzelYazdir are left out because their condition depends on the
    // print mode; YazdirmaDugmeleriniAyarla enables those two.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(ToolButtonBELGE), static_cast<QAbstractButton*>(ToolButtonKAYIT),
                               static_cast<QAbstractButton*>(ToolButton19)})
        b->setEnabled(menu);
    BtnFotoCek->setEnabled(bool(FotoCekGoster));
}

// Derives the captions, visibility and enabling of the print buttons from the DIZAYN_ARP setting,
// and stores the chosen mode as a property on ToolButtonYaz. ustYazdirmaClick reads that property,
// so this has to run again when the setting changes. If it never ran, the missing property reads
// as false and the card's own menu opens.
void TK_OgrenciF::YazdirmaDugmeleriniAyarla()
{
    const DataSet& ayar = D_Genel->Ayar_Ds;
    // Without an open settings row the mode is chosen from an empty text.
    const YazdirmaDugmeKipi kip =
        yazdirmaDugmeKipi(ciktiDoluMu(ayar) ? ayar.fieldValue(QStringLiteral("DIZAYN_ARP")).toString() : QString());
    ToolButtonYaz->setText(kip.birinci);
    ToolButtonOzelYazdir->setText(kip.ikinci);
    ToolButtonRprAyar->setVisible(kip.raporAyariGorunur);
    // Each mode depends on a different service: the shared menu needs the bound popup routine, the
    // card's own menu needs the custom report loader. The two buttons are enabled only if the one
    // their mode uses is present.
    const bool acilir = kip.paylasilanMenu ? bool(kurs::components::menuBaglamaRutini())
                                           : bool(kurs::lists::listeHizmetleri().ozelRaporYukle);
    ToolButtonYaz->setEnabled(acilir);
    ToolButtonOzelYazdir->setEnabled(acilir);
    ToolButtonYaz->setProperty("paylasilanMenu", kip.paylasilanMenu);
}

// ------------------------------------------------------------------ prints

void TK_OgrenciF::ustYazdirmaClick(TVnWinButton* dugme, bool kayitFormu)
{
    if (!kayitTamamMi())
        return;
    const bool paylasilan = ToolButtonYaz->property("paylasilanMenu").toBool();
    // Only these two buttons have a card menu of their own. ToolButtonBELGE and ToolButtonKAYIT go
    // on to the shared popup in either mode.
    if (!paylasilan && (dugme == ToolButtonYaz || dugme == ToolButtonOzelYazdir)) {
        kartMenusunuAc(dugme, dugme == ToolButtonOzelYazdir);
        return;
    }
    // The values are filled before the popup opens at the end, so a report started from it finds
    // the current student's data. The false says this is no receipt.
    yazdirmaDegerleriniHazirla(false);
    if (kayitFormu)
        KayitFormuHazirla();
    // Custom fields added since the login reach the designs' field list.
    if (D_Genel->UpdateReportFieldList)
        D_Genel->UpdateReportFieldList();
    kurs::components::YazdirMenusunuAc(dugme, yer(dugme));
}

void TK_OgrenciF::kartMenusunuAc(TVnWinButton* dugme, bool ozel)
{
    // The menu can live on the stack because exec blocks until it closes, and the chosen action's
    // handler has run by then.
    QMenu menu(this);
    menu.setObjectName(ozel ? QStringLiteral("OzelYazdirMenusu") : QStringLiteral("YazdirMenusu"));
    connect(menu.addAction(U("Dado Sözleşmesi")), &QAction::triggered, this,
            [this, ozel] { KartOzelRaporuYazdir(ozel, true); });
    connect(menu.addAction(U("Öğrenci Kartı")), &QAction::triggered, this,
            [this, ozel] { KartOzelRaporuYazdir(ozel, false); });
    // Opens directly below the button, aligned with its left edge.
    menu.exec(dugme->mapToGlobal(QPoint(0, dugme->height())));
}

void TK_OgrenciF::KartOzelRaporuYazdir(bool ozel, bool sozlesme)
{
    // The balances have to come first: BakiyeHesapla empties Rx_T and writes a new row, to which
    // KalanTaksitler adds its texts. In the other order the instalment texts would be wiped before
    // the report reads them.
    BakiyeHesapla();
    KalanTaksitler();
    const QStringList& degerler = kurs::data::appContext().OzelRaporDegerleri;
    // The result carries the report file and the names of two settings; ozelRaporOfseti looks both
    // up in the same value list to get the offsets for the loader.
    const KartOzelRaporu r = kartOzelRaporu(ozel, sozlesme, kurs::data::DizaynDizini(), degerler);
    if (const auto& yukle = kurs::lists::listeHizmetleri().ozelRaporYukle)
        yukle(r.dosya, ozelRaporOfseti(degerler, r.solAyari), ozelRaporOfseti(degerler, r.ustAyari));
}

void TK_OgrenciF::odemeYazdirClick()
{
    const DataSet& odeme = D_Genel->Odeme_Ds;
    // A null key reads as 0, so a payment row that has not received its key is refused just like
    // an empty table.
    if (!ciktiDoluMu(odeme) || !(odeme.fieldValue(QStringLiteral("BLODEMEKODU")).toDouble() > 0)) {
        kurs::data::BilgiMesaji(U(" Yazdırılacak veri bulunamadı."));
        return;
    }
    yazdirmaDegerleriniHazirla(true);
    kurs::components::YazdirMenusunuAc(ToolButton19, yer(ToolButton19));
}

// Fills two memory tables for the registration form: OdmBilgisiT with a single row of totals and
// student fields, and TaksitPlaniT with one row per instalment plus blank ones. Both are emptied
// first, so printing twice does not add the rows twice.
void TK_OgrenciF::KayitFormuHazirla()
{
    DataSet& ogr = D_Genel->Ogrenci_Ds;
    // A closed or empty student table counts as key 0, so it leaves by the same test as a null
    // key.
    const qint64 anahtar = ciktiDoluMu(ogr) ? ogr.fieldValue(QStringLiteral("BLOGRKODU")).toLongLong() : 0;
    if (anahtar <= 0)
        return;
    // Runs on the shared Genel_Q and closes it after reading, so one total must be finished before
    // the next starts. A null total reads as 0.
    const auto toplam = [anahtar](const QString& ozelKodu, const QString& tutarTuru) {
        DataSet& q = D_Genel->Genel_Q;
        yenidenAc(q, kayitFormuSorgusu(anahtar, ozelKodu, tutarTuru, true));
        const double t = q.fieldValue(QStringLiteral("TUTAR")).toDouble();
        q.close();
        return t;
    };
    platform::db::MemoryTable& odm = D_Genel->OdmBilgisiT;
    odm.close();
    odm.open();
    odm.emptyTable();
    odm.append();
    // The down payment is summed for its own special code and amount type "0". The total debt
    // below passes no special code and type "1", the debit type that MakbuzClick refuses a receipt
    // for.
    odm.setFieldValue(QStringLiteral("Pesinat"), toplam(U("Peşinat"), QStringLiteral("0")));
    odm.setFieldValue(QStringLiteral("ToplamBorc"), toplam({}, QStringLiteral("1")));
    const QVariant dogum = ogr.fieldValue(QStringLiteral("DOGUMTARIHI"));
    const QVariant kayit = ogr.fieldValue(QStringLiteral("KAYITTARIHI"));
    // kayitFormuAlanlari returns field and value pairs, so a form field is added there and not
    // here, provided OdmBilgisiT has a column of that name. A null date is passed on as an invalid
    // QDate.
    for (const auto& [alan, deger] :
         kayitFormuAlanlari(ogr.fieldValue(QStringLiteral("VATRAPONO")).toString().trimmed(),
                            dogum.isNull() ? QDate() : dogum.toDate(), kayit.isNull() ? QDate() : kayit.toDate()))
        odm.setFieldValue(alan, deger);
    odm.post();

    DataSet& taksit = D_Genel->QTaksit;
    // The same query builder as for the totals, but with the last flag false, so the instalments
    // come back as rows to copy.
    yenidenAc(taksit, kayitFormuSorgusu(anahtar, QStringLiteral("Taksit"), QStringLiteral("1"), false));
    platform::db::MemoryTable& plan = D_Genel->TaksitPlaniT;
    plan.close();
    plan.open();
    plan.emptyTable();
    int n = 0;
    for (taksit.first(); !taksit.eof(); taksit.next(), ++n) {
        plan.append();
        plan.setFieldValue(QStringLiteral("VADE"), taksit.fieldValue(QStringLiteral("VADE")));
        plan.setFieldValue(QStringLiteral("TUTAR"), taksit.fieldValue(QStringLiteral("TUTAR")));
        plan.post();
    }
    // Blank rows follow the real ones. bosTaksitSatiri decides how many from the n rows copied; a
    // result of 0 or less adds none.
    for (int i = bosTaksitSatiri(n); i > 0; --i) {
        plan.append();
        plan.post();
    }
    // Appending left the cursor at the end; the plan is handed over standing on its first row.
    plan.first();
}

// ------------------------------------------------------------------ single SMS

void TK_OgrenciF::TekSmsClick()
{
    // The number is taken from the edit box and not from the dataset, so one that was typed but
    // not saved yet is used. The box is found by its object name; if there is none, an empty
    // number goes to tekSmsSatiri.
    const auto* cep = findChild<QLineEdit*>(QStringLiteral("DBEditCEPTEL"));
    const std::optional<QString> satir = tekSmsSatiri(cep ? cep->text() : QString());
    if (!satir) {
        kurs::data::BilgiMesaji(U("Cep telefonu numarası girilmemiş veya hatalı"));
        return;
    }
    // An emptied hook gives an empty path, which then fails the path test below.
    const QString gonderici = SmsGondericiYolu ? SmsGondericiYolu() : QString();
    // The sender runs only from its configured absolute path, never looked up.
    if (!QFileInfo(gonderici).isAbsolute() || !QFileInfo(gonderici).isFile()) {
        kurs::data::DosyaAc(1, gonderici.isEmpty() ? QStringLiteral("telkavo") : gonderici);
        return;
    }
    const QString klasor = kurs::data::kurulumKoku().path(platform::files::InstallRoot::Folder::Sms);
    QString dosya;
    // The message file has to exist before the sender starts. When writing it throws a
    // runtime_error, the user sees its text and no program is run.
    try {
        dosya = tekSmsDosyasiYaz(klasor, QDateTime::currentDateTime(), *satir);
    } catch (const std::runtime_error& hata) {
        kurs::data::BilgiMesaji(QString::fromUtf8(hata.what()));
        return;
    }

    // Blocks the whole application while the sender runs. Only windows that are visible and
    // enabled now are noted, so a window that was already disabled, for example behind a modal
    // dialog, is not enabled by mistake afterwards.
    QList<QWidget*> kapatilanlar;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            kapatilanlar << w;
        }
    // The guard also covers the return after a failed start; without it the application would stay
    // disabled there.
    const auto ac = qScopeGuard([&kapatilanlar] {
        for (QWidget* w : kapatilanlar)
            w->setEnabled(true);
    });
    QProcess gonderen;
    // Program and arguments are set separately, so spaces in the installation path need no
    // quoting.
    gonderen.setProgram(gonderici);
    gonderen.setArguments(tekSmsArgumanlari(dosya));
    // The file is named bare: the sender looks for it in its own folder.
    gonderen.setWorkingDirectory(klasor);
    gonderen.start();
    if (!gonderen.waitForStarted()) {
        kurs::data::BilgiMesaji(QStringLiteral("%1 başlatılamadı: %2").arg(gonderici, gonderen.errorString()));
        return;
    }
    while (!gonderen.waitForFinished(10))
        QCoreApplication::processEvents();
}

// ------------------------------------------------------------------ photograph

void TK_OgrenciF::fotografiYenidenYukle()
{
    // Without a key there is no tag to search for, so the query is skipped.
    const QString anahtar = anahtarMetni();
    if (!anahtar.isEmpty())
        yenidenAc(D_Dosya->Dosya2_Ds, dosyaSorgusu(QStringLiteral("OGRENCI_") + anahtar));
    // When no photo row is found the picture is cleared, or the previous one would stay on the
    // card.
    if (!ciktiDoluMu(D_Dosya->Dosya2_Ds))
        fotograf()->temizle();
}

void TK_OgrenciF::fotografDegisti()
{
    // Only the first photo change since the last save or cancel is noted. Later ones keep that key
    // and insert state, so a cancel still knows whether the student existed before. The save
    // handler in yenilemeyiIzle clears the note, and fotografIptalEdildi consumes it.
    if (!m_fotoDegisikligi)
        m_fotoDegisikligi = FotoDegisikligi{
            anahtarMetni(), D_Genel->Ogrenci_Ds.state() == platform::db::DataSetState::Insert};
}

// The result points at the live student dataset and its callback captures the card, so it must not
// be kept longer than either of them.
kurs::students::photo::FotoSahibi TK_OgrenciF::fotoSahibi()
{
    return {&D_Genel->Ogrenci_Ds, QStringLiteral("BLOGRKODU"), QStringLiteral("OGRENCI_"),
            [this] { fotografiYenidenYukle(); }};
}

void TK_OgrenciF::ResimEkleClick()
{
    if (!KayitVarMi() || !D_Dosya)
        return;
    const QString secilen = kurs::students::photo::ResimDosyasiSec(this);
    if (secilen.isEmpty())
        return;
    DataSet& ogr = D_Genel->Ogrenci_Ds;
    // A student not saved yet takes its key now, so the photo's tag names it
    // and a cancel can find the photo again.
    if (anahtarMetni().isEmpty()) {
        // A field can be set only while the row is being edited or inserted.
        if (!ogr.isEditing())
            ogr.edit();
        ogr.setFieldValue(QStringLiteral("BLOGRKODU"), kurs::data::YeniKodAl(1, QStringLiteral("OGRENCI_GEN")));
    }
    // Comes after the key is assigned, because a note with an empty key is ignored on cancel, and
    // before the photo is stored, so that a stored photo has its note.
    fotografDegisti();
    kurs::students::photo::FotoDosyasiniKaydet(secilen, fotoSahibi(), *D_Dosya);
}

void TK_OgrenciF::ResimKaldirClick()
{
    // The question stands last, so the user is asked only when there is a student and an open file
    // module.
    if (!KayitVarMi() || !D_Dosya || !kurs::students::photo::ResmiKaldirSor())
        return;
    // A student without a key has no tagged photo, so a cancel would have nothing to restore.
    if (!anahtarMetni().isEmpty())
        fotografDegisti();
    kurs::students::photo::FotografiKaldir(fotoSahibi(), *D_Dosya);
}

void TK_OgrenciF::fotografIptalEdildi()
{
    // Takes the note and clears it in one step, so a second cancel does not repeat the work. A
    // cancel without a photo change ends at the next test.
    const std::optional<FotoDegisikligi> d = std::exchange(m_fotoDegisikligi, std::nullopt);
    if (!d || d->anahtar.isEmpty() || !D_Dosya)
        return;
    const QString etiket = QStringLiteral("OGRENCI_") + d->anahtar;
    // The photo is stored already; the owner tag is the truth. A student that
    // was never saved leaves no photo behind; a stored student's BLRSKODU
    // names the photo its tag holds (or none).
    if (d->yeniKayit) {
        dosyaKomutu(QStringLiteral("DELETE FROM DOSYA WHERE BAGKODU=?"), {etiket});
    } else {
        DataSet q(D_Dosya->Dosya_Tr);
        yenidenAc(q, {QStringLiteral("SELECT MAX(BLKODU) AS BLKODU FROM DOSYA"),
                      QStringLiteral("WHERE BAGKODU=") + platform::text::sqlQuoted(etiket)});
        // MAX returns one row even when nothing matches, holding null, which reads as 0. A student
        // whose photo was removed therefore gets BLRSKODU 0.
        const qint64 foto = q.fieldValue(QStringLiteral("BLKODU")).toLongLong();
        q.close();
        // The student table is reached through Kurs_DB, apart from the file transaction used
        // above. The update has a transaction of its own, so it is committed without touching
        // other pending work.
        platform::db::Transaction tr(D_Genel->Kurs_DB.database());
        platform::db::Statement u(tr);
        u.setSql(QStringLiteral("UPDATE OGRENCI SET BLRSKODU=? WHERE BLOGRKODU=?"));
        u.setParam(0, foto);
        u.setParam(1, d->anahtar.toLongLong());
        u.execute();
        tr.commit();
        // The update bypassed the dataset, which would otherwise still hold the old BLRSKODU.
        D_Genel->Ogrenci_Ds.refreshRecord();
    }
    // Runs in both cases, so the card shows what the file table holds after the cancel.
    fotografiYenidenYukle();
}

void TK_OgrenciF::ResimGosterClick()
{
    if (!kurs::students::photo::ResimVarMi(D_Genel->Ogrenci_Ds))
        return;
    // Shows the pixmap already on the card, without reading the photo from the database again.
    if (FotoGoster)
        FotoGoster(this, Image1->pixmap());
}

void TK_OgrenciF::FotoCekClick()
{
    if (KayitVarMi() && FotoCekGoster)
        FotoCekGoster(this);
}

} // namespace kurs::students
