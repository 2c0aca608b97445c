#pragma once
// A list of same-sized pictures that controls pick by index, the way forms
// share one set of icons among their buttons, headers and menu entries.
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>

namespace kurs::components {

class ImageList : public QObject {
    Q_OBJECT
  public:
    explicit ImageList(QSize imageSize = QSize(16, 16), QObject* parent = nullptr);

    QSize imageSize() const { return m_size; }
    int count() const { return int(m_images.size()); }
    // A picture of another size is scaled, so every image has the list's size.
    int add(const QPixmap& picture);
    void replace(int index, const QPixmap& picture);
    void clear();
    // An index outside the list (a form stored -1 or a list that shrank) gives
    // a null pixmap, never an error.
    QPixmap image(int index) const;
    bool hasImage(int index) const { return index >= 0 && index < count(); }

  signals:
    void changed();

  private:
    QSize m_size;
    QList<QPixmap> m_images;
};

} // namespace kurs::components
