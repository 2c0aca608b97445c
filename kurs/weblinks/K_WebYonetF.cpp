/*
 * Edits the rows of table WEB on a record card whose boxes and read-only grid share one data
 * source, so the row chosen in the grid is the row in the boxes. The constructor builds and binds
 * the controls; the first show opens the table, writes the row count and sets the panel for
 * administrators. The address is checked twice, as a warning while it is typed and as a refusal
 * when the data source asks for the row's data. The import button adds the default links given to
 * the constructor and reopens the table.
 */
#include "kurs/weblinks/K_WebYonetF.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/GenelRutinler.h"
#include "kurs/data/rules/WebKurallari.h"
#include "kurs/weblinks/WebBaglantilari.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

namespace kurs::weblinks {

using kurs::data::D_Genel;

TK_WebYonetF* K_WebYonetF = nullptr;

namespace {

const QString kTablo = QStringLiteral("WEB");
const QString kSira = QStringLiteral("SIRA");

// The column name is the tail of the object name as well as the bound field: "URL" gives an edit
// named "DBEditURL".
kurs::components::TDBEdit* alan(const QString& ad, platform::db::DataSource* kaynak, QWidget* parent)
{
    auto* e = new kurs::components::TDBEdit(parent);
    e->setObjectName(QStringLiteral("DBEdit") + ad);
    e->setDataSource(kaynak);
    e->setDataField(ad);
    return e;
}

kurs::components::TDBText* metin(const QString& ad, platform::db::DataSource* kaynak, QWidget* parent)
{
    auto* t = new kurs::components::TDBText(parent);
    t->setObjectName(QStringLiteral("DBText") + ad);
    t->setDataSource(kaynak);
    t->setDataField(ad);
    t->setMinimumWidth(90);
    return t;
}

} // namespace

// D_Genel must exist before the form is built, for its data set and data source are already read
// in the call to the base constructor.
TK_WebYonetF::TK_WebYonetF(QWidget* parent, QList<kurs::data::WebSayfasi> varsayilanlar)
    : TKayitKartiF(kurs::data::kWebYonetFormu, QStringLiteral("WEB Sayfa Yönetimi"),
                   kurs::forms::KartVerisi{D_Genel->Web_Ds, D_Genel->dataSource(QStringLiteral("Web_S")), kTablo,
                                           QStringLiteral("BLKODU")},
                   parent),
      m_varsayilanlar(std::move(varsayilanlar))
{
    platform::db::DataSource* kaynak = VeriKaynagi();
    KayitBul->hide();
    // The previous and next buttons move within the rows shown here.
    for (QAction* a : {DataSetPrior1, DataSetNext1}) {
        // Removes whatever connections these actions already have to this form; otherwise an
        // earlier handler would run beside the one connected below.
        disconnect(a, &QAction::triggered, this, nullptr);
        const bool onceki = a == DataSetPrior1;
        connect(a, &QAction::triggered, this, [this, onceki] {
            platform::db::DataSet& web = VeriKumesi();
            // An open edit is settled before the row changes; when DegisiklikKaydetSor returns
            // false the move is dropped.
            if (web.isEditing() && !kurs::data::DegisiklikKaydetSor(web))
                return;
            onceki ? web.prior() : web.next();
        });
    }
    // With these four hidden, rows are changed through the two actions above or by choosing a row
    // in the grid.
    for (kurs::components::TNavigateBtn b : {kurs::components::nbFirst, kurs::components::nbPrior, kurs::components::nbNext, kurs::components::nbLast})
        BiDiDBNavigator1->setButtonVisible(b, false);
    BiDiDBNavigator1->setConfirmDelete(false);

    PanelYetkili = new QWidget(this);
    PanelYetkili->setObjectName(QStringLiteral("PanelYetkili"));
    auto* yetkili = new QHBoxLayout(PanelYetkili);
    yetkili->setContentsMargins(0, 0, 0, 0);
    yetkili->addWidget(new QLabel(QStringLiteral("Kaydeden : "), PanelYetkili));
    yetkili->addWidget(metin(QStringLiteral("KAYDEDEN"), kaynak, PanelYetkili));
    yetkili->addSpacing(16);
    yetkili->addWidget(new QLabel(QStringLiteral("Değiştiren : "), PanelYetkili));
    yetkili->addWidget(metin(QStringLiteral("DEGISTIREN"), kaynak, PanelYetkili));
    yetkili->addWidget(metin(QStringLiteral("DEGISTIRME_TARIHI"), kaynak, PanelYetkili));
    yetkili->addStretch(1);
    UstAlan->addWidget(PanelYetkili);

    auto* sayfa = new QWidget(this);
    DBEditTANIMI = alan(QStringLiteral("TANIMI"), kaynak, sayfa);
    DBEditURL = alan(QStringLiteral("URL"), kaynak, sayfa);
    LabelOrnek = new QLabel(QStringLiteral("Örnek : https://www.meb.gov.tr   veya   /home/okul/Belgeler/liste.pdf"),
                            sayfa);
    LabelOrnek->setObjectName(QStringLiteral("LabelOrnek"));
    LabelOrnek->setStyleSheet(QStringLiteral("color: gray;"));
    LabelUyari = new QLabel(sayfa);
    LabelUyari->setObjectName(QStringLiteral("LabelUyari"));
    LabelUyari->setStyleSheet(QStringLiteral("color: #b00000;"));
    LabelUyari->setWordWrap(true);
    LabelUyari->setMinimumHeight(LabelUyari->fontMetrics().height());
    DBMemoACIKLAMA = new kurs::components::TDBMemo(sayfa);
    DBMemoACIKLAMA->setObjectName(QStringLiteral("DBMemoACIKLAMA"));
    DBMemoACIKLAMA->setDataSource(kaynak);
    DBMemoACIKLAMA->setDataField(QStringLiteral("ACIKLAMA"));
    DBMemoACIKLAMA->setFixedHeight(60);
    DBEditSIRA = alan(kSira, kaynak, sayfa);
    DBEditSIRA->setMaximumWidth(80);
    DBRadioGroupKONUM = new kurs::components::TDBRadioGroup(sayfa);
    DBRadioGroupKONUM->setObjectName(QStringLiteral("DBRadioGroupKONUM"));
    DBRadioGroupKONUM->setTitle(QStringLiteral("Menü Konumu"));
    DBRadioGroupKONUM->setItems({QStringLiteral("Sol"), QStringLiteral("Sağ")});
    // Items and values pair up by position: "Sol" stands for "0" and "Sağ" for "1". webMenusunuKur
    // tests for the same 1 when it tags a menu item, so the order of both lists must stay in step.
    DBRadioGroupKONUM->setValues({QStringLiteral("0"), QStringLiteral("1")});
    DBRadioGroupKONUM->setDataSource(kaynak);
    DBRadioGroupKONUM->setDataField(QStringLiteral("KONUM"));

    BtnVarsayilanAktar = new kurs::components::TVnWinButton(sayfa);
    BtnVarsayilanAktar->setObjectName(QStringLiteral("BtnVarsayilanAktar"));
    BtnVarsayilanAktar->setText(QStringLiteral("Varsayılan WEB Sayfalarını Aktar"));
    BtnVarsayilanAktar->setToolTip(QStringLiteral("Varsayılan WEB Sayfalarını Aktar"));
    BtnVarsayilanAktar->setFixedHeight(30);
    // The width follows the caption in the button's current font, with 24 pixels added, so a
    // longer text or a larger font still fits.
    BtnVarsayilanAktar->setMinimumWidth(
        BtnVarsayilanAktar->fontMetrics().horizontalAdvance(BtnVarsayilanAktar->text()) + 24);
    // Without default links there is nothing to import.
    BtnVarsayilanAktar->setVisible(!m_varsayilanlar.isEmpty());
    connect(BtnVarsayilanAktar, &QAbstractButton::clicked, this, [this] { BtnVarsayilanAktarClick(); });

    // The inner layouts are made without a parent; addRow() and addLayout() hand them over to the
    // layout that ends up on `sayfa`.
    auto* adres = new QVBoxLayout;
    adres->setSpacing(4);
    adres->addWidget(DBEditURL);
    adres->addWidget(LabelOrnek);
    adres->addWidget(LabelUyari);
    auto* sira = new QHBoxLayout;
    sira->addWidget(DBEditSIRA, 0, Qt::AlignTop);
    sira->addSpacing(16);
    sira->addWidget(DBRadioGroupKONUM);
    sira->addStretch(1);
    sira->addWidget(BtnVarsayilanAktar, 0, Qt::AlignBottom);
    auto* editler = new QFormLayout;
    editler->addRow(new QLabel(QStringLiteral("Sayfa Tanımı :"), sayfa), DBEditTANIMI);
    editler->addRow(new QLabel(QStringLiteral("Sayfa Adresi :"), sayfa), adres);
    editler->addRow(new QLabel(QStringLiteral("Açıklama :"), sayfa), DBMemoACIKLAMA);
    editler->addRow(new QLabel(QStringLiteral("Menü Sırası :"), sayfa), sira);

    VNRXDBGrid1 = new kurs::components::TVNRXDBGrid(sayfa);
    VNRXDBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    // Rows are changed in the boxes above; the grid serves to see and choose them.
    VNRXDBGrid1->setReadOnly(true);
    VNRXDBGrid1->setRowSelect(true);
    VNRXDBGrid1->Columns().Add(kSira, QStringLiteral("Menü Sırası"), 80);
    VNRXDBGrid1->Columns().Add(QStringLiteral("TANIMI"), QStringLiteral("Sayfa Tanımı"), 240);
    VNRXDBGrid1->Columns().Add(QStringLiteral("URL"), QStringLiteral("Sayfa Adresi"), 299);
    VNRXDBGrid1->setDataSource(kaynak);

    auto* duzen = new QVBoxLayout(sayfa);
    duzen->addLayout(editler);
    duzen->addWidget(VNRXDBGrid1, 1);
    sayfaEkle(sayfa, QStringLiteral("WEB Sayfaları"));
    PageControl1->tabBar()->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(QStringLiteral("Kayit Sayisi"), StatusBar1));
    LabelKayitSayisi = new QLabel(StatusBar1);
    LabelKayitSayisi->setObjectName(QStringLiteral("LabelKayitSayisi"));
    StatusBar1->addWidget(LabelKayitSayisi);
    // layout() is the one set up by the base card, so it must exist by the time this constructor
    // body runs.
    layout()->addWidget(StatusBar1);

