#pragma once
// The speed bar on a side of the main window: the model's buttons where the
// model puts them, a click runs the menu item, a double click asks for the
// customisation window and its popup offers the original layout.
#include <functional>
#include <QDockWidget>

#include "kurs/mainform/quickbar/HizliCubukModeli.h"
#include "platform/ui/BaseDialog.h"

class QAction;
class QListWidget;
class QMenu;
class QToolButton;

namespace kurs::mainform {

class TSpeedBar : public QDockWidget {
    Q_OBJECT
  public:
    explicit TSpeedBar(QWidget* parent = nullptr);

    // Lays the model's buttons on the bar anew.
    void goster(const HizliCubukModeli& model);
    QToolButton* dugme(const QString& ad) const;

    QMenu* PopupMenu;
    QAction* Orjinaldurumunagetir1;

    std::function<void(const QString& menuOgesi)> OnClick;
    std::function<void()> OnDblClick;

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QWidget* m_alan;
};

// "Araç Çubuğunu Düzenle": the sections and, for the chosen one, its buttons;
// a ticked button is on the bar. Every change goes to the model at once and is
// told through OnChange.
class TSpeedBarCustomizeF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    TSpeedBarCustomizeF(HizliCubukModeli& model, QWidget* parent = nullptr);

    QListWidget* ListBolumler;
    QListWidget* ListDugmeler;
    QToolButton* BtnKapat;
    std::function<void()> OnChange;

  private:
    void bolumuGoster();
    HizliCubukModeli& m_model;
    bool m_dolduruluyor = false;
};

} // namespace kurs::mainform
