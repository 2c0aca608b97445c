/*
 * Shows a filterable invoice list with the lines of the current invoice in a second grid below it,
 * and prints one invoice or a selected batch. The filter and sorting pages are read into a plain
 * filter struct, from which the select is built. Moving to another invoice reloads the line query,
 * and both queries then feed the print values. Single prints fill the shared module and open a
 * print menu, while the batch print steps through the selected rows with an unseen invoice form.
 * The student's card can be opened from a row, after which the list is filtered again.
 */
#include "kurs/accounting/invoicelists/TF_FaturaF.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QToolButton>

#include "kurs/accounting/core/Kancalar.h"
#include "kurs/accounting/invoicelists/FaturaVerileri.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/openforms/ParaFormlari.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/RadioGrubu.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting::invoicelists {

using kurs::data::D_Genel;
using kurs::lists::etiket;
using kurs::lists::satirKutusu;
using kurs::lists::tarihDegeri;
using kurs::lists::tarihKutusu;
using kurs::lists::tarihYaz;
using kurs::lists::TRadioGrubu;
using platform::db::DataSet;

namespace {

using platform::text::U;

// Key field of the invoice rows, used for loading lines, returning to a row and positioning the
// shared invoice table.
const QString kFaturaKodu = QStringLiteral("BLFATURAKODU");

// Without the data module the data set gets no connection from it, but the form can still be
// constructed.
DataSet* faturaSorgusu(QObject* sahip, const char* ad)
{
    auto* ds = D_Genel ? new DataSet(D_Genel->Kurs_Tr, sahip) : new DataSet(sahip);
    ds->setObjectName(QLatin1String(ad));
    return ds;
}

// Moves the shared data set to the row of the key; a row it does not hold is
// read on its own, so the print stands on the listed invoice and its student.
void konumla(DataSet& ds, const QString& tablo, const QString& alan, qint64 deger)
{
    if (ds.isActive() && ds.locate(alan, deger))
        return;
    // The condition is the field name and the plain number, for example BLFATURAKODU=57 for key
    // 57.
    kurs::data::TabloAc(ds, tablo, alan + QStringLiteral("=") + QString::number(deger));
}

} // namespace

// The list query is created without an owner because the form does not exist yet while the base's
// arguments are evaluated. The base receives it, Fatura_Q reads it back through VeriKumesi(), and
// the body then makes the form its parent.
TF_FaturaF::TF_FaturaF(QWidget* parent)
    : TListeFormu(QStringLiteral("F_FaturaF"), QStringLiteral("Fatura Listesi"), faturaSorgusu(nullptr, "Fatura_Q"), nullptr,
                  parent),
      Fatura_Q(VeriKumesi())
{
    Fatura_Q->setParent(this);
    DBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    DBGrid1->setDataSource(new platform::db::DataSource(Fatura_Q, this));
    QFaturaDetay = faturaSorgusu(this, "QFaturaDetay");
    // The computed fields and the open handlers must be in place before the first open, since that
    // is when the fields are built and the formats applied.
    faturaHesapAlanlariniKur(*Fatura_Q);
    faturaParaBicimleriniKur(*Fatura_Q);
    satirParaBicimleriniKur(*QFaturaDetay);
    // Keeps the lines in step with the list: each row change reads the new key and reopens the
    // line query. On an empty list the key is 0 and the lines are closed. The print functions rely
    // on this, as they take the lines from QFaturaDetay without loading them again.
    Fatura_Q->afterScroll = [this](platform::db::AbstractDataSet&) {
        faturaSatirlariniAc(*QFaturaDetay, anahtar(*Fatura_Q, kFaturaKodu));
    };
    VNRXDBGrid2 = new kurs::components::TVNRXDBGrid(this);
    VNRXDBGrid2->setObjectName(QStringLiteral("VNRXDBGrid2"));
    VNRXDBGrid2->setReadOnly(true);
    VNRXDBGrid2->setRowSelect(true);
    VNRXDBGrid2->setDataSource(new platform::db::DataSource(QFaturaDetay, this));
    IzgaraAlti->addWidget(VNRXDBGrid2);

    PageControl1->addTab(sayfaFiltre(), QStringLiteral("Filtre"));
    PageControl1->addTab(sayfaSiralama(), U("Sıralama"));

    // These two buttons are hidden in favour of the form's own print buttons. Mind the spelling:
    // ToolButtonYazdir is hidden here, while ToolButtonYAZDIR, created below, is a different
    // button.
    ToolButtonYazdir->hide();
    ToolButtonOzelRapor->hide();
    ToolButtonKartAc = aracDugmesi(QStringLiteral("ToolButtonKartAc"), U("Kartını Aç"), U("Cari Kartını Aç (F8)"));
    connect(ToolButtonKartAc, &QAbstractButton::clicked, this, [this] { KartiAc(); });
    ToolButtonYAZDIR = aracDugmesi(QStringLiteral("ToolButtonYAZDIR"), U("Fatura Yazdır"));
    connect(ToolButtonYAZDIR, &QAbstractButton::clicked, this, [this] { ToolButtonYAZDIRClick(); });
    ToolButtonYazdirYeni = aracDugmesi(QStringLiteral("ToolButtonYazdirYeni"), QStringLiteral("Fatura Yeni"));
    connect(ToolButtonYazdirYeni, &QAbstractButton::clicked, this, [this] { ToolButtonYazdirYeniClick(); });
    ToolButtonyaz = aracDugmesi(QStringLiteral("ToolButtonyaz"), QStringLiteral("Toplu Fatura"));
    connect(ToolButtonyaz, &QAbstractButton::clicked, this, [this] { ToolButtonyazClick(); });
    StatusBar1->addWidget(new QLabel(kTopluSecimIpucu, StatusBar1));

    // Has to come after the pages are added, because sayfaSiralama() creates the check box and the
    // radio buttons used here.
    durumuSakla(CheckBoxSira);
    for (QRadioButton* r : RadioGroupSIRA->findChildren<QRadioButton*>())
        durumuSakla(r);
}

