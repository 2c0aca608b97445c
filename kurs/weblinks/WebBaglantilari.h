#pragma once
// The links of table WEB: the items of the main form's link menu and the
// rule by which a link's address may be opened.
#include <functional>
#include <QList>
#include <QString>

class QMenu;
class QObject;

namespace kurs::weblinks {

struct WebSatiri {
    qint64 blkodu = 0;
    QString tanimi;
    QString url;
    int konum = 0; // 1: the big-button panel shows it among the report-type buttons
};

inline constexpr int kWebResimIndeksi = 51;
inline constexpr int kWebSagKonumTag = 65;
inline const QString kWebMenuAdi = QStringLiteral("WebLinkMenu");
inline const QString kWebYonetimAdi = QStringLiteral("WEBSayfaYnetimi1");

// Replaces the link items of the menu (all but "WEB Sayfa Yönetimi") by one
// item per row, in the rows' order; a click hands the row's key to `tikla`.
void webMenusunuKur(QMenu* menu, const QList<WebSatiri>& satirlar, const std::function<void(qint64)>& tikla);

enum class AdresTuru { Web, YerelDosya, Program, Gecersiz };
AdresTuru adresTuru(const QString& url);
// What the editor tells at entry about an address that is not a web address; empty when none.
QString adresUyarisi(const QString& url);
// Opens a link: web and mail addresses through the desktop opener, a local
// file after a question, a program never; false when nothing was opened.
bool webAdresiniAc(const QString& url);

} // namespace kurs::weblinks
