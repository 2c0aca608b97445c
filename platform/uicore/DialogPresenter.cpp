#include "platform/uicore/DialogPresenter.h"

#include <QDebug>

namespace platform::ui {
namespace {

DialogPresenter*& installed()
{
    static DialogPresenter* presenter = nullptr;
    return presenter;
}

DialogPresenter*& byDefault()
{
    static DialogPresenter* presenter = nullptr;
    return presenter;
}

// A program without windows: nothing is shown, every box takes its default
// button and every choice is left unmade, as a closed box would.
class WindowlessPresenter : public DialogPresenter {
  public:
    int message(const MessageRequest& request) override
    {
        qWarning().noquote() << "Gösterilemeyen ileti:" << request.caption << request.text;
        return request.defaultButton ? request.defaultButton : request.buttons.value(0, mrOk);
    }
    void balloon(const BalloonRequest&) override {}
    std::optional<QString> inputText(const InputRequest&) override { return std::nullopt; }
    QStringList chooseFiles(const FileRequest&) override { return {}; }
    std::optional<QColor> chooseColor(const ColorRequest&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const FontRequest&) override { return std::nullopt; }
    int showModal(const ModalDialog&) override { return mrCancel; }
};

} // namespace

DialogPresenter& dialogPresenter()
{
    static WindowlessPresenter windowless;
    if (DialogPresenter* p = installed())
        return *p;
    if (DialogPresenter* p = byDefault())
        return *p;
    return windowless;
}

void setDefaultDialogPresenter(DialogPresenter* presenter)
{
    byDefault() = presenter;
}

DialogPresenter* setDialogPresenter(DialogPresenter* presenter)
{
    DialogPresenter* previous = installed();
    installed() = presenter;
    return previous;
}

void showInformation(QObject* parent, const QString& text)
{
    MessageRequest request;
    request.caption = QStringLiteral("Bilgi");
    request.text = text;
    request.icon = MessageIcon::Information;
    request.parent = parent;
    dialogPresenter().message(request);
}

MessageRequest messageFromFlags(const QString& caption, const QString& text, unsigned flags)
{
    MessageRequest r;
    r.caption = caption;
    r.text = text;
    switch (flags & 0x0F) {
    case 1:
        r.buttons = {mrOk, mrCancel};
        break;
    case 2:
        r.buttons = {mrAbort, mrRetry, mrIgnore};
        break;
    case 3:
        r.buttons = {mrYes, mrNo, mrCancel};
        break;
    case 4:
        r.buttons = {mrYes, mrNo};
        break;
    case 5:
        r.buttons = {mrRetry, mrCancel};
        break;
    default:
        r.buttons = {mrOk};
        break;
    }
    switch (flags & 0xF0) {
    case 16:
        r.icon = MessageIcon::Error;
        break;
    case 32:
        r.icon = MessageIcon::Question;
        break;
    case 48:
        r.icon = MessageIcon::Warning;
        break;
    case 64:
        r.icon = MessageIcon::Information;
        break;
    default:
        r.icon = MessageIcon::None;
        break;
    }
    const int index = int((flags & 0xF00) >> 8);
    r.defaultButton = index < r.buttons.size() ? r.buttons.at(index) : r.buttons.first();
    return r;
}

QString buttonText(int result)
{
    switch (result) {
    case mrOk:
        return QStringLiteral("Tamam");
    case mrCancel:
        return QStringLiteral("İptal");
    case mrAbort:
        return QStringLiteral("Durdur");
    case mrRetry:
        return QStringLiteral("Yeniden Dene");
    case mrIgnore:
        return QStringLiteral("Yoksay");
    case mrYes:
        return QStringLiteral("Evet");
    case mrNo:
        return QStringLiteral("Hayır");
    case mrAll:
        return QStringLiteral("Tümü");
    case mrNoToAll:
        return QStringLiteral("Tümüne Hayır");
    case mrYesToAll:
        return QStringLiteral("Tümüne Evet");
    default:
        return {};
    }
}

} // namespace platform::ui