TF_FaturaF::~TF_FaturaF() = default;

// Builds the filter page and fills the edit pointers that filtreDegerleri() and Temizle() use
// later, so it must run in the constructor before either is called.
QWidget* TF_FaturaF::sayfaFiltre()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Filtre"));
    auto* g = new QGridLayout(sayfa);
    EditBLKODU1 = satirKutusu(sayfa, QStringLiteral("EditBLKODU1"), true);
    EditBLKODU2 = satirKutusu(sayfa, QStringLiteral("EditBLKODU2"), true);
    EditBLKRKODU1 = satirKutusu(sayfa, QStringLiteral("EditBLKRKODU1"), true);
    EditBLKRKODU2 = satirKutusu(sayfa, QStringLiteral("EditBLKRKODU2"), true);
    VnWinButton1 = new kurs::components::TVnWinButton(sayfa);
    VnWinButton1->setObjectName(QStringLiteral("VnWinButton1"));
    VnWinButton1->setText(QStringLiteral("..."));
    VnWinButton1->setToolTip(U("Öğrenci Ara (F6)"));
    connect(VnWinButton1, &QAbstractButton::clicked, this, [this] { VnWinButton1Click(); });
    // Puts two edits side by side with "ile" between them and hands back the layout, so that the
    // student range can add its search button at the end.
    const auto aralik = [sayfa](QLineEdit* bas, QLineEdit* son) {
        auto* l = new QHBoxLayout;
        l->addWidget(bas);
        l->addWidget(etiket(sayfa, QStringLiteral("ile")));
        l->addWidget(son);
        return l;
    };
    g->addWidget(etiket(sayfa, QStringLiteral("Bil. Kodu")), 0, 0);
    g->addLayout(aralik(EditBLKODU1, EditBLKODU2), 0, 1);
    g->addWidget(etiket(sayfa, U("Öğr.Bil. Kodu")), 1, 0);
    auto* ogrenci = aralik(EditBLKRKODU1, EditBLKRKODU2);
    ogrenci->addWidget(VnWinButton1);
    g->addLayout(ogrenci, 1, 1);
    EditAdi = satirKutusu(sayfa, QStringLiteral("EditAdi"));
    EditSoyadi = satirKutusu(sayfa, QStringLiteral("EditSoyadi"));
    EditFATURANO = satirKutusu(sayfa, QStringLiteral("EditFATURANO"));
    EditCINSI = satirKutusu(sayfa, QStringLiteral("EditCINSI"));
    EditTICUNV = satirKutusu(sayfa, QStringLiteral("EditTICUNV"));
    EditVERDAR = satirKutusu(sayfa, QStringLiteral("EditVERDAR"));
    EditVERNO = satirKutusu(sayfa, QStringLiteral("EditVERNO"));
    EditOZELKOD = satirKutusu(sayfa, QStringLiteral("EditOZELKOD"));
    EditACIKLAMA = satirKutusu(sayfa, QStringLiteral("EditACIKLAMA"));
    const QList<std::pair<QString, QLineEdit*>> metinler{
        {U("Adı"), EditAdi},          {U("Soyadı"), EditSoyadi},          {QStringLiteral("Fatura No"), EditFATURANO},
        {QStringLiteral("Cinsi"), EditCINSI}, {U("Ticari Ünvanı"), EditTICUNV}, {QStringLiteral("Vergi Daire"), EditVERDAR},
        {QStringLiteral("Vergi No"), EditVERNO}, {U("Özel Kod"), EditOZELKOD}, {U("Açıklama"), EditACIKLAMA}};
    // Fills five rows per column pair, starting at row 2 below the key ranges. Özel Kod has index
    // 7, so it lands in row 2 + 7 % 5 = 4 and in columns 2 and 3. A tenth text would still fit in
    // the second pair; an eleventh would start at column 4, where the VAT group stands.
    for (int i = 0; i < metinler.size(); ++i) {
        const int satir = 2 + i % 5;
        const int sutun = (i / 5) * 2;
        g->addWidget(etiket(sayfa, metinler[i].first), satir, sutun);
        g->addWidget(metinler[i].second, satir, sutun + 1);
    }
    // Index 2, "Hepsi", is the starting choice, and Temizle() returns to the same index.
    // Reordering the captions would change the meaning of both, and of what ucluSecim() reads from
    // the group.
    RadioGroupDurum = new TRadioGrubu(QStringLiteral("RadioGroupDurum"), QStringLiteral("KDV Durumu"),
                                      {QStringLiteral("Dahil"), U("Hariç"), QStringLiteral("Hepsi")}, 2, sayfa);
    g->addWidget(RadioGroupDurum, 0, 4, 4, 1, Qt::AlignTop);
    DateEdit1 = tarihKutusu(sayfa, QStringLiteral("DateEdit1"));
    DateEdit2 = tarihKutusu(sayfa, QStringLiteral("DateEdit2"));
    DateEdit3 = tarihKutusu(sayfa, QStringLiteral("DateEdit3"));
    DateEdit4 = tarihKutusu(sayfa, QStringLiteral("DateEdit4"));
    using kurs::lists::tarihAraligiKutusu;
    g->addWidget(tarihAraligiKutusu(sayfa, QStringLiteral("Fatura Tarihi"), DateEdit1, DateEdit2), 0, 5, 3, 1,
                 Qt::AlignTop);
    g->addWidget(tarihAraligiKutusu(sayfa, QStringLiteral("Vade Tarihi"), DateEdit3, DateEdit4), 3, 5, 3, 1,
                 Qt::AlignTop);
    // The empty column 6 takes the spare width, so the inputs stay together on the left.
    g->setColumnStretch(6, 1);
    return sayfa;
}

