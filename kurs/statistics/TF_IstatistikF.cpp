/*
 * Draws pass and fail counts as a paged bar chart and a table, or as one overall pair of bars.
 * Each change of exam or state box goes through RadioGroup2Click, which either has
 * RadioGroup1Click count everything at once or drops the pager and has ToolButton1Click recount
 * the groups. That recount fills m_tablo, the grid's memory table and m_enBuyukSayi, and the
 * paging buttons then redraw from these without another query. The pager hands out row numbers
 * into m_tablo, so the two must always be replaced together.
 */
#include "kurs/statistics/TF_IstatistikF.h"

#include <algorithm>
#include <QBarCategoryAxis>
#include <QApplication>
#include <QBarSet>
#include <QContextMenuEvent>
#include <QDir>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLegendMarker>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QShortcut>
#include <QSplitter>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/lists/RadioGrubu.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/files/IniFile.h"
#include "platform/text/Utf8.h"

namespace kurs::statistics {

using kurs::data::D_Genel;
using kurs::lists::TRadioGrubu;

namespace {

using platform::text::U;

// The parent widget owns the button. An empty shortcut text sets no key, as for the close button.
QToolButton* dugme(QWidget* sahip, const char* ad, const QString& baslik, const QString& kisayol)
{
    auto* d = new QToolButton(sahip);
    d->setObjectName(QLatin1String(ad));
    d->setText(baslik);
    d->setToolButtonStyle(Qt::ToolButtonTextOnly);
    d->setAutoRaise(true);
    if (!kisayol.isEmpty())
        d->setShortcut(QKeySequence(kisayol));
    return d;
}

QCheckBox* kutu(QWidget* sahip, const char* ad, const char* baslik)
{
    auto* k = new QCheckBox(U(baslik), sahip);
    k->setObjectName(QLatin1String(ad));
    return k;
}

// A bar set stores its values as floating point, so the counts are cast back to whole numbers.
QList<int> degerler(const QBarSet* s)
{
    QList<int> d;
    for (int i = 0; i < s->count(); ++i)
        d << int(s->at(i));
    return d;
}

// The settings file of the form's kept box.
QString ayarDosyasi()
{
    return QDir(kurs::data::IniDizini()).filePath(QStringLiteral("F_IstatistikF_Ayar.ini"));
}

} // namespace

// Builds the widgets and wiring but runs no query; the first count waits for FormShow, when the
// chosen grouping is known.
TF_IstatistikF::TF_IstatistikF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("F_IstatistikF"));
    setPosition(Position::MainFormCenter);
    setWindowState(windowState() | Qt::WindowMaximized);

    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(U("İstatistik Bilgileri"));

    ToolButton3 = dugme(this, "ToolButton3", QStringLiteral("Geri"), QStringLiteral("F1"));
    ToolButton2 = dugme(this, "ToolButton2", U("İleri"), QStringLiteral("F2"));
    ToolButton11 = dugme(this, "ToolButton11", U("Yazdır (F4)"), QStringLiteral("F4"));
    ToolButtonTablo = dugme(this, "ToolButtonTablo", QStringLiteral("Tablo"), QStringLiteral("Ctrl+A"));
    ToolButtonKapat = dugme(this, "ToolButtonKapat", QStringLiteral("     Kapat     "), {});
    connect(ToolButton3, &QAbstractButton::clicked, this, [this] { ToolButton3Click(); });
    connect(ToolButton2, &QAbstractButton::clicked, this, [this] { ToolButton2Click(); });
    connect(ToolButton11, &QAbstractButton::clicked, this, [this] { ToolButton11Click(); });
    connect(ToolButtonTablo, &QAbstractButton::clicked, this, [this] { ToolButtonTabloClick(); });
    setButtonResult(ToolButtonKapat, platform::ui::mrCancel);
    setCancelButton(ToolButtonKapat);
    auto* arac = new QHBoxLayout;
    for (QToolButton* d : {ToolButton3, ToolButton2, ToolButton11})
        arac->addWidget(d);
    arac->addStretch(1);
    arac->addWidget(ToolButtonTablo);
    arac->addWidget(ToolButtonKapat);

    // The chart: the grouped bars (failed, passed) and the overall pair.
    Series1 = new QBarSet(U("Başarısız"), this);
    Series2 = new QBarSet(U("Başarılı"), this);
    Series2->setLabelColor(Qt::green);
    Series4 = new QBarSet(U("Başarısız"), this);
    Series4->setColor(Qt::red);
    Series3 = new QBarSet(U("Başarılı"), this);
    Series3->setColor(QColor(0, 128, 0));
    // Both series stay in the chart for good and share its axes. Which pair is seen depends only
    // on which bar sets hold values, so serileriBosalt must empty all four before either pair is
    // filled.
    m_grupSerisi = new QHorizontalBarSeries(this);
    m_grupSerisi->append(Series1);
    m_grupSerisi->append(Series2);
    m_genelSerisi = new QHorizontalBarSeries(this);
    m_genelSerisi->append(Series4);
    m_genelSerisi->append(Series3);
    auto* grafik = new QChart;
    grafik->setTitle(QStringLiteral("Grafik"));
    for (QHorizontalBarSeries* s : {m_grupSerisi, m_genelSerisi}) {
        s->setLabelsVisible(true);
        s->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
        grafik->addSeries(s);
    }
    m_solEksen = new QBarCategoryAxis(this);
    m_altEksen = new QValueAxis(this);
    m_altEksen->setLabelFormat(QStringLiteral("%d"));
    grafik->addAxis(m_solEksen, Qt::AlignLeft);
    grafik->addAxis(m_altEksen, Qt::AlignBottom);
    // A series can be attached only to an axis its chart already holds, so this loop has to follow
    // the addSeries and addAxis calls.
    for (QHorizontalBarSeries* s : {m_grupSerisi, m_genelSerisi}) {
        s->attachAxis(m_solEksen);
        s->attachAxis(m_altEksen);
    }
    grafik->legend()->setAlignment(Qt::AlignRight);
    grafik->legend()->setPen(QPen(Qt::red));
    // Without this the legend would list passed and failed twice. The markers exist only once the
    // series is in the chart.
    for (QLegendMarker* m : grafik->legend()->markers(m_genelSerisi))
        m->setVisible(false);
    DBChart1 = new QChartView(grafik, this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setRenderHint(QPainter::Antialiasing);

    // The right-hand panel: the exam, the students' state, the table.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelSag"));
    // The item order must match the Sinav enum, because the item index is cast straight to it:
    // "Final" is item 2 and Sinav::Final is 2. Nothing is selected (-1) until FormShow picks the
    // first exam.
    RadioGroup2 = new TRadioGrubu(QStringLiteral("RadioGroup2"), U("Sınavlar"),
                                  {U("Ara Sınav 1"), U("Ara Sınav 2"), QStringLiteral("Final"), U("Bütünleme"),
                                   QStringLiteral("Sonuc")},
                                  -1, panel);
    // Kept hidden as the holder of the current grouping. Its items stand in the order of the
    // Gruplama enum, since gruplama() casts the index: "Genel Durum" is item 2, the value of
    // Gruplama::Genel.
    RadioGroup1 = new TRadioGrubu(QStringLiteral("RadioGroup1"), QStringLiteral("Kriterler"),
                                  {U("Ögretmen Ögreci"), U("Sınıf Öğrenci"), QStringLiteral("Genel Durum"),
                                   U("Ders Ögrenci"), U("Öğretmen Öğrenci")},
                                  0, panel);
    RadioGroup1->hide();
    GroupISLEMLER = new QGroupBox(U("Ögrenci Durumu"), panel);
    GroupISLEMLER->setObjectName(QStringLiteral("GroupISLEMLER"));
    CheckBox1 = kutu(GroupISLEMLER, "CheckBox1", "Kaydı Silinenler");
    CheckBox2 = kutu(GroupISLEMLER, "CheckBox2", "Tüm İşlemleri Bitenler");
    CheckBox3 = kutu(GroupISLEMLER, "CheckBox3", "Sertifika Alabilenler");
    CheckBox4 = kutu(GroupISLEMLER, "CheckBox4", "Sertifika Alanlar");
    CheckBox5 = kutu(GroupISLEMLER, "CheckBox5", "Hepsi");
    auto* kutular = new QVBoxLayout(GroupISLEMLER);
    // The signal is clicked, not toggled, so only a user's click recounts; setting a box from
    // code, as at the end of this constructor, does not.
    for (QCheckBox* k : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5}) {
        kutular->addWidget(k);
        connect(k, &QAbstractButton::clicked, this, [this] { RadioGroup2Click(); });
    }
    for (QAbstractButton* r : RadioGroup2->findChildren<QAbstractButton*>())
        connect(r, &QAbstractButton::clicked, this, [this] { RadioGroup2Click(); });

    RxMemoryData1 = new platform::db::MemoryTable(this);
    RxMemoryData1->setObjectName(QStringLiteral("RxMemoryData1"));
    // The field order is the one in which ToolButton1Click passes its values to appendRecord:
    // label, passed, failed.
    RxMemoryData1->addField(QStringLiteral("ALAN1"), platform::db::FieldType::String, 100);
    RxMemoryData1->addField(QStringLiteral("BASARILI"), platform::db::FieldType::Float);
    RxMemoryData1->addField(QStringLiteral("BASARISIZ"), platform::db::FieldType::Float);
    VNRXDBGrid1 = new kurs::components::TVNRXDBGrid(panel);
    VNRXDBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    VNRXDBGrid1->setReadOnly(true);
    VNRXDBGrid1->setDataSource(new platform::db::DataSource(RxMemoryData1, this));
    // The title stays empty here because it depends on the grouping; ToolButton1Click sets it.
    VNRXDBGrid1->Columns().Add(QStringLiteral("ALAN1"), QString());
    VNRXDBGrid1->Columns().Add(QStringLiteral("BASARILI"), U("Başarılı"));
    VNRXDBGrid1->Columns().Add(QStringLiteral("BASARISIZ"), U("Başarısız"));
    kurs::components::IzgaraMenusuBagla(VNRXDBGrid1);

    auto* sag = new QVBoxLayout(panel);
    sag->addWidget(RadioGroup2);
    sag->addWidget(RadioGroup1);
    sag->addWidget(GroupISLEMLER);
    sag->addWidget(VNRXDBGrid1, 1);
    auto* bolucu = new QSplitter(Qt::Horizontal, this);
    bolucu->setObjectName(QStringLiteral("Splitter1"));
    bolucu->setToolTip(QStringLiteral("Filtreleme sayfasini gizlemek/gostermek icin tiklayin"));
    bolucu->addWidget(DBChart1);
    bolucu->addWidget(panel);
    bolucu->setStretchFactor(0, 3);
    bolucu->setStretchFactor(1, 1);

    auto* govde = new QVBoxLayout(this);
    govde->setContentsMargins(4, 4, 4, 4);
    govde->addWidget(VNFormHeader1);
    govde->addLayout(arac);
    govde->addWidget(bolucu, 1);
    // Room for sixteen bars with their names; the chart takes what the window gains.
    DBChart1->setMinimumSize(560, 420);
    resize(1000, 680);

    // Only the "Hepsi" box is remembered between openings; done() writes it under the same section
    // and key. Without a stored value it starts unchecked.
    const platform::files::IniFile ini(ayarDosyasi());
    CheckBox5->setChecked(ini.readBool(objectName(), QStringLiteral("CheckBox5.Checked"), false));
}

