/*
 * Runs the student-based attendance list: students in the upper grid, the attendance rows of the
 * current student in the lower one. The students come from the form's own Ogrenci_Q, while the
 * lower grid shows the shared Devamsizlik_Ds, whose query DevamFilter replaces whenever the upper
 * list scrolls. A calculated field shows each student's state on one chosen day. Those texts are
 * kept in m_durumlar per student and day; reopening the list drops them all, and changing a status
 * drops those of the current student.
 */
#include "kurs/attendance/lists/TF_DevamsizlikOgrF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "kurs/attendance/DevamKurallari.h"
#include "kurs/attendance/lists/DevamIzgarasi.h"
#include "kurs/attendance/lists/OgrenciKosulKutulari.h"
#include "kurs/attendance/OgrenciDurumSutunu.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/paint/DelphiColor.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ListeRutinleri.h"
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
#include "platform/text/Utf8.h"

namespace kurs::attendance {

using kurs::data::D_Genel;
using kurs::lists::kBosTarih;
using kurs::lists::tarihDegeri;
using kurs::lists::tarihKutusu;
using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::FieldType;

namespace {

using platform::text::U;

const QString kAnahtar = QStringLiteral("BLOGRKODU");

DataSet* ogrenciSorgusu()
{
    // Without a data module the set is created with no connection, so the form can still be built.
    // The D_Genel checks further down belong to the same case.
    auto* ds = D_Genel ? new DataSet(D_Genel->Kurs_Tr) : new DataSet();
    ds->setObjectName(QStringLiteral("Ogrenci_Q"));
    return ds;
}

QString bayrakMetni(const AbstractDataSet& ds, const char* alan, const char* metin)
{
    // Only the text "1" shows the caption; other values give an empty cell.
    return ds.field(QLatin1String(alan))->asString() == QStringLiteral("1") ? U(metin) : QString();
}

} // namespace

// The data set is created in the call to the base constructor, since the base needs it before this
// class has members. Ogrenci_Q then takes the same pointer back from VeriKumesi.
TF_DevamsizlikOgrF::TF_DevamsizlikOgrF(QWidget* parent)
    : TListeFormu(QStringLiteral("F_DevamsizlikOgrF"), U("Öğrenci Bazında Devamsızlık Raporu"), ogrenciSorgusu(),
                  nullptr, parent),
      Ogrenci_Q(VeriKumesi())
{
    setObjectName(QStringLiteral("F_DevamsizlikOgrF"));
    // The form becomes the Qt parent, so the data set is deleted together with it.
    Ogrenci_Q->setParent(this);
    // The base was given no data source, so the grid gets one here, also owned by the form.
    DBGrid1->setDataSource(new platform::db::DataSource(Ogrenci_Q, this));
    DBGrid1->setMultiSelect(false);
    DBGrid1->setReadOnly(true);
    DBGrid1->installEventFilter(this);

    // These fields are not columns of OGRENCI. They have to be declared here because
    // ogrenciHesapla writes to them by name.
    Ogrenci_Q->addCalculatedField(QStringLiteral("ADISOYADI"), FieldType::String, 40);
    Ogrenci_Q->addCalculatedField(QStringLiteral("ISLEMLERIBITTISTR"), FieldType::String, 10);
    Ogrenci_Q->addCalculatedField(QStringLiteral("KAYDISILINDISTR"), FieldType::String, 10);
    Ogrenci_Q->addCalculatedField(QStringLiteral("CALISIYORSTR"), FieldType::String, 10);
    Ogrenci_Q->addCalculatedField(QStringLiteral("DEVAM_DURUMU"), FieldType::String, 150);
    Ogrenci_Q->onCalcFields = [this](AbstractDataSet& ds) { ogrenciHesapla(ds); };
    // Moving to another student reloads the lower grid, so the two stay in step without a separate
    // refresh.
    Ogrenci_Q->afterScroll = [this](AbstractDataSet&) { DevamFilter(); };
    // A list opened again shows the texts as they stand now.
    Ogrenci_Q->beforeOpen = [this](AbstractDataSet&) {
        m_durumlar.clear();
        m_durumSorgulari.reset();
    };

    PageControl1->addTab(sayfaFiltre(), QStringLiteral("Filtre"));
    PageControl1->addTab(sayfaFiltre2(), QStringLiteral("Filtre 2"));
    PageControl1->addTab(sayfaSiralama(), U("Sıralama"));
    PageControl1->addTab(sayfaYetkili(), QStringLiteral("Yetkili"));
    // Tab goes down the page's three columns.
    kurs::lists::odakSirasiniKur({EditSoyadi, EditIsyeri, EditOzelKod1, EditVatrapo, ComboBolumu, ComboSinifi,
                                  ComboKurs, EditOzelKod2, EditBabaAdi, EditOzelKod3, DateDersTarihi});
    durumuSakla(CheckBoxSira);
    durumuSakla(RadioGroupSIRA);

    ToolButton2 = aracDugmesi(QStringLiteral("ToolButton2"), U("Kartını Aç"), U("Öğrenci Kartını Aç (F8)"));
    connect(ToolButton2, &QAbstractButton::clicked, this, [this] { KartiAc(); });
    ToolButton5 = aracDugmesi(QStringLiteral("ToolButton5"), U("Günlük Devamsızlık"), U("Günlük Devam Raporu"));
    ToolButtonOzelRapor->hide();
    kurs::components::YazdirMenusuBagla(ToolButtonYazdir);
    kurs::components::YazdirMenusuBagla(ToolButton5);

    auto* alt = new QWidget(this);
    alt->setObjectName(QStringLiteral("PanelDevam"));
    VNRXDBGrid1 = new kurs::components::TVNRXDBGrid(alt);
    VNRXDBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    if (D_Genel)
        VNRXDBGrid1->setDataSource(D_Genel->dataSource(QStringLiteral("Devamsizlik_S")));
    VNRXDBGrid1->setReadOnly(true);
    VNRXDBGrid1->setMultiSelect(false);
    VNRXDBGrid1->installEventFilter(this);
    kurs::components::IzgaraMenusuBagla(VNRXDBGrid1);
    connect(VNRXDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DurumDegistir(); });
    auto* ipucu = new QLabel(U("Aktif öğrencinin Devam Durumunu değiştirmek için alana çift tıklatın veya "
                               "üzerindeyken aralık tuşuna basın..."),
                             alt);
    ipucu->setObjectName(QStringLiteral("LabelIpucu"));
    auto* l = new QVBoxLayout(alt);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(VNRXDBGrid1, 1);
    l->addWidget(ipucu);
    auto* bolucu = new QSplitter(Qt::Vertical, this);
    bolucu->setObjectName(QStringLiteral("Splitter1"));
    // The splitter takes the grid's place in the layout first, and only then is the grid moved
    // into it. The other way round the grid would already have left the layout, and there would be
    // no place to replace.
    layout()->replaceWidget(DBGrid1, bolucu);
    bolucu->addWidget(DBGrid1);
    bolucu->addWidget(alt);
    sutunlariKur();
    // The two actions are passed as callbacks, so they run the same KartiAc and DurumDegistir as
    // the tool button and the double click.
    OgrenciDurumSutununuBagla(this, DBGrid1, VNRXDBGrid1, [this] { KartiAc(); }, [this] { DurumDegistir(); });
    // With a Maximum height policy the filter pages do not grow beyond their size hint, which
    // leaves extra height to the two grids.
    PageControl1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    StatusBar1->findChildren<QLabel*>().value(0)->setText(QStringLiteral(" Listelenen Kayıt Sayısı  "));
}

