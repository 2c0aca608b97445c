/*
 * Builds the designer dialog around one design document and connects menus, tool bars, component
 * list, page tabs and stage to it. Commands change the document first; the views are then
 * refreshed from it, and selectionChanged() passes on the selected components. Opening, replacing
 * or closing a design first goes through kaydetmeSorusu(), which can stop the action. The starting
 * file is read in showEvent(), so its path and the report service must be set before the dialog is
 * shown, as dizaynAc() does. While m_listeDolduruluyor is set, signals from the list and the tabs
 * are not taken as the user's choice.
 */
#include "kurs/reports/designer/TDizaynAnaF.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "kurs/reports/ReportEngine.h"
#include "kurs/reports/VnRapor.h"
#include "kurs/reports/design/DesignPages.h"
#include "kurs/reports/designer/DizaynSahnesi.h"
#include "kurs/reports/designer/SahneGeometrisi.h"
#include "kurs/reports/designer/SaranAracCubugu.h"
#include "kurs/reports/engine/DesignRanges.h"
#include "platform/ui/ScreenCover.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::reports::designer {
namespace {

using C = ComponentClass;
using platform::ui::dialogPresenter;

const QString kKaydetmeSorusu = QStringLiteral("Degisiklikler kaydedilsin mi?");
const QString kDosyaSuzgeci = QStringLiteral("VORTELAN Rapor Dosyasi (*.arp)");
// A design path that starts a new text design.
const QString kBosMetinDizayni = QStringLiteral("bosdm.arp");

// A function-local static, created at first use and shared by all designer windows, so the routine
// can be set before any window exists.
TDizaynAnaF::SayfaDialogu& etiketAyarRutini()
{
    static TDizaynAnaF::SayfaDialogu rutin;
    return rutin;
}

TDizaynAnaF::SayfaDialogu& faturaAyarRutini()
{
    static TDizaynAnaF::SayfaDialogu rutin;
    return rutin;
}

void bilgiVer(QWidget* parent, const QString& baslik, const QString& metin)
{
    platform::ui::MessageRequest r;
    r.caption = baslik;
    r.text = metin;
    r.icon = platform::ui::MessageIcon::Information;
    r.parent = parent;
    dialogPresenter().message(r);
}

} // namespace

void TDizaynAnaF::setEtiketAyarRutini(SayfaDialogu rutin)
{
    // An empty function switches the feature off, because etiketAyarla() tests the routine before
    // calling it.
    etiketAyarRutini() = std::move(rutin);
}

void TDizaynAnaF::setFaturaAyarRutini(SayfaDialogu rutin)
{
    faturaAyarRutini() = std::move(rutin);
}

TDizaynAnaF::TDizaynAnaF(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DizaynAnaF"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    kur();
}

TDizaynAnaF::~TDizaynAnaF() = default;

// Creates an action owned by the dialog, runs the given function when it is triggered and records
// it under its caption for eylem(). A null target is allowed; the action then belongs to no menu
// or bar until the caller adds it.
QAction* TDizaynAnaF::eylemEkle(QWidget* nereye, const QString& metin, std::function<void()> is,
                               const QKeySequence& kisayol)
{
    auto* a = new QAction(metin, this);
    a->setToolTip(metin);
    if (!kisayol.isEmpty()) {
        a->setShortcut(kisayol);
        a->setShortcutContext(Qt::WindowShortcut);
        // A shortcut works only for an action attached to a widget, so it is added to the dialog
        // itself, which also covers command bar actions.
        addAction(a);
    }
    connect(a, &QAction::triggered, this, [is = std::move(is)] { is(); });
    if (nereye)
        nereye->addAction(a);
    // The first action with a caption keeps the entry; a later one with the same text works but
    // cannot be looked up. The '&' counts, so "Kapat" and "&Kapat" are separate entries.
    if (!m_eylemler.count(metin))
        m_eylemler[metin] = a;
    return a;
}

QAction* TDizaynAnaF::eylem(const QString& metin) const
{
    const auto it = m_eylemler.find(metin);
    // Gives null for an unknown caption. dugmeleriAyarla() uses the result without a test, so the
    // captions there must match those in kur() to the letter, '&' included.
    return it == m_eylemler.end() ? nullptr : it->second;
}

