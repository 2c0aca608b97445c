#pragma once
// Holds back the enabled-change notices of a form's widgets while it lives.
// Disabling a form for a short wait and enabling it again makes every control
// repaint twice over, though the screen never showed it greyed (nothing is
// painted while the query blocks): more work than a list's own query. While
// held, the notices are swallowed; at the end only the widgets whose enabled
// state really changed over the wait (or that appeared during it) get theirs,
// so a button enabled or disabled meanwhile still repaints and tells the
// accessibility layer.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kurs::ui {

class EtkinlikDegisimiTutucu : public QObject {
  public:
    explicit EtkinlikDegisimiTutucu(QWidget* form);
    ~EtkinlikDegisimiTutucu() override;
    // Ends the hold now: the changed widgets get their notices.
    void birak();

  protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

  private:
    QPointer<QWidget> m_form;
    QHash<QWidget*, bool> m_baslangic; // each widget's enabled state when the hold began
    bool m_tutuluyor = false;
};

} // namespace kurs::ui
