/*
 * Turns a key string into a flat list of key events. A fresh Yazici collects the events of one
 * call: dizi() walks the string and hands the text in braces to adliTus(), which goes back to
 * dizi() for a name it does not know, so the two recurse. The shift, ctrl and alt flags carry the
 * modifiers held by the enclosing groups, and a modifier is pressed and released only where it was
 * not held already.
 */
#include "kurs/messaging/mail/TusDizisi.h"

#include <QHash>

namespace kurs::messaging::mail {

namespace {

// Characters that bring their own Shift when bare in a key string. The prefixes, "{" and "~" are
// absent because dizi() reads them as syntax.
const QString kShiftliKarakterler = QStringLiteral("!#$&'()*:<>?@_|");
// Characters typed as themselves when alone in braces: "{~}" types a tilde, while a bare "~"
// presses Return.
const QString kShiftliAdlar = QStringLiteral("~!@#$%^&*()_+|{}':?><");

struct Yazici {
    QList<TusOlayi> olaylar;
    bool shift = false, ctrl = false, alt = false; // held by a group

    void bas(int tus, const QString& metin = {}) { olaylar.append({TusOlayi::Bas, tus, metin, 0}); }
    void birak(int tus) { olaylar.append({TusOlayi::Birak, tus, {}, 0}); }
    void PressKey(int tus, const QString& metin = {})
    {
        bas(tus, metin);
        birak(tus);
    }

    // The key of a character and the text it types with the held modifiers.
    void TypeChar(QChar c)
    {
        // Both "a" and "A" give Key_A; the case shows only in the text.
        int tus = c.toUpper().unicode();
        if (c.isLetter() && c.unicode() < 128)
            tus = Qt::Key_A + (c.toUpper().unicode() - 'A');
        QString metin(c);
        if (shift && c.isLetter())
            metin = QString(c.toUpper());
        if (ctrl || alt)
            metin.clear(); // a control chord types no text
        PressKey(tus, metin);
    }
    // "A" alone gives Shift down, A down with the text "A", A up, Shift up; inside "+(...)" only
    // the two A events are added.
    void TypeShiftedChar(QChar c)
    {
        const bool tutuluyor = shift;
        if (!tutuluyor)
            bas(Qt::Key_Shift);
        shift = true;
        TypeChar(c);
        shift = tutuluyor;
        if (!tutuluyor)
            birak(Qt::Key_Shift);
    }
    // The character skips the capital-letter rule of dizi(), so "^V" and "^v" give the same four
    // events, without Shift.
    void modifierYaz(QChar on, QChar c)
    {
        if (on == u'+') {
            TypeShiftedChar(c);
            return;
        }
        // A reference, because TypeChar() reads the flag itself to decide whether the key has
        // text.
        bool& bayrak = on == u'^' ? ctrl : alt;
        const int tus = on == u'^' ? Qt::Key_Control : Qt::Key_Alt;
        const bool tutuluyor = bayrak;
        if (!tutuluyor)
            bas(tus);
        bayrak = true;
        TypeChar(c);
        bayrak = tutuluyor;
        if (!tutuluyor)
            birak(tus);
    }
    bool& bayrakOf(QChar on) { return on == u'+' ? shift : on == u'^' ? ctrl : alt; }
    static int tusOf(QChar on) { return on == u'+' ? Qt::Key_Shift : on == u'^' ? Qt::Key_Control : Qt::Key_Alt; }

