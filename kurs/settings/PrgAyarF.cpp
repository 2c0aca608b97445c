/*
 * Builds the general settings form, a tree of page names beside a stack of pages, and carries out
 * its actions. Most controls are bound to the single settings row in D_Genel->Ayar_Ds and are
 * saved or dropped by the buttons at the bottom. Backup values, exam captions and mandatory fields
 * have stores and save steps of their own, and the next numbers are changed through GeneratorSet.
 * GenelAyarlarAc is the entry: it checks the permission and shows the form modally; showEvent then
 * loads what is not bound to the row, and closeQuery asks about unsaved work before the form may
 * close.
 */
#include "kurs/settings/PrgAyarF.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/DBListComboBox.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/edits/VnDBEdit.h"
#include "kurs/components/edits/VnEdit.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/settings/OtoNoF.h"
#include "kurs/settings/PrgAyarKurallari.h"
#include "kurs/ui/controls/KontrolRutinleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::settings {

using kurs::components::TDBCheckBox;
using kurs::components::TDBRadioGroup;
using kurs::components::TDBText;
using kurs::components::TVnDBBtnEdit;
using kurs::data::D_Genel;
using platform::ui::mrCancel;
using platform::ui::mrNone;
using platform::ui::mrOk;
using platform::ui::mrYes;

TK_PrgAyarF* K_PrgAyarF = nullptr;

namespace {

const QString kDadoKayit = QStringLiteral("Dado Kayıt");
// The permission that GenelAyarlarAc asks for before the form is made.
const QString kYetki = QStringLiteral("GENEL_AYARLAR");

QLabel* notEtiketi(const QString& metin, QWidget* parent)
{
    auto* l = new QLabel(metin, parent);
    l->setWordWrap(true);
    return l;
}

// Grey text for an example below an edit; the minimum height leaves a few pixels more than the
// font needs.
QLabel* ornekEtiketi(const QString& metin, QWidget* parent)
{
    auto* l = new QLabel(metin, parent);
    l->setMinimumHeight(l->fontMetrics().height() + 6);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    l->setPalette(p);
    return l;
}

kurs::components::TVnWinButton* dugme(const QString& ad, const QString& metin, QWidget* parent, int genislik = 110)
{
    auto* b = new kurs::components::TVnWinButton(parent);
    b->setObjectName(ad);
    b->setText(metin);
    b->setFixedSize(genislik, 30);
    return b;
}

// A page of the notebook, named as its tree node.
QWidget* sayfa(const QString& ad, QWidget* parent)
{
    auto* w = new QWidget(parent);
    // TreeView1Change finds the page by this object name. If it differs from the tree node's text
    // by one character, choosing the node leaves the former page up.
    w->setObjectName(ad);
    return w;
}

} // namespace

// The texts are at once the tree's nodes and the pages' object names, so a page renamed here has
// to be renamed in its building method too. The first entry is the page shown on opening. The list
// is static because a reference to it is returned.
const QStringList& TK_PrgAyarF::sayfaAdlari()
{
    static const QStringList adlar = {kDadoKayit,
                                      QStringLiteral("Öğrenci Kayıt"),
                                      QStringLiteral("Ders Geçme"),
                                      QStringLiteral("Evrak Kayıt"),
                                      QStringLiteral("Parasal Ayarlar"),
                                      QStringLiteral("Yedekleme"),
                                      QStringLiteral("Ödeme Ayarları"),
                                      QStringLiteral("Zorunlu Alan")};
    return adlar;
}

TK_PrgAyarF::TK_PrgAyarF(AnaFormDegerleri& anaFormDegerleri, const QString& anaFormBasligi, QWidget* parent)
    : BaseDialog(parent), m_anaFormDegerleri(anaFormDegerleri), m_anaFormBasligi(anaFormBasligi)
{
    setObjectName(QStringLiteral("K_PrgAyarF"));
    setPosition(Position::MainFormCenter);

    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QStringLiteral("Genel Ayarlar"));

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setFixedWidth(160);
    for (const QString& ad : sayfaAdlari()) {
        auto* dugum = new QTreeWidgetItem(QStringList{ad});
        // Room for the dots of capital letters such as "Ö".
        dugum->setSizeHint(0, QSize(0, TreeView1->fontMetrics().height() + 8));
        TreeView1->addTopLevelItem(dugum);
    }

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    // The pages are made with the form as parent; addWidget moves them under the notebook, where
    // TreeView1Change looks among the direct children. Since the lookup goes by name, the order
    // here need not match the tree's.
    Notebook1->addWidget(sayfaDadoKayit());
    Notebook1->addWidget(sayfaOgrenciKayit());
    Notebook1->addWidget(sayfaDersGecme());
    Notebook1->addWidget(sayfaEvrakKayit());
    Notebook1->addWidget(sayfaParasalAyarlar());
    Notebook1->addWidget(sayfaYedekleme());
    Notebook1->addWidget(sayfaOdemeAyarlari());
    Notebook1->addWidget(sayfaZorunluAlan());

    auto* orta = new QHBoxLayout;
    orta->setContentsMargins(6, 6, 6, 0);
    orta->addWidget(TreeView1);
    orta->addWidget(Notebook1, 1);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 6);
    ana->addWidget(VNFormHeader1);
    ana->addLayout(orta, 1);
    ana->addWidget(altDugmeler());

    // Connected when both tree and pages exist, because the slot uses them. The first change comes
    // from showEvent, which selects the first node.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });

    // Through these two functions D_Genel learns the chosen page and switches the save button
    // without knowing the form. They capture this, so the destructor has to take them back.
    D_Genel->AyarFormuSeciliSayfa = [this] { return SeciliSayfa(); };
    D_Genel->AyarFormuZorunluKaydetEtkin = [this](bool etkin) { BtnZorunluKaydet->setEnabled(etkin); };
    D_Genel->MZorunluAlan.setFiltered(false);
    D_Genel->ZorunluAlanYukle();

    resize(820, 520);
}

TK_PrgAyarF::~TK_PrgAyarF()
{
    // D_Genel can outlive the form, and a call through a left-over function would reach a
    // destroyed object. The test covers the case that D_Genel has gone first.
    if (D_Genel) {
        D_Genel->AyarFormuSeciliSayfa = nullptr;
        D_Genel->AyarFormuZorunluKaydetEtkin = nullptr;
    }
}

