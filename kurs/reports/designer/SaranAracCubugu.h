#pragma once
// A tool bar that wraps its buttons onto further rows instead of hiding
// them behind an overflow arrow: the designer's captions are words, and on a
// 1400-pixel screen one row does not hold them all.
#include <QLayout>
#include <QWidget>

#include <vector>

class QAction;
class QToolButton;

namespace kurs::reports::designer {

// Lays its items left to right and starts a new row where the width ends;
// its height follows the width it is given.
class SaranDuzen : public QLayout {
  public:
    explicit SaranDuzen(QWidget* parent = nullptr);
    ~SaranDuzen() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_ogeler.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

  private:
    // Places the items in rect (only measures when yerlestir is false) and
    // returns the height used.
    int diz(const QRect& rect, bool yerlestir) const;

    std::vector<QLayoutItem*> m_ogeler;
};

class SaranAracCubugu : public QWidget {
    Q_OBJECT
  public:
    explicit SaranAracCubugu(QWidget* parent = nullptr);

    // A text button for the action; the action keeps its enabled, checked and
    // visible state in the button.
    QToolButton* ekle(QAction* eylem);
    void ayracEkle();

  private:
    SaranDuzen* m_duzen;
};

} // namespace kurs::reports::designer
