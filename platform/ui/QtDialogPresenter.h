#pragma once
// The program's presenter: Qt boxes and dialogs with Turkish button texts.
#include "platform/uicore/DialogPresenter.h"

namespace platform::ui {

class QtDialogPresenter : public DialogPresenter {
  public:
    int message(const MessageRequest& request) override;
    void balloon(const BalloonRequest& request) override;
    std::optional<QString> inputText(const InputRequest& request) override;
    QStringList chooseFiles(const FileRequest& request) override;
    std::optional<QColor> chooseColor(const ColorRequest& request) override;
    std::optional<QFont> chooseFont(const FontRequest& request) override;
    int showModal(const ModalDialog& modal) override;
};

// Makes the Qt presenter the default one and installs how a control's page
// comes forward and takes the focus. The guarded application does this when
// it is made; a program or test on a plain application calls it.
void useQtDialogs();

} // namespace platform::ui
