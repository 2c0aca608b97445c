/*
 * Edits the rights of one staff row at a time, with a tree of check boxes drawn from the model
 * m_agac. A tick, a quick button or a paste changes the model first; kullaniciDegistirdi then
 * redraws the tree from it and shows the save and cancel buttons. Kaydet writes the model's text
 * into YETKILER of the row on which the shared Personel_Ds stands, so the combo box moves that
 * dataset before the tree is loaded. m_yukleniyor keeps the form's own redrawing from counting as
 * the user's ticks. Hazirla must return true before the form is shown.
 */
#include "kurs/staff/TK_PersonelYetkiF.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QShortcut>
#include <QVBoxLayout>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/staff/TA_PersonelAramaF.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/SilentAbort.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::staff {

using kurs::data::D_Genel;

namespace {
using platform::text::U;
} // namespace

TK_PersonelYetkiF::TK_PersonelYetkiF(QWidget* parent) : platform::ui::BaseDialog(parent)
{
    setObjectName(kurs::data::kPersonelYetkiFormu);
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(U("Personel Yetkileri")));
    auto* kok = new QVBoxLayout(this);
    auto* baslik = new QLabel(U("Personel Yetkileri"), this);
    kok->addWidget(baslik);

    auto* secim = new QHBoxLayout;
    secim->addWidget(new QLabel(U("Personel"), this));
    ComboPersonel = new QComboBox(this);
    ComboPersonel->setObjectName(QStringLiteral("ComboPersonel"));
    secim->addWidget(ComboPersonel, 1);
    BtnBul = new QPushButton(U("Bul (F5)"), this);
    secim->addWidget(BtnBul);
    kok->addLayout(secim);

    YetkiBasligi = new QLabel(this);
    kok->addWidget(new QLabel(U("Program Kullanım Yetkileri"), this));
    kok->addWidget(YetkiBasligi);

    YetkiTree = new QTreeWidget(this);
    YetkiTree->setObjectName(QStringLiteral("YetkiTree"));
    YetkiTree->setHeaderHidden(true);
    YetkiTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // An item's place in m_ogeler is its node's index in m_agac. The parent's item is read while
    // the list is still growing, so a parent must come before its children: node 5 with parent 2
    // hangs under the third item appended.
    for (int i = 0; i < m_agac.boyut(); ++i) {
        const int ust = m_agac.ust(i);
        auto* oge = ust < 0 ? new QTreeWidgetItem(YetkiTree) : new QTreeWidgetItem(m_ogeler[ust]);
        oge->setText(0, m_agac.dugum(i).baslik);
        // The node index kept here is the way back from a ticked item to its node in the model.
        oge->setData(0, Qt::UserRole, i);
        oge->setFlags((oge->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        // Qt draws a check box only for an item that has a check state, so each gets one before
        // any rights are loaded.
        oge->setCheckState(0, Qt::Unchecked);
        m_ogeler << oge;
    }
    kok->addWidget(YetkiTree, 1);
    // Room for a module's rights at a glance; the tree takes what the window gains.
    YetkiTree->setMinimumSize(420, 420);

    auto* dugmeler = new QHBoxLayout;
    BtnKaydet = new QPushButton(U("Yetkileri Kaydet"), this);
    BtnIptal = new QPushButton(U("İptal Et"), this);
    BtnHizli = new QPushButton(U("Hızlı Yetkilendirme (F7)"), this);
    for (QPushButton* b : {BtnKaydet, BtnIptal, BtnHizli})
        dugmeler->addWidget(b);
    // Both stay hidden until kullaniciDegistirdi reports a change; closeQuery and the shortcuts
    // read this visibility.
    BtnKaydet->hide();
    BtnIptal->hide();
    kok->addLayout(dugmeler);

    // The panel is in no layout of the dialog: it stays a hidden child until hizliPaneliGoster
    // brings it up.
    HizliPanel = new QWidget(this);
    HizliPanel->setObjectName(QStringLiteral("HizliPanel"));
    auto* hizli = new QVBoxLayout(HizliPanel);
    // Each row makes two buttons that share one pattern: from the row "SIL" the first calls
    // desenle("SIL", true) and the second desenle("SIL", false).
    const struct {
        const char* ver;
        const char* kaldir;
        const char* desen;
    } turler[] = {
        {"Tüm Yetkileri Ver", "Tüm Yetkileri Kaldır", ""},
        {"Tüm Silme Yetkilerini Ver", "Tüm Silme Yetkilerini Kaldır", "SIL"},
        {"Tüm Ekleme Yetkilerini Ver", "Tüm Ekleme Yetkilerini Kaldır", "EKLE"},
        {"Tüm Düzenleme Yetkilerini Ver", "Tüm Duzenleme Yetkilerini Kaldır", "DUZENLE"},
        {"Tüm Görme Yetkilerini Ver", "Tüm Gorme Yetkilerini Kaldır", "GORME"},
    };
    for (const auto& t : turler) {
        // A local copy, captured by value, because the click handlers run long after the
        // constructor and its table are gone.
        const QString desen = QLatin1String(t.desen);
        auto* ver = new QPushButton(U(t.ver), HizliPanel);
        auto* kaldir = new QPushButton(U(t.kaldir), HizliPanel);
        connect(ver, &QPushButton::clicked, this, [this, desen] { kullaniciDegistirdi(m_agac.desenle(desen, true)); });
        connect(kaldir, &QPushButton::clicked, this,
                [this, desen] { kullaniciDegistirdi(m_agac.desenle(desen, false)); });
        hizli->addWidget(ver);
        hizli->addWidget(kaldir);
    }
    auto* kopyala = new QPushButton(U("Bu Personelin Yetki Ayarlarını  Başka Bir Personelden Kopyala"), HizliPanel);
    connect(kopyala, &QPushButton::clicked, this, &TK_PersonelYetkiF::BaskaPersoneldenKopyala);
    hizli->addWidget(kopyala);
    HizliPanel->hide();

    // itemChanged also fires when agaciGoster sets a box from code. Without the m_yukleniyor test
    // each redraw would come back here as a tick and start another redraw.
    connect(YetkiTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* oge, int) {
        if (m_yukleniyor)
            return;
        const int i = oge->data(0, Qt::UserRole).toInt();
        kullaniciDegistirdi(m_agac.isaretle(i, oge->checkState(0) == Qt::Checked));
    });
    connect(YetkiTree, &QWidget::customContextMenuRequested, this, &TK_PersonelYetkiF::menuyuGoster);
    connect(ComboPersonel, &QComboBox::currentIndexChanged, this, &TK_PersonelYetkiF::personelSecildi);
    connect(BtnBul, &QPushButton::clicked, this, &TK_PersonelYetkiF::Bul);
    connect(BtnKaydet, &QPushButton::clicked, this, &TK_PersonelYetkiF::Kaydet);
    connect(BtnIptal, &QPushButton::clicked, this, &TK_PersonelYetkiF::Iptal);
    connect(BtnHizli, &QPushButton::clicked, this, &TK_PersonelYetkiF::hizliPaneliGoster);
    const auto kisayol = [this](QKeySequence k, auto f) {
        connect(new QShortcut(k, this), &QShortcut::activated, this, f);
    };
    // The shortcut works apart from the button, so it tests the visibility itself; with nothing to
    // save the key does nothing.
    kisayol(QKeySequence(Qt::ALT | Qt::Key_F2), [this] {
        if (BtnKaydet->isVisible())
            Kaydet();
    });
    kisayol(QKeySequence(Qt::Key_F3), [this] {
        if (BtnIptal->isVisible())
            Iptal();
    });
    kisayol(QKeySequence(Qt::CTRL | Qt::Key_C), [this] { Kopyala(); });
    kisayol(QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Yapistir(); });
    kisayol(QKeySequence(Qt::Key_F7), [this] { hizliPaneliGoster(); });
    kisayol(QKeySequence(Qt::Key_F5), [this] { Bul(); });

    YetkiTree->expandAll();
    if (!m_ogeler.isEmpty())
        YetkiTree->setCurrentItem(m_ogeler.first());
    // The flag starts as true in the class; from here on a tick is taken as the user's.
    m_yukleniyor = false;
}

