#pragma once
// The program settings form "Genel Ayarlar": a page tree on the left, the
// pages of the settings row AYAR, the backup values of the main form's store,
// the captions of the exam weights and the mandatory student fields.
#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/ui/BaseDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;

namespace kurs::components {
class TVNFormHeader;
class TVnWinButton;
class TVnBtnEdit;
class TVnDBBtnEdit;
class TDBCheckBox;
class TVNRXDBGrid;
} // namespace kurs::components

namespace kurs::settings {

class AnaFormDegerleri;

class TK_PrgAyarF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    // The page names, in the tree's order.
    static const QStringList& sayfaAdlari();

    TK_PrgAyarF(AnaFormDegerleri& anaFormDegerleri, const QString& anaFormBasligi, QWidget* parent = nullptr);
    ~TK_PrgAyarF() override;

    kurs::components::TVNFormHeader* VNFormHeader1;
    QTreeWidget* TreeView1;
    QStackedWidget* Notebook1;
    QTabWidget* PageControl1; // "Dado Adları", "Diğer Bilgiler"

    // The data controls, by the AYAR column they edit.
    QWidget* veriKontrolu(const QString& kolon) const { return m_veriKontrolleri.value(kolon); }
    kurs::components::TVnDBBtnEdit* DBEditCRNO;
    kurs::components::TVnDBBtnEdit* DBEditFTNO;
    QLabel* LabelCRNO; // "Verilmeye Hazır Öğrenci Numarası"
    QLabel* LabelFTNO; // "Verilmeye Hazır Fatura Numarası"
    QLabel* Label12;   // exam weight captions
    QLabel* Label15;
    QLabel* Label13;
    kurs::components::TDBCheckBox* DBCheckGTAKSITUYAR;

    // page "Yedekleme"
    kurs::components::TVnBtnEdit* DirectoryEditYedek;
    QGroupBox* RadioGroupYedekTuru;
    QList<QRadioButton*> RadioYedekTuru; // daily, weekly, monthly
    QCheckBox* CheckBoxOtoYedek;
    kurs::components::TVnWinButton* BtnYedekKaydet;
    kurs::components::TVnWinButton* BtnYedekIptal;

    // page "Zorunlu Alan"
    kurs::components::TVNRXDBGrid* VNRXDBGridZorunlu;
    kurs::components::TVnWinButton* BtnZorunluDegistir;
    kurs::components::TVnWinButton* BtnZorunluKaydet;

    // bottom
    kurs::components::TVnWinButton* BtnKaydet;
    kurs::components::TVnWinButton* BtnVazgec;
    kurs::components::TVnWinButton* BtnKapat;

    // The text of the selected tree node (the page shown).
    QString SeciliSayfa() const;
    // Selects the tree node of that text, which shows its page.
    void SayfaSec(const QString& ad);

    // Sets the next number of a settings column with its generator through
    // the number dialog (label text and the generator's next number shown in
    // it); a number not above the highest one in use is refused.
    void GeneratorSet(const QString& kolon, const QString& generator, const QString& etiket);

  protected:
    bool closeQuery(int result) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* sayfaDadoKayit();
    QWidget* sayfaOgrenciKayit();
    QWidget* sayfaDersGecme();
    QWidget* sayfaEvrakKayit();
    QWidget* sayfaParasalAyarlar();
    QWidget* sayfaYedekleme();
    QWidget* sayfaOdemeAyarlari();
    QWidget* sayfaZorunluAlan();
    QWidget* altDugmeler();

    QLineEdit* metinAlani(const QString& kolon, bool sayisal = false);
    template <class Kontrol> Kontrol* bagla(Kontrol* kontrol, const QString& kolon);

    void TreeView1Change();
    void yedekAyarlariniYukle();
    void yedekDegisti();
    void yedekKaydet();
    void yedekIptal();
    void taksitUyariKurali();
    void sinavBasliklariniYukle();
    void sinavBasligiDegistir(QLabel* etiket);
    void zorunluDurumuDegistir();
    void zorunluKaydet();

    AnaFormDegerleri& m_anaFormDegerleri;
    QString m_anaFormBasligi;
    QHash<QString, QWidget*> m_veriKontrolleri;
    QList<QWidget*> m_sayisalAlanlar;
    QList<QWidget*> m_metinAlanlari;
};

// The form while it is open, else null.
extern TK_PrgAyarF* K_PrgAyarF;

// Opens the settings form modally for a user who holds GENEL_AYARLAR; anyone
// else is told so and nothing opens (mrNone).
int GenelAyarlarAc(AnaFormDegerleri& anaFormDegerleri, QWidget* anaForm);

} // namespace kurs::settings
