#pragma once
// The teacher card "Öğretmen Kayıt": the one form in which a teacher row is
// created, read and changed. It edits D_Genel.Ogretmen_Ds in place; the data
// module's teacher rules number, check and keep the teacher's lessons, files
// and photograph on the current teacher.
#include <functional>
#include <QString>

#include "kurs/data/openforms/ResimliKart.h"
#include "kurs/forms/KayitKartiF.h"
#include "kurs/students/photo/KartDosyalari.h"
#include "kurs/ui/controls/EtiketResmi.h"

class QLabel;
class QPixmap;

namespace kurs::components {
class TDBComboBox;
class TDBText;
class TVNRXDBGrid;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::students::photo {
struct FotoSahibi;
}

namespace kurs::teachers {

inline const QString kOgretmenKayitYokMesaji = QStringLiteral("Oncelikle kayit girisi yapmalisiniz.");
// The report place of "Ders Prog.".
inline const QString kDersProgramiYeri = QStringLiteral("K_OgretmenF_ToolButton2");

class TK_OgretmenF : public kurs::forms::TKayitKartiF, public kurs::data::ResimliKart {
    Q_OBJECT
  public:
    explicit TK_OgretmenF(QWidget* parent = nullptr);
    ~TK_OgretmenF() override;

    // What the rules ask of the open card.
    kurs::data::ResimAlani* dosyaOnizlemesi() override;
    kurs::data::ResimAlani* fotograf() override;

    // The teacher search "Bul" opens: true and the chosen key when a teacher
    // was chosen. The search dialog by default.
    static std::function<bool(QWidget* parent, qint64& anahtar)> AramaRutini;
    // "Fotoğraf Çek": the capture form for the open teacher.
    static std::function<void(QWidget* parent)> FotoCekRutini;
    // "Resmi orjinal boyutunda göster": the picture viewer.
    static std::function<void(QWidget* parent, const QPixmap& resim)> FotoGosterRutini;

    // True when the teacher data set holds a row, else the information box.
    bool KayitVarMi();
    // "Bul": the search; a chosen teacher becomes the card's row.
    void KayitBulClick() override;
    // "Ders Prog.": the timetable of the current teacher.
    void ToolButton2Click();
    void ResimEkleClick();
    void ResimKaldirClick();
    void ResimGosterClick();
    void FotoCekClick();

    kurs::components::TVnWinButton* ToolButton2; // "Ders Prog."
    QWidget* TabSheet1;                          // "Öğretmen Bilgileri"
    QWidget* TabSheetNot;                        // "Notlar"
    QWidget* TabSheetDers;                       // "Verdiği Dersler"
    kurs::components::TDBText* DBTextBLOGRETKODU;
    kurs::components::TDBComboBox* DBComboDERS1;
    kurs::components::TDBComboBox* DBComboDERS2;
    kurs::components::TDBComboBox* DBComboDERS3;
    kurs::components::TVNRXDBGrid* DersGrid;
    kurs::students::photo::FotoPaneli Foto;
    kurs::students::photo::TKartDosyalari* Dosyalar;
    QWidget* TabSheetDosya;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* sayfaBilgiler();
    QWidget* sayfaNotlar();
    QWidget* sayfaDersler();
    void FormShow();
    kurs::students::photo::FotoSahibi fotoSahibi() const;

    bool m_gosterildi = false;
    kurs::ui::EtiketResmi m_onizlemeResmi;
    kurs::ui::EtiketResmi m_fotografResmi;
};

// The card while it exists; null otherwise.
extern TK_OgretmenF* K_OgretmenF;

// Shows the card modally.
void OgretmenKartiGoster(QWidget* parent);

} // namespace kurs::teachers
