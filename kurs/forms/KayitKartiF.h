#pragma once
// The base of the record cards (student, teacher, account, staff, group): a
// card edits one data set of the main data module in place. It brings the
// title band, the pages shown by the user's rights, the navigator with the
// previous and next record buttons, the find button on F5, the close button
// on Esc, the save questions before it closes, and the yellow focused edit
// with Enter moving on. A card registers in the open-form registry under its
// form name, as every dialog of the program does.
#include <QHash>
#include <QList>
#include <QString>

#include "kurs/data/openforms/KayitFormu.h"
#include "platform/ui/BaseDialog.h"

class QAction;
class QHBoxLayout;
class QTabWidget;
class QVBoxLayout;

namespace platform::db {
class AbstractDataSet;
class DataSet;
class DataSource;
} // namespace platform::db

namespace kurs::components {
class TBiDiDBNavigator;
class TVNFormHeader;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::forms {

// What a card edits: the data set, its source, and its table and key column
// (the previous and next record move by them).
struct KartVerisi {
    platform::db::DataSet& veriKumesi;
    platform::db::DataSource* kaynak;
    QString tablo;
    QString anahtar;
};

class TKayitKartiF : public platform::ui::BaseDialog, public kurs::data::KayitFormu {
    Q_OBJECT
  public:
    TKayitKartiF(const QString& formAdi, const QString& baslik, const KartVerisi& veri,
                 QWidget* parent = nullptr);
    ~TKayitKartiF() override;

    // What the rules ask of an open card, answered from its controls.
    void ilkKontroluOdakla() override;
    QObject* alanKontrolu(const QString& alan) override;
    void alanaGit(const QString& alan) override;

    kurs::components::TVNFormHeader* VNFormHeader1;
    QVBoxLayout* UstAlan; // between the title band and the pages
    QTabWidget* PageControl1;
    QHBoxLayout* AltCubuk; // the bottom bar
    kurs::components::TBiDiDBNavigator* BiDiDBNavigator1;
    kurs::components::TVnWinButton* BtnOncekiKayit;
    kurs::components::TVnWinButton* BtnSonrakiKayit;
    kurs::components::TVnWinButton* KayitBul;
    kurs::components::TVnWinButton* BtnKapat;
    // The actions behind the previous and next buttons; the data-access
    // routine tells them apart by "Prior" in the name.
    QAction* DataSetPrior1;
    QAction* DataSetNext1;

    // The list data set the card was opened from (null: none).
    platform::db::DataSet* ListeVeriKumesi = nullptr;
    platform::db::DataSet& VeriKumesi() const { return m_veri.veriKumesi; }
    platform::db::DataSource* VeriKaynagi() const { return m_veri.kaynak; }

    // Adds a page that is shown only to users with the right (none: always).
    int sayfaEkle(QWidget* sayfa, const QString& baslik, const QString& yetki = {});
    // A control shown only to users with the right.
    void yetkiyeBagla(QWidget* kontrol, const QString& yetki);
    // Shows and hides the pages and controls by the user's rights.
    void yetkileriUygula();
    bool sayfaGorunurMu(int indeks) const;
    // Selects the page when it is shown; otherwise the first page.
    void sayfaSec(int indeks);

    // The information box of an action that needs the row saved first, told
    // by the card; true when the row is not being edited.
    QString KayitTamamlaMesaji;
    bool kayitTamamMi();

    // The previous or next record through the list the card was opened from;
    // the detail rows being typed are asked about first.
    void OncekiSonrakiKayit(QAction* eylem);
    // F5 and the find button.
    virtual void KayitBulClick() {}

  protected:
    // The data sets asked about, in order, before the card closes.
    virtual QList<platform::db::AbstractDataSet*> kapanisVeriKumeleri();
    // After the questions allowed the close.
    virtual void kapanirken() {}

    bool closeQuery(int result) override;

    // The closing data sets other than the card's own, asked about in order
    // before the card moves off its record; false on "Vazgeç" or a save that
    // failed (its error shown).
    bool yazilanDetaylariSor();

  private:

    KartVerisi m_veri;
    QHash<QWidget*, QString> m_sayfaYetkileri;
    QList<std::pair<QWidget*, QString>> m_kontrolYetkileri;
};

} // namespace kurs::forms
