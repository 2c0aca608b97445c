#pragma once
// The grid popup of every data grid: layouts, exports, column customisation,
// full screen, select all and the developer's field export. Owner-drawn with
// a 30-pixel left margin that carries the product name on a blue-to-green
// gradient. The grid is the control the popup was opened on; items do
// nothing when that is not a data grid.
#include <functional>
#include <QMenu>
#include <QPointer>
#include <QString>

class QAction;
class QPainter;

namespace kurs::components {
class TVNRXDBGrid;
}

namespace kurs::mainform {

inline constexpr int kIzgaraMenusuKenari = 30;
inline const QString kUrunAdi = QStringLiteral("Zefturan");

// The margin's gradient and the rotated product name, in the given rectangle.
void izgaraMenusuKenariniCiz(QPainter& painter, const QRect& kenar);

// The form a control belongs to: its nearest open form, else its window.
QWidget* sahipForm(const QWidget* kontrol);

// Layout file names (in the ini folder) of a grid's form and list kind.
QString izgaraYerlesimAdi(const QString& formAdi, const QString& listeTuru);

class TIzgaraMenusu : public QMenu {
    Q_OBJECT
  public:
    explicit TIzgaraMenusu(QWidget* parent = nullptr);

    QAction* TabloYerlesiminiKaydet1;
    QAction* KayitliTabloYerlesiminiYukle1;
    QAction* OrjinalTabloYerlesiminiYukle1;
    QAction* ExceleAktar1;
    QAction* HTMLyeAktar1;
    QAction* Ozellestir1;
    QAction* TamEkran1;
    QAction* TumunuSec1;
    QAction* AlanAktar1;

    // What the popup needs of the program; tests replace them.
    std::function<bool(const QString& yetki)> yetkiVar;
    // The developer marker file; the field export shows only while it exists.
    std::function<QString()> gelistiriciIsaretDosyasi;
    // The developer field export on the popup's grid.
    std::function<void(kurs::components::TVNRXDBGrid& grid)> OnAlanAktar;
    std::function<QString()> iniDizini;
    // The folder the exports' private folder is made in: the installation's Temp.
    std::function<QString()> aktarimKlasoru;

    // The control the popup was last opened on.
    QWidget* PopupComponent() const { return m_kontrol; }
    kurs::components::TVNRXDBGrid* grid() const;
    // Sets the control and the items' visibility, as the popup does when it opens.
    void hazirla(QWidget* kontrol);
    void goster(QWidget* kontrol, const QPoint& ekranNoktasi);

    void TabloYerlesiminiKaydetClick();
    void KayitliTabloYerlesiminiYukleClick();
    void OrjinalTabloYerlesiminiYukleClick();
    void ExceleAktarClick();
    void HTMLyeAktarClick();
    void OzellestirClick();
    void TamEkranClick();
    void TumunuSecClick();
    void AlanAktarClick();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QAction* ekle(const QString& baslik, void (TIzgaraMenusu::*islem)());
    // The ini folder's file: the grid form's name, the list kind and the ending.
    QString yerlesimDosyasi(const QString& listeTuru, const QString& son) const;

    QPointer<QWidget> m_kontrol;
};

} // namespace kurs::mainform
