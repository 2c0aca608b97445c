/*
 * Builds the teacher lesson list: a filter tab, a sort tab, a grid and a status line with two
 * totals. The controls are read into an OgretmenDersFiltresi by filtre(), and sorguSatirlari()
 * turns that into the query lines for the list. The actions on the list (marking attendance,
 * opening the card) work on the rows already loaded and then reopen the query that produced them,
 * so filter edits made since do not change what is listed. The minutes total passes through the
 * StatusToplam label: the count writes it there, and printing reads it back into MGenelToplam. All
 * of these share the one data set OgretmenDers_Q and its current row, so code that walks it has to
 * mind the position.
 */
#include "kurs/teachers/lists/TF_OgretmenDersF.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/VnEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/rules/OgretmenKurallari.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/teachers/K_OgretmenF.h"
#include "kurs/teachers/OgretmenDevami.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryTable.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::teachers {

using kurs::data::D_Genel;
using kurs::lists::etiket;
using platform::db::DataSet;

// Set at the end of the constructor and cleared by the destructor; OgretmenDersDurumuGoster passes
// it to FormuModalGoster.
TF_OgretmenDersF* F_OgretmenDersF = nullptr;

namespace {

using platform::text::U;

// Makes the list's data set with its fields already set up, ready to be handed to the base class.
// The caller takes ownership; the constructor gives it to the form.
DataSet* yeniSorgu()
{
    // Without the data module the set is created with no transaction, so the form can still be
    // constructed.
    auto* ds = D_Genel ? new DataSet(D_Genel->Kurs_Tr) : new DataSet();
    ds->setObjectName(QStringLiteral("OgretmenDers_Q"));
    kurs::data::OgretmenDersAlanlariniKur(*ds);
    return ds;
}

// The time the edit holds; none while any place of it is blank.
QTime saat(const kurs::components::TVnTimeEdit* e)
{
    // The format wants hours and minutes, so "08:30" gives half past eight, while "08:" or "25:00"
    // gives an invalid QTime rather than a partial one.
    return QTime::fromString(e->timeText().trimmed(), QStringLiteral("HH:mm"));
}

// Refills a combo with the entries of one record kind: "D" for the lesson boxes, "S" for the
// class, "G" for the group. The old entries are cleared first, so showing the form again does not
// double them.
void listeDoldur(QComboBox* c, const QString& tur)
{
    QStringList l;
    kurs::data::KayitTuruListesi(l, tur, true);
    c->clear();
    c->addItems(l);
}

} // namespace

