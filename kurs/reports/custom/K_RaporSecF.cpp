/*
 * Runs the choice of a layout file and hands the outcome to the caller through a global string
 * rather than a return value. The list lines live in ListBox1 and the default in Edit1.
 * ListeyiDoldur splits the mark off on the way in, and KaydedilecekSatirlar joins it again on the
 * way out. The buttons in between change those two widgets or start the designer, and nothing here
 * writes the list to disk. Yazdır, Tamam and Vazgeç set SecilenOzelRapor first and the modal
 * result second, so the string is ready when the dialog ends.
 */
#include "kurs/reports/custom/K_RaporSecF.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/reports/custom/FormOrtak.h"
#include "kurs/reports/custom/Plandeks.h"
#include "platform/uicore/DialogPresenter.h"
#include "reportlayout/LayoutPaths.h"

namespace kurs::reports::custom {

QString SecilenOzelRapor;

namespace {

const QString kBirlesikEkleniyor = QStringLiteral("Bu rapor birkaç ayrı raporun birleşiminden oluşmuştur. Bu "
                                                  "nedenle seçtiğiniz raporu oluşturan diğer raporlar "
                                                  "da listeye eklenecektir");
const QString kBirlesikDuzenlenmez =
    QStringLiteral("Bu rapor dosyası diğer rapor dosyalarının birleşmesinden oluşmuştur.\n"
                   "Bu raporu düzenlemek için aşağıdaki rapor dosyalarını seçip düzenlemeniz gerekmektedir.");

// Drops lines of length zero so the member list in the message has no gaps. A line holding only
// spaces stays.
QStringList doluSatirlar(const QStringList& satirlar)
{
    QStringList dolu;
    for (const QString& s : satirlar)
        if (!s.isEmpty())
            dolu.append(s);
    return dolu;
}

} // namespace

TK_RaporSecF::TK_RaporSecF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("K_RaporSecF"));
    // The window button sets no result, so without this an earlier dialog's choice would be read
    // as this one's.
    SecilenOzelRapor.clear();
    build();
}

void TK_RaporSecF::build()
{
    setPosition(Position::ScreenCenter);
    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QStringLiteral(" Rapor Seçimi"));
    Label1 = new QLabel(QStringLiteral("Bu filtreleme formu için kullanılacak Rapor şablonları"), this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Label2 = new QLabel(QStringLiteral("Varsayılan rapor şablonu"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    LabelDizin = new QLabel(raporDiziniSatiri(), this);

    const auto buton = [this](const char* ad, const QString& metin, void (TK_RaporSecF::*tik)()) {
        auto* b = new QPushButton(metin, this);
        b->setObjectName(QLatin1String(ad));
        // Qt lets Enter press an auto-default button of a dialog. Enter typed in Edit1 must not
        // open the file chooser or remove a row.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, tik);
        return b;
    };
    BitBtn1 = buton("BitBtn1", QStringLiteral("Ekle"), &TK_RaporSecF::BitBtn1Click);
    BitBtn2 = buton("BitBtn2", QStringLiteral("Sil"), &TK_RaporSecF::BitBtn2Click);
    BitBtn3 = buton("BitBtn3", QStringLiteral("Düzenle"), &TK_RaporSecF::BitBtn3Click);
    BitBtn4 = buton("BitBtn4", QStringLiteral("Yeni Rapor"), &TK_RaporSecF::BitBtn4Click);
    BitBtn5 = buton("BitBtn5", QStringLiteral("Yazdır"), &TK_RaporSecF::BitBtn5Click);
    Button6 = buton("Button6", QStringLiteral("V    Varsayılan Yap    V"), &TK_RaporSecF::Button6Click);
    BitBtn7 = buton("BitBtn7", QStringLiteral("Tamam"), &TK_RaporSecF::BitBtn7Click);
    BitBtn8 = buton("BitBtn8", QStringLiteral("Vazgeç"), &TK_RaporSecF::BitBtn8Click);
    // The lambda drops the item the signal carries. The double-clicked row is already the selected
    // one, so seciliDosya finds it.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { BitBtn5Click(); });

    auto* yan = new QVBoxLayout;
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5})
        yan->addWidget(b);
    yan->addStretch();
    auto* liste = new QHBoxLayout;
    liste->addWidget(ListBox1, 1);
    liste->addLayout(yan);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(BitBtn7);
    alt->addWidget(BitBtn8);

    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 6);
    ana->addWidget(VNFormHeader1);
    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(8, 4, 8, 0);
    govde->addWidget(Label1);
    govde->addLayout(liste, 1);
    govde->addWidget(Button6, 0, Qt::AlignHCenter);
    govde->addWidget(Label2);
    govde->addWidget(Edit1);
    govde->addWidget(LabelDizin);
    govde->addLayout(alt);
    ana->addLayout(govde, 1);
    resize(460, 420);
}

void TK_RaporSecF::showEvent(QShowEvent* event)
{
    anaFormBasliginiAl(this);
    BaseDialog::showEvent(event);
}

// Esc goes through BitBtn8Click so that it leaves kSecimBos, and the return keeps the base class
// from handling the same key again.
void TK_RaporSecF::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        BitBtn8Click();
        return;
    }
    BaseDialog::keyPressEvent(event);
}

