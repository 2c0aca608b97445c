/*
 * Shows the database files with check marks and rebuilds the checked ones one after another,
 * inside the click handler of the start button. The check marks carry the state of the run: a file
 * that succeeds loses its mark, so whatever is still checked at the end has failed. The log is
 * collected over all files and written once after the last. The list has to be filled through
 * dosyalariDoldur before a start has anything to work on.
 */
#include "kurs/maintenance/TVNFBBacResF.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/FileOpener.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::maintenance {

namespace {

bool evetMi(const QString& metin)
{
    platform::ui::MessageRequest r;
    r.caption = QStringLiteral("Soru");
    r.text = metin;
    r.icon = platform::ui::MessageIcon::Question;
    r.buttons = {platform::ui::mrYes, platform::ui::mrNo};
    // An answer other than mrYes counts as a refusal.
    return platform::ui::dialogPresenter().message(r) == platform::ui::mrYes;
}

void bilgi(const QString& metin)
{
    platform::ui::MessageRequest r;
    r.caption = QStringLiteral("Bilgi");
    r.text = metin;
    r.icon = platform::ui::MessageIcon::Information;
    platform::ui::dialogPresenter().message(r);
}

} // namespace

TVNFBBacResF::TVNFBBacResF(BakimAraclari araclar, QString logDosyasi, QWidget* parent)
    : BaseDialog(parent), m_araclar(std::move(araclar)), m_logDosyasi(std::move(logDosyasi))
{
    setObjectName(QStringLiteral("VNFBBacResF"));
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption());
    setPosition(Position::ScreenCenter);
    auto* v = new QVBoxLayout(this);
    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QString::fromUtf8("Veritabanı Bakımı"));
    VNFormHeader1->setFixedHeight(40);
    v->addWidget(VNFormHeader1);

    auto* grup = new QGroupBox(QString::fromUtf8("Veritabanı Dosyaları"), this);
    auto* gv = new QVBoxLayout(grup);
    CheckListBox1 = new QListWidget(grup);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    // With this policy the list emits customContextMenuRequested, which the popup connection below
    // depends on.
    CheckListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    gv->addWidget(CheckListBox1);
    // The stretch of 1 gives the list the extra height when the window grows.
    v->addWidget(grup, 1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QString::fromUtf8("Tümünü Seç"), this, [this] { hepsiniIsaretle(true); });
    PopupMenu1->addAction(QString::fromUtf8("Tümünü Kaldır"), this, [this] { hepsiniIsaretle(false); });
    // A scroll area reports this position relative to its viewport, so it is mapped from there and
    // not from the list's own frame.
    connect(CheckListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(CheckListBox1->viewport()->mapToGlobal(p)); });

    LabelVeritabani = new QLabel(QString::fromUtf8("Veritabanı"), this);
    LabelVeritabani->setObjectName(QStringLiteral("LabelVeritabani"));
    v->addWidget(LabelVeritabani);
    LabelDurum = new QLabel(QStringLiteral("Durum"), this);
    LabelDurum->setObjectName(QStringLiteral("LabelDurum"));
    v->addWidget(LabelDurum);

    BtnBasla = new kurs::components::TVnWinButton(this);
    BtnBasla->setObjectName(QStringLiteral("BtnBasla"));
    BtnBasla->setText(QString::fromUtf8("Bakım İşlemlerine Başla"));
    BtnBasla->setMinimumHeight(32);
    connect(BtnBasla, &QAbstractButton::clicked, this, [this] { BtnBaslaClick(); });
    v->addWidget(BtnBasla);
    resize(560, 420);
}

void TVNFBBacResF::dosyalariDoldur(const QStringList& dosyalar)
{
    // Clearing first makes a second call replace the list instead of adding to it.
    CheckListBox1->clear();
    for (const QString& d : dosyalar) {
        // The constructor with a list appends the item and hands its ownership to the list.
        auto* item = new QListWidgetItem(d, CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state; the flag alone lets the user
        // change it.
        item->setCheckState(Qt::Checked);
    }
}

void TVNFBBacResF::hepsiniIsaretle(bool isaretli)
{
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(isaretli ? Qt::Checked : Qt::Unchecked);
}

QStringList TVNFBBacResF::isaretliDosyalar() const
{
    QStringList out;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            out << CheckListBox1->item(i)->text();
    return out;
}

void TVNFBBacResF::BtnBaslaClick()
{
    // Both questions must be answered with Yes before the log, the marks or a file is touched.
    if (!evetMi(QString::fromUtf8("Veritabanı bakımına başlanılacaktır.\r\nDevam etmek istiyor musunuz?")))
        return;
    if (!evetMi(QString::fromUtf8("Bu işlemi yapmadan önce diğer kullanıcıların bağlı olmadıklarından emin olun!..\r\n"
                                  "Aksi takdirde problemle karşılaşabilirsiniz.\r\nDevam etmek istiyor musunuz?")))
        return;
    // A further start writes only its own lines to the log file.
    m_log.clear();
    // The window is disabled before the first processEvents below. Otherwise a click handled there
    // could start a second run inside this one or change the marks while the loop reads them.
    setEnabled(false);
    // Called from within the rebuild for each status line. Control does not return to the event
    // loop until the run ends, so the label is repainted by handling the pending events here.
    const auto durum = [this](const QString& satir) {
        LabelDurum->setText(satir);
        QApplication::processEvents();
    };
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        QListWidgetItem* item = CheckListBox1->item(i);
        LabelVeritabani->setText(item->text());
        QApplication::processEvents();
        if (item->checkState() != Qt::Checked)
            continue;
        // The mark is removed only on success. With two checked files of which the second fails,
        // isaretliDosyalar() afterwards holds just the second.
        if (veritabaniBakimi(item->text(), m_araclar, m_log, durum))
            item->setCheckState(Qt::Unchecked);
    }
    // Written before the messages, because the first may open the file and the last names it.
    const bool yazildi = bakimLogunuYaz(m_logDosyasi, m_log);
    setEnabled(true);
    if (!isaretliDosyalar().isEmpty()) {
        bilgi(QString::fromUtf8("Dikkat : Bazı veritabanlarının bakımı tamamlanamadı.\r\n"
                                "Lütfen yetkili satıcınızla irtibat kurunuz."));
        if (yazildi)
            platform::ui::fileOpener().openDocument(m_logDosyasi, {});
    }
    bilgi(QString::fromUtf8("Veritabanı bakımı işlemi tamamlandı.\r\n") +
          QString::fromUtf8("Bakım log dosyası \"%1\" olarak kaydedildi.").arg(m_logDosyasi));
    setModalResult(platform::ui::mrOk);
}

} // namespace kurs::maintenance
