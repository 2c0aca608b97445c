/*
 * Shows the account balance list with its filter pages, coloured rows and a totals line. The
 * filter controls are gathered into a CariBakiyeFiltresi, from which sorguSatirlari makes the SQL
 * for the list base. Each opening of Arama_Q triggers AltToplam_Q over the same SQL, and the
 * result goes to the labels below the grid. Calculated fields supply the side word, which also
 * decides the row colours. Opening an account card reruns the filter and returns to the same
 * account.
 */
#include "kurs/accounting/balancereports/TF_CariBakiyeF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include "kurs/accounting/MuhasebeFormlari.h"
#include "kurs/accounting/balancereports/BakiyeRenkleri.h"
#include "kurs/accounting/balancereports/BakiyeFormOrtak.h"
#include "kurs/components/edits/ParaEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/BakiyeHesap.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/lists/RadioGrubu.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

namespace kurs::accounting::balancereports {

using kurs::data::D_Genel;
using kurs::lists::etiket;
using kurs::lists::satirKutusu;
using kurs::lists::yaziliKutu;
using kurs::lists::TRadioGrubu;
using platform::db::AbstractDataSet;
using platform::db::FieldType;

namespace {

// Key column of the list; KartiAc reads it before opening the card and finds the row again by it.
const QString kAnahtar = QStringLiteral("BLCRKODU");

// The order must follow CariBakiyeTuru, because filtreDegerleri casts the chosen item's index
// straight to that enum.
QStringList bakiyeTuruBasliklari()
{
    return {QStringLiteral("Borç"), QStringLiteral("Alacak"), QStringLiteral("Sıfır"), QStringLiteral("Hepsi")};
}

QString metin(const AbstractDataSet& ds, const char* alan)
{
    return ds.field(QLatin1String(alan))->asString();
}

} // namespace

// The list query is created in the call to the base constructor and fetched back through
// VeriKumesi(), so Arama_Q and the base work on one data set. The four page builders must run
// before the end of the body, where the sort controls they create are used.
TF_CariBakiyeF::TF_CariBakiyeF(QWidget* parent)
    : TListeFormu(QStringLiteral("F_CariBakiyeF"), QStringLiteral("Cari Bakiye Listesi"),
                  bakiyeSorgusu(QStringLiteral("Arama_Q")), nullptr, parent),
      Arama_Q(VeriKumesi()), AltToplam_Q(bakiyeSorgusu(QStringLiteral("AltToplam_Q")))
{
    // Both queries become children of the form and are deleted along with it.
    Arama_Q->setParent(this);
    AltToplam_Q->setParent(this);
    DBGrid1->setDataSource(new platform::db::DataSource(Arama_Q, this));
    listeAdlariniVer(*this, QStringLiteral("CheckBoxFiltre"));
    ToolButtonOzelRapor->setObjectName(QStringLiteral("ToolButton1"));
    ToolButtonOzelRapor->setText(QStringLiteral("Özel Rapor"));
    ToolButtonTablo->setObjectName(QStringLiteral("ToolButton2"));

    // These columns do not come from the select; onCalcFields below fills them for each row.
    // BAKIYETURU is shown in the grid and drives its colours.
    Arama_Q->addCalculatedField(QStringLiteral("BAKIYETURU"), FieldType::String, 10);
    Arama_Q->addCalculatedField(QStringLiteral("AdiSoyadi"), FieldType::String, 41);
    Arama_Q->addCalculatedField(QStringLiteral("AdresTam"), FieldType::String, 241);
    Arama_Q->onCalcFields = [](AbstractDataSet& ds) {
        // The side word comes from the two sums at the money decimals. Its spelling matters:
        // cariBakiyeZemini and cariBakiyeYaziRengi compare it letter by letter with "ALACAK" and
        // "BORÇ".
        ds.setFieldValue(QStringLiteral("BAKIYETURU"),
                         kurs::data::BakiyeYonu(ds.field(QStringLiteral("TOPLAMBORC"))->asFloat(),
                                                ds.field(QStringLiteral("TOPLAMALACAK"))->asFloat(),
                                                kurs::data::ParaOndalik()));
        // The space is added even if one part is empty, so a name without a surname ends in a
        // space.
        ds.setFieldValue(QStringLiteral("AdiSoyadi"), metin(ds, "ADI") + QLatin1Char(' ') + metin(ds, "SOYADI"));
        ds.setFieldValue(QStringLiteral("AdresTam"), metin(ds, "ADRES1") + QLatin1Char(' ') + metin(ds, "ADRES2"));
    };
    // Hooking the totals to the opening of the list keeps them in step with it, whatever caused
    // the opening. The money formats are set here because they apply to the fields of the opened
    // set.
    Arama_Q->afterOpen = [this](AbstractDataSet& ds) {
        paraBiciminiVer(ds, {"TOPLAMBORC", "TOPLAMALACAK", "BAKIYE"});
        toplamlariAc();
    };
    // ALTTOPLAMBAKIYE is an absolute value and does not tell its side, so this field supplies the
    // word shown next to it.
    AltToplam_Q->addCalculatedField(QStringLiteral("ALTTOPLAMBTR"), FieldType::String, 10);
    AltToplam_Q->onCalcFields = [](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("ALTTOPLAMBTR"),
                         kurs::data::BakiyeYonu(ds.field(QStringLiteral("ALTTOPLAMBORC"))->asFloat(),
                                                ds.field(QStringLiteral("ALTTOPLAMALACAK"))->asFloat(),
                                                kurs::data::ParaOndalik()));
    };

