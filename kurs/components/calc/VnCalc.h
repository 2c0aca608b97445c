#pragma once
// The desk calculator: the component the forms open, and its window, which
// draws the state of the key state machine.
#include <QDialog>
#include <QPointer>

#include "kurs/components/calc/HesapDurumu.h"

class QLabel;
class QPlainTextEdit;

namespace kurs::components::calc {

class TVnCalcMainF : public QDialog {
    Q_OBJECT
  public:
    explicit TVnCalcMainF(QWidget* parent = nullptr);
    bool ClipBoardCopy = true;
    void setCalcCaption(const QString& caption);
    void tus(Tus t);
    const HesapDurumu& durum() const { return m_durum; }
    QLabel* Ekran;
    QLabel* Baslik;
    QLabel* HafizaGostergesi;
    QPlainTextEdit* Serit;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ciz();
    HesapDurumu m_durum;
};

class TVnCalc : public QObject {
    Q_OBJECT
  public:
    explicit TVnCalc(QObject* owner = nullptr) : QObject(owner) {}
    bool NewWindow = true;
    bool ClipBoardCopy = true;
    QString CalcCaption = QStringLiteral("Hesap Makinesi");
    QString About() const { return QStringLiteral("s1.06"); }
    // Opens the window; with NewWindow an open one is brought forward instead.
    // An owner keeps the window above it and usable while the owner is modal.
    void Execute(QWidget* sahip = nullptr);
    TVnCalcMainF* window() const { return m_pencere; }

  private:
    QPointer<TVnCalcMainF> m_pencere;
};

// The program's one calculator, which the main form and the F12 key of a
// card open, so that a second call brings the open window forward.
TVnCalc& programHesapMakinesi();

} // namespace kurs::components::calc
