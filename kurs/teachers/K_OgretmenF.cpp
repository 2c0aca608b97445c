/*
 * Builds the teacher card's pages over the shared teacher data set and handles its search,
 * timetable print and photograph buttons. The constructor binds every page to that data set and
 * opens it if needed; the first show then fills the lesson lists and applies the user's rights.
 * The controls read and write the current row themselves, so the handlers mostly check that a row
 * exists and pass the work on. Search, camera and picture viewer are reached through static
 * routines that can be replaced, and the photograph and file actions need the file module to be
 * present.
 */
#include "kurs/teachers/K_OgretmenF.h"
#include "kurs/teachers/search/A_OgretmenAraF.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/rules/OgretmenKurallari.h"
#include "kurs/forms/TarihOnayi.h"
#include "kurs/students/photo/FotoFormlari.h"
#include "kurs/students/photo/FotoKaydi.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "kurs/ui/windows/TamEkranGosterimi.h"
#include "platform/db/DataSet.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::teachers {

using kurs::components::TDBMemo;
using kurs::data::D_Dosya;
using kurs::data::D_Genel;
using platform::db::DataSet;

TK_OgretmenF* K_OgretmenF = nullptr;

// These routines are static, so replacing one changes it for every card. An empty one is allowed:
// the handlers test it before the call and then do nothing.
std::function<bool(QWidget*, qint64&)> TK_OgretmenF::AramaRutini = OgretmenAra;
std::function<void(QWidget*)> TK_OgretmenF::FotoCekRutini = [](QWidget*) {
    kurs::students::photo::FotoCekGoster(
        platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
};
std::function<void(QWidget*, const QPixmap&)> TK_OgretmenF::FotoGosterRutini = [](QWidget*, const QPixmap& resim) {
    kurs::ui::ShowPicture(resim, kurs::data::ProgramBasligi());
};

namespace {

const QString kTablo = QStringLiteral("OGRETMEN");
const QString kAnahtar = QStringLiteral("BLOGRETKODU");

using platform::text::U;

// Gives the current teacher's key as text, or an empty text when the key is null, zero or
// negative. A key of 42 gives "42" and a new row without a number gives "", which ResimEkleClick
// takes as not saved yet.
QString anahtarMetni()
{
    const QVariant v = D_Genel->Ogretmen_Ds.fieldValue(kAnahtar);
    return v.isNull() || v.toLongLong() <= 0 ? QString() : QString::number(v.toLongLong());
}

} // namespace

TK_OgretmenF::TK_OgretmenF(QWidget* parent)
    : TKayitKartiF(kurs::data::kOgretmenKarti, U("Öğretmen Kayıt"),
                   kurs::forms::KartVerisi{D_Genel->Ogretmen_Ds, D_Genel->dataSource(QStringLiteral("Ogretmen_S")),
                                           kTablo, kAnahtar},
                   parent)
{
    // Must be set before Dosyalar is built below, because the text is handed over there.
    KayitTamamlaMesaji = kurs::students::photo::kOgretmenKaydiYokMesaji;
    KayitBul->setObjectName(QStringLiteral("ToolButton1"));

    ToolButton2 = new kurs::components::TVnWinButton(this);
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    ToolButton2->setText(QStringLiteral("Ders Prog."));
    ToolButton2->setFixedHeight(30);
    ToolButton2->setMinimumWidth(100);
    connect(ToolButton2, &QAbstractButton::clicked, this, [this] { ToolButton2Click(); });
    // Inserting at the index of KayitBul puts the button just before it in the bar.
    AltCubuk->insertWidget(AltCubuk->indexOf(KayitBul), ToolButton2);
    yetkiyeBagla(ToolButton2, QStringLiteral("OGRT_KAYIT_DERS_PRG"));

    TabSheet1 = sayfaBilgiler();
    TabSheetNot = sayfaNotlar();
    TabSheetDers = sayfaDersler();
    // The row check and the key are passed as functions, so they are evaluated when a file action
    // runs and follow the teacher shown at that moment. A key read here once would stay that of
    // the first teacher.
    Dosyalar = new kurs::students::photo::TKartDosyalari(
        {QStringLiteral("OGRT_"), QStringLiteral("OGRT_DOSYA_EKLE"), QStringLiteral("OGRT_DOSYA_DUZENLE"),
         [this] { return KayitVarMi(); }, [] { return anahtarMetni(); }, KayitTamamlaMesaji},
        this);
    TabSheetDosya = Dosyalar->sayfaKur();
    // The order of these calls is the order of the tabs, and FormShow selects index 0, so the
    // teacher details have to come first. The lesson and file pages also name the right needed to
    // see them.
    sayfaEkle(TabSheet1, U("Öğretmen Bilgileri"));
    sayfaEkle(TabSheetNot, QStringLiteral("Notlar"));
    sayfaEkle(TabSheetDers, U("Verdiği Dersler"), QStringLiteral("OGRT_KAYIT_VERDERS_GORME"));
    sayfaEkle(TabSheetDosya, QStringLiteral("Dosyalar"), QStringLiteral("OGRT_DOSYA_GOR"));
    resize(820, 560);

    DataSet& ogretmen = VeriKumesi();
    // A data set that is already open is left alone, so the card starts on the row it stands on.
    if (!ogretmen.isActive())
        kurs::data::TabloAc(ogretmen, kTablo, {}, kAnahtar);
    K_OgretmenF = this;
}

TK_OgretmenF::~TK_OgretmenF()
{
    // Clears the global pointer only if it still means this card; a card created later may have
    // taken it over, and its pointer must survive.
    if (K_OgretmenF == this)
        K_OgretmenF = nullptr;
}

// Lays out the details page as a grid of captions and bound controls, with the photograph panel to
// its right. The small helpers below keep naming, binding and placing the same for all fields.
QWidget* TK_OgretmenF::sayfaBilgiler()
{
    platform::db::DataSource* kaynak = VeriKaynagi();
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabSheet1"));
    auto* izgara = new QGridLayout;
    int satir = 0;
    // Adds one captioned row, with two controls side by side when a second is given, as for bank
    // and account. The row counter is shared by reference, so the order of the calls is the order
    // on screen.
    const auto ekle = [&](const QString& baslik, QWidget* kontrol, QWidget* ikinci = nullptr) {
        izgara->addWidget(new QLabel(baslik, sayfa), satir, 0, Qt::AlignTop);
        if (ikinci) {
            auto* yan = new QHBoxLayout;
            yan->addWidget(kontrol, 1);
            yan->addWidget(ikinci, 1);
            izgara->addLayout(yan, satir, 1);
        } else {
            izgara->addWidget(kontrol, satir, 1);
        }
        ++satir;
    };
    // Names the control from prefix and field, so "DBEdit" and "ADI" give "DBEditADI", and binds
    // it to the teacher row. It returns the pointer with its own type, so the call can be nested
    // and type-specific setters still work.
    const auto bagla = [&](auto* kontrol, const char* onEk, const char* alan) {
        kontrol->setObjectName(QLatin1String(onEk) + QLatin1String(alan));
        kontrol->setDataSource(kaynak);
        kontrol->setDataField(QLatin1String(alan));
        return kontrol;
    };
    const auto edit = [&](const char* alan) { return bagla(new kurs::components::TDBEdit(sayfa), "DBEdit", alan); };
    const auto ders = [&](const char* alan) {
        auto* c = bagla(new kurs::components::TDBComboBox(sayfa), "DBCombo", alan);
        // Editable, so a lesson that is not in the list can still be held; FormShow fills the
        // list.
        c->setEditable(true);
        return c;
    };
    DBTextBLOGRETKODU = bagla(new kurs::components::TDBText(sayfa), "DBText", "BLOGRETKODU");
    ekle(QStringLiteral("Bil. Kodu"), DBTextBLOGRETKODU);
    ekle(U("Adı"), edit("ADI"));
    ekle(U("Soyadı"), edit("SOYADI"));
    ekle(U("Branşı"), edit("BRANSI"));
    DBComboDERS1 = ders("DERS1");
    DBComboDERS2 = ders("DERS2");
    DBComboDERS3 = ders("DERS3");
    ekle(U("Verdiği Ders 1"), DBComboDERS1);
    ekle(U("Verdiği Ders 2"), DBComboDERS2);
    ekle(U("Verdiği Ders 3"), DBComboDERS3);
    ekle(U("Öğrenim Durumu"), edit("OGRENIM"));
    ekle(U("Mezun Olduğu Okul"), edit("MEZUNIYET"));
    ekle(QStringLiteral("Ev Telefonu"), edit("EVTEL"));
    ekle(QStringLiteral("Cep Telefonu"), edit("CEPTEL"));
    auto* adres = bagla(new TDBMemo(sayfa), "DBMemo", "ADRES");
    adres->setFixedHeight(48);
    ekle(QStringLiteral("Adresi"), adres);
    ekle(QStringLiteral("E Mail"), edit("EMAIL"));
    ekle(QStringLiteral("Banka - Hesap 1"), edit("BANKA1"), edit("HESAP1"));
    ekle(QStringLiteral("Banka - Hesap 2"), edit("BANKA2"), edit("HESAP2"));
    auto* dogum = new kurs::components::TDBDateEdit(sayfa);
    dogum->setTarihOnayi(kurs::forms::tarihOnayi(kurs::components::TarihTuru::DogumTarihi));
    ekle(U("Doğum Tarihi"), bagla(dogum, "DBDateEdit", "DOGUMTARIHI"));
    auto* aciklama = bagla(new TDBMemo(sayfa), "DBMemo", "ACIKLAMA");
    aciklama->setFixedHeight(48);
    ekle(U("Açıklama"), aciklama);
    izgara->setColumnStretch(1, 1);
    // The counter now points one past the last row; stretching that empty row takes up spare
    // height and keeps the fields together at the top.
    izgara->setRowStretch(satir, 1);

    Foto = kurs::students::photo::fotoPaneliKur(sayfa);
    connect(Foto.BtnResimEkle, &QAbstractButton::clicked, this, [this] { ResimEkleClick(); });
    connect(Foto.BtnResimKaldir, &QAbstractButton::clicked, this, [this] { ResimKaldirClick(); });
    connect(Foto.BtnResimGoster, &QAbstractButton::clicked, this, [this] { ResimGosterClick(); });
    connect(Foto.BtnFotoCek, &QAbstractButton::clicked, this, [this] { FotoCekClick(); });
    // Double clicks on the picture are caught in eventFilter, which depends on this registration.
    Foto.Image1->installEventFilter(this);
    Foto.yerlesim->addStretch(1);

    // The grid and the photo layout have no owner until they are added here; the outer layout
    // belongs to the page and takes them with it.
    auto* ana = new QHBoxLayout(sayfa);
    ana->addLayout(izgara, 1);
    ana->addLayout(Foto.yerlesim);
    return sayfa;
}

QWidget* TK_OgretmenF::sayfaNotlar()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabSheetNot"));
    auto* memo = new TDBMemo(sayfa);
    memo->setObjectName(QStringLiteral("DBMemoNOT1"));
    memo->setDataSource(VeriKaynagi());
    memo->setDataField(QStringLiteral("NOT1"));
    auto* l = new QVBoxLayout(sayfa);
    l->addWidget(memo);
    return sayfa;
}

