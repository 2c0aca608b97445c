/*
 * Puts pictures on a label held through a QPointer: once the label is deleted, showing and
 * clearing do nothing and the size is an invalid QSize.
 */
#include "kurs/ui/controls/EtiketResmi.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace kurs::ui {

EtiketResmi::EtiketResmi(QLabel* etiket) : m_etiket(etiket) {}

void EtiketResmi::resmiGoster(const QImage& resim)
{
    if (m_etiket)
        m_etiket->setPixmap(QPixmap::fromImage(resim));
}

QSize EtiketResmi::boyut() const
{
    return m_etiket ? m_etiket->size() : QSize();
}

void EtiketResmi::temizle()
{
    if (m_etiket)
        m_etiket->clear();
}

} // namespace kurs::ui