// The new data set goes straight to the base constructor, so the member is taken back from
// VeriKumesi(); this works because the base is initialised before the members.
TF_OgretmenDersF::TF_OgretmenDersF(QWidget* parent)
    : TListeFormu(QStringLiteral("F_OgretmenDersF"), U("Öğretmen Ders Durumu"), yeniSorgu(), nullptr, parent),
      OgretmenDers_Q(VeriKumesi())
{
    // Makes the form the owner, so the data set is deleted together with it.
    OgretmenDers_Q->setParent(this);
    // A table of a single integer field that carries the minutes total to the report; YazdirClick
    // fills it.
    MGenelToplam = new platform::db::MemoryTable(this);
    MGenelToplam->setObjectName(QStringLiteral("MGenelToplam"));
    MGenelToplam->addField(QStringLiteral("GenelToplam"), platform::db::FieldType::Integer);

    DBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    DBGrid1->setDataSource(new platform::db::DataSource(OgretmenDers_Q, this));
    // The order of the pairs is the order of the columns. Field names are plain ASCII and go
    // through QLatin1String, while the titles hold Turkish letters and need the UTF-8 conversion
    // of U().
    for (const auto& [alan, baslik] : QList<std::pair<const char*, const char*>>{
             {"ADI", "Adı"},
             {"SOYADI", "Soyadı"},
             {"SINIFKODU", "Sınıf Kodu"},
             {"DERSADI", "Ders Adı"},
             {"GRUPADI", "Grup Adı"},
             {"DERSLIK", "Derslik"},
             {"DERS_TARIHI", "Ders Tarihi"},
             {"GUNSTR", "Günü"},
             {"BASLAMASAATI", "Başlama Saati"},
             {"BITISSAATI", "Bitiş Saati"},
             {"ToplamSaat", "Toplam Saat"},
             {"DevamDrmSTR", "Devam Durumu"},
             {"DERS1", "Ders1"},
             {"DERS2", "Ders2"},
             {"DERS3", "Ders3"},
             {"BRANSI", "Branşı"},
             {"OGRENIM", "Öğrenim Durumu"},
             {"MEZUNIYET", "Mezu Olduğu Okul"},
             {"EVTEL", "Ev Telefonu"},
             {"CEPTEL", "Cep Telefonu"},
             {"DOGUMTARIHI", "Doğum Tarihi"},
             {"BASLAMATARIHI", "Başlama Tarihi"},
             {"BITISTARIHI", "Bitiş Tarihi"},
             {"EMAIL", "EMail Adresi"},
             {"ADRES", "İletişim Adresi"},
             {"ACIKLAMA", "Açıklama"}})
        DBGrid1->Columns().Add(QLatin1String(alan), U(baslik), 100);

    PageControl1->addTab(filtreSayfasiKur(), QStringLiteral("Filtre"));
    PageControl1->addTab(siralamaSayfasiKur(), U("Sıralama"));

    auto* kartAc = aracDugmesi(QStringLiteral("ToolButtonKartAc"), U("Kartını Aç"), U("Cari Kartını Aç (F8)"));
    connect(kartAc, &QToolButton::clicked, this, [this] { KartiAc(); });
    ToolButtonYazdir->setToolTip(U("Yazdır (F4)"));
    ToolButtonOzelRapor->hide();
    ToolButtonTablo->setObjectName(QStringLiteral("ToolButton2"));

    // The caption label of the base form is found by exclusion: the first direct label of the
    // status bar that is not the count itself. This runs before the labels below are added, so
    // they cannot be taken for it.
    for (QLabel* l : StatusBar1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l != StatusKayitSayisi) {
            l->setText(U(" Listelenen Kayıt Sayısı  "));
            break;
        }
    BtnKayitSayisi->setObjectName(QStringLiteral("BtnKAYIT_SAYI"));
    // Drops whatever the base class connected from this button to the form; otherwise its handler
    // would run along with BtnKAYIT_SAYIClick on each click.
    disconnect(BtnKayitSayisi, nullptr, this, nullptr);
    connect(BtnKayitSayisi, &QAbstractButton::clicked, this, [this] { BtnKAYIT_SAYIClick(); });
    StatusBar1->addWidget(new QLabel(QStringLiteral("Toplam Saat"), StatusBar1));
    StatusToplam = new QLabel(StatusBar1);
    StatusToplam->setObjectName(QStringLiteral("StatusToplam"));
    StatusToplam->setMinimumWidth(80);
    StatusBar1->addWidget(StatusToplam);
    F_OgretmenDersF = this;
}

// The pointer is cleared only if it still names this form, so destroying an older instance does
// not lose a newer one.
TF_OgretmenDersF::~TF_OgretmenDersF()
{
    if (F_OgretmenDersF == this)
        F_OgretmenDersF = nullptr;
}

