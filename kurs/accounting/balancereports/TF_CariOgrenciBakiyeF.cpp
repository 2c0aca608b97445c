/*
 * Shows one row per owner of movements, with its debit, credit and balance, and a one-row grand
 * total below. The filter widgets are read into a CariOgrenciBakiyeFiltresi, from which
 * sorguSatirlari makes the text of the list query. Opening QArama fires afterOpen, which formats
 * the money columns and has toplamiYaz sum that same query through QTopUST into MToplam. KartiAc
 * works on the current QArama row and picks the card by KARTTIPI. The calculated fields and the
 * grand total round and choose the side in the same way, so the two grids agree.
 */
#include "kurs/accounting/balancereports/TF_CariOgrenciBakiyeF.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

#include "kurs/accounting/balancereports/BakiyeFormOrtak.h"
#include "kurs/accounting/balancereports/BakiyeRenkleri.h"
#include "kurs/accounting/core/HareketPlani.h"
#include "kurs/accounting/core/Kancalar.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/RadioGrubu.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryTable.h"

namespace kurs::accounting::balancereports {

using kurs::data::D_Genel;
using kurs::lists::etiket;
using kurs::lists::satirKutusu;
using kurs::lists::TRadioGrubu;
using platform::db::AbstractDataSet;
using platform::db::FieldType;

namespace {

// An owner is known by this key together with KARTTIPI: an account and a student can carry the
// same number, so neither column is enough alone.
const QString kCariOgrenciAnahtar = QStringLiteral("BLCARIKODU");
const QString kCari = QStringLiteral("CARI");
const QString kKursiyer = QStringLiteral("KURSIYER");

// BAKIYE and BTR of a row from its BORC and ALACAK, at the money decimals.
void bakiyeYaz(AbstractDataSet& ds)
{
    // Both sides are rounded before they are compared, and the difference is rounded again to drop
    // what binary subtraction leaves behind. BORC 100.10 and ALACAK 30 at two decimals give BAKIYE
    // 70.10. BAKIYE carries no sign, so the direction has to be read from BTR.
    const int d = kurs::data::ParaOndalik();
    const double borc = ParaYuvarla(ds.field(QStringLiteral("BORC"))->asFloat(), d);
    const double alacak = ParaYuvarla(ds.field(QStringLiteral("ALACAK"))->asFloat(), d);
    ds.setFieldValue(QStringLiteral("BAKIYE"), ParaYuvarla(std::abs(borc - alacak), d));
    // The side is judged on the rounded sums, in step with BAKIYE: 10.001 against 10.004 at two
    // decimals is 10.00 on both sides, so a zero balance is not paired with unequal sides.
    ds.setFieldValue(QStringLiteral("BTR"), kurs::data::BakiyeTuru(borc, alacak));
}

// Colours belong to the column objects, so this has to follow each rebuild of a grid's columns. A
// column that is not found is passed over.
void basliklariRenklendir(kurs::components::TVNRXDBGrid* grid)
{
    using namespace kurs::components;
    if (auto* k = grid->Columns().ColumnByField(QStringLiteral("BAKIYE")))
        k->setTitleColor(fromQColor(QColor(Qt::blue)));
    if (auto* k = grid->Columns().ColumnByField(QStringLiteral("BTR")))
        k->setTitleColor(fromQColor(QColor(Qt::darkCyan)));
}

} // namespace

// QArama is not built here but taken back from the base through VeriKumesi(), while QTopUST is the
// form's own query. The tabs, the total grid and the event handlers are all set up before the form
// can be shown or filtered.
TF_CariOgrenciBakiyeF::TF_CariOgrenciBakiyeF(QWidget* parent)
    : TListeFormu(QStringLiteral("F_CariOgrenciBakiyeF"), QStringLiteral("Cari/Öğrenci Bakiye Raporu"),
                  bakiyeSorgusu(QStringLiteral("QArama")), nullptr, parent),
      QArama(VeriKumesi()), QTopUST(bakiyeSorgusu(QStringLiteral("QTopUST"))),
      MToplam(new platform::db::MemoryTable(this))
{
    // The form owns both queries as their QObject parent, which also puts them within reach of
    // findChild.
    QArama->setParent(this);
    QTopUST->setParent(this);
    DBGrid1->setDataSource(new platform::db::DataSource(QArama, this));
    listeAdlariniVer(*this, QStringLiteral("CheckBoxFiltre"));
    ToolButtonOzelRapor->hide();

    // These three columns are worked out per row, so the query must deliver ADI, SOYADI, BORC and
    // ALACAK for the handler below.
    QArama->addCalculatedField(QStringLiteral("ADISOYADI"), FieldType::String, 41);
    QArama->addCalculatedField(QStringLiteral("BAKIYE"), FieldType::Float);
    QArama->addCalculatedField(QStringLiteral("BTR"), FieldType::String, 10);
    QArama->onCalcFields = [](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("ADISOYADI"), ds.field(QStringLiteral("ADI"))->asString() +
                                                          QLatin1Char(' ') +
                                                          ds.field(QStringLiteral("SOYADI"))->asString());
        bakiyeYaz(ds);
    };
    // Hooked to the opening itself, so the total follows the list whichever action ran the query.
    // At this point QArama->sql() is the text that has just been opened, which toplamiYaz relies
    // on.
    QArama->afterOpen = [this](AbstractDataSet& ds) {
        paraBiciminiVer(ds, {"BORC", "ALACAK", "BAKIYE"});
        toplamiYaz();
    };

