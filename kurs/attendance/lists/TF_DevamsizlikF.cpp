/*
 * Runs the lesson-based attendance list: it builds the filter pages, reads their boxes into a
 * DersDevamFiltresi and supplies the query lines through sorguSatirlari. The grid, the two bulk
 * buttons and the student-lesson list all work on the data module's shared Devamsizlik_Ds, not on
 * a copy owned by the form. FormShow fills the lesson list and the combos before it calls Temizle,
 * because the reset selects items that must already exist. On leaving, unsaved changes are settled
 * first and the data set is closed afterwards.
 */
#include "kurs/attendance/lists/TF_DevamsizlikF.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "kurs/attendance/lists/DevamIzgarasi.h"
#include "kurs/attendance/lists/DevamTopluDegisiklik.h"
#include "kurs/attendance/lists/OgrenciKosulKutulari.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/courses/K_GrupF.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/enrolments/F_OgrenciDersF.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/rules/DevamsizlikKurallari.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/lists/RadioGrubu.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/text/Utf8.h"

namespace kurs::attendance {

using kurs::data::D_Genel;
using kurs::lists::satirKutusu;
using kurs::lists::tarihDegeri;
using kurs::lists::tarihKutusu;
using kurs::lists::TRadioGrubu;

namespace {

using platform::text::U;

const QString kListeBos = U("Listelenmiş kayıt bulunamadı !");

QStringList durumMetinleri()
{
    // The texts stand in code order, so a position in this list is the status code 0..3 itself.
    // The filter combo and its reading in filtreDegerleri depend on that.
    QStringList s;
    for (int i = 0; i < 4; ++i)
        s << kurs::data::DevamDurumuAdi(i);
    return s;
}

} // namespace

// D_Genel is dereferenced while the base class is being initialised, so the data module must exist
// before this form is created.
TF_DevamsizlikF::TF_DevamsizlikF(QWidget* parent)
    : TListeFormu(QStringLiteral("F_DevamsizlikF"), U("Ders Bazında Devamsızlık Raporu"), &D_Genel->Devamsizlik_Ds,
                  D_Genel->dataSource(QStringLiteral("Devamsizlik_S")), parent)
{
    setObjectName(QStringLiteral("F_DevamsizlikF"));
    // The order of the pages matters: sayfaFiltre creates the student's boxes, and sayfaFiltre2
    // lays some of them out. The focus chains below join widgets of both pages and so have to
    // follow.
    PageControl1->addTab(sayfaFiltre(), QStringLiteral("Filtre"));
    PageControl1->addTab(sayfaFiltre2(), QStringLiteral("Filtre 2"));
    PageControl1->addTab(sayfaDersler(), QStringLiteral("Dersler"));
    PageControl1->addTab(sayfaSiralama(), U("Sıralama"));
    // Tab goes as the pages lay the student's boxes out: the key range after
    // "Listeden Seç", the workplace and codes after the lesson states.
    kurs::lists::odakSirasiniKur({EditSoyadi, EditVatrapo, EditBabaAdi});
    kurs::lists::odakSirasiniKur({Button1, EditBLOGRKODU1, EditBLOGRKODU2});
    kurs::lists::odakSirasiniKur({RadioDersDURUM->findChildren<QRadioButton*>().constLast(), EditIsyeri,
                                  EditOzelKod1, EditOzelKod2, EditOzelKod3});
    durumuSakla(CheckBoxSira);
    durumuSakla(RadioGroupSIRA);

    // "Öğrenci Ders Ekle" stays hidden; F5 still runs it.
    ToolButton2 = aracDugmesi(QStringLiteral("ToolButton2"), U("Öğrenci Ders Ekle"));
    ToolButton2->hide();
    connect(ToolButton2, &QAbstractButton::clicked, this, [this] { ToolButton2Click(); });
    // F5 hangs on the form and not on the button, because Qt does not fire a shortcut that belongs
    // to a hidden widget.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { ToolButton2Click(); });
    ToolButton6 = aracDugmesi(QStringLiteral("ToolButton6"), U("Ders Tarihi İşle"));
    ToolButton7 = aracDugmesi(QStringLiteral("ToolButton7"), U("Devam Durumu İşle"));
    connect(ToolButton6, &QAbstractButton::clicked, this, [this] { ToolButton6Click(); });
    connect(ToolButton7, &QAbstractButton::clicked, this, [this] { ToolButton7Click(); });
    ToolButtonOzelRapor->hide();
    kurs::components::YazdirMenusuBagla(ToolButtonYazdir);

    DBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    DBGrid1->setMultiSelect(false);
    // The form sees the grid's key presses before the grid does, which lets eventFilter take over
    // the keys that change a status.
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DurumDegistir(); });
    auto* ipucu = new QLabel(U("Aktif öğrencinin Devam Durumunu değiştirmek için alana çift tıklatın veya "
                               "üzerindeyken aralık tuşuna basın..."),
                             this);
    ipucu->setObjectName(QStringLiteral("LabelIpucu"));
    IzgaraAlti->addWidget(ipucu);
    DevamSutunlariniKur(DBGrid1, true);
    StatusBar1->findChildren<QLabel*>().value(0)->setText(QStringLiteral(" Listelenen Kayıt Sayısı  "));
}

