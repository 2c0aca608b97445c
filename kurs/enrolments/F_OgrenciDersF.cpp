/*
 * Runs the list window of students' lesson registrations: filtering, opening a student's card,
 * printing, bulk SMS and turning selected rows into absences. The constructor builds the filter
 * pages and the toolbar; FormShow then loads the choices and applies the view that belongs to the
 * list type in appContext. For a query, filtreDegerleri gathers the boxes into one filter and
 * sorguSatirlari makes the select from it. A group picked in the group form comes back through the
 * shared SecilenGrup variables, which feed both the filter boxes and the attendance sheet. The
 * form keeps working without the data module D_Genel, with empty lists.
 */
#include "kurs/enrolments/F_OgrenciDersF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/courses/K_GrupF.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/rules/BakiyeHesap.h"
#include "kurs/data/rules/DevamsizlikKurallari.h"
#include "kurs/data/rules/ZamanAraliklari.h"
#include "kurs/enrolments/YoklamaGrubu.h"
#include "kurs/lists/AnahtarGruplari.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/IzgaraSutunlari.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/lists/RadioGrubu.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::enrolments {

using kurs::data::D_Genel;
using kurs::lists::TRadioGrubu;
using platform::db::DataSet;

// Points to the form constructed last; the destructor clears it only if it still points to the
// form being destroyed.
TF_OgrenciDersF* F_OgrenciDersF = nullptr;

// The one shared set of replaceable services. With grupSec or kartiAc empty the form shows its own
// windows instead; with topluSms empty the SMS button is disabled.
OgrenciDersListesiHizmetleri& ogrenciDersListesiHizmetleri()
{
    static OgrenciDersListesiHizmetleri hizmetler;
    return hizmetler;
}

// Leaves exactly one row in rx, whatever it held before. The table is opened first if needed, then
// emptied, so a second print does not add to the row of the first.
void yoklamaSatiriniYaz(platform::db::MemoryTable& rx, const YoklamaSatiri& satir)
{
    if (!rx.isActive())
        rx.open();
    rx.emptyTable();
    rx.append();
    rx.setFieldValue(QStringLiteral("BASLAMASAATI"), satir.baslamaSaati);
    rx.setFieldValue(QStringLiteral("BITISSAATI"), satir.bitisSaati);
    rx.setFieldValue(QStringLiteral("OGRETMEN"), satir.ogretmen);
    rx.setFieldValue(QStringLiteral("YOKLAMASINIF"), satir.sinif);
    rx.setFieldValue(QStringLiteral("YOKLAMADERS"), satir.ders);
    rx.setFieldValue(QStringLiteral("YOKLAMAGRUP"), satir.grup);
    // Field names count from 1, so tarihler[0] goes to YOKLAMATARIH1. Dates beyond
    // kYoklamaTarihSayisi are dropped, and with fewer dates the remaining fields are left unset.
    for (int i = 0; i < satir.tarihler.size() && i < kurs::data::kYoklamaTarihSayisi; ++i)
        rx.setFieldValue(QStringLiteral("YOKLAMATARIH%1").arg(i + 1), satir.tarihler[i]);
    rx.post();
}

