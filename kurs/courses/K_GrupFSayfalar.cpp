// The group form's pages beside the record page: the enrolment page with
// its transfer, the weekly programme and the quota list.
#include <array>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/VnEdit.h"
#include "kurs/components/filters/FiltreKodu.h"
#include "kurs/components/filters/VnFiltreEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/courses/K_GrupF.h"
#include "kurs/courses/program/KontenjanYazdirma.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "kurs/data/rules/ZamanAraliklari.h"
#include "kurs/data/staff/PersonelAdlari.h"
#include "kurs/ui/filters/FiltreToplama.h"
#include "platform/db/Statement.h"
#include "platform/text/SqlLiteral.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::courses {

namespace colors = kurs::components::colors;
using kurs::components::TVnTimeEdit;
using kurs::components::kEmptyTime;
using kurs::data::D_Genel;

namespace {

// The captions are UTF-8 literals with Turkish letters, so they go through fromUtf8; QLatin1String
// would garble them. The parent owns the label, which is why callers pass it straight to a layout
// and keep no pointer.
QLabel* etiket(const char* metin, QWidget* parent)
{
    return new QLabel(QString::fromUtf8(metin), parent);
}

// What a box filters by is stored on the box itself, as a field name and a comparison type,
// because BtnFiltreleClick hands the whole panel to FiltreKosuluEkle and not the single boxes. The
// object name goes through QLatin1String, so keep it plain ASCII.
kurs::components::TVnFiltreComboBox* filtreCombo(const char* ad, const char* alan, QWidget* parent)
{
    auto* c = new kurs::components::TVnFiltreComboBox(parent);
    c->setObjectName(QLatin1String(ad));
    c->setF_FieldName(QLatin1String(alan));
    c->setF_FilterType(kurs::components::ftEsit);
    c->setEditable(true);
    c->setMinimumWidth(150);
    return c;
}

// The field is fixed to DERS_TARIHI and the caller picks just the comparison. Two edits on the
// same field, one with dftBuyukEsit and one with dftKucukEsit, therefore make a date range that
// includes both ends.
kurs::components::TVnFiltreDateEdit* filtreTarih(const char* ad, kurs::components::TDateFilterType tur, QWidget* parent)
{
    auto* d = new kurs::components::TVnFiltreDateEdit(parent);
    d->setObjectName(QLatin1String(ad));
    d->setF_FieldName(QStringLiteral("DERS_TARIHI"));
    d->setF_FilterType(tur);
    return d;
}

// The staff user's name and surname, for the refusal text; read through the
// staff-names procedure, since a staff user's own account may not read PERSONEL.
std::pair<QString, QString> kullaniciAdiSoyadi()
{
    return kurs::data::personelAdiSoyadi(D_Genel->Kurs_Tr, kurs::data::appContext().GirisKullaniciAdi);
}

} // namespace

