#pragma once
// The coloured title band at the top of the forms: a left-to-right gradient,
// the form's title and an icon (an image of a list, or a plain circle).
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPointer>
#include <QString>

#include "kurs/components/paint/ImageList.h"
#include <QAction>

namespace kurs::components {

// Where the header puts its pieces; kept apart so the placement can be checked
// without painting.
struct FormHeaderLayout {
    QRect gradient; // area the gradient fills
    QPoint titleTopLeft;
    QRect icon; // image place, or the circle's bounding box
    bool circle = true;
};
FormHeaderLayout formHeaderLayout(QSize headerSize, int letterHeight, QSize imageSize, bool hasImage);

class TVNFormHeader : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QColor StartColor READ StartColor WRITE setStartColor)
    Q_PROPERTY(QColor EndColor READ EndColor WRITE setEndColor)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QFont TitleFont READ TitleFont WRITE setTitleFont)
    Q_PROPERTY(QString About READ About)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE setImageIndex)

  public:
    explicit TVNFormHeader(QWidget* parent = nullptr);

    QColor StartColor() const { return m_startColor; }
    void setStartColor(const QColor& colour);
    QColor EndColor() const { return m_endColor; }
    void setEndColor(const QColor& colour);
    QString Title() const { return m_title; }
    void SetTitle(const QString& title);
    QFont TitleFont() const { return m_titleFont; }
    void setTitleFont(const QFont& font);
    QColor TitleColor() const { return m_titleColor; }
    void setTitleColor(const QColor& colour);
    QString About() const { return QStringLiteral("s1.02"); }
    ImageList* Images() const { return m_imageList; }
    void setImageList(ImageList* list);
    int ImageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    // Colour steps of the gradient: 255 in the program, 50 in the citizen-ID
    // lookup library's own build of the header.
    int GradientSteps() const { return m_gradientSteps; }
    void setGradientSteps(int steps)
    {
        m_gradientSteps = qMax(1, steps);
        update();
    }
    QAction* MenuItem() const { return m_menuItem; }
    // Takes the title (without "&") and the image index from the item; an
    // item's image index is its "ImageIndex" property, as the menus set it.
    void setMenuItem(QAction* item);

    // Takes another header's title colour and colours, and with
    // `withImages` its image list and index.
    void AssignComponent(const TVNFormHeader* other, bool withImages);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor m_startColor;
    QColor m_endColor;
    QString m_title;
    QFont m_titleFont;
    QColor m_titleColor = Qt::white;
    QPointer<ImageList> m_imageList;
    int m_imageIndex = -1;
    int m_gradientSteps = 255;
    QPointer<QAction> m_menuItem;
};

} // namespace kurs::components
