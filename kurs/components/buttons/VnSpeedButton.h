#pragma once
// A flat speed button whose glyph is an image of an image list.
#include "kurs/components/paint/ImageList.h"

#include <QPointer>
#include <QToolButton>

namespace kurs::components {

class TVnSpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE setImageIndex)

  public:
    explicit TVnSpeedButton(QWidget* parent = nullptr);

    ImageList* Images() const { return m_list; }
    void setImageList(ImageList* list);
    int ImageIndex() const { return m_index; }
    void setImageIndex(int index);
    // The glyph the button shows now (null without one).
    QPixmap glyph() const { return m_glyph; }

  private:
    void refreshGlyph();

    QPointer<ImageList> m_list;
    int m_index = -1;
    QPixmap m_glyph;
};

} // namespace kurs::components
