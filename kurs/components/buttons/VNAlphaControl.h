#pragma once
// A bitmap button that keeps its own image list and image index when an
// action is assigned; the action gives the caption, hint, state and handler.
#include "kurs/components/paint/ImageList.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>

namespace kurs::components {

class TsBitBtnVN : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE setImageIndex)

  public:
    explicit TsBitBtnVN(QWidget* parent = nullptr);

    ImageList* Images() const { return m_list; }
    void setImages(ImageList* list);
    int ImageIndex() const { return m_index; }
    void setImageIndex(int index);
    QAction* Action() const { return m_action; }
    void setAction(QAction* action);

  private:
    void takeFromAction();
    void refreshIcon();

    QPointer<ImageList> m_list;
    int m_index = -1;
    QPointer<QAction> m_action;
    QMetaObject::Connection m_changed;
    QMetaObject::Connection m_clicked;
};

} // namespace kurs::components
