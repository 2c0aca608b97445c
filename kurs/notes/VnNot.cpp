/*
 * Manages the desktop notes that belong to a parent form: it opens a window for each usable note
 * file, shows and hides the windows, writes their state back to the files and rings due alarms. It
 * keeps no list of the windows; notPencereleri finds them among the form's direct children each
 * time, so the parent form has to be set before notes can be loaded. A timer drives AlarmKontrol
 * once the component is active, and focus changes drive the stay-on-top layer.
 */
#include "kurs/notes/VnNot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <stdexcept>

#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/notes/NotDosyalari.h"
#include "kurs/notes/NotListeF.h"
#include "kurs/notes/NotMesajlari.h"
#include "kurs/notes/VnNot1F.h"
#include "kurs/notes/VnNot2F.h"
#include "kurs/desktop/AdDegerListesi.h"
#include "kurs/desktop/BozukDosya.h"
#include "kurs/desktop/EskiNotDeposu.h"
#include "kurs/desktop/MasaustuNotu.h"
#include "kurs/desktop/NotAlarmi.h"
#include "kurs/desktop/SesCalici.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::notes {

using kurs::desktop::AdDegerListesi;

namespace {
void basligiKopyala(const kurs::components::TVNFormHeader* kaynak, kurs::components::TVNFormHeader* hedef)
{
    // Without a source header the dialog keeps its own colours.
    if (!kaynak)
        return;
    hedef->setStartColor(kaynak->StartColor());
    hedef->setEndColor(kaynak->EndColor());
    hedef->setTitleColor(kaynak->TitleColor());
}

void gosterDegeriYaz(const QString& yol, const QString& deger)
{
    // A note whose file is gone is skipped, so that changing its visibility does not write a
    // deleted note back.
    if (!QFile::exists(yol))
        return;
    AdDegerListesi liste = AdDegerListesi::yukle(yol);
    liste.ayarla(QStringLiteral("D_GOSTER"), deger);
    liste.kaydet(yol);
}

std::optional<QDate> tarihEtiketi(const QString& metin)
{
    // An impossible date such as 31.02.2024 gives no value instead of an invalid date.
    const QDate d = QDate::fromString(metin, QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<QTime> saatEtiketi(const QString& metin)
{
    // Both "08:30:00" and "8:30" are accepted; "24:00" fits none of the formats and gives no
    // value.
    for (const char* bicim : {"hh:mm:ss", "hh:mm", "h:mm"}) {
        const QTime t = QTime::fromString(metin, QLatin1String(bicim));
        if (t.isValid())
            return t;
    }
    return std::nullopt;
}

// A parent that shows its closed session in its "Label1" keeps every note silent.
bool oturumKapali(const QWidget& form)
{
    const auto* etiket = form.findChild<QLabel*>(QStringLiteral("Label1"));
    return etiket && etiket->text() == QString::fromUtf8("Oturum Kapalı");
}
} // namespace

void etkinlestirmedenGoster(QWidget* pencere)
{
    // Set before show(), or a note brought up by an alarm could take the keyboard from the window
    // in use.
    pencere->setAttribute(Qt::WA_ShowWithoutActivating, true);
    pencere->show();
}

TVnNot::TVnNot(QObject* owner) : QObject(owner), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("VnNot1"));
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // The timer is only prepared here; it starts with setActive(true).
    m_timer->setInterval(30000);
    connect(m_timer, &QTimer::timeout, this, [this] { AlarmKontrol(); });
    // Always on top, they covered the maximised designer's property list and the menus.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) { notKatmaniniAyarla(w); });
}

