/*
 * Shows the sums per transaction type in one grid and their totals in a second one below it, under
 * a page of filter controls. Filtering reads the controls through filtre() into sorguSatirlari(),
 * the query QArama is opened with that text, and its afterOpen hook calls tablolariDoldur, which
 * refills MIslem and MToplam. The grids are bound to those two memory tables and not to the query.
 * The owner search buttons write the found key into the controls and then take the same path.
 */
#include "kurs/accounting/typereport/TF_IslemTuruF.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "kurs/accounting/cashboxes/K_KasaTanF.h"
#include "kurs/accounting/core/Kancalar.h"
#include "kurs/accounting/typereport/IslemTuruToplamlari.h"
#include "kurs/components/filters/VnFiltreEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryTable.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting::typereport {

using kurs::data::D_Genel;
using kurs::lists::etiket;
using platform::db::DataSet;
using platform::db::DataSource;
using platform::db::MemoryTable;

TF_IslemTuruF* F_IslemTuruF = nullptr;

namespace {

const QString kBosluk = QStringLiteral(" ");

using platform::text::U;

DataSet* yeniSorgu()
{
    // Without the data module the query is made with no transaction, so the form can still be
    // constructed.
    auto* ds = D_Genel ? new DataSet(D_Genel->Kurs_Tr) : new DataSet();
    ds->setObjectName(QStringLiteral("QArama"));
    return ds;
}

MemoryTable* bellekTablosu(const char* ad, QObject* sahip)
{
    auto* t = new MemoryTable(sahip);
    t->setObjectName(QLatin1String(ad));
    return t;
}

DataSource* kaynak(MemoryTable* t, const char* ad, QObject* sahip)
{
    auto* s = new DataSource(t, sahip);
    s->setObjectName(QLatin1String(ad));
    return s;
}

void sutunlar(kurs::components::TVNRXDBGrid* grid,
              std::initializer_list<std::pair<const char*, const char*>> l)
{
    for (const auto& [alan, baslik] : l)
        grid->Columns().Add(QLatin1String(alan), U(baslik), 120);
}

const QStringList& islemTurleri()
{
    // The same texts serve as the items shown and as the values filtered by. Their case does not
    // matter to the query, which compares both sides in Turkish upper case.
    static const QStringList turler{QStringLiteral("Evrak"),  U("Nakit"),      U("Peşinat"),
                                    QStringLiteral("Fatura"), U("Dekont"),     U("Çek"),
                                    QStringLiteral("Senet"),  U("Kredi Kartı")};
    return turler;
}

} // namespace

// The query is created in the call to the base constructor and read back through VeriKumesi(), as
// the base is initialised before QArama.
TF_IslemTuruF::TF_IslemTuruF(QWidget* parent)
    : TListeFormu(QStringLiteral("F_IslemTuruF"), U("Cari/Öğrenci İşlem Türü Raporu"), yeniSorgu(), nullptr,
                  parent),
      QArama(VeriKumesi())
{
    // yeniSorgu gives the query no parent; from here on the form owns it and deletes it.
    QArama->setParent(this);
    MIslem = bellekTablosu("MIslem", this);
    MToplam = bellekTablosu("MToplam", this);
    // The tables get their fields before the hook below is set, since the filling it starts writes
    // those fields by name.
    IslemTuruTablolariniKur(*MIslem, *MToplam);
    SMIslem = kaynak(MIslem, "SMIslem", this);
    SMToplam = kaynak(MToplam, "SMToplam", this);
    // Every opening of the query, by the filter or otherwise, refills the two tables.
    QArama->afterOpen = [this](platform::db::AbstractDataSet&) { tablolariDoldur(); };

    // The base's grid is used under a second name, so both pointers mean the same widget.
    VNRXDBGrid1 = DBGrid1;
    VNRXDBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    VNRXDBGrid1->setMultiSelect(false);
    sutunlar(VNRXDBGrid1, {{"ISLEM_TURU", "İşlem Türü"},
                           {"BORC", "Toplam Borç"},
                           {"ALACAK", "Toplam Alacak"},
                           {"BAKIYE", "Bakiye"},
                           {"BTR", "B/A/S"}});
    // Bound to MIslem, the grid leaves out types without an amount, while the query behind the
    // form still has a row for each of them.
    VNRXDBGrid1->setDataSource(SMIslem);
    VNRXDBGrid2 = new kurs::components::TVNRXDBGrid(this);
    VNRXDBGrid2->setObjectName(QStringLiteral("VNRXDBGrid2"));
    VNRXDBGrid2->setReadOnly(true);
    VNRXDBGrid2->setMaximumHeight(60);
    sutunlar(VNRXDBGrid2, {{"BORC", "Toplam Borç"},
                           {"ALACAK", "Toplam Alacak"},
                           {"BAKIYE", "Toplam Bakiye"},
                           {"BTR", "B/A/S"}});
    VNRXDBGrid2->setDataSource(SMToplam);
    kurs::components::IzgaraMenusuBagla(VNRXDBGrid2);
    IzgaraAlti->addWidget(VNRXDBGrid2);

    PageControl1->addTab(filtreSayfasiKur(), QStringLiteral("Filtreleme"));

    // The report prints; it has no custom print and never fills on opening.
    ToolButtonYazdir->setToolTip(QStringLiteral("Yazdir (F4)"));
    kurs::components::YazdirMenusuBagla(ToolButtonYazdir);
    ToolButtonOzelRapor->hide();
    ToolButtonTablo->setObjectName(QStringLiteral("ToolButton2"));
    CheckBoxDoluGelsin->setChecked(false);
    CheckBoxDoluGelsin->hide();
    // The caption label is found by exclusion: the first direct child label of the status bar that
    // is not the counter itself. The loop stops there so that other labels keep their texts.
    for (QLabel* l : StatusBar1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l != StatusKayitSayisi) {
            l->setText(U(" Listelenen Kayıt Sayısı  "));
            break;
        }
    F_IslemTuruF = this;
}