TF_IstatistikF::~TF_IstatistikF() = default;

// The clamp keeps the cast inside the enum: with nothing selected the index -1 becomes 0, the
// teacher grouping.
Gruplama TF_IstatistikF::gruplama() const
{
    return Gruplama(std::clamp(RadioGroup1->ItemIndex(), 0, 4));
}

// A window can get further show events, for example when it is restored after being minimised. The
// flag limits FormShow to the first, so the user's exam choice and page are kept.
void TF_IstatistikF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TF_IstatistikF::FormShow()
{
    setWindowTitle(kurs::data::ProgramBasligi());
    VNRXDBGrid1->Columns().Items(0)->setTitleCaption(QString());
    // The layout loader is an optional hook; when it is not set the grid keeps its default
    // columns.
    if (const auto& yukle = kurs::lists::listeHizmetleri().izgaraYerlesiminiYukle)
        yukle(VNRXDBGrid1);
    RxMemoryData1->close();
    // Must come before the first gruplama() call below, which reads this radio group.
    RadioGroup1->setItemIndex(std::clamp(IstatistikTuru, 0, 4));
    const bool genel = gruplama() == Gruplama::Genel;
    // The overall count has a single pair of bars, so there is nothing to page through or list.
    for (QWidget* w : {static_cast<QWidget*>(ToolButton2), static_cast<QWidget*>(ToolButton3),
                       static_cast<QWidget*>(ToolButtonTablo), static_cast<QWidget*>(VNRXDBGrid1)})
        w->setVisible(!genel);
    RadioGroup2->setItemIndex(0);
    RadioGroup2Click();
}

