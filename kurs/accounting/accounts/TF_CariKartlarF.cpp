/*
 * Narrows the accounts by the values typed on its filter pages, opens the account card on the
 * chosen row and prints the list. The form keeps no copy of the filter: filtre() reads the
 * controls afresh and sorguSatirlari() turns them into the query text for the base list. The
 * constructor builds controls and columns; FormShow() then fills the group combo and restores the
 * saved order, which kapanirken() writes back. KartiAc() moves Cari_Ds, a set apart from the
 * list's CariAra2_Ds, onto the chosen account before the card is shown, then runs the filter
 * again. DizaynliRaporlar() decides how the print button and its shortcut behave.
 */
#include "kurs/accounting/accounts/TF_CariKartlarF.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "kurs/accounting/accounts/TK_CariF.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/paint/DelphiColor.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/files/IniFile.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting {

using kurs::data::D_Genel;
using kurs::lists::satirKutusu;
using kurs::lists::yaziliKutu;

// Set at the end of the constructor and reset by the destructor, so it follows the form's lifetime
// without owning it.
TF_CariKartlarF* F_CariKartlarF = nullptr;

namespace {

// The same key finds the row in the list and in Cari_Ds, so both sets must carry this field.
const QString kAnahtar = QStringLiteral("BLCRKODU");
const QString kRaporYeri = QStringLiteral("F_CariKartlarF_ToolButtonYazdir");
// Names the saved order in the settings file. FormShow() reads it and kapanirken() writes it, so a
// changed text would lose the order saved earlier.
const QString kSiraAnahtari = QStringLiteral("RadioGroupSIRA.ItemIndex");

} // namespace

