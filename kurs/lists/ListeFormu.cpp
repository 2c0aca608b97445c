/*
 * Runs a list window from its first showing to its closing: it builds the controls, restores their
 * saved state, fills the list from a query and saves the state again. F2, F3 and Enter in a filter
 * box go through Filtrele to listeyiAc, which reopens the data set and remembers the lines in
 * m_listelenen. Derived forms add their pages, sort boxes and kept controls before or during the
 * first showing, because showEvent loads state and installs the Enter filters once. The data set
 * comes from outside and is closed here, not deleted.
 */
#include "kurs/lists/ListeFormu.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <type_traits>

#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/filters/VnFiltreEdit.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/GenelRutinler.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/lists/SatirDegisimi.h"
#include "kurs/ui/windows/BeklemePaneli.h"
#include "kurs/ui/windows/EtkinlikDegisimiTutucu.h"
#include "kurs/ui/filters/SiralamaAyarlari.h"
#include "platform/db/DataSet.h"
#include "platform/files/IniFile.h"
#include "platform/text/Utf8.h"

namespace kurs::lists {

using kurs::components::TVnWinButton;

// One set of hooks shared by the list forms, built on the first call. A hook may stay unset, so it
// is tested before it is called.
ListeHizmetleri& listeHizmetleri()
{
    static ListeHizmetleri hizmetler;
    return hizmetler;
}

namespace {

using platform::text::U;

template <typename Dugme>
Dugme* dugme(QWidget* sahip, const QString& ad, const QString& baslik, const QString& ipucu = {})
{
    auto* d = new Dugme(sahip);
    d->setObjectName(ad);
    d->setText(baslik);
    d->setToolTip(ipucu);
    // Decided at compile time: setAutoRaise is a QToolButton method, and the other button type
    // need not have one.
    if constexpr (std::is_same_v<Dugme, QToolButton>)
        d->setAutoRaise(true);
    return d;
}

// The key of a kept control in the form's settings file.
QString durumAnahtari(const QWidget* kontrol)
{
    // Combos are kept by index, the others by their checked state, so the start-up box is stored
    // as "CheckBoxDoluGelsin.Checked". Kept controls need object names that differ within the
    // form.
    if (qobject_cast<const QComboBox*>(kontrol))
        return kontrol->objectName() + QStringLiteral(".ItemIndex");
    return kontrol->objectName() + QStringLiteral(".Checked");
}

} // namespace

TListeFormu::TListeFormu(const QString& formAdi, const QString& baslik, platform::db::DataSet* veri,
                         platform::db::DataSource* kaynak, QWidget* parent)
    : BaseDialog(parent), m_veri(veri), m_kaynak(kaynak)
{
    // The name also makes the settings file and the section in it, so a form that is renamed no
    // longer finds its saved state.
    setObjectName(formAdi);
    setPosition(Position::MainFormCenter);
    setWindowState(windowState() | Qt::WindowMaximized);

    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(baslik);

    ToolButtonYazdir =
        dugme<QToolButton>(this, QStringLiteral("ToolButtonYazdir"), U("Yazdır"), U("Yazdır (F4)"));
    ToolButtonOzelRapor =
        dugme<QToolButton>(this, QStringLiteral("ToolButtonOzelRapor"), U("Özel Yazdır"), U("Özel Rapor"));
    ToolButtonTablo = dugme<QToolButton>(this, QStringLiteral("ToolButtonTablo"), QStringLiteral("Tablo"),
                                         U("Tablo İşlemleri (Tablo üstünde sağ Click)"));
    ToolButtonKapat = dugme<QToolButton>(this, QStringLiteral("ToolButtonKapat"), QStringLiteral("Kapat"),
                                         QStringLiteral("Kapat (Esc)"));
    // The lambdas call virtual methods at click time, so a derived form's override is reached
    // although the connection is made in the base constructor.
    connect(ToolButtonYazdir, &QAbstractButton::clicked, this, [this] { YazdirClick(); });
    connect(ToolButtonOzelRapor, &QAbstractButton::clicked, this, [this] { OzelRaporClick(); });
    connect(ToolButtonTablo, &QAbstractButton::clicked, this, [this] { TabloClick(); });
    setButtonResult(ToolButtonKapat, platform::ui::mrCancel);
    setCancelButton(ToolButtonKapat);
    // Two buttons, the stretch, two buttons: aracDugmesi counts on exactly two items standing
    // after the stretch.
    AracCubugu = new QHBoxLayout;
    AracCubugu->addWidget(ToolButtonYazdir);
    AracCubugu->addWidget(ToolButtonOzelRapor);
    AracCubugu->addStretch(1);
    AracCubugu->addWidget(ToolButtonTablo);
    AracCubugu->addWidget(ToolButtonKapat);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    BtnFiltrele = dugme<TVnWinButton>(this, QStringLiteral("BtnFiltrele"), QStringLiteral("Filtrele"),
                                      QStringLiteral("F2"));
    BtnTemizle = dugme<TVnWinButton>(this, QStringLiteral("BtnTemizle"), QStringLiteral("Temizle"),
                                     QStringLiteral("Alt+T"));
    BtnHepsi =
        dugme<TVnWinButton>(this, QStringLiteral("BtnHepsi"), QStringLiteral("Hepsi"), QStringLiteral("F3"));
    connect(BtnFiltrele, &QAbstractButton::clicked, this, [this] { Filtrele(); });
    connect(BtnTemizle, &QAbstractButton::clicked, this, [this] { Temizle(); });
    connect(BtnHepsi, &QAbstractButton::clicked, this, [this] { Hepsi(); });
    auto* filtreDugmeleri = new QVBoxLayout;
    filtreDugmeleri->addWidget(BtnFiltrele);
    filtreDugmeleri->addWidget(BtnTemizle);
    filtreDugmeleri->addWidget(BtnHepsi);
    filtreDugmeleri->addStretch(1);
    auto* filtreAlani = new QHBoxLayout;
    filtreAlani->addWidget(PageControl1, 1);
    filtreAlani->addLayout(filtreDugmeleri);

    DBGrid1 = new kurs::components::TVNRXDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setMultiSelect(true);
    DBGrid1->setDataSource(m_kaynak);
    // Brings Enter on the grid to eventFilter. The filter controls are joined to it later, in
    // girisleriBagla.
    DBGrid1->installEventFilter(this);
    kurs::components::IzgaraMenusuBagla(DBGrid1);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { KartiAc(); });
    connect(DBGrid1, &kurs::components::TVNRXDBGrid::OnCustomize, this, [this] { izgaraOzellestirildi(); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(U(" Kayıt sayısı "), StatusBar1));
    StatusKayitSayisi = new QLabel(StatusBar1);
    StatusKayitSayisi->setObjectName(QStringLiteral("StatusKayitSayisi"));
    StatusKayitSayisi->setMinimumWidth(80);
    StatusBar1->addWidget(StatusKayitSayisi);
    auto* soru = new QToolButton(StatusBar1);
    soru->setObjectName(QStringLiteral("BtnKayitSayisi"));
    soru->setText(QStringLiteral("?"));
    connect(soru, &QAbstractButton::clicked, this, [this] { KayitSayisiGoster(); });
    BtnKayitSayisi = soru;
    StatusBar1->addWidget(soru);
    CheckBoxDoluGelsin = new QCheckBox(U("Liste Açılışta Dolu Gelsin"), StatusBar1);
    CheckBoxDoluGelsin->setObjectName(QStringLiteral("CheckBoxDoluGelsin"));
    StatusBar1->addWidget(CheckBoxDoluGelsin, 1);
    // ilkEtkinlesme reads this box after durumlariYukle has restored it.
    durumuSakla(CheckBoxDoluGelsin);

    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(4, 4, 4, 4);
    govde->addLayout(AracCubugu);
    govde->addLayout(filtreAlani);
    IzgaraYani = new QHBoxLayout;
    IzgaraYani->addWidget(DBGrid1, 1);
    govde->addLayout(IzgaraYani, 1);
    IzgaraAlti = new QVBoxLayout;
    govde->addLayout(IzgaraAlti);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(0);
    ana->addWidget(VNFormHeader1);
    ana->addLayout(govde, 1);
    ana->addWidget(StatusBar1);
    resize(1000, 700);
}

TListeFormu::~TListeFormu() = default;

// With the five items of the constructor the index is 5 - 3 = 2, where the stretch stands. After
// one insertion it is 6 - 3 = 3, so buttons line up in the order they are added.
QToolButton* TListeFormu::aracDugmesi(const QString& ad, const QString& baslik, const QString& ipucu)
{
    QToolButton* d = dugme<QToolButton>(this, ad, baslik, ipucu);
    // Before the stretch, which stands third from the end.
    AracCubugu->insertWidget(AracCubugu->count() - 3, d);
    return d;
}

// The page comes without a layout, which the form has to give it. Enter works in its controls only
// if they exist when the first showing reaches girisleriBagla.
QWidget* TListeFormu::filtreSayfasi(const QString& ad, const QString& baslik)
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(ad);
    PageControl1->addTab(sayfa, baslik);
    return sayfa;
}

