/*
 * Builds a form whose filter controls become a student query and whose two lower grids follow the
 * current row. sorguSatirlari turns the controls into SQL lines through filtreDegerleri. A move in
 * Ogrenci_Q then runs ogrenciDegisti, which reopens Fatura_Q for that student, and faturaDegisti,
 * which reopens QFaturaDetay for that invoice. The invoicing, printing and card actions all start
 * from those current rows. Two globals, YeniFatura and OgrenciKartSayfasi, are set only while the
 * window that needs them is open and are reset by scope guards.
 */
#include "kurs/accounting/invoicelists/TK_TopluFaturaF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <tuple>

#include "kurs/accounting/invoicelists/FaturaVerileri.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/staff/PersonelAdlari.h"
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
#include "platform/db/Statement.h"
#include "platform/text/Utf8.h"

namespace kurs::accounting::invoicelists {

// Starts empty, and calling an empty std::function throws, so ToolButton1Click tests it before
// use. Being a global, it serves every instance of the form.
std::function<void(QWidget* parent)> FaturaGirisiGoster;

using kurs::data::D_Genel;
using kurs::lists::etiket;
using kurs::lists::tarihDegeri;
using kurs::lists::tarihKutusu;
using kurs::lists::tarihYaz;
using kurs::lists::TRadioGrubu;
using kurs::lists::ucluSecim;
using platform::db::DataSet;

// Joins the two names with one space whether or not there is a surname: "AHMET" and "EREN" give
// "AHMET EREN Fatura...", while an empty surname leaves two spaces before "Fatura".
QString faturaYetkisiYokMesaji(const QString& adi, const QString& soyadi)
{
    return QStringLiteral("Kullanıcı : ") + adi + QLatin1Char(' ') + soyadi +
           QStringLiteral(" Fatura Kesme Yetkiniz Yok !");
}

namespace {

using platform::text::U;

// Makes a named data set on the main module's Kurs_Tr, or on none when D_Genel is null, so the
// form can be constructed before the module exists. A null sahip leaves the caller to give the
// data set an owner.
DataSet* sorgu(QObject* sahip, const char* ad)
{
    auto* ds = D_Genel ? new DataSet(D_Genel->Kurs_Tr, sahip) : new DataSet(sahip);
    ds->setObjectName(QLatin1String(ad));
    return ds;
}

// Without the main module there is nothing to look the name up with, so the login name stands in
// as first name and the surname stays empty.
std::pair<QString, QString> kullaniciAdiSoyadi()
{
    const QString kullanici = kurs::data::appContext().GirisKullaniciAdi;
    if (!D_Genel)
        return {kullanici, QString()};
    // Through the staff-names procedure: a staff user's account may not read PERSONEL.
    return kurs::data::personelAdiSoyadi(D_Genel->Kurs_Tr, kullanici);
}

// Grid for rows that are only looked at: no editing, and whole rows selected. The form is passed
// as owner of both the grid and its DataSource, so callers keep only the grid pointer.
kurs::components::TVNRXDBGrid* altIzgara(QWidget* sahip, const char* ad, DataSet* veri)
{
    auto* g = new kurs::components::TVNRXDBGrid(sahip);
    g->setObjectName(QLatin1String(ad));
    g->setReadOnly(true);
    g->setRowSelect(true);
    g->setDataSource(new platform::db::DataSource(veri, sahip));
    return g;
}

} // namespace

// The order matters: data sets first, since the grids and callbacks use them, then the pages,
// since the last lines use CheckBoxSira and RadioGroupSIRA, which sayfaSiralama assigns.
TK_TopluFaturaF::TK_TopluFaturaF(QWidget* parent)
    : TListeFormu(QStringLiteral("K_TopluFaturaF"), U("Toplu Fatura Girişi"), sorgu(nullptr, "Ogrenci_Q"),
                  nullptr, parent),
      Ogrenci_Q(VeriKumesi())
{
    // The data set was made with a null owner because the form was not yet a QObject while the
    // base's arguments were evaluated. From here on it is deleted with the form.
    Ogrenci_Q->setParent(this);
    DBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    DBGrid1->setMultiSelect(false);
    DBGrid1->setDataSource(new platform::db::DataSource(Ogrenci_Q, this));
    Fatura_Q = sorgu(this, "Fatura_Q");
    QFaturaDetay = sorgu(this, "QFaturaDetay");
    Ogrenci_Q->addCalculatedField(QStringLiteral("ADISOYADI"), platform::db::FieldType::String, 61);
    for (const char* ad : {"ISLEMLERIBITTISTR", "KAYDISILINDISTR", "CALISIYORSTR"})
        Ogrenci_Q->addCalculatedField(QLatin1String(ad), platform::db::FieldType::Boolean);
    // Runs per row to fill the four fields added above, which are not columns of the query.
    Ogrenci_Q->onCalcFields = [](platform::db::AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("ADISOYADI"), ds.field(QStringLiteral("ADI"))->asString() +
                                                          QLatin1Char(' ') +
                                                          ds.field(QStringLiteral("SOYADI"))->asString());
        // Only the exact text "1" counts as true; "0", an empty value or anything else gives
        // false.
        const auto bir = [&ds](const char* alan) { return ds.field(QLatin1String(alan))->asString() == "1"; };
        ds.setFieldValue(QStringLiteral("ISLEMLERIBITTISTR"), bir("ISLEMLERIBITTI"));
        ds.setFieldValue(QStringLiteral("KAYDISILINDISTR"), bir("KAYDISILINDI"));
        ds.setFieldValue(QStringLiteral("CALISIYORSTR"), bir("CALISIYOR"));
    };
    // The format is applied after each open, so it follows the money setting in force at that
    // moment. findField lets a column that is absent from the result be skipped.
    Ogrenci_Q->afterOpen = [](platform::db::AbstractDataSet& ds) {
        for (const char* alan : {"KESILEN_FAT", "TOPLAM_BORC", "KESILMESI_GEREKEN"})
            if (platform::db::Field* f = ds.findField(QLatin1String(alan)))
                f->setDisplayFormat(kurs::data::ParaGosterimBicimi());
    };
    // First link of the chain: each move among the students reloads the invoices, and through them
    // the lines.
    Ogrenci_Q->afterScroll = [this](platform::db::AbstractDataSet&) { ogrenciDegisti(); };
    // Done once, before Fatura_Q is first opened; ogrenciDegisti later changes only its SQL and
    // relies on this setup staying in place.
    faturaHesapAlanlariniKur(*Fatura_Q);
    faturaParaBicimleriniKur(*Fatura_Q);
    satirParaBicimleriniKur(*QFaturaDetay);
    Fatura_Q->afterScroll = [this](platform::db::AbstractDataSet&) { faturaDegisti(); };