    void dizi(const QString& s);
    void adliTus(const QString& ad);
};

// The index of the bracket closing the one at acik, nested ones counted; -1 when none.
qsizetype kapanisi(const QString& s, qsizetype acik, QChar ac, QChar kapa)
{
    // The scan starts on the opening bracket, which makes the depth 1: "(a(b)c)" from 0 returns 6,
    // not 4.
    int derinlik = 0;
    for (qsizetype i = acik; i < s.size(); ++i) {
        if (s[i] == ac)
            ++derinlik;
        else if (s[i] == kapa && --derinlik == 0)
            return i;
    }
    return -1;
}

void Yazici::dizi(const QString& s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const bool onEk = c == u'+' || c == u'^' || c == u'%';
        // A prefix at the very end has nothing to modify and is typed as an ordinary character, as
        // the "%" of "5%".
        if (onEk && i + 1 < s.size()) {
            const QChar sonraki = s[i + 1];
            if (sonraki == u'(' || sonraki == u'{') {
                // In "+{}}" the first "}" is the name itself, so the search for the closing one
                // starts after it.
                const qsizetype son = sonraki == u'('
                    ? kapanisi(s, i + 1, u'(', u')')
                    : s.indexOf(u'}', i + 2 + (i + 2 < s.size() && s[i + 2] == u'}' ? 1 : 0));
                // An unclosed group runs to the end of the string.
                const qsizetype bitis = son < 0 ? s.size() : son;
                const QString ic = s.mid(i + 2, bitis - i - 2);
                bool& bayrak = bayrakOf(c);
                // Remembered so that a nested group does not release the outer one's key: in
                // "+(a+(b)c)" Shift goes down once and still holds for c.
                const bool tutuluyor = bayrak;
                if (!tutuluyor)
                    bas(tusOf(c));
                bayrak = true;
                if (sonraki == u'(')
                    dizi(ic);
                else
                    adliTus(ic);
                if (!tutuluyor)
                    birak(tusOf(c));
                bayrak = tutuluyor;
                // The loop's own ++i then steps over the closing bracket.
                i = bitis;
                continue;
            }
            modifierYaz(c, sonraki);
            ++i;
            continue;
        }
        if (c == u'{') {
            // "{}}" is a closing brace itself.
            if (s.mid(i, 3) == QStringLiteral("{}}")) {
                TypeShiftedChar(u'}');
                i += 2;
                continue;
            }
            const qsizetype son = s.indexOf(u'}', i + 1);
            const qsizetype bitis = son < 0 ? s.size() : son;
            adliTus(s.mid(i + 1, bitis - i - 1));
            i = bitis;
            continue;
        }
        // Only A to Z count as capitals here: "Ö" keeps its text but brings no Shift press.
        if (c == u'~')
            adliTus(QStringLiteral("ENTER"));
        else if ((c >= u'A' && c <= u'Z') || kShiftliKarakterler.contains(c))
            TypeShiftedChar(c);
        else
            TypeChar(c);
    }
}

const QHash<QString, QList<int>>& adliTuslar()
{
    // Built once, on the first call; adliTus() compares iterators from separate calls, so they
    // must come from this same table.
    static const QHash<QString, QList<int>> tablo = [] {
        QHash<QString, QList<int>> t;
        auto ekle = [&t](std::initializer_list<const char*> adlar, QList<int> tuslar) {
            for (const char* ad : adlar)
                t.insert(QString::fromLatin1(ad), tuslar);
        };
        ekle({"BACKSPACE", "BS", "BKSP"}, {Qt::Key_Backspace});
        ekle({"BELL"}, {7});
        ekle({"BREAK"}, {Qt::Key_Cancel});
        ekle({"CAPSLOCK", "CAPS"}, {Qt::Key_CapsLock});
        ekle({"DELETE", "DEL"}, {Qt::Key_Delete});
        ekle({"DOWN"}, {Qt::Key_Down});
        ekle({"UP"}, {Qt::Key_Up});
        ekle({"LEFT"}, {Qt::Key_Left});
        ekle({"RIGHT"}, {Qt::Key_Right});
        ekle({"END"}, {Qt::Key_End});
        ekle({"HOME"}, {Qt::Key_Home});
        ekle({"ENTER", "RETURN"}, {Qt::Key_Return});
        ekle({"ESCAPE", "ESC"}, {Qt::Key_Escape});
        ekle({"FORMFEED", "FF"}, {Qt::Key_Clear});
        ekle({"HELP"}, {Qt::Key_Help});
        ekle({"INSERT", "INS"}, {Qt::Key_Insert});
        ekle({"LINEFEED", "LF"}, {10});
        // The one name with two keys; a count repeats the pair, not each key.
        ekle({"NEWLINE", "NL"}, {Qt::Key_Return, 10});
        ekle({"NUMLOCK"}, {Qt::Key_NumLock});
        ekle({"PGDN", "PAGEDOWN", "NEXT"}, {Qt::Key_PageDown});
        ekle({"PGUP", "PAGEUP", "PRIOR"}, {Qt::Key_PageUp});
        ekle({"PRINTSCREEN", "PRTSC"}, {Qt::Key_Print});
        ekle({"SCROLLLOCK", "SCRLK"}, {Qt::Key_ScrollLock});
        ekle({"TAB"}, {Qt::Key_Tab});
        // The function key codes are consecutive: n = 12 gives Key_F1 + 11, which is F12.
        for (int n = 1; n <= 24; ++n)
            t.insert(QStringLiteral("F%1").arg(n), {Qt::Key_F1 + n - 1});
        for (int n = 0; n <= 9; ++n)
            t.insert(QStringLiteral("NUMPAD%1").arg(n), {Qt::Key_0 + n});
        ekle({"NUMPADMULTIPLY", "NUMPAD*"}, {Qt::Key_Asterisk});
        ekle({"NUMPADADD", "NUMPAD+"}, {Qt::Key_Plus});
        ekle({"NUMPADSUBTRACT", "NUMPAD-"}, {Qt::Key_Minus});
        ekle({"NUMPADDECIMAL", "NUMPAD."}, {Qt::Key_Period});
        ekle({"NUMPADDIVIDE", "NUMPAD/"}, {Qt::Key_Slash});
        return t;
    }();
    return tablo;
}

// The number after the last space is a repeat count: "TAB 3" gives three presses with their
// releases, "TAB 0" gives nothing.
void Yazici::adliTus(const QString& metin)
{
    QString ad = metin;
    int sayi = 1;
    const qsizetype bosluk = metin.lastIndexOf(u' ');
    // A space at index 0 does not split, so "{ }" still types a space.
    if (bosluk > 0) {
        ad = metin.left(bosluk);
        bool tamSayi = false;
        const int n = metin.mid(bosluk + 1).toInt(&tamSayi);
        sayi = tamSayi ? n : 1;
    }
    const QString buyuk = ad.toUpper();
    if (buyuk == QStringLiteral("SLEEP")) {
        // Here the number is seconds, not repeats: "{SLEEP 2}" is one wait of 2000 ms, "{SLEEP}"
        // one of 1000.
        olaylar.append({TusOlayi::Bekle, 0, {}, sayi * 1000});
        return;
    }
    const auto it = adliTuslar().constFind(buyuk);
    for (int k = 0; k < sayi; ++k) {
        if (it != adliTuslar().constEnd()) {
            for (int tus : *it)
                PressKey(tus, tus == Qt::Key_Return ? QStringLiteral("\r") : QString());
        } else if (ad.size() == 1 && kShiftliAdlar.contains(ad[0])) {
            TypeShiftedChar(ad[0]);
        } else {
            // An unknown name is typed as a key string: "xyz" gives x, y and z, and the empty name
            // of "{}" gives no events.
            dizi(ad);
        }
    }
}

} // namespace

QList<TusOlayi> SendKeyString(const QString& dizi)
{
    Yazici y;
    y.dizi(dizi);
    return y.olaylar;
}

// Starts at adliTus(), so "TAB 3" is a name and a count; SendKeyString() would type its five
// characters.
QList<TusOlayi> SendNamedKey(const QString& ad)
{
    Yazici y;
    y.adliTus(ad);
    return y.olaylar;
}

} // namespace kurs::messaging::mail
