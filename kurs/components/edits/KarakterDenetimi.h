#pragma once
// A character the database's code page lacks never enters a text control:
// typed, pasted or dropped, it is refused and a short balloon on the control
// names it ("Bu karakter kullanılamaz: Ə"), where it would otherwise be
// stored as '?' without a word.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>

class QLineEdit;
class QWidget;

namespace kurs::components {

class TKarakterDenetimi : public QObject {
    Q_OBJECT
  public:
    // Guards a control: the keys typed into it here, and the balloon points at
    // it. Its line edit (itself, or a combo box's) refuses what is pasted or
    // dropped through a validator (the edit must have none of its own); a
    // control without one (a memo) asks kabulEder for what it pastes.
    static TKarakterDenetimi* kur(QWidget* kontrol, QLineEdit* satir = nullptr);

    // True when the code page has every character of the text; otherwise the
    // first it lacks is named on the control.
    bool kabulEder(QStringView metin);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit TKarakterDenetimi(QWidget* kontrol);

    QPointer<QWidget> m_kontrol;
};

} // namespace kurs::components
