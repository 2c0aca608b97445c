#pragma once
// One event filter for the whole program: in the windows that ask for it
// (the record cards), the data-entry control that has the focus turns yellow
// with black text and gets its own colours back when it loses the focus, and
// Enter moves the focus on as Tab does, past the buttons (Enter walks the
// fields; it never presses a button it merely reached). The editors inside a
// grid are left to the grid.
#include <QObject>
#include <QPalette>
#include <QPointer>

class QWidget;

namespace kurs::forms {

// The window property that asks for the behaviour (true).
inline constexpr char kOdakRengiOzelligi[] = "odakRengi";

// The colours of a focused data-entry control.
QColor odakArkaRengi();
QColor odakYaziRengi();

// The data-entry control a widget belongs to (an edit, memo, combo box, date
// or time edit; the inner edit of a combo or date edit gives its owner), or
// null for anything else.
QWidget* veriGirisKontrolu(QObject* nesne);

class TOdakFiltresi : public QObject {
    Q_OBJECT
  public:
    explicit TOdakFiltresi(QObject* parent = nullptr) : QObject(parent) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void odakAldi(QWidget* kontrol);
    void odakBirakti(QWidget* kontrol);
    bool enterBasildi(QWidget* kontrol);

    QPointer<QWidget> m_odak;
    QPalette m_eskiPalet;
    bool m_kendiPaleti = false;
};

// Installs the filter on the application once (later calls do nothing).
void odakFiltresiniKur();

} // namespace kurs::forms
