#pragma once
// The rights editor "Personel Yetkileri": the catalogue of right keys as a
// tree with check boxes over the widget-free YetkiAgaci, for the staff row
// chosen in the combo box; the ticks are saved into the row's YETKILER.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "kurs/data/openforms/PersonelFormlari.h"
#include "kurs/data/staff/YetkiAgaci.h"
#include "platform/ui/BaseDialog.h"

namespace kurs::staff {

class TK_PersonelYetkiF : public platform::ui::BaseDialog, public kurs::data::PersonelYetkiFormu {
    Q_OBJECT
  public:
    explicit TK_PersonelYetkiF(QWidget* parent = nullptr);

    void YetkiTreeAktar(const QString& yetkiler) override;
    // Loads the staff rows into the chooser and stands on the first; false
    // (after its message) when there is none.
    bool Hazirla();

    QComboBox* ComboPersonel = nullptr;
    QPushButton* BtnBul = nullptr;
    QLabel* YetkiBasligi = nullptr;
    QTreeWidget* YetkiTree = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnIptal = nullptr;
    QPushButton* BtnHizli = nullptr;
    QWidget* HizliPanel = nullptr;

    // "Bul (F5)": the staff search; a chosen user becomes the one edited.
    void Bul();
    // Stands on the staff row of the key, as choosing it in the combo box does.
    void PersoneliSec(int blperkodu);
    // "... Başka Bir Personelden Kopyala": the rights of a user chosen in the
    // staff search are saved onto the row being edited.
    void BaskaPersoneldenKopyala();
    void PersoneldenKopyala(int blperkodu);

    void Kaydet();
    void Iptal();
    void Kopyala();
    void Yapistir();

  protected:
    bool closeQuery(int result) override;

  private:
    void agaciGoster();
    void personelSecildi(int index);
    // A change the user made: the tree shows it and the save buttons appear.
    void kullaniciDegistirdi(bool degisti);
    void hizliPaneliGoster();
    void menuyuGoster(const QPoint& yer);

    kurs::data::YetkiAgaci m_agac;
    QList<QTreeWidgetItem*> m_ogeler;
    bool m_yukleniyor = true;
    QString m_kopya;
};

// Opens the rights editor modally over the staff rows (none: its message only).
void PersonelYetkileriAc(QWidget* parent);

} // namespace kurs::staff