TF_IslemTuruF::~TF_IslemTuruF()
{
    // If another instance was constructed later, the pointer is already that one's and must not be
    // cleared here.
    if (F_IslemTuruF == this)
        F_IslemTuruF = nullptr;
}

QWidget* TF_IslemTuruF::filtreSayfasiKur()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabFiltre"));

    auto* hareket = new QGroupBox(QStringLiteral("Hareket Bilgileri"), sayfa);
    ComboOzelKod = kurs::lists::yaziliKutu(hareket, QStringLiteral("ComboOzelKod"), 120);
    ComboOzelKod->addItems(
        {QStringLiteral("Taksit"), U("Harç"), U("Maaş"), QStringLiteral("Avans"), U("Peşinat")});
    EditEvrakNo = kurs::lists::satirKutusu(hareket, QStringLiteral("EditEvrakNo"));
    ComboKASA = new TKasaListesi(hareket);
    ComboKASA->setObjectName(QStringLiteral("ComboKASA"));
    ComboKASA->setEditable(true);
    // With NoInsert, a name typed and confirmed with Enter is not added to the list.
    ComboKASA->setInsertPolicy(QComboBox::NoInsert);
    // The names are queried each time the list drops down, not when the page is built, so building
    // it needs no database.
    ComboKASA->OnDropDown = [this] { ComboKASADropDown(); };
    IslemSecmeli = new kurs::components::TVnFiltreLangEdit(hareket);
    IslemSecmeli->setObjectName(QStringLiteral("IslemSecmeli"));
    IslemSecmeli->setReadOnly(true);
    IslemSecmeli->setVN_Items(islemTurleri());
    IslemSecmeli->setVN_Values(islemTurleri());
    auto* hareketDuzeni = new QGridLayout(hareket);
    hareketDuzeni->addWidget(etiket(hareket, U("Özel Kodu")), 0, 0);
    hareketDuzeni->addWidget(ComboOzelKod, 0, 1);
    hareketDuzeni->addWidget(etiket(hareket, QStringLiteral("Evrak No")), 1, 0);
    hareketDuzeni->addWidget(EditEvrakNo, 1, 1);
    hareketDuzeni->addWidget(etiket(hareket, U("Kasa Adı")), 2, 0);
    hareketDuzeni->addWidget(ComboKASA, 2, 1);
    hareketDuzeni->addWidget(etiket(hareket, U("İşlem Türü Çoklu Seçim")), 3, 0);
    hareketDuzeni->addWidget(IslemSecmeli, 3, 1);

    RadioGroupGrup = new QGroupBox(U("Ödeme Grubu"), sayfa);
    RadioGroupGrup->setObjectName(QStringLiteral("RadioGroupGrup"));
    m_grup = new QButtonGroup(RadioGroupGrup);
    auto* grupDuzeni = new QVBoxLayout(RadioGroupGrup);
    const QStringList gruplar{QStringLiteral("Cari Kartlar"), U("Öğrenciler"), QStringLiteral("Kasa"),
                              QStringLiteral("Hepsi")};
    // The loop index becomes the button's id, and filtre() casts that id to OdemeGrubu. The order
    // of these captions must therefore stay that of the enum: 0 CariKartlar, 1 Ogrenciler, 2 Kasa,
    // 3 Hepsi.
    for (int i = 0; i < gruplar.size(); ++i) {
        auto* r = new QRadioButton(gruplar[i], RadioGroupGrup);
        r->setObjectName(QStringLiteral("RadioGroupGrup%1").arg(i));
        m_grup->addButton(r, i);
        grupDuzeni->addWidget(r);
    }
    // Needs the buttons added above, because setGrupIndeksi looks them up by id.
    setGrupIndeksi(3);

    auto* sahip = new QGroupBox(U("Cari/Öğrenci"), sayfa);
    EditBLCRKODU1 = kurs::lists::satirKutusu(sahip, QStringLiteral("EditBLCRKODU1"), true);
    EditBLCRKODU2 = kurs::lists::satirKutusu(sahip, QStringLiteral("EditBLCRKODU2"), true);
    Button1 = new QPushButton(QStringLiteral("Cariden Bul"), sahip);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(U("Öğrenci Bul"), sahip);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QAbstractButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QAbstractButton::clicked, this, [this] { Button2Click(); });
    // The account search lives in a library beside this one; until it is there the button waits.
    Button1->setEnabled(bool(CariAramaGoster));
    auto* sahipDuzeni = new QGridLayout(sahip);
    sahipDuzeni->addWidget(etiket(sahip, QStringLiteral("BLCari Kodu")), 0, 0);
    sahipDuzeni->addWidget(EditBLCRKODU1, 0, 1);
    sahipDuzeni->addWidget(etiket(sahip, QStringLiteral("ile")), 0, 2);
    sahipDuzeni->addWidget(EditBLCRKODU2, 0, 3);
    sahipDuzeni->addWidget(Button1, 1, 1);
    sahipDuzeni->addWidget(Button2, 1, 3);

    auto* tarihler = new QGroupBox(U(" İşlem Tarihi "), sayfa);
    DateEditTARIH1 = kurs::lists::tarihKutusu(tarihler, QStringLiteral("DateEditTARIH1"));
    DateEditTARIH2 = kurs::lists::tarihKutusu(tarihler, QStringLiteral("DateEditTARIH2"));
    auto* tarihDuzeni = new QGridLayout(tarihler);
    tarihDuzeni->addWidget(DateEditTARIH1, 0, 0);
    tarihDuzeni->addWidget(etiket(tarihler, QStringLiteral("Tarihinden")), 0, 1);
    tarihDuzeni->addWidget(DateEditTARIH2, 1, 0);
    tarihDuzeni->addWidget(etiket(tarihler, QStringLiteral("Tarihine")), 1, 1);

    auto* sag = new QVBoxLayout;
    sag->addWidget(sahip);
    sag->addWidget(tarihler);
    auto* duzen = new QHBoxLayout(sayfa);
    duzen->addWidget(hareket, 2);
    duzen->addWidget(RadioGroupGrup);
    duzen->addLayout(sag, 2);
    return sayfa;
}

