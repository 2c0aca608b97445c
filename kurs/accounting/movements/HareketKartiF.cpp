/*
 * Builds the card for one movement row and supplies the steps a subclass puts together in its
 * FormShow. The constructor ties the editing controls to columns of the Odeme_Ds row through the
 * card's own data source and lays them out on a single tab page; typing therefore goes straight to
 * the row. The first show event runs FormShow under runGuarded, and the helpers below it set the
 * caption, the money format, the cash box list, the new row and the focus. HareketKartiTuru
 * decides the captions, the offered texts and whether the type box exists.
 */
#include "kurs/accounting/movements/HareketKartiF.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "kurs/accounting/core/KasaFormu.h"
#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/DBListComboBox.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting {

using kurs::components::TDBText;
using kurs::data::D_Genel;

namespace {

// Evaluated while the base class is being initialised and dereferences D_Genel, so the data module
// has to exist before a card is constructed.
kurs::forms::KartVerisi hareketVerisi()
{
    return {D_Genel->Odeme_Ds, D_Genel->dataSource(QStringLiteral("Odeme_S")), QStringLiteral("ODEME"),
            QStringLiteral("BLODEMEKODU")};
}

// The object name is set only when one is given; the captions that ekle makes in the grid stay
// unnamed.
QLabel* etiket(const QString& metin, QWidget* parent, const QString& ad = {})
{
    auto* l = new QLabel(metin, parent);
    if (!ad.isEmpty())
        l->setObjectName(ad);
    return l;
}

// Returns the control in its own type, so creating, naming and binding fit in one assignment to a
// typed member. Both texts are read as Latin-1: a Turkish letter in a column name passed here
// would be garbled.
template <class T> T* bagla(T* kontrol, const char* ad, const char* alan, platform::db::DataSource* kaynak)
{
    kontrol->setObjectName(QLatin1String(ad));
    kontrol->setDataSource(kaynak);
    kontrol->setDataField(QLatin1String(alan));
    return kontrol;
}

} // namespace