void TDizaynAnaF::kur()
{
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(0);

    auto* menu = new QMenuBar(this);
    QMenu* dosya = menu->addMenu(QStringLiteral("Dosya"));
    QMenu* duzen = menu->addMenu(QStringLiteral("Duzen"));
    ana->setMenuBar(menu);

    eylemEkle(dosya, QStringLiteral("Yeni Rapor"), [this] { yeniRapor(); }, QKeySequence(QStringLiteral("Ctrl+N")));
    eylemEkle(dosya, QStringLiteral("Yeni Text Rapor"), [this] { yeniTextRapor(); });
    eylemEkle(dosya, QStringLiteral("Yeni Fatura-Fis"), [this] { yeniFatura(); });
    eylemEkle(dosya, QStringLiteral("Yeni Text Fatura-Fis"), [this] { yeniTextFatura(); });
    eylemEkle(dosya, QStringLiteral("Dosya Ac"), [this] { dosyaAc(); }, QKeySequence(QStringLiteral("Ctrl+O")));
    eylemEkle(dosya, QStringLiteral("Kaydet"), [this] { kaydet(); }, QKeySequence(QStringLiteral("Ctrl+S")));
    eylemEkle(dosya, QStringLiteral("Farkli Kaydet"), [this] { farkliKaydet(); });
    dosya->addSeparator();
    eylemEkle(dosya, QStringLiteral("Kapat"), [this] { close(); });
    // These four have no shortcut here: the stage handles Ctrl+C, Ctrl+X, Ctrl+V and Delete
    // itself, so the keys act on components only while the stage has the focus. The actions are
    // kept in variables for reuse in the pop-up menu.
    QAction* kopyalaE = eylemEkle(duzen, QStringLiteral("Kopyala"), [this] { kopyala(); });
    QAction* kesE = eylemEkle(duzen, QStringLiteral("Kes"), [this] { kes(); });
    QAction* yapistirE = eylemEkle(duzen, QStringLiteral("Yapistir"), [this] { yapistir(); });
    QAction* silE = eylemEkle(duzen, QStringLiteral("Sil"), [this] { sil(); });

    // The command bar and the toolbox wrap onto further rows on a narrow
    // screen, so no button is cut off or hidden behind an arrow.
    auto* arac = new SaranAracCubugu(this);
    arac->setObjectName(QStringLiteral("KomutCubugu"));
    // Makes an action that appears only in the command bar; the menu has its own action for the
    // same work.
    const auto komut = [&](const QString& metin, std::function<void()> is, const QKeySequence& kisayol = {}) {
        QAction* a = eylemEkle(nullptr, metin, std::move(is), kisayol);
        arac->ekle(a);
        return a;
    };
    komut(QStringLiteral("Yeni rapor dosyasi olustur"), [this] { yeniRapor(); });
    komut(QStringLiteral("Rapor dosyasi ac"), [this] { dosyaAc(); });
    komut(QStringLiteral("Rapor dosyasini kaydet"), [this] { kaydet(); });
    arac->ayracEkle();
    komut(QStringLiteral("Secili nesneyi kes"), [this] { kes(); });
    komut(QStringLiteral("Secili nesneyi kopyala"), [this] { kopyala(); });
    // Shares the menu's action, so both places always have the same state.
    arac->ekle(yapistirE);
    komut(QStringLiteral("Onizleme (Ctrl+P)"), [this] { onizleme(); }, QKeySequence(QStringLiteral("Ctrl+P")));
    arac->ayracEkle();
    // The handler is empty because the work hangs on toggled(), connected further down once the
    // stage exists. Starting checked matches the stage's own defaults: rulers on and 8-pixel
    // steps.
    QAction* cetvel = komut(QStringLiteral("Cetvel goster"), [] {});
    cetvel->setCheckable(true);
    cetvel->setChecked(true);
    QAction* kilavuz = komut(QStringLiteral("Kilavuza hizala"), [] {});
    kilavuz->setCheckable(true);
    kilavuz->setChecked(true);
    arac->ayracEkle();
    komut(QStringLiteral("Ye&ni Sayfa"), [this] { yeniSayfa(); });
    komut(QStringLiteral("Sayfayi &Sil"), [this] { sayfaSil(); });
    komut(QStringLiteral("&Etiket Ayarla"), [this] { etiketAyarla(); });
    komut(QStringLiteral("&Kapat"), [this] { close(); });
    ana->addWidget(arac);

    auto* kutu = new SaranAracCubugu(this);
    kutu->setObjectName(QStringLiteral("AracKutusu"));
    araclariKur(kutu);
    ana->addWidget(kutu);

    auto* orta = new QHBoxLayout;
    ana->addLayout(orta, 1);

    // Left: the components list over the inspector's panel.
    auto* sol = new QWidget(this);
    sol->setFixedWidth(260);
    auto* solDuzen = new QVBoxLayout(sol);
    solDuzen->setContentsMargins(5, 5, 5, 5);
    m_liste = new QComboBox(sol);
    m_liste->setObjectName(QStringLiteral("BilesenListesi"));
    m_secimSayisi = new QLabel(sol);
    m_secimSayisi->hide();
    // An empty panel that only reserves the place for the inspector.
    m_denetciYuvasi = new QWidget(sol);
    m_denetciYuvasi->setObjectName(QStringLiteral("DenetciPaneli"));
    solDuzen->addWidget(m_liste);
    solDuzen->addWidget(m_secimSayisi);
    solDuzen->addWidget(m_denetciYuvasi, 1);
    orta->addWidget(sol);
    connect(m_liste, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Ignores changes made by the code itself, the -1 of an empty list, and an index beyond
        // the stored paths.
        if (m_listeDolduruluyor || i < 0 || i >= int(m_listeYollari.size()))
            return;
        // An item not named yet has an empty entry, which selects nothing.
        if (m_liste->itemText(i).isEmpty())
            return;
        // The list entry and its path share one index, so the path is taken directly. Only the
        // stage is redrawn, since the list already shows the choice.
        m_belge.sec({m_listeYollari[std::size_t(i)]});
        sahneyiYenile();
        secimBildir();
    });

    // Centre: page tabs over the stage.
    auto* merkez = new QVBoxLayout;
    m_sekmeler = new QTabBar(this);
    // A first tab to start with; tasarimOkundu() replaces it with the design's page names.
    m_sekmeler->addTab(QStringLiteral("Sayfa 1"));
    // The stage keeps a reference to m_belge, so both work on the same document and selection.
    m_sahne = new DizaynSahnesi(m_belge, this);
    merkez->addWidget(m_sekmeler);
    merkez->addWidget(m_sahne, 1);
    orta->addLayout(merkez, 1);
    connect(m_sekmeler, &QTabBar::currentChanged, this, [this](int i) {
        if (!m_listeDolduruluyor)
            sekmeyiGoster(i);
    });
    // Connected only now because both actions were made before the stage.
    connect(cetvel, &QAction::toggled, m_sahne, &DizaynSahnesi::setCetvel);
    connect(kilavuz, &QAction::toggled, m_sahne, &DizaynSahnesi::setKilavuz);

    // Right: the alignment tool bar.
    m_hizalamaCubugu = new QToolBar(this);
    m_hizalamaCubugu->setOrientation(Qt::Vertical);
    m_hizalamaCubugu->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const std::pair<const char*, HizalamaAraci> hizalamalar[] = {
        {"Sol tarafa hizala", HizalamaAraci::SolTaraf},
        {"Yatay olarak hizala", HizalamaAraci::YatayHizala},
        {"Yatay olarak ortala", HizalamaAraci::YatayOrtala},
        {"Yatay olarak esit aralik ver", HizalamaAraci::YatayEsitAralik},
        {"Sag tarafa hizala", HizalamaAraci::SagTaraf},
        {"Ust tarafa hizala", HizalamaAraci::UstTaraf},
        {"Dikey olarak hizala", HizalamaAraci::DikeyHizala},
        {"Dikey olarak ortala", HizalamaAraci::DikeyOrtala},
        {"Dikey olarak esit bosluk ver", HizalamaAraci::DikeyEsitBosluk},
        {"Alt tarafa hizala", HizalamaAraci::AltTaraf}};
    // The value is copied into the function, as the table and the loop variable are gone by the
    // time the action runs.
    for (const auto& [metin, hiza] : hizalamalar)
        eylemEkle(m_hizalamaCubugu, QString::fromLatin1(metin), [this, h = hiza] { hizala(h); });
    orta->addWidget(m_hizalamaCubugu);

    auto* durumCubugu = new QStatusBar(this);
    m_durum = new QLabel(durumCubugu);
    durumCubugu->addWidget(m_durum, 1);
    ana->addWidget(durumCubugu);

    // The stage's pop-up menu.
    m_ogeMenusu = new QMenu(this);
    eylemEkle(m_ogeMenusu, QStringLiteral("One Getir"), [this] { oneGetir(); });
    eylemEkle(m_ogeMenusu, QStringLiteral("Arkaya Gonder"), [this] { arkayaGonder(); });
    m_ogeMenusu->addSeparator();
    m_ogeMenusu->addActions({kopyalaE, kesE, yapistirE, silE});
    m_ogeMenusu->addSeparator();
    eylemEkle(m_ogeMenusu, QStringLiteral("Otomatik Karakter No"), [this] { otomatikKarakterNo(); });
    m_sahne->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the stage's coordinates, while popup() wants screen coordinates.
    connect(m_sahne, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_ogeMenusu->popup(m_sahne->mapToGlobal(p)); });

    // After an edit the stage emits tasarimDegisti() first and secimDegisti() second, so the list
    // is already refilled when the selection is looked up in it.
    connect(m_sahne, &DizaynSahnesi::secimDegisti, this, [this] {
        listeyiSec();
        secimBildir();
    });
    connect(m_sahne, &DizaynSahnesi::tasarimDegisti, this, [this] {
        listeyiDoldur();
        durumuYaz();
    });
    // Checking the action emits no triggered(), so this does not call back into the stage, which
    // has already dropped its tool.
    connect(m_sahne, &DizaynSahnesi::aracBitti, this, [this] { m_secmeModu->setChecked(true); });
    connect(m_sahne, &DizaynSahnesi::kopyalaIstendi, this, [this] { kopyala(); });
    connect(m_sahne, &DizaynSahnesi::kesIstendi, this, [this] { kes(); });
    connect(m_sahne, &DizaynSahnesi::yapistirIstendi, this, [this] { yapistir(); });
    connect(m_sahne, &DizaynSahnesi::silIstendi, this, [this] { sil(); });
}