TF_DevamsizlikF::~TF_DevamsizlikF() = default;

QWidget* TF_DevamsizlikF::sayfaFiltre()
{
    auto* sayfa = filtreSayfasi(QStringLiteral("TabSheetFiltre"), QStringLiteral("Filtre"));
    // The student's boxes of both pages; "Filtre 2" takes its own.
    Ogrenci.kur(sayfa, kurs::lists::karisikKutuAdlari(), 140);
    ComboDEVAM = new QComboBox(sayfa);
    ComboDEVAM->setObjectName(QStringLiteral("ComboDEVAM"));
    // Four statuses take the indexes 0..3 and "Tümü" lands on 4, the value that DersDevamSorgusu
    // treats as no condition. Adding an item before "Tümü" would shift that meaning.
    ComboDEVAM->addItems(durumMetinleri() << kTumu);
    EditSinif = satirKutusu(sayfa, QStringLiteral("EditSinif"));
    EditDers = satirKutusu(sayfa, QStringLiteral("EditDers"));
    EditGrup = satirKutusu(sayfa, QStringLiteral("EditGrup"));
    ComboBox2 = new QComboBox(sayfa);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The blank first item moves the weekdays to 1..7, as the filter's `gun` expects: "Perşembe"
    // is item 4 and gives GUNU ='4'.
    ComboBox2->addItems({QStringLiteral(" "), QStringLiteral("Pazartesi"), U("Salı"), U("Çarşamba"), U("Perşembe"),
                         QStringLiteral("Cuma"), QStringLiteral("Cumartesi"), QStringLiteral("Pazar")});
    Button1 = new QPushButton(U("Listeden Seç"), sayfa);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QAbstractButton::clicked, this, [this] { Button1Click(); });

    auto* sol = new QFormLayout;
    sol->addRow(U("Adı"), EditAdi);
    sol->addRow(U("Soyadı"), EditSoyadi);
    sol->addRow(QStringLiteral("TC Kimlik"), EditVatrapo);
    sol->addRow(U("Baba Adı"), EditBabaAdi);
    sol->addRow(U("Öğr.Bil Kodu"), Ogrenci.bilKoduAraligi(sayfa));
    auto* orta = new QFormLayout;
    orta->addRow(LabelBOLUMU, ComboBolumu);
    orta->addRow(LabelSINIFI, ComboSinifi);
    orta->addRow(LabelKURSTURU, ComboKurs);
    orta->addRow(QStringLiteral("Devam Durumu"), ComboDEVAM);
    auto* grup = new QFormLayout;
    grup->addRow(new QLabel(U("Sınıf-Ders-Grup"), sayfa));
    grup->addRow(U("Sınıf"), EditSinif);
    grup->addRow(QStringLiteral("Ders"), EditDers);
    grup->addRow(QStringLiteral("Grup"), EditGrup);
    grup->addRow(U("Günü"), ComboBox2);
    grup->addRow(Button1);
    auto* l = new QHBoxLayout(sayfa);
    l->addLayout(sol);
    l->addLayout(orta);
    l->addLayout(grup);
    l->addStretch(1);
    return sayfa;
}

