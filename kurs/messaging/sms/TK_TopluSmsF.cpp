/*
 * Collects SMS recipients in the in-memory table RxSms_Ds, previews a personalised message and
 * hands the list over for sending. The filter pages are gathered into a TopluSmsFiltresi, turned
 * into a query on D_Genel's OgrenciAra2_Ds and copied row by row by ListeAktar, which prefers the
 * open balance list as its source. Rows can also be typed in through TK_NumaraF or loaded from a
 * file. Table hooks and the textChanged signal keep the count and the sample message current, and
 * sending reads the table, the message box and the chosen number owner.
 */
#include "kurs/messaging/sms/TK_TopluSmsF.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "kurs/components/buttons/VnSpeedButton.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/lists/RadioGrubu.h"
#include "kurs/messaging/sms/SmsGonderici.h"
#include "kurs/messaging/sms/SmsTablolari.h"
#include "kurs/messaging/sms/TK_MesajSablonF.h"
#include "kurs/messaging/sms/TK_NumaraF.h"
#include "kurs/ui/windows/BeklemePaneli.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/files/RecordCodec.h"
#include "platform/text/FloatFormat.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::messaging::sms {

// Set by the constructor and cleared by the destructor. TK_NumaraF reaches the table and its data
// source through this pointer and tests it for null first.
TK_TopluSmsF* K_TopluSmsF = nullptr;