// Builds the page once and leaves its controls in members that the click handlers below use
// unchecked, so the page has to exist before any of them runs. The grids are tied to the data
// sources of Aktarim; no rows are loaded here.
QWidget* TK_GrupF::sayfaDersAktar()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabDersAktar"));

    // Left: the students to enrol.
    DBGridOgrenci = izgara(QStringLiteral("DBGridOgrenci"), &Aktarim.QOgrenciList_S);
    DBGridOgrenci->setReadOnly(true);
    sutunlariEkle(DBGridOgrenci, {{"AdiSoyadi", "Adı Soyadı", 170},
                                  {"BABAADI", "Baba Adı", 100},
                                  {"N_ANAADI", "Ana Adı", 100},
                                  {"VATRAPONO", "TC Kimlik", 100}});
    BitOgrenciSec = dugme(QStringLiteral("BitOgrenciSec"), QStringLiteral("Öğrenci Seç"));
    BtnOgrenciSil = dugme(QStringLiteral("BtnOgrenciSil"), QStringLiteral("Öğrenci Sil"));
    connect(BitOgrenciSec, &QAbstractButton::clicked, this, [this] { BitOgrenciSecClick(); });
    connect(BtnOgrenciSil, &QAbstractButton::clicked, this, [this] { BtnOgrenciSilClick(); });
    auto* sol = new QWidget(sayfa);
    auto* solL = new QVBoxLayout(sol);
    solL->setContentsMargins(0, 0, 0, 0);
    auto* solUst = new QHBoxLayout;
    solUst->addWidget(BitOgrenciSec);
    solUst->addWidget(BtnOgrenciSil);
    solUst->addStretch(1);
    // A nested layout has no widget of its own. Adding it to solL makes sol the parent of the two
    // buttons, so they move and hide with the left half of the splitter.
    solL->addLayout(solUst);
    solL->addWidget(DBGridOgrenci, 1);

    // Right: the group filter, the groups, the student's lessons and the log.
    PanIslemler = new QWidget(sayfa);
    // The filter, the group grid, the transfer buttons and the lower tabs all sit in this one
    // panel, so a single setEnabled call on it locks or unlocks the whole right side.
    PanIslemler->setObjectName(QStringLiteral("PanIslemler"));
    auto* filtre = new QWidget(PanIslemler);
    // BtnFiltreleClick and btnTemizleClick look the panel up with findChild by exactly this name.
    // Rename it in one place only and they pass a null widget on.
    filtre->setObjectName(QStringLiteral("PanelGrupFiltre"));
    DersTarihi1 = filtreTarih("DersTarihi1", kurs::components::dftBuyukEsit, filtre);
    DersTarihi2 = filtreTarih("DersTarihi2", kurs::components::dftKucukEsit, filtre);
    ComboGrupAdi = filtreCombo("ComboGrupAdi", "GRUPADI", filtre);
    ComboOgretmen = filtreCombo("ComboOgretmen", "OGRETMEN", filtre);
    ComboYOgretmen = filtreCombo("ComboYOgretmen", "YEDEK_OGRETMEN", filtre);
    ComboSinif = filtreCombo("ComboSinif", "SINIFADI", filtre);
    // A plain list without a field name, unlike the boxes around it. The ticked lessons are
    // therefore collected by hand in BtnFiltreleClick and unticked by hand in btnTemizleClick.
    DersAdiSecmeli = new QListWidget(filtre);
    DersAdiSecmeli->setObjectName(QStringLiteral("DersAdiSecmeli"));
    DersAdiSecmeli->setMaximumHeight(86);
    DersAdiSecmeli->setMinimumWidth(170);
    BtnFiltrele = dugme(QStringLiteral("BtnFiltrele"), QStringLiteral("Filtrele"));
    btnTemizle = dugme(QStringLiteral("btnTemizle"), QStringLiteral("Temizle"));
    BtnFiltrele->setToolTip(QStringLiteral("Filtrele (F2)"));
    btnTemizle->setToolTip(QStringLiteral("Temizle (Alt+T)"));
    connect(BtnFiltrele, &QAbstractButton::clicked, this, [this] { BtnFiltreleClick(); });
    connect(btnTemizle, &QAbstractButton::clicked, this, [this] { btnTemizleClick(); });
    auto* fl = new QGridLayout(filtre);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(etiket("Başl. Tarihi", filtre), 0, 0);
    fl->addWidget(DersTarihi1, 0, 1);
    fl->addWidget(etiket("Bitiş Tarihi", filtre), 1, 0);
    fl->addWidget(DersTarihi2, 1, 1);
    fl->addWidget(etiket("Sınıf Adı", filtre), 2, 0);
    fl->addWidget(ComboSinif, 2, 1);
    fl->addWidget(etiket("Grup Adı", filtre), 0, 2);
    fl->addWidget(ComboGrupAdi, 0, 3);
    fl->addWidget(etiket("Öğretmen", filtre), 1, 2);
    fl->addWidget(ComboOgretmen, 1, 3);
    fl->addWidget(etiket("Yedek Öğretmen", filtre), 2, 2);
    fl->addWidget(ComboYOgretmen, 2, 3);
    fl->addWidget(etiket("Ders Adı", filtre), 0, 4);
    fl->addWidget(DersAdiSecmeli, 0, 5, 3, 1);
    auto* filtreDugmeleri = new QVBoxLayout;
    filtreDugmeleri->addWidget(BtnFiltrele);
    filtreDugmeleri->addWidget(btnTemizle);
    filtreDugmeleri->addStretch(1);
    fl->addLayout(filtreDugmeleri, 0, 6, 3, 1);
    fl->setColumnStretch(7, 1);

    DBGridGrup = izgara(QStringLiteral("DBGridGrup"), &Aktarim.QGrupList_S);
    DBGridGrup->setReadOnly(true);
    // Whole rows are selected, and several at a time, because BitDersAktarClick passes
    // SelectedRows() to the transfer and each selected row stands for one group.
    DBGridGrup->setRowSelect(true);
    DBGridGrup->setMultiSelect(true);
    sutunlariEkle(DBGridGrup, {{"KontenjanDRM", "Kontenjan Drm", 0},
                               {"GRUPADI", "Grup Adı", 100},
                               {"DERSADI", "Ders Adı", 130},
                               {"DERS_TARIHI", "Ders Tarihi", 90},
                               {"GunSTR", "Gün Str", 85},
                               {"BASLAMASAATI", "Başlama Saati", 0},
                               {"BITISSAATI", "Bitiş Saati", 0},
                               {"DERSLIK", "Derslik", 70},
                               {"KONTENJAN", "Kontenjan", 0},
                               {"Mevcut", "Mevcut", 0},
                               {"Kalan", "Kalan", 0},
                               {"OGRETMEN", "Öğretmen", 150},
                               {"YEDEK_OGRETMEN", "Yedek Öğretmen", 150},
                               {"BASLAMATARIHI", "Başlama Tarihi", 0},
                               {"BITISTARIHI", "Bitiş Tarihi", 90}});
    // ColumnByField may find no such column, in which case the grid simply keeps its normal
    // colours. The font is built as a whole object, so the grid's own name and size are copied
    // into it first; setting just the colour and bold would leave those two to the defaults of
    // GridFont.
    if (kurs::components::TVNRXDBGridColumn* drm = DBGridGrup->Columns().ColumnByField(QStringLiteral("KontenjanDRM"))) {
        drm->setColor(colors::clRed);
        kurs::components::GridFont f;
        f.name = DBGridGrup->font().family();
        f.size = DBGridGrup->font().pointSize();
        f.color = colors::clWhite;
        f.bold = true;
        drm->setFont(f);
    }
    // An event filter sees the grid's events before the grid handles them, so keys caught there
    // take precedence over the grid's own key handling.
    DBGridGrup->installEventFilter(new TGrupIzgaraTuslari(this));
    auto* tumunuSec = new QAction(QStringLiteral("Tümünü Seç"), DBGridGrup);
    tumunuSec->setObjectName(QStringLiteral("TumunuSec"));
    // The focus is tested when the action fires, not when it is created, so triggering it while
    // another control has the focus leaves the group selection as it was.
    connect(tumunuSec, &QAction::triggered, this, [this] {
        if (DBGridGrup->hasFocus())
            DBGridGrup->SelectAll();
    });
    DBGridGrup->addAction(tumunuSec);
    auto* ipucu = new QLabel(
        QStringLiteral("   Birden fazla ders seçmek için CTRL + Mouse Click tuşlarını kullanabilirsiniz."),
        PanIslemler);
    ipucu->setObjectName(QStringLiteral("LabelCokluSecim"));

    PageControlAlt = new QTabWidget(PanIslemler);
    PageControlAlt->setObjectName(QStringLiteral("PageControlAlt"));
    TabAlinanDersler = new QWidget(PageControlAlt);
    TabAlinanDersler->setObjectName(QStringLiteral("TabAlinanDersler"));
    DBGridAlinanDersler = izgara(QStringLiteral("DBGridAlinanDersler"), &Aktarim.QAlinanDersler_S);
    DBGridAlinanDersler->setReadOnly(true);
    sutunlariEkle(DBGridAlinanDersler, {{"SINIFKODU", "Sınıf Adı", 90},
                                        {"DERSADI", "Ders Adı", 130},
                                        {"GRUPADI", "Grup Adı", 100},
                                        {"DERS_TARIHI", "Ders Tarihi", 90},
                                        {"GunSTR", "Günü", 85},
                                        {"BASLAMASAATI", "Başl. Saati", 0},
                                        {"BITISSAATI", "Bitiş Saati", 0},
                                        {"DERSLIK", "Derslik", 70},
                                        {"OGRETMEN", "Öğretmen", 150},
                                        {"YEDEK_OGRETMEN", "Yedek Öğretmen", 150},
                                        {"BASLAMATARIHI", "Başl. Tarihi", 0},
                                        {"BITISTARIHI", "Bitiş Tarihi", 90}});
    (new QVBoxLayout(TabAlinanDersler))->addWidget(DBGridAlinanDersler);
    TabLog = new QWidget(PageControlAlt);
    TabLog->setObjectName(QStringLiteral("TabLog"));
    // Read-only for the user and written through logYaz. Its content is also a signal:
    // BitDersAktarClick checks after a transfer whether it holds any text and picks the closing
    // message and the tab by that, so a purely informative line written here changes the outcome
    // shown.
    MemoLog = new QPlainTextEdit(TabLog);
    MemoLog->setObjectName(QStringLiteral("MemoLog"));
    MemoLog->setReadOnly(true);
    (new QVBoxLayout(TabLog))->addWidget(MemoLog);
    PageControlAlt->addTab(TabAlinanDersler, QStringLiteral("Öğrencinin Almakta Olduğu Dersler"));
    PageControlAlt->addTab(TabLog, QStringLiteral("Log Bilgileri"));

    // Both buttons end in the same handler and differ in the AktarimTuru they pass, so the
    // permission check, the list checks and the refresh afterwards are shared.
    BitDersAktar = dugme(QStringLiteral("BitDersAktar"), QStringLiteral("Dersleri Aktar"));
    btnTekDersAktar = dugme(QStringLiteral("btnTekDersAktar"), QStringLiteral("Tek Ders Aktar"));
    connect(BitDersAktar, &QAbstractButton::clicked, this,
            [this] { BitDersAktarClick(AktarimTuru::Dersler); });
    connect(btnTekDersAktar, &QAbstractButton::clicked, this,
            [this] { BitDersAktarClick(AktarimTuru::TekDers); });
    auto* aktarDugmeleri = new QHBoxLayout;
    aktarDugmeleri->addWidget(ipucu, 1);
    aktarDugmeleri->addWidget(btnTekDersAktar);
    aktarDugmeleri->addWidget(BitDersAktar);

    auto* sagL = new QVBoxLayout(PanIslemler);
    sagL->setContentsMargins(0, 0, 0, 0);
    sagL->addWidget(filtre);
    sagL->addWidget(DBGridGrup, 3);
    sagL->addLayout(aktarDugmeleri);
    sagL->addWidget(PageControlAlt, 2);
    // The page starts with its right side locked. A disabled parent disables its children too, so
    // neither the filter nor the two transfer buttons react until the panel is enabled, and
    // enabling a single button would not be enough.
    PanIslemler->setEnabled(false);

    auto* bolucu = new QSplitter(Qt::Horizontal, sayfa);
    bolucu->addWidget(sol);
    bolucu->addWidget(PanIslemler);
    // Index 1 is the right panel. With a stretch of 1 against the default 0 on the left, extra
    // width goes to the right side when the window grows. The sizes below act as proportions: 300
    // of 1180 gives the student list about a quarter of the width at the start.
    bolucu->setStretchFactor(1, 1);
    bolucu->setSizes({300, 880});
    (new QVBoxLayout(sayfa))->addWidget(bolucu);
    return sayfa;
}

