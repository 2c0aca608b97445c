#pragma once
// The one date edit every date editor of the program is built on (data-aware
// edits, grid cells, filter and plan dates). It may stand empty: its lowest
// date is the empty one and shows blank. A date is typed whole from the
// keyboard, "ddMMyyyy" or "dd.MM.yyyy", over the whole date whatever part of
// it is selected: while it is incomplete the edit shows just what was typed,
// and the date is taken when the last digit makes it whole; a day that does
// not exist is refused and told. Left unfinished, a two-digit year is read by its rule, anything else
// stays shown and is told, never emptied. An empty edit opens its calendar on today.
#include <QDate>
#include <QDateEdit>
#include <QString>

namespace kurs::components {

// The empty date of the edits that set no other one.
inline const QDate kBosTarih(1800, 1, 1);

// What a date left half typed is told: the typed text stays to be finished.
inline const QString kEksikTarihMesaji = QStringLiteral("Tarih eksik: gg.aa.yyyy");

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
    // Ends the typing: a date with a two-digit year is read by the rule of
    // ikiHaneliYilliTarih; everything erased empties the edit; anything else
    // is not a date yet: it stays shown, the date before it stays the value
    // and a balloon says "Tarih eksik: gg.aa.yyyy".
    void yaziyiBitir();
    // Ends the typing as yaziyiBitir does, without a word when what was typed
    // is not a date yet; false then.
    bool yaziyiOku();
    // Drops what was typed: the date before it comes back.
    void yazidanVazgec();
    // Before what the edit shows is saved: ends the typing; when what was
    // typed is still no date, says so on the edit, takes the focus there and
    // answers false, keeping the text to be finished.
    bool kayitIcinBitir();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    bool yaziBaslar(const QString& key) const;
    void yaziyaBasla();
    void yaz(const QString& key);
    void yaziyiGoster();
    void metniGoster(const QString& metin);
    QString gosterilen() const;
    bool tumuSecili() const;
    bool yaziKaldi() const;
    void sessizce(const QDate& date);
    void soyle(const QString& metin);

    QString m_yazilan;
    QString m_bildirilen; // the unfinished text the balloon was shown for
    QDate m_onceki; // the date (or the empty date) shown when the typing began
    bool m_yaziliyor = false;
};

} // namespace kurs::components