QWidget* TF_FaturaF::sayfaSiralama()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("Siralama"));
    auto* l = new QHBoxLayout(sayfa);
    // The captions come from the same list that the filter's siralama indexes, so position and
    // sort order stay matched. Starting at -1 means nothing is chosen yet, which lets FormShow()
    // tell an untouched group from one that already has a choice.
    RadioGroupSIRA = new TRadioGrubu(QStringLiteral("RadioGroupSIRA"), U("Sıralama"),
                                     faturaListeSiralamaBasliklari(), -1, sayfa);
    CheckBoxSira = new QCheckBox(U("Sıralamayı Ters Çevir"), sayfa);
    CheckBoxSira->setObjectName(QStringLiteral("CheckBoxSira"));
    l->addWidget(RadioGroupSIRA);
    l->addWidget(CheckBoxSira, 0, Qt::AlignTop);
    l->addStretch(1);
    return sayfa;
}

// Each table row pairs a field name with its caption. KDVDAHILSTR is not a column of the select
// but a computed field, so it depends on the set-up in the constructor.
void TF_FaturaF::sutunlariKur()
{
    static const char* const faturalar[][2] = {
        {"ADI", "Adı"},           {"SOYADI", "Soyadı"},         {"TICARIUNVAN", "Ticari Ünvanı"},
        {"FATURATARIHI", "Fatura Tarihi"}, {"FATURASAATI", "Saati"}, {"FATURANO", "Fatura No"},
        {"STOKKALEMI", "Cinsi"},  {"VADESI", "Vadesi"},         {"KDV", "Kdv"},
        {"KDVDAHILSTR", "KDV Durumu"}, {"MIKTAR", "Miktar"},    {"BIRIMFIYAT", "Birim Fiyatı"},
        {"ARATOPLAM", "Ara Toplam"}, {"ISK_ORAN", "İskonto Oranı"}, {"ISK_TUTAR", "İskonto Tutarı"},
        {"KDVTOPLAMI", "KDV Toplamı"}, {"TOPLAMTUTAR", "Toplam Tutar"}, {"VERGIDAIRE", "Vergi Dairesi"},
        {"VERGINO", "Vergi Nosu"}, {"ADRES", "Adres"},          {"BLKRKODU", "Bil. Öğr. Kodu"},
        {"BLFATURAKODU", "Bil.Fatura Kodu"}, {"OZEL_KOD", "Özel Kodu"}, {"ACIKLAMA", "Açıklama"}};
    static const char* const satirlar[][2] = {
        {"STOKADI", "Kalem Adı"}, {"BIRIM_FIYAT", "Br Fiyatı"}, {"MIKTAR", "Miktar"}, {"BIRIMI", "Birimi"},
        {"ARA_TUTAR", "Ara Tutar"}, {"KDV_ORAN", "Kdv Orn"}, {"KDV_TUTAR", "Kdv Tutarı"},
        {"ISK_ORAN", "İsk Orn"}, {"ISK_TUTAR", "İsk Tutarı"}, {"TOPLAM_TUTAR", "Toplam Tutar"}};
    // Clears before adding, because FormShow() calls this on every show and the columns would
    // otherwise be doubled. The captions go through U() for their Turkish letters, while the field
    // names are plain Latin-1.
    const auto kur = [](kurs::components::TVNRXDBGrid* grid, const auto& tablo) {
        auto& kolonlar = grid->Columns();
        kolonlar.BeginUpdate();
        kolonlar.Clear();
        for (const auto& s : tablo)
            kolonlar.Add(QLatin1String(s[0]), U(s[1]));
        kolonlar.EndUpdate();
    };
    kur(DBGrid1, faturalar);
    kur(VNRXDBGrid2, satirlar);
}