namespace {

using kurs::lists::etiket;
using kurs::lists::kBosTarih;
using kurs::lists::satirKutusu;
using kurs::lists::tarihDegeri;
using kurs::lists::tarihKutusu;
using kurs::lists::tarihYaz;
using kurs::lists::ucluSecim;
using kurs::lists::yaziliKutu;

using platform::text::U;

const QString kFormAdi = QStringLiteral("F_OgrenciDersF");
const QString kAnahtar = QStringLiteral("BLOGRKODU");

// Called while the base class is being initialised, so the data set cannot be given an owner yet;
// the constructor body does that. Without D_Genel it has no transaction.
DataSet* yeniSorgu()
{
    auto* ds = D_Genel ? new DataSet(D_Genel->Kurs_Tr) : new DataSet();
    ds->setObjectName(QStringLiteral("OgrenciDers_Q"));
    return ds;
}

// Puts two date boxes side by side with a dash between them. The layout has no parent until the
// caller adds it to its own.
QHBoxLayout* aralik(QWidget* sahip, QDateEdit* bas, QDateEdit* son)
{
    auto* l = new QHBoxLayout;
    l->addWidget(bas);
    l->addWidget(etiket(sahip, QStringLiteral("-")));
    l->addWidget(son);
    return l;
}

bool gelismisDizayn()
{
    return D_Genel && D_Genel->DizaynliRaporlar();
}

// The first column of every row of the select.
QStringList ilkSutun(const QStringList& sql)
{
    QStringList sonuc;
    // Without a database the lists hold just their fixed entries.
    if (!D_Genel)
        return sonuc;
    platform::db::Statement q(D_Genel->Kurs_Tr);
    q.setSql(sql);
    q.execute();
    while (q.fetch())
        sonuc << q.value(0).toString();
    return sonuc;
}

void secilenGrubuTemizle()
{
    using namespace kurs::courses;
    // The group form reports its pick only through these variables, so they are emptied
    // beforehand; if they are still empty afterwards, nothing was picked.
    for (QString* s : {&SecilenGrupSinifKodu, &SecilenGrupDersAdi, &SecilenGrupDerslik, &SecilenGrupAdi,
                       &SecilenGrupBaslamaSaati, &SecilenGrupBitisSaati, &SecilenGrupOgretmen})
        s->clear();
    SecilenGrupKodu = 0;
    SecilenGrupBaslamaTarihi = QDate();
    SecilenGrupBitisTarihi = QDate();
}

// Returns no result of its own: the caller reads the pick from the SecilenGrup variables, whether
// the service or the form filled them.
void grupFormunuGoster()
{
    if (const auto& sec = ogrenciDersListesiHizmetleri().grupSec) {
        sec();
        return;
    }
    kurs::ui::FormuModalGoster(kurs::courses::K_GrupF);
}

// An absence whose post was refused leaves nothing behind: a row still being
// entered is dropped; a row written but refused before its commit is rolled
// back with the absence's transaction, which holds nothing else (each absence
// is committed as it is posted).
void reddedilenDevamsizligiGeriAl(DataSet& devam)
{
    // The row was never posted, so cancelling is enough and the transaction is left alone.
    if (devam.isEditing()) {
        devam.cancel();
        return;
    }
    if (devam.transaction() && devam.transaction()->isActive())
        devam.transaction()->rollbackRetaining();
    // Reads the absences again, since the rollback changes the database and not the rows already
    // fetched.
    devam.refresh();
}

} // namespace

// ------------------------------------------------------------------- form

TF_OgrenciDersF::TF_OgrenciDersF(QWidget* parent)
    : TListeFormu(kFormAdi, kOgrenciDersArama, yeniSorgu(), nullptr, parent), OgrenciDers_Q(VeriKumesi())
{
    // From here on the form owns the query and deletes it with its other children.
    OgrenciDers_Q->setParent(this);
    DBGrid1->setDataSource(new platform::db::DataSource(OgrenciDers_Q, this));
    // The full name is not selected from the database: it is put together for each row, so "Ali"
    // and "Kaya" show as "Ali Kaya".
    OgrenciDers_Q->addCalculatedField(QStringLiteral("ADISOYADI"), platform::db::FieldType::String, 40);
    OgrenciDers_Q->onCalcFields = [](platform::db::AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("ADISOYADI"), ds.field(QStringLiteral("ADI"))->asString() +
                                                          QLatin1Char(' ') +
                                                          ds.field(QStringLiteral("SOYADI"))->asString());
    };

    // sayfaFiltre must run first, because it creates the student's boxes that sayfaFiltre2 places.
    // The toolbar and the focus order come after all pages.
    PageControl1->addTab(sayfaFiltre(), QStringLiteral("Filtre"));
    PageControl1->addTab(sayfaFiltre2(), QStringLiteral("Filtre 2"));
    PageControl1->addTab(sayfaDersler(), QStringLiteral("Dersler"));
    PageControl1->addTab(sayfaSiralama(), U("Sıralama"));
    aracCubugunuKur();
    kurs::lists::odakSirasiniKur({EditSOYADI, EditVATRAPONO, EditBABAADI, EditISYERI, EditOZELKOD[0],
                                  EditOZELKOD[1], EditOZELKOD[2], EditBLOGRKODU1, EditBLOGRKODU2});

    durumuSakla(CheckBoxTERS);
    for (QRadioButton* r : RadioSIRALAMA->findChildren<QRadioButton*>())
        durumuSakla(r);
    F_OgrenciDersF = this;
}

TF_OgrenciDersF::~TF_OgrenciDersF()
{
    // A newer form may have taken the pointer over, and then it must stay.
    if (F_OgrenciDersF == this)
        F_OgrenciDersF = nullptr;
}