namespace {

using kurs::lists::etiket;
using kurs::lists::satirKutusu;
using kurs::lists::tarihKutusu;
using kurs::lists::tarihDegeri;
using kurs::lists::yaziliKutu;
using platform::db::AbstractDataSet;

const QString kDosyaSuzgeci = QStringLiteral("SMS Listesi (*.sms)");
// Stored colours are 0x00BBGGRR: light green (174, 255, 215) and light red (255, 202, 202).
constexpr kurs::components::TColor kGecerliRenk = 174 | 255 << 8 | 215 << 16;
// Shifts bind tighter than the ORs, so no brackets are needed: 255 stays in the low byte and the
// two 202s move up, giving 0x00CACAFF.
constexpr kurs::components::TColor kGecersizRenk = 255 | 202 << 8 | 202 << 16;

// The button belongs to sahip through Qt's parent link, so nobody deletes it by hand. The object
// name is set from ad, which the callers keep equal to the member's name.
QToolButton* arac(QWidget* sahip, const char* ad, const QString& metin)
{
    auto* b = new QToolButton(sahip);
    b->setObjectName(QString::fromLatin1(ad));
    b->setText(metin);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// A null or invalid QVariant converts to an empty string, so callers can copy or compare the
// result without a separate null test.
QString alanMetni(const AbstractDataSet& ds, const char* alan)
{
    return ds.fieldValue(QLatin1String(alan)).toString();
}

// The open balance list's rows, when that list is open.
AbstractDataSet* bakiyeListesiSatirlari()
{
    // The list is found at run time by form type and by the child's object name, with no
    // compile-time tie to its class. If either name changes there, this returns null and
    // ListeAktar falls back to the query.
    QObject* form = platform::ui::OpenFormRegistry::findOfType(kBakiyeListesi);
    return form ? form->findChild<AbstractDataSet*>(QStringLiteral("Arama_Q")) : nullptr;
}

} // namespace

TK_TopluSmsF::TK_TopluSmsF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("K_TopluSmsF"));
    setWindowTitle(QStringLiteral("Toplu SMS Gönder"));
    // Published before the rest is built, so the global is already valid for anything opened from
    // this form.
    K_TopluSmsF = this;

    RxSms_Ds = new platform::db::MemoryTable(this);
    RxSms_Ds->setObjectName(QStringLiteral("RxSms_Ds"));
    aliciTablosunuKur(*RxSms_Ds);
    RxSms_Ds->field(QStringLiteral("GONDER"))->setDisplayValues(QStringLiteral("X;"));
    // Posting and deleting change the number of rows, so both rewrite the count. Moving to another
    // row changes whose name goes into the sample, so scrolling rewrites the preview.
    RxSms_Ds->afterPost = [this](AbstractDataSet&) { sayiyiYaz(); };
    RxSms_Ds->afterDelete = [this](AbstractDataSet&) { sayiyiYaz(); };
    RxSms_Ds->afterScroll = [this](AbstractDataSet&) { ornekMesajiYaz(); };
    RxSms_Ds->open();
    RxSms_S = new platform::db::DataSource(RxSms_Ds, this);
    RxSms_S->setObjectName(QStringLiteral("RxSms_S"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(sayfaFiltre1(), QStringLiteral("Filtre 1"));
    PageControl1->addTab(sayfaFiltre2(), QStringLiteral("Filtre 2"));
    PageControl1->addTab(sayfaSiralama(), QStringLiteral("Sıralama"));

    IQGrapFiltrele = arac(this, "IQGrapFiltrele", QStringLiteral("Aktar"));
    IQGrapFiltrele->setShortcut(QKeySequence(Qt::Key_F2));
    IQGrapHepsi = arac(this, "IQGrapHepsi", QStringLiteral("Hepsi"));
    IQGrapHepsi->setShortcut(QKeySequence(Qt::Key_F3));
    IQGrapTemizle = arac(this, "IQGrapTemizle", QStringLiteral("Temizle"));
    IQGrapTemizle->setToolTip(QStringLiteral("Temizle (Alt+T)"));
    IQGrapTemizle->setShortcut(QKeySequence(QStringLiteral("Alt+T")));
    connect(IQGrapFiltrele, &QToolButton::clicked, this, [this] { IQGrapFiltreleClick(); });
    connect(IQGrapHepsi, &QToolButton::clicked, this, [this] { IQGrapHepsiClick(); });
    connect(IQGrapTemizle, &QToolButton::clicked, this, [this] { Temizle(); });

    DBGrid1 = new kurs::components::TVNRXDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(RxSms_S);
    // The grid itself takes no typing. Rows change through the double click on GONDER below and
    // through the TK_NumaraF dialog, which both go through edit and post on the table.
    DBGrid1->setReadOnly(true);
    {
        // The #1, #2 and #7 in the headings tell the user which placeholder in the message stands
        // for which column. They have to stay in step with the arguments passed in
        // OzelMesajOlustur.
        auto& c = DBGrid1->Columns();
        c.BeginUpdate();
        c.Add(QStringLiteral("GONDER"), QStringLiteral("X"), 24);
        c.Add(QStringLiteral("ADI"), QStringLiteral("Adı (#1)"));
        c.Add(QStringLiteral("SOYADI"), QStringLiteral("Soyadı (#2)"));
        c.Add(QStringLiteral("GSM"), QStringLiteral("Gsm No"));
        c.Add(QStringLiteral("DUZGUNCEPTEL"), QStringLiteral("Düzeltilmiş Gsm No"));
        c.Add(QStringLiteral("MESAJ"), QStringLiteral("Açıklama (#7)"));
        c.Add(QStringLiteral("GSMAnne"), QStringLiteral("Anne GSM No"));
        c.Add(QStringLiteral("GSMAnneDuzgun"), QStringLiteral("Anne GSM No Düzgün"));
        c.Add(QStringLiteral("GSMBaba"), QStringLiteral("Baba GSM No"));
        c.Add(QStringLiteral("GSMBabaDuzgun"), QStringLiteral("Baba GSM No Düzgün"));
        c.EndUpdate();
    }
    // Colours a row by the number that would be used for the selected owner. The array is indexed
    // by the owner's value, so its order must match the items of ComboGSMSahibi: 0 takes
    // GSMAnneDuzgun, 1 takes GSMBabaDuzgun and 2 takes DUZGUNCEPTEL. Highlighted cells keep their
    // own colours.
    DBGrid1->OnGetCellParams = [this](kurs::components::TVNRXDBGrid&, kurs::components::TGridCellParams& p) {
        if (p.Highlight)
            return;
        const char* alanlar[] = {"GSMAnneDuzgun", "GSMBabaDuzgun", "DUZGUNCEPTEL"};
        const QString numara = p.value(QLatin1String(alanlar[int(gsmSahibi())])).toString();
        // An empty corrected number and one made of question marks both count as unusable. The
        // test is on the corrected column, not on the number as typed.
        if (numara == QStringLiteral("????????????") || numara.isEmpty())
            p.Background = kGecersizRenk;
        else
            p.Background = kGecerliRenk;
    };
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        // The view's column number is translated to the grid's own column before the field name is
        // compared, so the toggle depends on the field and not on a fixed position.
        const auto* c = DBGrid1->Columns().Items(DBGrid1->columnOfViewColumn(i.column()));
        if (c && c->FieldName() == QLatin1String("GONDER"))
            GonderDegistir();
    });

    Button1 = arac(this, "Button1", QStringLiteral("Yeni Numara Ekle"));
    Button4 = arac(this, "Button4", QStringLiteral("Duzenle"));
    Button3 = arac(this, "Button3", QStringLiteral("Sil"));
    connect(Button1, &QToolButton::clicked, this, [this] { YeniNumaraClick(); });
    connect(Button4, &QToolButton::clicked, this, [this] { DuzenleClick(); });
    connect(Button3, &QToolButton::clicked, this, [this] { SilClick(); });

    MemoMesajMetni = new QPlainTextEdit(this);
    MemoMesajMetni->setObjectName(QStringLiteral("MemoMesajMetni"));
    MemoMesajMetni->setPlainText(QStringLiteral("SAYIN #1 #2 BU BIR DENEME \nMESAJIDIR."));
    LabelMesajUzunlugu = etiket(this, QString(), QStringLiteral("LabelMesajUzunlugu"));
    MemoOrnekMesaj = new QPlainTextEdit(this);
    MemoOrnekMesaj->setObjectName(QStringLiteral("MemoOrnekMesaj"));
    MemoOrnekMesaj->setReadOnly(true);
    LabelMesajUzunlugu2 = etiket(this, QString(), QStringLiteral("LabelMesajUzunlugu2"));
    connect(MemoMesajMetni, &QPlainTextEdit::textChanged, this, [this] { ornekMesajiYaz(); });

    ComboGSMSahibi = new QComboBox(this);
    ComboGSMSahibi->setObjectName(QStringLiteral("ComboGSMSahibi"));
    // The item order is a contract: gsmSahibi() casts the index straight to GsmSahibi, and the row
    // colouring uses the same number as an array index. A new or moved item needs both changed.
    ComboGSMSahibi->addItems({QStringLiteral("Anne"), QStringLiteral("Baba"), QStringLiteral("Kendisi")});
    ComboGSMSahibi->setCurrentIndex(int(GsmSahibi::Kendisi));
    // Another owner alters no data, just which number decides the colour. A repaint of the
    // viewport is enough, because the colour callback reads the combo again.
    connect(ComboGSMSahibi, &QComboBox::currentIndexChanged, this, [this] { DBGrid1->viewport()->update(); });
    Button2 = new kurs::components::TVnSpeedButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setText(QStringLiteral("Gonder"));
    connect(Button2, &QToolButton::clicked, this, [this] { VnSpeedButton1Click(); });

    ToolListeyiKaydet = arac(this, "ToolListeyiKaydet", QStringLiteral("Listeyi Kaydet"));
    ToolListeYukle = arac(this, "ToolListeYukle", QStringLiteral("Liste Yükle"));
    ToolListeyiTemizle = arac(this, "ToolListeyiTemizle", QStringLiteral("Listeyi Temizle"));
    ToolSablonlar = arac(this, "ToolSablonlar", QStringLiteral("Şablonlar"));
    ToolKapat = arac(this, "ToolKapat", QStringLiteral("Kapat"));
    connect(ToolListeyiKaydet, &QToolButton::clicked, this, [this] { ListeyiKaydetClick(); });
    connect(ToolListeYukle, &QToolButton::clicked, this, [this] { ListeYukleClick(); });
    connect(ToolListeyiTemizle, &QToolButton::clicked, this, [this] { ListeyiTemizleClick(); });
    connect(ToolSablonlar, &QToolButton::clicked, this, [this] { SablonlarClick(); });
    // Closing needs no handler of its own: the button carries the modal result, and it is also
    // registered as the dialog's cancel button.
    setButtonResult(ToolKapat, platform::ui::mrCancel);
    setCancelButton(ToolKapat);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBaslik = new QLabel(QStringLiteral(" Listelenen Kayıt Sayısı  "), StatusBar1);
    StatusSayi = new QLabel(StatusBar1);
    StatusSayi->setObjectName(QStringLiteral("StatusSayi"));
    BtnKAYIT_SAYI = arac(StatusBar1, "BtnKAYIT_SAYI", QStringLiteral("?"));
    connect(BtnKAYIT_SAYI, &QToolButton::clicked, this, [this] { KayitSayiClick(); });
    StatusBar1->addWidget(StatusBaslik);
    StatusBar1->addWidget(StatusSayi, 1);
    StatusBar1->addWidget(BtnKAYIT_SAYI);
    DBGrid1->setStatusBar(StatusBar1);

    auto* arac1 = new QHBoxLayout;
    for (QToolButton* b : {ToolListeyiKaydet, ToolListeYukle, ToolListeyiTemizle, ToolSablonlar})
        arac1->addWidget(b);
    arac1->addStretch(1);
    arac1->addWidget(ToolKapat);
    auto* filtreDugmeleri = new QVBoxLayout;
    filtreDugmeleri->addWidget(IQGrapFiltrele);
    filtreDugmeleri->addWidget(IQGrapHepsi);
    filtreDugmeleri->addWidget(IQGrapTemizle);
    filtreDugmeleri->addStretch(1);
    auto* ust = new QHBoxLayout;
    ust->addWidget(PageControl1, 1);
    ust->addLayout(filtreDugmeleri);
    auto* satirDugmeleri = new QHBoxLayout;
    satirDugmeleri->addWidget(Button1);
    satirDugmeleri->addWidget(Button4);
    satirDugmeleri->addWidget(Button3);
    satirDugmeleri->addStretch(1);
    auto* mesaj = new QGridLayout;
    mesaj->addWidget(etiket(this, QStringLiteral("Mesaj Metni")), 0, 0);
    mesaj->addWidget(LabelMesajUzunlugu, 0, 1);
    mesaj->addWidget(MemoMesajMetni, 1, 0, 1, 2);
    mesaj->addWidget(etiket(this, QStringLiteral("Ornek Mesaj")), 0, 2);
    mesaj->addWidget(LabelMesajUzunlugu2, 0, 3);
    mesaj->addWidget(MemoOrnekMesaj, 1, 2, 1, 2);
    auto* gonder = new QVBoxLayout;
    gonder->addWidget(etiket(this, QStringLiteral("Mesaj Kime Gönderilsin")));
    gonder->addWidget(ComboGSMSahibi);
    gonder->addWidget(Button2);
    gonder->addStretch(1);
    mesaj->addLayout(gonder, 1, 4);
    auto* govde = new QVBoxLayout(this);
    govde->addLayout(arac1);
    govde->addLayout(ust);
    govde->addLayout(satirDugmeleri);
    // The recipients take the room; the two message boxes stay a few lines high.
    DBGrid1->setMinimumHeight(200);
    MemoMesajMetni->setMaximumHeight(140);
    MemoOrnekMesaj->setMaximumHeight(140);
    govde->addWidget(DBGrid1, 1);
    govde->addLayout(mesaj);
    govde->addWidget(StatusBar1);
    setWindowState(Qt::WindowMaximized);
    resize(900, 640);
    // By now the boxes and labels exist, so the first preview and the first count can be written.
    // Later updates come from the hooks and signals.
    ornekMesajiYaz();
    sayiyiYaz();
}

