#pragma once
// Opening a web or mail address from a control. Only http, https and mailto
// addresses are opened, and never through a command line; tests install a
// fake opener.
#include <QList>
#include <QUrl>

namespace kurs::components {

bool isOpenableAddress(const QUrl& url);

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const QUrl& url) = 0;
};

// The desktop's handler for the address (QDesktopServices).
class DesktopUrlOpener : public UrlOpener {
  public:
    bool openUrl(const QUrl& url) override;
};

// Records the addresses instead of opening them.
class FakeUrlOpener : public UrlOpener {
  public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

UrlOpener& urlOpener();
// Installs an opener (nullptr: the desktop one); returns the previous one.
UrlOpener* setUrlOpener(UrlOpener* opener);

// Checks the scheme, then hands the address to the installed opener; false
// when it was refused or could not be opened.
bool openAddress(const QUrl& url);

} // namespace kurs::components
