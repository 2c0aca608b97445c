/*
 * Runs a manual backup from a window with two stacked pages, the entry form and the progress page.
 * A click on BitBtn1 turns to the second page, builds the request from what the fields hold at
 * that moment and passes it to yedekAl, whose result becomes the status text. Edits made in the
 * fields are not written back to the component.
 */
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "kurs/backup/VNIBYedek.h"
#include "kurs/backup/YedekPencereleri.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::backup {

TVNIBYedekF::TVNIBYedekF(const TVNIBYedek& bilesen, QWidget* parent)
    : YedekPenceresi(bilesen, QStringLiteral("Yedekleme"), parent)
{
    setObjectName(QStringLiteral("VNIBYedekF"));
    Paneller = new QStackedWidget(this);
    auto* giris = new QWidget(Paneller);
    auto* form = new QFormLayout(giris);
    DirectoryEditKaynak = new QLineEdit(bilesen.KaynakDizin, giris);
    DirectoryEditHedef = new QLineEdit(bilesen.HedefDizin, giris);
    // Never shown; it only carries the record folder to BitBtn1Click.
    EditBilgiDizini = new QLineEdit(bilesen.YedekBilgiDizini, giris);
    EditBilgiDizini->hide();
    CheckUzerineYaz = new QCheckBox(QStringLiteral("Hedef Dizin Mevcutsa Üzerine Yaz"), giris);
    CheckUzerineYaz->setChecked(bilesen.UzerineYaz);
    BitBtn1 = new QPushButton(QStringLiteral("Yedekle"), giris);
    form->addRow(QStringLiteral("Kaynak Dizin"), DirectoryEditKaynak);
    form->addRow(QStringLiteral("Hedef Dizin"), DirectoryEditHedef);
    form->addRow(CheckUzerineYaz);
    form->addRow(BitBtn1);
    Paneller->addWidget(giris);

    QWidget* ilerleme = ilerlemePaneli(QString::fromUtf8("Yedekleme yapılıyor. Lütfen bekleyiniz..."),
                                       QString::fromUtf8("Yedekleme işlemi başlatılıyor ..."));
    auto* dugmeler = new QHBoxLayout;
    BitBtnGeri = new QPushButton(QStringLiteral("Geri"), ilerleme);
    BitBtnKapat = new QPushButton(QStringLiteral("Kapat"), ilerleme);
    BitBtnGeri->setEnabled(false);
    BitBtnKapat->setEnabled(false);
    dugmeler->addStretch();
    dugmeler->addWidget(BitBtnGeri);
    dugmeler->addWidget(BitBtnKapat);
    // The cast is unchecked, so the panel's layout has to be a QVBoxLayout.
    static_cast<QVBoxLayout*>(ilerleme->layout())->addLayout(dugmeler);
    Paneller->addWidget(ilerleme);
    layout()->addWidget(Paneller);

    setButtonResult(BitBtnKapat, platform::ui::mrOk);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtnGeri, &QPushButton::clicked, this, [this] { Paneller->setCurrentIndex(0); });
    // A yes only moves on to the next file: yedekAl still discards the whole set when one part
    // failed, so going on serves to list further failures.
    devamSor = [this](const QString& hata) {
        platform::ui::MessageRequest r;
        r.caption = QString::fromUtf8("Hata Oluştu");
        r.text = hata + QStringLiteral("\r\n") + QString::fromUtf8("devam etmek istiyormusunuz!");
        r.buttons = {platform::ui::mrYes, platform::ui::mrNo};
        r.parent = this;
        return platform::ui::dialogPresenter().message(r) == platform::ui::mrYes;
    };
}

void TVNIBYedekF::BitBtn1Click()
{
    Paneller->setCurrentIndex(1);
    // An earlier run in this window left the bar hidden.
    Progress->show();
    // Events keep running while yedekAl waits, so both buttons stay off until the run is over.
    BitBtnKapat->setEnabled(false);
    BitBtnGeri->setEnabled(false);
    const QDateTime an = QDateTime::currentDateTime();
    const QString klasor = yedekKlasoru(DirectoryEditHedef->text(), yedekDamgasi(an), false);
    if (QFileInfo::exists(klasor) && !CheckUzerineYaz->isChecked()) {
        LabelDurum->setText(QStringLiteral("Hedef Dizin Mevcut..."));
    } else {
        YedekIstegi istek;
        istek.servis = isBasladi(m_bilesen.servis());
        istek.akisla = m_bilesen.AkisIle;
        // The folder is the one typed in: if it differs from KaynakDizin, its files are found by
        // extension even when chosen files are set.
        istek.dosyalar = m_bilesen.YedeklenecekDosyalar(DirectoryEditKaynak->text());
        istek.yedekKlasoru = klasor;
        istek.kaynak = DirectoryEditKaynak->text();
        istek.tur = kManuelYedekleme;
        istek.kayitKlasoru = EditBilgiDizini->text();
        istek.devamEt = devamSor;
        // The lines arrive on this window's thread, so the callback may touch widgets directly.
        istek.satir = [this](const QString& s) { satirGoster(s); };
        const YedekSonucu sonuc = yedekAl(istek);
        isBitti();
        LabelDurum->setText(sonuc.mesaj);
        Progress->hide();
    }
    BitBtnKapat->setEnabled(true);
    BitBtnGeri->setEnabled(true);
}

} // namespace kurs::backup