// ------------------------------------------------------------------ the weekly programme

namespace {

// A plain combo box without filter field or comparison type. The programme and quota pages read
// their boxes one by one into a filter structure, so nothing has to be stored on the box. With
// yazilabilir false the user can only pick from the items.
QComboBox* secimKutusu(const char* ad, bool yazilabilir, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(ad));
    c->setEditable(yazilabilir);
    c->setMinimumWidth(150);
    return c;
}

// "Günü": a blank item, then Monday .. Sunday, so the index is the weekday.
QComboBox* gunKutusu(const char* ad, QWidget* parent)
{
    QComboBox* c = secimKutusu(ad, false, parent);
    c->addItem(QString());
    // The item position is the value: programFiltresi and kontenjanFiltresi use currentIndex()
    // directly as the weekday, so Wednesday is item 3. Putting another item in front or sorting
    // the list would shift every day.
    for (int gun = 1; gun <= 7; ++gun)
        c->addItem(kurs::data::GunAdi(gun));
    return c;
}

// A text of blanks only is emptied, so it sets no condition.
QString kutuMetni(QComboBox* c)
{
    // This writes to the box as well as reading it, so a box holding three blanks is empty on
    // screen afterwards. Other texts come back untrimmed: " A1 " keeps its blanks, since the trim
    // serves the test alone.
    if (c->currentText().trimmed().isEmpty())
        c->setEditText(QString());
    return c->currentText();
}

// Typed text need not belong to an item, so an editable box has both its text and its index reset,
// to -1. A box that only offers its items goes to item 0 instead, so whoever fills such a box must
// keep a blank first item or clearing would select a real value.
void kutuyuBosalt(QComboBox* c)
{
    if (c->isEditable())
        c->setEditText(QString());
    c->setCurrentIndex(c->isEditable() ? -1 : 0);
}

// Turns the edit's time, a fraction of a day, into a QTime. An empty edit gives a null QTime,
// which isValid() tells apart from a real 00:00.
QTime saatDegeri(const TVnTimeEdit* edit)
{
    const double deger = edit->GetTimeValue();
    if (deger == kEmptyTime)
        return {};
    // A day has 86400000 ms, so 0.5 gives 43200000 and thus 12:00. 09:30 is stored as
    // 0.3958333..., which no double holds exactly; rounding gives 34200000 ms where plain
    // truncation could end at 09:29:59.999. The remainder drops whole days, so 1.0 wraps to 00:00
    // and the value stays within what int and QTime can hold.
    return QTime(0, 0).addMSecs(int(qRound64(deger * 86400000.0) % 86400000));
}

} // namespace

// Creates the controls that programFiltresi reads and DersProgramiTemizle resets, and ties the
// three buttons to them. The panel belongs to sayfa, but placing it in the page's layout is left
// to the caller.
QWidget* TK_GrupF::dersProgramiFiltresi(QWidget* sayfa)
{
    auto* filtre = new QWidget(sayfa);
    filtre->setObjectName(QStringLiteral("PanelDersPrgFiltre"));
    LabelSINIF2 = new QLabel(QStringLiteral("Sınıfı Adı"), filtre);
    LabelSINIF2->setObjectName(QStringLiteral("LabelSINIF2"));
    ComboDrsProgSinif = secimKutusu("ComboDrsProgSinif", true, filtre);
    ComboDrsProgGrup = secimKutusu("ComboDrsProgGrup", true, filtre);
    ComboDrsProgDers = secimKutusu("ComboDrsProgDers", true, filtre);
    ComboDrsProgGunu = gunKutusu("ComboDrsProgGunu", filtre);
    ComboDrsProgOgretmen = secimKutusu("ComboDrsProgOgretmen", false, filtre);
    auto* tarihler = new QGroupBox(QStringLiteral("Ders Tarihi"), filtre);
    tarihler->setObjectName(QStringLiteral("GroupDersTarihi"));
    DPDersTarihi1 = filtreTarih("DPDersTarihi1", kurs::components::dftBuyukEsit, tarihler);
    DPDersTarihi2 = filtreTarih("DPDersTarihi2", kurs::components::dftKucukEsit, tarihler);
    auto* tl = new QGridLayout(tarihler);
    tl->addWidget(DPDersTarihi1, 0, 0);
    tl->addWidget(DPDersTarihi2, 1, 0);

    BtnDrsProgFiltrele = dugme(QStringLiteral("BtnDrsProgFiltrele"), QStringLiteral("Filtrele"));
    BtnDrsProgHepsi = dugme(QStringLiteral("BtnDrsProgHepsi"), QStringLiteral("Hepsi"));
    BtnDrsProgTemizle = dugme(QStringLiteral("BtnDrsProgTemizle"), QStringLiteral("Temizle"));
    BtnDrsProgFiltrele->setToolTip(QStringLiteral("Filtrele (F2)"));
    BtnDrsProgHepsi->setToolTip(QStringLiteral("Hepsi (F3)"));
    BtnDrsProgTemizle->setToolTip(QStringLiteral("Temizle (Alt+T)"));
    connect(BtnDrsProgFiltrele, &QAbstractButton::clicked, this, [this] { IQGrapFiltreleClick(); });
    // The order matters: the boxes are emptied first because IQGrapFiltreleClick reads them when
    // it runs. Swapped, the old conditions would be applied once more and the boxes cleared
    // afterwards.
    connect(BtnDrsProgHepsi, &QAbstractButton::clicked, this, [this] {
        DersProgramiTemizle();
        IQGrapFiltreleClick();
    });
    // Clears the conditions without running the query, so the programme on screen stays until the
    // next "Filtrele" or "Hepsi".
    connect(BtnDrsProgTemizle, &QAbstractButton::clicked, this, [this] { DersProgramiTemizle(); });

    auto* fl = new QGridLayout(filtre);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(LabelSINIF2, 0, 0);
    fl->addWidget(ComboDrsProgSinif, 0, 1);
    fl->addWidget(etiket("Grubu Adı", filtre), 1, 0);
    fl->addWidget(ComboDrsProgGrup, 1, 1);
    fl->addWidget(etiket("Ders Adı", filtre), 2, 0);
    fl->addWidget(ComboDrsProgDers, 2, 1);
    fl->addWidget(etiket("Günü", filtre), 0, 2);
    fl->addWidget(ComboDrsProgGunu, 0, 3);
    fl->addWidget(etiket("Öğretmen", filtre), 1, 2);
    fl->addWidget(ComboDrsProgOgretmen, 1, 3);
    fl->addWidget(tarihler, 0, 4, 3, 1);
    auto* dugmeler = new QVBoxLayout;
    dugmeler->addWidget(BtnDrsProgFiltrele);
    dugmeler->addWidget(BtnDrsProgHepsi);
    dugmeler->addWidget(BtnDrsProgTemizle);
    fl->addLayout(dugmeler, 0, 5, 3, 1);
    fl->setColumnStretch(6, 1);
    return filtre;
}