// ------------------------------------------------------------------ building

template <class Kontrol> Kontrol* TK_PrgAyarF::bagla(Kontrol* kontrol, const QString& kolon)
{
    // Ties a control to one column of the settings row and returns it with its own type, so that a
    // caller can create, bind and set it up in one go.
    kontrol->setDataSource(D_Genel->Ayar_S);
    kontrol->setDataField(kolon);
    // Kept by column name, so that a rule such as the instalment reminder can find a control
    // without a member of its own for it.
    m_veriKontrolleri.insert(kolon, kontrol);
    return kontrol;
}

// Makes an edit for a column and sorts it into one of two lists. eventFilter reads those lists:
// numeric edits have their characters screened, text edits pass on with Enter. The edit starts as
// a child of the form and moves to its page when a layout there takes it in.
QLineEdit* TK_PrgAyarF::metinAlani(const QString& kolon, bool sayisal)
{
    auto* e = bagla(new kurs::components::TDBEdit(this), kolon);
    e->setObjectName(QStringLiteral("DBEdit") + kolon);
    // Typing stops at the column's size rather than failing at the post.
    if (const platform::db::Field* f = D_Genel->Ayar_Ds.findField(kolon);
        f && f->dataType() == platform::db::FieldType::String)
        e->setMaxLength(f->size());
    e->installEventFilter(this);
    (sayisal ? m_sayisalAlanlar : m_metinAlanlari) << e;
    return e;
}

QWidget* TK_PrgAyarF::sayfaDadoKayit()
{
    QWidget* s = sayfa(kDadoKayit, this);
    PageControl1 = new QTabWidget(s);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    auto* adlar = new QWidget;
    adlar->setObjectName(QStringLiteral("TabSheetDadoAdlari"));
    auto* g = new QGridLayout(adlar);
    // The next free grid row, shared by the helper and the lines below. An example takes the row
    // after its edit: the full name is in row 0, its example in row 1 and the short name in row 2.
    int satir = 0;
    const auto ekle = [&](const QString& etiket, QWidget* kontrol) {
        auto* l = new QLabel(etiket, adlar);
        l->setBuddy(kontrol);
        g->addWidget(l, satir, 0);
        // The label and the control go into the same row; the count moves on after the second.
        g->addWidget(kontrol, satir++, 1);
    };
    ekle(QStringLiteral("Kursun Adı (Tam) : "), metinAlani(QStringLiteral("KURSADIUZUN")));
    g->addWidget(ornekEtiketi(QStringLiteral("Örnek :  Özel AKTİF A.Ö. Kursu"), adlar), satir++, 1);
    ekle(QStringLiteral("Kursun Adı 2 (Kısa) : "), metinAlani(QStringLiteral("KURSADIKISA")));
    g->addWidget(ornekEtiketi(QStringLiteral("Örnek :   AKTİF"), adlar), satir++, 1);
    ekle(QStringLiteral("Kurum No : "), metinAlani(QStringLiteral("KURSKODU")));
    ekle(QStringLiteral("Bulunduğu İl : "), metinAlani(QStringLiteral("BULUNDUGUIL")));
    ekle(QStringLiteral("Bulunduğu İlçe : "), metinAlani(QStringLiteral("BULUNDUGUILCE")));
    auto* dizayn = bagla(new TDBCheckBox(adlar), QStringLiteral("DIZAYN_ARP"));
    dizayn->setText(QStringLiteral("Gelişmiş Rapor Dizayn ve Yazdırma Sistemini Kullan"));
    dizayn->setObjectName(QStringLiteral("DBCheckDIZAYN_ARP"));
    g->addWidget(dizayn, satir++, 1);
    auto* tarih = bagla(new kurs::components::TDBDateEdit(adlar), QStringLiteral("EGITIM_BAS_TAR"));
    tarih->setObjectName(QStringLiteral("DBDateEGITIM_BAS_TAR"));
    // A row of its own with a stretch at the end keeps the date edit at its natural width instead
    // of filling the column.
    auto* tarihSatiri = new QHBoxLayout;
    tarihSatiri->addWidget(tarih);
    tarihSatiri->addStretch(1);
    auto* tarihEtiketi = new QLabel(QStringLiteral("Eğitime Başlama Tarihi :"), adlar);
    tarihEtiketi->setBuddy(tarih);
    g->addWidget(tarihEtiketi, satir, 0);
    g->addLayout(tarihSatiri, satir++, 1);
    // Rows 0 to 8 are in use by now, so the empty row 9 takes the spare height and the edits stay
    // together at the top.
    g->setRowStretch(satir, 1);
    g->setColumnStretch(1, 1);
    PageControl1->addTab(adlar, QStringLiteral("Dado Adları"));

    auto* diger = new QWidget;
    diger->setObjectName(QStringLiteral("TabSheetDigerBilgiler"));
    auto* d = new QGridLayout(diger);
    // The second sheet has a grid of its own and starts again at row 0.
    satir = 0;
    const auto ekleDiger = [&](const QString& etiket, QWidget* kontrol) {
        auto* l = new QLabel(etiket, diger);
        l->setBuddy(kontrol);
        // A memo's caption stays by its first line.
        d->addWidget(l, satir, 0, qobject_cast<QPlainTextEdit*>(kontrol) ? Qt::AlignTop : Qt::AlignVCenter);
        d->addWidget(kontrol, satir++, 1);
    };
    ekleDiger(QStringLiteral("Telefon : "), metinAlani(QStringLiteral("TEL")));
    ekleDiger(QStringLiteral("Fax : "), metinAlani(QStringLiteral("FAX")));
    ekleDiger(QStringLiteral("Dado Müdürü : "), metinAlani(QStringLiteral("KURSMUDUR")));
    ekleDiger(QStringLiteral("Web Sayfası : "), metinAlani(QStringLiteral("WEB")));
    ekleDiger(QStringLiteral("E Mail : "), metinAlani(QStringLiteral("EMAIL")));
    auto* adres = bagla(new kurs::components::TDBMemo(diger), QStringLiteral("ADRES"));
    adres->setObjectName(QStringLiteral("DBMemoADRES"));
    adres->setFixedHeight(80);
    ekleDiger(QStringLiteral("Adres : "), adres);
    d->setRowStretch(satir, 1);
    d->setColumnStretch(1, 1);
    PageControl1->addTab(diger, QStringLiteral("Diğer Bilgiler"));

    auto* l = new QVBoxLayout(s);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(PageControl1);
    return s;
}

