#pragma once
// A flicker-free progress bar: fill, an optional statement and the percentage,
// the text inverted over both the filled and the unfilled part.
#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace kurs::components {

enum TOreiention { vnHorizontal, vnVertical };

// Percentage of a full bar; 0 when `max` is not above 0.
double progressPercent(double position, double max);
// "statement[ (position/max)] %percent", numbers rounded.
QString progressText(const QString& statement, bool showPosition, double position, double max,
                     double percent);
// Length of the filled part along `areaLength`.
int progressFillLength(int areaLength, double percent);

class TVNProgress : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE setCtl3D)
    Q_PROPERTY(double Position READ Position WRITE setPosition)
    Q_PROPERTY(double Max READ Max WRITE setMax)
    Q_PROPERTY(double Min READ Min WRITE setMin)
    Q_PROPERTY(bool ShowText READ ShowText WRITE setShowText)
    Q_PROPERTY(QPixmap BackImage READ BackImage WRITE setBackImage)
    Q_PROPERTY(QPixmap ForeImage READ ForeImage WRITE setForeImage)
    Q_PROPERTY(int Oriention READ Oriention WRITE setOriention)
    Q_PROPERTY(QString Statement READ Statement WRITE setStatement)
    Q_PROPERTY(bool ShowPosition READ ShowPosition WRITE setShowPosition)
    Q_PROPERTY(QString About READ About)

  public:
    explicit TVNProgress(QWidget* parent = nullptr);

    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor& colour);
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor& colour);
    // True: a single frame; false: none.
    bool BorderStyle() const { return m_border; }
    void setBorderStyle(bool single);
    bool Ctl3D() const { return m_ctl3d; }
    void setCtl3D(bool ctl3d);
    double Position() const { return m_position; }
    // A negative value, the current value, or one above Max is not stored.
    void setPosition(double position);
    double Max() const { return m_max; }
    void setMax(double max);
    double Min() const { return m_min; }
    void setMin(double min);
    bool ShowText() const { return m_showText; }
    void setShowText(bool show);
    QPixmap BackImage() const { return m_backImage; }
    void setBackImage(const QPixmap& picture);
    QPixmap ForeImage() const { return m_foreImage; }
    void setForeImage(const QPixmap& picture);
    int Oriention() const { return m_orientation; }
    void setOriention(int orientation);
    QString Statement() const { return m_statement; }
    void setStatement(const QString& statement);
    bool ShowPosition() const { return m_showPosition; }
    void setShowPosition(bool show);
    QString About() const { return QStringLiteral("s1.03"); }

    // The percentage of the last painting, rounded.
    int GetPosition() const;
    // The text the bar paints now.
    QString paintedText() const;

    QSize sizeHint() const override { return QSize(150, 17); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void refresh();
    QPixmap renderBar();

    QColor m_backColor = Qt::white;
    QColor m_foreColor = Qt::blue;
    bool m_border = true;
    bool m_ctl3d = true;
    double m_position = 0;
    double m_max = 100;
    double m_min = 0;
    bool m_showText = true;
    QPixmap m_backImage;
    QPixmap m_foreImage;
    int m_orientation = vnVertical;
    QString m_statement;
    bool m_showPosition = false;
    double m_lastPercent = 0;
};

} // namespace kurs::components
