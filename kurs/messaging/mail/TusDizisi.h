#pragma once
// The key-string language the mail form types with ("^V" pastes): modifier
// prefixes "+", "^", "%", groups in parentheses, named keys in braces. The
// parser only turns a string into key events; TusGonderici delivers them to
// one editor of the program, never to the desktop.
#include <QList>
#include <QString>
#include <Qt>

namespace kurs::messaging::mail {

struct TusOlayi {
    enum Tur { Bas, Birak, Bekle };
    Tur tur = Bas;
    int tus = 0;        // Qt::Key
    QString metin;      // the character a press types ("" for control keys)
    int beklemeMs = 0;  // Bekle only ("{SLEEP n}")
    bool operator==(const TusOlayi&) const = default;
};

// The events of a key string, in order. Modifiers held at the end are released.
QList<TusOlayi> SendKeyString(const QString& dizi);
// One named key (the text inside braces: "TAB 3", "ENTER", "xyz").
QList<TusOlayi> SendNamedKey(const QString& ad);

} // namespace kurs::messaging::mail