void TDizaynAnaF::araclariKur(SaranAracCubugu* kutu)
{
    m_aracGrubu = new QActionGroup(this);
    // Exactly one tool is checked at a time; choosing one releases the one before.
    m_aracGrubu->setExclusive(true);
    const auto aracEkle = [&](const QString& metin, std::optional<C> sinif, const QString& anahtar) {
        auto* a = new QAction(metin, this);
        a->setToolTip(metin);
        a->setCheckable(true);
        // Tools stay disabled until showEvent() and dugmeleriAyarla() release those that suit the
        // design.
        a->setEnabled(false);
        m_aracGrubu->addAction(a);
        kutu->ekle(a);
        // Stored under a separate key because captions repeat: "Sistem bilgisi ekle" exists for
        // graphic and for text designs, and the "Metin: " prefix keeps the second from replacing
        // the first.
        m_eylemler[anahtar] = a;
        if (sinif)
            m_aracSiniflari[a] = *sinif;
        // An empty class means selection mode, so the same connection serves both the selection
        // button and the tools.
        connect(a, &QAction::triggered, this, [this, sinif] { m_sahne->setArac(sinif); });
        return a;
    };
    m_secmeModu = aracEkle(QStringLiteral("Secme modu"), std::nullopt, QStringLiteral("Secme modu"));
    m_secmeModu->setChecked(true);
    const std::pair<const char*, C> grafik[] = {
        {"Metin ekle", C::QRLabel},
        {"Dikey metin ekle", C::VnQrLabel},
        {"Veri alani ekle", C::QRDBText},
        {"DB baglantili dikey metin ekle", C::VnQrDBText},
        {"Expression ekle", C::QRExpr},
        {"Sistem bilgisi ekle", C::QRSysData},
        {"Cok satirli metin ekle", C::QRMemo},
        {"Sekil ekle", C::QRShape},
        {"Resim ekle", C::QRImage},
        {"DB Resim ekle", C::QRDBImage},
        {"Alt detay ekle", C::QRSubDetail},
        {"Band ekle", C::QRBand},
        {"DB baglantili barkod ekle", C::StDbBarCode},
        {"Barkod ekle", C::StBarCode}};
    for (const auto& [metin, sinif] : grafik)
        m_grafikAraclari.push_back(aracEkle(QString::fromLatin1(metin), sinif, QString::fromLatin1(metin)));
    kutu->ayracEkle();
    const std::pair<const char*, C> metinAraclari[] = {{"Data alani veya metin ekle", C::ZRLabel},
                                                       {"Sistem bilgisi ekle", C::ZRSystemLabel},
                                                       {"Toplam Deger Alani Ekle", C::ZRTotalLabel}};
    for (const auto& [metin, sinif] : metinAraclari)
        m_metinAraclari.push_back(aracEkle(QString::fromLatin1(metin), sinif,
                                           QStringLiteral("Metin: ") + QString::fromLatin1(metin)));
}