QWidget* TK_PrgAyarF::sayfaOgrenciKayit()
{
    QWidget* s = sayfa(QStringLiteral("Öğrenci Kayıt"), this);
    // The place in this list is not the number of digits: entry 0 adds no zeros, entry 1 fills up
    // to 3 digits and entry 7 up to 9.
    const QStringList basamaklar = {
        QStringLiteral("0 Soluna Sıfır ekleme"), QStringLiteral("3 Basamağa tamamla"),
        QStringLiteral("4 Basamağa tamamla"),    QStringLiteral("5 Basamağa tamamla"),
        QStringLiteral("6 Basamağa tamamla"),    QStringLiteral("7 Basamağa tamamla"),
        QStringLiteral("8 Basamağa tamamla"),    QStringLiteral("9 Basamağa tamamla")};

    // One group per numbering: the next number with its button, the padding,
    // the barcode prefix and suffix, and automatic numbering.
    const auto grup = [&](const QString& baslik, const QString& onEk, const QString& numaraEtiketi,
                          const QString& otomatikMetni, QLabel*& etiket, TVnDBBtnEdit*& numara) {
        // The prefix gives the column names: with "CR" the group binds CRNO, CRBASSAYI, CRBASEK,
        // CRSONEK and CROTONO. The label and the number edit go back through the reference
        // parameters, since the form needs them later for the button.
        auto* kutu = new QGroupBox(baslik, s);
        auto* g = new QGridLayout(kutu);
        // FTNO keeps the last invoice number drawn: its edit shows the next.
        const QString numaraAlani =
            onEk == QLatin1String("FT") ? QStringLiteral("FTNO_HAZIR") : onEk + QStringLiteral("NO");
        numara = bagla(new TVnDBBtnEdit(kutu), numaraAlani);
        // Built from the prefix and not from the column, so the invoice edit is called DBEditFTNO
        // although it shows FTNO_HAZIR.
        numara->setObjectName(QStringLiteral("DBEdit") + onEk + QStringLiteral("NO"));
        numara->setReadOnlyLink(true);
        // Shown as read-only: the number changes through its button only.
        QPalette salt = numara->palette();
        salt.setColor(QPalette::Base, salt.color(QPalette::Window));
        numara->setPalette(salt);
        numara->VnWinButton()->setToolTip(QStringLiteral("Verilmeye Hazır Numara Değiştir"));
        numara->VnWinButton()->setText(QStringLiteral("..."));
        numara->installEventFilter(this);
        m_sayisalAlanlar << numara;
        etiket = new QLabel(numaraEtiketi, kutu);
        etiket->setBuddy(numara);
        g->addWidget(etiket, 0, 0);
        g->addWidget(numara, 0, 1);

        auto* basamak = bagla(new kurs::components::TDBListComboBox(kutu), onEk + QStringLiteral("BASSAYI"));
        basamak->setObjectName(QStringLiteral("DBCombo") + onEk + QStringLiteral("BASSAYI"));
        basamak->setItems(basamaklar);
        g->addWidget(new QLabel(QStringLiteral("Basamak Sayısı"), kutu), 1, 0);
        g->addWidget(basamak, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Barkod Başına Ekle"), kutu), 2, 0);
        g->addWidget(metinAlani(onEk + QStringLiteral("BASEK")), 2, 1);
        g->addWidget(new QLabel(QStringLiteral("Barkod Sonuna Ekle"), kutu), 3, 0);
        g->addWidget(metinAlani(onEk + QStringLiteral("SONEK")), 3, 1);
        auto* oto = bagla(new TDBCheckBox(kutu), onEk + QStringLiteral("OTONO"));
        oto->setText(otomatikMetni);
        oto->setObjectName(QStringLiteral("DBCheck") + onEk + QStringLiteral("OTONO"));
        g->addWidget(oto, 4, 0, 1, 2);
        g->setColumnStretch(1, 1);
        // Both groups line their edits up.
        g->setColumnMinimumWidth(0, 230);
        return kutu;
    };
    QGroupBox* ogrenci = grup(QStringLiteral("Öğrenci Kaydı"), QStringLiteral("CR"),
                              QStringLiteral("Verilmeye Hazır Öğrenci Numarası"),
                              QStringLiteral("Öğrenci Numarasını Otomatik Ver"), LabelCRNO, DBEditCRNO);
    QGroupBox* fatura = grup(QStringLiteral("Fatura"), QStringLiteral("FT"),
                             QStringLiteral("Verilmeye Hazır Fatura Numarası"),
                             QStringLiteral("Fatura Numarasını Otomatik Ver"), LabelFTNO, DBEditFTNO);

    // Connected after the groups are built, because grup is what sets DBEditCRNO and DBEditFTNO.
    // The label's text is read at the click and becomes the label of the number dialog.
    connect(DBEditCRNO, &TVnDBBtnEdit::OnBtnClick, this, [this] {
        GeneratorSet(QStringLiteral("CRNO"), QStringLiteral("OGRENCINO_GEN"), LabelCRNO->text());
    });
    connect(DBEditFTNO, &TVnDBBtnEdit::OnBtnClick, this, [this] {
        // Passes FTNO, the stored column, and not FTNO_HAZIR, which the edit shows.
        GeneratorSet(QStringLiteral("FTNO"), QStringLiteral("FATURANO_GEN"), LabelFTNO->text());
    });

    auto* l = new QVBoxLayout(s);
    l->addWidget(ogrenci);
    l->addWidget(fatura);
    l->addStretch(1);
    return s;
}

QWidget* TK_PrgAyarF::sayfaDersGecme()
{
    QWidget* s = sayfa(QStringLiteral("Ders Geçme"), this);
    auto* gecme = new QHBoxLayout;
    gecme->addWidget(new QLabel(QStringLiteral("Ders Geçme Notu"), s));
    QLineEdit* not_ = metinAlani(QStringLiteral("GECMENOTU"), true);
    not_->setFixedWidth(90);
    gecme->addWidget(not_);
    gecme->addStretch(1);

    auto* carpanlar = new QGroupBox(QStringLiteral("Sınav Çarpanları"), s);
    auto* g = new QGridLayout(carpanlar);
    const auto carpan = [&](int satir, const QString& ad, const QString& baslik, const QString& kolon) {
        auto* etiket = new QLabel(baslik, carpanlar);
        etiket->setObjectName(ad);
        // An emptied caption still leaves room to press Ctrl and click it again.
        etiket->setMinimumWidth(140);
        // A label has no click signal, so the form watches its mouse events in eventFilter.
        etiket->installEventFilter(this);
        QLineEdit* e = metinAlani(kolon, true);
        e->setFixedWidth(90);
        etiket->setBuddy(e);
        g->addWidget(etiket, satir, 0);
        g->addWidget(e, satir, 1);
        return etiket;
    };
    // The member numbers do not follow the rows: Label12 is the first exam, Label15 the second and
    // Label13 the final. Loading and saving the captions rely on the same assignment.
    Label12 = carpan(0, QStringLiteral("Label12"), QStringLiteral("Vize-1 Çarpanı (%)"),
                     QStringLiteral("VIZEORAN"));
    Label15 = carpan(1, QStringLiteral("Label15"), QStringLiteral("Vize-2 Çarpanı (%)"),
                     QStringLiteral("VIZEORAN_2"));
    Label13 = carpan(2, QStringLiteral("Label13"), QStringLiteral("Final Çarpanı (%)"),
                     QStringLiteral("FINALORAN"));
    g->setColumnStretch(2, 1);

    auto* l = new QVBoxLayout(s);
    l->addLayout(gecme);
    l->addWidget(carpanlar);
    l->addWidget(
        notEtiketi(QStringLiteral("Dikkat :  Kullanmak istemediğiniz sınav çarpanını boş bırakınız..."), s));
    l->addWidget(notEtiketi(
        QStringLiteral(
            "Not :  Sınav başlıklarını değiştirmek için, üzerine Ctrl tuşuna basarken çift tıklatın..."),
        s));
    l->addStretch(1);
    return s;
}

QWidget* TK_PrgAyarF::sayfaEvrakKayit()
{
    QWidget* s = sayfa(QStringLiteral("Evrak Kayıt"), this);
    auto* baslik = new QLabel(QStringLiteral("Takibi yapılacak evrak listesi"), s);
    QFont kalin = baslik->font();
    kalin.setBold(true);
    baslik->setFont(kalin);

    auto* g = new QGridLayout;
    // Counts from 1 because the columns are named EVRAK1 to EVRAK10.
    for (int i = 1; i <= 10; ++i) {
        const QString etiket =
            i == 2 ? QStringLiteral("Evrak 2") : QStringLiteral("Evrak") + QString::number(i);
        QLineEdit* e = metinAlani(QStringLiteral("EVRAK") + QString::number(i));
        e->setFixedWidth(220);
        // Two columns of five.
        const int satir = (i - 1) % 5;
        // The integer division comes first and gives the block, 0 or 1; times 2 leaves room for
        // label and edit. Entry 7 lands in row 1, with its label in column 2 and its edit in
        // column 3.
        const int sutun = (i - 1) / 5 * 2;
        auto* l = new QLabel(etiket, s);
        l->setBuddy(e);
        g->addWidget(l, satir, sutun);
        g->addWidget(e, satir, sutun + 1);
    }
    // Columns 0 to 3 are taken; the empty fifth one absorbs the spare width.
    g->setColumnStretch(4, 1);

    auto* l = new QVBoxLayout(s);
    l->addWidget(baslik);
    l->addLayout(g);
    l->addWidget(new QLabel(QStringLiteral("* Evraklar dolu alanlara gore takip edilecektir.\n"
                                           "* Alanlardan birinde değişiklik yapılması evrak \n"
                                           "  takibinde hatalara yol açabilir."),
                            s));
    l->addStretch(1);
    return s;
}

QWidget* TK_PrgAyarF::sayfaParasalAyarlar()
{
    QWidget* s = sayfa(QStringLiteral("Parasal Ayarlar"), this);
    auto* birim = new QGroupBox(QStringLiteral(" Kendi Para Biriminiz "), s);
    auto* g = new QGridLayout(birim);
    g->addWidget(new QLabel(QStringLiteral("Para Biriminiz"), birim), 0, 0);
    g->addWidget(metinAlani(QStringLiteral("PARABIRIMI")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Simgesi"), birim), 0, 2);
    g->addWidget(metinAlani(QStringLiteral("PARASIMGE")), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Kucuk Biriminiz"), birim), 1, 0);
    g->addWidget(metinAlani(QStringLiteral("PARAKUCUKBIRIM")), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Simgesi"), birim), 1, 2);
    g->addWidget(metinAlani(QStringLiteral("PARAKUCUKSIMGE")), 1, 3);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);

    auto* hassasiyet = bagla(new TDBRadioGroup(s), QStringLiteral("HASSASIYET"));
    hassasiyet->setTitle(QStringLiteral(" Virgulden Sonraki Basamak Sayisi "));
    hassasiyet->setObjectName(QStringLiteral("DBRadioHASSASIYET"));
    hassasiyet->setItems({QStringLiteral("Yok"), QStringLiteral("1 Basamak"), QStringLiteral("2 Basamak"),
                          QStringLiteral("3 Basamak"), QStringLiteral("4 Basamak"),
                          QStringLiteral("5 Basamak")});
    // Items and values belong together by position, so an item added above needs its value at the
    // same place here.
    hassasiyet->setValues({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("4"), QStringLiteral("5")});

    // The ratio of the small unit, between the two symbols.
    auto* oran = bagla(new TDBRadioGroup(s), QStringLiteral("PARAORAN"));
    oran->setTitle(QStringLiteral("Oran"));
    oran->setObjectName(QStringLiteral("DBRadioPARAORAN"));
    oran->setItems({QStringLiteral("1/10"), QStringLiteral("1/100"), QStringLiteral("1/1000"),
                    QStringLiteral("1/10000")});
    // The value is one less than the number of zeros in the ratio: "0" stands beside 1/10, "1"
    // beside 1/100 and "3" beside 1/10000.
    oran->setValues({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Shows a column without editing it. It is linked by hand, because bagla would enter it under
    // a column that already has its edit there.
    const auto simgeMetni = [&](const QString& kolon) {
        auto* t = new TDBText(s);
        t->setObjectName(QStringLiteral("DBText") + kolon);
        t->setDataSource(D_Genel->Ayar_S);
        t->setDataField(kolon);
        return t;
    };
    TDBText* simge = simgeMetni(QStringLiteral("PARASIMGE"));
    TDBText* kucukSimge = simgeMetni(QStringLiteral("PARAKUCUKSIMGE"));
    auto* oranSatiri = new QHBoxLayout;
    oranSatiri->addWidget(simge);
    oranSatiri->addWidget(oran);
    oranSatiri->addWidget(kucukSimge);
    oranSatiri->addStretch(1);

    auto* kdvSatiri = new QHBoxLayout;
    kdvSatiri->addWidget(new QLabel(QStringLiteral("KDV Oranı"), s));
    QLineEdit* kdv = metinAlani(QStringLiteral("KDVORAN"), true);
    kdv->setFixedWidth(90);
    kdvSatiri->addWidget(kdv);
    kdvSatiri->addStretch(1);
    auto* dahil = bagla(new TDBRadioGroup(s), QStringLiteral("KDVDAHIL"));
    dahil->setTitle(QStringLiteral("KDV Dahil"));
    dahil->setObjectName(QStringLiteral("DBRadioKDVDAHIL"));
    dahil->setItems({QStringLiteral("KDV Dahil"), QStringLiteral("KDV Hariç")});
    // The order is "1" and then "0", since the first item is the one with VAT included; swapping
    // just one of the two lists would reverse the meaning.
    dahil->setValues({QStringLiteral("1"), QStringLiteral("0")});

    // The precision on the left; the ratio and the VAT settings beside it.
    auto* sag = new QVBoxLayout;
    sag->addLayout(oranSatiri);
    sag->addLayout(kdvSatiri);
    sag->addWidget(dahil);
    sag->addStretch(1);
    auto* alt = new QHBoxLayout;
    alt->addWidget(hassasiyet, 1);
    alt->addLayout(sag, 1);

    auto* l = new QVBoxLayout(s);
    l->addWidget(birim);
    l->addLayout(alt);
    l->addStretch(1);
    return s;
}

QWidget* TK_PrgAyarF::sayfaYedekleme()
{
    QWidget* s = sayfa(QStringLiteral("Yedekleme"), this);
    auto* dizinKutusu = new QGroupBox(QStringLiteral("Standart Yedekleme Dizini"), s);
    // The backup page is not bound to the settings row. Its values come from m_anaFormDegerleri
    // and are written back by the page's own button, so this edit is set up here and not through
    // metinAlani.
    DirectoryEditYedek = new kurs::components::TVnBtnEdit(dizinKutusu);
    DirectoryEditYedek->setObjectName(QStringLiteral("DirectoryEditYedek"));
    DirectoryEditYedek->VnWinButton()->setGlyphKind(kurs::components::TGlyphKind::gkDefault);
    DirectoryEditYedek->installEventFilter(this);
    m_metinAlanlari << DirectoryEditYedek;
    auto* dl = new QVBoxLayout(dizinKutusu);
    dl->addWidget(DirectoryEditYedek);
    // textEdited is sent for the user's typing and not for setText, so loading the stored folder
    // does not count as a change.
    connect(DirectoryEditYedek, &QLineEdit::textEdited, this, [this] { yedekDegisti(); });
    connect(DirectoryEditYedek, &kurs::components::TVnBtnEdit::OnBtnClick, this, [this] {
        platform::ui::FileRequest r;
        r.kind = platform::ui::FileRequest::Kind::Folder;
        r.caption = QStringLiteral("Standart Yedekleme Dizini");
        r.directory = DirectoryEditYedek->text();
        r.parent = this;
        const QStringList secilen = platform::ui::dialogPresenter().chooseFiles(r);
        // An empty list means that no folder was chosen; the former one stays and nothing is
        // marked as changed.
        if (secilen.isEmpty())
            return;
        DirectoryEditYedek->setText(secilen.first());
        // setText sends no textEdited, so the change has to be reported by hand here.
        yedekDegisti();
    });

    RadioGroupYedekTuru = new QGroupBox(s);
    RadioGroupYedekTuru->setObjectName(QStringLiteral("RadioGroupYedekTuru"));
    auto* rl = new QVBoxLayout(RadioGroupYedekTuru);
    for (const QString& metin : {QStringLiteral("Günlük Yedekle "), QStringLiteral("Haftalık Yedekle"),
                                 QStringLiteral("Aylık Yedekle")}) {
        auto* r = new QRadioButton(metin, RadioGroupYedekTuru);
        // clicked is not sent by setChecked, so loading the stored kind leaves the save button
        // off.
        connect(r, &QAbstractButton::clicked, this, [this] { yedekDegisti(); });
        rl->addWidget(r);
        // The place in this list is the stored kind: 0 daily, 1 weekly, 2 monthly. Loading and
        // saving both use it as the index.
        RadioYedekTuru << r;
    }

    CheckBoxOtoYedek = new QCheckBox(QStringLiteral("Otomatik Yedekle"), s);
    CheckBoxOtoYedek->setObjectName(QStringLiteral("CheckBoxOtoYedek"));
    connect(CheckBoxOtoYedek, &QAbstractButton::clicked, this, [this] { yedekDegisti(); });

    BtnYedekKaydet =
        dugme(QStringLiteral("BtnYedekKaydet"), QStringLiteral("Yedekleme Ayarlanı Kaydet"), s, 190);
    BtnYedekIptal = dugme(QStringLiteral("BtnYedekIptal"), QStringLiteral("Değişiklikleri İptal Et"), s, 190);
    BtnYedekKaydet->setEnabled(false);
    BtnYedekIptal->setEnabled(false);
    connect(BtnYedekKaydet, &QAbstractButton::clicked, this, [this] { yedekKaydet(); });
    connect(BtnYedekIptal, &QAbstractButton::clicked, this, [this] { yedekIptal(); });
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BtnYedekKaydet);
    dugmeler->addWidget(BtnYedekIptal);
    dugmeler->addStretch(1);

    auto* l = new QVBoxLayout(s);
    l->addWidget(dizinKutusu);
    l->addWidget(CheckBoxOtoYedek);
    l->addWidget(RadioGroupYedekTuru);
    l->addLayout(dugmeler);
    l->addStretch(1);
    return s;
}

QWidget* TK_PrgAyarF::sayfaOdemeAyarlari()
{
    QWidget* s = sayfa(QStringLiteral("Ödeme Ayarları"), this);
    DBCheckGTAKSITUYAR = bagla(new TDBCheckBox(s), QStringLiteral("GTAKSITUYAR"));
    DBCheckGTAKSITUYAR->setText(QStringLiteral("Öğrenciye ait vadeli borçların vadesi gelmeden"));
    DBCheckGTAKSITUYAR->setObjectName(QStringLiteral("DBCheckGTAKSITUYAR"));
    // toggled also comes when the data changes the box and not just on a click, so the days edit
    // follows the settings row as well.
    connect(DBCheckGTAKSITUYAR, &QAbstractButton::toggled, this, [this] { taksitUyariKurali(); });
    // Has to be made through metinAlani, since taksitUyariKurali looks the edit up by this column
    // name.
    QLineEdit* gun = metinAlani(QStringLiteral("GTAKSITGUNONCE"), true);
    gun->setFixedWidth(60);

    auto* satir = new QHBoxLayout;
    satir->addWidget(DBCheckGTAKSITUYAR);
    satir->addWidget(gun);
    satir->addWidget(new QLabel(QStringLiteral("gün önce hatırlat."), s));
    satir->addStretch(1);
    auto* l = new QVBoxLayout(s);
    l->addLayout(satir);
    l->addStretch(1);
    return s;
}

QWidget* TK_PrgAyarF::sayfaZorunluAlan()
{
    QWidget* s = sayfa(QStringLiteral("Zorunlu Alan"), this);
    VNRXDBGridZorunlu = new kurs::components::TVNRXDBGrid(s);
    VNRXDBGridZorunlu->setObjectName(QStringLiteral("VNRXDBGridZorunlu"));
    // Rows are not edited in the grid; the state is turned over by a double click or by the
    // button, both through zorunluDurumuDegistir.
    VNRXDBGridZorunlu->setReadOnly(true);
    VNRXDBGridZorunlu->setRowSelect(true);
    kurs::components::IzgaraMenusuBagla(VNRXDBGridZorunlu);
    VNRXDBGridZorunlu->Columns()
        .Add(QStringLiteral("FIELD_ADI"), QStringLiteral("Alan Adı"))
        ->setVisible(false);
    VNRXDBGridZorunlu->Columns().Add(QStringLiteral("FIELD_ACIKLAMA"), QStringLiteral("Açıklama"), 300);
    VNRXDBGridZorunlu->Columns().Add(QStringLiteral("ZORUNLU_DRM_STR"), QStringLiteral("Zorunlu"), 100);
    VNRXDBGridZorunlu->setDataSource(D_Genel->SMZorunluAlan);
    VNRXDBGridZorunlu->OnGetCellParams = [](kurs::components::TVNRXDBGrid&, kurs::components::TGridCellParams& p) {
        // A highlighted row keeps its selection colour; the others are coloured by their mandatory
        // state.
        if (!p.Highlight)
            p.Background = zorunluAlanSatirRengi(p.displayText(QStringLiteral("ZORUNLU_DRM")));
    };
    connect(VNRXDBGridZorunlu, &QAbstractItemView::doubleClicked, this, [this] { zorunluDurumuDegistir(); });

    BtnZorunluDegistir =
        dugme(QStringLiteral("BtnZorunluDegistir"), QStringLiteral("Zorunlu Durumunu Değiştir"), s, 190);
    BtnZorunluKaydet = dugme(QStringLiteral("BtnZorunluKaydet"), QStringLiteral("Kaydet"), s);
    BtnZorunluKaydet->setEnabled(false);
    connect(BtnZorunluDegistir, &QAbstractButton::clicked, this, [this] { zorunluDurumuDegistir(); });
    connect(BtnZorunluKaydet, &QAbstractButton::clicked, this, [this] { zorunluKaydet(); });
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BtnZorunluDegistir);
    dugmeler->addWidget(BtnZorunluKaydet);
    dugmeler->addStretch(1);

    auto* l = new QVBoxLayout(s);
    l->addWidget(VNRXDBGridZorunlu, 1);
    l->addLayout(dugmeler);
    return s;
}

QWidget* TK_PrgAyarF::altDugmeler()
{
    auto* w = new QWidget(this);
    BtnKaydet = dugme(QStringLiteral("BtnKaydet"), QStringLiteral("Kaydet"), w);
    // Alt+F2 saves and F3 drops; neither closes the form.
    BtnKaydet->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F2));
    BtnVazgec = dugme(QStringLiteral("BtnVazgec"), QStringLiteral("Vazgeç"), w);
    BtnVazgec->setShortcut(QKeySequence(Qt::Key_F3));
    BtnKapat = dugme(QStringLiteral("BtnKapat"), QStringLiteral("Kapat"), w);
    // Closing counts as cancel, yet nothing is dropped in silence: closeQuery asks first.
    setButtonResult(BtnKapat, mrCancel);
    setCancelButton(BtnKapat);
    connect(BtnKaydet, &QAbstractButton::clicked, this, [] {
        // Posting makes sense only while the row is being edited, so without a change the button
        // does nothing. The same holds for cancel below.
        if (D_Genel->Ayar_Ds.isEditing())
            D_Genel->Ayar_Ds.post();
    });
    connect(BtnVazgec, &QAbstractButton::clicked, this, [] {
        if (D_Genel->Ayar_Ds.isEditing())
            D_Genel->Ayar_Ds.cancel();
    });
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(6, 0, 6, 0);
    l->addStretch(1);
    l->addWidget(BtnKaydet);
    l->addWidget(BtnVazgec);
    l->addWidget(BtnKapat);
    return w;
}

// ------------------------------------------------------------------ behaviour

QString TK_PrgAyarF::SeciliSayfa() const
{
    // Before the first selection there is no current node, and the answer is an empty string.
    const QTreeWidgetItem* dugum = TreeView1->currentItem();
    return dugum ? dugum->text(0) : QString();
}

// Selecting the node is enough, because its change signal brings up the page. A name that is not
// in the tree leaves the present page.
void TK_PrgAyarF::SayfaSec(const QString& ad)
{
    const QList<QTreeWidgetItem*> bulunan = TreeView1->findItems(ad, Qt::MatchExactly);
    if (!bulunan.isEmpty())
        TreeView1->setCurrentItem(bulunan.first());
}

void TK_PrgAyarF::TreeView1Change()
{
    const QString ad = SeciliSayfa();
    // Looks among the direct children alone, so a control deeper in a page with the same name
    // cannot be taken for a page.
    if (QWidget* s = Notebook1->findChild<QWidget*>(ad, Qt::FindDirectChildrenOnly))
        Notebook1->setCurrentWidget(s);
    VNFormHeader1->SetTitle(ad);
}

void TK_PrgAyarF::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Without this test it would jump back to the first page and reload the backup
    // values over unsaved input.
    if (!event->spontaneous()) {
        setWindowTitle(m_anaFormBasligi);
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
        PageControl1->setCurrentIndex(0);
        // These two loads fetch what does not come from the settings row; the reminder rule then
        // brings the days edit in line with its box.
        yedekAyarlariniYukle();
        sinavBasliklariniYukle();
        taksitUyariKurali();
    }
    BaseDialog::showEvent(event);
}

// Handles three kinds of watched widget: characters in numeric edits, Enter in text edits and the
// Ctrl click on an exam caption. Returning true swallows the event; whatever is not dealt with
// goes to the base class.
bool TK_PrgAyarF::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && m_sayisalAlanlar.contains(widget)) {
        const auto* tus = static_cast<QKeyEvent*>(event);
        const std::optional<QChar> karakter =
            yazilanKarakter(tus->key(), tus->modifiers(), tus->text(), tus->matches(QKeySequence::Paste));
        auto* alan = static_cast<QLineEdit*>(widget);
        // The rule gets the character and the present length of the text. A refused character is
        // dropped and the content selected, so the next accepted one replaces it.
        if (karakter && sayisalAlanTusu(*karakter, int(alan->text().size())) == TusKarari::BirakVeSec) {
            alan->selectAll();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && m_metinAlanlari.contains(widget)) {
        const int tus = static_cast<QKeyEvent*>(event)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            // Enter is handed over to TabGonder and swallowed, so it does not travel on from the
            // edit to the dialog and its buttons.
            kurs::ui::TabGonder(this);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress &&
               (watched == Label12 || watched == Label15 || watched == Label13)) {
        const auto* fare = static_cast<QMouseEvent*>(event);
        // The left button with Ctrl opens the input box on the press itself; a plain click on the
        // caption does nothing here.
        if (fare->button() == Qt::LeftButton && (fare->modifiers() & Qt::ControlModifier)) {
            sinavBasligiDegistir(static_cast<QLabel*>(watched));
            return true;
        }
    }
    return BaseDialog::eventFilter(watched, event);
}