// Builds the page around RX_DersPRG, a table the form itself holds. It is set up, opened and tied
// to the grid here, while its rows come later from IQGrapFiltreleClick.
QWidget* TK_GrupF::sayfaDersProgrami()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabDersProgrami"));
    QWidget* filtre = dersProgramiFiltresi(sayfa);

    // Its print tool bar; the designed reports drop down from the button.
    PanelDersPrgYazdir = new QWidget(sayfa);
    PanelDersPrgYazdir->setObjectName(QStringLiteral("PanelDersPrgYazdir"));
    ToolButtonDersPrgYazdir = yazdirDugmesi("ToolButtonDersPrgYazdir", "Ders Prg.Yazdır");
    // The places of the shipped default designs.
    kurs::components::YazdirMenusuBagla(ToolButtonDersPrgYazdir, QStringLiteral("K_GrupF_ToolButton4"));
    auto* yl = new QHBoxLayout(PanelDersPrgYazdir);
    yl->setContentsMargins(0, 0, 0, 0);
    yl->addWidget(ToolButtonDersPrgYazdir);
    yl->addStretch(1);

    // The reports find the programme by its name among the form's children.
    RX_DersPRG.setObjectName(QStringLiteral("RX_DersPRG"));
    // The table is a member of the form and also its QObject child. Members are destroyed before
    // the QObject base deletes its children, and a destroyed child takes itself off the list, so
    // the table is not deleted a second time.
    RX_DersPRG.setParent(this);
    // The structure must be set up before open(). The same table object is then passed to
    // dersProgramiOlustur on each filter run, so the grid and the reports keep their link to it.
    kurs::courses::program::programTablosunuKur(RX_DersPRG);
    RX_DersPRG.open();
    DersPRG_S.setDataSet(&RX_DersPRG);
    VNRXDBGrid5 = izgara(QStringLiteral("VNRXDBGrid5"), &DersPRG_S);
    VNRXDBGrid5->setReadOnly(true);
    sutunlariEkle(VNRXDBGrid5, {{"SINIF_KODU", "Sınıfı", 90},
                                {"GRUP", "Grubu", 90},
                                {"DersTarihi", "Ders Tarihi", 90},
                                {"GUNSTR", "Gün", 80},
                                {"OGRETMEN", "Öğretmen Adı Soyadı", 150}});
    // Each lesson place gets three neighbouring columns; for place 2 they are headed "Giriş-2",
    // "Çıkış-2" and "2.Ders". The places count from 1, and the field names come from the helper
    // functions of the program namespace, so a change of naming there needs no change here. A
    // higher kDersYeriSayisi adds columns by itself.
    for (int yer = 1; yer <= kurs::courses::program::kDersYeriSayisi; ++yer) {
        sutunEkle(VNRXDBGrid5, kurs::courses::program::girisAlani(yer), QStringLiteral("Giriş-%1").arg(yer), 70);
        sutunEkle(VNRXDBGrid5, kurs::courses::program::cikisAlani(yer), QStringLiteral("Çıkış-%1").arg(yer), 70);
        sutunEkle(VNRXDBGrid5, kurs::courses::program::dersAlani(yer), QStringLiteral("%1.Ders").arg(yer), 110);
    }

    auto* l = new QVBoxLayout(sayfa);
    l->addWidget(filtre);
    l->addWidget(PanelDersPrgYazdir);
    l->addWidget(VNRXDBGrid5, 1);
    return sayfa;
}

// Collects the page's conditions at the moment of the click. It is not a pure read, because
// kutuMetni may empty a box that holds nothing but blanks.
kurs::courses::program::ProgramFiltresi TK_GrupF::programFiltresi()
{
    kurs::courses::program::ProgramFiltresi f;
    f.sinif = kutuMetni(ComboDrsProgSinif);
    f.grup = kutuMetni(ComboDrsProgGrup);
    f.ders = kutuMetni(ComboDrsProgDers);
    // A box without a current item reports -1, which becomes 0 here, the same value as the blank
    // item. The result is therefore 0 for no chosen day and 1 to 7 for Monday to Sunday.
    f.gunu = qMax(0, ComboDrsProgGunu->currentIndex());
    // This box takes no typed text, so it needs no clean-up through kutuMetni, whose setEditText
    // has no effect on a box that is not editable.
    f.ogretmen = ComboDrsProgOgretmen->currentText();
    f.tarih1 = DPDersTarihi1->Date();
    f.tarih2 = DPDersTarihi2->Date();
    return f;
}

void TK_GrupF::IQGrapFiltreleClick()
{
    // The result is written into RX_DersPRG rather than returned; the grid follows through
    // DersPRG_S and the reports find the same table by name.
    kurs::courses::program::dersProgramiOlustur(D_Genel->Kurs_Tr, programFiltresi(), RX_DersPRG);
}

// Resets the controls and nothing else; the rows shown stay as they are. An empty value in SetDate
// clears the date, so neither end of the range carries over into the next run.
void TK_GrupF::DersProgramiTemizle()
{
    for (QComboBox* c :
         {ComboDrsProgSinif, ComboDrsProgGrup, ComboDrsProgDers, ComboDrsProgGunu, ComboDrsProgOgretmen})
        kutuyuBosalt(c);
    DPDersTarihi1->SetDate({});
    DPDersTarihi2->SetDate({});
}

// ------------------------------------------------------------------ the quota list