void TListeFormu::siralamaKutulariEkle(QWidget* sayfa)
{
    // This layout is installed on the page, so the page must not have one yet. Numbers start at 1
    // and rows at 0: ComboSIRA3 and CheckDESC3 stand in row 2.
    auto* izgara = new QGridLayout(sayfa);
    for (int i = 1; i <= 5; ++i) {
        auto* kutu = new QComboBox(sayfa);
        kutu->setObjectName(QStringLiteral("ComboSIRA%1").arg(i));
        kutu->addItem(QStringLiteral("Yok"));
        // The field list starts in step with the items: both hold "Yok" at index 0.
        kutu->setProperty("FieldList", QStringList{QStringLiteral("Yok")});
        auto* ters = new QCheckBox(U("Ters Sırala"), sayfa);
        ters->setObjectName(QStringLiteral("CheckDESC%1").arg(i));
        izgara->addWidget(new QLabel(QStringLiteral("%1.").arg(i), sayfa), i - 1, 0);
        izgara->addWidget(kutu, i - 1, 1);
        izgara->addWidget(ters, i - 1, 2);
        // Both lists grow together, so one index gives a combo and its own descending box.
        SiralamaKutulari << kutu;
        TersSiralamaKutulari << ters;
    }
    izgara->setColumnStretch(3, 1);
}