    // The money and side fields repeat the list's names, so paraBiciminiVer and
    // basliklariRenklendir serve both sets. The object name is what a lookup by name finds.
    MToplam->setObjectName(QStringLiteral("MToplam"));
    MToplam->addField(QStringLiteral("ACIKLAMA"), FieldType::String, 30);
    MToplam->addField(QStringLiteral("BORC"), FieldType::Float);
    MToplam->addField(QStringLiteral("ALACAK"), FieldType::Float);
    MToplam->addField(QStringLiteral("BAKIYE"), FieldType::Float);
    MToplam->addField(QStringLiteral("BTR"), FieldType::String, 10);

    PageControl1->addTab(sayfaBilgiler(), QStringLiteral("Cari/Öğrenci Bilgileri"));
    PageControl1->addTab(sayfaSiralama(), QStringLiteral("Sıralama"));

    ToolButtonKartAc = aracDugmesi(QStringLiteral("ToolButtonKartAc"), QStringLiteral("Kartını Aç"),
                                   QStringLiteral("Hareket sahibinin kartını aç (F5)"));
    connect(ToolButtonKartAc, &QAbstractButton::clicked, this, [this] { KartiAc(); });

    VNRXDBGrid2 = new kurs::components::TVNRXDBGrid(this);
    VNRXDBGrid2->setObjectName(QStringLiteral("VNRXDBGrid2"));
    VNRXDBGrid2->setReadOnly(true);
    VNRXDBGrid2->setDataSource(new platform::db::DataSource(MToplam, this));
    VNRXDBGrid2->setMaximumHeight(60);
    // Key presses go to the grid that has the focus, so Enter on the total is caught by
    // eventFilter.
    VNRXDBGrid2->installEventFilter(this);
    connect(VNRXDBGrid2, &kurs::components::TVNRXDBGrid::OnCustomize, this, [this] { izgaraOzellestirildi(); });
    IzgaraAlti->addWidget(VNRXDBGrid2);

    // Highlighted cells keep the grid's own colours. Otherwise the row's BTR text picks the
    // background, and a text without a colour, such as "Sıfır", leaves the cell as it was.
    DBGrid1->OnGetCellParams = [](kurs::components::TVNRXDBGrid&, kurs::components::TGridCellParams& p) {
        if (p.Highlight)
            return;
        if (const auto renk = cariOgrenciZemini(p.displayText(QStringLiteral("BTR"))))
            p.Background = kurs::components::fromQColor(*renk);
    };

    // CheckBoxSira and RadioGroupSIRA are created by sayfaSiralama, so these calls must come after
    // the tabs are added. The group is registered button by button.
    durumuSakla(CheckBoxSira);
    for (QRadioButton* r : RadioGroupSIRA->findChildren<QRadioButton*>())
        durumuSakla(r);
}

TF_CariOgrenciBakiyeF::~TF_CariOgrenciBakiyeF() = default;