QWidget* TF_DevamsizlikF::sayfaFiltre2()
{
    auto* sayfa = filtreSayfasi(QStringLiteral("TabSheetFiltre2"), QStringLiteral("Filtre 2"));
    DateEdit1 = tarihKutusu(sayfa, QStringLiteral("DateEdit1"));
    DateEdit2 = tarihKutusu(sayfa, QStringLiteral("DateEdit2"));
    RadioGroupDurum =
        kurs::lists::islemDurumuGrubu(sayfa, QStringLiteral("RadioGroupDurum"), QStringLiteral("Durumu"));
    RadioGroupIs =
        kurs::lists::isDurumuGrubu(sayfa, QStringLiteral("RadioGroupIs"), QStringLiteral("Durumu"));
    // The items follow kSonuclar in the query: 0 "Geçti", 1 "Kaldı", 2 "Bütünleme". "Hepsi" at 3
    // lies outside that table and adds no condition.
    RadioDersDURUM =
        new TRadioGrubu(QStringLiteral("RadioDersDURUM"), QStringLiteral("Ders Durumu"),
                        {U("Geçti"), U("Kaldı"), U("Bütünleme"), QStringLiteral("Hepsi")}, 3, sayfa);
    CheckBoxSilinen = new QCheckBox(U("Kaydı Silinenler"), sayfa);
    CheckBoxSilinen->setObjectName(QStringLiteral("CheckBoxSilinen"));
    QFormLayout* tarih =
        kurs::lists::tarihAraligiSatirlari(sayfa, QStringLiteral("Ders Tarihi"), DateEdit1, DateEdit2);
    tarih->addRow(CheckBoxSilinen);
    auto* kodlar = new QFormLayout;
    kodlar->addRow(U("İşyeri"), EditIsyeri);
    kodlar->addRow(U("Özel Kodu 1"), EditOzelKod1);
    kodlar->addRow(U("Özel Kodu 2"), EditOzelKod2);
    kodlar->addRow(U("Özel Kodu 3"), EditOzelKod3);
    auto* l = new QHBoxLayout(sayfa);
    l->addLayout(tarih);
    l->addWidget(RadioGroupDurum);
    l->addWidget(RadioGroupIs);
    l->addWidget(RadioDersDURUM);
    l->addLayout(kodlar);
    l->addStretch(1);
    return sayfa;
}

QWidget* TF_DevamsizlikF::sayfaDersler()
{
    auto* sayfa = filtreSayfasi(QStringLiteral("TabSheetDersler"), QStringLiteral("Dersler"));
    ListDERSLER = new QListWidget(sayfa);
    ListDERSLER->setObjectName(QStringLiteral("ListDERSLER"));
    // Several lessons can be chosen together; their names become one IN list in the query.
    ListDERSLER->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListDERSLER->setToolTip(U("Ctrl tuşuna basarak 1 den fazla Ders seçimi yapabilirsiniz"));
    auto* l = new QVBoxLayout(sayfa);
    l->addWidget(new QLabel(QStringLiteral("Personel Listesi"), sayfa));
    l->addWidget(ListDERSLER);
    return sayfa;
}

QWidget* TF_DevamsizlikF::sayfaSiralama()
{
    auto* sayfa = filtreSayfasi(QStringLiteral("TabSheetSiralama"), U("Sıralama"));
    // The captions come from the query unit so that the item index fits its sort table. The 8
    // given here is the lesson date sort, the same one the query falls back to.
    std::tie(RadioGroupSIRA, CheckBoxSira) = kurs::lists::siralamaKutulariniKur(
        sayfa, QStringLiteral("RadioGroupSIRA"), DersDevamSiralamaBasliklari(), 8,
        QStringLiteral("CheckBoxSira"));
    return sayfa;
}

void TF_DevamsizlikF::FormShow()
{
    setWindowTitle(kurs::data::ProgramBasligi());
    kurs::ui::BaslikAyarla({LabelSINIFI, LabelBOLUMU, LabelKURSTURU, nullptr}, nullptr);
    ListDERSLER->clear();
    {
        // The statement lives only in this block and is released before the form goes on. GROUP BY
        // brings each lesson name once, however many enrolments carry it.
        platform::db::Statement q(D_Genel->Kurs_Tr);
        q.setSql(QStringList{QStringLiteral("SELECT DERSADI FROM OGRENCIDERS"), QStringLiteral("GROUP BY DERSADI")});
        q.execute();
        while (q.fetch())
            ListDERSLER->addItem(q.value(0).toString());
    }
    // "Tümü" has to be the last item, since Temizle finds it by position and not by its text.
    ListDERSLER->addItem(kTumu);
    PageControl1->setCurrentIndex(0);
    Ogrenci.kombolariDoldur();
    // The reset comes after the lists are filled; earlier it would find no "Tümü" item to select.
    Temizle();
    EditAdi->setFocus();
}