int TF_IslemTuruF::grupIndeksi() const
{
    // QButtonGroup gives -1 when no button is checked; filtre() takes that as Hepsi.
    return m_grup->checkedId();
}

void TF_IslemTuruF::setGrupIndeksi(int indeks)
{
    // An index without a button changes nothing, so the earlier choice stays.
    if (QAbstractButton* b = m_grup->button(indeks))
        b->setChecked(true);
}

IslemTuruFiltresi TF_IslemTuruF::filtre() const
{
    IslemTuruFiltresi f;
    f.kod1 = EditBLCRKODU1->text();
    f.kod2 = EditBLCRKODU2->text();
    f.ozelKod = ComboOzelKod->currentText();
    f.evrakNo = EditEvrakNo->text();
    f.kasaAdi = ComboKASA->currentText();
    const QString secili = IslemSecmeli->VN_GetCheckedValue();
    // Splitting an empty text would give a list of one empty string, and the query would then ask
    // for types equal to ''. The check keeps the list empty, which means no condition on the type.
    if (!secili.isEmpty())
        f.islemTurleri = secili.split(QLatin1Char(','));
    f.tarih1 = kurs::lists::tarihDegeri(DateEditTARIH1);
    f.tarih2 = kurs::lists::tarihDegeri(DateEditTARIH2);
    const int grup = grupIndeksi();
    // The range is checked before the cast, so an id outside the enum falls back to Hepsi.
    f.grup = grup >= 0 && grup <= 3 ? OdemeGrubu(grup) : OdemeGrubu::Hepsi;
    return f;
}