// ------------------------------------------------------------- show, close

void TDizaynAnaF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can receive further show events, for example after being hidden. Reading the file
    // again would replace the design being edited.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    if (m_servis)
        setWindowTitle(m_servis->host().Caption());
    // Enables all tools for now; tasarimOkundu() below ends in dugmeleriAyarla(), which narrows
    // them to the design's kind. That step needs m_gosterildi to be set already.
    for (QAction* a : m_aracGrubu->actions())
        a->setEnabled(true);
    const QString yol = m_acilacakYol;
    // Compares the file name alone, in any folder and ignoring case. The test comes before the one
    // for existence, so even an existing file of this name starts a new text design.
    if (QFileInfo(yol).fileName().compare(kBosMetinDizayni, Qt::CaseInsensitive) == 0) {
        m_belge.yeniTasarim(DesignKind::Text);
        // Without a path, the first save asks for a file name.
        m_belge.setYol(QString());
    } else if (!yol.isEmpty() && QFileInfo::exists(yol)) {
        try {
            m_belge.ac(yol);
        } catch (const DesignFileError& e) {
            // A file that cannot be read is reported, and the window still opens with the document
            // as it stands.
            bilgiVer(this, windowTitle(), e.message());
        }
    } else {
        // The first save writes the new design to the path given.
        m_belge.setYol(yol);
    }
    tasarimOkundu();
    durumuYaz();
}