// D_Genel may be null here: the base then gets a null data set and source, and the controls are
// still built. Nothing is read from the tables yet; that waits for FormShow().
TF_CariKartlarF::TF_CariKartlarF(QWidget* parent)
    : TListeFormu(QStringLiteral("F_CariKartlarF"), QStringLiteral("Cari Kart Arama"),
                  D_Genel ? &D_Genel->CariAra2_Ds : nullptr,
                  D_Genel ? D_Genel->dataSource(QStringLiteral("CariAra2_S")) : nullptr, parent)
{
    // The base's controls under this form's own names.
    DBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    DBGrid1->setMultiSelect(false);
    CheckBoxDoluGelsin->setObjectName(QStringLiteral("CheckBoxFiltre"));
    ToolButtonOzelRapor->setObjectName(QStringLiteral("ToolButton1"));
    ToolButtonOzelRapor->setText(QStringLiteral("Özel Rapor"));
    ToolButtonTablo->setObjectName(QStringLiteral("ToolButton2"));
    BtnKayitSayisi->setObjectName(QStringLiteral("BtnKAYIT_SAYI"));
    if (QLabel* ilk = StatusBar1->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        ilk->setText(QStringLiteral(" Listelenen Kayıt Sayısı  "));

    ToolButtonKartAc = aracDugmesi(QStringLiteral("ToolButtonKartAc"), QStringLiteral("Kartını Aç"),
                                   QStringLiteral("Cari Kartını Aç (F8)"));
    connect(ToolButtonKartAc, &QAbstractButton::clicked, this, [this] { KartiAc(); });
    kurs::components::OzelRaporMenusuBagla(ToolButtonOzelRapor);

    QWidget* sayfa = filtreSayfasi(QStringLiteral("TabSheetFiltre"), QStringLiteral("Filtre"));
    EditBLCRKODU1 = satirKutusu(sayfa, QStringLiteral("EditBLCRKODU1"), true);
    EditBLCRKODU2 = satirKutusu(sayfa, QStringLiteral("EditBLCRKODU2"), true);
    EditAdi = satirKutusu(sayfa, QStringLiteral("EditAdi"));
    EditSoyadi = satirKutusu(sayfa, QStringLiteral("EditSoyadi"));
    ComboBoxGrup = yaziliKutu(sayfa, QStringLiteral("ComboBoxGrup"), 120);
    EditTicUnvan = satirKutusu(sayfa, QStringLiteral("EditTicUnvan"));
    EditOzelKod = satirKutusu(sayfa, QStringLiteral("EditOzelKod"));
    auto* izgara = new QGridLayout(sayfa);
    auto* aralik = new QHBoxLayout;
    aralik->addWidget(EditBLCRKODU1);
    aralik->addWidget(lists::etiket(sayfa, QStringLiteral("ile")));
    aralik->addWidget(EditBLCRKODU2);
    izgara->addWidget(lists::etiket(sayfa, QStringLiteral("Bil Kodu")), 0, 0);
    izgara->addLayout(aralik, 0, 1);
    izgara->addWidget(lists::etiket(sayfa, QStringLiteral("Adı")), 1, 0);
    izgara->addWidget(EditAdi, 1, 1);
    izgara->addWidget(lists::etiket(sayfa, QStringLiteral("Soyadı")), 2, 0);
    izgara->addWidget(EditSoyadi, 2, 1);
    izgara->addWidget(lists::etiket(sayfa, QStringLiteral("Grubu")), 0, 2);
    izgara->addWidget(ComboBoxGrup, 0, 3);
    izgara->addWidget(lists::etiket(sayfa, QStringLiteral("Tic. Ünvan")), 1, 2);
    izgara->addWidget(EditTicUnvan, 1, 3);
    izgara->addWidget(lists::etiket(sayfa, QStringLiteral("Özel Kodu")), 2, 2);
    izgara->addWidget(EditOzelKod, 2, 3);
    izgara->setColumnStretch(4, 1);
    izgara->setRowStretch(3, 1);

    sayfa = filtreSayfasi(QStringLiteral("TabSheetSiralama"), QStringLiteral("Sıralama"));
    RadioGroupSIRA = new QGroupBox(QStringLiteral("Sıralama"), sayfa);
    RadioGroupSIRA->setObjectName(QStringLiteral("RadioGroupSIRA"));
    // The button ids are the caption positions, 0 for "Bil. Cari Kodu" up to 4 for "Grubu". The id
    // goes into the query filter and into the settings file, so reordering the captions changes
    // what a saved number means.
    SiraSecimi = new QButtonGroup(RadioGroupSIRA);
    auto* siralar = new QHBoxLayout(RadioGroupSIRA);
    const QString basliklar[] = {QStringLiteral("Bil. Cari Kodu"), QStringLiteral("Adı"),
                                 QStringLiteral("Soyadı"), QStringLiteral("Tic. Ünvanı"), QStringLiteral("Grubu")};
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(basliklar[i], RadioGroupSIRA);
        SiraSecimi->addButton(r, i);
        siralar->addWidget(r);
    }
    CheckBoxSira = new QCheckBox(QStringLiteral("Sıralamayı Ters Çevir"), sayfa);
    CheckBoxSira->setObjectName(QStringLiteral("CheckBoxSira"));
    durumuSakla(CheckBoxSira);
    auto* siraDuzeni = new QVBoxLayout(sayfa);
    siraDuzeni->addWidget(RadioGroupSIRA);
    siraDuzeni->addWidget(CheckBoxSira);
    siraDuzeni->addStretch(1);

    TabSheetYetkili = filtreSayfasi(QStringLiteral("TabSheetYetkili"), QStringLiteral("Yetkili"));
    ComboKAYDEDEN = yaziliKutu(TabSheetYetkili, QStringLiteral("ComboKAYDEDEN"), 140);
    ComboDUZENLEYEN = yaziliKutu(TabSheetYetkili, QStringLiteral("ComboDUZENLEYEN"), 140);
    auto* yetkili = new QGridLayout(TabSheetYetkili);
    yetkili->addWidget(lists::etiket(TabSheetYetkili, QStringLiteral("Kaydeden")), 0, 0);
    yetkili->addWidget(ComboKAYDEDEN, 0, 1);
    yetkili->addWidget(lists::etiket(TabSheetYetkili, QStringLiteral("Düzenleyen")), 1, 0);
    yetkili->addWidget(ComboDUZENLEYEN, 1, 1);
    yetkili->setColumnStretch(2, 1);
    yetkili->setRowStretch(2, 1);

    // Field name and title of each column, in display order. The titles hold Turkish letters and
    // so are read as UTF-8, while the plain field names pass as Latin-1.
    static const char* const sutunlar[][2] = {
        {"KAYDEDEN", "Kaydeden"},       {"DUZENLEYEN", "Düzenleyen"},  {"ADI", "Adı"},
        {"SOYADI", "Soyadı"},           {"UNVANI", "Ticari Ünvanı"},   {"GRUBU", "Grubu"},
        {"OZEL_KOD", "Özel Kodu"},      {"KAYIT_TARIHI", "Kayıt Tarihi"}, {"TEL1", "Telefon"},
        {"EVTEL", "Ev Telefonu"},       {"CEPTEL", "Cep Telefonu"},    {"FAX", "Fax"},
        {"EMAIL", "E Mail"},            {"VERGI_DR", "Vergi Dairesi"}, {"VERGI_NO", "Vergi No"},
        {"BLCRKODU", "Bil. Kodu"}};
    auto& kolonlar = DBGrid1->Columns();
    // The columns are added and coloured as one batch; EndUpdate() must follow once the titles are
    // set.
    kolonlar.BeginUpdate();
    for (const auto& s : sutunlar)
        kolonlar.Add(QLatin1String(s[0]), QString::fromUtf8(s[1]));
    // The two user columns stand out by a red title. The lookup can give null, so a field taken
    // out of the table above is passed over.
    for (const char* alan : {"KAYDEDEN", "DUZENLEYEN"})
        if (auto* k = kolonlar.ColumnByField(QLatin1String(alan)))
            k->setTitleColor(kurs::components::colors::clRed);
    kolonlar.EndUpdate();
    F_CariKartlarF = this;
}