// ---- backup values

void TK_PrgAyarF::yedekAyarlariniYukle()
{
    // Each stored value is optional, and a missing one leaves its control as it is.
    const YedekAyarlari y = yedekAyarlariOku(m_anaFormDegerleri);
    if (y.otoYedek)
        CheckBoxOtoYedek->setChecked(*y.otoYedek);
    // The stored kind becomes a list index, so it must lie between 0 and 2; another number selects
    // nothing instead of reaching past the list.
    if (y.yedekTuru && *y.yedekTuru >= 0 && *y.yedekTuru < RadioYedekTuru.size())
        RadioYedekTuru[*y.yedekTuru]->setChecked(true);
    if (y.yedekDizin)
        DirectoryEditYedek->setText(*y.yedekDizin);
    RadioGroupYedekTuru->setEnabled(CheckBoxOtoYedek->isChecked());
    // Done last: the page now counts as unchanged, so there is nothing to save or drop.
    BtnYedekKaydet->setEnabled(false);
    BtnYedekIptal->setEnabled(false);
}

// Called for every change the user makes on the backup page. The kind of backup can be chosen only
// while automatic backup is on.
void TK_PrgAyarF::yedekDegisti()
{
    BtnYedekKaydet->setEnabled(true);
    BtnYedekIptal->setEnabled(true);
    RadioGroupYedekTuru->setEnabled(CheckBoxOtoYedek->isChecked());
}