void TDizaynAnaF::reject()
{
    // Escape reaches a dialog as reject(), which would hide it at once; going through close()
    // brings up the save question first.
    close();
}

void TDizaynAnaF::closeEvent(QCloseEvent* event)
{
    if (!kaydetmeSorusu()) {
        // An ignored close event keeps the window open, after a cancel or a failed save.
        event->ignore();
        return;
    }
    // Changes the user chose not to save are dropped here, so a second close would not ask about
    // them again.
    m_belge.setDegisti(false);
    event->accept();
    // Ends the exec() loop of dizaynAc(). The result is Rejected whether or not the design was
    // saved.
    QDialog::done(QDialog::Rejected);
}

// --------------------------------------------------------- save question

bool TDizaynAnaF::kaydetmeSorusu()
{
    // KaydetmeSorusu decides which step comes next; this loop carries the step out and reports the
    // outcome back to it. True means the caller may go on and replace or close the design, false
    // means it must leave everything as it is.
    KaydetmeSorusu soru(m_belge.degisti(), m_belge.yol());
    while (true) {
        switch (soru.adim()) {
        case KaydetmeSorusu::Adim::Sor: {
            platform::ui::MessageRequest r;
            r.caption = windowTitle();
            r.text = kKaydetmeSorusu;
            r.icon = platform::ui::MessageIcon::Information;
            r.buttons = {platform::ui::mrYes, platform::ui::mrNo, platform::ui::mrCancel};
            r.parent = this;
            const int cevap = dialogPresenter().message(r);
            // Any answer other than yes or no counts as a cancel.
            soru.cevapla(cevap == platform::ui::mrYes  ? SoruCevabi::Evet
                         : cevap == platform::ui::mrNo ? SoruCevabi::Hayir
                                                       : SoruCevabi::Iptal);
            break;
        }
        case KaydetmeSorusu::Adim::DosyaAdiSor:
            // A cancelled file dialog hands over an empty name.
            soru.dosyaAdiSecildi(kaydetmeYoluSor());
            break;
        case KaydetmeSorusu::Adim::Yaz:
            // yaz() has already told the user about a failure, so only the result is passed on
            // here.
            soru.yazildi(yaz(soru.yol()));
            break;
        case KaydetmeSorusu::Adim::Devam:
            return true;
        case KaydetmeSorusu::Adim::Dur:
            return false;
        }
    }
}

QString TDizaynAnaF::kaydetmeYoluSor()
{
    platform::ui::FileRequest r;
    r.kind = platform::ui::FileRequest::Kind::Save;
    r.filter = kDosyaSuzgeci;
    r.defaultSuffix = QStringLiteral("arp");
    // The present path is offered as a suggestion; it is empty for a design never saved.
    r.fileName = m_belge.yol();
    r.parent = this;
    const QStringList secilen = dialogPresenter().chooseFiles(r);
    // An empty string means the user cancelled, and both save commands test for it.
    return secilen.isEmpty() ? QString() : secilen.front();
}

bool TDizaynAnaF::yaz(const QString& yol)
{
    try {
        m_belge.kaydet(yol);
    } catch (const DesignFileError& e) {
        bilgiVer(this, windowTitle(), e.message());
        return false;
    }
    // The file exists now, so the status line can show its path.
    durumuYaz();
    return true;
}

// ------------------------------------------------------------ file commands

void TDizaynAnaF::yeniTasarim(DesignKind tur, bool fatura)
{
    // Asked before anything is touched, so a cancel keeps the open design.
    if (!kaydetmeSorusu())
        return;
    m_belge.yeniTasarim(tur);
    m_belge.setYol(QString());
    if (fatura)
        m_belge.faturaYap();
    // A new design with its default values is not a change of the user's.
    m_belge.setDegisti(false);
    tasarimOkundu();
    durumuYaz();
    // The routine runs last, with the new design already on the stage. It edits the current page
    // in place and returns true for a change, which then marks the design as changed again. The
    // page is used without a test, so a new design must have one.
    if (fatura && faturaAyarRutini() && faturaAyarRutini()(this, *m_belge.bilesen({m_belge.gecerliSayfa()})))
        inspectorChanged();
}

void TDizaynAnaF::yeniRapor() { yeniTasarim(DesignKind::Graphic, false); }
void TDizaynAnaF::yeniTextRapor() { yeniTasarim(DesignKind::Text, false); }
void TDizaynAnaF::yeniFatura() { yeniTasarim(DesignKind::Graphic, true); }
void TDizaynAnaF::yeniTextFatura() { yeniTasarim(DesignKind::Text, true); }