void TVnNot::notKatmaniniAyarla(QWindow* etkin)
{
    if (!m_parentForm)
        return;
    const QList<TVnNot1F*> pencereler = notPencereleri();
    // A note taken in hand leaves the layer as it is.
    for (const TVnNot1F* p : pencereler)
        if (etkin && etkin == p->windowHandle())
            return;
    // Notes float while the parent form has the focus or no window of the program has it. Another
    // window of the program, such as a dialog, takes them out of the top layer.
    const bool ustte = !etkin || etkin == m_parentForm->windowHandle();
    for (TVnNot1F* p : pencereler) {
        // A focus change that leaves the layer as it was does not touch the window flags.
        if (p->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == ustte)
            continue;
        // Told to the window system in place: setting the widget's flag would
        // hide the note and showing it again would take the focus.
        Qt::WindowFlags bayraklar = p->windowFlags();
        bayraklar.setFlag(Qt::WindowStaysOnTopHint, ustte);
        p->overrideWindowFlags(bayraklar);
        if (QWindow* w = p->windowHandle())
            w->setFlags(bayraklar);
    }
    if (ustte)
        return;
    // Out of the top layer a note stays where it stood, above the window just
    // made active (a maximised list's filter boxes lay under the notes): every
    // note goes to the bottom, the last first so that they keep their order.
    for (auto it = pencereler.crbegin(); it != pencereler.crend(); ++it)
        if ((*it)->isVisible())
            (*it)->lower();
}

TVnNot::~TVnNot() = default;

int TVnNot::KontrolAraligi() const { return m_timer->interval(); }

void TVnNot::setKontrolAraligi(int ms) { m_timer->setInterval(ms); }

void TVnNot::setActive(bool active)
{
    m_active = active;
    if (active)
        m_timer->start();
    else
        m_timer->stop();
}

kurs::desktop::SesCalici& TVnNot::sesCalici()
{
    // A player supplied from outside wins; otherwise one is created at the first request and kept
    // for later alarms.
    if (m_disSes)
        return *m_disSes;
    if (!m_ses)
        m_ses = kurs::desktop::multimedyaSesCalici();
    return *m_ses;
}

QWidget& TVnNot::parentFormGerekli() const
{
    // Used where a note window or dialog needs a parent. Methods that only walk the windows find
    // an empty list instead and do nothing.
    if (!m_parentForm)
        throw std::runtime_error(QString::fromUtf8("ParentForm belirtilmemiş...").toStdString());
    return *m_parentForm;
}

TNotListeF* TVnNot::listePenceresi() const { return m_liste.data(); }

QString TVnNot::notDosyasi(const QString& ad) const { return QDir(m_notDizini).filePath(ad); }

QList<TVnNot1F*> TVnNot::notPencereleri() const
{
    QList<TVnNot1F*> pencereler;
    if (!m_parentForm)
        return pencereler;
    // The Tag tells the note windows apart from other children of the same class. The result is a
    // snapshot, so it should not be kept once windows may have been deleted.
    for (TVnNot1F* p : m_parentForm->findChildren<TVnNot1F*>(Qt::FindDirectChildrenOnly))
        if (p->property("Tag").toInt() == kNotPenceresiTag)
            pencereler << p;
    return pencereler;
}

TVnNot1F* TVnNot::notPenceresiAc(const QString& ad, const kurs::desktop::MasaustuNotu& n)
{
    auto* pencere = new TVnNot1F(this, &parentFormGerekli());
    pencere->setWindowTitle(ad);
    // A note without a usable time is passed on with 08:00:00, unlike the list, which leaves its
    // cell empty.
    pencere->notuGoster(n, n.saat().value_or(QTime(8, 0)).toString(QStringLiteral("hh:mm:ss")));
    return pencere;
}

void TVnNot::YeniNotEkle(const kurs::components::TVNFormHeader* baslik)
{
    TVnNot2F dialog(this, parentFormGerekli());
    basligiKopyala(baslik, dialog.VNFormHeader1);
    platform::ui::dialogPresenter().execModal(dialog);
}

void TVnNot::NotlariYukle()
{
    // Throws before any window is deleted when no parent form is set.
    parentFormGerekli();
    // The old windows go first, otherwise a second load would open each note twice.
    qDeleteAll(notPencereleri());
    const QScreen* ekran = m_parentForm->screen() ? m_parentForm->screen() : QGuiApplication::primaryScreen();
    const QSize ekranBoyu = ekran ? ekran->geometry().size() : QSize(1024, 768);
    QList<kurs::desktop::KenaraAlinan> bozuklar;
    for (const QString& yol : notDosyalari(m_notDizini)) {
        const AdDegerListesi liste = AdDegerListesi::yukle(yol);
        if (kurs::desktop::notDosyasiBozuk(liste)) {
            // Set aside and remembered; one message after the loop names them all, so a broken
            // file does not hold up the other notes.
            bozuklar.append({yol, kurs::desktop::bozukDosyayiKenaraAl(yol)});
            continue;
        }
        const kurs::desktop::MasaustuNotu n = kurs::desktop::notuOku(liste);
        TVnNot1F* pencere = notPenceresiAc(QFileInfo(yol).fileName(), n);
        // On a screen 1280 wide, a note 200 wide saved at 1900 lies beyond 1080 and moves to 1075;
        // one saved at 1000 stays there.
        pencere->move(ekranaSigdir(n.sol, pencere->width(), ekranBoyu.width()),
                      ekranaSigdir(n.ust, pencere->height(), ekranBoyu.height()));
        // A hidden note still has its window, which NotlariGoster or an alarm can show later.
        if (n.goster)
            etkinlestirmedenGoster(pencere);
    }
    if (!bozuklar.isEmpty())
        notDikkatMesaji(kurs::desktop::kenaraAlindiMesaji(QStringLiteral("Not dosyası"), bozuklar));
}

