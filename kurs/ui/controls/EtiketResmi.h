#pragma once
// A picture place over a label: what a form hands the rules for its file
// preview or photograph (kurs::data::ResimAlani).
#include <QLabel>
#include <QPointer>

#include "kurs/data/openforms/ResimAlani.h"

namespace kurs::ui {

class EtiketResmi : public kurs::data::ResimAlani {
  public:
    explicit EtiketResmi(QLabel* etiket = nullptr);
    void resmiGoster(const QImage& resim) override;
    void temizle() override;
    QSize boyut() const override;
    QLabel* etiket() const { return m_etiket; }

  private:
    QPointer<QLabel> m_etiket;
};

} // namespace kurs::ui