// Runs for every result the dialog closes with, so the box is saved on cancel too.
void TF_IstatistikF::done(int result)
{
    platform::files::IniFile ini(ayarDosyasi());
    ini.writeBool(objectName(), QStringLiteral("CheckBox5.Checked"), CheckBox5->isChecked());
    ini.save();
    BaseDialog::done(result);
}

OgrenciDurumu TF_IstatistikF::ogrenciDurumu() const
{
    OgrenciDurumu d;
    // A hidden box (the teacher-and-lesson grouping) adds no state lines.
    d.hepsi = CheckBox5->isChecked() || GroupISLEMLER->isHidden();
    d.kutular = {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(), CheckBox4->isChecked()};
    return d;
}

// Without the data module or an open settings row, the pass mark and all weights stay 0.
SinavOranlari TF_IstatistikF::oranlar() const
{
    SinavOranlari o;
    if (!D_Genel || !D_Genel->Ayar_Ds.isActive())
        return o;
    const auto tam = [](const char* alan) {
        return D_Genel->Ayar_Ds.field(QLatin1String(alan))->asInteger();
    };
    o.gecmeNotu = tam("GECMENOTU");
    o.vize = tam("VIZEORAN");
    o.vize2 = tam("VIZEORAN_2");
    o.finalOrani = tam("FINALORAN");
    return o;
}