// Builds the first page: student boxes on the left, the group box in the middle and the lesson
// status on the right. The page is returned for the constructor to add as a tab.
QWidget* TF_OgrenciDersF::sayfaFiltre()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Filtre"));
    auto* g = new QGridLayout(sayfa);
    // The student's boxes of both pages; "Filtre 2" takes its own below.
    Ogrenci.kur(sayfa, kurs::lists::buyukHarfliKutuAdlari(), 140);
    const QList<std::pair<QWidget*, QWidget*>> ogrenci{{etiket(sayfa, U("Adı")), EditADI},
                                                       {etiket(sayfa, U("Soyadı")), EditSOYADI},
                                                       {etiket(sayfa, U("TC Kimlik")), EditVATRAPONO},
                                                       {etiket(sayfa, U("Baba Adı")), EditBABAADI},
                                                       {LabelBOLUMU, ComboBOLUMU},
                                                       {LabelSINIFI, ComboSINIFI},
                                                       {LabelKURS_TURU, ComboKURSTURU}};
    for (int i = 0; i < ogrenci.size(); ++i) {
        g->addWidget(ogrenci[i].first, i, 0);
        g->addWidget(ogrenci[i].second, i, 1);
    }

    auto* kutu = new QGroupBox(U("Sınıf-Ders-Grup"), sayfa);
    kutu->setObjectName(QStringLiteral("GroupBoxSinifDersGrup"));
    auto* k = new QGridLayout(kutu);
    LabelSINIF = etiket(kutu, U("Sınıf"), QStringLiteral("LabelSINIF"));
    EditSINIF = satirKutusu(kutu, QStringLiteral("EditSINIF"));
    EditDERS = satirKutusu(kutu, QStringLiteral("EditDERS"));
    EditGRUP = satirKutusu(kutu, QStringLiteral("EditGRUP"));
    EditDERSLIK = satirKutusu(kutu, QStringLiteral("EditDERSLIK"));
    ComboGUNU = new QComboBox(kutu);
    ComboGUNU->setObjectName(QStringLiteral("ComboGUNU"));
    // The empty first entry makes the index equal to the day number: 0 is no day and 1 to 7 are
    // the days. filtreDegerleri relies on this.
    ComboGUNU->addItem(QString());
    for (int gun = 1; gun <= 7; ++gun)
        ComboGUNU->addItem(kurs::data::GunAdi(gun));
    ComboOGRETMEN = yaziliKutu(kutu, QStringLiteral("ComboOGRETMEN"), 140);
    DateBASLAMA1 = tarihKutusu(kutu, QStringLiteral("DateBASLAMA1"));
    DateBASLAMA2 = tarihKutusu(kutu, QStringLiteral("DateBASLAMA2"));
    DateBITIS1 = tarihKutusu(kutu, QStringLiteral("DateBITIS1"));
    DateBITIS2 = tarihKutusu(kutu, QStringLiteral("DateBITIS2"));
    Button1 = new QPushButton(U("Listeden Seç"), kutu);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    const QList<std::pair<QWidget*, QWidget*>> ders{{LabelSINIF, EditSINIF},
                                                    {etiket(kutu, QStringLiteral("Ders")), EditDERS},
                                                    {etiket(kutu, QStringLiteral("Grup")), EditGRUP},
                                                    {etiket(kutu, U("Günü")), ComboGUNU}};
    for (int i = 0; i < ders.size(); ++i) {
        k->addWidget(ders[i].first, i, 0);
        k->addWidget(ders[i].second, i, 1);
    }
    k->addWidget(etiket(kutu, U("Öğretmen")), 0, 2);
    k->addWidget(ComboOGRETMEN, 0, 3);
    k->addWidget(etiket(kutu, U("Derslik")), 1, 2);
    k->addWidget(EditDERSLIK, 1, 3);
    k->addWidget(etiket(kutu, U("Başlama Tarih Aralığı")), 2, 2);
    k->addLayout(aralik(kutu, DateBASLAMA1, DateBASLAMA2), 2, 3);
    k->addWidget(etiket(kutu, U("Bitiş Tarih Aralığı")), 3, 2);
    k->addLayout(aralik(kutu, DateBITIS1, DateBITIS2), 3, 3);
    k->addWidget(Button1, 4, 3, Qt::AlignRight);
    // Spans seven rows, one for each of the student's boxes beside it.
    g->addWidget(kutu, 0, 2, 7, 1);

    // The captions must stand in the order of the DersDurumu values, because the selected index is
    // cast to that type and back.
    RadioDERSDURUMU = new TRadioGrubu(QStringLiteral("RadioDERSDURUMU"), QStringLiteral("Ders Durumu"),
                                      dersDurumuBasliklari(), int(DersDurumu::Hepsi), sayfa);
    g->addWidget(RadioDERSDURUMU, 0, 3, 7, 1, Qt::AlignTop);
    // The empty last column takes the spare width, so the boxes stay together on the left.
    g->setColumnStretch(4, 1);
    return sayfa;
}

