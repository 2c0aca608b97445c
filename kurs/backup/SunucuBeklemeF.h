#pragma once
// The small window shown while the program waits on the database server
// outside the backup windows (its connections let go before a restore and
// made again after it, a client's switch): what is awaited, a moving strip
// and "İptal". While it lives no click or key reaches another window, so
// nothing else is started on the connections being waited on; it shows itself
// only when the wait lasts, so a server that answers at once shows nothing.
#include <memory>
#include <QDialog>

#include "platform/db/Services.h"

class QLabel;
class QPushButton;

namespace kurs::backup {

class SunucuBeklemeF : public QDialog {
    Q_OBJECT
  public:
    explicit SunucuBeklemeF(const QString& bekleme, QWidget* parent = nullptr);
    ~SunucuBeklemeF() override;

    QLabel* LabelDurum;
    QPushButton* BitBtnIptal;

    // `servis` with the watch "İptal" stops, for every wait of this run.
    platform::db::ServiceParams izlenen(platform::db::ServiceParams servis) const;

  protected:
    bool eventFilter(QObject* alici, QEvent* olay) override;
    void reject() override; // Esc and the close box: "İptal"

  private:
    void iptal();
    std::shared_ptr<platform::db::ServiceWatch> m_izle;
};

} // namespace kurs::backup
