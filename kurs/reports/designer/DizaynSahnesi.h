#pragma once
// The design stage: the current page of the open design with its bands and
// items on a graphics scene. Items are selected by a click (Shift adds or
// removes) or the grey rubber band, moved by dragging in grid steps, sized by
// their eight handles; a toolbox class set on the stage places a new item in
// the rectangle dragged. Every gesture ends in the design model; the stage is
// then built again from it.
#include <QGraphicsView>

#include <optional>

#include "kurs/reports/designer/DizaynBelgesi.h"
#include "platform/surface/Handles.h"

namespace kurs::reports::designer {

class DizaynSahnesi : public QGraphicsView {
    Q_OBJECT
  public:
    explicit DizaynSahnesi(DizaynBelgesi& belge, QWidget* parent = nullptr);

    // Builds the scene again from the design's current page.
    void yenidenKur();
    // The class the next drag places; none: the selection mode.
    void setArac(std::optional<ComponentClass> sinif) { m_arac = sinif; }
    std::optional<ComponentClass> arac() const { return m_arac; }
    // "Kilavuza hizala": 8-pixel steps when on, 1 pixel when off.
    void setKilavuz(bool acik) { m_izgara = acik ? 8 : 1; }
    int izgara() const { return m_izgara; }
    void setCetvel(bool acik);
    // A component's rectangle on the stage.
    QRect sahneYeri(const BilesenYolu& yol) const;
    // The components at a stage point, the top one first.
    BilesenYolu bilesenBul(QPoint sahneNoktasi) const;

  signals:
    void secimDegisti();
    // Something on the stage changed the design (an item placed, moved, sized).
    void tasarimDegisti();
    // The toolbox goes back to the selection mode after placing an item.
    void aracBitti();
    void kopyalaIstendi();
    void kesIstendi();
    void yapistirIstendi();
    void silIstendi();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

  private:
    enum class Mod { Yok, Tasi, Boyut, Lastik, Ekle };
    void secimiBildir();
    void ekle(const QRect& sahneDikdortgeni);

    DizaynBelgesi& m_belge;
    std::optional<ComponentClass> m_arac;
    int m_izgara = 8;
    bool m_cetvel = true;
    Mod m_mod = Mod::Yok;
    QPoint m_basla;
    QPoint m_simdi;
    BilesenYolu m_boyutlanan;
    platform::surface::Handle m_tutamac = platform::surface::Handle::None;
};

} // namespace kurs::reports::designer
