/*
 * Asks the service for the latest program version in a dialog and offers the way to the update.
 * The constructor builds the pages, shows the waiting text and starts a short timer; the timer
 * sends the query, and the answer either fills the labels and picks a button row or, on failure,
 * shows a message and cancels the dialog. m_bilgi brings in the input and later takes the answer's
 * download link, which guncellemeAdresi() uses together with m_kullanilan, so the address is
 * complete only after an answer. The automatic check settings are read at the first show and saved
 * in done().
 */
#include "kurs/online/ui/SurumKontrolF.h"

#include "kurs/components/services/UrlOpener.h"
#include "kurs/desktop/AdDegerListesi.h"
#include "kurs/online/PencereYeri.h"
#include "kurs/online/ServisIstemcisi.h"
#include "kurs/online/SurumKarsilastirma.h"
#include "platform/uicore/DialogPresenter.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace kurs::online {

namespace {
const QByteArray kSurumTarayiciKimligi = "Mozilla/3.0 (compatible; Indy Library)";
constexpr int kEnAzGun = 7;
constexpr int kEnCokGun = 30;

QLabel* degerEtiketi(QWidget* sahip, const char* ad)
{
    auto* l = new QLabel(sahip);
    l->setObjectName(QString::fromLatin1(ad));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}
} // namespace

