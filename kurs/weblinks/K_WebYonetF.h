#pragma once
// The web-links editor "WEB Sayfa Yönetimi": the rows of table WEB that the
// main form's link menu offers, each a web address or a local file with a
// title, a description, a menu order and a menu side.
#include <QList>

#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/forms/KayitKartiF.h"

class QLabel;
class QStatusBar;

namespace kurs::components {
class TDBEdit;
class TDBMemo;
class TDBRadioGroup;
class TDBText;
class TVNRXDBGrid;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::weblinks {

class TK_WebYonetF : public kurs::forms::TKayitKartiF {
    Q_OBJECT
  public:
    // `varsayilanlar`: the main form's default links the import button adds.
    explicit TK_WebYonetF(QWidget* parent = nullptr, QList<kurs::data::WebSayfasi> varsayilanlar = {});
    ~TK_WebYonetF() override;

    kurs::components::TDBEdit* DBEditTANIMI;
    kurs::components::TDBEdit* DBEditURL;
    QLabel* LabelOrnek;
    // What the address's kind means, told as it is typed; empty for a web address.
    QLabel* LabelUyari;
    kurs::components::TDBMemo* DBMemoACIKLAMA;
    kurs::components::TDBEdit* DBEditSIRA;
    kurs::components::TDBRadioGroup* DBRadioGroupKONUM;
    kurs::components::TVNRXDBGrid* VNRXDBGrid1;
    kurs::components::TVnWinButton* BtnVarsayilanAktar;
    // "Kaydeden : ", "Değiştiren : ": the administrator's alone.
    QWidget* PanelYetkili;
    QStatusBar* StatusBar1;
    QLabel* LabelKayitSayisi;

    void BtnVarsayilanAktarClick();
    // The count of WEB rows in the status bar.
    void KayitSayisiniYaz();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();
    void UyariyiYaz();
    // The address column's size; a longer address is refused, never cut.
    int AdresSiniri() const;
    QString AdresSiniriMesaji() const;

    QList<kurs::data::WebSayfasi> m_varsayilanlar;
    bool m_gosterildi = false;
};

// The form while it is open; null otherwise.
extern TK_WebYonetF* K_WebYonetF;

} // namespace kurs::weblinks