QWidget* TF_OgrenciDersF::sayfaFiltre2()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Filtre2"));
    auto* g = new QGridLayout(sayfa);
    DateKAYIT1 = tarihKutusu(sayfa, QStringLiteral("DateKAYIT1"));
    DateKAYIT2 = tarihKutusu(sayfa, QStringLiteral("DateKAYIT2"));
    const QList<std::pair<QString, QWidget*>> sol{{U("İşyeri"), EditISYERI},
                                                  {U("Özel Kodu 1"), EditOZELKOD[0]},
                                                  {U("Özel Kodu 2"), EditOZELKOD[1]},
                                                  {U("Özel Kodu 3"), EditOZELKOD[2]}};
    // These boxes were created on the first page; adding them to this layout moves them to this
    // one.
    for (int i = 0; i < sol.size(); ++i) {
        g->addWidget(etiket(sayfa, sol[i].first), i, 0);
        g->addWidget(sol[i].second, i, 1);
    }
    g->addWidget(etiket(sayfa, QStringLiteral("Bil Kodu")), 4, 0);
    g->addLayout(Ogrenci.bilKoduAraligi(sayfa), 4, 1);

    g->addWidget(kurs::lists::tarihAraligiKutusu(sayfa, U("Kayıt Tarihi"), DateKAYIT1, DateKAYIT2), 0, 2, 3,
                 1, Qt::AlignTop);
    // Both groups are read through ucluSecim in filtreDegerleri.
    RadioISLEM =
        kurs::lists::islemDurumuGrubu(sayfa, QStringLiteral("RadioISLEM"), QStringLiteral("Durumu"));
    RadioIS = kurs::lists::isDurumuGrubu(sayfa, QStringLiteral("RadioIS"), QStringLiteral("Durumu"));
    CheckBoxKAYDISILINDI = new QCheckBox(U("Kaydı Silinenler"), sayfa);
    CheckBoxKAYDISILINDI->setObjectName(QStringLiteral("CheckBoxKAYDISILINDI"));
    g->addWidget(RadioISLEM, 0, 3, 4, 1, Qt::AlignTop);
    g->addWidget(RadioIS, 0, 4, 4, 1, Qt::AlignTop);
    g->addWidget(CheckBoxKAYDISILINDI, 3, 2);
    g->setColumnStretch(5, 1);
    return sayfa;
}

QWidget* TF_OgrenciDersF::sayfaDersler()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Dersler"));
    auto* l = new QHBoxLayout(sayfa);
    ListDERSLER = new QListWidget(sayfa);
    ListDERSLER->setObjectName(QStringLiteral("ListDERSLER"));
    // Several lessons may be selected at once, and each selected line becomes an entry of the
    // filter.
    ListDERSLER->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListDERSLER->setMinimumWidth(220);
    l->addWidget(ListDERSLER);
    auto* ipucu = etiket(sayfa, U("Ctrl tuşuna basarak 1 den fazla Ders seçimi yapabilirsiniz"));
    ipucu->setWordWrap(true);
    l->addWidget(ipucu, 1, Qt::AlignTop);
    return sayfa;
}

QWidget* TF_OgrenciDersF::sayfaSiralama()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Siralama"));
    // The index of the chosen caption goes into the filter as the sort order, so the captions and
    // the query must agree on their order.
    std::tie(RadioSIRALAMA, CheckBoxTERS) = kurs::lists::siralamaKutulariniKur(
        sayfa, QStringLiteral("RadioSIRALAMA"), ogrenciDersSiralamaBasliklari(), 0,
        QStringLiteral("CheckBoxTERS"));
    return sayfa;
}

void TF_OgrenciDersF::aracCubugunuKur()
{
    ToolButtonKartAc = aracDugmesi(QStringLiteral("ToolButtonKartAc"), U("Kartını Aç"), U("Kartını Aç (F8)"));
    connect(ToolButtonKartAc, &QAbstractButton::clicked, this, [this] { KartiAc(); });
    ToolButton1 = aracDugmesi(QStringLiteral("ToolButton1"), QStringLiteral("Toplu SMS"));
    connect(ToolButton1, &QAbstractButton::clicked, this, [this] { ToolButton1Click(); });
    // The service is looked at only here, so it has to be set before the form is created.
    ToolButton1->setEnabled(bool(ogrenciDersListesiHizmetleri().topluSms)); // no bulk SMS form: disabled
    ToolButtonOzelRapor2 =
        aracDugmesi(QStringLiteral("ToolButtonOzelRapor2"), U("Özel Yazdır"), U("Özel Rapor"));
    BtnLISTEAKTAR = aracDugmesi(QStringLiteral("BtnLISTEAKTAR"), QStringLiteral("Aktar"));
    connect(BtnLISTEAKTAR, &QAbstractButton::clicked, this, [this] { BtnLISTEAKTARClick(); });
    LabelAktar =
        new QLabel(U("Birden fazla kayıt seçmek için Ctrl tuşuna basılı tutarak tıklayınız..."), this);
    LabelAktar->setObjectName(QStringLiteral("LabelAktar"));
    // Leaves the last three items of the toolbar after the label: with 10 items it goes in at
    // index 7.
    AracCubugu->insertWidget(AracCubugu->count() - 3, LabelAktar);
    kurs::components::OzelRaporMenusuBagla(ToolButtonOzelRapor);
    kurs::components::YazdirMenusuBagla(ToolButtonOzelRapor2,
                                        QStringLiteral("F_OgrenciDersF_ToolButtonSINAVSONUC"));
}

