/*
 * Builds the frame shared by record cards: header, tabbed pages, navigator, and the previous,
 * next, find and close buttons. It shows or hides pages and controls by the user's rights, and
 * guards unsaved work. Moving to another record first settles the detail data sets, while closing
 * settles every data set in kapanisVeriKumeleri; a refusal in either case leaves the card where it
 * is. Rights are only collected by sayfaEkle and yetkiyeBagla, and take effect when
 * yetkileriUygula runs.
 */
#include "kurs/forms/KayitKartiF.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/forms/OdakFiltresi.h"
#include "kurs/ui/controls/KayitFormuKontrolleri.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GuardedApplication.h"

namespace kurs::forms {

namespace {

kurs::components::TVnWinButton* dugme(const QString& ad, const QString& metin, const QString& ipucu, QWidget* parent)
{
    auto* b = new kurs::components::TVnWinButton(parent);
    b->setObjectName(ad);
    b->setText(metin);
    b->setToolTip(ipucu);
    b->setFixedHeight(30);
    // The text sets the width but never below 100: a text 60 wide gives 100, one 90 wide gives
    // 114.
    b->setMinimumWidth(qMax(100, b->fontMetrics().horizontalAdvance(metin) + 24));
    return b;
}

} // namespace

TKayitKartiF::TKayitKartiF(const QString& formAdi, const QString& baslik, const KartVerisi& veri,
                           QWidget* parent)
    : BaseDialog(parent), m_veri(veri)
{
    setObjectName(formAdi);
    setProperty(kOdakRengiOzelligi, true);
    odakFiltresiniKur();
    setPosition(Position::MainFormCenter);

    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(baslik);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    BiDiDBNavigator1 = new kurs::components::TBiDiDBNavigator(this);
    BiDiDBNavigator1->setObjectName(QStringLiteral("BiDiDBNavigator1"));
    BiDiDBNavigator1->setDataSource(veri.kaynak);
    BiDiDBNavigator1->setDataSourceAct(veri.kaynak);
    BiDiDBNavigator1->setActionList(this);

    DataSetPrior1 = new QAction(QStringLiteral("Önceki Kayıt"), this);
    DataSetPrior1->setObjectName(QStringLiteral("DataSetPrior1"));
    DataSetNext1 = new QAction(QStringLiteral("Sonraki Kayıt"), this);
    DataSetNext1->setObjectName(QStringLiteral("DataSetNext1"));
    BtnOncekiKayit = dugme(QStringLiteral("BtnOncekiKayit"), DataSetPrior1->text(), {}, this);
    BtnSonrakiKayit = dugme(QStringLiteral("BtnSonrakiKayit"), DataSetNext1->text(), {}, this);
    // The action itself is handed on, since it is what tells the shared move routine which way to
    // go. The buttons trigger these actions, so both ways in take the same path.
    connect(DataSetPrior1, &QAction::triggered, this, [this] { OncekiSonrakiKayit(DataSetPrior1); });
    connect(DataSetNext1, &QAction::triggered, this, [this] { OncekiSonrakiKayit(DataSetNext1); });
    connect(BtnOncekiKayit, &QAbstractButton::clicked, DataSetPrior1, &QAction::trigger);
    connect(BtnSonrakiKayit, &QAbstractButton::clicked, DataSetNext1, &QAction::trigger);

    KayitBul = dugme(QStringLiteral("KayitBul"), QStringLiteral("Bul"), {}, this);
    connect(KayitBul, &QAbstractButton::clicked, this, [this] { KayitBulClick(); });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { KayitBulClick(); });

    BtnKapat =
        dugme(QStringLiteral("BtnKapat"), QStringLiteral("Kapat"), QStringLiteral("Kapat (Esc)"), this);
    setCancelButton(BtnKapat);
    setButtonResult(BtnKapat, platform::ui::mrCancel);

    // Left empty here, between the header and the pages; widgets added to it later appear above
    // the tabs.
    UstAlan = new QVBoxLayout;
    UstAlan->setContentsMargins(6, 4, 6, 0);
    AltCubuk = new QHBoxLayout;
    AltCubuk->setContentsMargins(6, 0, 6, 0);
    AltCubuk->addWidget(BiDiDBNavigator1);
    AltCubuk->addWidget(BtnOncekiKayit);
    AltCubuk->addWidget(BtnSonrakiKayit);
    AltCubuk->addStretch(1);
    AltCubuk->addWidget(KayitBul);
    AltCubuk->addWidget(BtnKapat);

    auto* sayfalar = new QVBoxLayout;
    sayfalar->setContentsMargins(6, 4, 6, 4);
    sayfalar->addWidget(PageControl1);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 6);
    ana->setSpacing(0);
    ana->addWidget(VNFormHeader1);
    ana->addLayout(UstAlan);
    ana->addLayout(sayfalar, 1);
    ana->addLayout(AltCubuk);
}