void TDizaynAnaF::dosyaAc()
{
    // The save question comes before the file dialog, so a "yes" has saved the design even if no
    // file is then chosen.
    if (!kaydetmeSorusu())
        return;
    platform::ui::FileRequest r;
    r.kind = platform::ui::FileRequest::Kind::Open;
    r.filter = kDosyaSuzgeci;
    r.defaultSuffix = QStringLiteral("arp");
    r.parent = this;
    const QStringList secilen = dialogPresenter().chooseFiles(r);
    if (secilen.isEmpty())
        return;
    try {
        m_belge.ac(secilen.front());
    } catch (const DesignFileError& e) {
        // The open design stays as it was.
        bilgiVer(this, windowTitle(), e.message());
        return;
    }
    // Tabs, stage, list and buttons all depend on the design just read, so everything is filled
    // again.
    tasarimOkundu();
    durumuYaz();
}

bool TDizaynAnaF::kaydet()
{
    QString yol = m_belge.yol();
    if (yol.isEmpty())
        yol = kaydetmeYoluSor();
    // False for a cancelled file dialog as well as for a failed write.
    if (yol.isEmpty() || !yaz(yol))
        return false;
    // The components list goes to the page of the current tab.
    if (m_belge.gecerliSayfa() >= 0)
        m_belge.sec({{m_belge.gecerliSayfa()}});
    sahneyiYenile();
    listeyiDoldur();
    secimBildir();
    return true;
}

bool TDizaynAnaF::farkliKaydet()
{
    const QString yol = kaydetmeYoluSor();
    // Unlike kaydet(), this always asks for a name and leaves the selection as it is.
    return !yol.isEmpty() && yaz(yol);
}

void TDizaynAnaF::onizleme()
{
    // The preview prints from the file, not from memory, so unsaved edits would be missing from
    // it; a design without an existing, up-to-date file is turned away.
    if (m_belge.yol().isEmpty() || m_belge.degisti() || !QFileInfo::exists(m_belge.yol())) {
        bilgiVer(this, QStringLiteral("Bilgi"), QStringLiteral("Oncelikle raporu kaydetmelisiniz."));
        return;
    }
    ReportJob is;
    is.designFile = m_belge.yol();
    is.output = ReportOutput::Preview;
    is.mode = outputModeText(ReportOutput::Preview);
    if (m_servis) {
        reportEngine().run(*m_servis, is);
        return;
    }
    // Without a service from the caller, a local one lives just long enough for this run.
    TVnRapor yedek;
    reportEngine().run(yedek, is);
}

// ------------------------------------------------------------ edit commands

void TDizaynAnaF::kopyala()
{
    const QByteArray bayt = m_belge.secimiKopyala();
    // With nothing copied, the earlier clipboard content is left in place.
    if (bayt.isEmpty())
        return;
    // A copy kept in the window, so pasting works here even when the system clipboard is
    // unavailable or holds something else by then.
    m_yerelPano = bayt;
    if (QClipboard* pano = QApplication::clipboard()) {
        auto* veri = new QMimeData;
        veri->setData(kBilesenMimeTuru, bayt);
        // The clipboard takes ownership of the data object, so it is not deleted here.
        pano->setMimeData(veri);
    }
}

void TDizaynAnaF::kes()
{
    // Must come first, since sil() removes the very components being copied.
    kopyala();
    sil();
}

void TDizaynAnaF::yapistir()
{
    // The window's own copy is only the fallback: components on the system clipboard win, which
    // also allows pasting from another designer window.
    QByteArray bayt = m_yerelPano;
    if (QClipboard* pano = QApplication::clipboard())
        if (const QMimeData* veri = pano->mimeData(); veri && veri->hasFormat(kBilesenMimeTuru))
            bayt = veri->data(kBilesenMimeTuru);
    // An empty result means nothing was inserted, so the views need no refresh.
    if (m_belge.yapistir(bayt, m_belge.hedefBant()).empty())
        return;
    sahneyiYenile();
    listeyiDoldur();
    secimBildir();
}

void TDizaynAnaF::sil()
{
    m_belge.secimiSil();
    sahneyiYenile();
    // Paths are made of child indices, so a deletion shifts the later siblings; without a refill
    // m_listeYollari would point to other components.
    listeyiDoldur();
    secimBildir();
}

void TDizaynAnaF::oneGetir()
{
    m_belge.oneGetir();
    // Goes through the full refresh, which also marks the design as changed.
    inspectorChanged();
}

void TDizaynAnaF::arkayaGonder()
{
    m_belge.arkayaGonder();
    inspectorChanged();
}

void TDizaynAnaF::otomatikKarakterNo()
{
    m_belge.otomatikKarakterNo();
    secimBildir();
}