    VNRXDBGrid2 = altIzgara(this, "VNRXDBGrid2", Fatura_Q);
    // Several invoices can be marked here, but the lines grid still follows the single current
    // row, whose key faturaDegisti reads.
    VNRXDBGrid2->setMultiSelect(true);
    kurs::components::IzgaraMenusuBagla(VNRXDBGrid2);
    // Double-clicking an invoice opens the card of the student, not of the invoice, because
    // KartiAc takes its key from Ogrenci_Q.
    connect(VNRXDBGrid2, &QAbstractItemView::doubleClicked, this, [this] { KartiAc(); });
    VNRXDBGrid3 = altIzgara(this, "VNRXDBGrid3", QFaturaDetay);
    IzgaraAlti->addWidget(VNRXDBGrid2);
    IzgaraAlti->addWidget(VNRXDBGrid3);

    PageControl1->addTab(sayfaFiltre(), QStringLiteral("Filtre"));
    PageControl1->addTab(sayfaFiltre2(), QStringLiteral("Filtre 2"));
    PageControl1->addTab(sayfaSiralama(), U("Sıralama"));
    PageControl1->addTab(sayfaYetkili(), QStringLiteral("Yetkili"));

    ToolButtonOzelRapor->hide();
    ToolButtonYazdir->setText(U("Fatura Yazdır"));
    ToolButtonKartAc = aracDugmesi(QStringLiteral("ToolButtonKartAc"), U("Kartını Aç"), U("Cari Kartını Aç (F8)"));
    connect(ToolButtonKartAc, &QAbstractButton::clicked, this, [this] { KartiAc(); });
    ToolButton1 = aracDugmesi(QStringLiteral("ToolButton1"), QStringLiteral("Fatura Kes"));
    connect(ToolButton1, &QAbstractButton::clicked, this, [this] { ToolButton1Click(); });

    // Has to come after the pages are built. FormShow picks the first sort order only if no choice
    // is present by then.
    durumuSakla(CheckBoxSira);
    for (QRadioButton* r : RadioGroupSIRA->findChildren<QRadioButton*>())
        durumuSakla(r);
}