TKayitKartiF::~TKayitKartiF() = default;

int TKayitKartiF::sayfaEkle(QWidget* sayfa, const QString& baslik, const QString& yetki)
{
    // Pages without a right are not stored. The later lookup then gives an empty string, which
    // yetkileriUygula takes as visible to everyone.
    if (!yetki.isEmpty())
        m_sayfaYetkileri.insert(sayfa, yetki);
    return PageControl1->addTab(sayfa, baslik);
}

void TKayitKartiF::ilkKontroluOdakla()
{
    kurs::ui::ilkKontroluOdakla(this);
}

QObject* TKayitKartiF::alanKontrolu(const QString& alan)
{
    return kurs::ui::alanKontrolu(this, alan);
}

void TKayitKartiF::alanaGit(const QString& alan)
{
    kurs::ui::alanaGit(this, alan);
}

void TKayitKartiF::yetkiyeBagla(QWidget* kontrol, const QString& yetki)
{
    // Unlike a page, a control has no "empty means visible" rule: whatever is given here is put to
    // YetkiVarMi.
    m_kontrolYetkileri.append({kontrol, yetki});
}

void TKayitKartiF::yetkileriUygula()
{
    for (int i = 0; i < PageControl1->count(); ++i) {
        // Rights are looked up by page widget, not by tab index, so they stay with the page if
        // tabs change places.
        const QString yetki = m_sayfaYetkileri.value(PageControl1->widget(i));
        PageControl1->setTabVisible(i, yetki.isEmpty() || kurs::data::YetkiVarMi(yetki));
    }
    for (const auto& [kontrol, yetki] : m_kontrolYetkileri)
        kontrol->setVisible(kurs::data::YetkiVarMi(yetki));
}

bool TKayitKartiF::sayfaGorunurMu(int indeks) const
{
    return indeks >= 0 && indeks < PageControl1->count() && PageControl1->isTabVisible(indeks);
}

void TKayitKartiF::sayfaSec(int indeks)
{
    // A hidden page or an index out of range falls back to the first page: with three tabs, both
    // -1 and 3 select 0.
    PageControl1->setCurrentIndex(sayfaGorunurMu(indeks) ? indeks : 0);
}

bool TKayitKartiF::kayitTamamMi()
{
    // True means the card's record is not being edited and the caller may go on; otherwise the
    // user is told to complete the record first.
    if (!m_veri.veriKumesi.isEditing())
        return true;
    kurs::data::BilgiMesaji(KayitTamamlaMesaji);
    return false;
}

void TKayitKartiF::OncekiSonrakiKayit(QAction* eylem)
{
    // A detail row being typed belongs to the record the card stands on: it
    // is settled before the card moves, and "Vazgeç" or a failed save stays.
    // (A card row being edited is refused by the move itself.)
    if (!m_veri.veriKumesi.isEditing() && !yazilanDetaylariSor())
        return;
    // Reopening the card's data set runs the module's row change, which
    // brings the details along.
    kurs::data::OncekiSonrakiKayit(eylem, ListeVeriKumesi, m_veri.veriKumesi, m_veri.tablo, m_veri.anahtar);
}

bool TKayitKartiF::yazilanDetaylariSor()
{
    bool sorulanlarTamam = true;
    // There are two ways to fail: the user declines, which clears sorulanlarTamam and ends the
    // questions, or an error is raised while saving, which runGuarded reports. Either one gives
    // false, and the card does not move.
    const bool hatasiz = platform::ui::runGuarded([&] {
        for (platform::db::AbstractDataSet* ds : kapanisVeriKumeleri()) {
            // The card's own data set is skipped, because the move deals with it separately.
            if (ds && ds != &m_veri.veriKumesi && !kurs::data::DegisiklikKaydetSor(*ds)) {
                sorulanlarTamam = false;
                return;
            }
        }
    });
    return hatasiz && sorulanlarTamam;
}

QList<platform::db::AbstractDataSet*> TKayitKartiF::kapanisVeriKumeleri()
{
    // With this list alone yazilanDetaylariSor has nothing to ask and returns true. A card with
    // details has to have their data sets in the list for them to be asked about.
    return {&m_veri.veriKumesi};
}

bool TKayitKartiF::closeQuery(int)
{
    // Questions come in list order, and the first refusal keeps the card open without asking about
    // the rest.
    for (platform::db::AbstractDataSet* ds : kapanisVeriKumeleri())
        if (ds && !kurs::data::DegisiklikKaydetSor(*ds))
            return false;
    // Runs only once every data set has been settled, so it is not reached when closing is
    // refused.
    kapanirken();
    return true;
}

} // namespace kurs::forms