THareketKartiF::THareketKartiF(const HareketKartiTuru& tur, QWidget* parent)
    : TKayitKartiF(tur.formAdi, tur.baslik, hareketVerisi(), parent)
{
    platform::db::DataSource* kaynak = VeriKaynagi();
    // One row at a time: the card's record moves and search are not this form's.
    BtnOncekiKayit->hide();
    BtnSonrakiKayit->hide();
    KayitBul->hide();
    BiDiDBNavigator1->setButtonVisible(kurs::components::nbEdit, false);
    BiDiDBNavigator1->setConfirmDelete(false); // the data layer asks

    auto* sayfa = new QWidget(PageControl1);
    sayfa->setObjectName(QStringLiteral("TabHareket"));
    sayfaEkle(sayfa, tur.baslik.trimmed());
    PageControl1->tabBar()->hide();

    Label1 = etiket(QStringLiteral("Bil. Kodu :"), sayfa, QStringLiteral("Label1"));
    DBText1 = bagla(new TDBText(sayfa), "DBText1", "BLODEMEKODU", kaynak);
    Label2 = etiket(QStringLiteral("Adı :"), sayfa, QStringLiteral("Label2"));
    DBText2 = bagla(new TDBText(sayfa), "DBText2", "ADI", kaynak);
    Label3 = etiket(QStringLiteral("Soyadı :"), sayfa, QStringLiteral("Label3"));
    DBText3 = bagla(new TDBText(sayfa), "DBText3", "SOYADI", kaynak);
    LabelKaydeden = etiket(QStringLiteral("Kaydeden :"), this, QStringLiteral("LabelKaydeden"));
    DBTextKaydeden = bagla(new TDBText(this), "DBTextKaydeden", "KAYDEDEN", kaynak);
    LabelDuzenleyen = etiket(QStringLiteral("Düzenleyen :"), this, QStringLiteral("LabelDuzenleyen"));
    DBTextDuzenleyen = bagla(new TDBText(this), "DBTextDuzenleyen", "DUZENLEYEN", kaynak);

    DBDateEdit1 = bagla(new kurs::components::TDBDateEdit(sayfa), "DBDateEdit1", "TARIH", kaynak);
    DBDateEdit2 = bagla(new kurs::components::TDBDateEdit(sayfa), "DBDateEdit2", "VADE", kaynak);
    RxDBCalcEdit1 = bagla(new kurs::components::TDBCalcEdit(sayfa), "RxDBCalcEdit1", "TUTAR", kaynak);
    // The side of an amount is "Tutar Türü"; the amount itself is never below 0.
    RxDBCalcEdit1->setEksiOlur(false);
    // The symbol comes from the settings row, so this text is bound to Ayar_S and not to the
    // movement's source like its neighbours.
    DBTextParaSimge = bagla(new TDBText(sayfa), "DBTextParaSimge", "PARASIMGE", D_Genel->Ayar_S);

    DBRadioGroup1 = bagla(new kurs::components::TDBRadioGroup(sayfa), "DBRadioGroup1", "TUTARTURU", kaynak);
    DBRadioGroup1->setTitle(QStringLiteral("Tutar Türü"));
    DBRadioGroup1->setItems(tur.tutarTurleri);
    // Values pair with tur.tutarTurleri by position: the first caption stands for "1", the second
    // for "0". A new row with TUTARTURU "0", as KasaFormuYeniSatiri gives for an income, thus
    // shows the second caption, and reordering either list alone would turn the sides around.
    DBRadioGroup1->setValues({QStringLiteral("1"), QStringLiteral("0")});

    // The header gives these two pointers no initial value, and only one of them is created below.
    // Null marks the other, so code that uses either must test it first.
    DBComboBox1 = nullptr;
    LabelNakit = nullptr;
    QWidget* islemTuru = nullptr;
    if (tur.islemTuruSecilir) {
        DBComboBox1 = bagla(new kurs::components::TDBListComboBox(sayfa), "DBComboBox1", "ISLEMTURU", kaynak);
        // OdemeFormuYeniSatiri writes "Evrak" and "Nakit" into ISLEMTURU, so those spellings have
        // to stay the same in both places.
        DBComboBox1->setItems({QStringLiteral("Evrak"), QStringLiteral("Nakit"), QStringLiteral("Fatura"),
                               QStringLiteral("Dekont"), QStringLiteral("Çek"), QStringLiteral("Senet"),
                               QStringLiteral("Kredi Kartı")});
        islemTuru = DBComboBox1;
    } else {
        // A plain label without a data binding: it displays "Nakit" but does not write ISLEMTURU.
        LabelNakit = etiket(QStringLiteral("Nakit"), sayfa, QStringLiteral("LabelNakit"));
        islemTuru = LabelNakit;
    }
    DBEdit1 = bagla(new kurs::components::TDBEdit(sayfa), "DBEdit1", "ACIKLAMA", kaynak);
    DBEdit2 = bagla(new kurs::components::TDBEdit(sayfa), "DBEdit2", "EVRAKNO", kaynak);
    DBComboBox2 = bagla(new kurs::components::TDBComboBox(sayfa), "DBComboBox2", "OZELKODU", kaynak);
    DBComboBox2->addItems(tur.ozelKodlar);

    GroupKASA = new QGroupBox(QStringLiteral("Kasa Adı"), sayfa);
    GroupKASA->setObjectName(QStringLiteral("GroupKASA"));
    DBComboKASA = bagla(new kurs::components::TDBListComboBox(GroupKASA), "DBComboKASA", "KASA_ADI", kaynak);
    KasaTanimButonu = new QToolButton(GroupKASA);
    KasaTanimButonu->setObjectName(QStringLiteral("KasaTanimButonu"));
    KasaTanimButonu->setText(QStringLiteral("..."));
    // Without focus the button is skipped by Tab, and clicking it leaves the focus on the control
    // being edited.
    KasaTanimButonu->setFocusPolicy(Qt::NoFocus);
    // The lambda calls a virtual method, so a subclass that overrides KasaTanimiClick gets the
    // click without connecting again.
    connect(KasaTanimButonu, &QToolButton::clicked, this, [this] { KasaTanimiClick(); });
    auto* kasaSatiri = new QHBoxLayout(GroupKASA);
    kasaSatiri->addWidget(DBComboKASA, 1);
    kasaSatiri->addWidget(KasaTanimButonu);

    auto* kimlik = new QHBoxLayout;
    // The list type is spelled out because labels and TDBText pointers differ in type, and a bare
    // braced list could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, DBText1, Label2, DBText2, Label3, DBText3})
        kimlik->addWidget(w);
    kimlik->addStretch(1);

    auto* tutar = new QHBoxLayout;
    tutar->addWidget(RxDBCalcEdit1, 1);
    tutar->addWidget(DBTextParaSimge);

    auto* izgara = new QGridLayout;
    int satir = 0;
    // Puts caption and control on the same row and moves on only after the second one: satir is
    // captured by reference and incremented in the last call. Tarih lands on row 0, Vade on 1, the
    // amount on 2, the radio group on 3 and the type on 4. The rows added by hand must increment
    // satir too, or the next control would overlap them.
    const auto ekle = [&](const QString& baslik, QWidget* kontrol) {
        izgara->addWidget(etiket(baslik, sayfa), satir, 0);
        izgara->addWidget(kontrol, satir++, 1);
    };
    ekle(QStringLiteral("Tarih"), DBDateEdit1);
    ekle(QStringLiteral("Vade"), DBDateEdit2);
    // Added by hand since the right cell is a layout, the amount with its symbol, and ekle takes
    // widgets only.
    izgara->addWidget(etiket(QStringLiteral("Tutar"), sayfa), satir, 0);
    izgara->addLayout(tutar, satir++, 1);
    izgara->addWidget(DBRadioGroup1, satir++, 0, 1, 2);
    ekle(QStringLiteral("İşlem Türü"), islemTuru);
    ekle(QStringLiteral("Açıklama"), DBEdit1);
    ekle(QStringLiteral("Evrak No"), DBEdit2);
    ekle(QStringLiteral("Özel Kod"), DBComboBox2);
    izgara->addWidget(GroupKASA, satir++, 0, 1, 2);
    izgara->setColumnStretch(1, 1);

    // Installed on the page itself; kimlik and izgara were created without a parent and pass to
    // this layout through addLayout.
    auto* govde = new QVBoxLayout(sayfa);
    govde->addLayout(kimlik);
    govde->addLayout(izgara);
    govde->addStretch(1);

    auto* kayitBilgisi = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{LabelKaydeden, DBTextKaydeden, LabelDuzenleyen, DBTextDuzenleyen})
        kayitBilgisi->addWidget(w);
    kayitBilgisi->addStretch(1);
    UstAlan->addLayout(kayitBilgisi);

    resize(460, 520);
}