DersDevamFiltresi TF_DevamsizlikF::filtreDegerleri() const
{
    DersDevamFiltresi f;
    for (const QListWidgetItem* oge : ListDERSLER->selectedItems())
        f.dersler << oge->text();
    // In list order, as the items stand.
    std::sort(f.dersler.begin(), f.dersler.end(), [this](const QString& a, const QString& b) {
        return ListDERSLER->row(ListDERSLER->findItems(a, Qt::MatchExactly).value(0)) <
               ListDERSLER->row(ListDERSLER->findItems(b, Qt::MatchExactly).value(0));
    });
    // A combo without a selection reports -1, which is turned into 4 so that it means "Tümü".
    f.devamDurumu = ComboDEVAM->currentIndex() < 0 ? 4 : ComboDEVAM->currentIndex();
    ogrenciKosullariniOku(*this, f);
    f.dersTarihiBas = tarihDegeri(DateEdit1);
    f.dersTarihiSon = tarihDegeri(DateEdit2);
    f.sinif = EditSinif->text();
    f.ders = EditDers->text();
    f.grup = EditGrup->text();
    // After Temizle this index is -1; the query accepts only 1..7, so it passes through as no
    // weekday.
    f.gun = ComboBox2->currentIndex();
    f.kaydiSilinenler = CheckBoxSilinen->isChecked();
    f.dersDurumu = RadioDersDURUM->ItemIndex();
    f.siralama = RadioGroupSIRA->ItemIndex();
    f.tersSiralama = CheckBoxSira->isChecked();
    return f;
}

QStringList TF_DevamsizlikF::sorguSatirlari() const
{
    // The stored select is one text with CRLF line ends. It is cut into lines without the empty
    // ones, so the WHERE term can be appended as the next line.
    return DersDevamSorgusu(D_Genel->DevamsizlikSorgusu.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                            filtreDegerleri());
}

// Puts the filters back to their open state without running the query. RadioGroupDurum,
// RadioDersDURUM and the sort choice are not touched here and keep their setting.
void TF_DevamsizlikF::Temizle()
{
    Ogrenci.temizle(true);
    for (QLineEdit* e : {EditSinif, EditDers, EditGrup})
        e->clear();
    DateEdit1->setDate(kurs::lists::kBosTarih);
    DateEdit2->setDate(kurs::lists::kBosTarih);
    ComboBox2->setCurrentIndex(-1);
    CheckBoxSilinen->setChecked(false);
    RadioGroupIs->setItemIndex(2);
    // The last item is "Tümü", added after the four statuses.
    ComboDEVAM->setCurrentIndex(ComboDEVAM->count() - 1);
    ListDERSLER->clearSelection();
    // Selects "Tümü", the last item; a list that has not been filled yet has nothing to select.
    if (ListDERSLER->count() > 0)
        ListDERSLER->item(ListDERSLER->count() - 1)->setSelected(true);
}

void TF_DevamsizlikF::DurumDegistir()
{
    DevamDurumunuDegistir(DBGrid1);
}

// Asks the shared closing question after the caller's own sentence. Any answer but Yes counts as a
// refusal, so the bulk change needs an explicit consent.
bool TF_DevamsizlikF::topluSor(const QString& soru)
{
    return kurs::data::SoruSor(soru + QStringLiteral("\r\nDevam etmek istiyormusunuz"),
                               256) == platform::ui::mrYes;
}

void TF_DevamsizlikF::ToolButton6Click()
{
    // DevamTopluDegistir returns silently on an empty list, so the user is told here, before being
    // asked for a value.
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kListeBos);
        return;
    }
    QString cevap;
    // The answer arrives as text in `cevap`. A false return or the answer "0" leaves the rows as
    // they are.
    if (!kurs::ui::DegerSorDialog(U("Değiştirilecek Ders Tarihini Giriniz"), QStringLiteral("Ders Tarihi :"),
                                  DateEdit1, {}, false, cevap) ||
        cevap == QStringLiteral("0"))
        return;
    const QDate gun = QDate::fromString(cevap, QStringLiteral("dd.MM.yyyy"));
    // An impossible day such as 31 February parses to an invalid date. The test stands before
    // topluSor, so the question appears only for a usable date.
    if (!gun.isValid() || !topluSor(QStringLiteral("Listelenen kayıtlara otomatik Ders Tarihi verilecek")))
        return;
    DevamTopluDegistir(*D_Genel, QStringLiteral("DERSTARIHI"), gun);
}