QString TListeFormu::siralamaSatiri() const
{
    if (SiralamaKutulari.isEmpty())
        return {};
    // The method is const so that the const sorguSatirlari() can call it; the cast hands the form
    // on as non-const.
    return kurs::ui::siralamaSatiri(const_cast<TListeFormu*>(this));
}

void TListeFormu::durumuSakla(QWidget* kontrol)
{
    // Null and repeated controls are ignored. The pointers are used again when the form closes, so
    // a kept control must live until then.
    if (kontrol && !m_saklananlar.contains(kontrol))
        m_saklananlar << kontrol;
}

QString TListeFormu::ayarDosyasi() const
{
    return QDir(kurs::data::IniDizini()).filePath(objectName() + QStringLiteral("_Ayar.ini"));
}

void TListeFormu::durumlariYukle()
{
    const platform::files::IniFile ini(ayarDosyasi());
    for (QWidget* kontrol : std::as_const(m_saklananlar)) {
        const QString anahtar = durumAnahtari(kontrol);
        // The present index is the default, so a control without a saved value stays as it was
        // built. The combo needs its items by now, because Qt selects nothing for an index beyond
        // the last one.
        if (auto* kutu = qobject_cast<QComboBox*>(kontrol))
            kutu->setCurrentIndex(ini.readInteger(objectName(), anahtar, kutu->currentIndex()));
        else if (auto* isaret = qobject_cast<QAbstractButton*>(kontrol))
            isaret->setChecked(ini.readBool(objectName(), anahtar, isaret->isChecked()));
    }
}

void TListeFormu::durumlariKaydet() const
{
    platform::files::IniFile ini(ayarDosyasi());
    for (QWidget* kontrol : m_saklananlar) {
        const QString anahtar = durumAnahtari(kontrol);
        if (auto* kutu = qobject_cast<QComboBox*>(kontrol))
            ini.writeInteger(objectName(), anahtar, kutu->currentIndex());
        else if (auto* isaret = qobject_cast<QAbstractButton*>(kontrol))
            ini.writeBool(objectName(), anahtar, isaret->isChecked());
    }
    ini.save();
}

