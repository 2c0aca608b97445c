#pragma once
// A label with raised, recessed or shadowed text, rotation, a frame, ellipses
// and link behaviour (web or e-mail address).
#include <QColor>
#include <QLabel>

namespace kurs::components {

enum TTextStyle { tsNone, tsRaised, tsLightRaised, tsRecessed, tsHeavyRecessed, tsShadow };
enum TLabelStyle { lsDefault, lsWWWAddress, lsEMailAddress };
enum TEllipsesStyle { esNone, esEnd, esPath };
enum TBorderType { btDefault, btRecessed, btRaised };

// Brings an angle in whole degrees into 0 … 360 (360 itself stays); any
// number of turns is taken off, so the rotation is always a valid one.
int normalizeEscapement(int degrees);

// Origin of the rotated text inside its box, and the box, for a text of
// `textSize` at `degrees` (already normalised).
struct RotatedText {
    QPoint origin;
    QSize box;
    bool operator==(const RotatedText&) const = default;
};
RotatedText rotatedTextPlacement(QSize textSize, int degrees);

// The address a link label opens: a web address gets "http://" when it
// names no scheme; an e-mail address is prefixed "mailto:". Empty for
// lsDefault and an empty address.
QUrl labelLinkUrl(TLabelStyle style, const QString& address);

class TLabel3D : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int Escapement READ Escapement WRITE setEscapement)
    Q_PROPERTY(int TextStyle READ TextStyle WRITE setTextStyle)
    Q_PROPERTY(int Shift READ Shift WRITE setShift)
    Q_PROPERTY(int LabelStyle READ LabelStyle WRITE setLabelStyle)
    Q_PROPERTY(QString Address READ Address WRITE setAddress)
    Q_PROPERTY(int EllipsesStyle READ EllipsesStyle WRITE setEllipsesStyle)
    Q_PROPERTY(bool Border READ Border WRITE setBorder)
    Q_PROPERTY(int BorderType READ BorderType WRITE setBorderType)
    Q_PROPERTY(QColor BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)

  public:
    explicit TLabel3D(QWidget* parent = nullptr);

    // The caption; an auto-sized label takes the size of its (rotated) text.
    void setText(const QString& text)
    {
        QLabel::setText(text);
        adjustToText();
    }

    int Escapement() const { return m_escapement; }
    void setEscapement(int degrees);
    int TextStyle() const { return m_textStyle; }
    void setTextStyle(int style);
    int Shift() const { return m_shift; }
    void setShift(int shift);
    int LabelStyle() const { return m_labelStyle; }
    void setLabelStyle(int style) { m_labelStyle = style; }
    QString Address() const { return m_address; }
    void setAddress(const QString& address) { m_address = address; }
    int EllipsesStyle() const { return m_ellipses; }
    void setEllipsesStyle(int style);
    bool Border() const { return m_border; }
    void setBorder(bool border);
    int BorderType() const { return m_borderType; }
    void setBorderType(int type);
    QColor BorderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& colour);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    Qt::PenStyle BorderPenStyle() const { return m_borderPenStyle; }
    void setBorderPenStyle(Qt::PenStyle style);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    QColor FontColor() const { return m_fontColor; }
    void setFontColor(const QColor& colour);

    // Where the text (and its 3-D copies) is drawn: offsets from the text's
    // own place and the colour of each layer, in drawing order.
    struct Layer {
        QPoint offset;
        QColor colour;
    };
    QList<Layer> textLayers() const;

  signals:
    void clicked();
    void OnMouseEnter();
    void OnMouseExit();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void adjustToText();

    int m_escapement = 0;
    int m_textStyle = tsRaised;
    int m_shift = 1;
    int m_labelStyle = lsDefault;
    QString m_address;
    int m_ellipses = esNone;
    bool m_border = false;
    int m_borderType = btDefault;
    QColor m_borderColor = Qt::red;
    int m_borderWidth = 1;
    Qt::PenStyle m_borderPenStyle = Qt::SolidLine;
    bool m_autoSize = true;
    bool m_transparent = false;
    QColor m_fontColor = Qt::black;
    QColor m_rememberedColor;
    QColor m_shadowColor;
    QColor m_highlightColor;
    QColor m_hoverColor = Qt::red;
    bool m_hovering = false;
};

} // namespace kurs::components