void TVnNot::NotlariGoster()
{
    for (TVnNot1F* p : notPencereleri()) {
        // Only notes that really change state are shown and have their file rewritten.
        if (!p->isHidden())
            continue;
        etkinlestirmedenGoster(p);
        gosterDegeriYaz(p->dosyaYolu(), QStringLiteral("True"));
    }
}

void TVnNot::NotlariGizle()
{
    for (TVnNot1F* p : notPencereleri()) {
        if (p->isHidden())
            continue;
        p->hide();
        gosterDegeriYaz(p->dosyaYolu(), QStringLiteral("False"));
    }
}

void TVnNot::NotlariListele(const kurs::components::TVNFormHeader* baslik)
{
    TNotListeF liste(this, parentFormGerekli());
    basligiKopyala(baslik, liste.VNFormHeader1);
    // The alarm timer can fire while the modal list is open, and AlarmKontrol refreshes the list
    // through this pointer. It is cleared before the local dialog is destroyed.
    m_liste = &liste;
    platform::ui::dialogPresenter().execModal(liste);
    m_liste = nullptr;
}

void TVnNot::TumNotlariKaydet()
{
    for (TVnNot1F* p : notPencereleri()) {
        const QString yol = p->dosyaYolu();
        if (!QFile::exists(yol))
            continue;
        // The file is loaded again and only the two position keys are set, so the other values are
        // kept.
        AdDegerListesi liste = AdDegerListesi::yukle(yol);
        liste.ayarla(QStringLiteral("D_UST"), QString::number(p->y()));
        liste.ayarla(QStringLiteral("D_SOL"), QString::number(p->x()));
        liste.kaydet(yol);
    }
}

void TVnNot::EskiNotKaydet(const QString& dosya)
{
    // The name is passed as a function, so a new one can be drawn from the current time whenever
    // it is called.
    kurs::desktop::eskiNotlariTasi(dosya, m_notDizini, [this] { return yeniNotDosyaAdi(Saat()); });
}

QString TVnNot::EncodeLineBreak(const QString& metin) { return kurs::desktop::satirSonlariniKodla(metin); }

QString TVnNot::DecodeLineBreak(const QString& metin) { return kurs::desktop::satirSonlariniCoz(metin); }

void TVnNot::AlarmKontrol()
{
    if (!m_parentForm || !m_active)
        return;
    const QList<TVnNot1F*> pencereler = notPencereleri();
    QList<kurs::desktop::AlarmliNot> notlar;
    // One entry per window with none left out: the indexes that alarmTiki returns are used on
    // pencereler below. Date and time come from the window's labels, not from the file.
    for (const TVnNot1F* p : pencereler)
        notlar.append({p->zilVar(), tarihEtiketi(p->LabelTarih->text()), saatEtiketi(p->LabelSaat->text())});
    for (int i : kurs::desktop::alarmTiki(notlar, Saat(), oturumKapali(*m_parentForm), sesCalici())) {
        TVnNot1F* p = pencereler[i];
        if (p->isHidden()) {
            etkinlestirmedenGoster(p);
            // Saved as visible too, so the note that rang is shown again after the next load.
            gosterDegeriYaz(p->dosyaYolu(), QStringLiteral("-1"));
        }
        p->calmayaBasla();
    }
    // An open list is refilled at every check, even when nothing rang.
    if (m_liste)
        m_liste->Listele();
}

} // namespace kurs::notes