TF_CariKartlarF::~TF_CariKartlarF()
{
    // Reset when it still points here: a second form built before this one is destroyed has
    // already put its own address there and keeps it.
    if (F_CariKartlarF == this)
        F_CariKartlarF = nullptr;
}

bool TF_CariKartlarF::yoneticiMi() const
{
    // The comparison is case sensitive, so "sysdba" would not count as the administrator.
    return kurs::data::appContext().GirisKullaniciAdi == QLatin1String("SYSDBA");
}

CariListeFiltresi TF_CariKartlarF::filtre() const
{
    // The texts go on as typed, with no trimming or check of the key range here. checkedId() would
    // be -1 with no order chosen, which FormShow() prevents by checking one.
    CariListeFiltresi f;
    f.kodBaslangic = EditBLCRKODU1->text();
    f.kodBitis = EditBLCRKODU2->text();
    f.adi = EditAdi->text();
    f.soyadi = EditSoyadi->text();
    f.ozelKod = EditOzelKod->text();
    f.ticariUnvan = EditTicUnvan->text();
    f.grup = ComboBoxGrup->currentText();
    f.kaydeden = ComboKAYDEDEN->currentText();
    f.duzenleyen = ComboDUZENLEYEN->currentText();
    f.siralama = SiraSecimi->checkedId();
    f.tersSiralama = CheckBoxSira->isChecked();
    return f;
}

QStringList TF_CariKartlarF::sorguSatirlari() const
{
    return CariListeSorgusu(filtre());
}

void TF_CariKartlarF::Temizle()
{
    // Empties the criteria but leaves the order and its reversal as they stand.
    for (QLineEdit* e : {EditBLCRKODU1, EditBLCRKODU2, EditAdi, EditSoyadi, EditTicUnvan, EditOzelKod})
        e->clear();
    for (QComboBox* c : {ComboBoxGrup, ComboKAYDEDEN, ComboDUZENLEYEN}) {
        // Index -1 drops the chosen item and the empty edit text drops a typed one. Both matter
        // because filtre() reads the combo's text, not its index.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
}

void TF_CariKartlarF::FormShow()
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
    PageControl1->setCurrentIndex(0);
    if (D_Genel) {
        platform::db::DataSet& grup = D_Genel->CariGrup_Ds;
        // A group set that is already active is used with the rows it has.
        if (!grup.isActive())
            kurs::data::TabloAc(grup, QStringLiteral("CARIGRUP"), {}, QStringLiteral("GRUPADI"));
        kurs::ui::ComboDoldur(grup, QStringLiteral("GRUPADI"), ComboBoxGrup);
        // Starts with no group chosen, so that the first listing is not narrowed to whichever
        // group the fill left current.
        ComboBoxGrup->setCurrentIndex(-1);
    }
    kurs::ui::YetkiliAlanlariAyarla(ComboKAYDEDEN, ComboDUZENLEYEN, TabSheetYetkili, DBGrid1, yoneticiMi());
    for (QComboBox* c : {ComboKAYDEDEN, ComboDUZENLEYEN})
        c->setCurrentIndex(-1);
    const platform::files::IniFile ini(ayarDosyasi());
    // The default -1 marks a missing entry. The range test below also catches a number with no
    // button: a saved 3 checks "Tic. Ünvanı", while 7 falls back to 0, "Bil. Cari Kodu".
    const int sira = ini.readInteger(objectName(), kSiraAnahtari, -1);
    // With none chosen before, the list goes by the account key.
    if (QAbstractButton* r = SiraSecimi->button(sira >= 0 && sira < 5 ? sira : 0))
        r->setChecked(true);
    // With designed reports the print button gets a menu and the special report button is hidden.
    // YazdirClick() and YazdirKisayolu() test the same condition, so the three must change
    // together.
    if (D_Genel && D_Genel->DizaynliRaporlar()) {
        ToolButtonOzelRapor->hide();
        kurs::components::YazdirMenusuBagla(ToolButtonYazdir);
    }
    EditAdi->setFocus();
}