TK_TopluFaturaF::~TK_TopluFaturaF() = default;

QWidget* TK_TopluFaturaF::sayfaFiltre()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Filtre"));
    auto* g = new QGridLayout(sayfa);
    // Must precede the two lists below: they copy the box and label pointers by value, so the
    // boxes have to exist already.
    Ogrenci.kur(sayfa, kurs::lists::karisikKutuAdlari(), 140);
    g->addWidget(etiket(sayfa, QStringLiteral("Bil Kodu")), 0, 0);
    g->addLayout(Ogrenci.bilKoduAraligi(sayfa), 0, 1);
    const QList<std::pair<QWidget*, QWidget*>> sol{{etiket(sayfa, U("Adı")), EditAdi},
                                                   {etiket(sayfa, U("Soyadı")), EditSoyadi},
                                                   {etiket(sayfa, U("Baba Adı")), EditBabaAdi},
                                                   {etiket(sayfa, U("TC Kimlik")), EditVatrapo},
                                                   {etiket(sayfa, U("İşyeri")), EditIsyeri}};
    // Row 0 on the left already holds the key range, so the five pairs go to rows 1 to 5. The six
    // pairs on the right start at row 0 and also end at row 5, which leaves row 6 for the check
    // box across all four columns.
    for (int i = 0; i < sol.size(); ++i) {
        g->addWidget(sol[i].first, i + 1, 0);
        g->addWidget(sol[i].second, i + 1, 1);
    }
    const QList<std::pair<QWidget*, QWidget*>> sag{{etiket(sayfa, U("Özel Kodu 1")), EditOzelKod1},
                                                   {etiket(sayfa, U("Özel Kodu 2")), EditOzelKod2},
                                                   {etiket(sayfa, U("Özel Kodu 3")), EditOzelKod3},
                                                   {LabelBolumu, ComboBolumu},
                                                   {LabelSinifi, ComboSinifi},
                                                   {LabelKurs, ComboKurs}};
    for (int i = 0; i < sag.size(); ++i) {
        g->addWidget(sag[i].first, i, 2);
        g->addWidget(sag[i].second, i, 3);
    }
    CheckBoxKESGEREK = new QCheckBox(U("Kesilmesi Gereken Tutarı Sıfırdan Büyük Olanlar"), sayfa);
    CheckBoxKESGEREK->setObjectName(QStringLiteral("CheckBoxKESGEREK"));
    g->addWidget(CheckBoxKESGEREK, 6, 0, 1, 4);
    // Column 4 holds nothing; it takes the spare width so the boxes stay together on the left.
    g->setColumnStretch(4, 1);
    return sayfa;
}

QWidget* TK_TopluFaturaF::sayfaFiltre2()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Filtre2"));
    auto* g = new QGridLayout(sayfa);
    DateEdit1 = tarihKutusu(sayfa, QStringLiteral("DateEdit1"));
    DateEdit2 = tarihKutusu(sayfa, QStringLiteral("DateEdit2"));
    QGroupBox* kayit = kurs::lists::tarihAraligiKutusu(sayfa, U("Kayıt Tarihi"), DateEdit1, DateEdit2);
    RadioGroupDurum =
        kurs::lists::islemDurumuGrubu(sayfa, QStringLiteral("RadioGroupDurum"), QStringLiteral("Durumu"));
    CheckBoxSilinen = new QCheckBox(U("Kaydı Silinenler"), sayfa);
    CheckBoxSilinen->setObjectName(QStringLiteral("CheckBoxSilinen"));
    RadioSERTIFIKA = kurs::lists::sertifikaDurumuGrubu(sayfa);
    RadioGroupIs =
        kurs::lists::isDurumuGrubu(sayfa, QStringLiteral("RadioGroupIs"), QStringLiteral("Durumu"));
    // The date box and the check box are stacked in rows 0 and 1 of the first column; the three
    // radio groups each span both rows beside them.
    g->addWidget(kayit, 0, 0, Qt::AlignTop);
    g->addWidget(CheckBoxSilinen, 1, 0);
    g->addWidget(RadioGroupDurum, 0, 1, 2, 1, Qt::AlignTop);
    g->addWidget(RadioSERTIFIKA, 0, 2, 2, 1, Qt::AlignTop);
    g->addWidget(RadioGroupIs, 0, 3, 2, 1, Qt::AlignTop);
    g->setColumnStretch(4, 1);
    return sayfa;
}