void TK_PrgAyarF::yedekKaydet()
{
    // Stays -1 when no kind is chosen; with the third button checked the loop ends with 2.
    int tur = -1;
    for (int i = 0; i < RadioYedekTuru.size(); ++i)
        if (RadioYedekTuru[i]->isChecked())
            tur = i;
    if (!yedekAyarlariYaz(m_anaFormDegerleri, CheckBoxOtoYedek->isChecked(), tur, DirectoryEditYedek->text())) {
        // The values stay on the page and the buttons on, for another try.
        kurs::data::BilgiMesaji(kYedekYazilamadiMesaji);
        return;
    }
    // Reached after a successful write, when the page and the stored values agree again.
    BtnYedekKaydet->setEnabled(false);
    BtnYedekIptal->setEnabled(false);
}

void TK_PrgAyarF::yedekIptal()
{
    // Dropping the changes means reading the stored values again, which also switches both buttons
    // off.
    yedekAyarlariniYukle();
}

// ---- instalment reminder

void TK_PrgAyarF::taksitUyariKurali()
{
    // The number of days matters only when the reminder is on, so its edit is enabled together
    // with the box.
    veriKontrolu(QStringLiteral("GTAKSITGUNONCE"))->setEnabled(DBCheckGTAKSITUYAR->isChecked());
}