// The parameter is moved into m_bilgi, so the body must read m_bilgi and no longer bilgi. The
// client is a child of the dialog and is deleted with it.
TSurumKontrolF::TSurumKontrolF(SurumKontrolBilgisi bilgi, QWidget* parent)
    : BaseDialog(parent), m_bilgi(std::move(bilgi)), m_istemci(new ServisIstemcisi(this))
{
    setObjectName(QStringLiteral("SurumKontrolF"));
    setWindowTitle(m_bilgi.baslik);
    m_istemci->setZamanAsimiMs(m_bilgi.zamanAsimiMs);
    m_istemci->setEkGuvenilenler(m_bilgi.ekGuvenilenler);

    auto* ana = new QVBoxLayout(this);
    // The title strip: the picture under the centred title (one grid cell holds both).
    auto* serit = new QWidget(this);
    auto* seritIzgara = new QGridLayout(serit);
    seritIzgara->setContentsMargins(0, 0, 0, 0);
    auto* resim = new QLabel(serit);
    resim->setObjectName(QStringLiteral("ImageTitle"));
    resim->setPixmap(m_bilgi.resim);
    resim->setScaledContents(true);
    resim->setMinimumHeight(36);
    // Without a picture the least and greatest heights are both 36, which fixes the strip; with
    // one it may grow to 60.
    resim->setMaximumHeight(m_bilgi.resim.isNull() ? 36 : 60);
    // Must be created after the picture: a later sibling lies on top, so the title stays visible
    // in the shared cell.
    auto* baslik = new QLabel(QStringLiteral("Sürüm Kontrol"), serit);
    baslik->setObjectName(QStringLiteral("LabelBaslik"));
    baslik->setAlignment(Qt::AlignCenter);
    QFont yazi = baslik->font();
    yazi.setBold(true);
    yazi.setPointSizeF(yazi.pointSizeF() * 1.4);
    baslik->setFont(yazi);
    seritIzgara->addWidget(resim, 0, 0);
    seritIzgara->addWidget(baslik, 0, 0);
    ana->addWidget(serit);

    m_yigin = new QStackedWidget(this);
    PageControl1 = new QTabWidget(m_yigin);
    TabSurum = new QWidget(PageControl1);
    auto* form = new QFormLayout(TabSurum);
    LabelUretici = degerEtiketi(TabSurum, "LabelUretici");
    LabelProgramAdi = degerEtiketi(TabSurum, "LabelProgramAdi");
    LabelProgramKodu = degerEtiketi(TabSurum, "LabelProgramKodu");
    LabelSonSurum = degerEtiketi(TabSurum, "LabelSonSurum");
    LabelKullanilan = degerEtiketi(TabSurum, "LabelKullanilan");
    LabelDurum = degerEtiketi(TabSurum, "LabelDurum");
    form->addRow(QStringLiteral("Üretici Firma "), LabelUretici);
    form->addRow(QStringLiteral("Programın Adı "), LabelProgramAdi);
    form->addRow(QStringLiteral("Programın Kodu "), LabelProgramKodu);
    form->addRow(QStringLiteral("Programın Sürümü "), LabelSonSurum);
    form->addRow(QStringLiteral("Kullanılan Sürüm "), LabelKullanilan);
    form->addRow(QStringLiteral("Durum "), LabelDurum);
    PageControl1->addTab(TabSurum, QStringLiteral("Sürüm Kontrol"));

    TabOto = new QWidget(PageControl1);
    auto* oto = new QVBoxLayout(TabOto);
    CheckOto = new QCheckBox(QStringLiteral("Güncel Sürümü Otomatik Kontrol Et"), TabOto);
    GroupAralik = new QGroupBox(QStringLiteral("Kontrol Aralığı (Gün)"), TabOto);
    auto* aralik = new QHBoxLayout(GroupAralik);
    TrackAralik = new QSlider(Qt::Horizontal, GroupAralik);
    TrackAralik->setRange(kEnAzGun, kEnCokGun);
    LabelAralik = new QLabel(GroupAralik);
    aralik->addWidget(TrackAralik);
    aralik->addWidget(LabelAralik);
    oto->addWidget(CheckOto);
    oto->addWidget(GroupAralik);
    oto->addStretch();
    // toggled comes only when the state changes, so the group has to be hidden by hand to match
    // the box, which starts unchecked.
    GroupAralik->setVisible(false);
    connect(CheckOto, &QCheckBox::toggled, GroupAralik, &QWidget::setVisible);
    connect(TrackAralik, &QSlider::valueChanged, LabelAralik,
            [this](int v) { LabelAralik->setText(QString::number(v)); });
    // The page's controls are created even when the tab is not offered, because showEvent() and
    // ayarlariYaz() use them regardless. A page that is not added remains a plain child of the tab
    // widget and has to be hidden, or it would appear on top of it.
    if (m_bilgi.otoKontrol)
        PageControl1->addTab(TabOto, QStringLiteral("Otomatik Kontrol Ayarları"));
    else
        TabOto->hide();

    PanelBekle = new QLabel(QStringLiteral("Lütfen Bekleyiniz..."), m_yigin);
    PanelBekle->setObjectName(QStringLiteral("PanelBekle"));
    PanelBekle->setAlignment(Qt::AlignCenter);
    m_yigin->addWidget(PageControl1);
    m_yigin->addWidget(PanelBekle);
    m_yigin->setCurrentWidget(PanelBekle);
    ana->addWidget(m_yigin, 1);

    PanelGuncelle = new QWidget(this);
    auto* g = new QHBoxLayout(PanelGuncelle);
    g->setContentsMargins(0, 0, 0, 0);
    BtnGuncelle = new QPushButton(QStringLiteral("Güncelle"), PanelGuncelle);
    BtnGuncelle->setToolTip(QStringLiteral("Güncelleme için siteye bağlan"));
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), PanelGuncelle);
    BtnKapat->setToolTip(QStringLiteral("Pencereyi kapat"));
    g->addStretch();
    g->addWidget(BtnGuncelle);
    g->addWidget(BtnKapat);
    PanelTamam = new QWidget(this);
    auto* t = new QHBoxLayout(PanelTamam);
    t->setContentsMargins(0, 0, 0, 0);
    BtnTamam = new QPushButton(QStringLiteral("Tamam"), PanelTamam);
    t->addStretch();
    t->addWidget(BtnTamam);
    ana->addWidget(PanelGuncelle);
    ana->addWidget(PanelTamam);
    // Which row applies is known only after the answer, so both stay hidden until sonucuGoster()
    // shows one of them.
    PanelGuncelle->hide();
    PanelTamam->hide();
    connect(BtnGuncelle, &QPushButton::clicked, this, &TSurumKontrolF::GuncelleClick);
    setButtonResult(BtnKapat, platform::ui::mrCancel);
    setButtonResult(BtnTamam, platform::ui::mrOk);
    setCancelButton(BtnKapat);

    resize(460, 300);
    // The timer starts here but can fire only once an event loop runs, so the query does not hold
    // up the construction of the dialog.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TSurumKontrolF::Timer1Timer);
    Timer1->start();
}