bool TK_PersonelYetkiF::Hazirla()
{
    auto& ds = D_Genel->Personel_Ds;
    kurs::data::TabloAc(ds, QStringLiteral("PERSONEL"));
    m_kopya.clear();
    {
        // The first addItem on an empty combo box makes it current and would emit
        // currentIndexChanged. personelSecildi would then move the very dataset this loop is
        // walking.
        const QSignalBlocker sessiz(ComboPersonel);
        ComboPersonel->clear();
        for (ds.first(); !ds.eof(); ds.next()) {
            QString sicil = ds.field(QStringLiteral("SICIL_NO"))->asString();
            if (sicil.isEmpty())
                sicil = QStringLiteral("SICIL NO YOK");
            // A row MEHMET AKAY without a number reads "MEHMET AKAY(SICIL NO YOK)". Names may
            // repeat, so the key goes along as item data, which personelSecildi and PersoneliSec
            // search by.
            ComboPersonel->addItem(ds.field(QStringLiteral("ADI"))->asString() + QLatin1Char(' ') +
                                       ds.field(QStringLiteral("SOYADI"))->asString() + QLatin1Char('(') + sicil +
                                       QLatin1Char(')'),
                                   ds.field(QStringLiteral("BLPERKODU"))->asLargeInt());
        }
        ds.first();
    }
    if (ComboPersonel->count() == 0) {
        kurs::data::BilgiMesaji(U("Yetkilendirme yapılacak personel kaydı bulunamadı."));
        return false;
    }
    ComboPersonel->setCurrentIndex(0);
    // Index 0 became current while the signals were blocked, so setCurrentIndex(0) has no change
    // to report and the first row is loaded by a direct call.
    personelSecildi(0);
    return true;
}

