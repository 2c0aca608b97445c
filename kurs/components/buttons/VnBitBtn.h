#pragma once
// A push button with a hand cursor whose caption turns bold under the mouse.
#include <QPushButton>

namespace kurs::components {

class TVnBitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString About READ About STORED false)

  public:
    explicit TVnBitBtn(QWidget* parent = nullptr);
    QString About() const { return QStringLiteral("s1.01"); }
    QString GetTanim() const;

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace kurs::components
