#pragma once
// The maintenance window "Veritabanı Bakımı": the database files to rebuild,
// the start button, the file being worked on and the service's last line.
#include <QStringList>

#include "kurs/maintenance/BakimIslemi.h"
#include "platform/ui/BaseDialog.h"

class QLabel;
class QListWidget;
class QMenu;

namespace kurs::components {
class TVnWinButton;
class TVNFormHeader;
} // namespace kurs::components

namespace kurs::maintenance {

class TVNFBBacResF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    TVNFBBacResF(BakimAraclari araclar, QString logDosyasi, QWidget* parent = nullptr);

    kurs::components::TVNFormHeader* VNFormHeader1;
    QListWidget* CheckListBox1;
    QMenu* PopupMenu1;
    kurs::components::TVnWinButton* BtnBasla;
    QLabel* LabelVeritabani;
    QLabel* LabelDurum;

    // The list, every entry checked.
    void dosyalariDoldur(const QStringList& dosyalar);
    // "Bakım İşlemlerine Başla".
    void BtnBaslaClick();
    // The entries still checked, in list order.
    QStringList isaretliDosyalar() const;
    const QStringList& log() const { return m_log; }

  private:
    void hepsiniIsaretle(bool isaretli);

    BakimAraclari m_araclar;
    QString m_logDosyasi;
    QStringList m_log;
};

} // namespace kurs::maintenance