// Creates the controls of the filter tab and lays them out in three columns: the teacher's own
// data on the left, lesson choices in the middle, date and time ranges with the attendance action
// on the right. filtre() and Temizle() use these members, so the page has to be built before
// either is called.
QWidget* TF_OgretmenDersF::filtreSayfasiKur()
{
    using namespace kurs::lists;
    auto* sayfa = filtreSayfasi(QStringLiteral("TabFiltre"), QStringLiteral("Filtre"));
    EditBLKODU1 = satirKutusu(sayfa, QStringLiteral("EditBLKODU1"), true);
    EditBLKODU2 = satirKutusu(sayfa, QStringLiteral("EditBLKODU2"), true);
    EditAdi = satirKutusu(sayfa, QStringLiteral("EditAdi"));
    EditSoyadi = satirKutusu(sayfa, QStringLiteral("EditSoyadi"));
    ComboOGRT = yaziliKutu(sayfa, QStringLiteral("ComboOGRT"), 160);
    EditBrans = satirKutusu(sayfa, QStringLiteral("EditBrans"));
    EditOgrenim = satirKutusu(sayfa, QStringLiteral("EditOgrenim"));
    EditMezunOkul = satirKutusu(sayfa, QStringLiteral("EditMezunOkul"));
    EditAciklama = satirKutusu(sayfa, QStringLiteral("EditAciklama"));
    ComboSinif = yaziliKutu(sayfa, QStringLiteral("ComboSinif"));
    ComboDers = yaziliKutu(sayfa, QStringLiteral("ComboDers"));
    ComboGrup = yaziliKutu(sayfa, QStringLiteral("ComboGrup"));

    auto* izgara = new QGridLayout;
    int satir = 0;
    // Adds one labelled row and moves on to the next. With a second control the row becomes a
    // range: the code edits fill row 0 as label, edit, "ile", edit in columns 0 to 3, and the
    // first name then goes to row 1 in columns 0 and 1.
    const auto ekle = [&](const QString& baslik, QWidget* k, QWidget* ikinci = nullptr) {
        izgara->addWidget(etiket(sayfa, baslik), satir, 0);
        izgara->addWidget(k, satir, 1);
        if (ikinci) {
            izgara->addWidget(etiket(sayfa, QStringLiteral("ile")), satir, 2);
            izgara->addWidget(ikinci, satir, 3);
        }
        ++satir;
    };
    ekle(QStringLiteral("Bil. Kodu"), EditBLKODU1, EditBLKODU2);
    ekle(U("Adı"), EditAdi);
    ekle(U("Soyadı"), EditSoyadi);
    ekle(U("Adı Soyadı"), ComboOGRT);
    ekle(U("Branşı"), EditBrans);
    ekle(U("Öğrenim Durumu"), EditOgrenim);
    ekle(QStringLiteral("Mezun Old.Okul"), EditMezunOkul);
    ekle(U("Açıklama"), EditAciklama);

    auto* dersGrubu = new QGroupBox(U("Kartı Üzerinde tanımlı dersler"), sayfa);
    auto* dg = new QGridLayout(dersGrubu);
    // Pointers to the members, so the loop can assign them: i = 0 creates the box named
    // ComboDers1, stores it in ComboDers1 and places it in row 0.
    QComboBox** dersler[] = {&ComboDers1, &ComboDers2, &ComboDers3};
    for (int i = 0; i < 3; ++i) {
        *dersler[i] = yaziliKutu(dersGrubu, QStringLiteral("ComboDers%1").arg(i + 1));
        dg->addWidget(etiket(dersGrubu, U("Verdiği Ders %1").arg(i + 1)), i, 0);
        dg->addWidget(*dersler[i], i, 1);
    }
    auto* tarihGrubu = new QGroupBox(U("Ders Tarih Aralığı"), sayfa);
    DersTarih1 = tarihKutusu(tarihGrubu, QStringLiteral("DersTarih1"));
    DersTarih2 = tarihKutusu(tarihGrubu, QStringLiteral("DersTarih2"));
    auto* tg = new QGridLayout(tarihGrubu);
    tg->addWidget(etiket(tarihGrubu, U("Başl. Tarihi")), 0, 0);
    tg->addWidget(DersTarih1, 0, 1);
    tg->addWidget(etiket(tarihGrubu, U("Bitiş Tarihi")), 1, 0);
    tg->addWidget(DersTarih2, 1, 1);
    auto* saatGrubu = new QGroupBox(U("Ders Saat Aralığı"), sayfa);
    DersSaat1 = new kurs::components::TVnTimeEdit(saatGrubu);
    DersSaat1->setObjectName(QStringLiteral("DersSaat1"));
    DersSaat2 = new kurs::components::TVnTimeEdit(saatGrubu);
    DersSaat2->setObjectName(QStringLiteral("DersSaat2"));
    auto* sg = new QHBoxLayout(saatGrubu);
    sg->addWidget(DersSaat1);
    sg->addWidget(DersSaat2);

    auto* sag = new QGridLayout;
    sag->addWidget(etiket(sayfa, U("Sınıf Adı")), 0, 0);
    sag->addWidget(ComboSinif, 0, 1);
    sag->addWidget(etiket(sayfa, U("Ders Adı")), 1, 0);
    sag->addWidget(ComboDers, 1, 1);
    sag->addWidget(etiket(sayfa, U("Grup Adı")), 2, 0);
    sag->addWidget(ComboGrup, 2, 1);
    sag->addWidget(dersGrubu, 3, 0, 1, 2);

    ComboDevamDrm = new QComboBox(sayfa);
    ComboDevamDrm->setObjectName(QStringLiteral("ComboDevamDrm"));
    // The order matters: BtnKayitOlusturClick passes the index unchanged to OgretmenDevaminiYaz as
    // the mark to write. A new or moved entry would change what is stored.
    ComboDevamDrm->addItems({U("Geldi Olarak İşaretle"), U("Gelmedi Olarak İşlaretle")});
    ComboDevamDrm->setCurrentIndex(0);
    BtnKayitOlustur = new kurs::components::TVnWinButton(sayfa);
    BtnKayitOlustur->setObjectName(QStringLiteral("BtnKayitOlustur"));
    BtnKayitOlustur->setText(U("Listedeki Tüm Derslerin Devamsızlık Durumunu Değiştir"));
    connect(BtnKayitOlustur, &QAbstractButton::clicked, this, [this] { BtnKayitOlusturClick(); });
    auto* uc = new QVBoxLayout;
    uc->addWidget(tarihGrubu);
    uc->addWidget(saatGrubu);
    uc->addWidget(etiket(sayfa, QStringLiteral("Devam Durumu")));
    uc->addWidget(ComboDevamDrm);
    uc->addWidget(BtnKayitOlustur);
    uc->addStretch(1);

    // The three column layouts were created without a parent and are taken over by this one. The
    // first two share the spare width through their stretch of 1; the right column gets no
    // stretch.
    auto* duzen = new QHBoxLayout(sayfa);
    duzen->addLayout(izgara, 1);
    duzen->addLayout(sag, 1);
    duzen->addLayout(uc);
    return sayfa;
}