QWidget* TK_GrupF::islemlerGrubu(QWidget* ebeveyn)
{
    auto* grup = new QGroupBox(QStringLiteral("İşlemler"), ebeveyn);
    grup->setObjectName(QStringLiteral("GroupIslemler"));
    // The box is added through grup->layout(), which is null until a layout is installed. The name
    // and the caption take different routes because only the caption holds Turkish letters.
    const auto kutu = [grup](const char* ad, const char* metin) {
        auto* c = new QCheckBox(QString::fromUtf8(metin), grup);
        c->setObjectName(QLatin1String(ad));
        grup->layout()->addWidget(c);
        return c;
    };
    // Has to stand before the first call of kutu, which uses the group's layout without checking
    // it. The layout installs itself on the group, so no pointer is kept.
    new QVBoxLayout(grup);
    CheckBoxHepsi = kutu("CheckBoxHepsi", "Hepsi");
    CheckBoxKaydiSilinenler = kutu("CheckBoxKaydiSilinenler", "Kaydı Silinenler");
    CheckBoxIslemleriBitenler = kutu("CheckBoxIslemleriBitenler", "Tüm İşlemleri Bitenler");
    CheckBoxSertifikaAlabilenler = kutu("CheckBoxSertifikaAlabilenler", "Sertifika Alabilenler");
    CheckBoxSertifikaAlanlar = kutu("CheckBoxSertifikaAlanlar", "Sertifika Alanlar");
    // "Hepsi" asks no flag at all, so it keeps the other four unticked.
    const std::array<QCheckBox*, 4> bayraklar{CheckBoxKaydiSilinenler, CheckBoxIslemleriBitenler,
                                              CheckBoxSertifikaAlabilenler, CheckBoxSertifikaAlanlar};
    // The array is captured by value because it is a local that is gone when this method returns,
    // while the connection lives on; the check boxes it points to belong to the group. Unticking
    // them fires their own handlers with false, which do nothing.
    connect(CheckBoxHepsi, &QCheckBox::toggled, this, [bayraklar](bool isaretli) {
        if (isaretli)
            for (QCheckBox* c : bayraklar)
                c->setChecked(false);
    });
    // While "Hepsi" is ticked, ticking one of these is undone at once, so the user has to untick
    // "Hepsi" first. The inner setChecked(false) fires toggled again, but with isaretli false, so
    // it ends there. Together with the handler above, "Hepsi" and a flag are not left ticked side
    // by side by the user's clicks.
    for (QCheckBox* c : bayraklar)
        connect(c, &QCheckBox::toggled, this, [this, c](bool isaretli) {
            if (isaretli && CheckBoxHepsi->isChecked())
                c->setChecked(false);
        });
    return grup;
}

// Builds the controls that kontenjanFiltresi turns into a query. The odd button names do not
// follow their position: VnWinButton3 filters, VnWinButton2 shows everything and VnWinButton1
// clears.
QWidget* TK_GrupF::kontenjanFiltresiPaneli(QWidget* sayfa)
{
    auto* filtre = new QWidget(sayfa);
    filtre->setObjectName(QStringLiteral("PanelKontFiltre"));
    ComboKontSinif = secimKutusu("ComboKontSinif", true, filtre);
    ComboKontGrup = secimKutusu("ComboKontGrup", true, filtre);
    ComboKontGunu = gunKutusu("ComboKontGunu", filtre);
    ComboKontOgretmen = secimKutusu("ComboKontOgretmen", false, filtre);
    ComboKontDersAdi = secimKutusu("ComboKontDersAdi", true, filtre);
    // One date compared for equality, so this page asks for a single lesson day where the other
    // two offer a range.
    KontDersTarihi = filtreTarih("KontDersTarihi", kurs::components::dftEsit, filtre);
    DersSaat1 = new TVnTimeEdit(filtre);
    DersSaat1->setObjectName(QStringLiteral("DersSaat1"));
    DersSaat2 = new TVnTimeEdit(filtre);
    DersSaat2->setObjectName(QStringLiteral("DersSaat2"));
    for (TVnTimeEdit* saat : {DersSaat1, DersSaat2})
        saat->setFixedWidth(70);
    RadioSiralama = new kurs::components::TVnFiltreRadioGroup(filtre);
    RadioSiralama->setObjectName(QStringLiteral("RadioSiralama"));
    RadioSiralama->setTitle(QStringLiteral("Sıralama"));
    // The position of an item is its meaning: kontenjanFiltresi casts the index straight to
    // KontenjanSirasi, so "Ders Adı" at index 4 becomes KontenjanSirasi(4). Reordering, inserting
    // or removing an item here has to go together with the same change in that enumeration.
    RadioSiralama->setItems({QStringLiteral("Öğrenci Adı "), QStringLiteral("Öğrenci Soyadı"),
                             QStringLiteral("Ögretmen"), QStringLiteral("Sınıf Kodu"),
                             QStringLiteral("Ders Adı"), QStringLiteral("Grup Adı"),
                             QStringLiteral("Derslik"), QStringLiteral("Başlama Tarihi")});
    // No order is chosen at the start; kontenjanFiltresi turns the negative index into
    // KontenjanSirasi::Yok.
    RadioSiralama->setItemIndex(-1);

    VnWinButton3 = dugme(QStringLiteral("VnWinButton3"), QStringLiteral("Filtrele"));
    VnWinButton2 = dugme(QStringLiteral("VnWinButton2"), QStringLiteral("Hepsi"));
    VnWinButton1 = dugme(QStringLiteral("VnWinButton1"), QStringLiteral("Temizle"));
    VnWinButton3->setToolTip(QStringLiteral("Filtrele (F2)"));
    VnWinButton2->setToolTip(QStringLiteral("Hepsi (F3)"));
    VnWinButton1->setToolTip(QStringLiteral("Temizle (Alt+T)"));
    connect(VnWinButton3, &QAbstractButton::clicked, this, [this] { VnWinButton3Click(); });
    connect(VnWinButton2, &QAbstractButton::clicked, this, [this] { VnWinButton2Click(); });
    connect(VnWinButton1, &QAbstractButton::clicked, this, [this] { VnWinButton1Click(); });
    ToolButtonListeYazdir = yazdirDugmesi("ToolButtonListeYazdir", "Liste Yazdır");
    kurs::components::YazdirMenusuBagla(ToolButtonListeYazdir, QStringLiteral("K_GrupF_ToolButton3"));

    auto* saatler = new QHBoxLayout;
    saatler->addWidget(DersSaat1);
    saatler->addWidget(etiket("-", filtre));
    saatler->addWidget(DersSaat2);
    saatler->addStretch(1);
    auto* fl = new QGridLayout(filtre);
    fl->setContentsMargins(0, 0, 0, 0);
    // Puts the caption in column c and its control in c + 1, so the calls below with 0 and 2 fill
    // columns 0 to 3. It takes a widget, which is why the time range, a layout with two edits, is
    // placed by hand.
    const auto satir = [fl, filtre](int r, int c, const char* metin, QWidget* kontrol) {
        fl->addWidget(etiket(metin, filtre), r, c);
        fl->addWidget(kontrol, r, c + 1);
    };
    satir(0, 0, "Sınıfı Adı", ComboKontSinif);
    satir(1, 0, "Grubu Adı", ComboKontGrup);
    satir(2, 0, "Ders Adı", ComboKontDersAdi);
    satir(3, 0, "Öğretmen", ComboKontOgretmen);
    satir(0, 2, "Günü", ComboKontGunu);
    satir(1, 2, "Ders Tarihi", KontDersTarihi);
    fl->addWidget(etiket("Ders Saat Aralığı", filtre), 2, 2);
    fl->addLayout(saatler, 2, 3);
    fl->addWidget(islemlerGrubu(filtre), 0, 4, 5, 1);
    fl->addWidget(RadioSiralama, 0, 5, 5, 1);
    auto* dugmeler = new QVBoxLayout;
    dugmeler->addWidget(VnWinButton3);
    dugmeler->addWidget(VnWinButton2);
    dugmeler->addWidget(VnWinButton1);
    dugmeler->addStretch(1);
    dugmeler->addWidget(ToolButtonListeYazdir);
    fl->addLayout(dugmeler, 0, 6, 5, 1);
    fl->setColumnStretch(7, 1);
    return filtre;
}