TF_DevamsizlikOgrF::~TF_DevamsizlikOgrF() = default;

QWidget* TF_DevamsizlikOgrF::sayfaFiltre()
{
    auto* sayfa = filtreSayfasi(QStringLiteral("TabSheetFiltre"), QStringLiteral("Filtre"));
    Ogrenci.kur(sayfa, kurs::lists::karisikKutuAdlari(), 140);
    DateDersTarihi = tarihKutusu(sayfa, QStringLiteral("DateDersTarihi"));
    // A new day changes only the state texts, so the students are recalculated and not queried
    // again.
    connect(DateDersTarihi, &QDateEdit::dateChanged, this, [this] { durumlariYenile(); });

    auto* sol = new QFormLayout;
    sol->addRow(QStringLiteral("Bil Kodu"), Ogrenci.bilKoduAraligi(sayfa));
    sol->addRow(U("Adı"), EditAdi);
    sol->addRow(U("Soyadı"), EditSoyadi);
    sol->addRow(U("İşyeri"), EditIsyeri);
    sol->addRow(U("Özel Kodu 1"), EditOzelKod1);
    auto* orta = new QFormLayout;
    orta->addRow(QStringLiteral("TC Kimlik"), EditVatrapo);
    orta->addRow(LabelBOLUMU, ComboBolumu);
    orta->addRow(LabelSINIFI, ComboSinifi);
    orta->addRow(LabelKURSTURU, ComboKurs);
    auto* sag = new QFormLayout;
    sag->addRow(U("Özel Kodu 2"), EditOzelKod2);
    sag->addRow(U("Baba Adı"), EditBabaAdi);
    sag->addRow(U("Özel Kodu 3"), EditOzelKod3);
    sag->addRow(QStringLiteral("Ders Tarihi"), DateDersTarihi);
    auto* l = new QHBoxLayout(sayfa);
    l->addLayout(sol);
    l->addLayout(orta);
    l->addLayout(sag);
    l->addStretch(1);
    return sayfa;
}