    // The order counts: FormShow selects index 0, the "Filtre" page.
    PageControl1->addTab(sayfaFiltre(), QStringLiteral("Filtre"));
    PageControl1->addTab(sayfaAraliklar(), QStringLiteral("Aralıklar"));
    PageControl1->addTab(sayfaSiralama(), QStringLiteral("Sıralama"));
    PageControl1->addTab(sayfaYetkili(), QStringLiteral("Yetkili"));

    ToolButtonKartAc =
        aracDugmesi(QStringLiteral("ToolButtonKartAc"), QStringLiteral("Kartını Aç"), QStringLiteral("Cari Kartını Aç (F8)"));
    connect(ToolButtonKartAc, &QAbstractButton::clicked, this, [this] { KartiAc(); });

    // The totals panel below the grid.
    auto* alt = new QHBoxLayout;
    // Makes one totals label, empty until toplamlariGoster writes to it. The minimum width and
    // right alignment keep the amounts steady as their length changes.
    const auto tutar = [this](const char* ad, const QString& renk) {
        auto* l = etiket(this, QString(), QLatin1String(ad));
        l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(renk));
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    LabelToplamBorc = tutar("LabelToplamBorc", QStringLiteral("red"));
    LabelToplamAlacak = tutar("LabelToplamAlacak", QStringLiteral("red"));
    LabelToplamBakiye = tutar("LabelToplamBakiye", QStringLiteral("red"));
    LabelToplamBTR = tutar("LabelToplamBTR", QStringLiteral("olive"));
    alt->addWidget(etiket(this, QStringLiteral("Toplam Borç")));
    alt->addWidget(LabelToplamBorc);
    alt->addSpacing(20);
    alt->addWidget(etiket(this, QStringLiteral("Toplam Alacak")));
    alt->addWidget(LabelToplamAlacak);
    alt->addSpacing(20);
    alt->addWidget(etiket(this, QStringLiteral("TOPLAM BAKIYE  :")));
    alt->addWidget(LabelToplamBakiye);
    alt->addWidget(LabelToplamBTR);
    alt->addStretch(1);
    IzgaraAlti->addLayout(alt);

    // The highlighted row returns early and keeps the grid's own colours. In other rows the side
    // word sets the background of every cell, but the letter colour only in the BAKIYETURU cell: a
    // credit row gets a (242, 245, 180) background with dark green letters in that one cell.
    DBGrid1->OnGetCellParams = [](kurs::components::TVNRXDBGrid&, kurs::components::TGridCellParams& p) {
        if (p.Highlight)
            return;
        const QString tur = p.displayText(QStringLiteral("BAKIYETURU"));
        p.Background = kurs::components::fromQColor(cariBakiyeZemini(tur));
        // A cell may come without a field, so the pointer is tested before its name is read.
        if (p.Field && p.Field->fieldName() == u"BAKIYETURU")
            p.FontColor = kurs::components::fromQColor(cariBakiyeYaziRengi(tur));
    };

    // Only the sort controls are registered here, the reverse box and each radio button in the
    // group. findChildren sees the buttons because sayfaSiralama has already built them.
    durumuSakla(CheckBoxSira);
    for (QRadioButton* r : RadioGroupSIRA->findChildren<QRadioButton*>())
        durumuSakla(r);
}