// The common entry for a fresh count, used by FormShow, the exam buttons and the state boxes.
void TF_IstatistikF::RadioGroup2Click()
{
    if (gruplama() == Gruplama::Genel) {
        ToolButton3->setEnabled(false);
        ToolButton2->setEnabled(false);
        RadioGroup1Click();
        return;
    }
    // ToolButton1Click returns at once while a pager is set, so without this reset the old counts
    // would stay on screen.
    m_sayfalayici.reset();
    ToolButton1Click();
}

// Clears the categories along with the values, so a new page's labels start again at the first
// bar. The empty sets also let basarililar() and basarisizlar() tell which pair is in use.
void TF_IstatistikF::serileriBosalt()
{
    for (QBarSet* s : {Series1, Series2, Series3, Series4})
        s->remove(0, s->count());
    m_solEksen->clear();
}

// Puts a tick at every half of the largest count, rounded down: 37 gives a step of 18 and ticks at
// 0, 18 and 36. For 0 or 1 the step would be 0, which is no usable interval, so the axis goes back
// to a fixed number of ticks.
void TF_IstatistikF::ekseniKur(int enBuyuk)
{
    m_altEksen->setRange(0, enBuyuk);
    const int adim = enBuyuk / 2;
    if (adim > 0) {
        m_altEksen->setTickType(QValueAxis::TicksDynamic);
        m_altEksen->setTickAnchor(0);
        m_altEksen->setTickInterval(adim);
    } else {
        m_altEksen->setTickType(QValueAxis::TicksFixed);
    }
}

