// The pop-up notifications: windows in the grid's cells, the queue of a full
// grid, the animation and the window's events.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "kurs/components/panels/Label3D.h"
#include "kurs/desktop/SesCalici.h"
#include "kurs/tools/NotifyForm.h"
#include "kurs/tools/VnNotify.h"
#include "platform/text/testing/QtPrinters.h"
#include "QtOrtami.h"

using kurs::tools::TNotifyForm;
using kurs::tools::TVnNotify;

namespace {

struct SesKaydi : kurs::desktop::SesCalici {
    void cal(const QString& ad) override { calinan << ad; }
    QStringList calinan;
};

// The grid is sized from the real screen, so the checks work with relations to alan and not with
// fixed pixels. The tests do not wait for the timers but call animasyonAdimi and kuyrukAdimi
// themselves. ses is declared before bildirim, which is given its address, and so outlives it.
class Bildirimler : public ::testing::Test {
  protected:
    void SetUp() override
    {
        alan = QGuiApplication::primaryScreen()->availableGeometry();
        // Cells of half the work area: two columns of two rows.
        bildirim.NotifyWidth = alan.width() / 2;
        bildirim.NotifyHeight = alan.height() / 2;
        bildirim.setSesCalici(&ses);
    }
    // Steps until every window is fully grown (or gone).
    void buyut()
    {
        // A step changes a height by 4 pixels, so 1000 steps are enough for cells up to 4000
        // pixels high.
        for (int i = 0; i < 1000; ++i)
            bildirim.animasyonAdimi();
    }
    // The cell by its place, counted from 1 at the bottom right. With a work area of 1920 by 1080
    // at 0, 0 and cells of 960 by 540, hucre(2, 1) is at x = 1920 - 960 * 2 = 0 and y = 1080 - 540
    // * 1 = 540.
    QRect hucre(int sutun, int satir) const
    {
        const int w = bildirim.NotifyWidth, h = bildirim.NotifyHeight;
        return QRect(alan.left() + alan.width() - w * sutun, alan.top() + alan.height() - h * satir, w, h);
    }

    QRect alan;
    SesKaydi ses;
    TVnNotify bildirim;
};

TEST_F(Bildirimler, HucrelerDolarDoluIzgaraBekletir)
{
    // Only the fifth carries a sound and only four cells exist, so a name in ses before the queue
    // moves would mean that a waiting notification rang.
    for (int i = 1; i <= 5; ++i)
        bildirim.Notify("Başlık", QString("Metin %1").arg(i), QString::number(i), -1, {}, {}, false,
                        i == 5 ? "UYARI" : "");
    EXPECT_EQ(bildirim.acikSayisi(), 4);
    EXPECT_EQ(bildirim.bekleyenSayisi(), 1);
    EXPECT_TRUE(ses.calinan.isEmpty()); // a queued notification rings when it opens
    buyut();
    const QList<TNotifyForm*> p = bildirim.pencereler();
    ASSERT_EQ(p.size(), 4);
    // Column 1 is the right edge, row 1 the bottom.
    const QRect beklenen[] = {hucre(1, 1), hucre(1, 2), hucre(2, 1), hucre(2, 2)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p[i]->geometry(), beklenen[i]) << i;
        EXPECT_TRUE(alan.contains(p[i]->geometry())) << i;
        EXPECT_EQ(p[i]->durum(), TNotifyForm::Bekliyor);
    }
    // The queue waits until a window closes; the freed cell takes the next.
    bildirim.kuyrukAdimi();
    EXPECT_EQ(bildirim.bekleyenSayisi(), 1);
    // This frees hucre(2, 1) in the middle of the order; the window opened next is last in the
    // list but takes this cell.
    p[2]->close();
    EXPECT_EQ(bildirim.acikSayisi(), 3);
    bildirim.kuyrukAdimi();
    EXPECT_EQ(bildirim.bekleyenSayisi(), 0);
    EXPECT_EQ(ses.calinan, QStringList{"UYARI"});
    buyut();
    const QList<TNotifyForm*> sonra = bildirim.pencereler();
    ASSERT_EQ(sonra.size(), 4);
    EXPECT_EQ(sonra.last()->ClickID(), "5");
    EXPECT_EQ(sonra.last()->geometry(), hucre(2, 1));
}

TEST_F(Bildirimler, EnCokPencereVeAyriBilesen)
{
    bildirim.MaxNotify = 2;
    for (const char* id : {"a", "b", "c"})
        bildirim.Notify("t", "m", id, -1);
    EXPECT_EQ(bildirim.acikSayisi(), 2);
    EXPECT_EQ(bildirim.bekleyenSayisi(), 1);
    EXPECT_TRUE(bildirim.kuyrukZamanlayicisi()->isActive());
    EXPECT_EQ(bildirim.kuyrukZamanlayicisi()->interval(), 10000);
    bildirim.kuyrukAdimi();
    EXPECT_EQ(bildirim.bekleyenSayisi(), 1);
    bildirim.pencereler().first()->close();
    bildirim.kuyrukAdimi();
    ASSERT_EQ(bildirim.pencereler().size(), 2);
    EXPECT_EQ(bildirim.pencereler().last()->ClickID(), "c");

    // Another component has its own cells: its first window takes the bottom right one.
    TVnNotify baska;
    baska.NotifyWidth = bildirim.NotifyWidth;
    baska.NotifyHeight = bildirim.NotifyHeight;
    baska.Notify("t", "m", "x", -1);
    for (int i = 0; i < 1000; ++i)
        baska.animasyonAdimi();
    EXPECT_EQ(baska.pencereler().first()->geometry(), hucre(1, 1));
}