// Nothing to delete by hand: the queries, the data source and the controls have Qt parents.
TF_CariBakiyeF::~TF_CariBakiyeF() = default;

// Builds the account data page and stores its controls in the members that filtreDegerleri reads
// and Temizle empties.
QWidget* TF_CariBakiyeF::sayfaFiltre()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Filtre"));
    auto* g = new QGridLayout(sayfa);
    EditBLCRKODU1 = satirKutusu(sayfa, QStringLiteral("EditBLCRKODU1"), true, 18);
    EditBLCRKODU2 = satirKutusu(sayfa, QStringLiteral("EditBLCRKODU2"), true, 18);
    EditAdi = satirKutusu(sayfa, QStringLiteral("EditAdi"));
    EditSoyadi = satirKutusu(sayfa, QStringLiteral("EditSoyadi"));
    ComboBoxGrup = yaziliKutu(sayfa, QStringLiteral("ComboBoxGrup"), 140);
    EditTicUnvan = satirKutusu(sayfa, QStringLiteral("EditTicUnvan"));
    EditOzelKod = satirKutusu(sayfa, QStringLiteral("EditOzelKod"));
    auto* kod = new QHBoxLayout;
    kod->addWidget(EditBLCRKODU1);
    kod->addWidget(etiket(sayfa, QStringLiteral("ile")));
    kod->addWidget(EditBLCRKODU2);
    g->addWidget(etiket(sayfa, QStringLiteral("Bil Kodu")), 0, 0);
    g->addLayout(kod, 0, 1);
    const QList<std::pair<QString, QWidget*>> satirlar{{QStringLiteral("Adı"), EditAdi},
                                                       {QStringLiteral("Soyadı"), EditSoyadi},
                                                       {QStringLiteral("Grubu"), ComboBoxGrup},
                                                       {QStringLiteral("Tic. Ünvan"), EditTicUnvan},
                                                       {QStringLiteral("Özel Kodu"), EditOzelKod}};
    // Row 0 is taken by the key range, so entry i lands in grid row i + 1: "Adı" in row 1, "Özel
    // Kodu" in row 5. A new entry also needs a larger row span for the legend below.
    for (int i = 0; i < satirlar.size(); ++i) {
        g->addWidget(etiket(sayfa, satirlar[i].first), i + 1, 0);
        g->addWidget(satirlar[i].second, i + 1, 1);
    }
    // The legend: the three row colours.
    auto* renkler = new QVBoxLayout;
    // Each entry pairs a caption with the side word given to cariBakiyeZemini, so the legend
    // follows any change to the row colours. "SIFIR" matches neither tested word and gets the
    // fallback colour. The texts are UTF-8, hence fromUtf8 for the Ç in "BORÇ".
    const std::pair<const char*, const char*> lejant[] = {
        {"Boçlu", "BORÇ"}, {"Alacaklı", "ALACAK"}, {"Sıfır Bakiye", "SIFIR"}};
    for (const auto& [baslik, tur] : lejant) {
        auto* satir = new QHBoxLayout;
        auto* kare = new QLabel(sayfa);
        kare->setFixedSize(16, 16);
        kare->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray;")
                                .arg(cariBakiyeZemini(QString::fromUtf8(tur)).name()));
        satir->addWidget(kare);
        satir->addWidget(etiket(sayfa, QString::fromUtf8(baslik)));
        satir->addStretch(1);
        renkler->addLayout(satir);
    }
    renkler->addStretch(1);
    // Spans rows 0 to 5, the key range and the five entries, so the legend does not stretch any
    // single row.
    g->addLayout(renkler, 0, 2, 6, 1);
    g->setColumnStretch(3, 1);
    return sayfa;
}

