/*
 * Takes a backup without asking, in a progress window that starts its own work. The first showing
 * queues OtoYedekle, which decides from the component's settings whether a whole folder, a chosen
 * list or a single file is saved, then hands the request to yedekAl. The outcome is copied into
 * sonuc and the window closes itself two seconds later.
 */
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QTimer>

#include "kurs/backup/VNIBYedek.h"
#include "kurs/backup/YedekPencereleri.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::backup {

TVnIBOtoYedekF::TVnIBOtoYedekF(const TVNIBYedek& bilesen, QWidget* parent)
    : YedekPenceresi(bilesen, QStringLiteral("Otomatik Yedekleme"), parent)
{
    setObjectName(QStringLiteral("VnIBOtoYedekF"));
    layout()->addWidget(ilerlemePaneli(QString::fromUtf8("Yedekleme yapılıyor. Lütfen bekleyiniz..."),
                                       QString::fromUtf8("Yedekleme işlemi başlatılıyor ...")));
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, [this] { setModalResult(platform::ui::mrOk); });
}

void TVnIBOtoYedekF::showEvent(QShowEvent* event)
{
    YedekPenceresi::showEvent(event);
    if (m_ilk) {
        m_ilk = false;
        // The backup waits for the event loop, so the show event is over by then; m_ilk keeps
        // later showings from taking another.
        QTimer::singleShot(0, this, [this] { OtoYedekle(); });
    }
}

void TVnIBOtoYedekF::OtoYedekle()
{
    const QDateTime an = QDateTime::currentDateTime();
    const QFileInfo kaynak(m_bilesen.KaynakDizin);
    YedekIstegi istek;
    istek.servis = isBasladi(m_bilesen.servis());
    istek.akisla = m_bilesen.AkisIle;
    istek.kaynak = m_bilesen.KaynakDizin;
    istek.tur = kOtomatikYedekleme;
    istek.kayitKlasoru = m_bilesen.YedekBilgiDizini;
    // The chosen files name a folder of the server, which a client does not see.
    const bool secilenler =
        m_bilesen.YedeklemeTuru == TYedeklemeTuru::ytSecilenDosyalar && !m_bilesen.DosyaListesi.isEmpty();
    // Chosen files or a source folder go into a stamped folder under HedefDizin; a source that is
    // one file goes straight into HedefDizin. With neither, the request leaves here without files
    // or a target folder, and the answer is left to yedekAl.
    istek.klasoreKayit = secilenler || kaynak.isDir();
    if (istek.klasoreKayit) {
        istek.yedekKlasoru = yedekKlasoru(m_bilesen.HedefDizin, yedekDamgasi(an), true);
        istek.dosyalar = m_bilesen.YedeklenecekDosyalar(m_bilesen.KaynakDizin);
    } else if (kaynak.isFile()) {
        istek.yedekKlasoru = m_bilesen.HedefDizin;
        istek.dosyalar = QStringList{m_bilesen.KaynakDizin};
    }
    istek.satir = [this](const QString& s) { satirGoster(s); };
    const YedekSonucu r = yedekAl(istek);
    isBitti();
    sonuc.basarili = r.basarili;
    sonuc.mesaj = r.mesaj;
    LabelDurum->setText(r.mesaj);
    // Started after a failure as well, with mrOk either way, so the caller has to look at
    // sonuc.basarili and not at the window's result.
    Timer1->start();
}

} // namespace kurs::backup
