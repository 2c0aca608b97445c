#pragma once
// The program's dialogue with the user: information boxes, questions,
// confirmations, balloons, the validation stops that end the current action and
// the one-line input box. Every box goes through the dialog presenter; a
// control a message points at is an object (the window routines that open
// forms and dialogs are in kurs/ui).
#include <functional>
#include <QString>
#include <QStringList>

#include "platform/uicore/DialogPresenter.h"

namespace platform::db {
class AbstractDataSet;
}

class QObject;

namespace kurs::data {

// Display mode of callers that want a box rather than a balloon.
inline constexpr short MesajModu = 1;

// The application title every caption starts with.
QString ProgramBasligi();

void BilgiMesaji(const QString& metin);
// Yes/No question; ekBayraklar 256 makes "No" the default. Keeps the answer in SonCevap.
int SoruSor(const QString& metin, unsigned ekBayraklar = 0);
// Kind 1 delete (Yes/No, "No" default), kind 2 save changes (Yes/No/Cancel);
// other kinds show nothing and give 0.
int OnaySor(int tur, const QString& metin = {});
int OnayMesaji();
// A balloon on the control (mode other than 1), otherwise the information box.
void BilgiBalonu(const QString& metin, int mod, QObject* kontrol);
// The validation stop: when the condition holds, tells the text (balloon or
// box), brings the control's page forward and focuses it, and ends the action
// with the silent abort.
void UyarVeDur(bool kosul, const QString& metin, int mod, QObject* kontrol);
// When the condition holds: the information box with the text as it is, then
// the silent abort. Mode and control are not used.
void BilgiVerVeDur(bool kosul, const QString& metin, int mod = MesajModu, QObject* kontrol = nullptr);
// The close question of a card: true when the form may close. Not editing:
// true without a question; Yes saves, No cancels, Cancel gives false. Keeps
// the answer in SonCevap.
bool DegisiklikKaydetSor(bool duzenlemede, const std::function<void()>& kaydet,
                         const std::function<void()>& vazgec);
// The same for a data set: edit or insert state asks; Yes posts, No cancels.
bool DegisiklikKaydetSor(platform::db::AbstractDataSet& veriKumesi);

// Text input dialog: true and the new text on "Tamam".
bool GirisKutusu(const QString& baslik, const QString& soru, QString& deger);



QString KisayolIsaretiSil(const QString& metin);

// Translation through the main form's language table (installed by the main
// form); without a translation the text with its "^M" line breaks.
QString MesajCevir(const QString& metin);
void setMesajCevirRutini(std::function<QString(const QString&)> rutin);
// "^M" -> CR LF, and back (which also drops the first "&").
QString SatirSonuCoz(const QString& metin);
QString SatirSonuKodla(const QString& metin);

} // namespace kurs::data