void TF_DevamsizlikF::ToolButton7Click()
{
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kListeBos);
        return;
    }
    QString cevap;
    if (!kurs::ui::DegerSorDialog(U("Değiştirilecek Devam Durumunu Giriniz"), QStringLiteral("Devam Durumu :"),
                                  ComboDEVAM, durumMetinleri(), true, cevap))
        return;
    bool sayi = false;
    const int durum = cevap.toInt(&sayi);
    // The answer has to be the numeric code: "2" passes, while "4" or a word ends the action.
    // topluSor comes last in the chain and asks only once the code is known to be valid.
    if (!sayi || durum < 0 || durum > 3 ||
        !topluSor(QStringLiteral("Listelenen kayıtlara otomatik Devam Durumunu verilecek")))
        return;
    DevamTopluDegistir(*D_Genel, QStringLiteral("DEVAM_DURUMU"), durum);
}

void TF_DevamsizlikF::ToolButton2Click()
{
    // The student-lesson list appends to the open attendance list: a list
    // never filtered yet is opened first.
    if (!D_Genel->Devamsizlik_Ds.isActive())
        Filtrele();
    auto& ctx = kurs::data::appContext();
    ctx.ListeTuru = QStringLiteral("DEVAMSIZLIK_AKTAR");
    // The list type is shared application state that the opened form works under. The guard clears
    // it even when the modal form throws, so a later opening does not inherit the transfer mode.
    const auto temizle = qScopeGuard([&ctx] { ctx.ListeTuru.clear(); });
    kurs::ui::FormuModalGoster(kurs::enrolments::F_OgrenciDersF, this);
}

void TF_DevamsizlikF::Button1Click()
{
    using namespace kurs::courses;
    GrupSecimModu = 1;
    {
        // The selection mode is a global of the group list. The inner block ends it as soon as the
        // window closes, before the filter runs below.
        const auto modu = qScopeGuard([] { GrupSecimModu = 0; });
        // The picker hands its result back through these shared texts. They are emptied first, or
        // leaving the window without a choice would look like the previous choice made again.
        SecilenGrupSinifKodu.clear();
        SecilenGrupDersAdi.clear();
        SecilenGrupAdi.clear();
        SecilenGrupBaslamaSaati.clear();
        SecilenGrupBitisSaati.clear();
        SecilenGrupOgretmen.clear();
        for (QLineEdit* e : {EditSinif, EditDers, EditGrup})
            e->clear();
        kurs::ui::FormuModalGoster(K_GrupF);
    }
    // A choice counts only with class, lesson and group all present. Otherwise the three boxes
    // stay empty, as they were cleared above, and the list is not filtered again.
    if (SecilenGrupSinifKodu.isEmpty() || SecilenGrupDersAdi.isEmpty() || SecilenGrupAdi.isEmpty())
        return;
    EditSinif->setText(SecilenGrupSinifKodu);
    EditDers->setText(SecilenGrupDersAdi);
    EditGrup->setText(SecilenGrupAdi);
    Filtrele();
}

bool TF_DevamsizlikF::eventFilter(QObject* nesne, QEvent* olay)
{
    // A key that DevamIzgaraTusu reports as handled is swallowed here, so the grid does not act on
    // it as well. Other events go on to the base form.
    if (nesne == DBGrid1 && olay->type() == QEvent::KeyPress &&
        DevamIzgaraTusu(DBGrid1, static_cast<QKeyEvent*>(olay)->key()))
        return true;
    return TListeFormu::eventFilter(nesne, olay);
}

// Returning without calling the base keeps the window open. The question has to come here because
// kapanirken closes the data set, and with it a pending edit would be lost.
void TF_DevamsizlikF::done(int result)
{
    if (!kurs::data::DegisiklikKaydetSor(D_Genel->Devamsizlik_Ds))
        return;
    TListeFormu::done(result);
}

void TF_DevamsizlikF::kapanirken()
{
    // The data set belongs to the data module and outlives the form, so it is closed explicitly.
    D_Genel->Devamsizlik_Ds.close();
    TListeFormu::kapanirken();
}

} // namespace kurs::attendance