// Prepares the quota query without opening it: it has no SQL until VnWinButton3Click sets one, so
// the grid and the count label start empty. The calculated fields are declared here because the
// grid below already refers to them by name.
QWidget* TK_GrupF::sayfaKontenjan()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabKontenjan"));
    QWidget* filtre = kontenjanFiltresiPaneli(sayfa);
    Kontenjan_Q.setObjectName(QStringLiteral("Kontenjan_Q"));
    // The reports find the list by its name among the form's children.
    Kontenjan_Q.setParent(this);
    Kontenjan_Q.setReadOnly(true);
    Kontenjan_Q.addCalculatedField(QStringLiteral("ADISOYADI"), platform::db::FieldType::String, 100);
    Kontenjan_Q.addCalculatedField(QStringLiteral("GunSTR"), platform::db::FieldType::String, 10);
    // Runs per row on the data set it is given and captures nothing. ADISOYADI joins name and
    // surname with a blank. For GunSTR, DersGunu reduces the lesson date and the stored GUNU to
    // one weekday number, which GunAdi turns into a name. The source fields ADI, SOYADI,
    // DERS_TARIHI and GUNU must therefore stay in the SELECT list, even though the grid does not
    // show all of them.
    Kontenjan_Q.onCalcFields = [](platform::db::AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("ADISOYADI"), ds.fieldValue(QStringLiteral("ADI")).toString() +
                                                          QLatin1Char(' ') +
                                                          ds.fieldValue(QStringLiteral("SOYADI")).toString());
        ds.setFieldValue(QStringLiteral("GunSTR"), kurs::data::GunAdi(kurs::data::DersGunu(
                                                       ds.fieldValue(QStringLiteral("DERS_TARIHI")),
                                                       ds.field(QStringLiteral("GUNU"))->asInteger())));
    };
    Kontenjan_S.setDataSet(&Kontenjan_Q);
    VNRXDBGrid6 = izgara(QStringLiteral("VNRXDBGrid6"), &Kontenjan_S);
    VNRXDBGrid6->setReadOnly(true);
    sutunlariEkle(VNRXDBGrid6, {{"ADISOYADI", "Öğrencinin Adı Soyadı", 170},
                                {"OGRETMEN", "Ögretmen", 150},
                                {"DERSLIK", "Derslik", 70},
                                {"DERSADI", "Ders Adı", 130},
                                {"SKODU", "Sınıf Kodu", 90},
                                {"DERS_TARIHI", "Ders Tarihi", 90},
                                {"GunSTR", "Günü", 85},
                                {"BASLAMASAATI", "Başlama Saati", 0},
                                {"BITISSAATI", "Bitiş Saati", 0},
                                {"BASLAMATARIHI", "Başlama Tarihi", 0},
                                {"GRUPADI", "Grup Adı", 100},
                                {"VATRAPONO", "Ögrenci Tc No", 0},
                                {"NUMARA", "Ögrenci No", 0},
                                {"BITISTARIHI", "Bitiş Tarihi", 90}});
    LabelKontenjanSayisi = new QLabel(sayfa);
    LabelKontenjanSayisi->setObjectName(QStringLiteral("LabelKontenjanSayisi"));
    auto* l = new QVBoxLayout(sayfa);
    l->addWidget(filtre);
    l->addWidget(VNRXDBGrid6, 1);
    l->addWidget(LabelKontenjanSayisi);
    return sayfa;
}

// Turns the state of the controls into the filter for the list query. Like programFiltresi it may
// empty boxes that hold only blanks, and it passes empty times on as null QTime values.
kurs::courses::program::KontenjanFiltresi TK_GrupF::kontenjanFiltresi()
{
    kurs::courses::program::KontenjanFiltresi f;
    f.sinif = kutuMetni(ComboKontSinif);
    f.grup = kutuMetni(ComboKontGrup);
    f.gunu = qMax(0, ComboKontGunu->currentIndex());
    f.dersTarihi = KontDersTarihi->Date();
    f.ogretmen = ComboKontOgretmen->currentText();
    f.dersAdi = kutuMetni(ComboKontDersAdi);
    f.saat1 = saatDegeri(DersSaat1);
    f.saat2 = saatDegeri(DersSaat2);
    f.hepsi = CheckBoxHepsi->isChecked();
    f.kaydiSilinenler = CheckBoxKaydiSilinenler->isChecked();
    f.islemleriBitenler = CheckBoxIslemleriBitenler->isChecked();
    f.sertifikaAlabilenler = CheckBoxSertifikaAlabilenler->isChecked();
    f.sertifikaAlanlar = CheckBoxSertifikaAlanlar->isChecked();
    const int sira = RadioSiralama->ItemIndex();
    // The sign is tested before the cast: -1 means that no radio item is chosen and has to become
    // Yok, while 0 is already a real order, the student's name. The cast itself checks no range,
    // so it relies on the items and the enumeration matching.
    f.sira = sira < 0 ? kurs::courses::program::KontenjanSirasi::Yok : kurs::courses::program::KontenjanSirasi(sira);
    return f;
}

void TK_GrupF::VnWinButton3Click()
{
    // The query is closed before its text is replaced, then opened with conditions read fresh from
    // the controls.
    Kontenjan_Q.close();
    Kontenjan_Q.setSql(kurs::courses::program::kontenjanListesiSorgusu(kontenjanFiltresi()));
    Kontenjan_Q.open();
    // All rows are fetched before the count is read, since a data set that loads in portions could
    // otherwise report just the rows loaded so far. The cursor goes back to the first row at the
    // end so that the list starts at its top.
    Kontenjan_Q.fetchAll();
    LabelKontenjanSayisi->setText(QStringLiteral(" Kontenjan Sayısı = ") +
                                  QString::number(Kontenjan_Q.recordCount()));
    Kontenjan_Q.first();
}