// Builds the sort tab. The button ids are the positions in the list, 0 for the computer code up to
// 5 for date, day and hour, and filtre() passes the checked id on as sira, so the order of the
// texts has to agree with what the query builder expects.
QWidget* TF_OgretmenDersF::siralamaSayfasiKur()
{
    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabSiralama"));
    auto* grup = new QGroupBox(U("Sıralama"), sayfa);
    grup->setObjectName(QStringLiteral("RadioGroupSIRA"));
    RadioGroupSIRA = new QButtonGroup(grup);
    auto* gl = new QVBoxLayout(grup);
    const QStringList secenekler{QStringLiteral("Bilgisayar Kodu"), U("Adı"),      U("Soyadı"),
                                 U("Sınıf Kodu"),                   U("Ders Adı"), U("Ders Tarihi,Günü,Saati")};
    for (int i = 0; i < secenekler.size(); ++i) {
        auto* r = new QRadioButton(secenekler[i], grup);
        r->setObjectName(QStringLiteral("RadioGroupSIRA%1").arg(i));
        RadioGroupSIRA->addButton(r, i);
        gl->addWidget(r);
        durumuSakla(r);
    }
    CheckBoxSira = new QCheckBox(U("Sıralamayı Ters Çevir"), sayfa);
    CheckBoxSira->setObjectName(QStringLiteral("CheckBoxSira"));
    durumuSakla(CheckBoxSira);
    auto* l = new QHBoxLayout(sayfa);
    l->addWidget(grup);
    l->addWidget(CheckBoxSira, 0, Qt::AlignTop);
    l->addStretch(1);
    return sayfa;
}