void TListeFormu::girisleriBagla(QWidget* sayfa)
{
    // findChildren looks through all levels, so controls inside group boxes are reached too.
    // Controls made after this call are not watched.
    for (QLineEdit* e : sayfa->findChildren<QLineEdit*>())
        e->installEventFilter(this);
    for (QComboBox* c : sayfa->findChildren<QComboBox*>())
        c->installEventFilter(this);
    for (QAbstractSpinBox* d : sayfa->findChildren<QAbstractSpinBox*>())
        d->installEventFilter(this);
}

void TListeFormu::Filtrele()
{
    listeyiAc(sorguSatirlari());
}

// The old list is closed and its lines and count are dropped before the new query opens. Without a
// data set nothing happens.
void TListeFormu::listeyiAc(const QStringList& satirlar)
{
    if (!m_veri)
        return;
    platform::db::DataSet& ds = *m_veri;
    // The row-change work (photo, exam lessons, details) would run for every
    // row passed while the list opens; it runs once for the current row after.
    // The form is disabled for the wait but never painted so; enabled again
    // while the hold lasts, only what the query changed repaints.
    kurs::ui::EtkinlikDegisimiTutucu tutucu(this);
    kurs::ui::ShowWaitPanel(this);
    // Runs on every way out, also when open() throws, so the form is not left disabled behind the
    // wait panel. It is declared after tutucu, which therefore still exists when birak() is
    // called.
    const auto paneliKaldir = qScopeGuard([this, &tutucu] {
        setEnabled(true);
        tutucu.birak();
        kurs::ui::HideWaitPanel(this);
    });
    SatirDegisimiBekletici bekletici(ds);
    ds.close();
    ds.clearSql();
    // Emptied before opening and set again only after open() has returned, so a query that throws
    // leaves no lines that pass for the listed ones.
    m_listelenen.clear();
    // Clearing an empty label still lays the status bar out and repaints it.
    if (!StatusKayitSayisi->text().isEmpty())
        StatusKayitSayisi->clear();
    ds.setSql(satirlar);
    ds.open();
    m_listelenen = satirlar;
    // Comes after m_listelenen is set, so row-change work that asks for the listed query gets the
    // new one.
    bekletici.birKezCalistir();
}

void TListeFormu::Hepsi()
{
    // The order matters: the filter reads the controls that Temizle has just emptied. In a form
    // that does not override Temizle, this does the same as Filtrele.
    Temizle();
    Filtrele();
}

bool TListeFormu::listeDoluMu() const
{
    // Tested from left to right, so isEmpty() is asked only of a data set that exists and is open.
    return m_veri && m_veri->isActive() && !m_veri->isEmpty();
}

void TListeFormu::KayitSayisiGoster()
{
    // An unopened list and an empty one both end in the balloon, and the count label keeps its
    // text.
    if (!listeDoluMu()) {
        kurs::data::BilgiBalonu(kKayitYokBalonu, 0, StatusBar1);
        return;
    }
    platform::db::DataSet& ds = *m_veri;
    const auto yer = ds.bookmark();
    // Held until the method returns, so neither the counting nor the return to the bookmark starts
    // the row-change work.
    SatirDegisimiBekletici bekletici(ds);
    const int sayi = ds.recordCount();
    StatusKayitSayisi->setText(QString::number(sayi));
    ds.gotoBookmark(yer);
}

void TListeFormu::TabloClick()
{
    QWidget* alan = DBGrid1->viewport();
    const QPoint orta = alan->rect().center();
    // The event carries the same point twice, in viewport and in screen coordinates, so the popup
    // opens over the middle of the grid.
    QContextMenuEvent olay(QContextMenuEvent::Mouse, orta, alan->mapToGlobal(orta));
    // The grid's viewport takes mouse context-menu events; the grid answers them.
    QApplication::sendEvent(alan, &olay);
}