// With no pager set both buttons are disabled.
void TF_IstatistikF::dugmeleriGuncelle()
{
    ToolButton2->setEnabled(m_sayfalayici && m_sayfalayici->ileriAcik());
    ToolButton3->setEnabled(m_sayfalayici && m_sayfalayici->geriAcik());
}

// Draws one page from the counts already in m_tablo. Values and labels are appended in the same
// order, which is what ties the n-th bar to the n-th name. The axis is scaled by the largest count
// of all groups, not of this page, so bar lengths compare across pages.
void TF_IstatistikF::sayfayiCiz(const QList<Cubuk>& sayfa)
{
    serileriBosalt();
    QStringList etiketler;
    for (const Cubuk& c : sayfa) {
        // The row number, not the bar position, picks the group; they drift apart once a blank
        // group is skipped.
        const TabloSatiri& satir = m_tablo[c.satir];
        Series2->append(satir.sayim.basarili);
        Series1->append(satir.sayim.basarisiz);
        etiketler << satir.etiket;
    }
    m_solEksen->append(etiketler);
    ekseniKur(m_enBuyukSayi);
    dugmeleriGuncelle();
}

// Loads the groups and shows the first page. It does nothing while a pager is set, for the overall
// count, without the data module or with no exam chosen.
void TF_IstatistikF::ToolButton1Click()
{
    const Gruplama g = gruplama();
    if (m_sayfalayici || g == Gruplama::Genel || !D_Genel || RadioGroup2->ItemIndex() < 0)
        return;
    serileriBosalt();
    DBChart1->chart()->setTitle(GrafikBasligi(g));
    VNRXDBGrid1->Columns().Items(0)->setTitleCaption(
        TabloBasligi(g, kurs::data::kullaniciBasliklari().CAPT_SINIFI));
    Series2->setLabel(U("Başarılı"));
    Series1->setLabel(U("Başarısız"));
    // Has to happen before ogrenciDurumu() is called below, which takes the hidden box as "no
    // state filter".
    if (g == Gruplama::OgretmenDers)
        GroupISLEMLER->hide();

    // The table first, in one query: its rows are the groups the pages show
    // and its largest count the bottom axis of every page.
    const Tablo tablo = TabloHesapla(D_Genel->Kurs_Tr, g, Sinav(RadioGroup2->ItemIndex()), oranlar(),
                                     ogrenciDurumu());
    m_tablo = tablo.satirlar;
    // One text per table row, blank ones included, so that the pager's row numbers stay valid
    // indexes into m_tablo.
    QStringList metinler;
    for (const TabloSatiri& satir : m_tablo)
        metinler << satir.deger.trimmed();
    m_sayfalayici.emplace(metinler, g != Gruplama::Ogretmen);
    // FormShow leaves the table closed, so the first count opens it; later counts find it open and
    // only replace its rows.
    if (!RxMemoryData1->isActive())
        RxMemoryData1->open();
    RxMemoryData1->emptyTable();
    for (const TabloSatiri& satir : tablo.satirlar)
        RxMemoryData1->appendRecord({satir.etiket, satir.sayim.basarili, satir.sayim.basarisiz});
    RxMemoryData1->first();
    // Set before the page is drawn, since sayfayiCiz scales the axis with it.
    m_enBuyukSayi = tablo.enBuyukSayi;
    sayfayiCiz(m_sayfalayici->ilkSayfa());
}

// If no group list is loaded yet, the first page is shown instead of a next one. At the last page
// sonraki() returns false and the chart stays as it is.
void TF_IstatistikF::ToolButton2Click()
{
    if (!m_sayfalayici) {
        ToolButton1Click();
        return;
    }
    if (gruplama() == Gruplama::Genel)
        return;
    QList<Cubuk> sayfa;
    if (m_sayfalayici->sonraki(sayfa))
        sayfayiCiz(sayfa);
}

