#include "kurs/components/edits/AyrilisBalonu.h"

#include <QTimer>

#include "platform/uicore/DialogPresenter.h"

namespace kurs::components {

namespace {

// Past a click's release and the tooltip's own delay in hiding a balloon.
constexpr int kTiklamaSonrasi = 400;

} // namespace

void ayrilinincaSoyle(QObject* baglam, bool tiklamayla, std::function<void()> soyle)
{
    QTimer::singleShot(tiklamayla ? kTiklamaSonrasi : 0, baglam, std::move(soyle));
}

void reddiBalondaSoyle(QObject* kontrol, const QString& baslik, const QString& metin)
{
    platform::ui::BalloonRequest r;
    r.control = kontrol;
    r.title = baslik;
    r.text = metin;
    r.icon = platform::ui::MessageIcon::Warning;
    platform::ui::dialogPresenter().balloon(r);
}

} // namespace kurs::components