// Empties the conditions without running the query. "Hepsi" and the chosen sort order are left
// alone, so the next list comes in the same order as before.
void TK_GrupF::VnWinButton1Click()
{
    for (QComboBox* c : {ComboKontSinif, ComboKontGrup, ComboKontDersAdi, ComboKontGunu, ComboKontOgretmen})
        kutuyuBosalt(c);
    KontDersTarihi->SetDate({});
    // kEmptyTime is the value saatDegeri recognises as no time. Writing 0 instead would not mean
    // the same thing, as 0 is midnight on the day-fraction scale.
    DersSaat1->SetTimeValue(kEmptyTime);
    DersSaat2->SetTimeValue(kEmptyTime);
    for (QCheckBox* c : {CheckBoxKaydiSilinenler, CheckBoxIslemleriBitenler, CheckBoxSertifikaAlabilenler,
                         CheckBoxSertifikaAlanlar})
        c->setChecked(false);
}

void TK_GrupF::VnWinButton2Click()
{
    // Clearing comes first because the query is built from the controls at the moment
    // VnWinButton3Click runs.
    VnWinButton1Click();
    VnWinButton3Click();
}

// ------------------------------------------------------------------ the built-in quota print

void TK_GrupF::ToolButtonYazClick()
{
    // isVisible() is also false when a parent of the button is hidden, so a call arriving by
    // another route does nothing while the button is off screen. With m_dizaynliRaporlar set, the
    // built-in print stays out of the way.
    if (!ToolButtonYaz->isVisible() || m_dizaynliRaporlar)
        return;
    platform::db::DataSet& ayar = D_Genel->Ayar_Ds;
    // The report takes the course name from the settings row. If the settings are closed or hold
    // no row, an empty name is passed and the report is still shown.
    const QString kursAdi = ayar.isActive() && !ayar.isEmpty()
                                ? ayar.fieldValue(QStringLiteral("KURSADIUZUN")).toString()
                                : QString();
    kurs::courses::program::kontenjanRaporunuGoster(this, D_Genel->Kurs_Tr, kursAdi);
}

// ------------------------------------------------------------------ the group list

void TK_GrupF::BtnFiltreleClick()
{
    // Each entry is a piece of SQL that brings its own leading AND, so entries can be appended in
    // any number. First come the conditions of the panel's filter controls, then at most one for
    // the ticked lessons.
    QStringList kosullar;
    kurs::ui::FiltreKosuluEkle(kosullar, findChild<QWidget*>(QStringLiteral("PanelGrupFiltre")));
    QStringList dersler;
    for (int i = 0; i < DersAdiSecmeli->count(); ++i)
        if (DersAdiSecmeli->item(i)->checkState() == Qt::Checked)
            dersler << platform::text::sqlQuoted(DersAdiSecmeli->item(i)->text());
    // With nothing ticked the condition is left out, since an empty "in ()" is not valid SQL. The
    // names are quoted first and upper-cased afterwards in one go; quotes, commas and brackets
    // have no case. Ticking Motor and Trafik gives AND UPPERTR(DERSADI) in ('MOTOR','TRAFİK').
    // Both sides need the Turkish rule, where i becomes İ, or names with that letter would not
    // match.
    if (!dersler.isEmpty())
        kosullar << QStringLiteral(" AND UPPERTR(DERSADI) in ") +
                        kurs::data::TurkceBuyukHarf(QLatin1Char('(') + dersler.join(QLatin1Char(',')) +
                                                    QLatin1Char(')'));
    Aktarim.GrupListesiAc(kosullar);
}

void TK_GrupF::btnTemizleClick()
{
    // Resets the filter controls and leaves the group list as it is until the next "Filtrele". The
    // lesson items stay in the list and just lose their ticks.
    kurs::ui::FiltreTemizle(findChild<QWidget*>(QStringLiteral("PanelGrupFiltre")));
    for (int i = 0; i < DersAdiSecmeli->count(); ++i)
        DersAdiSecmeli->item(i)->setCheckState(Qt::Unchecked);
}

// ------------------------------------------------------------------ the student list

void TK_GrupF::OgrenciListesiniAl(const QStringList& sql)
{
    // The list is opened before the page is shown, so the user arrives at students already loaded.
    // If opening throws, the current page does not change.
    Aktarim.OgrenciListesiAc(sql);
    PageControl1->setCurrentWidget(TabDersAktar);
}

void TK_GrupF::OgrenciDersleriniYukle(qint64 ogrenciKodu)
{
    Aktarim.OgrenciDersleriniYukle(ogrenciKodu);
}

void TK_GrupF::BitOgrenciSecClick()
{
    // The picker is a routine assigned to the form, so it may be unset; the test makes the button
    // do nothing then instead of calling an empty target.
    if (OgrenciSecimRutini)
        OgrenciSecimRutini();
}

void TK_GrupF::BtnOgrenciSilClick()
{
    platform::db::DataSet& liste = Aktarim.QOgrenciList;
    // An inactive list is treated like an empty one. The test comes first because the question
    // below needs a current student to name.
    if (!liste.isActive() || liste.isEmpty()) {
        kurs::data::BilgiMesaji(kListeBos);
        return;
    }
    // Works on its own copy of the text, as replace changes the string in place. Any answer other
    // than Yes, closing the box included, leaves the list untouched.
    QString soru = kListedenSilSorusu;
    soru.replace(QStringLiteral("%s"), Aktarim.cariOgrenci().adiSoyadi);
    if (kurs::data::SoruSor(soru) != platform::ui::mrYes)
        return;
    Aktarim.CariOgrenciyiCikar();
}

// ------------------------------------------------------------------ transfer

void TK_GrupF::logYaz(const QString& satir)
{
    // Each call adds one line at the end, so the log reads in the order of the events.
    // BitDersAktarClick empties the box before a transfer, not after it, and the lines stay
    // readable until the next one.
    MemoLog->appendPlainText(satir);
}

