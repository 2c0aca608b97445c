#pragma once
// TDizaynAnaF: the built-in report designer, a maximised modal window over
// one design file. Tool bar and menus for the file and edit commands, the
// toolbox of prototypes, the components list above the inspector's panel,
// page tabs over the stage, the alignment tool bar and the path in the
// status bar. The design itself is DizaynBelgesi; this form shows it.
//
// The property inspector plugs in through inspectorPanel() (a panel of the
// left column, under the components list), the signal selectionChanged (the
// selected components, empty when nothing is selected) and
// inspectorChanged() (call it after changing the selected components).
#include <QDialog>

#include <functional>
#include <map>

#include "kurs/reports/designer/DizaynBelgesi.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QTabBar;
class QToolBar;
class QMenu;

namespace kurs::reports {
class TVnRapor;
}

namespace kurs::reports::designer {

class DizaynSahnesi;
class SaranAracCubugu;

class TDizaynAnaF : public QDialog {
    Q_OBJECT
  public:
    // The label sheet dialog and the invoice settings dialog of the current
    // page; true when the user confirmed it. Only a confirmed dialog marks the
    // design changed and redraws the stage.
    using SayfaDialogu = std::function<bool(QWidget* parent, Component& sayfa)>;
    static void setEtiketAyarRutini(SayfaDialogu rutin);
    static void setFaturaAyarRutini(SayfaDialogu rutin);

    explicit TDizaynAnaF(QWidget* parent = nullptr);
    ~TDizaynAnaF() override;

    void setDosyaYolu(const QString& yol) { m_acilacakYol = yol; }
    // Maximised, and the whole free screen even where no window manager
    // maximises it (a bare X display, a kiosk session).
    void ekraniKapla();
    // The service that opened the designer: the field catalogue, parameters
    // and data of the preview; may be absent.
    void setRaporServisi(TVnRapor* servis) { m_servis = servis; }
    TVnRapor* raporServisi() const { return m_servis; }

    DizaynBelgesi& belge() { return m_belge; }
    DizaynSahnesi* sahne() const { return m_sahne; }

    // --- the inspector's seam
    QWidget* inspectorPanel() const { return m_denetciYuvasi; }
    QList<Component*> seciliBilesenler();
    void inspectorChanged();

    // --- commands
    void yeniRapor();
    void yeniTextRapor();
    void yeniFatura();
    void yeniTextFatura();
    void dosyaAc();
    bool kaydet();
    bool farkliKaydet();
    void onizleme();
    void kopyala();
    void kes();
    void yapistir();
    void sil();
    void oneGetir();
    void arkayaGonder();
    void otomatikKarakterNo();
    void yeniSayfa();
    void sayfaSil();
    void etiketAyarla();
    void hizala(HizalamaAraci arac);
    void sekmeyiGoster(int sekme);

    // --- for tests and the shell: the controls by their captions
    QAction* eylem(const QString& metin) const;
    QTabBar* sekmeler() const { return m_sekmeler; }
    QComboBox* bilesenListesi() const { return m_liste; }
    QLabel* secimSayisi() const { return m_secimSayisi; }
    QToolBar* hizalamaCubugu() const { return m_hizalamaCubugu; }
    QString durumMetni() const;

  signals:
    void selectionChanged(const QList<kurs::reports::Component*>& selected);

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QString bandinDisinaTasan() const;
    void kur();
    void araclariKur(SaranAracCubugu* kutu);
    QAction* eylemEkle(QWidget* nereye, const QString& metin, std::function<void()> is,
                       const QKeySequence& kisayol = {});
    bool kaydetmeSorusu();
    bool yaz(const QString& yol);
    QString kaydetmeYoluSor();
    void yeniTasarim(DesignKind tur, bool fatura);
    void tasarimOkundu();
    void sekmeleriDoldur();
    void listeyiDoldur();
    void listeyiSec();
    void dugmeleriAyarla();
    void sahneyiYenile();
    void secimBildir();
    void durumuYaz();

    DizaynBelgesi m_belge;
    TVnRapor* m_servis = nullptr;
    QString m_acilacakYol;
    bool m_gosterildi = false;
    bool m_listeDolduruluyor = false;
    std::vector<BilesenYolu> m_listeYollari;
    QByteArray m_yerelPano; // the clipboard when the system has none

    DizaynSahnesi* m_sahne = nullptr;
    QTabBar* m_sekmeler = nullptr;
    QComboBox* m_liste = nullptr;
    QLabel* m_secimSayisi = nullptr;
    QWidget* m_denetciYuvasi = nullptr;
    QToolBar* m_hizalamaCubugu = nullptr;
    QLabel* m_durum = nullptr;
    QMenu* m_ogeMenusu = nullptr;
    QActionGroup* m_aracGrubu = nullptr;
    QAction* m_secmeModu = nullptr;
    std::vector<QAction*> m_grafikAraclari;
    std::vector<QAction*> m_metinAraclari;
    std::map<QAction*, ComponentClass> m_aracSiniflari;
    std::map<QString, QAction*> m_eylemler;
};

// Opens the designer modally on the design file for the report service (a
// null service: no catalogue, no parameters), as the report service's
// "design" does.
void dizaynAc(TVnRapor* servis, const QString& dosyaYolu, QWidget* parent = nullptr);

} // namespace kurs::reports::designer