void TF_CariKartlarF::izgaraOzellestirildi()
{
    // Applies the administrator rule to the page and grid again after the columns were customised.
    // The combos are passed as null because FormShow() has dealt with them.
    kurs::ui::YetkiliAlanlariAyarla(nullptr, nullptr, TabSheetYetkili, DBGrid1, yoneticiMi());
    TListeFormu::izgaraOzellestirildi();
}

void TF_CariKartlarF::kapanirken()
{
    // The file is loaded first and one entry is changed in it, then save() writes it. This comes
    // before the base's own closing work.
    platform::files::IniFile ini(ayarDosyasi());
    ini.writeInteger(objectName(), kSiraAnahtari, SiraSecimi->checkedId());
    ini.save();
    TListeFormu::kapanirken();
}

// Shows the card of the current row. The card has no parameter for the account: it shows the
// record Cari_Ds stands on, so locating must succeed before it opens.
void TF_CariKartlarF::KartiAc()
{
    if (!listeDoluMu()) {
        kurs::data::BilgiMesaji(kurs::lists::kListeBosMesaji);
        return;
    }
    platform::db::DataSet& liste = *VeriKumesi();
    // The key is kept as a value because the list is read again below, which loses the row.
    const QVariant kod = liste.fieldValue(kAnahtar);
    platform::db::DataSet& cari = D_Genel->Cari_Ds;
    if (!cari.isActive())
        kurs::data::TabloAc(cari, QStringLiteral("CARI"), {}, kAnahtar);
    // A card opens only on the account that was chosen: one added since the
    // rows were read is read again, one deleted since opens nothing.
    if (!cari.locate(kAnahtar, kod)) {
        cari.refresh();
        if (!cari.locate(kAnahtar, kod)) {
            kurs::data::BilgiMesaji(kCariBulunamadi);
            return;
        }
    }
    kurs::ui::FormuModalGoster(K_CariF, this);
    // The card may have changed the account, so the rows are read anew and the cursor is put back
    // on its key. An account that no longer fits the filter is simply not found, and the result is
    // ignored.
    Filtrele();
    liste.locate(kAnahtar, kod);
}

void TF_CariKartlarF::YazdirClick()
{
    // Under the print menu the button drops the menu instead.
    if (D_Genel && D_Genel->DizaynliRaporlar())
        return;
    // The report service may be unset, and then the click does nothing.
    if (const auto& yukle = kurs::lists::listeHizmetleri().ozelRaporYukle)
        yukle(kurs::data::DizaynDizini() + QStringLiteral("CARIKARTLAR.RAP"), 0, 0);
}

void TF_CariKartlarF::YazdirKisayolu()
{
    // YazdirClick() returns at once under designed reports, so the shortcut has to open the menu
    // itself; otherwise it prints as the button does.
    if (D_Genel && D_Genel->DizaynliRaporlar())
        kurs::components::YazdirMenusunuAc(ToolButtonYazdir, kRaporYeri);
    else
        YazdirClick();
}

} // namespace kurs::accounting