QObject* THareketKartiF::tutarKontrolu()
{
    return RxDBCalcEdit1;
}

QObject* THareketKartiF::kasaKontrolu()
{
    return DBComboKASA;
}

// The flag is raised before FormShow runs, so a show event arriving during it returns at the test,
// and a FormShow that fails is not tried again. Hiding and showing the same card later does not
// append a second row.
void THareketKartiF::showEvent(QShowEvent* event)
{
    TKayitKartiF::showEvent(event);
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    platform::ui::runGuarded([this] { FormShow(); });
}

// Does nothing while no KasaTanimiGoster is set. The list is reread after that call returns, so a
// box has to be saved by then to appear.
void THareketKartiF::KasaTanimiClick()
{
    if (!KasaTanimiGoster)
        return;
    KasaTanimiGoster(this);
    // A box just defined is offered at once.
    kasaListesiniDoldur();
}

void THareketKartiF::anaFormBasliginiAl()
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(windowTitle()));
}

// Read when called and not in the constructor, so the amount box takes the decimals and format in
// force when the form is shown.
void THareketKartiF::paraBiciminiUygula()
{
    RxDBCalcEdit1->setDecimalPlaces(kurs::data::ParaOndalik());
    RxDBCalcEdit1->setDisplayFormat(kurs::data::ParaBicimi());
}

void THareketKartiF::kasaListesiniDoldur()
{
    DBComboKASA->setItems(KasaAdlari(*D_Genel));
}

// An inactive data set is left alone. An empty list still appends a row, just without setting
// columns on it. Append and the assignments share one guarded block on purpose: if append throws,
// the loop is skipped and the values cannot land on the row that was current before. The row is
// not posted here.
void THareketKartiF::yeniSatirEkle(const QList<AlanMetni>& alanlar)
{
    platform::db::DataSet& odeme = VeriKumesi();
    if (!odeme.isActive())
        return;
    platform::ui::runGuarded([&] {
        odeme.append();
        for (const AlanMetni& a : alanlar)
            odeme.setFieldValue(a.alan, a.deger);
    });
}

void THareketKartiF::tutaraOdaklan()
{
    RxDBCalcEdit1->setFocus();
}

} // namespace kurs::accounting
