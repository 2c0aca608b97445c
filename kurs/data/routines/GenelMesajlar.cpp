/*
 * Turns texts into dialog requests and hands them to the shared dialog presenter. The plain boxes
 * return to the caller, while the two stop routines leave by throwing SilentAbort once the user
 * has been told. Two values outlive a call: the translation routine held in a function-local
 * static, and SonCevap in the application context, written by SoruSor and by the card's close
 * question. Line breaks travel as "^M" in stored texts and become CR LF on the way to the screen,
 * a step that some of the routines leave to their caller.
 */
#include "kurs/data/routines/GenelMesajlar.h"

#include "kurs/data/modules/AppContext.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/db/SilentAbort.h"
#include "platform/uicore/ControlFocus.h"

namespace kurs::data {

using platform::ui::MessageIcon;
using platform::ui::MessageRequest;
using platform::ui::dialogPresenter;
using platform::ui::mrNo;
using platform::ui::mrYes;

namespace {

const QString kBilgi = QStringLiteral("Bilgi");
const QString kSoru = QStringLiteral("Soru");
const QString kCrLf = QStringLiteral("\r\n");

// Handed out by reference, so setMesajCevirRutini assigns straight into it; being a local static
// it exists from the first call, whichever routine comes first.
std::function<QString(const QString&)>& cevirRutini()
{
    static std::function<QString(const QString&)> rutin;
    return rutin;
}

void balon(const QString& metin, QObject* kontrol)
{
    platform::ui::BalloonRequest r;
    r.control = kontrol;
    r.title = kBilgi;
    r.text = metin;
    r.icon = MessageIcon::Information;
    r.timeoutMs = 5000;
    dialogPresenter().balloon(r);
}

} // namespace

QString ProgramBasligi()
{
    return QStringLiteral("VORTELAN Zefturan");
}

void BilgiMesaji(const QString& metin)
{
    MessageRequest r;
    r.caption = ProgramBasligi() + QStringLiteral(" - ") + kBilgi;
    r.text = metin;
    r.icon = MessageIcon::Information;
    r.buttons = {platform::ui::mrOk};
    dialogPresenter().message(r);
}

// Flags are merged by OR: with 256 the value passed is 36 | 256 = 292, which keeps the icon and
// both buttons.
int SoruSor(const QString& metin, unsigned ekBayraklar)
{
    // 36: question icon with Yes and No.
    const int cevap = dialogPresenter().message(
        platform::ui::messageFromFlags(ProgramBasligi() + QLatin1Char(' ') + kSoru, metin, 36u | ekBayraklar));
    appContext().SonCevap = short(cevap);
    return cevap;
}

int OnaySor(int tur, const QString& metin)
{
    // The question is appended only to a caller's text; an empty text stays empty so that the
    // kinds below can use their own wording.
    const QString soru =
        metin.isEmpty() ? QString() : metin + kCrLf + QStringLiteral("Devam Etmek İstiyormusunuz ?");
    MessageRequest r;
    r.caption = kSoru;
    r.icon = MessageIcon::Question;
    switch (tur) {
    case 1:
        r.text = soru.isEmpty() ? QStringLiteral("Bu kaydı silmek istediğinizden emin misiniz?") : soru;
        r.buttons = {mrYes, mrNo};
        r.defaultButton = mrNo;
        break;
    case 2:
        r.text =
            soru.isEmpty() ? QStringLiteral("Kart üzerindeki değişiklikleri kaydetmek ister misiniz?") : soru;
        r.buttons = {mrYes, mrNo, platform::ui::mrCancel};
        r.defaultButton = mrYes;
        break;
    default:
        // Leaves before the presenter is called, so 0 means that nobody was asked. SonCevap is not
        // written here for any kind; callers that need it store the answer themselves.
        return 0;
    }
    return dialogPresenter().message(r);
}

int OnayMesaji()
{
    MessageRequest r;
    r.caption = kSoru;
    r.text = QStringLiteral("Bu kaydi silmek istediğinizden emin misiniz?");
    r.icon = MessageIcon::Question;
    r.buttons = {mrYes, mrNo};
    r.defaultButton = mrNo;
    return dialogPresenter().message(r);
}

void BilgiBalonu(const QString& metin, int mod, QObject* kontrol)
{
    const QString s = SatirSonuCoz(metin);
    if (mod != 1 && kontrol)
        balon(s, kontrol);
    else
        BilgiMesaji(s);
}

void UyarVeDur(bool kosul, const QString& metin, int mod, QObject* kontrol)
{
    const QString s = SatirSonuCoz(metin);
    if (!kosul)
        return;
    // The control's page comes forward before the balloon, since the balloon points at that
    // control. Focus is set last before the throw because nothing after the throw runs, here or in
    // the caller's remaining steps.
    if (mod != 1 && kontrol) {
        platform::ui::showControlPage(kontrol);
        balon(s, kontrol);
    } else {
        BilgiMesaji(s);
    }
    platform::ui::focusControl(kontrol);
    throw platform::db::SilentAbort();
}

void BilgiVerVeDur(bool kosul, const QString& metin, int, QObject*)
{
    if (!kosul)
        return;
    BilgiMesaji(metin);
    throw platform::db::SilentAbort();
}

// SonCevap is written before either callback runs, so a callback already sees the new answer. An
// empty callback is skipped and still counts as done. If saving throws, the exception passes
// through and true is never returned, so the form does not close on unsaved data.
bool DegisiklikKaydetSor(bool duzenlemede, const std::function<void()>& kaydet,
                         const std::function<void()>& vazgec)
{
    if (!duzenlemede)
        return true;
    const int cevap = OnaySor(2);
    appContext().SonCevap = short(cevap);
    if (cevap == mrYes) {
        if (kaydet)
            kaydet();
        return true;
    }
    if (cevap == mrNo) {
        if (vazgec)
            vazgec();
        return true;
    }
    return false;
}

// The lambdas hold the data set by reference, which is enough because they run before this call
// returns.
bool DegisiklikKaydetSor(platform::db::AbstractDataSet& veriKumesi)
{
    return DegisiklikKaydetSor(
        veriKumesi.isEditing(), [&] { veriKumesi.post(); }, [&] { veriKumesi.cancel(); });
}

bool GirisKutusu(const QString& baslik, const QString& soru, QString& deger)
{
    platform::ui::InputRequest r;
    r.caption = baslik;
    r.prompt = soru;
    r.text = deger;
    r.okText = QStringLiteral("Tamam");
    r.cancelText = QStringLiteral("Vazgeç");
    const std::optional<QString> yeni = dialogPresenter().inputText(r);
    // Tests whether an answer exists, not whether it has characters: an emptied text that is
    // accepted still gives true, and a cancelled box leaves deger as it was.
    if (!yeni)
        return false;
    deger = *yeni;
    return true;
}

QString KisayolIsaretiSil(const QString& metin)
{
    QString s = metin;
    const qsizetype at = s.indexOf(QLatin1Char('&'));
    // Removes one mark at most: "&Sil" becomes "Sil", and "A&&B" becomes "A&B".
    if (at >= 0)
        s.remove(at, 1);
    return s;
}

QString MesajCevir(const QString& metin)
{
    if (cevirRutini()) {
        // The lookup key is the encoded text, without its first "&". An empty translation counts
        // as none, and the fallback then decodes the original text, so its "&" survives.
        const QString ceviri = cevirRutini()(SatirSonuKodla(metin));
        if (!ceviri.isEmpty())
            return SatirSonuCoz(ceviri);
    }
    return SatirSonuCoz(metin);
}

void setMesajCevirRutini(std::function<QString(const QString&)> rutin)
{
    cevirRutini() = std::move(rutin);
}

QString SatirSonuCoz(const QString& metin)
{
    return QString(metin).replace(QStringLiteral("^M"), kCrLf);
}

QString SatirSonuKodla(const QString& metin)
{
    QString s = metin;
    // The pair must go first: "a\r\nb" gives "a^Mb", whereas replacing single characters first
    // would give "a^M^Mb".
    s.replace(kCrLf, QStringLiteral("^M"));
    s.replace(QLatin1Char('\r'), QStringLiteral("^M"));
    s.replace(QLatin1Char('\n'), QStringLiteral("^M"));
    return KisayolIsaretiSil(s);
}

} // namespace kurs::data