// Loads a rights text into the model and the tree without showing the save buttons. The caption is
// read from the current staff row, and keeps its old text when there is no such row.
void TK_PersonelYetkiF::YetkiTreeAktar(const QString& yetkiler)
{
    m_yukleniyor = true;
    m_agac.yukle(yetkiler);
    agaciGoster();
    if (D_Genel && D_Genel->Personel_Ds.isActive() && !D_Genel->Personel_Ds.isEmpty())
        YetkiBasligi->setText(D_Genel->Personel_Ds.field(QStringLiteral("YETKI_CAPTION"))->asString());
    m_yukleniyor = false;
}

void TK_PersonelYetkiF::agaciGoster()
{
    // The former value is put back rather than false, so that a redraw within YetkiTreeAktar does
    // not end the loading state of its caller.
    const bool onceki = m_yukleniyor;
    m_yukleniyor = true;
    for (int i = 0; i < m_ogeler.size(); ++i)
        m_ogeler[i]->setCheckState(0, m_agac.isaretli(i) ? Qt::Checked : Qt::Unchecked);
    m_yukleniyor = onceki;
}

void TK_PersonelYetkiF::personelSecildi(int index)
{
    // A combo box without a current item reports -1, for which there is no row to stand on.
    if (index < 0)
        return;
    // The dataset must stand on the chosen row first: the rights below, and later those of Kaydet,
    // are read from and written to the current row.
    D_Genel->Personel_Ds.locate(QStringLiteral("BLPERKODU"), ComboPersonel->itemData(index));
    YetkiTreeAktar(D_Genel->Personel_Ds.field(QStringLiteral("YETKILER"))->asString());
}

void TK_PersonelYetkiF::kullaniciDegistirdi(bool degisti)
{
    // Redrawn even when the model reports no change, since the clicked box may already show a
    // state the model did not take.
    agaciGoster();
    if (degisti && !m_yukleniyor) {
        BtnKaydet->show();
        BtnIptal->show();
    }
}

void TK_PersonelYetkiF::Bul()
{
    const int kod = PersonelAra(this);
    if (kod > 0)
        PersoneliSec(kod);
}

void TK_PersonelYetkiF::PersoneliSec(int blperkodu)
{
    const int i = ComboPersonel->findData(QVariant(qint64(blperkodu)));
    if (i < 0)
        return;
    // Setting the index that is already current emits no signal, so this case loads the row
    // itself.
    if (i == ComboPersonel->currentIndex())
        personelSecildi(i);
    else
        ComboPersonel->setCurrentIndex(i);
}

void TK_PersonelYetkiF::BaskaPersoneldenKopyala()
{
    const int kod = PersonelAra(this);
    if (kod > 0)
        PersoneldenKopyala(kod);
}

// Writes the other row's rights straight into the current row, with no Kaydet to follow. The row's
// own key is refused.
void TK_PersonelYetkiF::PersoneldenKopyala(int blperkodu)
{
    auto& ds = D_Genel->Personel_Ds;
    if (ds.isEmpty())
        return;
    if (ds.field(QStringLiteral("BLPERKODU"))->asLargeInt() == blperkodu) {
        kurs::data::BilgiMesaji(U("Personelin kendi yetkileri kopyalanamaz. Başka bir personel seçiniz."));
        return;
    }
    auto& q = D_Genel->Genel_Q;
    kurs::data::SorguCalistir(q, QStringLiteral("SELECT YETKILER FROM PERSONEL WHERE BLPERKODU = %1").arg(blperkodu));
    // The text is taken out before the shared query is closed.
    const QString yetkiler = q.isEmpty() ? QString() : q.field(QStringLiteral("YETKILER"))->asString();
    q.close();
    ds.edit();
    ds.setFieldValue(QStringLiteral("YETKILER"), yetkiler);
    ds.post();
    // The stored rights replace any ticks still waiting, so there is nothing left to save or
    // cancel.
    BtnKaydet->hide();
    BtnIptal->hide();
    YetkiTreeAktar(ds.field(QStringLiteral("YETKILER"))->asString());
}