void TF_OgrenciDersF::izgaraSutunlariniKur()
{
    using kurs::lists::SutunTanimi;
    const QList<SutunTanimi> dersSutunlari{
        {"VATRAPONO", "TC Kimlik"},  {"ADI", "Adı"},          {"SOYADI", "Soyadı"},
        {"SINIFKODU", "Sınıf Kodu"}, {"DERSLIK", "Derslik"},  {"OGRETMEN", "Öğretmen"},
        {"DERSADI", "Ders Adı"},     {"ARASINAV", "Ara S.1"}, {"ARASINAV_2", "Ara S.2"},
        {"FINAL", "Final"},          {"BUTUNLEME", "Büt."},   {"SONUC", "Ders Durum"},
        {"BASLAMATARIHI", ""},       {"BITISTARIHI", ""},     {"GRUPADI", "Grup"}};
    const QList<SutunTanimi> sonSutunlar{{"OZELKODU", "Özel Kodu"}};
    // The lists are joined in the order of the columns: lesson, shared student data, special code.
    kurs::lists::sutunlariYaz(DBGrid1, dersSutunlari + kurs::lists::ogrenciBilgiSutunlari() + sonSutunlar);
}

void TF_OgrenciDersF::FormShow()
{
    // The columns are written first because the next call is handed the grid along with the
    // labels.
    izgaraSutunlariniKur();
    kurs::ui::BaslikAyarla({LabelSINIFI, LabelBOLUMU, LabelKURS_TURU, nullptr}, DBGrid1);
    kurs::ui::BaslikAyarla({LabelSINIF, nullptr, nullptr, nullptr}, nullptr);
    PageControl1->setCurrentIndex(0);
    // The lessons and teachers are read again at each showing, so new ones appear without creating
    // the form anew.
    DersleriYukle();
    OgretmenleriYukle();
    Ogrenci.kombolariDoldur();
    gorunumuUygula();
    // Stays false while the form is open; kapanirken sets it to true again.
    OgrenciDersIlkAcilis = false;
    EditADI->setFocus();
}

// Shapes the window for the list type in the context. The type is copied to m_tur first, because
// the view may put another value into ListeTuru at the end; later decisions such as the attendance
// print use the copy.
void TF_OgrenciDersF::gorunumuUygula()
{
    auto& ctx = kurs::data::appContext();
    m_tur = ctx.ListeTuru;
    m_gorunum = ogrenciDersGorunumu(m_tur, ListeResimIndeksi, gelismisDizayn());
    VNFormHeader1->SetTitle(m_gorunum.baslik);
    VNFormHeader1->setImageIndex(m_gorunum.resimIndeksi);
    RadioDERSDURUMU->setVisible(m_gorunum.dersDurumu);
    // Selected only when the view names a status; otherwise the present choice stays.
    if (m_gorunum.dersDurumuSecimi)
        RadioDERSDURUMU->setItemIndex(int(*m_gorunum.dersDurumuSecimi));
    BtnLISTEAKTAR->setVisible(m_gorunum.aktar);
    LabelAktar->setVisible(m_gorunum.aktar);
    // Several rows can be marked only where they can be transferred as absences.
    DBGrid1->setMultiSelect(m_gorunum.aktar);
    ToolButtonKartAc->setVisible(m_gorunum.kartAc);
    ToolButtonYazdir->setVisible(m_gorunum.yazdir);
    ToolButtonOzelRapor->setVisible(m_gorunum.onizlemeOzelYazdir);
    ToolButtonOzelRapor2->setVisible(m_gorunum.raporOzelYazdir);
    // In these views the buttons open print menus, and YazdirClick does nothing for them.
    if (m_gorunum.raporMenusu) {
        kurs::components::YazdirMenusuBagla(ToolButtonYazdir);
        kurs::components::YazdirMenusuBagla(ToolButtonOzelRapor, QStringLiteral("F_OgrenciDersF_ToolButtonOzelYaz"));
    }
    ctx.ListeTuru = m_gorunum.listeTuru;
    ctx.SaklananListeTuru = m_gorunum.saklananListeTuru;
}

void TF_OgrenciDersF::DersleriYukle()
{
    ListDERSLER->clear();
    // Grouping gives each lesson name once, however many registrations carry it.
    ListDERSLER->addItems(
        ilkSutun({QStringLiteral("SELECT DERSADI FROM OGRENCIDERS"), QStringLiteral("GROUP BY DERSADI")}));
    // The line for all lessons must be the last one: the selection below and Temizle both find it
    // by that position.
    ListDERSLER->addItem(kTumDersler);
    ListDERSLER->clearSelection();
    ListDERSLER->item(ListDERSLER->count() - 1)->setSelected(true);
}