// Prepares the form for showing: the caption, the first tab and the combo entries. The entries are
// read here and not in the constructor, so records added since the last showing appear.
void TF_OgretmenDersF::FormShow()
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
    PageControl1->setCurrentIndex(0);
    for (QComboBox* c : {ComboDers1, ComboDers2, ComboDers3, ComboDers})
        listeDoldur(c, QStringLiteral("D"));
    listeDoldur(ComboSinif, QStringLiteral("S"));
    listeDoldur(ComboGrup, QStringLiteral("G"));
    ComboOGRT->clear();
    // The blank entry comes first and becomes the current one, so the form opens with no teacher
    // chosen.
    ComboOGRT->addItem(QString());
    if (D_Genel) {
        // A general query shared through the data module, so it is closed again as soon as the
        // names are read. Each name is joined as ADI, one space, SOYADI, and that joined text is
        // what filtre() hands over as ogretmen.
        DataSet& q = D_Genel->Genel_Q;
        kurs::data::TabloSec(q, QStringLiteral("OGRETMEN"));
        for (q.first(); !q.eof(); q.next())
            ComboOGRT->addItem(q.fieldValue(QStringLiteral("ADI")).toString() + QLatin1Char(' ') +
                               q.fieldValue(QStringLiteral("SOYADI")).toString());
        q.close();
    }
    ComboOGRT->setFocus();
}

// Takes a snapshot of the controls without checking them. Empty edits give empty strings, an
// incomplete time gives an invalid QTime, and sira is -1 while no sort button is checked.
OgretmenDersFiltresi TF_OgretmenDersF::filtre() const
{
    OgretmenDersFiltresi f;
    f.blkodu1 = EditBLKODU1->text();
    f.blkodu2 = EditBLKODU2->text();
    f.adi = EditAdi->text();
    f.soyadi = EditSoyadi->text();
    f.brans = EditBrans->text();
    f.ders1 = ComboDers1->currentText();
    f.ders2 = ComboDers2->currentText();
    f.ders3 = ComboDers3->currentText();
    f.ogrenim = EditOgrenim->text();
    f.mezunOkul = EditMezunOkul->text();
    f.aciklama = EditAciklama->text();
    f.sinif = ComboSinif->currentText();
    f.ders = ComboDers->currentText();
    f.grup = ComboGrup->currentText();
    f.tarih1 = kurs::lists::tarihDegeri(DersTarih1);
    f.tarih2 = kurs::lists::tarihDegeri(DersTarih2);
    f.saat1 = saat(DersSaat1);
    f.saat2 = saat(DersSaat2);
    f.ogretmen = ComboOGRT->currentText();
    f.sira = RadioGroupSIRA->checkedId();
    f.ters = CheckBoxSira->isChecked();
    return f;
}

// Built from the controls as they stand now, unlike listelenenSorgu(), which gives the query
// behind the rows on show.
QStringList TF_OgretmenDersF::sorguSatirlari() const
{
    return OgretmenDersSorgusu(filtre());
}