// ---- exam captions

void TK_PrgAyarF::sinavBasliklariniYukle()
{
    // The captions are read from a file of their own, not from the settings row, so the buttons at
    // the bottom have no effect on them.
    const SinavBasliklari b = sinavBasliklariOku(prgAyarDegerDosyasi());
    Label12->setText(b.vize1);
    Label15->setText(b.vize2);
    Label13->setText(b.final);
}

void TK_PrgAyarF::sinavBasligiDegistir(QLabel* etiket)
{
    // The input box starts with the present caption and changes deger in place; when it returns
    // false the caption stays.
    QString deger = etiket->text();
    if (!kurs::data::GirisKutusu(m_anaFormBasligi, QStringLiteral("Yeni başlık değeri"), deger))
        return;
    // An empty answer falls back on the label's tool tip, which may be empty as well; the minimum
    // width set in sayfaDersGecme then keeps the label clickable.
    etiket->setText(deger.isEmpty() ? etiket->toolTip() : deger);
    SinavBasliklari b;
    // The three captions are written as one set, so the two unchanged ones are taken from their
    // labels again.
    b.vize1 = Label12->text();
    b.vize2 = Label15->text();
    b.final = Label13->text();
    // The caption stays on the form for this session even when it cannot be kept.
    if (!sinavBasliklariYaz(prgAyarDegerDosyasi(), b))
        kurs::data::BilgiMesaji(kSinavBasligiYazilamadiMesaji.arg(prgAyarDegerDosyasi()));
}