// The position chosen in the group reaches the query builder as a bare index in filtreDegerleri,
// so the captions and the builder must agree on the order.
QWidget* TK_TopluFaturaF::sayfaSiralama()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Siralama"));
    std::tie(RadioGroupSIRA, CheckBoxSira) = kurs::lists::siralamaKutulariniKur(
        sayfa, QStringLiteral("RadioGroupSIRA"), topluFaturaSiralamaBasliklari(), -1,
        QStringLiteral("CheckBoxSira"));
    return sayfa;
}

// The page is kept in a member, unlike the other three, because FormShow hands it to
// YetkiliAlanlariAyarla together with its two combos.
QWidget* TK_TopluFaturaF::sayfaYetkili()
{
    SayfaYetkili = new QWidget(PageControl1);
    SayfaYetkili->setObjectName(QStringLiteral("Yetkili"));
    std::tie(ComboKAYDEDEN, ComboDUZENLEYEN) =
        kurs::lists::yetkiliKutulariniKur(SayfaYetkili, kurs::lists::YetkiliDuzeni::Izgara, 140);
    return SayfaYetkili;
}

// Pairs each field name with its caption. The names must match the columns of the queries or the
// calculated fields; the captions are free text. FormShow calls this before the two helpers that
// adjust DBGrid1 further.
void TK_TopluFaturaF::sutunlariKur()
{
    kurs::lists::sutunlariYaz(DBGrid1, {{"KAYDEDEN", "Kaydeden"},
                                        {"DUZENLEYEN", "Düzenleyen"},
                                        {"ADI", "Adı"},
                                        {"SOYADI", "Soyadı"},
                                        {"KESILEN_FAT", "Fatura Kesilen"},
                                        {"TOPLAM_BORC", "Faturaya Tabi"},
                                        {"KESILMESI_GEREKEN", "Kesilmesi Gereken"},
                                        {"VATRAPONO", "TC Kimlik"},
                                        {"NUMARA", "Öğr. No"},
                                        {"BOLUMU", "Bölümü"},
                                        {"SINIFI", "Sınıfı"},
                                        {"KURSTURU", "Dado Türü"},
                                        {"ISYERIADI", "İşyeri Adı"},
                                        {"ISTEL", "İş Tel"},
                                        {"EVTEL", "Ev Tel"},
                                        {"CEPTEL", "Cep Tel"},
                                        {"EVADRESI", "Ev Adresi"},
                                        {"EMAIL", "E Mail"},
                                        {"BABAADI", "Baba Adı"},
                                        {"DOGUMYERI", "Doğum Yeri"},
                                        {"DOGUMTARIHI", "Doğum Tarihi"},
                                        {"OZELKOD1", "Özel Kod 1"},
                                        {"OZELKOD2", "Özel Kod 2"},
                                        {"OZELKOD3", "Özel Kod 3"},
                                        {"KAYITTARIHI", "Kayıt Tarihi"},
                                        {"BLOGRKODU", "Bil. Kodu"}});
    kurs::lists::sutunlariYaz(VNRXDBGrid2, {{"FATURATARIHI", "Fatura Tarihi"},
                                            {"FATURASAATI", "Saati"},
                                            {"FATURANO", "Fatura No"},
                                            {"VADESI", "Vadesi"},
                                            {"ADI", "Adı"},
                                            {"SOYADI", "Soyadı"},
                                            {"TICARIUNVAN", "Ticari Ünvanı"},
                                            {"MIKTAR", "Toplam Miktar"},
                                            {"BIRIMFIYAT", "Toplam Birim Fiyatı"},
                                            {"ARATOPLAM", "Ara Toplam"},
                                            {"ISK_TUTAR", "Toplam İsk Tutarı"},
                                            {"KDVTOPLAMI", "Toplam KDV Tutarı"},
                                            {"TOPLAMTUTAR", "Toplam Tutar"},
                                            {"VERGIDAIRE", "Vergi Dairesi"},
                                            {"VERGINO", "Vergi Nosu"},
                                            {"ADRES", "Adres"},
                                            {"OZEL_KOD", "Özel Kodu"},
                                            {"ACIKLAMA", "Açıklama"}});
    kurs::lists::sutunlariYaz(VNRXDBGrid3, {{"STOKADI", "Kalem Adı"},
                                            {"BIRIM_FIYAT", "Br Fiyatı"},
                                            {"MIKTAR", "Miktar"},
                                            {"BIRIMI", "Birimi"},
                                            {"ARA_TUTAR", "Ara Tutar"},
                                            {"KDV_ORAN", "Kdv Orn"},
                                            {"KDV_TUTAR", "Kdv Tutarı"},
                                            {"ISK_ORAN", "İsk Orn"},
                                            {"ISK_TUTAR", "İsk Tutarı"},
                                            {"TOPLAM_TUTAR", "Toplam Tutar"}});
}