void TF_OgretmenDersF::Temizle()
{
    for (QLineEdit* e : {EditBLKODU1, EditBLKODU2, EditAdi, EditSoyadi, EditBrans, EditOgrenim, EditMezunOkul,
                         EditAciklama})
        e->clear();
    // A text typed by hand need not match an entry, so the edit part is emptied as well as the
    // list choice.
    for (QComboBox* c : {ComboDers1, ComboDers2, ComboDers3, ComboSinif, ComboDers, ComboGrup}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    DersSaat1->clear();
    DersSaat2->clear();
    // An invalid QDate stands for no date here.
    kurs::lists::tarihYaz(DersTarih1, QDate());
    kurs::lists::tarihYaz(DersTarih2, QDate());
}

// Writes one attendance mark to all listed rows after a confirmation. The keys are gathered first
// and written in one call, then the list is reopened. With no mark selected, an empty list or an
// answer other than yes, nothing is written.
void TF_OgretmenDersF::BtnKayitOlusturClick()
{
    const int durum = ComboDevamDrm->currentIndex();
    if (durum < 0 || !listeDoluMu())
        return;
    if (kurs::data::SoruSor(kDevamSorusu) != platform::ui::mrYes)
        return;
    // The rows the list shows, as it shows them.
    QList<qint64> anahtarlar;
    DataSet& q = *OgretmenDers_Q;
    for (q.first(); !q.eof(); q.next())
        anahtarlar << q.fieldValue(QStringLiteral("BLOGRDERSKODU")).toLongLong();
    // A false result ends here, without reopening the list.
    if (!OgretmenDevaminiYaz(D_Genel->Kurs_DB.database(), anahtarlar, durum))
        return;
    // A copy: reopening empties the lines it was given by reference.
    const QStringList satirlar = listelenenSorgu();
    // Reopening brings the new marks into the attendance column.
    listeyiAc(satirlar);
}

// Walks the whole list to count the rows and add up the lesson minutes: two lessons of 40 and 90
// minutes give 2 and 130. The total goes to StatusToplam even when the list is empty or closed,
// where it is 0, because YazdirClick reads it from there.
void TF_OgretmenDersF::BtnKAYIT_SAYIClick()
{
    qint64 sayi = 0;
    qint64 dakika = 0;
    DataSet& q = *OgretmenDers_Q;
    if (q.isActive()) {
        const int satir = q.recNo();
        // The controls are detached during the walk so the grid does not follow each step. The
        // guard puts the row back first and reattaches them afterwards, so the grid comes back on
        // the row the user had selected.
        q.disableControls();
        const auto geriKoy = qScopeGuard([&q, satir] {
            q.setRecNo(satir);
            q.enableControls();
        });
        for (q.first(); !q.eof(); q.next()) {
            ++sayi;
            dakika += kurs::data::DersDakikasi(q.fieldValue(QStringLiteral("BASLAMASAATI")),
                                               q.fieldValue(QStringLiteral("BITISSAATI")));
        }
    }
    StatusToplam->setText(QString::number(dakika));
    // The guard has already run, so this tests the user's current row and not the end of the list.
    // The count is shown only if that row has a teacher key above 0; otherwise a balloon appears.
    if (listeDoluMu() && q.fieldValue(QStringLiteral("BLOGRETKODU")).toLongLong() > 0)
        StatusKayitSayisi->setText(QString::number(sayi));
    else
        kurs::data::BilgiBalonu(kurs::lists::kKayitYokBalonu, 0, StatusBar1);
}

// Prepares the total for the report, then opens the print menu. The count has to run first, since
// the total is read from the label it fills.
void TF_OgretmenDersF::YazdirClick()
{
    BtnKAYIT_SAYIClick();
    if (!MGenelToplam->isActive())
        MGenelToplam->open();
    // The table stays open between prints, so it is emptied each time and holds exactly one
    // record, the current total.
    MGenelToplam->emptyTable();
    MGenelToplam->appendRecord({StatusToplam->text().toLongLong()});
    kurs::components::YazdirMenusunuAc(ToolButtonYazdir, kOgretmenDersYeri);
}

// Opens the teacher card on the current row's teacher, and reloads the list once the card is
// closed so that changes made there show up.
void TF_OgretmenDersF::KartiAc()
{
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kurs::lists::kListeBosMesaji);
        return;
    }
    DataSet& ogretmen = D_Genel->Ogretmen_Ds;
    kurs::data::TabloAc(ogretmen, QStringLiteral("OGRETMEN"), QStringLiteral("BLOGRETKODU > 0"));
    // Reopening the list loses the position, so the row number is noted beforehand and set again
    // as the last step.
    const int satir = OgretmenDers_Q->recNo();
    // The card works on Ogretmen_Ds, so that set has to stand on the right teacher before the card
    // is shown.
    ogretmen.locate(QStringLiteral("BLOGRETKODU"), OgretmenDers_Q->fieldValue(QStringLiteral("BLOGRETKODU")));
    kurs::ui::FormuModalGoster(K_OgretmenF, this);
    const QStringList satirlar = listelenenSorgu();
    listeyiAc(satirlar);
    OgretmenDers_Q->setRecNo(satir);
}

void OgretmenDersDurumuGoster(QWidget* parent)
{
    kurs::ui::FormuModalGoster(F_OgretmenDersF, parent);
}

} // namespace kurs::teachers
