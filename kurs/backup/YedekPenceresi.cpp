#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "kurs/backup/VNIBYedek.h"
#include "kurs/backup/YedekPencereleri.h"

namespace kurs::backup {

YedekPenceresi::YedekPenceresi(const TVNIBYedek& bilesen, const QString& baslik, QWidget* parent)
    : platform::ui::BaseDialog(parent), m_bilesen(bilesen)
{
    setWindowTitle(bilesen.Caption);
    setPosition(Position::DesktopCenter);
    auto* layout = new QVBoxLayout(this);
    auto* ust = new QLabel(baslik, this);
    ust->setObjectName(QStringLiteral("LabelBaslik"));
    ust->setAutoFillBackground(true);
    ust->setStyleSheet(QStringLiteral("background: white; padding: 12px;"));
    QFont f = ust->font();
    f.setPointSize(16);
    f.setBold(true);
    ust->setFont(f);
    layout->addWidget(ust);
    resize(520, 320);
}

QWidget* YedekPenceresi::ilerlemePaneli(const QString& bilgi, const QString& durum)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelIlerleme"));
    auto* l = new QVBoxLayout(panel);
    LabelBilgi = new QLabel(bilgi, panel);
    LabelDurum = new QLabel(durum, panel);
    LabelDurum->setObjectName(QStringLiteral("LabelDurum"));
    LabelDurum->setWordWrap(true);
    // A result may run to a few lines (what failed, where the data were kept):
    // the line takes the room it needs, and its text can be copied.
    LabelDurum->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    LabelDurum->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelDurum->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Progress = new QProgressBar(panel);
    Progress->setRange(0, 0); // moves while a job runs
    BitBtnIptal = new QPushButton(QString::fromUtf8("İptal"), panel);
    BitBtnIptal->setObjectName(QStringLiteral("BitBtnIptal"));
    BitBtnIptal->hide();
    connect(BitBtnIptal, &QPushButton::clicked, this, [this] {
        if (!m_izle)
            return;
        m_izle->stop = true;
        BitBtnIptal->setEnabled(false);
        LabelDurum->setText(QString::fromUtf8("İptal ediliyor; canlı veritabanına dokunulmayacak..."));
    });
    l->addWidget(LabelBilgi);
    l->addWidget(LabelDurum);
    l->addWidget(Progress);
    l->addWidget(BitBtnIptal, 0, Qt::AlignRight);
    return panel;
}

platform::db::ServiceParams YedekPenceresi::isBasladi(platform::db::ServiceParams servis)
{
    m_izle = std::make_shared<platform::db::ServiceWatch>();
    servis.watch = m_izle;
    BitBtnIptal->setEnabled(true);
    BitBtnIptal->show();
    return servis;
}

void YedekPenceresi::isBitti()
{
    m_izle.reset();
    BitBtnIptal->hide();
}

void YedekPenceresi::geriDonusYok()
{
    BitBtnIptal->setEnabled(false);
    LabelDurum->setText(QString::fromUtf8("Sunucu bilgisayarındaki Dado geri yüklenen veritabanını yerine koyuyor; "
                                          "bu adım iptal edilemez, lütfen bekleyiniz..."));
}

bool YedekPenceresi::closeQuery(int)
{
    // Esc or the close box while a job runs would hide the window and leave
    // the job going: "İptal" ends it, and the window closes after.
    return !m_izle;
}

void YedekPenceresi::satirGoster(const QString& satir)
{
    LabelDurum->setText(satir);
}

} // namespace kurs::backup