// ---- mandatory fields

void TK_PrgAyarF::zorunluDurumuDegistir()
{
    platform::db::MemoryTable& t = D_Genel->MZorunluAlan;
    // Without an open table and a current row there is nothing to edit.
    if (!t.isActive() || t.isEmpty())
        return;
    // Turns over the state of the table's current row, the one selected in the grid. edit has to
    // come before the value is set, and post ends the change in the memory table; the lasting save
    // is zorunluKaydet.
    t.edit();
    t.setFieldValue(QStringLiteral("ZORUNLU_DRM"),
                    zorunluDurumuTersi(t.field(QStringLiteral("ZORUNLU_DRM"))->asInteger()));
    t.post();
    // The enabled button is also the sign by which closeQuery knows of unsaved mandatory fields.
    BtnZorunluKaydet->setEnabled(true);
}

void TK_PrgAyarF::zorunluKaydet()
{
    D_Genel->ZorunluAlanKaydet();
    kurs::data::BilgiMesaji(QStringLiteral("İşlem Tamam"));
}

// ---- next numbers

void TK_PrgAyarF::GeneratorSet(const QString& kolon, const QString& generator, const QString& etiket)
{
    // Rows stored with one number before numbers were kept unique are named.
    if (const QString tekrar = birdenFazlaKullanilanMesaji(birdenFazlaKullanilanNumaralar(*D_Genel, kolon));
        !tekrar.isEmpty())
        kurs::data::BilgiMesaji(tekrar);
    // What every desk has drawn so far, not the number this desk read at login.
    const qint64 hazir = verilmeyeHazirNumara(*D_Genel, generator);
    K_OtoNoF = new TK_OtoNoF(m_anaFormBasligi, this);
    // Several returns follow, and the guard covers them all: the dialog is deleted and K_OtoNoF is
    // null again, so the pointer is set just while the dialog is in use.
    const auto birak = qScopeGuard([] {
        delete K_OtoNoF;
        K_OtoNoF = nullptr;
    });
    K_OtoNoF->Label1->setText(etiket);
    // The proposal is the next number ready to be given; confirming it unchanged is allowed as
    // long as nobody has drawn it meanwhile.
    K_OtoNoF->Edit1->setText(QString::number(hazir));
    kurs::ui::FormuHazirla(K_OtoNoF);
    if (platform::ui::dialogPresenter().execModal(*K_OtoNoF) != mrOk)
        return;
    const int sayi = otoNoSayisi(K_OtoNoF->Edit1->text());
    // Zero and negative results are refused, so the checks below work with 1 or more.
    if (sayi <= 0) {
        kurs::data::BilgiMesaji(QStringLiteral("Minimum sayı olarak 1 değerini girebilirsiniz..."));
        return;
    }
    // Other changes of the row are the user's to save or drop, not to be
    // posted unseen with the number.
    if (!kurs::data::DegisiklikKaydetSor(D_Genel->Ayar_Ds))
        return;
    // A number stored or handed out already is never given again.
    if (const qint64 enYuksek = verilmisEnYuksekNumara(*D_Genel, kolon, generator); sayi <= enYuksek) {
        // The highest number is asked for after the dialog has closed, so numbers drawn while it
        // was open count too. With 120 as the highest, 120 is refused and 121 is accepted.
        kurs::data::BilgiMesaji(numaraKullanimdaMesaji(enYuksek));
        return;
    }
    // Column and generator are set together, after every check has passed; until here no return
    // has changed either of them.
    numaraVeGeneratorAyarla(*D_Genel, kolon, generator, sayi);
}

