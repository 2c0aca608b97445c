#pragma once
// Pop-up notifications: small windows that slide up in the bottom right cells
// of the screen's work area. Each component keeps its own cell table per
// screen; when the grid is full, or `MaxNotify` windows are open, the
// notification waits in the queue instead of opening off screen.
#include <map>
#include <memory>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "kurs/desktop/BildirimIzgarasi.h"

class QMenu;
class QScreen;
class QTimer;

namespace kurs::desktop {
class SesCalici;
} // namespace kurs::desktop

namespace kurs::tools {

class TNotifyForm;

class TVnNotify : public QObject {
    Q_OBJECT
  public:
    explicit TVnNotify(QObject* owner = nullptr);
    ~TVnNotify() override;

    int NotifyWidth = 150;
    int NotifyHeight = 150;
    QColor StartColor{235, 239, 242};
    QColor EndColor{80, 137, 184};
    QPointer<QMenu> PopupMenu;
    int MaxNotify = -1; // -1: no limit
    // The screen the windows open on; the primary screen when unset.
    QPointer<QScreen> Ekran;

    // Duration in milliseconds, -1 stays until closed; a colour that is
    // invalid or black takes the component's. `sound` names a sound of the program.
    void Notify(const QString& title, const QString& text, const QString& clickId, int duration,
                const QColor& startColor = {}, const QColor& endColor = {}, bool showOptions = false,
                const QString& sound = {});

    int acikSayisi() const;
    qsizetype bekleyenSayisi() const;
    // The open windows, in the order they opened.
    QList<TNotifyForm*> pencereler() const;
    // Sounds play through it (not owned); the program's player when unset.
    void setSesCalici(kurs::desktop::SesCalici* calici) { m_sesCalici = calici; }

    // The queue timer's tick (every 10 s): queued notifications that have room open.
    void kuyrukAdimi();
    // The animation timer's step (every 20 ms), last opened window first.
    void animasyonAdimi();
    QTimer* kuyrukZamanlayicisi() const { return m_kuyrukZamanlayicisi; }
    QTimer* animasyonZamanlayicisi() const { return m_animasyonZamanlayicisi; }

  signals:
    void OnVnNotifyClick(TNotifyForm* sender, const QString& clickId);

  private:
    kurs::desktop::BildirimSirasi& sira(QScreen* ekran);
    void pencereAc(QScreen* ekran, const kurs::desktop::BildirimIstegi& istek,
                   const kurs::desktop::BildirimHucresi& hucre);
    void sesCal(const QString& ad);

    std::map<QString, kurs::desktop::BildirimSirasi> m_siralar; // by screen name
    QList<QPointer<TNotifyForm>> m_pencereler;
    QTimer* m_kuyrukZamanlayicisi;
    QTimer* m_animasyonZamanlayicisi;
    bool m_mesgul = false;
    kurs::desktop::SesCalici* m_sesCalici = nullptr;
    std::unique_ptr<kurs::desktop::SesCalici> m_varsayilanSes;
};

} // namespace kurs::tools