void TSurumKontrolF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    PageControl1->setCurrentIndex(0);
    // Without a settings file the box stays unchecked and the slider at its lowest value, 7.
    if (QFileInfo::exists(m_bilgi.ayarDosyasi)) {
        const desktop::AdDegerListesi ayar = desktop::AdDegerListesi::yukle(m_bilgi.ayarDosyasi);
        // The comparison is exact and matches what ayarlariYaz() writes; "true" or "1" would leave
        // the box unchecked.
        CheckOto->setChecked(ayar.deger(QStringLiteral("OTOKONTROL")) == QLatin1String("True"));
        bool tamam = false;
        const int gun = ayar.deger(QStringLiteral("ARALIK")).trimmed().toInt(&tamam);
        // Text that is not a number gives 7. Numbers outside the range are limited by the slider
        // itself: 90 becomes 30 and 0 becomes 7.
        TrackAralik->setValue(tamam ? gun : kEnAzGun);
    }
    // Setting the slider to the value it already has sends no valueChanged, so the label would
    // stay empty without this line.
    LabelAralik->setText(QString::number(TrackAralik->value()));
    // Centred on the screen and never larger than its work area.
    if (QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen()) {
        // The window is fitted with its frame, but resize() expects the size without it, so the
        // difference is taken off again.
        const QSize cerceve = frameGeometry().size() - size();
        const QRect r = ekranaSigdir(frameGeometry().size(), ekran->availableGeometry());
        resize(r.size() - cerceve);
        move(r.topLeft());
    }
}

void TSurumKontrolF::Timer1Timer()
{
    Timer1->stop();
    // Must be set before the answer arrives: sonucuGoster() compares it with the service's version
    // and guncellemeAdresi() puts it in the address.
    m_kullanilan = kullanilanSurum(m_bilgi.programSurumu);
    QUrl adres = m_bilgi.servisAdresi;
    // Starts from the query already in the address, so its parameters survive: "?x=1" with the
    // code KRS becomes "?x=1&prg=KRS".
    QUrlQuery sorgu(adres);
    sorgu.addQueryItem(QStringLiteral("prg"), m_bilgi.programKodu);
    adres.setQuery(sorgu);
    // The dialog may be deleted before the answer comes; the callback then finds a null pointer
    // and does nothing.
    QPointer<TSurumKontrolF> ben(this);
    m_istemci->getir(adres, kSurumTarayiciKimligi, [ben](const ServisCevabi& cevap) {
        if (!ben)
            return;
        if (!cevap.basarili) {
            platform::ui::MessageRequest kutu;
            kutu.caption = QStringLiteral("Bilgi");
            kutu.text = cevapHataMesaji(cevap);
            kutu.icon = platform::ui::MessageIcon::Information;
            kutu.parent = ben.data();
            platform::ui::dialogPresenter().message(kutu);
            // Tested a second time because the dialog may have been deleted while the message was
            // up.
            if (!ben)
                return;
            // The flag and the modal result are set before the signal, so its receivers find the
            // check finished. The dialog is not used after the signal, which leaves them free to
            // delete it.
            ben->m_bitti = true;
            ben->setModalResult(platform::ui::mrCancel);
            emit ben->kontrolTamamlandi();
            return;
        }
        ben->sonucuGoster(cevap.metin);
    });
}