void TF_OgrenciDersF::OgretmenleriYukle()
{
    ComboOGRETMEN->clear();
    ComboOGRETMEN->addItem(QString());
    // In SQL joining with NULL gives NULL, so without COALESCE a teacher lacking a surname would
    // lose the first name too.
    ComboOGRETMEN->addItems(ilkSutun({QStringLiteral("SELECT COALESCE(ADI,'') || ' ' || COALESCE(SOYADI,'')"),
                                      QStringLiteral("FROM OGRETMEN")}));
    ComboOGRETMEN->setCurrentIndex(-1);
}

void TF_OgrenciDersF::kapanirken()
{
    TListeFormu::kapanirken();
    OgrenciDersIlkAcilis = true;
}

// ----------------------------------------------------------------- filter

OgrenciDersFiltresi TF_OgrenciDersF::filtreDegerleri() const
{
    OgrenciDersFiltresi f;
    // The line for all lessons is passed on by its text, like any lesson.
    for (const QListWidgetItem* oge : ListDERSLER->selectedItems())
        f.dersler << oge->text();
    f.islemDurumu = ucluSecim(RadioISLEM);
    f.isDurumu = ucluSecim(RadioIS);
    Ogrenci.oku(f);
    f.kayitBas = tarihDegeri(DateKAYIT1);
    f.kayitSon = tarihDegeri(DateKAYIT2);
    f.sinif = EditSINIF->text();
    f.ders = EditDERS->text();
    f.derslik = EditDERSLIK->text();
    f.baslamaBas = tarihDegeri(DateBASLAMA1);
    f.baslamaSon = tarihDegeri(DateBASLAMA2);
    f.bitisBas = tarihDegeri(DateBITIS1);
    f.bitisSon = tarihDegeri(DateBITIS2);
    f.grup = EditGRUP->text();
    // Nonzero only on the attendance list while the picked group is still in the boxes.
    f.yoklamaGrubu = yoklamaGrubu();
    // Both -1, left by Temizle, and 0, the empty entry, mean no day; index 3 means day 3.
    f.gunu = std::max(0, ComboGUNU->currentIndex());
    f.ogretmen = ComboOGRETMEN->currentText();
    f.kaydiSilinenler = CheckBoxKAYDISILINDI->isChecked();
    const int durum = RadioDERSDURUMU->ItemIndex();
    // An index outside 0 to 3, such as -1 when nothing is chosen, counts as all statuses, so the
    // cast gets only values in range.
    f.dersDurumu = durum >= 0 && durum <= 3 ? DersDurumu(durum) : DersDurumu::Hepsi;
    f.siralama = std::max(0, RadioSIRALAMA->ItemIndex());
    f.tersSiralama = CheckBoxTERS->isChecked();
    return f;
}

QStringList TF_OgrenciDersF::sorguSatirlari() const
{
    return OgrenciDersSorgusu(filtreDegerleri());
}

// Empties the filter boxes but runs no query. The sort order stays as the user set it.
void TF_OgrenciDersF::Temizle()
{
    Ogrenci.temizle();
    for (QLineEdit* e : {EditSINIF, EditDERS, EditGRUP, EditDERSLIK})
        e->clear();
    ComboGUNU->setCurrentIndex(-1);
    ComboOGRETMEN->setCurrentIndex(-1);
    // Typed text must be cleared separately: if the index is already -1, setting it again changes
    // nothing, and the filter reads the text.
    ComboOGRETMEN->setEditText(QString());
    for (QDateEdit* d : {DateBASLAMA1, DateBASLAMA2, DateBITIS1, DateBITIS2, DateKAYIT1, DateKAYIT2})
        d->setDate(kBosTarih);
    CheckBoxKAYDISILINDI->setChecked(false);
    // Forgets the picked group, so its code cannot limit the next query.
    m_yoklamaGrubu = 0;
    RadioIS->setItemIndex(2);
    ListDERSLER->clearSelection();
    // The list is empty until DersleriYukle has run, and then there is no last line to select.
    if (ListDERSLER->count() > 0)
        ListDERSLER->item(ListDERSLER->count() - 1)->setSelected(true);
}

// ------------------------------------------------------------ group pick