// The mirror of ToolButton2Click. The bars are drawn in the order onceki() gives, which is falling
// row order, so a page reached backwards has its groups the other way round.
void TF_IstatistikF::ToolButton3Click()
{
    if (!m_sayfalayici) {
        ToolButton1Click();
        return;
    }
    if (gruplama() == Gruplama::Genel)
        return;
    QList<Cubuk> sayfa;
    if (m_sayfalayici->onceki(sayfa))
        sayfayiCiz(sayfa);
}

// Shows the overall pair from one Say call; the group value is empty because this grouping does
// not use it.
void TF_IstatistikF::RadioGroup1Click()
{
    if (RadioGroup2->ItemIndex() < 0 || !D_Genel)
        return;
    DBChart1->chart()->setTitle(U("Genel Öğrenci Başarı Grafiği"));
    // Series1 and Series2 get no bars here, but theirs are the only legend markers left visible,
    // so their names label the overall pair too.
    Series2->setLabel(U("Başarılı"));
    Series1->setLabel(U("Başarısız"));
    const Sayim sayim = Say(D_Genel->Kurs_Tr, Gruplama::Genel, Sinav(RadioGroup2->ItemIndex()), oranlar(), QString(),
                            ogrenciDurumu());
    // Emptying Series1 and Series2 also makes basarililar() and basarisizlar() fall back to the
    // overall sets.
    serileriBosalt();
    Series3->append(sayim.basarili);
    Series4->append(sayim.basarisiz);
    // An empty label, not a null one: the axis drops a null category, and
    // with it the only pair of bars.
    m_solEksen->append(QStringList{QStringLiteral("")});
    m_enBuyukSayi = std::max(sayim.basarili, sayim.basarisiz);
    ekseniKur(m_enBuyukSayi);
}

void TF_IstatistikF::ToolButton11Click()
{
    if (kurs::data::SoruSor(U("Bu Grafiği Yazdırmak istiyormusunuz !"), 256) != platform::ui::mrYes)
        return;
    // Checked before a QPrinter is built, so the user gets a message rather than a print job with
    // no target.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        kurs::data::BilgiMesaji(U("Tanımlı bir yazıcı bulunamadı."));
        return;
    }
    QPrinter yazici(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    GrafigiYaz(yazici);
}

// The orientation is set before the painter opens, because starting the painter starts the page.
// render() without rectangles scales the view to the page and keeps its proportions.
void TF_IstatistikF::GrafigiYaz(QPrinter& yazici)
{
    yazici.setPageOrientation(QPageLayout::Landscape);
    QPainter p(&yazici);
    DBChart1->render(&p);
}

// sendEvent delivers at once and takes no ownership, so the event can live on the stack. It
// carries the global position as well, which a popup needs to place itself.
void TF_IstatistikF::ToolButtonTabloClick()
{
    // A right click at the grid's top-left corner opens its popup.
    QWidget* alan = VNRXDBGrid1->viewport();
    const QPoint kose(1, 1);
    QContextMenuEvent olay(QContextMenuEvent::Mouse, kose, alan->mapToGlobal(kose));
    QApplication::sendEvent(alan, &olay);
}

QStringList TF_IstatistikF::cubukEtiketleri() const
{
    return m_solEksen->categories();
}

// An empty Series2 means the overall pair is shown. Series1 and Series2 are always filled
// together, so basarisizlar() can apply the same test to Series1.
QList<int> TF_IstatistikF::basarililar() const
{
    return degerler(Series2->count() ? Series2 : Series3);
}

QList<int> TF_IstatistikF::basarisizlar() const
{
    return degerler(Series1->count() ? Series1 : Series4);
}

int TF_IstatistikF::eksenEnBuyuk() const
{
    return int(m_altEksen->max());
}

// Repeats the halving of ekseniKur rather than reading the axis; 0 means that the fixed ticks are
// in use.
int TF_IstatistikF::eksenAdimi() const
{
    return m_enBuyukSayi / 2;
}

} // namespace kurs::statistics
