#include "kurs/components/edits/AyrilisBalonu.h"

#include <QTimer>

namespace kurs::components {

namespace {

// Past a click's release and the tooltip's own delay in hiding a balloon.
constexpr int kTiklamaSonrasi = 400;

} // namespace

void ayrilinincaSoyle(QObject* baglam, bool tiklamayla, std::function<void()> soyle)
{
    QTimer::singleShot(tiklamayla ? kTiklamaSonrasi : 0, baglam, std::move(soyle));
}

} // namespace kurs::components