QWidget* TK_OgretmenF::sayfaDersler()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabSheetDers"));
    DersGrid = new kurs::components::TVNRXDBGrid(sayfa);
    DersGrid->setObjectName(QStringLiteral("DersGrid"));
    DersGrid->setReadOnly(true);
    for (const auto& [alan, baslik] : QList<std::pair<const char*, const char*>>{{"SINIFKODU", "Sınıf"},
                                                                               {"DERSADI", "Ders"},
                                                                               {"GRUPADI", "Grup"},
                                                                               {"GUNSTR", "Günü"},
                                                                               {"BASLAMASAATI", "Başlama Saati"},
                                                                               {"BITISSAATI", "Bitiş Saati"},
                                                                               {"DERSLIK", "Derslik"},
                                                                               {"BASLAMATARIHI", "Başlama Tarihi"}})
        DersGrid->Columns().Add(QLatin1String(alan), U(baslik), 100);
    // The source is looked up by the data set's object name with "_S" added, so renaming the data
    // set object alone would break the link.
    DersGrid->setDataSource(D_Genel->dataSource(D_Genel->DersProg_Q.objectName() + QStringLiteral("_S")));
    kurs::components::IzgaraMenusuBagla(DersGrid);
    auto* l = new QVBoxLayout(sayfa);
    l->addWidget(DersGrid);
    return sayfa;
}

