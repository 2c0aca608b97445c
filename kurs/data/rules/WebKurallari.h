#pragma once
// The rules of the web links (Web_Ds), the links the main form's link menu
// offers: each title once, new links at the end of the menu order.
#include <QString>

namespace kurs::data {

class TD_Genel;

void WebKurallariniKur(TD_Genel& m);

// Set whenever a link is saved or deleted; the main menu rebuilds its link
// menu and clears it.
extern bool WebListesiDegisti;

// The web-links editor, by name (its checks of the title and the address run
// only while it is open).
inline const QString kWebYonetFormu = QStringLiteral("K_WebYonetF");

} // namespace kurs::data