// Passes the texts on as typed; turning them into conditions is left to FaturaListeSorgusu().
FaturaListeFiltresi TF_FaturaF::filtreDegerleri() const
{
    FaturaListeFiltresi f;
    f.faturaKoduBas = EditBLKODU1->text();
    f.faturaKoduSon = EditBLKODU2->text();
    f.ogrenciKoduBas = EditBLKRKODU1->text();
    f.ogrenciKoduSon = EditBLKRKODU2->text();
    f.adi = EditAdi->text();
    f.soyadi = EditSoyadi->text();
    f.faturaNo = EditFATURANO->text();
    f.cinsi = EditCINSI->text();
    f.ticariUnvan = EditTICUNV->text();
    f.vergiDairesi = EditVERDAR->text();
    f.vergiNo = EditVERNO->text();
    f.ozelKod = EditOZELKOD->text();
    f.aciklama = EditACIKLAMA->text();
    f.kdvDurumu = kurs::lists::ucluSecim(RadioGroupDurum);
    f.faturaBas = tarihDegeri(DateEdit1);
    f.faturaSon = tarihDegeri(DateEdit2);
    f.vadeBas = tarihDegeri(DateEdit3);
    f.vadeSon = tarihDegeri(DateEdit4);
    // With no sort button chosen the index is -1, which is raised to 0 so that it stays a valid
    // position in the caption list.
    f.siralama = qMax(0, RadioGroupSIRA->ItemIndex());
    f.tersSiralama = CheckBoxSira->isChecked();
    return f;
}

