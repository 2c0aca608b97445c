/*
 * Keeps pictures by index, fits them to one size on the way in and emits changed() after each
 * modification so that users of the list can refresh.
 */
#include "kurs/components/paint/ImageList.h"

namespace kurs::components {

ImageList::ImageList(QSize imageSize, QObject* parent) : QObject(parent), m_size(imageSize) {}

int ImageList::add(const QPixmap& picture)
{
    m_images.append(picture.size() == m_size
                        ? picture
                        : picture.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    emit changed();
    return count() - 1;
}

// An index outside the list is ignored without a signal; the other pictures keep their indexes.
void ImageList::replace(int index, const QPixmap& picture)
{
    if (!hasImage(index))
        return;
    m_images[index] = picture.size() == m_size
                          ? picture
                          : picture.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    emit changed();
}

// Every index handed out by add() becomes invalid here.
void ImageList::clear()
{
    m_images.clear();
    emit changed();
}

QPixmap ImageList::image(int index) const
{
    return hasImage(index) ? m_images.at(index) : QPixmap();
}

} // namespace kurs::components
