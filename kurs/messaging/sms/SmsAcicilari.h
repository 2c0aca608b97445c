#pragma once
// How the main menu and the lists open the bulk SMS form; the main form
// installs these into the lists' hooks and menu items.
#include <QList>
#include <QString>

class QWidget;

namespace kurs::messaging::sms {

class TK_TopluSmsF;

// The openers' three key texts: "0" and the keys, the first 1449 in the
// first list, the next 1450 in the second, the rest in the third; a list
// with no key stays empty.
QList<QString> anahtarListeleri(const QList<qint64>& anahtarlar);

// Prepares a made form for the students of a list: key lists set, state
// "Hepsi", the query run, then the first key list cleared again.
void ogrencileriAktar(TK_TopluSmsF& form, const QList<qint64>& anahtarlar);

// The form for the students of a list, shown modally.
void topluSmsAnahtarlarla(QWidget* sahip, const QList<qint64>& anahtarlar);
// "Toplu SMS Gönder" of the main menu: the form with an empty list.
void topluSmsMenuden(QWidget* sahip);

} // namespace kurs::messaging::sms