QStringList TF_FaturaF::sorguSatirlari() const
{
    return FaturaListeSorgusu(filtreDegerleri());
}

// Resets the filter page only; the sort order and its reverse box keep their state.
void TF_FaturaF::Temizle()
{
    for (QLineEdit* e : {EditBLKODU1, EditBLKODU2, EditBLKRKODU1, EditBLKRKODU2, EditAdi, EditSoyadi, EditFATURANO,
                         EditCINSI, EditTICUNV, EditVERDAR, EditVERNO, EditOZELKOD, EditACIKLAMA})
        e->clear();
    for (QDateEdit* d : {DateEdit1, DateEdit2, DateEdit3, DateEdit4})
        tarihYaz(d, QDate());
    RadioGroupDurum->setItemIndex(2);
}

void TF_FaturaF::FormShow()
{
    sutunlariKur();
    PageControl1->setCurrentIndex(0);
    // Selects the first order only when none is set, so an earlier choice survives the form being
    // shown again.
    if (RadioGroupSIRA->ItemIndex() < 0)
        RadioGroupSIRA->setItemIndex(0);
    EditBLKODU1->setFocus();
}

void TF_FaturaF::kapanirken()
{
    // The line query is closed before the base form does its own closing work.
    QFaturaDetay->close();
    TListeFormu::kapanirken();
}

void TF_FaturaF::keyPressEvent(QKeyEvent* event)
{
    // F6 is used up here, whichever control has the focus in this form lets it through; other
    // keys, F8 included, go on to the base form.
    if (event->key() == Qt::Key_F6) {
        VnWinButton1Click();
        return;
    }
    TListeFormu::keyPressEvent(event);
}

// Puts the chosen student's key in both ends of the range, so 125 gives 125 "ile" 125 and narrows
// the list to one student. A cancelled search leaves both edits as they were. The list itself is
// not filtered again here.
void TF_FaturaF::VnWinButton1Click()
{
    int ogrenci = 0;
    if (!kurs::students::OgrenciAra(this, ogrenci))
        return;
    EditBLKRKODU1->setText(QString::number(ogrenci));
    EditBLKRKODU2->setText(QString::number(ogrenci));
}

// Opens the card of the current invoice's student, then filters the list again so that changes
// made in the card show up, and returns to the same invoice.
void TF_FaturaF::KartiAc()
{
    if (!listeDoluMu()) {
        kurs::data::BilgiBalonu(kurs::lists::kListeBosMesaji, kurs::data::MesajModu, nullptr);
        return;
    }
    // Remembered before the card opens, because filtering again loses the current row.
    const qint64 fatura = anahtar(*Fatura_Q, kFaturaKodu);
    {
        // The inner block destroys the card before the list is filtered again. If the student
        // cannot be loaded, the whole method ends and the list stays as it is.
        kurs::students::TK_OgrenciF kart(this);
        kurs::ui::FormuHazirla(&kart);
        if (!kart.OgrenciYukle(QString(), Fatura_Q, Fatura_Q->field(QStringLiteral("BLKRKODU"))->asFloat()))
            return;
        // The page is chosen through a shared variable, so it must be set before the card is
        // shown. The guard puts it back to 0 on every way out, so that a card opened elsewhere
        // does not start on page 4.
        kurs::students::OgrenciKartSayfasi = 4;
        const auto sonra = qScopeGuard([] { kurs::students::OgrenciKartSayfasi = 0; });
        kart.showModal();
    }
    Filtrele();
    // The result is not checked: if the invoice no longer matches the filter, the list stays where
    // Filtrele() left it.
    Fatura_Q->locate(kFaturaKodu, fatura);
}