TK_TopluSmsF::~TK_TopluSmsF()
{
    // A newer instance may already have taken over the global, so it is cleared just when it still
    // points here.
    if (K_TopluSmsF == this)
        K_TopluSmsF = nullptr;
    // The table is a child object and is destroyed after this body has run. The hooks capture this
    // and write to labels and boxes, so they are removed while those still exist.
    RxSms_Ds->afterPost = nullptr;
    RxSms_Ds->afterDelete = nullptr;
    RxSms_Ds->afterScroll = nullptr;
}

// The page starts without a parent; addTab in the constructor takes ownership of it. The boxes
// belong to the page, while the form keeps plain pointers to them for filtre() and Temizle().
QWidget* TK_TopluSmsF::sayfaFiltre1()
{
    auto* s = new QWidget;
    EditAdi = satirKutusu(s, QStringLiteral("EditAdi"));
    EditSoyadi = satirKutusu(s, QStringLiteral("EditSoyadi"));
    EditVatrapo = satirKutusu(s, QStringLiteral("EditVatrapo"), true, 11);
    EditBabaAdi = satirKutusu(s, QStringLiteral("EditBabaAdi"));
    ComboBolumu = yaziliKutu(s, QStringLiteral("ComboBolumu"));
    ComboSinifi = yaziliKutu(s, QStringLiteral("ComboSinifi"));
    ComboKurs = yaziliKutu(s, QStringLiteral("ComboKurs"));
    // The captions of these three labels are read from kullaniciBasliklari() when the page is
    // built, so a later change there does not reach an open form.
    const kurs::data::KullaniciBasliklari b = kurs::data::kullaniciBasliklari();
    LabelBolumu = etiket(s, b.CAPT_BOLUMU, QStringLiteral("LabelBolumu"));
    LabelSinifi = etiket(s, b.CAPT_SINIFI, QStringLiteral("LabelSinifi"));
    LabelKurs = etiket(s, b.CAPT_KURS_TURU, QStringLiteral("LabelKurs"));
    EditIsyeri = satirKutusu(s, QStringLiteral("EditIsyeri"));
    EditOzelKod1 = satirKutusu(s, QStringLiteral("EditOzelKod1"));
    EditOzelKod2 = satirKutusu(s, QStringLiteral("EditOzelKod2"));
    EditOzelKod3 = satirKutusu(s, QStringLiteral("EditOzelKod3"));
    EditBLOGRKODU1 = satirKutusu(s, QStringLiteral("EditBLOGRKODU1"), true);
    EditBLOGRKODU2 = satirKutusu(s, QStringLiteral("EditBLOGRKODU2"), true);
    RxDateEdit1 = tarihKutusu(s, QStringLiteral("RxDateEdit1"));
    RxDateEdit2 = tarihKutusu(s, QStringLiteral("RxDateEdit2"));
    auto* g = new QGridLayout(s);
    // Puts a caption at column c and its box at c + 1, so each call takes two cells. In row 5 the
    // heading occupies column 0, and the two calls with 1 and 3 fill columns 1 to 4.
    const auto satir = [g, s](int r, int c, const QString& yazi, QWidget* w) {
        g->addWidget(etiket(s, yazi), r, c);
        g->addWidget(w, r, c + 1);
    };
    satir(0, 0, QStringLiteral("Adı"), EditAdi);
    satir(1, 0, QStringLiteral("Soyadı"), EditSoyadi);
    satir(2, 0, QStringLiteral("TC Kimlik"), EditVatrapo);
    satir(3, 0, QStringLiteral("Baba Adı"), EditBabaAdi);
    g->addWidget(LabelBolumu, 0, 2);
    g->addWidget(ComboBolumu, 0, 3);
    g->addWidget(LabelSinifi, 1, 2);
    g->addWidget(ComboSinifi, 1, 3);
    g->addWidget(LabelKurs, 2, 2);
    g->addWidget(ComboKurs, 2, 3);
    satir(3, 2, QStringLiteral("İşyeri"), EditIsyeri);
    satir(0, 4, QStringLiteral("Özel Kodu 1"), EditOzelKod1);
    satir(1, 4, QStringLiteral("Özel Kodu 2"), EditOzelKod2);
    satir(2, 4, QStringLiteral("Özel Kodu 3"), EditOzelKod3);
    satir(4, 0, QStringLiteral("Bil Kodu"), EditBLOGRKODU1);
    satir(4, 2, QStringLiteral("ile"), EditBLOGRKODU2);
    g->addWidget(etiket(s, QStringLiteral("Doğum Tarihi")), 5, 0);
    satir(5, 1, QStringLiteral("Tarihinden"), RxDateEdit1);
    satir(5, 3, QStringLiteral("Tarihine"), RxDateEdit2);
    return s;
}