QWidget* TF_DevamsizlikOgrF::sayfaFiltre2()
{
    auto* sayfa = filtreSayfasi(QStringLiteral("TabSheetFiltre2"), QStringLiteral("Filtre 2"));
    DateEdit1 = tarihKutusu(sayfa, QStringLiteral("DateEdit1"));
    DateEdit2 = tarihKutusu(sayfa, QStringLiteral("DateEdit2"));
    RadioGroupDurum =
        kurs::lists::islemDurumuGrubu(sayfa, QStringLiteral("RadioGroupDurum"), QStringLiteral("Durumu"));
    CheckBoxSilinen = new QCheckBox(U("Kaydı Silinenler"), sayfa);
    CheckBoxSilinen->setObjectName(QStringLiteral("CheckBoxSilinen"));
    RadioSERTIFIKA = kurs::lists::sertifikaDurumuGrubu(sayfa);
    RadioGroupIs =
        kurs::lists::isDurumuGrubu(sayfa, QStringLiteral("RadioGroupIs"), QStringLiteral("Durumu"));
    // These two dates limit only the lower grid, through DevamFilter. The student query does not
    // use them; its date range is the registration date in DateEdit1 and DateEdit2.
    DateEdit3 = tarihKutusu(sayfa, QStringLiteral("DateEdit3"));
    DateEdit4 = tarihKutusu(sayfa, QStringLiteral("DateEdit4"));
    QFormLayout* kayit = kurs::lists::tarihAraligiSatirlari(sayfa, U("Kayıt Tarihi"), DateEdit1, DateEdit2);
    kayit->addRow(CheckBoxSilinen);
    QFormLayout* ders =
        kurs::lists::tarihAraligiSatirlari(sayfa, QStringLiteral("Ders Tarihi"), DateEdit3, DateEdit4);
    auto* l = new QHBoxLayout(sayfa);
    l->addLayout(kayit);
    l->addWidget(RadioGroupDurum);
    l->addWidget(RadioSERTIFIKA);
    l->addWidget(RadioGroupIs);
    l->addLayout(ders);
    l->addStretch(1);
    return sayfa;
}

QWidget* TF_DevamsizlikOgrF::sayfaSiralama()
{
    auto* sayfa = filtreSayfasi(QStringLiteral("TabSheetSiralama"), U("Sıralama"));
    // The caption order must match the sort table in OgrenciDevamSorgusu. The -1 is the index for
    // which that query adds no ORDER BY.
    std::tie(RadioGroupSIRA, CheckBoxSira) = kurs::lists::siralamaKutulariniKur(
        sayfa, QStringLiteral("RadioGroupSIRA"), OgrenciDevamSiralamaBasliklari(), -1,
        QStringLiteral("CheckBoxSira"));
    return sayfa;
}