// ---- closing

bool TK_PrgAyarF::closeQuery(int)
{
    // The dialog result is ignored, so the questions come whichever way the form is closed. The
    // settings row is settled first; if the user does not go through with it the form stays open.
    if (!kurs::data::DegisiklikKaydetSor(D_Genel->Ayar_Ds))
        return false;
    // Asked only while mandatory fields are unsaved. Any answer but yes keeps the form open, so
    // the changes can still be saved.
    if (BtnZorunluKaydet->isEnabled() &&
        kurs::data::OnaySor(1, QStringLiteral("Zorunlu alanlarda düzenleme yapılmış iptal edilecek!")) !=
            mrYes)
        return false;
    // Runs once closing is certain and the settings row has been saved or dropped, so it does not
    // act on a half-edited row.
    D_Genel->HassasiyetAyarla();
    return true;
}

// ------------------------------------------------------------------ opening

int GenelAyarlarAc(AnaFormDegerleri& anaFormDegerleri, QWidget* anaForm)
{
    // Checked before the form exists, so without the permission no settings are loaded; the caller
    // gets mrNone.
    if (!kurs::data::YetkiVarMi(kYetki)) {
        kurs::data::BilgiMesaji(kurs::data::YetkiYokMesaji());
        return mrNone;
    }
    // The form and its messages carry the main window's caption; without a main window the
    // program's title takes its place.
    const QString baslik = anaForm ? anaForm->windowTitle() : kurs::data::ProgramBasligi();
    // The values after the form pointer are the constructor's arguments, in the constructor's
    // order.
    return kurs::ui::FormuModalGoster(K_PrgAyarF, anaFormDegerleri, baslik, anaForm);
}

} // namespace kurs::settings
