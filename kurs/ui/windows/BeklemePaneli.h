#pragma once
// The please-wait panel of list forms: "PanelFILTRE" centred on the form,
// which is disabled with its actions while a query runs.
#include <QAction>
#include <QFrame>
#include <QList>
#include <QString>

class QLabel;

namespace kurs::ui {

// The please-wait panel: 300 x 74 with a navy, 14-point, centred text.
class TPanelFiltreA : public QFrame {
    Q_OBJECT
  public:
    explicit TPanelFiltreA(QWidget* form);
    QLabel* etiket() const { return m_etiket; }

  private:
    QLabel* m_etiket;
};

// Shows the panel "PanelFILTRE" centred on the form (once), disables the form
// and the actions; HideWaitPanel takes it away and restores both.
void ShowWaitPanel(QWidget* form, const QList<QAction*>& actions = {}, const QString& text = {});
void HideWaitPanel(QWidget* form, const QList<QAction*>& actions = {});

} // namespace kurs::ui