// Tells the user when there is no current invoice, so callers only need to return on false.
bool TF_FaturaF::yazdirilacakVar()
{
    if (anahtar(*Fatura_Q, kFaturaKodu) > 0)
        return true;
    kurs::data::BilgiMesaji(kYazdirilacakFaturaYok);
    return false;
}

void TF_FaturaF::ToolButtonYAZDIRClick()
{
    if (!yazdirilacakVar())
        return;
    // The VAT breakdown and the total in words are written before the menu opens, so a report
    // picked from it finds the figures of the current row.
    if (D_Genel)
        yazdirmaDegerleriniYaz(*D_Genel, *Fatura_Q, *QFaturaDetay);
    kurs::components::YazdirMenusunuAc(ToolButtonYAZDIR, QStringLiteral("F_FaturaF_ToolButtonYAZDIR"));
}

void TF_FaturaF::ToolButtonYazdirYeniClick()
{
    if (!yazdirilacakVar())
        return;
    if (D_Genel)
        yazdirmaDegerleriniYaz(*D_Genel, *Fatura_Q, *QFaturaDetay);
    // The flow is that of ToolButtonYAZDIRClick(), but the menu opens under its own name and at
    // its own button. Keep the two names distinct.
    kurs::components::YazdirMenusunuAc(ToolButtonYazdirYeni, QStringLiteral("F_FaturaF_ToolButtonYazdirYeni"));
}

// Goes on only with a filled list, at least one selected row and a yes to the question; any other
// case ends before something is printed.
void TF_FaturaF::ToolButtonyazClick()
{
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kurs::lists::kListeBosMesaji);
        return;
    }
    // The selection is copied before printing starts, so moving through the list later does not
    // change which rows are printed.
    const QList<int> satirlar = DBGrid1->SelectedRows();
    if (satirlar.isEmpty()) {
        kurs::data::BilgiMesaji(kTopluSecimYok);
        return;
    }
    if (kurs::data::SoruSor(kTopluYazdirSorusu, 256) != platform::ui::mrYes)
        return;
    topluYazdir(satirlar);
}

void TF_FaturaF::topluYazdir(const QList<int>& satirlar)
{
    // The invoice form comes from a hook that may be unset; without it or the data module, nothing
    // is printed.
    if (!FaturaBaglamiOlustur || !D_Genel)
        return;
    // The invoice form exists, unseen, while the invoices print: the invoice
    // rules load each invoice's lines for it.
    const std::unique_ptr<QWidget> faturaFormu = FaturaBaglamiOlustur(this);
    if (!faturaFormu)
        return;
    // A form that does not offer this interface gives null; its special values are then skipped,
    // but printing goes on.
    auto* degerler = dynamic_cast<kurs::data::FaturaFormu*>(faturaFormu.get());
    QObject* ana = platform::ui::OpenFormRegistry::mainForm();
    // Looked up once by object name, before the loop. Without a main form or such an action it
    // stays null.
    QAction* anaYazdir = ana ? ana->findChild<QAction*>(QStringLiteral("Yazdir1")) : nullptr;
    for (int satir : satirlar) {
        // Selected rows count from 0 and record numbers from 1, so row 0 becomes record 1. This
        // move must come first, since the student and invoice keys below are read from the current
        // row.
        Fatura_Q->setRecNo(satir + 1);
        konumla(D_Genel->Ogrenci_Ds, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU"),
                Fatura_Q->field(QStringLiteral("BLKRKODU"))->asLargeInt());
        konumla(D_Genel->Fatura_Ds, QStringLiteral("FATURA"), kFaturaKodu, anahtar(*Fatura_Q, kFaturaKodu));
        // Called once per invoice, after the shared student and invoice tables stand on the right
        // rows.
        if (degerler)
            degerler->OzelDegerYukle();
        // Two ways to print: without designed reports the unseen form's own OzryazClick runs,
        // otherwise the main form's print action is triggered. OzryazClick is called by name
        // through Qt's meta-object system, so renaming it would still compile but fail at run
        // time.
        if (!D_Genel->DizaynliRaporlar())
            QMetaObject::invokeMethod(faturaFormu.get(), "OzryazClick");
        else if (anaYazdir)
            anaYazdir->trigger();
    }
}

} // namespace kurs::accounting::invoicelists