void TDizaynAnaF::hizala(HizalamaAraci arac)
{
    m_belge.hizala(arac);
    sahneyiYenile();
    secimBildir();
}

// ------------------------------------------------------------------- pages

void TDizaynAnaF::yeniSayfa()
{
    m_belge.secimiTemizle();
    m_belge.yeniSayfa();
    // The tab has to exist before sekmeyiGoster() can make it current.
    sekmeleriDoldur();
    sekmeyiGoster(m_belge.gecerliSekme());
}

void TDizaynAnaF::sayfaSil()
{
    const int sekme = m_sekmeler->currentIndex();
    // The first page cannot be deleted; -1, no current tab, is turned away as well.
    if (sekme <= 0)
        return;
    platform::ui::MessageRequest r;
    r.caption = QStringLiteral("Soru");
    r.text = QStringLiteral("Bu sayfayi silmek istediginizden emin misiniz?");
    r.icon = platform::ui::MessageIcon::Question;
    r.buttons = {platform::ui::mrYes, platform::ui::mrNo};
    r.parent = this;
    if (dialogPresenter().message(r) != platform::ui::mrYes)
        return;
    if (!m_belge.sayfaSil(sekme))
        return;
    sekmeleriDoldur();
    // The deleted page's tab is gone, so the first page is shown.
    sekmeyiGoster(0);
}

void TDizaynAnaF::etiketAyarla()
{
    Component* sayfa = m_belge.bilesen({m_belge.gecerliSayfa()});
    // Label settings need a current page, a graphic design and an installed routine.
    if (!sayfa || m_belge.metin() || !etiketAyarRutini())
        return;
    // The routine edits the page in place and returns true if it changed something; only then is
    // the design refreshed and marked.
    if (etiketAyarRutini()(this, *sayfa))
        inspectorChanged();
}

void TDizaynAnaF::sekmeyiGoster(int sekme)
{
    m_belge.sekmeyiGoster(sekme);
    // setCurrentIndex() emits currentChanged(), whose handler would call this function again
    // without the flag.
    m_listeDolduruluyor = true;
    m_sekmeler->setCurrentIndex(sekme);
    m_listeDolduruluyor = false;
    sahneyiYenile();
    // Follows the document's switch to the new page, so the list is read from that page's state.
    listeyiDoldur();
    dugmeleriAyarla();
    secimBildir();
}

void TDizaynAnaF::tasarimOkundu()
{
    sekmeleriDoldur();
    // A design without a current tab reports a negative index; the first tab is used then.
    sekmeyiGoster(std::max(0, m_belge.gecerliSekme()));
}

void TDizaynAnaF::sekmeleriDoldur()
{
    // Removing and adding tabs moves the current index and emits signals, which the flag silences.
    // The chosen tab is lost on the way, so callers set it again afterwards.
    m_listeDolduruluyor = true;
    while (m_sekmeler->count() > 0)
        m_sekmeler->removeTab(0);
    for (const QString& ad : m_belge.sayfaAdlari())
        m_sekmeler->addTab(ad);
    m_listeDolduruluyor = false;
}

// ---------------------------------------------------- lists, buttons, stage

void TDizaynAnaF::listeyiDoldur()
{
    m_listeDolduruluyor = true;
    m_liste->clear();
    // Kept parallel to the combo box: entry i of the box belongs to path i here, so both must
    // always be refilled together.
    m_listeYollari = m_belge.bilesenListesi();
    QStringList adlar;
    for (const BilesenYolu& yol : m_listeYollari)
        adlar << m_belge.bilesen(yol)->name();
    m_liste->addItems(adlar);
    // Cleared before listeyiSec(), which sets and clears the flag itself.
    m_listeDolduruluyor = false;
    listeyiSec();
}

void TDizaynAnaF::listeyiSec()
{
    const std::vector<BilesenYolu>& secim = m_belge.secim();
    // With several components selected, a label with their number takes the place of the list,
    // which can show only one entry.
    m_liste->setVisible(secim.size() <= 1);
    m_secimSayisi->setVisible(secim.size() > 1);
    m_secimSayisi->setText(QStringLiteral("%1 adet nesne secili").arg(secim.size()));
    if (secim.size() != 1)
        return;
    const auto bulunan = std::find(m_listeYollari.begin(), m_listeYollari.end(), secim.front());
    m_listeDolduruluyor = true;
    // A selected component missing from the list gives -1, which leaves the box without a current
    // entry.
    m_liste->setCurrentIndex(bulunan == m_listeYollari.end() ? -1 : int(bulunan - m_listeYollari.begin()));
    m_listeDolduruluyor = false;
}