kurs::data::ResimAlani* TK_OgretmenF::dosyaOnizlemesi()
{
    // The label is looked up by name on each call and wrapped in a member. The returned pointer
    // therefore stays valid as long as the card, but its content is replaced by the next call.
    m_onizlemeResmi = kurs::ui::EtiketResmi(findChild<QLabel*>(kurs::data::kDosyaOnizleme));
    return &m_onizlemeResmi;
}

kurs::data::ResimAlani* TK_OgretmenF::fotograf()
{
    m_fotografResmi = kurs::ui::EtiketResmi(findChild<QLabel*>(kurs::data::kFotograf));
    return &m_fotografResmi;
}

void TK_OgretmenF::showEvent(QShowEvent* event)
{
    TKayitKartiF::showEvent(event);
    // Qt sends a show event each time the window appears again, but the setup must run once: a
    // second run would throw the user back to the first tab. The flag is set before the call, so a
    // show event during setup does not start it again.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TK_OgretmenF::FormShow()
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
    // The teacher row may have become current before this card existed, so the scroll rule is run
    // by hand to bring lessons, files and photograph in line with it.
    kurs::data::Ogretmen_DsAfterScroll(*D_Genel);
    QStringList dersler;
    kurs::data::KayitTuruListesi(dersler, QStringLiteral("D"), false);
    for (kurs::components::TDBComboBox* c : {DBComboDERS1, DBComboDERS2, DBComboDERS3}) {
        // Clearing an editable combo box also empties its text, and adding items to an empty one
        // selects the first. The text is therefore saved before and put back after, or the row's
        // lesson would be shown wrongly.
        const QString yazili = c->currentText();
        c->clear();
        c->addItems(dersler);
        c->setEditText(yazili);
    }
    PageControl1->setCurrentIndex(0);
    yetkileriUygula();
    // Deleting files has a right of its own, so only the delete button is hidden here and the rest
    // of the navigator stays.
    if (!kurs::data::YetkiVarMi(QStringLiteral("OGRT_DOSYA_SILME")))
        Dosyalar->DosyaNavigator->setButtonVisible(kurs::components::nbDelete, false);
}

