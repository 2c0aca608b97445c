#pragma once
// One pop-up notification: a borderless tool window with no taskbar button
// that grows up out of its cell, waits its time and shrinks away again.
#include <QColor>
#include <QRect>
#include <QWidget>

#include "kurs/desktop/BildirimIzgarasi.h"

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace kurs::components {
class TLabel3D;
}

namespace kurs::tools {

class TNotifyForm : public QWidget {
    Q_OBJECT
  public:
    enum Durum { Buyuyor = 1, Bekliyor = 2, Kuculuyor = 3, Bitti = -1 };
    inline static constexpr int kAdimMs = 20;
    inline static constexpr int kAdimPiksel = 4;

    // `hucreAlani` is the cell's full-size rectangle on the screen.
    TNotifyForm(const kurs::desktop::BildirimIstegi& istek, const kurs::desktop::BildirimHucresi& hucre,
                const QString& ekran, QRect hucreAlani, QMenu* secenekler);

    const kurs::desktop::BildirimHucresi hucre;
    const QString ekran; // the screen whose grid holds the cell
    QString ClickID() const { return m_istek.tiklamaKimligi; }
    const kurs::desktop::BildirimIstegi& istek() const { return m_istek; }
    int durum() const { return m_durum; }
    int yukseklik() const { return m_yukseklik; }
    int beklenen() const { return m_beklenen; }

    // One step of the animation; at its end the window closes.
    void adim();
    // The text was clicked: the click is reported, then the window closes.
    void metneTiklandi();

    QLabel* Baslik;
    kurs::components::TLabel3D* Metin;
    QToolButton* KapatResmi;
    QPushButton* Secenekler;

  signals:
    void tiklandi(TNotifyForm* pencere, const QString& clickId);
    // Closed by any way: its cell is free again.
    void kapandi(TNotifyForm* pencere);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void yerlestir();
    kurs::desktop::BildirimIstegi m_istek;
    QRect m_hucreAlani;
    int m_durum = Buyuyor;
    int m_yukseklik = 0;
    int m_beklenen = 0;
    bool m_kapandi = false;
};

} // namespace kurs::tools