// Takes a snapshot of the controls into a plain value, so the query builder needs no widget. The
// decimal count is read anew on each call, so a changed setting reaches the next query.
TopluFaturaFiltresi TK_TopluFaturaF::filtreDegerleri() const
{
    TopluFaturaFiltresi f;
    Ogrenci.oku(f);
    f.kaydeden = ComboKAYDEDEN->currentText();
    f.duzenleyen = ComboDUZENLEYEN->currentText();
    f.kayitBas = tarihDegeri(DateEdit1);
    f.kayitSon = tarihDegeri(DateEdit2);
    f.kesilmesiGerekenVar = CheckBoxKESGEREK->isChecked();
    f.islemDurumu = ucluSecim(RadioGroupDurum);
    f.kaydiSilinenler = CheckBoxSilinen->isChecked();
    f.sertifika = ucluSecim(RadioSERTIFIKA);
    f.isDurumu = ucluSecim(RadioGroupIs);
    // With no sort order chosen ItemIndex is negative; -1 becomes 0, the first order, so the
    // builder never gets a negative index.
    f.siralama = qMax(0, RadioGroupSIRA->ItemIndex());
    f.tersSiralama = CheckBoxSira->isChecked();
    f.ondalik = kurs::data::ParaOndalik();
    return f;
}

QStringList TK_TopluFaturaF::sorguSatirlari() const
{
    return TopluFaturaSorgusu(filtreDegerleri());
}