QWidget* TK_TopluSmsF::sayfaFiltre2()
{
    auto* s = new QWidget;
    DateEdit1 = tarihKutusu(s, QStringLiteral("DateEdit1"));
    DateEdit2 = tarihKutusu(s, QStringLiteral("DateEdit2"));
    // filtre() casts the selected index directly to SmsDurumu, so the order of these texts must
    // follow that enum.
    RadioGroupDurum = new kurs::lists::TRadioGrubu(
        QStringLiteral("RadioGroupDurum"), QStringLiteral("Durumu"),
        {QStringLiteral("Tüm İşlemleri Bitti"), QStringLiteral("İşlemleri Bitmedi"), QStringLiteral("Hepsi")}, 1, s);
    CheckBoxSilinen = new QCheckBox(QStringLiteral("Kaydı Silinenler"), s);
    CheckBoxSilinen->setObjectName(QStringLiteral("CheckBoxSilinen"));
    auto* g = new QGridLayout(s);
    g->addWidget(etiket(s, QStringLiteral("Kayıt Tarihi")), 0, 0);
    g->addWidget(DateEdit1, 0, 1);
    g->addWidget(DateEdit2, 0, 2);
    g->addWidget(RadioGroupDurum, 1, 0, 1, 3);
    g->addWidget(CheckBoxSilinen, 2, 0, 1, 3);
    return s;
}