void TK_PersonelYetkiF::Kaydet()
{
    auto& ds = D_Genel->Personel_Ds;
    BtnKaydet->hide();
    BtnIptal->hide();
    ds.edit();
    // The field is replaced as a whole by the text of the ticks, not merged with what it held.
    ds.setFieldValue(QStringLiteral("YETKILER"), m_agac.isaretliMetin());
    ds.post();
}

void TK_PersonelYetkiF::Iptal()
{
    BtnKaydet->hide();
    BtnIptal->hide();
    auto& ds = D_Genel->Personel_Ds;
    // An open edit is dropped first, so that the tree below is reloaded from the stored value and
    // not from the edit buffer.
    if (ds.state() == platform::db::DataSetState::Edit)
        ds.cancel();
    YetkiTreeAktar(ds.field(QStringLiteral("YETKILER"))->asString());
}

void TK_PersonelYetkiF::Kopyala()
{
    // Takes the ticks as they stand, saved or not. The copy lives in this form, not on the system
    // clipboard, and outlasts a change of staff row until Hazirla clears it.
    m_kopya = m_agac.isaretliMetin();
}

void TK_PersonelYetkiF::Yapistir()
{
    if (m_kopya.isEmpty())
        return;
    m_yukleniyor = false;
    // The paste reaches the model and the tree, not the row: after copying from one user and
    // choosing another, Kaydet is still needed.
    kullaniciDegistirdi(m_agac.yukle(m_kopya));
}

void TK_PersonelYetkiF::hizliPaneliGoster()
{
    HizliPanel->setWindowTitle(U("Hizli Yetkilendirme"));
    kurs::ui::PaneliFormdaGoster(HizliPanel, U("Hizli Yetkilendirme"));
}

void TK_PersonelYetkiF::menuyuGoster(const QPoint& yer)
{
    QMenu menu(this);
    QTreeWidgetItem* secili = YetkiTree->currentItem();
    QAction* modul = menu.addAction(U("Bu Module Tam Yetki Ver"), this, [this, secili] {
        kullaniciDegistirdi(m_agac.tumCocuklariIsaretle(secili->data(0, Qt::UserRole).toInt()));
    });
    // The action reads secili without a test of its own; disabling it for no item, or for one
    // without children, keeps it from running on null.
    modul->setEnabled(secili && secili->childCount() > 0);
    menu.addAction(U("Bu Yetkileri Kopyala"), this, &TK_PersonelYetkiF::Kopyala);
    menu.addAction(U("Yapistir"), this, &TK_PersonelYetkiF::Yapistir)->setEnabled(!m_kopya.isEmpty());
    menu.addSeparator();
    menu.addAction(U("Tum Yetkileri Ver"), this, [this] { kullaniciDegistirdi(m_agac.desenle({}, true)); });
    menu.addAction(U("Tum Yetkileri Kaldir"), this, [this] { kullaniciDegistirdi(m_agac.desenle({}, false)); });
    menu.addSeparator();
    menu.addAction(U("Agaci Genislet"), YetkiTree, &QTreeWidget::expandAll);
    menu.addAction(U("Agaci Daralt"), YetkiTree, &QTreeWidget::collapseAll);
    // Qt gives the position in viewport coordinates for a scrolling widget, hence the mapping.
    // exec returns once the menu is closed, so the menu can live on the stack.
    menu.exec(YetkiTree->viewport()->mapToGlobal(yer));
}

// With changes waiting, yes saves them and no reloads the stored rights, and both let the form
// close; any other answer keeps it open.
bool TK_PersonelYetkiF::closeQuery(int result)
{
    if (!BtnKaydet->isVisible())
        return platform::ui::BaseDialog::closeQuery(result);
    switch (kurs::data::OnaySor(2)) {
    case platform::ui::mrYes:
        Kaydet();
        return true;
    case platform::ui::mrNo:
        Iptal();
        return true;
    default:
        return false;
    }
}

void PersonelYetkileriAc(QWidget* parent)
{
    // The guard deletes the form on the early return too. The QPointer turns null if the form is
    // destroyed before that, and deleting null does nothing.
    QPointer<TK_PersonelYetkiF> form = new TK_PersonelYetkiF(parent);
    const auto birak = qScopeGuard([&] { delete form.data(); });
    if (!form->Hazirla())
        return;
    kurs::ui::FormuHazirla(form.data());
    platform::ui::dialogPresenter().execModal(*form);
}

} // namespace kurs::staff
