#include "platform/ui/QtDialogPresenter.h"

#include <QApplication>
#include <QDialog>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolTip>

#include "platform/ui/InputQueryDialog.h"
#include "platform/ui/QtControlFocus.h"
#include "platform/uicore/ControlFocus.h"

namespace platform::ui {
namespace {

QMessageBox::Icon toQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole roleOf(int result)
{
    switch (result) {
    case mrOk:
    case mrYes:
    case mrAll:
    case mrYesToAll:
        return QMessageBox::AcceptRole;
    case mrNo:
    case mrNoToAll:
        return QMessageBox::NoRole;
    case mrCancel:
    case mrAbort:
        return QMessageBox::RejectRole;
    default:
        return QMessageBox::ActionRole;
    }
}

QWidget* parentOr(QObject* parent)
{
    auto* widget = qobject_cast<QWidget*>(parent);
    return widget ? widget : QApplication::activeWindow();
}

} // namespace

void useQtDialogs()
{
    static QtDialogPresenter presenter;
    setDefaultDialogPresenter(&presenter);
    setControlFocusRoutines({[](QObject* control) { showPageOf(qobject_cast<QWidget*>(control)); },
                             [](QObject* control) {
                                 if (auto* widget = qobject_cast<QWidget*>(control))
                                     widget->setFocus();
                             }});
}

int QtDialogPresenter::message(const MessageRequest& request)
{
    QMessageBox box(parentOr(request.parent));
    box.setWindowTitle(request.caption);
    // The texts break lines with CR LF or a lone CR; the box wants plain line feeds.
    box.setText(QString(request.text)
                    .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                    .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(toQt(request.icon));
    QHash<QAbstractButton*, int> results;
    QPushButton* escape = nullptr;
    const int def = request.defaultButton ? request.defaultButton : request.buttons.value(0, mrOk);
    for (int r : request.buttons) {
        QPushButton* b = box.addButton(buttonText(r), roleOf(r));
        results.insert(b, r);
        if (r == def)
            box.setDefaultButton(b);
        if (r == mrCancel || (request.buttons.size() == 1 && r == mrOk))
            escape = b;
    }
    // Without Cancel (or a lone OK) Esc does nothing, as on the platform's own box.
    if (escape)
        box.setEscapeButton(escape);
    box.exec();
    return results.value(box.clickedButton(), escape ? results.value(escape) : mrCancel);
}

void QtDialogPresenter::balloon(const BalloonRequest& request)
{
    auto* control = qobject_cast<QWidget*>(request.control.data());
    if (!control)
        return;
    const QString body = request.text.toHtmlEscaped()
                             .replace(QLatin1String("\r\n"), QLatin1String("<br>"))
                             .replace(QLatin1Char('\n'), QLatin1String("<br>"));
    const QString html = QStringLiteral("<b>%1</b><br>%2").arg(request.title.toHtmlEscaped(), body);
    const QPoint at = control->mapToGlobal(QPoint(control->width() / 2, control->height()));
    QToolTip::showText(at, html, control, QRect(), request.timeoutMs);
}

std::optional<QString> QtDialogPresenter::inputText(const InputRequest& request)
{
    InputQueryDialog dialog(request);
    if (dialog.exec() != mrOk)
        return std::nullopt;
    return dialog.edit()->text();
}

QStringList QtDialogPresenter::chooseFiles(const FileRequest& request)
{
    QWidget* parent = parentOr(request.parent);
    const QString start =
        request.fileName.isEmpty()
            ? request.directory
            : (request.directory.isEmpty() ? request.fileName
                                           : request.directory + QLatin1Char('/') + request.fileName);
    switch (request.kind) {
    case FileRequest::Kind::Open: {
        const QString f = QFileDialog::getOpenFileName(parent, request.caption, start, request.filter);
        return f.isEmpty() ? QStringList{} : QStringList{f};
    }
    case FileRequest::Kind::OpenMany:
        return QFileDialog::getOpenFileNames(parent, request.caption, start, request.filter);
    case FileRequest::Kind::Save: {
        QFileDialog dialog(parent, request.caption, start, request.filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(request.defaultSuffix);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.selectedFiles();
    }
    case FileRequest::Kind::Folder: {
        const QString d = QFileDialog::getExistingDirectory(parent, request.caption, start);
        return d.isEmpty() ? QStringList{} : QStringList{d};
    }
    }
    return {};
}

std::optional<QColor> QtDialogPresenter::chooseColor(const ColorRequest& request)
{
    const QColor c = QColorDialog::getColor(request.initial, parentOr(request.parent), request.caption);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> QtDialogPresenter::chooseFont(const FontRequest& request)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, request.initial, parentOr(request.parent), request.caption);
    if (!ok)
        return std::nullopt;
    return f;
}

int QtDialogPresenter::showModal(const ModalDialog& modal)
{
    return modal.dialog.exec();
}

} // namespace platform::ui