QWidget* TF_CariOgrenciBakiyeF::sayfaBilgiler()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Bilgiler"));
    auto* g = new QGridLayout(sayfa);
    // The two key edits are the lower and upper end of a range; sahibiSec puts one key into both
    // to narrow it to a single number.
    EditBLCRKODU1 = satirKutusu(sayfa, QStringLiteral("EditBLCRKODU1"), true, 18);
    EditBLCRKODU2 = satirKutusu(sayfa, QStringLiteral("EditBLCRKODU2"), true, 18);
    EditAdi = satirKutusu(sayfa, QStringLiteral("EditAdi"));
    EditSoyadi = satirKutusu(sayfa, QStringLiteral("EditSoyadi"));
    auto* kod = new QHBoxLayout;
    kod->addWidget(EditBLCRKODU1);
    kod->addWidget(etiket(sayfa, QStringLiteral("ile")));
    kod->addWidget(EditBLCRKODU2);
    g->addWidget(etiket(sayfa, QStringLiteral("Bil Kodu")), 0, 0);
    g->addLayout(kod, 0, 1);
    g->addWidget(etiket(sayfa, QStringLiteral("Adı")), 1, 0);
    g->addWidget(EditAdi, 1, 1);
    g->addWidget(etiket(sayfa, QStringLiteral("Soyadı")), 2, 0);
    g->addWidget(EditSoyadi, 2, 1);
    Button1 = new QPushButton(QStringLiteral("Cariden Bul"), sayfa);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Öğrenci Bul"), sayfa);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    auto* bul = new QHBoxLayout;
    bul->addWidget(Button1);
    bul->addWidget(Button2);
    g->addLayout(bul, 3, 1);
    // filtreDegerleri casts the chosen index to SahipBakiyeTuru, so the captions must stay in the
    // order of that enum. The same holds for the group below and OdemeGrubu.
    RadioBakiyeTuru = new TRadioGrubu(QStringLiteral("RadioBakiyeTuru"), QStringLiteral("Bakiye Türü"),
                                      {QStringLiteral("Borç"), QStringLiteral("Alacak"), QStringLiteral("Hepsi")},
                                      int(SahipBakiyeTuru::Hepsi), sayfa);
    RadioOdemeGrubu = new TRadioGrubu(QStringLiteral("RadioOdemeGrubu"), QStringLiteral("Ödeme Grubu"),
                                      {QStringLiteral("Cari Kartlar"), QStringLiteral("Öğrenciler"),
                                       QStringLiteral("Hepsi")},
                                      int(OdemeGrubu::Hepsi), sayfa);
    // Both groups span the four rows of the edits and buttons, and the empty column 4 takes up the
    // spare width.
    g->addWidget(RadioBakiyeTuru, 0, 2, 4, 1, Qt::AlignTop);
    g->addWidget(RadioOdemeGrubu, 0, 3, 4, 1, Qt::AlignTop);
    g->setColumnStretch(4, 1);
    return sayfa;
}

QWidget* TF_CariOgrenciBakiyeF::sayfaSiralama()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Siralama"));
    auto* l = new QHBoxLayout(sayfa);
    // The index goes unchanged into the filter's siralama, so these captions must keep the order
    // of the query's sort columns: index 2, for one, sorts by SOYADI.
    RadioGroupSIRA = new TRadioGrubu(QStringLiteral("RadioGroupSIRA"), QStringLiteral("Sıralama"),
                                     cariOgrenciSiralamaBasliklari(), 0, sayfa);
    CheckBoxSira = new QCheckBox(QStringLiteral("Sıralamayı Ters Çevir"), sayfa);
    CheckBoxSira->setObjectName(QStringLiteral("CheckBoxSira"));
    l->addWidget(RadioGroupSIRA);
    l->addWidget(CheckBoxSira, 0, Qt::AlignTop);
    l->addStretch(1);
    return sayfa;
}