// Builds the amount limits and the side choice. Starting on Hepsi means no side condition is added
// until the user picks one.
QWidget* TF_CariBakiyeF::sayfaAraliklar()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Araliklar"));
    auto* g = new QGridLayout(sayfa);
    RxCalcEditKPB1 = new kurs::components::TParaEdit(sayfa);
    RxCalcEditKPB1->setObjectName(QStringLiteral("RxCalcEditKPB1"));
    RxCalcEditKPB2 = new kurs::components::TParaEdit(sayfa);
    RxCalcEditKPB2->setObjectName(QStringLiteral("RxCalcEditKPB2"));
    g->addWidget(etiket(sayfa, QStringLiteral("Bakiyesi")), 0, 0);
    g->addWidget(etiket(sayfa, QStringLiteral("Minimum")), 0, 1);
    g->addWidget(RxCalcEditKPB1, 0, 2);
    g->addWidget(etiket(sayfa, QStringLiteral("Maximum")), 1, 1);
    g->addWidget(RxCalcEditKPB2, 1, 2);
    RadioBakiyeTuru = new TRadioGrubu(QStringLiteral("RadioBakiyeTuru"), QStringLiteral("Bakiye Türü"),
                                      bakiyeTuruBasliklari(), int(CariBakiyeTuru::Hepsi), sayfa);
    g->addWidget(RadioBakiyeTuru, 0, 3, 3, 1, Qt::AlignTop);
    g->setColumnStretch(4, 1);
    g->setRowStretch(2, 1);
    return sayfa;
}

// Item 1, "Adı", is preselected, the same default as CariBakiyeFiltresi::siralama. The titles come
// from the query unit so that an index means the same order in both places.
QWidget* TF_CariBakiyeF::sayfaSiralama()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Siralama"));
    auto* l = new QHBoxLayout(sayfa);
    RadioGroupSIRA = new TRadioGrubu(QStringLiteral("RadioGroupSIRA"), QStringLiteral("Sıralama"),
                                     cariBakiyeSiralamaBasliklari(), 1, sayfa);
    CheckBoxSira = new QCheckBox(QStringLiteral("Sıralamayı Ters Çevir"), sayfa);
    CheckBoxSira->setObjectName(QStringLiteral("CheckBoxSira"));
    l->addWidget(RadioGroupSIRA);
    l->addWidget(CheckBoxSira, 0, Qt::AlignTop);
    l->addStretch(1);
    return sayfa;
}