QWidget* TF_DevamsizlikOgrF::sayfaYetkili()
{
    // The page is kept in a member because FormShow passes it on when it sets up the fields for
    // the user's rights.
    TabSheetYetkili = filtreSayfasi(QStringLiteral("TabSheetYetkili"), QStringLiteral("Yetkili"));
    std::tie(ComboKAYDEDEN, ComboDUZENLEYEN) = kurs::lists::yetkiliKutulariniKur(
        TabSheetYetkili, kurs::lists::YetkiliDuzeni::FormSatirlari, 150, 15);
    return TabSheetYetkili;
}

void TF_DevamsizlikOgrF::sutunlariKur()
{
    using kurs::lists::SutunTanimi;
    const QList<SutunTanimi> ilkSutunlar{{"KAYDEDEN", "Kaydeden"},
                                         {"DUZENLEYEN", "Düzenleyen"},
                                         {"ADI", "Adı"},
                                         {"SOYADI", "Soyadı"},
                                         {"VATRAPONO", "TC Kimlik"}};
    const QList<SutunTanimi> sonSutunlar{{"DEVAM_DURUMU", "Devam Durumu"}};
    auto& s = DBGrid1->Columns();
    s.BeginUpdate();
    // The state column is joined on last and so stands after the student's details.
    kurs::lists::sutunlariEkle(DBGrid1, ilkSutunlar + kurs::lists::ogrenciBilgiSutunlari() + sonSutunlar);
    // Both names must be among the columns added above, because the column found is used without a
    // further check.
    for (const char* alan : {"KAYDEDEN", "DUZENLEYEN"}) {
        auto* sutun = s.ColumnByField(QLatin1String(alan));
        // The font is a copy, so the new colour takes effect only through setTitleFont.
        kurs::components::GridFont f = sutun->TitleFont();
        f.color = kurs::components::colors::clRed;
        sutun->setTitleFont(f);
    }
    s.ColumnByField(QStringLiteral("DEVAM_DURUMU"))->setWidth(300);
    s.EndUpdate();
    DevamSutunlariniKur(VNRXDBGrid1, false);
}

void TF_DevamsizlikOgrF::FormShow()
{
    setWindowTitle(kurs::data::ProgramBasligi());
    if (D_Genel)
        kurs::ui::BaslikAyarla({LabelSINIFI, LabelBOLUMU, LabelKURSTURU, nullptr}, DBGrid1);
    PageControl1->setCurrentIndex(0);
    const auto* giris = kurs::data::appContext().VnKPassword1;
    kurs::ui::YetkiliAlanlariAyarla(ComboKAYDEDEN, ComboDUZENLEYEN, TabSheetYetkili, VNRXDBGrid1,
                                      giris && giris->IsAdmin);
    for (QComboBox* c : {ComboKAYDEDEN, ComboDUZENLEYEN})
        c->setCurrentIndex(-1);
    // The layout service is an optional callback; when it is not set the grid keeps the columns
    // from sutunlariKur.
    if (const auto& yukle = kurs::lists::listeHizmetleri().izgaraYerlesiminiYukle)
        yukle(VNRXDBGrid1);
    Ogrenci.kombolariDoldur();
    // The list starts with today's states. Setting the date fires durumlariYenile, which does
    // nothing while the list is still closed.
    DateDersTarihi->setDate(QDate::currentDate());
    EditAdi->setFocus();
}

OgrenciDevamFiltresi TF_DevamsizlikOgrF::filtreDegerleri() const
{
    OgrenciDevamFiltresi f;
    // Fills the part of the filter shared with the lesson list; only the fields of this list are
    // read below.
    ogrenciKosullariniOku(*this, f);
    f.kaydeden = ComboKAYDEDEN->currentText();
    f.duzenleyen = ComboDUZENLEYEN->currentText();
    f.kayitBas = tarihDegeri(DateEdit1);
    f.kayitSon = tarihDegeri(DateEdit2);
    f.kaydiSilinenler = CheckBoxSilinen->isChecked();
    f.sertifika = RadioSERTIFIKA->ItemIndex();
    f.siralama = RadioGroupSIRA->ItemIndex();
    f.tersSiralama = CheckBoxSira->isChecked();
    return f;
}

