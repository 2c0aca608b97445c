#pragma once
// The one date edit every date editor of the program is built on (data-aware
// edits, grid cells, filter and plan dates). It may stand empty: its lowest
// date is the empty one and shows blank. What is typed is the user's text
// until they leave the edit (Tab, Enter, the focus going elsewhere) or save:
// every key, paste, Ctrl+A, double click and Backspace edits it freely, as in
// any line edit. Then the whole text is read once by tarihOku: a date becomes
// the value; anything else is refused aloud, stays shown to be mended and the
// date before it stays the value. An empty edit opens its calendar on today.
#include <functional>

#include <QDate>
#include <QDateEdit>
#include <QString>

#include "kurs/components/edits/TarihYazimi.h"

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

    // Asked about a date read from the text before it is taken (a lesson date
    // years away, a birth date after today): false keeps the text to be mended.
    using TarihOnayi = std::function<bool(const QDate&)>;
    void setTarihOnayi(TarihOnayi onay) { m_onay = std::move(onay); }

    // Whether a text is being typed and not yet read into a date.
    bool yaziliyor() const;
    // The date the text would be read as now (the date itself when nothing
    // is being typed); invalid when the text reads as no date. Nothing is taken.
    QDate okunacakTarih() const;
    // Ends the typing: the whole text is read; a date becomes the value,
    // everything erased empties the edit; anything else stays shown, the date
    // before it stays the value and a balloon says why (once per text).
    void yaziyiBitir();
    // Reads the text as yaziyiBitir does, without a word when it is no date; false then.
    bool yaziyiOku();
    // Drops what was typed: the date before it comes back.
    void yazidanVazgec();
    // Before what the edit shows is saved: ends the typing; when what was
    // typed is still no date, says so on the edit, takes the focus there with
    // the text selected and answers false, keeping the text to be mended.
    bool kayitIcinBitir();
    // Says again why the text being typed is refused (a balloon a click hid),
    // with the caret or selection ready for mending; nothing when it reads.
    void reddiYenidenSoyle();

  signals:
    // The user changed the text (a key, a paste); the date is read later.
    void yaziDegisti();

  protected:
    // Before a text is typed over a date that was not being typed: a
    // data-aware edit puts its row into edit here (which may show the stored
    // date again); false refuses the change.
    virtual bool duzenlemeyeBasla() { return true; }

    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;

  private:
    bool oku(bool soylensin);
    bool yaziyaGec(const QString& metin, int secimBasi, int secimBoyu, int imlec);
    void kullaniciDegistirdi(const QString& metin);
    void yaziyiGoster();
    TarihOkumasi metniOku(const QString& metin) const;
    void reddiGoster();
    void metniGoster(const QString& metin);
    bool yaziKaldi() const;
    void sessizce(const QDate& date);
    void soyle(const QString& metin);
    static QString reddinSozu(const TarihOkumasi& okuma, const QString& metin);

    QString m_yazi;       // the text as the user last left it
    QString m_bildirilen; // the text the balloon was last shown for
    QDate m_onceki;       // the date (or the empty date) shown when the typing began
    TarihOnayi m_onay;
    bool m_yaziliyor = false;
    bool m_okunuyor = false; // a question about the text is open
};

} // namespace kurs::components