TEST_F(Bildirimler, AnimasyonSuresiVeKapanis)
{
    bildirim.Notify("t", "m", "a", 40);
    bildirim.Notify("t", "m", "b", -1);
    EXPECT_TRUE(bildirim.animasyonZamanlayicisi()->isActive());
    // A guarded pointer, because the window may be deleted once it has finished; the check after
    // the last steps reads it only if it still exists.
    QPointer<TNotifyForm> a = bildirim.pencereler()[0];
    TNotifyForm* b = bildirim.pencereler()[1];
    EXPECT_EQ(a->yukseklik(), 0);
    bildirim.animasyonAdimi();
    EXPECT_EQ(a->yukseklik(), 4);
    // The bottom edge stays on that of the cell and the window grows upwards.
    EXPECT_EQ(a->geometry().bottom(), hucre(1, 1).bottom());
    // Rounded up, as the last step may be less than 4 pixels: a height of 541 gives 544 / 4 = 136
    // steps. The loop starts at 1 because one step is already done.
    const int adim = (bildirim.NotifyHeight + 3) / 4; // steps to grow
    for (int i = 1; i < adim; ++i)
        bildirim.animasyonAdimi();
    EXPECT_EQ(a->durum(), TNotifyForm::Bekliyor);
    EXPECT_EQ(a->geometry(), hucre(1, 1));
    // Two steps bring the waited time to the 40 given to Notify. The second also turns the window
    // to shrinking, but the height first drops in the step after it.
    bildirim.animasyonAdimi();
    bildirim.animasyonAdimi();
    EXPECT_EQ(a->beklenen(), 40);
    EXPECT_EQ(a->durum(), TNotifyForm::Kuculuyor);
    bildirim.animasyonAdimi();
    EXPECT_EQ(a->yukseklik(), bildirim.NotifyHeight - 4);
    EXPECT_EQ(a->geometry().bottom(), hucre(1, 1).bottom());
    buyut();
    EXPECT_EQ(a ? a->durum() : TNotifyForm::Bitti, TNotifyForm::Bitti);
    EXPECT_EQ(bildirim.acikSayisi(), 1);
    // Duration -1 stays.
    EXPECT_EQ(bildirim.pencereler(), QList<TNotifyForm*>{b});
    EXPECT_EQ(b->durum(), TNotifyForm::Bekliyor);
    // The freed cell is the first again.
    bildirim.Notify("t", "m", "c", -1);
    buyut();
    EXPECT_EQ(bildirim.pencereler().last()->geometry(), hucre(1, 1));
}

TEST_F(Bildirimler, PencereOlaylariVeRenkler)
{
    QMenu secenekler;
    bildirim.PopupMenu = &secenekler;
    const QColor kirmizi(200, 10, 10);
    bildirim.Notify("Başlık", "Metin", "K1", -1, kirmizi, Qt::black, true, "");
    bildirim.Notify("t", "m", "K2", -1, {}, QColor(1, 2, 3), false, "");
    const QList<TNotifyForm*> p = bildirim.pencereler();
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0]->istek().baslangicRengi, kirmizi);
    // Black as the end colour counts as not given and is replaced by the default, while the
    // near-black (1, 2, 3) of the second window is kept. A missing start colour gets its own
    // default.
    EXPECT_EQ(p[0]->istek().bitisRengi, QColor(80, 137, 184));
    EXPECT_EQ(p[1]->istek().baslangicRengi, QColor(235, 239, 242));
    EXPECT_EQ(p[1]->istek().bitisRengi, QColor(1, 2, 3));
    EXPECT_FALSE(p[0]->Secenekler->isHidden());
    EXPECT_EQ(p[0]->Secenekler->menu(), &secenekler);
    EXPECT_TRUE(p[1]->Secenekler->isHidden());
    EXPECT_EQ(p[0]->toolTip(), "K1");
    EXPECT_EQ(p[0]->Baslik->text(), "Başlık");
    EXPECT_TRUE(p[0]->Metin->Transparent());
    // Sixty wide letters do not fit the heading: it is cut with an ellipsis, and its tooltip keeps
    // the whole title.
    bildirim.Notify(QString(60, QChar(u'Ş')), "m", "K3", -1);
    const QString uzun = bildirim.pencereler().last()->Baslik->text();
    EXPECT_TRUE(uzun.endsWith(QChar(0x2026))) << uzun.toStdString();
    EXPECT_EQ(bildirim.pencereler().last()->Baslik->toolTip(), QString(60, QChar(u'Ş')));
    bildirim.pencereler().last()->close();
    EXPECT_TRUE(p[0]->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(p[0]->windowFlags().testFlag(Qt::FramelessWindowHint));

    QStringList tiklanan;
    QObject::connect(&bildirim, &TVnNotify::OnVnNotifyClick, [&](TNotifyForm* s, const QString& id) {
        EXPECT_EQ(s, p[0]);
        tiklanan << id;
    });
    // A click on the text reports the id and also closes the window, while the close button below
    // closes its window without a signal.
    p[0]->metneTiklandi();
    EXPECT_EQ(tiklanan, QStringList{"K1"});
    EXPECT_EQ(bildirim.acikSayisi(), 1);
    p[1]->KapatResmi->click();
    EXPECT_EQ(bildirim.acikSayisi(), 0);
    EXPECT_EQ(tiklanan.size(), 1);
}

} // namespace