bool TF_OgrenciDersF::Button1Click()
{
    using namespace kurs::courses;
    // Lets the user pick a group and filters the list by it; returns false when no complete pick
    // was made, with the group's boxes left empty. The mode is 1 only while the group form is
    // open, and the guard resets it even if the form throws.
    GrupSecimModu = 1;
    {
        const auto modu = qScopeGuard([] { GrupSecimModu = 0; });
        secilenGrubuTemizle();
        for (QLineEdit* e : {EditSINIF, EditDERS, EditDERSLIK, EditGRUP})
            e->clear();
        for (QDateEdit* d : {DateBASLAMA1, DateBASLAMA2, DateBITIS1, DateBITIS2})
            d->setDate(kBosTarih);
        grupFormunuGoster();
    }
    // Reset before the check, so an abandoned pick does not leave the code of an earlier group
    // behind.
    m_yoklamaGrubu = 0;
    if (SecilenGrupSinifKodu.isEmpty() || SecilenGrupDersAdi.isEmpty() || SecilenGrupAdi.isEmpty())
        return false;
    EditSINIF->setText(SecilenGrupSinifKodu);
    EditDERS->setText(SecilenGrupDersAdi);
    EditGRUP->setText(SecilenGrupAdi);
    // The code and the three names written to the boxes are kept together, so yoklamaGrubu can
    // tell later whether the boxes still show this group.
    if (m_tur == kYoklama) {
        m_yoklamaGrubu = SecilenGrupKodu;
        m_yoklamaAdlari = {SecilenGrupSinifKodu, SecilenGrupDersAdi, SecilenGrupAdi};
    }
    EditDERSLIK->setText(SecilenGrupDerslik);
    // Both ends of each range get the same date, so only groups starting and ending on exactly
    // these days match.
    tarihYaz(DateBASLAMA1, SecilenGrupBaslamaTarihi);
    tarihYaz(DateBASLAMA2, SecilenGrupBaslamaTarihi);
    tarihYaz(DateBITIS1, SecilenGrupBitisTarihi);
    tarihYaz(DateBITIS2, SecilenGrupBitisTarihi);
    Filtrele();
    return true;
}

// The picked code counts only while class, lesson and group read as the pick left them. If the
// user changes group "A" to "B" the result is 0, and the filter goes by the texts alone; typing
// "A" again brings the code back.
qint64 TF_OgrenciDersF::yoklamaGrubu() const
{
    const QStringList adlar{EditSINIF->text(), EditDERS->text(), EditGRUP->text()};
    return m_tur == kYoklama && adlar == m_yoklamaAdlari ? m_yoklamaGrubu : 0;
}

// Gathers the attendance sheet's heading. Hours and teacher come from the last pick, the names
// from the boxes and the dates from the database, so it belongs right after a successful
// Button1Click. Without a valid group code the dates are empty.
YoklamaSatiri TF_OgrenciDersF::yoklamaSatiri() const
{
    using namespace kurs::courses;
    const qint64 grup = yoklamaGrubu();
    return {SecilenGrupBaslamaSaati,
            SecilenGrupBitisSaati,
            SecilenGrupOgretmen,
            EditSINIF->text(),
            EditDERS->text(),
            EditGRUP->text(),
            grup > 0 && D_Genel ? yoklamaTarihleri(D_Genel->Kurs_Tr, grup) : QList<QDate>()};
}

void TF_OgrenciDersF::YoklamaSatiriniYaz()
{
    // The report layout finds the row in the shared table Rx_T.
    if (D_Genel)
        yoklamaSatiriniYaz(D_Genel->Rx_T, yoklamaSatiri());
}

QString TF_OgrenciDersF::YoklamaSinif() const
{
    return EditSINIF->text();
}

QString TF_OgrenciDersF::YoklamaDers() const
{
    return EditDERS->text();
}

QString TF_OgrenciDersF::YoklamaGrup() const
{
    return EditGRUP->text();
}

// ---------------------------------------------------------------- actions

void TF_OgrenciDersF::KartiAc()
{
    // Hiding the button does not stop other ways of calling this, so the view is asked again.
    if (!m_gorunum.kartAc)
        return;
    // An empty list gives key 0, which ends in the same message as a row without a usable key.
    const qint64 anahtar = listeDoluMu() ? OgrenciDers_Q->field(kAnahtar)->asLargeInt() : 0;
    if (anahtar <= 0) {
        kurs::data::BilgiMesaji(kKartListeBos);
        return;
    }
    if (const auto& ac = ogrenciDersListesiHizmetleri().kartiAc) {
        ac(*OgrenciDers_Q, anahtar);
        return;
    }
    kurs::students::TK_OgrenciF kart(this);
    kurs::ui::FormuHazirla(&kart);
    // If the student cannot be loaded, no card is shown.
    if (!kart.OgrenciYukle(QString(), OgrenciDers_Q, double(anahtar)))
        return;
    // The page number must be set before the card is shown. The guard puts it back to 0 once the
    // card closes, so other callers start on the usual page.
    kurs::students::OgrenciKartSayfasi = 3;
    const auto sonra = qScopeGuard([] { kurs::students::OgrenciKartSayfasi = 0; });
    kart.showModal();
}

void TF_OgrenciDersF::YazdirClick()
{
    // With a print menu on the button, the menu does the printing; printing here as well would do
    // it twice.
    if (m_gorunum.raporMenusu || !m_gorunum.yazdir)
        return;
    DuzenYazdir();
}