// Runs a transfer from start to end: permission, emptied logs, checks on both lists, the transfer
// itself by Aktarim, then the refresh and the closing message. tur says which of the two buttons
// was used.
void TK_GrupF::BitDersAktarClick(AktarimTuru tur)
{
    // The permission is tested before anything is changed, so a refused user keeps the log of the
    // previous transfer. The name is looked up just for the refusal text.
    if (!kurs::data::YetkiVarMi(QStringLiteral("OGR_KAYIT_DERSKAYITEKLE"))) {
        const auto [adi, soyadi] = kullaniciAdiSoyadi();
        kurs::data::BilgiMesaji(dersEklemeYetkisiYokMesaji(adi, soyadi));
        return;
    }
    // Both logs are emptied, the box on the form and the one held by Aktarim. A line left from an
    // earlier run would make the check at the end report trouble for a transfer that had none.
    MemoLog->clear();
    Aktarim.MemoLog.clear();
    platform::db::DataSet& gruplar = Aktarim.QGrupList;
    // No return follows these two checks: they rely on UyarVeDur to leave the method when its
    // condition holds. The last argument names the grid the message is about.
    kurs::data::UyarVeDur(!gruplar.isActive() || gruplar.isEmpty(), kGrupListesiYok, kurs::data::MesajModu,
                          DBGridGrup);
    platform::db::DataSet& ogrenciler = Aktarim.QOgrenciList;
    kurs::data::UyarVeDur(!ogrenciler.isActive() || ogrenciler.isEmpty(), kOgrenciListesiYok,
                          kurs::data::MesajModu, DBGridOgrenci);
    // The selected rows are taken here, before clearSelection() further down; the transfer would
    // otherwise get an empty selection.
    Aktarim.Aktar(tur, DBGridGrup->SelectedRows());
    // The quota message gets a box of its own only when a single lesson was transferred. For the
    // other kind it is not shown separately.
    if (tur == AktarimTuru::TekDers && !Aktarim.SonKontenjanMesaji.isEmpty())
        kurs::data::BilgiMesaji(Aktarim.SonKontenjanMesaji);
    // The student card is refreshed only if its form is open and a refresh routine has been set;
    // both tests are needed before the call.
    if (platform::ui::OpenFormRegistry::isOpen(QStringLiteral("K_OgrenciF")) && OgrenciKartiYenile)
        OgrenciKartiYenile();
    // The selection refers to rows of the list as it was, so it is dropped before the list is
    // reloaded. The reload is there because an enrolment changes how full the groups shown are.
    DBGridGrup->clearSelection();
    Aktarim.GrupListesiYenile();
    // An empty log counts as success. Any text opens the log tab and asks the user to read it;
    // otherwise the student's lessons are shown with the plain closing message.
    if (!MemoLog->toPlainText().isEmpty()) {
        PageControlAlt->setCurrentWidget(TabLog);
        kurs::data::BilgiMesaji(kLogInceleyiniz);
    } else {
        PageControlAlt->setCurrentWidget(TabAlinanDersler);
        kurs::data::BilgiMesaji(kIslemTamam);
    }
}

// ------------------------------------------------------------------ the designed quota reports

namespace {

// The detail's condition on its master's key; with no master row (no class
// codes yet on a new installation) no detail row matches.
QString ustAnahtarKosulu(const QString& alan, const platform::db::AbstractDataSet& ust)
{
    // A missing row and a null key both end in "1 = 0", which is still valid SQL, so the detail
    // opens with its columns and no rows. A key of 12 gives "BLSKKODU = 12". The value is inserted
    // without quotes, so this works for numeric keys only.
    const QVariant kod = ust.isEmpty() ? QVariant() : ust.fieldValue(alan);
    return kod.isNull() ? QStringLiteral("1 = 0") : alan + QStringLiteral(" = ") + kod.toString();
}

} // namespace

// Links three data sets from class code to lessons to groups, each level reselected when the one
// above it moves. Nothing is opened here; ToolButtonTekyazdirMouseDown starts the chain by opening
// QKontSinif.
void TK_GrupF::kontenjanZinciriniKur()
{
    // The reports find the chain by its names among the form's children.
    for (auto [ds, ad] : {std::pair{&QKontSinif, "QKontSinif"}, std::pair{&QKontDers, "QKontDers"},
                          std::pair{&QKontGrup, "QKontGrup"}}) {
        // The three are members of the form, so giving them the form as parent serves the lookup
        // by name, not their lifetime.
        ds->setObjectName(QLatin1String(ad));
        ds->setParent(this);
        ds->setReadOnly(true);
    }
    QKontSinif.setSql(QStringLiteral("SELECT * FROM SINIFKODU"));
    // The lessons of the new class are selected first, since filling the quota table before that
    // would work from those of the previous class. The handler captures the form, which also holds
    // the data set and so lives as long as it does.
    QKontSinif.afterScroll = [this](platform::db::AbstractDataSet& sinif) {
        kurs::data::TabloSec(QKontDers, QStringLiteral("DERSLER"),
                             ustAnahtarKosulu(QStringLiteral("BLSKKODU"), sinif));
        KontenjanTablosuDoldur();
    };
    // The second link works the same way: the groups follow the current lesson, and a class
    // without lessons leads to no groups through the "1 = 0" condition.
    QKontDers.afterScroll = [this](platform::db::AbstractDataSet& ders) {
        kurs::data::TabloSec(QKontGrup, QStringLiteral("GRUP"),
                             ustAnahtarKosulu(QStringLiteral("BLDERSKODU"), ders),
                             QStringLiteral("DERS_TARIHI"));
    };
    QKontGrup.addCalculatedField(QStringLiteral("MEVCUT"), platform::db::FieldType::Integer);
    QKontGrup.addCalculatedField(QStringLiteral("KALAN"), platform::db::FieldType::Integer);
    QKontGrup.addCalculatedField(QStringLiteral("GUNSTR"), platform::db::FieldType::String, 10);
    // The head count is looked up once per calculation and used for both fields, so MEVCUT and
    // KALAN agree within a row. A quota of 20 with 17 students leaves 3; with 22 students it gives
    // -2, as the result is not cut off at zero. The lookup runs for each row calculated, so it
    // weighs on long group lists.
    QKontGrup.onCalcFields = [](platform::db::AbstractDataSet& ds) {
        const int mevcut = kurs::data::GrupOgrenciSayisi(ds.fieldValue(QStringLiteral("BLGRUPKODU")).toInt());
        ds.setFieldValue(QStringLiteral("MEVCUT"), mevcut);
        ds.setFieldValue(QStringLiteral("KALAN"),
                         ds.fieldValue(QStringLiteral("KONTENJAN")).toInt() - mevcut);
        ds.setFieldValue(QStringLiteral("GUNSTR"), kurs::data::GunAdi(kurs::data::DersGunu(
                                                       ds.fieldValue(QStringLiteral("DERS_TARIHI")),
                                                       ds.field(QStringLiteral("GUNU"))->asInteger())));
    };
}

// Prepares the data for the print and tells the caller whether to go on: false after the warning
// about unsaved changes, true once the chain has been opened.
bool TK_GrupF::ToolButtonTekyazdirMouseDown()
{
    // The chain below the class code reloads the groups, which would drop a pending change.
    if (KaydedilmemisDegisiklikVarsaUyar(*D_Genel))
        return false;
    platform::db::DataSet& sinif = D_Genel->SinifKodu_Ds;
    // Without a current class the key becomes "0", so the condition reads "BLSKKODU = 0" and stays
    // valid SQL instead of ending after the equals sign.
    const QString anahtar = sinif.isActive() && !sinif.isEmpty()
                                ? sinif.fieldValue(QStringLiteral("BLSKKODU")).toString()
                                : QStringLiteral("0");
    // Narrows the chain to the class the form stands on, in place of the whole table that
    // kontenjanZinciriniKur names. Lessons and groups follow through the scroll handlers, so this
    // one call is enough.
    kurs::data::TabloAcVarMi(QKontSinif, QStringLiteral("SINIFKODU"),
                             QStringLiteral("BLSKKODU = ") + anahtar);
    return true;
}

} // namespace kurs::courses
