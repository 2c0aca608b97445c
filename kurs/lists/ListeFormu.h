#pragma once
// The base of the list forms (the student list, attendance, the accounting
// lists): filter pages above, the grid below, a tool bar and a status bar.
// "Filtrele" asks the form for its query lines (a pure function of the filter
// values, written by each form), shows the wait panel, opens the list data set
// on them with its controls disabled and its row-change work held back, and
// keeps the lines: later work on "the listed rows" uses what listed them, never
// the filter controls as they stand now. The base also brings the row count,
// the grid popup and the user's grid layout (through the main form's
// routines), the print buttons, the optional five sort boxes kept in
// "Sort.Ini", and "Liste Açılışta Dolu Gelsin". Chosen controls keep their
// state between openings in the form's own "<form>_Ayar.ini".
#include <QList>
#include <QString>
#include <QStringList>

#include "kurs/ui/filters/SiralamaAyarlari.h"
#include "platform/ui/BaseDialog.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace platform::db {
class DataSet;
class DataSource;
} // namespace platform::db

namespace kurs::components {
class TVNFormHeader;
class TVNRXDBGrid;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::lists {

inline const QString kListeBosMesaji = QStringLiteral("Listelenmiş kayıt bulunamadı...");
inline const QString kKayitYokBalonu = QStringLiteral(" Listelenmiş kayıt yok...");

class TListeFormu : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    TListeFormu(const QString& formAdi, const QString& baslik, platform::db::DataSet* veri,
                platform::db::DataSource* kaynak, QWidget* parent = nullptr);
    ~TListeFormu() override;

    kurs::components::TVNFormHeader* VNFormHeader1;
    QHBoxLayout* AracCubugu;                     // the form's own buttons go before the stretch
    QToolButton* ToolButtonYazdir;               // "Yazdır"
    QToolButton* ToolButtonOzelRapor;            // "Özel Yazdır"
    QToolButton* ToolButtonTablo;                // "Tablo"
    QToolButton* ToolButtonKapat;                // "Kapat"
    QTabWidget* PageControl1;                    // the filter pages
    kurs::components::TVnWinButton* BtnFiltrele; // "Filtrele" (F2)
    kurs::components::TVnWinButton* BtnTemizle;  // "Temizle" (Alt+T)
    kurs::components::TVnWinButton* BtnHepsi;    // "Hepsi" (F3)
    kurs::components::TVNRXDBGrid* DBGrid1;
    QHBoxLayout* IzgaraYani; // beside the grid, right of it
    QVBoxLayout* IzgaraAlti; // below the grid
    QStatusBar* StatusBar1;
    QLabel* StatusKayitSayisi;       // the second panel
    QAbstractButton* BtnKayitSayisi; // "?"
    QCheckBox* CheckBoxDoluGelsin;   // "Liste Açılışta Dolu Gelsin"
    // The sort boxes, when the form asked for them.
    QList<QComboBox*> SiralamaKutulari;
    QList<QAbstractButton*> TersSiralamaKutulari;

    platform::db::DataSet* VeriKumesi() const { return m_veri; }

    // --- the filter
    // The select of the list, line by line, from the filter values as they stand.
    virtual QStringList sorguSatirlari() const = 0;
    // "Filtrele": the list data set reopened on sorguSatirlari().
    virtual void Filtrele();
    // The list data set reopened on the lines, as the filter does.
    void listeyiAc(const QStringList& satirlar);
    // The lines that made the list now shown; empty before the first filter.
    const QStringList& listelenenSorgu() const { return m_listelenen; }
    // Empties the filter controls.
    virtual void Temizle() {}
    // "Hepsi": Temizle, then the filter.
    void Hepsi();
    // Whether the list is open and holds rows.
    bool listeDoluMu() const;
    // "?": the rows of the list into the second status panel.
    void KayitSayisiGoster();
    // "Tablo": the grid's popup, as a right click on it opens it.
    void TabloClick();

    // --- what the form does on its buttons
    virtual void YazdirClick() {}
    virtual void OzelRaporClick() {}
    // F4.
    virtual void YazdirKisayolu() { YazdirClick(); }
    // Double-click, Enter on the grid, F8.
    virtual void KartiAc() {}

    // The ORDER BY line of the sort boxes; empty without them.
    QString siralamaSatiri() const;
    // The file of the controls kept between openings.
    QString ayarDosyasi() const;

  protected:
    // A button on the tool bar, before the stretch.
    QToolButton* aracDugmesi(const QString& ad, const QString& baslik, const QString& ipucu = {});
    // A filter page; Enter in its edits and combos runs the filter.
    QWidget* filtreSayfasi(const QString& ad, const QString& baslik);
    // The five sort boxes and their descending boxes on the page.
    void siralamaKutulariEkle(QWidget* sayfa);
    // A check box, radio button or combo whose state is kept between openings.
    void durumuSakla(QWidget* kontrol);

    // The first showing, before the grid takes the user's layout.
    virtual void FormShow() {}
    // After the columns were customised by the user.
    virtual void izgaraOzellestirildi();
    // Before the form closes.
    virtual void kapanirken();

    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

  private:
    void ilkEtkinlesme();
    void durumlariYukle();
    void durumlariKaydet() const;
    void girisleriBagla(QWidget* sayfa);

    platform::db::DataSet* m_veri;
    platform::db::DataSource* m_kaynak;
    QStringList m_listelenen;
    QList<QWidget*> m_saklananlar;
    bool m_gosterildi = false;
    // The Enter a date box passed on to the form; compared, never read.
    const QEvent* m_tarihKutusuEnteri = nullptr;
};

} // namespace kurs::lists