void TSurumKontrolF::sonucuGoster(const QString& metin)
{
    const SurumCevabi cevap = surumCevabiOku(metin);
    // Replaces the address that came with m_bilgi even when the answer has no link;
    // guncellemeAdresi() then falls back to the news page.
    m_bilgi.indirmeAdresi = cevap.indirmeLinki;
    // With 1.9 in use, an answer of 1.10 leads to the update row. An answer without SURUM counts
    // as version 0, so the dialog reports the program as current and LabelSonSurum stays empty.
    const bool guncelle = guncellemeGerekli(m_kullanilan, cevap);
    LabelUretici->setText(m_bilgi.uretici);
    LabelProgramAdi->setText(m_bilgi.programAdi);
    LabelProgramKodu->setText(m_bilgi.programKodu);
    LabelSonSurum->setText(cevap.surum);
    LabelKullanilan->setText(m_kullanilan);
    LabelDurum->setText(guncelle ? QStringLiteral("Güncelleme Yapılmalı.")
                                 : QStringLiteral("Şu anda programın son sürümünü kullanmaktasınız."));
    // The two rows exclude each other, and the focus below goes to the button of the visible one.
    PanelGuncelle->setVisible(guncelle);
    PanelTamam->setVisible(!guncelle);
    m_yigin->setCurrentWidget(PageControl1);
    (guncelle ? BtnGuncelle : BtnTamam)->setFocus();
    m_bitti = true;
    emit kontrolTamamlandi();
}

QUrl TSurumKontrolF::guncellemeAdresi() const
{
    // A download link the service's rule refuses counts as none.
    const QUrl indir(m_bilgi.indirmeAdresi.trimmed());
    if (!m_bilgi.indirmeAdresi.trimmed().isEmpty() && cevapLinkiAcilabilir(indir, m_bilgi.servisAdresi))
        return indir;
    // The maker's product-news page on the service's own host.
    QUrl sayfa;
    sayfa.setScheme(m_bilgi.servisAdresi.scheme());
    sayfa.setHost(m_bilgi.servisAdresi.host());
    // port() is -1 when the service address names no port, and setPort(-1) then leaves it out here
    // as well.
    sayfa.setPort(m_bilgi.servisAdresi.port());
    sayfa.setPath(QStringLiteral("/programlar/guncelhaber.php"));
    // Encoding keeps characters such as & in the version from splitting the query: "1&2" is sent
    // as "1%262".
    sayfa.setQuery(QStringLiteral("id=&surum=") + QString::fromLatin1(QUrl::toPercentEncoding(m_kullanilan)));
    return sayfa;
}

void TSurumKontrolF::GuncelleClick()
{
    // The fallback page takes its scheme from the service address and is not tested in
    // guncellemeAdresi(), so the link rule is applied here to whichever address comes back. The
    // dialog stays open afterwards.
    const QUrl adres = guncellemeAdresi();
    if (cevapLinkiAcilabilir(adres, m_bilgi.servisAdresi))
        kurs::components::openAddress(adres);
}

void TSurumKontrolF::ayarlariYaz() const
{
    if (m_bilgi.ayarDosyasi.isEmpty())
        return;
    // The list starts empty instead of being loaded from the file, so what is saved holds just
    // these two settings.
    desktop::AdDegerListesi ayar;
    ayar.ayarla(QStringLiteral("OTOKONTROL"),
                CheckOto->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    ayar.ayarla(QStringLiteral("ARALIK"), QString::number(TrackAralik->value()));
    ayar.kaydet(m_bilgi.ayarDosyasi);
}

// The settings are written whatever the result is, so closing with cancel keeps a changed interval
// too, and so does the failure path if it ends here.
void TSurumKontrolF::done(int result)
{
    ayarlariYaz();
    BaseDialog::done(result);
}

} // namespace kurs::online