void TDizaynAnaF::dugmeleriAyarla()
{
    const DugmeDurumu d = dugmeDurumu(m_belge.tur(), m_belge.fatura());
    m_hizalamaCubugu->setVisible(d.hizalamaCubugu);
    // These captions are lookup keys and must stay the same as in kur(); a mismatch would give a
    // null action.
    eylem(QStringLiteral("&Etiket Ayarla"))->setVisible(d.etiketAyarla);
    eylem(QStringLiteral("Ye&ni Sayfa"))->setVisible(d.yeniSayfa);
    eylem(QStringLiteral("Sayfayi &Sil"))->setVisible(d.sayfaSil);
    // Before the first show the tools stay disabled whatever the design's kind.
    const bool tasarlaniyor = m_gosterildi;
    for (QAction* a : m_grafikAraclari)
        a->setEnabled(tasarlaniyor && d.grafikAraclari);
    for (QAction* a : m_metinAraclari)
        a->setEnabled(tasarlaniyor && d.metinAraclari);
    eylem(QStringLiteral("Cetvel goster"))->setEnabled(d.grafikAraclari);
    eylem(QStringLiteral("Kilavuza hizala"))->setEnabled(d.grafikAraclari);
    // Refreshing the buttons also returns to selection mode. Checking the action does not trigger
    // it, so the stage's tool is cleared separately.
    m_secmeModu->setChecked(true);
    m_sahne->setArac(std::nullopt);
}

void TDizaynAnaF::sahneyiYenile()
{
    m_sahne->yenidenKur();
}

QList<Component*> TDizaynAnaF::seciliBilesenler()
{
    // The pointers lead into the design, whose components hold their children in vectors, so
    // adding or removing components can make them invalid. Receivers should use the latest list
    // sent and not keep an older one.
    QList<Component*> secili;
    for (const BilesenYolu& yol : m_belge.secim())
        if (Component* c = m_belge.bilesen(yol))
            secili << c;
    return secili;
}

void TDizaynAnaF::secimBildir()
{
    emit selectionChanged(seciliBilesenler());
}

void TDizaynAnaF::inspectorChanged()
{
    // A caption, font, turn or the switch itself changed: items that size
    // themselves take their text's size at once, as they print.
    for (Component* c : seciliBilesenler())
        metneUydur(*c);
    // Worked out after the items took their new size, but shown only at the end, when the stage
    // behind the message is already up to date.
    const QString tasan = bandinDisinaTasan();
    m_belge.setDegisti(true);
    sahneyiYenile();
    listeyiDoldur();
    // A page may have been renamed, so the tabs are rebuilt too and the current one is chosen
    // again with signals silenced.
    sekmeleriDoldur();
    m_listeDolduruluyor = true;
    m_sekmeler->setCurrentIndex(std::max(0, m_belge.gecerliSekme()));
    m_listeDolduruluyor = false;
    // Also drops a chosen tool, so an edit in the inspector ends in selection mode.
    dugmeleriAyarla();
    secimBildir();
    if (!tasan.isEmpty())
        bilgiVer(this, QStringLiteral("Bilgi"), tasan);
}

// What is told of the first selected item that runs out of its band.
QString TDizaynAnaF::bandinDisinaTasan() const
{
    for (const BilesenYolu& yol : m_belge.secim()) {
        // A single index is a page, which has no band around it.
        if (yol.size() < 2)
            continue;
        const Component* oge = m_belge.bilesen(yol);
        // The path without its last index is the parent: {0, 2, 1} gives {0, 2}.
        const Component* bant = m_belge.bilesen(BilesenYolu(yol.begin(), yol.end() - 1));
        if (!oge || !bant || bant->info().role != ClassRole::Band)
            continue;
        if (const QString notice = engine::bandOverflowNotice(*oge, *bant); !notice.isEmpty())
            return notice;
    }
    return {};
}

void TDizaynAnaF::ekraniKapla()
{
    platform::ui::coverAvailableScreen(*this);
}

QString TDizaynAnaF::durumMetni() const
{
    return m_durum->text();
}

void TDizaynAnaF::durumuYaz()
{
    // A path that does not exist yet is not shown until it is written.
    const QString yol = m_belge.yol();
    // An empty path does not exist either, so a new design leaves the status line blank.
    m_durum->setText(QFileInfo::exists(yol) ? yol : QString());
}

// -------------------------------------------------------------- opening

void dizaynAc(TVnRapor* servis, const QString& dosyaYolu, QWidget* parent)
{
    TDizaynAnaF form(parent ? parent : QApplication::activeWindow());
    // Path and service must be set before exec(), because the first show event reads both.
    form.setDosyaYolu(dosyaYolu);
    form.setRaporServisi(servis);
    form.ekraniKapla();
    form.exec();
    // The service belongs to the caller, so the form lets go of it once the dialog has ended.
    form.setRaporServisi(nullptr);
}

} // namespace kurs::reports::designer