QWidget* TK_TopluSmsF::sayfaSiralama()
{
    auto* s = new QWidget;
    // The position of a text is its sort key: filtre() casts the index to SmsSirasi. There are
    // seven entries, 0 to 6, and the upper bound used there has to grow with the list.
    RadioGroupSIRA = new kurs::lists::TRadioGrubu(
        QStringLiteral("RadioGroupSIRA"), QStringLiteral("Sıralama"),
        {QStringLiteral("Bil. Öğr Kodu"), QStringLiteral("Adı"), QStringLiteral("Soyadı"), QStringLiteral("Sınıfı"),
         QStringLiteral("Bölümü"), QStringLiteral("Dado Türü"), QStringLiteral("Doğum Tarihi")},
        0, s);
    CheckBoxSira = new QCheckBox(QStringLiteral("Sıralamayı Ters Çevir"), s);
    CheckBoxSira->setObjectName(QStringLiteral("CheckBoxSira"));
    auto* v = new QVBoxLayout(s);
    v->addWidget(RadioGroupSIRA);
    v->addWidget(CheckBoxSira);
    return s;
}

void TK_TopluSmsF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    // A dialog can be shown repeatedly, but the setup below is done on the first show alone.
    // Repeating it would overwrite the message text and the owner the user has chosen.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(windowTitle()));
    PageControl1->setCurrentIndex(0);
    // The service is an optional callback. When none is registered the three boxes are left as
    // they are, and text can still be typed into them.
    if (const auto& aktar = kurs::lists::listeHizmetleri().comboAktar) {
        aktar(ComboBolumu, QStringLiteral("B"));
        aktar(ComboSinifi, QStringLiteral("S"));
        aktar(ComboKurs, QStringLiteral("K"));
    }
    ComboGSMSahibi->setCurrentIndex(int(GsmSahibi::Kendisi));
    // With the balance list open, the default text gains #7, which ListeAktar fills with the
    // balance of each row.
    if (platform::ui::OpenFormRegistry::findOfType(kBakiyeListesi))
        MemoMesajMetni->setPlainText(QStringLiteral("SAYIN #1 #2  Bakiye : #7 BU BIR DENEME\nMESAJIDIR."));
    // Changing the text already refreshes the preview through textChanged; this call covers the
    // case where the text was left alone.
    ornekMesajiYaz();
}