// The lines "a.rap" and "*b.rap" give the rows a.rap and b.rap, with b.rap in Edit1. Only the list
// box is cleared: when no line is marked, Edit1 keeps the text it had.
void TK_RaporSecF::ListeyiDoldur(const QStringList& satirlar)
{
    ListBox1->clear();
    for (const QString& satir : satirlar) {
        if (!satir.startsWith(kVarsayilanIsareti)) {
            ListBox1->addItem(satir);
            continue;
        }
        Edit1->setText(satir.mid(1));
        if (satir.size() > 1)
            ListBox1->addItem(satir.mid(1));
    }
}

// With rows a.rap and b.rap and b.rap in Edit1 the result is "a.rap", "*b.rap". A default that
// matches no row puts no mark on any line.
QStringList TK_RaporSecF::KaydedilecekSatirlar() const
{
    QStringList satirlar;
    bool isaretlendi = false;
    for (int i = 0; i < ListBox1->count(); ++i) {
        const QString dosya = ListBox1->item(i)->text();
        // ListeyiDoldur does not filter out equal rows, so isaretlendi makes sure that only the
        // first match is marked.
        const bool varsayilan = !isaretlendi && !Edit1->text().isEmpty() && dosya == Edit1->text();
        isaretlendi = isaretlendi || varsayilan;
        satirlar.append(varsayilan ? kVarsayilanIsareti + dosya : dosya);
    }
    return satirlar;
}

// A list can have a current row that is not selected, for example after a Ctrl click on it, so
// both are tested. Empty means nothing is chosen.
QString TK_RaporSecF::seciliDosya() const
{
    const QListWidgetItem* item = ListBox1->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// Compares the exact text, case included, so a bare file name and the full path of the same file
// count as two entries.
bool TK_RaporSecF::listede(const QString& dosya) const
{
    for (int i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->text() == dosya)
            return true;
    return false;
}

void TK_RaporSecF::listeyeEkle(const QString& dosya)
{
    if (!dosya.isEmpty() && !listede(dosya))
        ListBox1->addItem(dosya);
}

void TK_RaporSecF::BitBtn1Click()
{
    platform::ui::FileRequest istek;
    istek.kind = platform::ui::FileRequest::Kind::OpenMany;
    istek.directory = kurs::data::RaporDizini();
    istek.defaultSuffix = QStringLiteral("rap");
    istek.filter = reportlayout::printableDialogFilter();
    istek.parent = this;
    for (const QString& dosya : platform::ui::dialogPresenter().chooseFiles(istek)) {
        // Files already listed are skipped before the merged list test, so neither the message nor
        // the members come up again for them.
        if (!QFileInfo::exists(dosya) || listede(dosya))
            continue;
        listeyeEkle(dosya);
        if (!reportlayout::isMergedList(dosya))
            continue;
        kurs::data::BilgiMesaji(kBirlesikEkleniyor);
        // Members are added as the list file spells them, with no check that they exist. One that
        // is itself a merged list is not opened in turn.
        for (const QString& uye : reportlayout::readMergedList(dosya))
            listeyeEkle(uye);
    }
}

void TK_RaporSecF::BitBtn2Click()
{
    // takeItem hands the row over to the caller, so it must be deleted here. Edit1 is left alone
    // even when the removed file was the default.
    if (QListWidgetItem* item = ListBox1->currentItem(); item && item->isSelected())
        delete ListBox1->takeItem(ListBox1->row(item));
}

// A merged list has no design of its own to open, so its members are shown in a message instead. A
// single layout goes to the designer with its resolved path.
void TK_RaporSecF::BitBtn3Click()
{
    const QString secili = seciliDosya();
    if (secili.isEmpty())
        return;
    const QString yol = reportlayout::resolveLayoutPath(secili, kurs::data::RaporDizini());
    if (!reportlayout::isMergedList(secili)) {
        TasarimciyiBaslat(yol);
        return;
    }
    if (!QFileInfo::exists(yol))
        return;
    kurs::data::BilgiMesaji(kBirlesikDuzenlenmez + QStringLiteral("\n\n") +
                            doluSatirlar(reportlayout::readMergedList(yol)).join(u'\n'));
}

void TK_RaporSecF::BitBtn4Click()
{
    TasarimciyiBaslat({});
}

// Prints nothing itself: the chosen row's text goes to the caller, and with no selection the
// dialog stays open.
void TK_RaporSecF::BitBtn5Click()
{
    const QString secili = seciliDosya();
    if (secili.isEmpty())
        return;
    SecilenOzelRapor = secili;
    setModalResult(platform::ui::mrOk);
}

// Changes only Edit1; the mark is put on when KaydedilecekSatirlar builds the lines.
void TK_RaporSecF::Button6Click()
{
    const QString secili = seciliDosya();
    if (!secili.isEmpty())
        Edit1->setText(secili);
}

void TK_RaporSecF::BitBtn7Click()
{
    // Tamam and Yazdır both end with mrOk, so the caller can tell them apart only by this string.
    SecilenOzelRapor = kSecimTamam;
    setModalResult(platform::ui::mrOk);
}

void TK_RaporSecF::BitBtn8Click()
{
    SecilenOzelRapor = kSecimBos;
    setModalResult(platform::ui::mrCancel);
}

} // namespace kurs::reports::custom