    // The address is judged as it is typed and as the rows change.
    connect(DBEditURL, &QLineEdit::textChanged, this, [this] { UyariyiYaz(); });
    // A cut link leads nowhere: a pasted address longer than the column is
    // kept whole in the box, told, and refused when the row is saved (the
    // column would cut it). The box's own length (not the field's) lets a
    // long address in whole, so that what is refused is what was pasted.
    DBEditURL->setMaxLength(4096);
    // Measures the trimmed text, as the warning does, so blanks around a pasted address do not
    // count. With a limit of 300, an address of 310 characters is refused and one of exactly 300
    // passes.
    connect(kaynak, &platform::db::DataSource::updateData, this, [this] {
        kurs::data::BilgiVerVeDur(DBEditURL->text().trimmed().size() > AdresSiniri(), AdresSiniriMesaji());
    });
    // A saved or deleted row changes the count.
    connect(kaynak, &platform::db::DataSource::stateChanged, this, [this](platform::db::DataSetState s) {
        if (s == platform::db::DataSetState::Browse && m_gosterildi)
            KayitSayisiniYaz();
    });
    connect(kaynak, &platform::db::DataSource::rowRemoved, this, [this] {
        if (m_gosterildi)
            KayitSayisiniYaz();
    });

    resize(680, 520);
    K_WebYonetF = this;
}