// Clearing first makes a repeated call give the same columns instead of a second set. The titles
// are coloured last, once the new columns exist.
void TF_CariOgrenciBakiyeF::izgaraSutunlariniKur()
{
    auto& kolonlar = DBGrid1->Columns();
    kolonlar.BeginUpdate();
    kolonlar.Clear();
    kolonlar.Add(QStringLiteral("BLCARIKODU"), QStringLiteral("BL Kodu"));
    kolonlar.Add(QStringLiteral("ADISOYADI"), QStringLiteral("Adı Soyadı"));
    kolonlar.Add(QStringLiteral("KARTTIPI"), QStringLiteral("Kart Tipi"));
    kolonlar.Add(QStringLiteral("BORC"), QStringLiteral("Borç"));
    kolonlar.Add(QStringLiteral("ALACAK"), QStringLiteral("Alacak"));
    kolonlar.Add(QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"));
    kolonlar.Add(QStringLiteral("BTR"), QStringLiteral("B/S/ A"));
    kolonlar.EndUpdate();
    basliklariRenklendir(DBGrid1);
    auto& toplam = VNRXDBGrid2->Columns();
    toplam.BeginUpdate();
    toplam.Clear();
    toplam.Add(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
    toplam.Add(QStringLiteral("BORC"), QStringLiteral("Borç"));
    toplam.Add(QStringLiteral("ALACAK"), QStringLiteral("Alacak"));
    toplam.Add(QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"));
    toplam.Add(QStringLiteral("BTR"), QStringLiteral("B/S/ A"));
    toplam.EndUpdate();
    basliklariRenklendir(VNRXDBGrid2);
}

void TF_CariOgrenciBakiyeF::FormShow()
{
    izgaraSutunlariniKur();
    // MToplam got its fields in the constructor, so their format can be set before it is opened.
    // QArama gets its formats in afterOpen, as BORC and ALACAK come with its query.
    paraBiciminiVer(*MToplam, {"BORC", "ALACAK", "BAKIYE"});
    PageControl1->setCurrentIndex(0);
    Temizle();
    kurs::components::YazdirMenusuBagla(ToolButtonYazdir, QStringLiteral("F_CariOgrenciBakiyeF_ToolButtonYazdir"));
}

// The base was given QArama but not QTopUST, so the total query is closed here. toplamiYaz
// normally has closed it already.
void TF_CariOgrenciBakiyeF::kapanirken()
{
    TListeFormu::kapanirken();
    QTopUST->close();
}

CariOgrenciBakiyeFiltresi TF_CariOgrenciBakiyeF::filtreDegerleri() const
{
    CariOgrenciBakiyeFiltresi f;
    f.bilKoduBas = EditBLCRKODU1->text();
    f.bilKoduSon = EditBLCRKODU2->text();
    f.adi = EditAdi->text();
    f.soyadi = EditSoyadi->text();
    const int tur = RadioBakiyeTuru->ItemIndex();
    // An index outside 0 to 2, such as -1, widens to Hepsi instead of being cast to a value the
    // enum does not have.
    f.tur = tur >= 0 && tur <= 2 ? SahipBakiyeTuru(tur) : SahipBakiyeTuru::Hepsi;
    const int grup = RadioOdemeGrubu->ItemIndex();
    f.grup = grup >= 0 && grup <= 2 ? OdemeGrubu(grup) : OdemeGrubu::Hepsi;
    // A negative index becomes 0, the first sort caption.
    f.siralama = std::max(0, RadioGroupSIRA->ItemIndex());
    f.tersSiralama = CheckBoxSira->isChecked();
    // The same decimals that bakiyeYaz uses, so the query can judge a balance at the precision the
    // grid shows.
    f.ondalik = kurs::data::ParaOndalik();
    return f;
}

QStringList TF_CariOgrenciBakiyeF::sorguSatirlari() const
{
    return CariOgrenciBakiyeSorgusu(filtreDegerleri());
}

// Resets the first tab alone: the sort choice stays, and the rows already listed remain until the
// next Filtrele.
void TF_CariOgrenciBakiyeF::Temizle()
{
    for (QLineEdit* e : {EditBLCRKODU1, EditBLCRKODU2, EditAdi, EditSoyadi})
        e->clear();
    RadioBakiyeTuru->setItemIndex(int(SahipBakiyeTuru::Hepsi));
    RadioOdemeGrubu->setItemIndex(int(OdemeGrubu::Hepsi));
}

void TF_CariOgrenciBakiyeF::toplamiYaz()
{
    // The first run opens the memory table and later runs find it open. Emptying it before the
    // query means that a failing query leaves no total of the previous list behind.
    if (!MToplam->isActive())
        MToplam->open();
    MToplam->emptyTable();
    QTopUST->close();
    // Wrapping the list's own text carries over its conditions, so the total cannot drift from the
    // rows shown.
    QTopUST->setSql(CariOgrenciBakiyeToplamSorgusu(QArama->sql()));
    QTopUST->open();
    // Closes the query on each way out from here, after the sums have been read.
    const auto kapat = qScopeGuard([this] { QTopUST->close(); });
    const int d = kurs::data::ParaOndalik();
    const double borc = ParaYuvarla(QTopUST->field(QStringLiteral("BORC"))->asFloat(), d);
    const double alacak = ParaYuvarla(QTopUST->field(QStringLiteral("ALACAK"))->asFloat(), d);
    MToplam->append();
    MToplam->setFieldValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Genel Toplam : "));
    MToplam->setFieldValue(QStringLiteral("BORC"), borc);
    MToplam->setFieldValue(QStringLiteral("ALACAK"), alacak);
    // The net of the two totals, not the sum of the BAKIYE column. Rows of 70.10 debit, 20.05
    // credit and 500 credit total 100.10 against 550.05, which gives 449.95 and not 590.15.
    MToplam->setFieldValue(QStringLiteral("BAKIYE"), ParaYuvarla(std::abs(borc - alacak), d));
    MToplam->setFieldValue(QStringLiteral("BTR"), kurs::data::BakiyeTuru(borc, alacak));
    MToplam->post();
}

// The widgets are set before Filtrele because the query is built from them. The group matters, as
// the key alone could list an account and a student. Name, surname and side filters stay in force
// and can still hide the picked owner.
void TF_CariOgrenciBakiyeF::sahibiSec(qint64 anahtar, int grup)
{
    EditBLCRKODU1->setText(QString::number(anahtar));
    EditBLCRKODU2->setText(QString::number(anahtar));
    RadioOdemeGrubu->setItemIndex(grup);
    Filtrele();
}

void TF_CariOgrenciBakiyeF::Button1Click()
{
    // The hook is tested before it is called, and false from it counts as no choice. The picked
    // account is then read from the current row of CariAra_Ds, hence the check of D_Genel.
    if (!CariAramaGoster || !CariAramaGoster(this) || !D_Genel)
        return;
    sahibiSec(D_Genel->CariAra_Ds.field(QStringLiteral("BLCRKODU"))->asLargeInt(), int(OdemeGrubu::CariKartlar));
}

void TF_CariOgrenciBakiyeF::Button2Click()
{
    // Filled by the search and used only when it returns true.
    int anahtar = 0;
    if (!kurs::students::OgrenciAra(this, anahtar))
        return;
    sahibiSec(anahtar, int(OdemeGrubu::Ogrenciler));
}

// The key is looked up as a student or as an account according to KARTTIPI. A row of another kind,
// or an account without D_Genel, does nothing.
void TF_CariOgrenciBakiyeF::KartiAc()
{
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kurs::lists::kListeBosMesaji);
        return;
    }
    const qint64 anahtar = QArama->field(kCariOgrenciAnahtar)->asLargeInt();
    const QString tip = QArama->field(QStringLiteral("KARTTIPI"))->asString();
    if (tip == kKursiyer) {
        kurs::students::TK_OgrenciF kart(this);
        kurs::ui::FormuHazirla(&kart);
        // The key travels as a double, which holds whole numbers exactly up to 2^53. If the load
        // fails the card is not shown, and OgrenciKartSayfasi has not been touched yet.
        if (!kart.OgrenciYukle(QString(), QArama, double(anahtar)))
            return;
        // This value outlives the card, so the guard puts 0 back even if showModal throws;
        // otherwise the 5 would still be set for the next card.
        kurs::students::OgrenciKartSayfasi = 5;
        const auto sonra = qScopeGuard([] { kurs::students::OgrenciKartSayfasi = 0; });
        kart.showModal();
    } else if (tip == kCari && D_Genel) {
        kurs::data::TabloAc(D_Genel->Ogrenci_Ds, QStringLiteral("OGRENCI"));
        cariKartiniAc(anahtar, this);
    }
}

void TF_CariOgrenciBakiyeF::YazdirKisayolu()
{
    // F4 drops the same print menu as the button.
    kurs::components::YazdirMenusunuAc(ToolButtonYazdir, QStringLiteral("F_CariOgrenciBakiyeF_ToolButtonYazdir"));
}

// A key event arrives accepted, so returning without calling the base uses up the key.
void TF_CariOgrenciBakiyeF::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        KartiAc();
        return;
    }
    // F8 is the account list's key, not this form's.
    if (event->key() == Qt::Key_F8)
        return;
    TListeFormu::keyPressEvent(event);
}

// Both Enter keys on the total grid open the card of the list's current row, since KartiAc reads
// QArama and not MToplam. Returning true keeps the key from the grid.
bool TF_CariOgrenciBakiyeF::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == VNRXDBGrid2 && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            KartiAc();
            return true;
        }
    }
    return TListeFormu::eventFilter(nesne, olay);
}

} // namespace kurs::accounting::balancereports
