#pragma once
// The owner-drawn push button of the forms: a raised panel with an optional
// gradient, a glyph beside, above or below the caption, a hover colour, a
// pressed look, a drop-down menu and a modal result for dialogs.
#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>

#include <QMenu>

#include "kurs/components/paint/ImageList.h"

namespace kurs::components {

enum TPicPos { poLeft, poRight, poTop, poBottom };
enum TVnGradient { grNone, grTopToBottom, grBottomToTop, grLeftToRight, grRightToLeft };

// Top-left corners of the picture and the caption on the face. `picture` is
// empty without a picture; `textSize` is the caption's extent in the font.
struct ButtonFaceLayout {
    bool hasPicture = false;
    bool hasCaption = false;
    QPoint picture;
    QPoint caption;
    bool operator==(const ButtonFaceLayout&) const = default;
};
ButtonFaceLayout buttonFaceLayout(QSize button, QSize textSize, QSize picture, TPicPos align, bool pressed,
                                  bool showCaption);
// Where the caption is drawn again in the hover colour while the button is
// focused or under the mouse: the unpressed place, one pixel lower with the
// picture above.
QPoint buttonHighlightCaption(QSize button, QSize textSize, QSize picture, TPicPos align);

class TVnWinButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QColor RaiseCol READ RaiseCol WRITE setRaiseCol)
    Q_PROPERTY(QColor OverCol READ OverCol WRITE setOverCol)
    Q_PROPERTY(QPixmap Glpyh READ Glpyh WRITE setGlpyh)
    Q_PROPERTY(int GlphyAlign READ GlphyAlign WRITE setGlphyAlign)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE setImageIndex)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE setModalResult)
    Q_PROPERTY(QFont GrayedFont READ GrayedFont WRITE setGrayedFont)
    Q_PROPERTY(QString About READ About)
    Q_PROPERTY(bool ShowCaption READ ShowCaption WRITE setShowCaption)
    Q_PROPERTY(int Gradient READ Gradient WRITE setGradient)
    Q_PROPERTY(QColor GradStartCl READ GradStartCl WRITE setGradStartCl)
    Q_PROPERTY(QColor GradEndCl READ GradEndCl WRITE setGradEndCl)

  public:
    explicit TVnWinButton(QWidget* parent = nullptr);
    ~TVnWinButton() override;

    QColor Color() const { return m_color; }
    void setColor(const QColor& colour);
    QColor RaiseCol() const { return m_raiseCol; }
    void setRaiseCol(const QColor& colour);
    QColor OverCol() const { return m_overCol; }
    void setOverCol(const QColor& colour) { m_overCol = colour; }
    QPixmap Glpyh() const { return m_glyph; }
    void setGlpyh(const QPixmap& glyph);
    int GlphyAlign() const { return m_align; }
    void setGlphyAlign(int align);
    ImageList* Images() const { return m_images; }
    void setImages(ImageList* images);
    int ImageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    QMenu* DropDownMenu() const { return m_dropDownMenu; }
    void setDropDownMenu(QMenu* menu) { m_dropDownMenu = menu; }
    QMenu* PopupMenu() const { return m_popupMenu; }
    void setPopupMenu(QMenu* menu) { m_popupMenu = menu; }
    int ModalResult() const { return m_modalResult; }
    void setModalResult(int result) { m_modalResult = result; }
    QFont GrayedFont() const { return m_grayedFont; }
    void setGrayedFont(const QFont& font);
    QColor GrayedFontColor() const { return m_grayedColor; }
    void setGrayedFontColor(const QColor& colour);
    QColor FontColor() const { return m_fontColor; }
    void setFontColor(const QColor& colour);
    QString About() const { return QStringLiteral("s1.06"); }
    bool ShowCaption() const { return m_showCaption; }
    void setShowCaption(bool show);
    int Gradient() const { return m_gradient; }
    void setGradient(int gradient);
    QColor GradStartCl() const { return m_gradStart; }
    void setGradStartCl(const QColor& colour);
    QColor GradEndCl() const { return m_gradEnd; }
    void setGradEndCl(const QColor& colour);

    // The picture prepared for painting: the glyph, else the image of the list.
    QPixmap preparedPicture() const;
    // Drops the drop-down menu under the button's lower-left corner.
    void dropDown();

    QSize sizeHint() const override { return QSize(100, 30); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void afterClick();

    QColor m_color;
    QColor m_raiseCol = Qt::white;
    QColor m_overCol = Qt::blue;
    QPixmap m_glyph;
    int m_align = poLeft;
    QPointer<ImageList> m_images;
    int m_imageIndex = -1;
    QPointer<QMenu> m_dropDownMenu;
    QPointer<QMenu> m_popupMenu;
    int m_modalResult = 0;
    QFont m_grayedFont;
    QColor m_grayedColor;
    QColor m_fontColor = Qt::black;
    bool m_showCaption = true;
    int m_gradient = grNone;
    QColor m_gradStart;
    QColor m_gradEnd;
    bool m_hover = false;
};

} // namespace kurs::components
