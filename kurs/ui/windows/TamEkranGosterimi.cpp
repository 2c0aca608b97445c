#include "kurs/ui/windows/TamEkranGosterimi.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "kurs/ui/controls/IzgaraRutinleri.h"
#include "platform/ui/BaseDialog.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::ui {

void ShowPicture(const QPixmap& picture, const QString& caption)
{
    platform::ui::BaseDialog form(nullptr,
                    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    form.setWindowTitle(caption);
    const QRect alan = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect(0, 0, 1024, 768);
    form.setMinimumSize(300, 300);
    form.setMaximumSize(alan.size());
    auto* resim = new QLabel(&form);
    resim->setAlignment(Qt::AlignCenter);
    // A picture larger than the work area is shown whole, made smaller with
    // its proportions kept; a smaller one keeps its own size.
    const bool sigmaz = picture.width() > alan.width() || picture.height() > alan.height();
    const QPixmap gosterilen =
        sigmaz ? picture.scaled(alan.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation) : picture;
    resim->setPixmap(gosterilen);
    auto* yerlesim = new QVBoxLayout(&form);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->addWidget(resim);
    // Esc closes the viewer through a button no one sees.
    auto* kapat = new QPushButton(&form);
    kapat->setGeometry(0, 0, 1, 1);
    form.setButtonResult(kapat, platform::ui::mrCancel);
    form.setCancelButton(kapat);
    form.resize(gosterilen.size().expandedTo(QSize(300, 300)));
    form.move(alan.left() + (alan.width() - form.width()) / 2,
              alan.top() + (alan.height() - form.height()) / 2);
    platform::ui::dialogPresenter().execModal(form);
}

void TamEkranGrid(QWidget* grid)
{
    if (!veriIzgarasiMi(grid))
        return;
    platform::ui::BaseDialog form(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    form.setGeometry(QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                      : QRect(0, 0, 1024, 768));
    // A grid of the source's own class: this layer does not know the class.
    auto* kopya = qobject_cast<QWidget*>(grid->metaObject()->newInstance(Q_ARG(QWidget*, &form)));
    if (!kopya)
        return;
    kopya->setObjectName(grid->objectName());
    QMetaObject::invokeMethod(kopya, "assignView", Qt::DirectConnection, Q_ARG(QObject*, grid));
    kopya->setProperty("TitleButtons", true);
    kopya->setProperty("ReadOnly", true);
    auto* yerlesim = new QVBoxLayout(&form);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->addWidget(kopya);
    // Esc closes the view through a button off the screen.
    auto* kapat = new QPushButton(&form);
    kapat->setGeometry(-5000, 0, 1, 1);
    form.setButtonResult(kapat, platform::ui::mrCancel);
    form.setCancelButton(kapat);
    platform::ui::dialogPresenter().execModal(form);
}

} // namespace kurs::ui