// Takes a snapshot of the filter and sort controls without checking them. Faulty input shows up
// later, when topluSmsSorgusu throws SmsFiltreHatasi. The three OgrenciKodlari lists have no box
// on the pages and are passed on from the members.
TopluSmsFiltresi TK_TopluSmsF::filtre() const
{
    TopluSmsFiltresi f;
    f.ogrenciKodlari1 = OgrenciKodlari1;
    f.ogrenciKodlari2 = OgrenciKodlari2;
    f.ogrenciKodlari3 = OgrenciKodlari3;
    f.durum = SmsDurumu(RadioGroupDurum->ItemIndex());
    f.kodBaslangic = EditBLOGRKODU1->text();
    f.kodBitis = EditBLOGRKODU2->text();
    f.adi = EditAdi->text();
    f.soyadi = EditSoyadi->text();
    f.babaAdi = EditBabaAdi->text();
    f.kimlikNo = EditVatrapo->text();
    f.ozelKod1 = EditOzelKod1->text();
    f.ozelKod2 = EditOzelKod2->text();
    f.ozelKod3 = EditOzelKod3->text();
    f.isyeri = EditIsyeri->text();
    f.bolumu = ComboBolumu->currentText();
    f.sinifi = ComboSinifi->currentText();
    f.kursTuru = ComboKurs->currentText();
    f.kayitBaslangic = tarihDegeri(DateEdit1);
    f.kayitBitis = tarihDegeri(DateEdit2);
    f.dogumBaslangic = tarihDegeri(RxDateEdit1);
    f.dogumBitis = tarihDegeri(RxDateEdit2);
    f.silinenler = CheckBoxSilinen->isChecked();
    // With no button selected the index is -1, which the bound turns into 0, the first sort key.
    // The result therefore stays within 0 to 6 before the cast.
    f.sira = SmsSirasi(qBound(0, RadioGroupSIRA->ItemIndex(), 6));
    f.tersSira = CheckBoxSira->isChecked();
    return f;
}

GsmSahibi TK_TopluSmsF::gsmSahibi() const
{
    // An empty selection (-1) becomes 0, the first item. The bound also keeps the value valid as
    // an index into the three-element array of the colour callback.
    return GsmSahibi(qBound(0, ComboGSMSahibi->currentIndex(), 2));
}

// Runs the filter and refills the recipient list. The query text is built first, so a bad filter
// is reported while the old rows, the dataset and the cursor are still untouched.
void TK_TopluSmsF::IQGrapFiltreleClick()
{
    QStringList sorgu;
    try {
        sorgu = topluSmsSorgusu(filtre());
    } catch (const SmsFiltreHatasi& hata) {
        kurs::data::BilgiMesaji(hata.mesaj());
        return;
    }
    if (!kurs::data::D_Genel)
        return;
    platform::db::DataSet& ds = kurs::data::D_Genel->OgrenciAra2_Ds;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    kurs::ui::ShowWaitPanel(this);
    // The guard undoes the wait state on every way out, including an exception from opening the
    // query. It lives until after ListeAktar, so the wait panel also covers the copying.
    const auto geriAl = qScopeGuard([this, &ds] {
        ds.enableControls();
        kurs::ui::HideWaitPanel(this);
        QApplication::restoreOverrideCursor();
    });
    // The dataset is closed before its SQL is replaced, and the controls bound to it stay quiet
    // until the guard enables them again.
    ds.close();
    ds.disableControls();
    ds.setSql(sorgu);
    ds.open();
    ListeAktar();
}

// Clearing comes first, because the click handler reads the boxes again through filtre().
void TK_TopluSmsF::IQGrapHepsiClick()
{
    Temizle();
    IQGrapFiltreleClick();
}

