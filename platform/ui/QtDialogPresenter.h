#pragma once
// The program's presenter: Qt boxes and dialogs with Turkish button texts.
#include "platform/ui/DialogPresenter.h"

namespace platform::ui {

class QtDialogPresenter : public DialogPresenter {
  public:
    int message(const MessageRequest& request) override;
    void balloon(const BalloonRequest& request) override;
    std::optional<QString> inputText(const InputRequest& request) override;
    QStringList chooseFiles(const FileRequest& request) override;
    std::optional<QColor> chooseColor(const ColorRequest& request) override;
    std::optional<QFont> chooseFont(const FontRequest& request) override;
    int execModal(QDialog& dialog) override;
};

} // namespace platform::ui