TK_WebYonetF::~TK_WebYonetF()
{
    // A second form built while this one lives takes over the pointer, and the test keeps this
    // one's end from clearing it.
    if (K_WebYonetF == this)
        K_WebYonetF = nullptr;
}

// Read from the field at each call, so the limit follows the column. While the field is missing or
// reports no size, 300 is used.
int TK_WebYonetF::AdresSiniri() const
{
    const platform::db::Field* url = D_Genel->Web_Ds.field(QStringLiteral("URL"));
    return url && url->size() > 0 ? url->size() : 300;
}

// Both numbers come from the same sources as the length tests, so the message agrees with the
// refusal it explains.
QString TK_WebYonetF::AdresSiniriMesaji() const
{
    return QStringLiteral("Sayfa adresi en fazla %1 karakter olabilir; girilen adres %2 karakter.")
        .arg(AdresSiniri())
        .arg(DBEditURL->text().trimmed().size());
}

// Excess length is told before the address's kind, since such a row cannot be saved whatever the
// address points to. For a local path, adresUyarisi may ask the file system, and this runs at each
// change of the text.
void TK_WebYonetF::UyariyiYaz()
{
    const QString adres = DBEditURL->text().trimmed();
    // The line keeps its place while empty: the form does not jump as one types.
    if (adres.size() > AdresSiniri())
        LabelUyari->setText(AdresSiniriMesaji());
    else
        LabelUyari->setText(adres.isEmpty() ? QString() : kurs::weblinks::adresUyarisi(adres));
}