// Empties the text, combo and date filters and the deleted-records box. The status group, the sort
// page and the OgrenciKodlari lists keep their values and still go into filtre().
void TK_TopluSmsF::Temizle()
{
    for (QLineEdit* e : {EditAdi, EditSoyadi, EditVatrapo, EditBabaAdi, EditIsyeri, EditOzelKod1, EditOzelKod2,
                         EditOzelKod3, EditBLOGRKODU1, EditBLOGRKODU2})
        e->clear();
    // filtre() reads currentText(), which in an editable box is whatever stands in the edit line.
    // Dropping the selection is therefore paired with clearing that text.
    for (QComboBox* c : {ComboBolumu, ComboSinifi, ComboKurs}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    // The null QDate is passed on as the mark for no date.
    for (QDateEdit* d : {DateEdit1, DateEdit2, RxDateEdit1, RxDateEdit2})
        kurs::lists::tarihYaz(d, QDate());
    CheckBoxSilinen->setChecked(false);
}

// Replaces all recipients with the rows of the current source. The first guard is set before
// anything can return, so even without a usable source the list ends up empty with its count and
// preview rewritten.
void TK_TopluSmsF::ListeAktar()
{
    RxSms_Ds->disableControls();
    const auto ac = qScopeGuard([this] {
        RxSms_Ds->first();
        RxSms_Ds->enableControls();
        sayiyiYaz();
        ornekMesajiYaz();
    });
    // An open insert or edit belongs to the old list, so it is cancelled before the table is
    // emptied.
    if (RxSms_Ds->isEditing())
        RxSms_Ds->cancel();
    RxSms_Ds->emptyTable();
    AbstractDataSet* bakiye = bakiyeListesiSatirlari();
    // The open balance list wins over the query result. Without it the rows come from
    // OgrenciAra2_Ds, and with neither the pointer is null.
    AbstractDataSet* kaynak = bakiye ? bakiye : (kurs::data::D_Genel ? &kurs::data::D_Genel->OgrenciAra2_Ds : nullptr);
    if (!kaynak || !kaynak->isActive())
        return;
    kaynak->disableControls();
    const auto kaynakAc = qScopeGuard([kaynak] { kaynak->enableControls(); });
    for (kaynak->first(); !kaynak->eof(); kaynak->next()) {
        // Rows with an empty CEPTEL are skipped for the balance list alone; from the query they
        // are taken over and can be completed in the edit dialog.
        if (bakiye && kaynak->fieldValue(QStringLiteral("CEPTEL")).toString().isEmpty())
            continue;
        RxSms_Ds->append();
        RxSms_Ds->setFieldValue(QStringLiteral("GONDER"), true);
        RxSms_Ds->setFieldValue(QStringLiteral("ADI"), alanMetni(*kaynak, "ADI"));
        RxSms_Ds->setFieldValue(QStringLiteral("SOYADI"), alanMetni(*kaynak, "SOYADI"));
        // CEPTEL, CEPTEL2 and CEPTEL3 become the person's own, the GSMAnne and the GSMBaba number.
        // They are copied as they stand; this loop does not set the corrected columns.
        RxSms_Ds->setFieldValue(QStringLiteral("GSM"), alanMetni(*kaynak, "CEPTEL"));
        RxSms_Ds->setFieldValue(QStringLiteral("GSMAnne"), alanMetni(*kaynak, "CEPTEL2"));
        RxSms_Ds->setFieldValue(QStringLiteral("GSMBaba"), alanMetni(*kaynak, "CEPTEL3"));
        // MESAJ is the formatted balance, a blank and GENELBTR. A balance formatted as 150,00 with
        // GENELBTR B gives "150,00 B", the text offered as #7. From the query the field is left
        // unset.
        if (bakiye)
            RxSms_Ds->setFieldValue(
                QStringLiteral("MESAJ"),
                platform::text::formatFloat(kurs::data::ParaBicimi(),
                                            kaynak->fieldValue(QStringLiteral("GENELBAKIYE")).toDouble()) +
                    QLatin1Char(' ') + alanMetni(*kaynak, "GENELBTR"));
        RxSms_Ds->post();
    }
}

// Fills the placeholders from the current row. Without a row the three values are empty strings,
// so the preview works on an empty list too. The sms:: prefix is needed: the bare name would find
// this member instead of the free function.
QString TK_TopluSmsF::OzelMesajOlustur(const QString& yazi) const
{
    const bool satirVar = RxSms_Ds->isActive() && !RxSms_Ds->isEmpty();
    const auto alan = [&](const char* ad) { return satirVar ? alanMetni(*RxSms_Ds, ad) : QString(); };
    return sms::OzelMesajOlustur(yazi, alan("ADI"), alan("SOYADI"), alan("MESAJ"));
}

// Shows the message as the current recipient would get it, with both lengths. The second can
// differ from row to row, since names and balances vary. A line break counts as one character, so
// "AB", a break and "CD" show 5.
void TK_TopluSmsF::ornekMesajiYaz()
{
    const QString yazi = MemoMesajMetni->toPlainText();
    const QString ornek = OzelMesajOlustur(yazi);
    MemoOrnekMesaj->setPlainText(ornek);
    LabelMesajUzunlugu->setText(QString::number(yazi.size()));
    LabelMesajUzunlugu2->setText(QString::number(ornek.size()));
}

void TK_TopluSmsF::sayiyiYaz()
{
    // A closed table is shown as 0 instead of being asked for its count.
    StatusSayi->setText(QString::number(RxSms_Ds->isActive() ? RxSms_Ds->recordCount() : 0));
}

void TK_TopluSmsF::VnSpeedButton1Click()
{
    // A row still in edit is posted first, so its latest values are among the recipients read
    // below.
    if (RxSms_Ds->isEditing())
        RxSms_Ds->post();
    // The editor keeps a line break as LF; the file wants the typed CR LF as one blank.
    QString yazi = MemoMesajMetni->toPlainText();
    yazi.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    try {
        // The lines are built from the text, the recipients and the owner before the result is
        // handed on. A RecordFileError ends in a message to the user; other exceptions are not
        // caught here.
        topluSmsGonder(smsAktarimSatirlari(yazi, alicilar(*RxSms_Ds), gsmSahibi()));
    } catch (const platform::files::RecordFileError& hata) {
        kurs::data::BilgiMesaji(QString::fromStdString(hata.what()));
    }
}

void TK_TopluSmsF::GonderDegistir()
{
    if (!RxSms_Ds->isActive() || RxSms_Ds->isEmpty())
        return;
    // The field can be changed once the row is in edit. The post stores the flipped value and
    // fires afterPost.
    RxSms_Ds->edit();
    RxSms_Ds->setFieldValue(QStringLiteral("GONDER"), !RxSms_Ds->fieldValue(QStringLiteral("GONDER")).toBool());
    RxSms_Ds->post();
}

void TK_TopluSmsF::YeniNumaraClick()
{
    // A row left open is stored before a new one is appended, so the two do not mix.
    if (RxSms_Ds->isEditing())
        RxSms_Ds->post();
    // The row is opened here but finished in the dialog: saving posts it, giving up cancels it and
    // no new recipient remains. GONDER starts as true, so a typed number is selected from the
    // start.
    RxSms_Ds->append();
    RxSms_Ds->setFieldValue(QStringLiteral("GONDER"), true);
    kurs::ui::FormuModalGoster(K_NumaraF, this);
}

void TK_TopluSmsF::DuzenleClick()
{
    if (RxSms_Ds->isEmpty())
        return;
    // The dialog works on the table's current row, so edit() must come before it is shown. An
    // empty list has no row to offer and is turned away above.
    RxSms_Ds->edit();
    kurs::ui::FormuModalGoster(K_NumaraF, this);
}

void TK_TopluSmsF::SilClick()
{
    if (!RxSms_Ds->isActive() || RxSms_Ds->isEmpty())
        return;
    // Anything but an explicit yes leaves the row in place. The count follows through afterDelete.
    if (kurs::data::OnaySor(1) != platform::ui::mrYes)
        return;
    RxSms_Ds->deleteRecord();
    RxSms_Ds->refresh();
}

void TK_TopluSmsF::ListeyiKaydetClick()
{
    if (!RxSms_Ds->isActive() || RxSms_Ds->isEmpty())
        return;
    platform::ui::FileRequest istek;
    istek.kind = platform::ui::FileRequest::Kind::Save;
    istek.filter = kDosyaSuzgeci;
    istek.defaultSuffix = QStringLiteral("sms");
    istek.parent = this;
    const QStringList secilen = platform::ui::dialogPresenter().chooseFiles(istek);
    // A cancelled file dialog yields no name, and nothing is written. Otherwise the first name is
    // the one used.
    if (secilen.isEmpty() || secilen.first().isEmpty())
        return;
    try {
        tabloDosyasiKaydet(*RxSms_Ds, secilen.first());
    } catch (const platform::files::RecordFileError& hata) {
        kurs::data::BilgiMesaji(QString::fromStdString(hata.what()));
    }
}

void TK_TopluSmsF::ListeYukleClick()
{
    platform::ui::FileRequest istek;
    istek.kind = platform::ui::FileRequest::Kind::Open;
    istek.filter = kDosyaSuzgeci;
    istek.defaultSuffix = QStringLiteral("sms");
    istek.parent = this;
    const QStringList secilen = platform::ui::dialogPresenter().chooseFiles(istek);
    if (secilen.isEmpty() || secilen.first().isEmpty())
        return;
    try {
        tabloDosyasiYukle(*RxSms_Ds, secilen.first());
    } catch (const platform::files::RecordFileError& hata) {
        kurs::data::BilgiMesaji(QString::fromStdString(hata.what()));
    }
    // Reached after a failed load as well, because the catch does not return. The count and the
    // preview then reflect whatever the table holds.
    sayiyiYaz();
    ornekMesajiYaz();
}

void TK_TopluSmsF::ListeyiTemizleClick()
{
    // A pending insert or edit is dropped before the rows go. The count and preview are rewritten
    // by hand below, so they do not depend on a hook firing.
    if (RxSms_Ds->isEditing())
        RxSms_Ds->cancel();
    RxSms_Ds->emptyTable();
    sayiyiYaz();
    ornekMesajiYaz();
}

void TK_TopluSmsF::SablonlarClick()
{
    // Text that the template dialog puts into MemoMesajMetni refreshes the preview through
    // textChanged, so nothing has to be done after it closes.
    kurs::ui::FormuModalGoster(K_MesajSablonF, this);
}

void TK_TopluSmsF::KayitSayiClick()
{
    // An empty or closed list gets a balloon at the status bar; otherwise the count is read afresh
    // from the table.
    if (!RxSms_Ds->isActive() || RxSms_Ds->isEmpty())
        kurs::data::BilgiBalonu(QStringLiteral(" Listelenmiş kayıt yok..."), 0, StatusBar1);
    else
        sayiyiYaz();
}

} // namespace kurs::messaging::sms