void TF_OgrenciDersF::YazdirKisayolu()
{
    // Under the print menus F4 still prints the list's own layout, as on the student list.
    if (m_gorunum.raporMenusu && (m_gorunum.yazdir || m_gorunum.onizlemeOzelYazdir))
        DuzenYazdir();
    else
        YazdirClick();
}

// Prints the list's own layout. On the attendance list a group is picked anew for each print, and
// giving up the pick cancels the print.
void TF_OgrenciDersF::DuzenYazdir()
{
    const auto& yukle = kurs::lists::listeHizmetleri().ozelRaporYukle;
    if (m_tur == kYoklama) {
        if (!Button1Click())
            return;
        // The row must be in the table before the layout is loaded.
        YoklamaSatiriniYaz();
        if (yukle)
            yukle(kurs::data::DizaynDizini() + QStringLiteral("YOKLAMA.RAP"), 0, 0);
        return;
    }
    if (yukle)
        yukle(kurs::data::DizaynDizini() + QStringLiteral("OGRDERS.RAP"), 0, 0);
}

void TF_OgrenciDersF::ToolButton1Click()
{
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kurs::lists::kListeBosMesaji);
        return;
    }
    // The keys of the listed rows are split into groups before they are handed over.
    if (const auto& sms = ogrenciDersListesiHizmetleri().topluSms)
        sms(kurs::lists::anahtarGruplari(kurs::lists::listeAnahtarlari(*OgrenciDers_Q, kAnahtar)));
}

// -------------------------------------------------------- adding absences

bool TF_OgrenciDersF::devamsizlikHazir()
{
    // Makes sure absences can be added. If their data set is already open, nothing else is
    // touched; otherwise the open entry form is made to run its query. False means there is no
    // data module, no entry form, or the query did not open the absences.
    if (!D_Genel)
        return false;
    if (D_Genel->Devamsizlik_Ds.isActive())
        return true;
    // The attendance entry form opens the absences of the students it lists:
    // today's registrations are listed to have it open them.
    auto* giris = qobject_cast<kurs::lists::TListeFormu*>(
        platform::ui::OpenFormRegistry::find(kurs::data::kDevamsizlikFormuAdi));
    if (!giris)
        return false;
    // Cleared first, so that old filters do not narrow the list; then both ends of the
    // registration date are set to today.
    giris->Temizle();
    // The boxes are found by their object names, since only the base class of that form is known
    // here.
    for (const char* ad : {"DateKAYIT1", "DateKAYIT2"})
        if (auto* tarih = giris->findChild<QDateEdit*>(QLatin1String(ad)))
            tarih->setDate(QDate::currentDate());
    giris->Filtrele();
    // The data set itself is asked, not the filter call, whether the absences are now open.
    return D_Genel->Devamsizlik_Ds.isActive();
}

// Adds one absence for the given row of the list and posts it. On an error the row is undone and
// the exception goes on to the caller, which stops the transfer.
void TF_OgrenciDersF::devamsizlikYaz(int satir)
{
    DataSet& devam = D_Genel->Devamsizlik_Ds;
    DataSet& liste = *OgrenciDers_Q;
    // Reads a field of any row by its index, so the list's current row does not have to move.
    const auto deger = [&](const char* alan) {
        return liste.displayValue(satir, liste.fieldNames().indexOf(QLatin1String(alan)));
    };
    // Stays false if append itself fails: then there is no new row, and undoing could discard
    // something else.
    bool eklendi = false;
    try {
        devam.append();
        eklendi = true;
        devam.setFieldValue(QStringLiteral("BLOGRKODU"), deger("BLOGRKODU"));
        devam.setFieldValue(QStringLiteral("BLOGRDERSKODU"), deger("BLOGRDERSKODU"));
        // The absence takes the start time of the lesson as its hour.
        devam.setFieldValue(QStringLiteral("DERSSAATI"), deger("BASLAMASAATI"));
        devam.post();
    } catch (...) {
        if (eklendi)
            reddedilenDevamsizligiGeriAl(devam);
        throw;
    }
}

void TF_OgrenciDersF::BtnLISTEAKTARClick()
{
    // An empty list is treated like one with nothing selected.
    const QList<int> satirlar = listeDoluMu() ? DBGrid1->SelectedRows() : QList<int>();
    if (satirlar.isEmpty()) {
        kurs::data::BilgiMesaji(kAktarilacakSecin);
        return;
    }
    // Checked once before the first row, so a missing data set stops the transfer with nothing
    // written.
    if (!devamsizlikHazir()) {
        kurs::data::BilgiMesaji(kDevamsizlikAcikDegil);
        return;
    }
    // A refusal ends the transfer with the data layer's message; the rows
    // posted before it stay.
    for (int satir : satirlar)
        devamsizlikYaz(satir);
    // Reached only when every selected row was posted. If the second of three is refused, the
    // first stays, the third is not tried and the window remains open.
    setModalResult(platform::ui::mrOk);
}

} // namespace kurs::enrolments