// The number is asked of the table through RecordCountOf, not taken from the rows of the open data
// set. A negative result is shown as 0.
void TK_WebYonetF::KayitSayisiniYaz()
{
    const int sayi = kurs::data::RecordCountOf(D_Genel->NewKodu_Tr, kTablo, QStringLiteral("BLKODU"));
    LabelKayitSayisi->setText(QString::number(qMax(sayi, 0)));
}

void TK_WebYonetF::FormShow()
{
    const auto* giris = kurs::data::appContext().VnKPassword1;
    // With no login object the panel stays hidden, as it does for a user who is not an
    // administrator.
    PanelYetkili->setVisible(giris && giris->IsAdmin);
    kurs::data::TabloAc(VeriKumesi(), kTablo, {}, kSira);
    DBEditTANIMI->setFocus();
    KayitSayisiniYaz();
    kurs::data::LoadDataSetShortcuts(actions());
    // textChanged fires only when the text really changes, so a first row with an empty address
    // would not trigger the check by itself.
    UyariyiYaz();
}

// A form gets a show event each time it is shown again, but FormShow runs for the first only. The
// flag is set before that call, so the signals raised while the table opens already find it true.
void TK_WebYonetF::showEvent(QShowEvent* event)
{
    TKayitKartiF::showEvent(event);
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

// An open edit is settled first, because reopening the table below acts on the same data set; when
// DegisiklikKaydetSor returns false nothing is imported.
void TK_WebYonetF::BtnVarsayilanAktarClick()
{
    platform::db::DataSet& web = VeriKumesi();
    if (web.isEditing() && !kurs::data::DegisiklikKaydetSor(web))
        return;
    kurs::data::WebSayfalariniAktar(false, m_varsayilanlar);
    // The import is not given this data set, so the table is opened again, in the same menu order,
    // to bring the added rows into the grid.
    kurs::data::TabloAc(web, kTablo, {}, kSira);
    KayitSayisiniYaz();
}

} // namespace kurs::weblinks
