#pragma once
// The one date edit every date editor of the program is built on (data-aware
// edits, grid cells, filter and plan dates). It may stand empty: its lowest
// date is the empty one and shows blank. A date is typed whole from the
// keyboard, "ddMMyyyy" or "dd.MM.yyyy": while it is incomplete the edit shows
// just what was typed, and the date is taken when the last digit makes it
// whole. An empty edit opens its calendar on today.
#include <QDate>
#include <QDateEdit>
#include <QString>

namespace kurs::components {

// The empty date of the edits that set no other one.
inline const QDate kBosTarih(1800, 1, 1);

class TVnDateEdit : public QDateEdit {
    Q_OBJECT
  public:
    explicit TVnDateEdit(QWidget* parent = nullptr);

    // The date, invalid while the edit is empty. While a date is being typed,
    // the one shown before the typing began.
    QDate tarih() const;
    // Shows the date; an invalid one (or one not after the empty date) empties the edit.
    void setTarih(const QDate& date);
    bool bos() const { return !tarih().isValid(); }

    // Whether a date is being typed and not yet whole.
    bool yaziliyor() const;
    // Ends the typing: what was typed is not a date, so the date before it
    // comes back; everything erased empties the edit.
    void yaziyiBitir();
    // Drops what was typed: the date before it comes back.
    void yazidanVazgec();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    bool yaziBaslar(const QString& key) const;
    void yaziyaBasla();
    void yaz(const QString& key);
    void yaziyiGoster();
    QString gosterilen() const;
    bool tumuSecili() const;
    void sessizce(const QDate& date);

    QString m_yazilan;
    QDate m_onceki; // the date (or the empty date) shown when the typing began
    bool m_yaziliyor = false;
};

} // namespace kurs::components