// The page itself is kept in a member because its enabled state and tab visibility later decide
// whether its boxes count as filters.
QWidget* TF_CariBakiyeF::sayfaYetkili()
{
    TabSheetYetkili = new QWidget(PageControl1);
    TabSheetYetkili->setObjectName(QStringLiteral("TabSheetYetkili"));
    auto* g = new QGridLayout(TabSheetYetkili);
    ComboKAYDEDEN = yaziliKutu(TabSheetYetkili, QStringLiteral("ComboKAYDEDEN"), 140);
    ComboDUZENLEYEN = yaziliKutu(TabSheetYetkili, QStringLiteral("ComboDUZENLEYEN"), 140);
    g->addWidget(etiket(TabSheetYetkili, QStringLiteral("Kaydeden")), 0, 0);
    g->addWidget(ComboKAYDEDEN, 0, 1);
    g->addWidget(etiket(TabSheetYetkili, QStringLiteral("Düzenleyen")), 1, 0);
    g->addWidget(ComboDUZENLEYEN, 1, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(2, 1);
    return TabSheetYetkili;
}

// Lays out the grid's columns afresh. Clearing first keeps a second FormShow from adding the whole
// set again.
void TF_CariBakiyeF::izgaraSutunlariniKur()
{
    static const char* const sutunlar[][2] = {
        {"KAYDEDEN", "Kaydeden"},         {"DUZENLEYEN", "Düzenleyen"},       {"ADI", "Adı"},
        {"SOYADI", "Soyadı"},             {"UNVANI", "Ticari Ünvanı"},        {"TOPLAMBORC", "Toplam Borç"},
        {"TOPLAMALACAK", "Toplam Alacak"}, {"BAKIYE", "BAKIYE"},              {"BAKIYETURU", "B/A/S"},
        {"GRUBU", "Grubu"},               {"OZEL_KOD", "Özel Kodu"},          {"KAYIT_TARIHI", "Kayıt Tarihi"},
        {"TEL1", "Telefon"},              {"EVTEL", "Ev Telefonu"},           {"CEPTEL", "Cep Telefonu"},
        {"FAX", "Fax"},                   {"EMAIL", "E Mail"},                {"VERGI_DR", "Vergi Dairesi"},
        {"VERGI_NO", "Vergi No"},         {"BLCRKODU", "Bil. Kodu"}};
    auto& kolonlar = DBGrid1->Columns();
    kolonlar.BeginUpdate();
    kolonlar.Clear();
    // Each pair holds the field name, then the caption. The names must match fields of the select
    // or the calculated ones, such as BAKIYETURU. The two user columns get the red title.
    for (const auto& s : sutunlar) {
        auto* k = kolonlar.Add(QLatin1String(s[0]), QString::fromUtf8(s[1]));
        if (qstrcmp(s[0], "KAYDEDEN") == 0 || qstrcmp(s[0], "DUZENLEYEN") == 0)
            kirmiziBaslik(*k);
    }
    kolonlar.EndUpdate();
}

// Prepares the form for showing: columns first, then the group names, the user boxes, the decimals
// and the report buttons. The columns have to exist before the grid is handed to
// YetkiliAlanlariAyarla.
void TF_CariBakiyeF::FormShow()
{
    izgaraSutunlariniKur();
    PageControl1->setCurrentIndex(0);
    if (D_Genel) {
        ComboBoxGrup->clear();
        ComboBoxGrup->addItems(sutunDegerleri(D_Genel->Kurs_Tr, QStringLiteral("SELECT GRUPADI FROM CARIGRUP")));
        // Filling an empty combo box makes Qt select its first item. Without this reset, that
        // group's name would silently become a filter through currentText().
        ComboBoxGrup->setCurrentIndex(-1);
    }
    kurs::ui::YetkiliAlanlariAyarla(ComboKAYDEDEN, ComboDUZENLEYEN, TabSheetYetkili, DBGrid1, yoneticiMi());
    // The boxes take the same decimals that filtreDegerleri passes to the query, so a limit is
    // typed and compared at one precision.
    for (auto* e : {RxCalcEditKPB1, RxCalcEditKPB2})
        e->setOndalik(kurs::data::ParaOndalik());
    // Designed reports hang their menu on the print button and hide "Özel Rapor"; otherwise "Özel
    // Rapor" is shown with its own menu. YazdirClick tests the same setting.
    const bool dizaynli = D_Genel && D_Genel->DizaynliRaporlar();
    ToolButtonOzelRapor->setVisible(!dizaynli);
    if (dizaynli)
        kurs::components::YazdirMenusuBagla(ToolButtonYazdir, QStringLiteral("F_CariBakiyeF_ToolButtonYazdir"));
    else
        kurs::components::OzelRaporMenusuBagla(ToolButtonOzelRapor);
    EditAdi->setFocus();
}

// The user fields are set up again after the grid has been customised, with the same arguments as
// in FormShow.
void TF_CariBakiyeF::izgaraOzellestirildi()
{
    kurs::ui::YetkiliAlanlariAyarla(ComboKAYDEDEN, ComboDUZENLEYEN, TabSheetYetkili, DBGrid1, yoneticiMi());
    TListeFormu::izgaraOzellestirildi();
}

void TF_CariBakiyeF::kapanirken()
{
    TListeFormu::kapanirken();
    AltToplam_Q->close();
    // These data sets belong to the shared D_Genel, so they are closed here but not deleted.
    if (D_Genel) {
        D_Genel->CariAra2_Ds.close();
        D_Genel->RxCariBakiye_Ds.close();
    }
}

// Takes a snapshot of the controls without touching the database. Texts are passed on as typed;
// the query builder decides what becomes a condition.
CariBakiyeFiltresi TF_CariBakiyeF::filtreDegerleri() const
{
    CariBakiyeFiltresi f;
    f.bilKoduBas = EditBLCRKODU1->text();
    f.bilKoduSon = EditBLCRKODU2->text();
    f.adi = EditAdi->text();
    f.soyadi = EditSoyadi->text();
    f.ozelKod = EditOzelKod->text();
    f.ticUnvan = EditTicUnvan->text();
    f.grubu = ComboBoxGrup->currentText();
    // The user boxes count only while their page is enabled and its tab visible, so text left in
    // boxes the user cannot reach does not narrow the list.
    if (TabSheetYetkili->isEnabled() && PageControl1->isTabVisible(PageControl1->indexOf(TabSheetYetkili))) {
        // "Yetkili" is the list's caption, no user.
        const auto kullanici = [](const QComboBox* c) {
            return c->currentText() == QLatin1String("Yetkili") ? QString() : c->currentText();
        };
        f.kaydeden = kullanici(ComboKAYDEDEN);
        f.duzenleyen = kullanici(ComboDUZENLEYEN);
    }
    f.enAz = RxCalcEditKPB1->deger();
    f.enCok = RxCalcEditKPB2->deger();
    const int tur = RadioBakiyeTuru->ItemIndex();
    // With no item chosen, an index of -1 would cast to a value outside the enum; anything outside
    // 0 to 3 becomes Hepsi.
    f.tur = tur >= 0 && tur <= 3 ? CariBakiyeTuru(tur) : CariBakiyeTuru::Hepsi;
    // A missing choice (-1) becomes 0, which sorts by BLCRKODU.
    f.siralama = std::max(0, RadioGroupSIRA->ItemIndex());
    f.tersSiralama = CheckBoxSira->isChecked();
    f.ondalik = kurs::data::ParaOndalik();
    return f;
}

QStringList TF_CariBakiyeF::sorguSatirlari() const
{
    return CariBakiyeSorgusu(filtreDegerleri());
}

// Resets the filters but leaves the sort order and its reverse box as they are.
void TF_CariBakiyeF::Temizle()
{
    for (QLineEdit* e : {EditBLCRKODU1, EditBLCRKODU2, EditAdi, EditSoyadi, EditTicUnvan, EditOzelKod})
        e->clear();
    ComboBoxGrup->setCurrentIndex(-1);
    // Clears typed text as well as the selection, because filtreDegerleri reads the box's text and
    // not its index.
    ComboBoxGrup->setEditText(QString());
    // 0 stands for "no limit" in the query.
    RxCalcEditKPB1->setDeger(0);
    RxCalcEditKPB2->setDeger(0);
    RadioBakiyeTuru->setItemIndex(int(CariBakiyeTuru::Hepsi));
    for (QComboBox* c : {ComboKAYDEDEN, ComboDUZENLEYEN}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
}

// Wraps the SQL that Arama_Q really ran instead of building it anew from the controls. If the user
// has changed a box since the list was opened, the totals still belong to the rows on screen.
void TF_CariBakiyeF::toplamlariAc()
{
    AltToplam_Q->close();
    AltToplam_Q->setSql(CariBakiyeToplamSorgusu(Arama_Q->sql(), kurs::data::ParaOndalik()));
    AltToplam_Q->open();
    // Formats must be set before toplamlariGoster, which copies the fields' display text into the
    // labels.
    paraBiciminiVer(*AltToplam_Q, {"ALTTOPLAMBORC", "ALTTOPLAMALACAK", "ALTTOPLAMBAKIYE"});
    toplamlariGoster();
}

void TF_CariBakiyeF::toplamlariGoster()
{
    const auto yaz = [this](QLabel* l, const char* alan) {
        // With the totals query closed, the label is emptied and no field is read.
        l->setText(AltToplam_Q->isActive() ? AltToplam_Q->field(QLatin1String(alan))->displayText() : QString());
    };
    yaz(LabelToplamBorc, "ALTTOPLAMBORC");
    yaz(LabelToplamAlacak, "ALTTOPLAMALACAK");
    yaz(LabelToplamBakiye, "ALTTOPLAMBAKIYE");
    yaz(LabelToplamBTR, "ALTTOPLAMBTR");
}

// Opens the card of the current row, then filters again and goes back to that account. An empty
// list gives a message and stops before any field is read.
void TF_CariBakiyeF::KartiAc()
{
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kurs::lists::kListeBosMesaji);
        return;
    }
    // The key is saved now because the refiltering below replaces the rows and with them the
    // current position.
    const qint64 anahtar = Arama_Q->field(kAnahtar)->asLargeInt();
    // The card opens only on the listed account itself, never on whatever
    // account the shared data set happens to stand on.
    if (!cariKartiniAc(anahtar, this))
        return;
    Filtrele();
    // If the account no longer meets the filter after being edited, there is no row to return to.
    Arama_Q->locate(kAnahtar, anahtar);
}

// Previews the fixed layout through a replaceable service and does nothing if none is installed.
// The file name is appended with no separator, so DizaynDizini() has to end with one.
void TF_CariBakiyeF::ozelDuzenOnizle()
{
    if (const auto& yukle = kurs::lists::listeHizmetleri().ozelRaporYukle)
        yukle(kurs::data::DizaynDizini() + QStringLiteral("CARIBAKIYE.RAP"), 0, 0);
}

void TF_CariBakiyeF::YazdirClick()
{
    // With designed reports the button drops the print menu instead.
    if (D_Genel && D_Genel->DizaynliRaporlar())
        return;
    ozelDuzenOnizle();
}

// Unlike the button, the shortcut does not test for designed reports and goes to the fixed layout
// in both modes.
void TF_CariBakiyeF::YazdirKisayolu()
{
    ozelDuzenOnizle();
}

} // namespace kurs::accounting::balancereports