// Empties the filter but leaves the sort order as the user set it, and does not touch the rows
// already listed.
void TK_TopluFaturaF::Temizle()
{
    Ogrenci.temizle(true);
    // filtreDegerleri reads currentText, which in an editable box is the typed text, so the text
    // has to go along with the selected index.
    for (QComboBox* c : {ComboKAYDEDEN, ComboDUZENLEYEN}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    tarihYaz(DateEdit1, QDate());
    tarihYaz(DateEdit2, QDate());
    RadioGroupIs->setItemIndex(2);
    RadioSERTIFIKA->setItemIndex(2);
    CheckBoxSilinen->setChecked(false);
    CheckBoxKESGEREK->setChecked(false);
}

// The columns come first, since the caption and staff-field helpers then work on DBGrid1.
void TK_TopluFaturaF::FormShow()
{
    sutunlariKur();
    kurs::ui::BaslikAyarla({LabelSinifi, LabelBolumu, LabelKurs, nullptr}, DBGrid1);
    PageControl1->setCurrentIndex(0);
    // The last argument is true only when the login name is exactly "SYSDBA"; the comparison is
    // case-sensitive.
    kurs::ui::YetkiliAlanlariAyarla(ComboKAYDEDEN, ComboDUZENLEYEN, SayfaYetkili, DBGrid1,
                                    kurs::data::appContext().GirisKullaniciAdi == QLatin1String("SYSDBA"));
    Ogrenci.kombolariDoldur();
    // Keeps a sort order that is already chosen and falls back to the first only when there is
    // none.
    if (RadioGroupSIRA->ItemIndex() < 0)
        RadioGroupSIRA->setItemIndex(0);
    // EditAdi sits on the first page, which was made current above, so typing can start at once.
    EditAdi->setFocus();
}

// Closes from the innermost level outwards, lines before invoices, and leaves the rest to the
// base.
void TK_TopluFaturaF::kapanirken()
{
    QFaturaDetay->close();
    Fatura_Q->close();
    TListeFormu::kapanirken();
}

// Closing first makes sure the previous student's invoices never stay under a new row. With no
// current student the key is not positive and Fatura_Q stays closed.
void TK_TopluFaturaF::ogrenciDegisti()
{
    Fatura_Q->close();
    const qint64 ogrenci = anahtar(*Ogrenci_Q, QStringLiteral("BLOGRKODU"));
    if (ogrenci > 0) {
        Fatura_Q->setSql(ogrencininFaturalari(ogrenci));
        Fatura_Q->open();
    }
    // Called explicitly so the lines are also refreshed when no invoice row was reached. A student
    // without invoices would otherwise keep showing the lines of the one before.
    faturaDegisti();
}

void TK_TopluFaturaF::faturaDegisti()
{
    faturaSatirlariniAc(*QFaturaDetay, anahtar(*Fatura_Q, QStringLiteral("BLFATURAKODU")));
}

// Hands out the live data set, not a copy: the caller reads whichever student is current, and the
// pointer is valid only as long as the form.
const platform::db::AbstractDataSet* TK_TopluFaturaF::ogrenciler() const
{
    return Ogrenci_Q;
}

// Keeps "no student" apart from "nothing left to invoice": a closed or empty list gives nullopt,
// while a student charged 500 and invoiced 500 gives 0.
std::optional<double> TK_TopluFaturaF::kesilmesiGereken() const
{
    if (!Ogrenci_Q->isActive() || Ogrenci_Q->isEmpty())
        return std::nullopt;
    return Ogrenci_Q->field(QStringLiteral("KESILMESI_GEREKEN"))->asFloat();
}

// Checks the right first, then the amount, then whether an entry form is set; the first two
// refusals tell the user why, and each refusal returns before the list is refreshed.
void TK_TopluFaturaF::ToolButton1Click()
{
    if (!kurs::data::YetkiVarMi(QStringLiteral("OGR_KAYIT_FATURAEKLE"))) {
        const auto [adi, soyadi] = kullaniciAdiSoyadi();
        kurs::data::BilgiMesaji(faturaYetkisiYokMesaji(adi, soyadi));
        return;
    }
    // listeDoluMu comes first so that the field is not read from an empty list. Charged 1000 and
    // invoiced 600 leaves 400 and goes on; 500 against 500 leaves 0 and stops, as would a negative
    // difference.
    const bool kesilecekVar =
        listeDoluMu() && Ogrenci_Q->field(QStringLiteral("KESILMESI_GEREKEN"))->asFloat() > 0;
    if (!kesilecekVar) {
        kurs::data::BilgiMesaji(kKesilecekTutarYok);
        return;
    }
    if (!FaturaGirisiGoster)
        return;
    {
        // The inner block ends the flag's life before Filtrele runs. The guard also clears it when
        // the entry form throws; otherwise YeniFatura would stay set for whatever reads it next.
        kurs::data::YeniFatura = true;
        const auto temizle = qScopeGuard([] { kurs::data::YeniFatura = false; });
        FaturaGirisiGoster(this);
    }
    // Runs the query again so the new invoice counts: a student at 1000 charged and 600 invoiced
    // shows 1000 and 0 left after an invoice of 400. An exception from the entry form skips this.
    Filtrele();
}

// A key of zero or less means there is no current invoice, and the user is told so instead of
// getting the menu.
void TK_TopluFaturaF::YazdirClick()
{
    if (anahtar(*Fatura_Q, QStringLiteral("BLFATURAKODU")) <= 0) {
        kurs::data::BilgiMesaji(kYazdirilacakFaturaYok);
        return;
    }
    // The values must be written before the menu opens, since a report is started from there.
    // QFaturaDetay already holds this invoice's lines through faturaDegisti. Without the main
    // module only this step is skipped.
    if (D_Genel)
        yazdirmaDegerleriniYaz(*D_Genel, *Fatura_Q, *QFaturaDetay);
    kurs::components::YazdirMenusunuAc(ToolButtonYazdir, QStringLiteral("K_TopluFaturaF_ToolButtonYazdir"));
}

// Opens the current student's card modally; the card lives on the stack and is gone on return. The
// list is not filtered again afterwards.
void TK_TopluFaturaF::KartiAc()
{
    const qint64 ogrenci = anahtar(*Ogrenci_Q, QStringLiteral("BLOGRKODU"));
    if (ogrenci <= 0) {
        kurs::data::BilgiBalonu(kKartListeBos, kurs::data::MesajModu, nullptr);
        return;
    }
    kurs::students::TK_OgrenciF kart(this);
    kurs::ui::FormuHazirla(&kart);
    // A failed load leaves before the page global is touched, so there is nothing to reset.
    if (!kart.OgrenciYukle(QString(), Ogrenci_Q, double(ogrenci)))
        return;
    // Set just before the card is shown and put back to 0 on every way out, so a card opened later
    // from elsewhere does not inherit this page. The guard is declared after the card and
    // therefore runs before the card is destroyed.
    kurs::students::OgrenciKartSayfasi = 4;
    const auto sonra = qScopeGuard([] { kurs::students::OgrenciKartSayfasi = 0; });
    kart.showModal();
}

} // namespace kurs::accounting::invoicelists