QStringList TF_DevamsizlikOgrF::sorguSatirlari() const
{
    return OgrenciDevamSorgusu(filtreDegerleri());
}

void TF_DevamsizlikOgrF::Filtrele()
{
    TListeFormu::Filtrele();
    // An empty list moves to no row: its attendance list empties here.
    if (!listeDoluMu())
        DevamFilter();
}

void TF_DevamsizlikOgrF::Temizle()
{
    Ogrenci.temizle(true);
    for (QComboBox* c : {ComboKAYDEDEN, ComboDUZENLEYEN}) {
        // filtreDegerleri reads currentText, which on an editable combo is the typed text. Both
        // the selection and that text are therefore cleared, or a typed name would go on
        // filtering.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    // The state day keeps its date.
    for (QDateEdit* d : {DateEdit1, DateEdit2, DateEdit3, DateEdit4})
        d->setDate(kBosTarih);
    // Item 2 is "Hepsi" in both groups and adds no condition. RadioGroupDurum and the sort choice
    // keep their setting.
    RadioGroupIs->setItemIndex(2);
    RadioSERTIFIKA->setItemIndex(2);
    CheckBoxSilinen->setChecked(false);
}

// Returns 0 when the list has no row. That cannot be mistaken for a listed student, because the
// query asks for BLOGRKODU>0.
qint64 TF_DevamsizlikOgrF::aktifOgrenci() const
{
    return listeDoluMu() ? Ogrenci_Q->field(kAnahtar)->asLargeInt() : 0;
}

// Rebuilds the shared attendance query for the current student. It starts from the same stored
// select as the lesson-based list and adds its own WHERE, so it replaces whatever that data set
// showed before.
void TF_DevamsizlikOgrF::DevamFilter()
{
    if (!D_Genel)
        return;
    DataSet& devam = D_Genel->Devamsizlik_Ds;
    QStringList sql = D_Genel->DevamsizlikSorgusu.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    sql << QStringLiteral("WHERE ") +
               OgrenciDevamKosulu(aktifOgrenci(), tarihDegeri(DateEdit3), tarihDegeri(DateEdit4));
    // The set is closed, given the new SQL and opened again with the controls disabled, so the
    // grid does not follow the steps in between. The guard enables them again even if the open
    // fails.
    devam.disableControls();
    const auto geriVer = qScopeGuard([&devam] { devam.enableControls(); });
    devam.close();
    devam.setSql(sql);
    devam.open();
}

// Fills the calculated fields of one student row. It runs for the rows of the list, so the costly
// part, the state of the day, goes through the kept texts in gunDurumu.
void TF_DevamsizlikOgrF::ogrenciHesapla(AbstractDataSet& ds)
{
    ds.setFieldValue(QStringLiteral("ADISOYADI"), ds.field(QStringLiteral("ADI"))->asString() + QLatin1Char(' ') +
                                                      ds.field(QStringLiteral("SOYADI"))->asString());
    ds.setFieldValue(QStringLiteral("ISLEMLERIBITTISTR"), bayrakMetni(ds, "ISLEMLERIBITTI", "Bitti"));
    ds.setFieldValue(QStringLiteral("KAYDISILINDISTR"), bayrakMetni(ds, "KAYDISILINDI", "Silindi"));
    ds.setFieldValue(QStringLiteral("CALISIYORSTR"), bayrakMetni(ds, "CALISIYOR", "Çalışıyor"));
    // No day, no state text: clearing the day switches the queries off.
    const QDate gun = tarihDegeri(DateDersTarihi);
    // gunDurumu uses the data module's connection, so both a module and a valid day are needed
    // before it is called.
    if (D_Genel && gun.isValid())
        ds.setFieldValue(QStringLiteral("DEVAM_DURUMU"), gunDurumu(ds.field(kAnahtar)->asLargeInt(), gun));
}

QString TF_DevamsizlikOgrF::gunDurumu(qint64 ogrenci, const QDate& gun)
{
    // The day is part of the key, so switching to another date and back uses the texts already
    // found.
    const QPair<qint64, QDate> anahtar{ogrenci, gun};
    auto bulunan = m_durumlar.constFind(anahtar);
    if (bulunan == m_durumlar.constEnd()) {
        // The query object is created on the first miss, so a list shown without a day never needs
        // it.
        if (!m_durumSorgulari)
            m_durumSorgulari = std::make_unique<DevamDurumSorgulari>(D_Genel->Kurs_Tr);
        // Whatever comes back is kept, an empty text included, so a student without a state is not
        // asked for again at the next recalculation.
        bulunan = m_durumlar.insert(anahtar, m_durumSorgulari->bul(ogrenci, gun));
    }
    return *bulunan;
}

void TF_DevamsizlikOgrF::durumlariYenile()
{
    // The date box can fire before the list was ever filtered; there are no rows to recalculate
    // then.
    if (!Ogrenci_Q->isActive())
        return;
    Ogrenci_Q->recalculate();
    DBGrid1->viewport()->update();
}

void TF_DevamsizlikOgrF::DurumDegistir()
{
    // When no status was changed the kept texts still hold, so nothing is dropped or recalculated.
    if (!DevamDurumunuDegistir(VNRXDBGrid1))
        return;
    const qint64 ogrenci = aktifOgrenci();
    // All days of this student go, since the changed row may lie on a different day from the one
    // shown. The other students keep theirs: with 200 texts kept for the day, the recalculation
    // looks up one and not 200. erase returns the next position, so the loop must not advance by
    // itself.
    for (auto i = m_durumlar.begin(); i != m_durumlar.end();)
        i = i.key().first == ogrenci ? m_durumlar.erase(i) : std::next(i);
    durumlariYenile();
}

void TF_DevamsizlikOgrF::KartiAc()
{
    const qint64 anahtar = aktifOgrenci();
    // Covers the empty list, where aktifOgrenci gives 0; the card is not created in that case.
    if (anahtar <= 0) {
        kurs::data::BilgiBalonu(kurs::lists::kListeBosMesaji, kurs::data::MesajModu, nullptr);
        return;
    }
    kurs::students::TK_OgrenciF kart(this);
    kurs::ui::FormuHazirla(&kart);
    kurs::students::OgrenciKartSayfasi = 0;
    // The card is shown only if the student could be loaded. It lives on the stack and is gone
    // once the modal window closes.
    if (kart.OgrenciYukle(QString(), Ogrenci_Q, double(anahtar)))
        kart.showModal();
}

bool TF_DevamsizlikOgrF::eventFilter(QObject* nesne, QEvent* olay)
{
    if (olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        // Enter in the student grid acts on the attendance grid below, and is swallowed so that
        // the upper grid does not handle it too.
        if (nesne == DBGrid1 && (tus == Qt::Key_Return || tus == Qt::Key_Enter)) {
            DevamSonrakiSutun(VNRXDBGrid1);
            return true;
        }
        // Space is tested before DevamIzgaraTusu so that the change goes through this form's
        // DurumDegistir, which also renews the state text in the upper grid.
        if (nesne == VNRXDBGrid1 && tus == Qt::Key_Space) {
            DurumDegistir();
            return true;
        }
        if (nesne == VNRXDBGrid1 && DevamIzgaraTusu(VNRXDBGrid1, tus))
            return true;
    }
    return TListeFormu::eventFilter(nesne, olay);
}

void TF_DevamsizlikOgrF::done(int result)
{
    // Only the attendance rows can hold unsaved edits here, as the student grid is read-only. A
    // refusal returns before the base is called and leaves the window open.
    if (D_Genel && !kurs::data::DegisiklikKaydetSor(D_Genel->Devamsizlik_Ds))
        return;
    TListeFormu::done(result);
}

void TF_DevamsizlikOgrF::kapanirken()
{
    // The shared attendance set is closed along with the form's own, since it stays alive in the
    // data module after this window is gone.
    if (D_Genel)
        D_Genel->Devamsizlik_Ds.close();
    Ogrenci_Q->close();
    TListeFormu::kapanirken();
}

} // namespace kurs::attendance