void TListeFormu::izgaraOzellestirildi()
{
    // Saved at once on each change, not at closing; done() does not write the grid layout.
    if (listeHizmetleri().izgaraYerlesiminiKaydet)
        listeHizmetleri().izgaraYerlesiminiKaydet(DBGrid1);
}

// Called from done() after the settings are written. An override that does not call this one
// leaves the data set open.
void TListeFormu::kapanirken()
{
    if (m_veri)
        m_veri->close();
}

void TListeFormu::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    // A window can be shown again after being hidden; the set-up below must not run twice, or it
    // would overwrite what the user has chosen since.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    setWindowTitle(kurs::data::ProgramBasligi());
    // Kept states are loaded before FormShow, so the form's own code already sees them and can
    // still change them.
    durumlariYukle();
    FormShow();
    // Done after FormShow, so sort boxes that a form fills there have their items when the saved
    // choice is loaded.
    if (!SiralamaKutulari.isEmpty())
        kurs::ui::SiralamaYukle(this, SiralamaKutulari, TersSiralamaKutulari);
    if (listeHizmetleri().izgaraYerlesiminiYukle)
        listeHizmetleri().izgaraYerlesiminiYukle(DBGrid1);
    // Last of the set-up, so controls that FormShow adds to the pages are included.
    for (int i = 0; i < PageControl1->count(); ++i)
        girisleriBagla(PageControl1->widget(i));
    // The list fills after the form has been painted once.
    QTimer::singleShot(0, this, [this] { ilkEtkinlesme(); });
}

// Called from the event loop once showEvent has returned. With the box unticked the list stays
// closed until the user filters.
void TListeFormu::ilkEtkinlesme()
{
    if (CheckBoxDoluGelsin->isChecked())
        Filtrele();
}

// States are saved while the controls and the data set are still as the user left them; only then
// does kapanirken close the data set and the base class end the dialog.
void TListeFormu::done(int result)
{
    durumlariKaydet();
    if (!SiralamaKutulari.isEmpty())
        kurs::ui::SiralamaKaydet(this, SiralamaKutulari, TersSiralamaKutulari);
    kapanirken();
    BaseDialog::done(result);
}

void TListeFormu::keyPressEvent(QKeyEvent* event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_F2:
        Filtrele();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only the very event that eventFilter noted counts. Any other Enter goes on to the base
        // class.
        if (event == m_tarihKutusuEnteri) {
            m_tarihKutusuEnteri = nullptr;
            Filtrele();
            return;
        }
        break;
    case Qt::Key_F3:
        Hepsi();
        return;
    case Qt::Key_F4:
        YazdirKisayolu();
        return;
    case Qt::Key_F8:
        KartiAc();
        return;
    case Qt::Key_T:
        // T without Alt goes on to the base class like any other key.
        if (alt) {
            Temizle();
            return;
        }
        break;
    default:
        break;
    }
    BaseDialog::keyPressEvent(event);
}

// Sorts Enter by where it was pressed: on the grid it opens the card, in an edit or combo it
// filters at once, and in a date box it is noted and left to the box. Everything else goes to the
// base class.
bool TListeFormu::eventFilter(QObject* nesne, QEvent* olay)
{
    // Without this reset a later key event at the same address could be taken for the noted one.
    if (olay->type() == QEvent::KeyRelease && qobject_cast<QAbstractSpinBox*>(nesne))
        m_tarihKutusuEnteri = nullptr; // a kept Enter is over
    if (olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            if (qobject_cast<QAbstractSpinBox*>(nesne)) {
                // A date box finishes its typed date first and passes Enter on
                // (an unfinished one keeps it): the form filters when Enter arrives.
                m_tarihKutusuEnteri = olay;
                // False lets the box handle the key. If the box ignores it, Qt offers the same
                // event to the parents, and keyPressEvent knows it by its address.
                return false;
            }
            if (nesne == DBGrid1)
                KartiAc();
            else
                Filtrele();
            // The key is used up here, so neither the control nor the dialog acts on it a second
            // time.
            return true;
        }
    }
    return BaseDialog::eventFilter(nesne, olay);
}

} // namespace kurs::lists