bool TK_OgretmenF::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the handling of the double click here; other events go on to the base
    // class.
    if (watched == Foto.Image1 && event->type() == QEvent::MouseButtonDblClick) {
        ResimEkleClick();
        return true;
    }
    return TKayitKartiF::eventFilter(watched, event);
}

// Needs an open data set with at least one row. It shows a message when there is none, so call it
// only in answer to a user action, not as a silent test.
bool TK_OgretmenF::KayitVarMi()
{
    const DataSet& ds = D_Genel->Ogretmen_Ds;
    if (ds.isActive() && !ds.isEmpty())
        return true;
    kurs::data::BilgiMesaji(kurs::data::MesajCevir(kOgretmenKayitYokMesaji));
    return false;
}

void TK_OgretmenF::KayitBulClick()
{
    DataSet& ds = D_Genel->Ogretmen_Ds;
    // The row being edited has to be settled before the search may move the card to another
    // teacher; otherwise the card stays where it is.
    if (!kayitTamamMi())
        return;
    qint64 secilen = 0;
    if (!AramaRutini || !AramaRutini(this, secilen))
        return;
    kurs::data::TabloAc(ds, kTablo, {}, kAnahtar);
    // The search gives only a key, so the card gets to the chosen teacher by moving the reopened
    // data set to it. The bound controls then follow the row.
    ds.locate(kAnahtar, secilen);
}

void TK_OgretmenF::ToolButton2Click()
{
    // A value being typed is taken over before the print reads the row.
    if (QWidget* odak = focusWidget()) {
        // Moving the focus away makes the edit hand over its value; moving it back at once keeps
        // the user's place.
        ToolButton2->setFocus();
        odak->setFocus();
    }
    kurs::components::YazdirMenusunuAc(ToolButton2, kDersProgramiYeri);
}

kurs::students::photo::FotoSahibi TK_OgretmenF::fotoSahibi() const
{
    // Ties the photo routines to the teacher table: its data set, key field and name prefix, plus
    // a refresh to run so that the card shows the changed photograph.
    return {&D_Genel->Ogretmen_Ds, kAnahtar, QStringLiteral("OGRETMEN_"),
            [] { kurs::data::Ogretmen_DsAfterScroll(*D_Genel); }};
}

void TK_OgretmenF::ResimEkleClick()
{
    if (!KayitVarMi() || !D_Dosya)
        return;
    // A teacher not saved yet has no key to own a photo.
    if (anahtarMetni().isEmpty()) {
        kurs::data::BilgiMesaji(KayitTamamlaMesaji);
        return;
    }
    // An empty path means no file was chosen, and the present photograph is kept.
    const QString secilen = kurs::students::photo::ResimDosyasiSec(this);
    if (!secilen.isEmpty())
        kurs::students::photo::FotoDosyasiniKaydet(secilen, fotoSahibi(), *D_Dosya);
}

void TK_OgretmenF::ResimKaldirClick()
{
    // The question comes last, so the user is not asked to confirm a removal when there is no row
    // or no file module.
    if (KayitVarMi() && D_Dosya && kurs::students::photo::ResmiKaldirSor())
        kurs::students::photo::FotografiKaldir(fotoSahibi(), *D_Dosya);
}

void TK_OgretmenF::ResimGosterClick()
{
    // The viewer gets the pixmap already held by the card, so the picture is not loaded a second
    // time.
    if (kurs::students::photo::ResimVarMi(D_Genel->Ogretmen_Ds) && FotoGosterRutini)
        FotoGosterRutini(this, Foto.Image1->pixmap());
}

void TK_OgretmenF::FotoCekClick()
{
    if (KayitVarMi() && FotoCekRutini)
        FotoCekRutini(this);
}

void OgretmenKartiGoster(QWidget* parent)
{
    kurs::ui::FormuModalGoster(K_OgretmenF, parent);
}

} // namespace kurs::teachers