QStringList TF_IslemTuruF::sorguSatirlari() const
{
    return IslemTuruSorgusu(filtre());
}

void TF_IslemTuruF::tablolariDoldur()
{
    // The bound controls are held off both tables while rows are appended and the totals row is
    // rewritten, so they do not follow every step.
    for (MemoryTable* t : {MIslem, MToplam})
        t->disableControls();
    // A scope guard, so that the controls are enabled again even if the filling throws; each
    // disableControls needs its enableControls.
    const auto goster = qScopeGuard([this] {
        for (MemoryTable* t : {MIslem, MToplam})
            t->enableControls();
    });
    IslemTuruToplamlariniDoldur(*QArama, *MIslem, *MToplam, kurs::data::ParaOndalikSayisi());
}

void TF_IslemTuruF::Temizle()
{
    EditBLCRKODU1->clear();
    EditBLCRKODU2->clear();
    EditEvrakNo->clear();
    ComboOzelKod->setCurrentIndex(-1);
    ComboOzelKod->setEditText(QString());
    setGrupIndeksi(3);
    // A single blank stands for no cash box, and IslemTuruKosulu skips it as it skips an empty
    // text.
    ComboKASA->setEditText(kBosluk);
    kurs::lists::tarihYaz(DateEditTARIH1, QDate());
    kurs::lists::tarihYaz(DateEditTARIH2, QDate());
    IslemSecmeli->VN_CheckClearSelection();
    IslemSecmeli->clear();
}

void TF_IslemTuruF::FormShow()
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
    PageControl1->setCurrentIndex(0);
    // The formats belong to the field objects, so the fields must already exist; the constructor
    // has made them. They affect only how amounts are shown, since the stored values are rounded
    // separately during the filling.
    for (MemoryTable* t : {MIslem, MToplam})
        for (const char* alan : {"BORC", "ALACAK", "BAKIYE"})
            t->field(QLatin1String(alan))->setDisplayFormat(kurs::data::ParaGosterimBicimi());
    // Showing the form this way discards whatever the filter controls held.
    Temizle();
    EditBLCRKODU1->setFocus();
}

void TF_IslemTuruF::YazdirKisayolu()
{
    ToolButtonYazdir->click();
}

void TF_IslemTuruF::ComboKASADropDown()
{
    if (!D_Genel)
        return;
    DataSet& q = D_Genel->Genel_Q;
    // Genel_Q is a query of the shared data module, so whatever it held before is lost here.
    q.close();
    q.setSql({QStringLiteral("SELECT KASA_ADI FROM ODEME"), QStringLiteral("WHERE KASA_ADI IS NOT NULL"),
              QStringLiteral("GROUP BY KASA_ADI"), QStringLiteral("ORDER BY KASA_ADI")});
    q.open();
    // The typed text is kept aside over the refill and put back, so dropping the list down does
    // not change the filter.
    const QString yazilan = ComboKASA->currentText();
    kurs::ui::ComboDoldur(q, QStringLiteral("KASA_ADI"), ComboKASA);
    ComboKASA->setEditText(yazilan);
}

// Narrows the report to one owner by writing the same key at both ends of the range: key 7 gives
// >= 7 and <= 7. The group is set as well because the same number can occur under several owner
// kinds. The other controls keep their values and go on filtering.
void TF_IslemTuruF::sahibeGore(int grup, qint64 anahtar)
{
    setGrupIndeksi(grup);
    EditBLCRKODU1->setText(QString::number(anahtar));
    EditBLCRKODU2->setText(QString::number(anahtar));
    Filtrele();
}

void TF_IslemTuruF::Button1Click()
{
    // The order of the tests matters: an empty hook must not be called, and the key is read only
    // after the search reports a choice and the data module is known to exist.
    if (!CariAramaGoster || !CariAramaGoster(this) || !D_Genel)
        return;
    sahibeGore(0, D_Genel->CariAra_Ds.field(QStringLiteral("BLCRKODU"))->asLargeInt());
}

void TF_IslemTuruF::Button2Click()
{
    int kod = 0;
    // kod is used only when the search returns true; otherwise the controls and the lists stay as
    // they were.
    if (kurs::students::OgrenciAra(this, kod))
        sahibeGore(1, kod);
}

} // namespace kurs::accounting::typereport
