#pragma once
// What the program settings form and its number dialog decide without a
// window: the key filters of their edits, the setting of a next number with
// its generator, the form's own value file and the main form's backup values.
#include <optional>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "kurs/components/paint/DelphiColor.h"

namespace kurs::data {
class TD_Genel;
}

namespace kurs::settings {

// ---- key filters

// The character a key types, as the edits' filters see it: Backspace, Enter
// and Ctrl with a letter type control characters, a paste shortcut types the
// one of Ctrl+V. Keys that type nothing (arrows, Delete, Tab, Esc, function
// keys) give none and pass the filters.
std::optional<QChar> yazilanKarakter(int key, Qt::KeyboardModifiers modifiers, const QString& text,
                                     bool yapistirma);

enum class TusKarari {
    Kabul,      // the edit takes the character
    BirakVeSec, // dropped, and the edit's whole text selected
};
// The numeric edits of the settings form: a digit while the text has at most
// 8 characters; anything else, Backspace and Enter included, is dropped.
TusKarari sayisalAlanTusu(QChar karakter, int metinUzunlugu);

// The number dialog's edit: Backspace, Enter and the digits 0 to 9.
bool otoNoTusuKabul(QChar karakter);

// ---- next number and its generator

// The number dialog's text as a number; -1 when it is none.
int otoNoSayisi(const QString& metin);

// The next number the generator will give: its value now plus one. Read
// when the number dialog opens, so it counts what every desk has drawn.
qint64 verilmeyeHazirNumara(kurs::data::TD_Genel& d, const QString& generator);

// The number inside a stored number text made as prefix + digits + suffix
// (letter case aside); none when the text is not made so.
std::optional<qint64> numaradakiSayi(const QString& numara, const QString& onEk, const QString& sonEk);

// The highest number in use for a settings column: of the students' NUMARA
// for CRNO, of the invoices' FATURANO for FTNO, made with the row's prefix
// and suffix (whatever their width); 0 when none is.
qint64 kullanilanEnYuksekNumara(kurs::data::TD_Genel& d, const QString& kolon);
// The highest of kullanilanEnYuksekNumara and the last number the generator
// has handed out (its value now), which a desk may hold unsaved.
qint64 verilmisEnYuksekNumara(kurs::data::TD_Genel& d, const QString& kolon, const QString& generator);
// The numbers of a settings column (CRNO: students, FTNO: invoices) that
// more than one row holds, stored so before numbers were kept unique; and
// the word telling them (empty when there are none).
QStringList birdenFazlaKullanilanNumaralar(kurs::data::TD_Genel& d, const QString& kolon);
QString birdenFazlaKullanilanMesaji(const QStringList& numaralar);
// Told when the number typed is not above the highest number in use.
QString numaraKullanimdaMesaji(qint64 enYuksek);

// The generator stands one below the number, so that its next draw gives
// it, and the settings column follows: CRNO holds the number, FTNO (the
// last number drawn) one below it. The
// settings row must not be in edit (the caller settles pending changes
// first). When the generator cannot be set nothing changes and the error
// goes on.
void numaraVeGeneratorAyarla(kurs::data::TD_Genel& d, const QString& kolon, const QString& generator,
                             int sayi);

// ---- the mandatory-field grid

// Background of a row of the mandatory-field grid by the text its ZORUNLU_DRM
// shows: the marked rows' blue, every other row white.
kurs::components::TColor zorunluAlanSatirRengi(const QString& zorunluDrm);
// The mark a row takes when it is switched.
int zorunluDurumuTersi(int zorunluDrm);

// ---- the form's own values

// The settings form's value file in the settings folder. Not named like a
// grid layout (form name, list kind, ".ini"), which the layout routines may
// delete.
QString prgAyarDegerDosyasiAdi();
QString prgAyarDegerDosyasi();

struct SinavBasliklari {
    QString vize1 = QStringLiteral("Vize-1 Çarpanı (%)");
    QString vize2 = QStringLiteral("Vize-2 Çarpanı (%)");
    QString final = QStringLiteral("Final Çarpanı (%)");
    bool operator==(const SinavBasliklari&) const = default;
};
// Told when the captions could not be written to the value file (%1).
inline const QString kSinavBasligiYazilamadiMesaji =
    QStringLiteral("Sınav başlıkları kaydedilemedi: %1 dosyasına yazılamadı.");
// VIZE_1, VIZE_2, FINAL of the value file; the defaults for what it lacks.
SinavBasliklari sinavBasliklariOku(const QString& dosya);
// False when the file could not be written.
bool sinavBasliklariYaz(const QString& dosya, const SinavBasliklari& basliklar);

// ---- the main form's backup values

// The main form's stored values that the settings form edits; the main form
// hands in its store ("Ayar.Ini").
class AnaFormDegerleri {
  public:
    virtual ~AnaFormDegerleri() = default;
    // An invalid value when the store holds none.
    virtual QVariant deger(const QString& ad) const = 0;
    virtual void degerYaz(const QString& ad, const QVariant& deger) = 0;
    // False when the store could not be written.
    virtual bool kaydet() = 0;
};

// Any store with value/setValue/Save (the main form's) as AnaFormDegerleri.
template <class Depo> class AnaFormDeposu : public AnaFormDegerleri {
  public:
    explicit AnaFormDeposu(Depo& depo) : m_depo(depo) {}
    QVariant deger(const QString& ad) const override { return m_depo.value(ad); }
    void degerYaz(const QString& ad, const QVariant& deger) override { m_depo.setValue(ad, deger); }
    bool kaydet() override { return m_depo.Save(); }

  private:
    Depo& m_depo;
};

// The backup values of the page "Yedekleme": each empty when the store holds none.
struct YedekAyarlari {
    std::optional<bool> otoYedek;      // OTOYEDEK
    std::optional<int> yedekTuru;      // YEDEKTURU: 0 daily, 1 weekly, 2 monthly
    std::optional<QString> yedekDizin; // YEDEKDIZIN
};
YedekAyarlari yedekAyarlariOku(const AnaFormDegerleri& depo);
// Told when the store could not be written.
inline const QString kYedekYazilamadiMesaji =
    QStringLiteral("Yedekleme ayarları kaydedilemedi: ayar dosyasına yazılamadı.");
// Writes the three values and saves the store; false when it could not be written.
bool yedekAyarlariYaz(AnaFormDegerleri& depo, bool otoYedek, int yedekTuru, const QString& yedekDizin);

} // namespace kurs::settings
