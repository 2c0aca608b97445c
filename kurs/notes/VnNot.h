#pragma once
// The desktop notes: small always-on-top note windows beside the main form,
// one name=value file per note in NotDizini, and an alarm that shows the due
// notes, blinks their bells and plays a sound.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QTimer;
class QWidget;
class QWindow;

namespace kurs::components {
class TVNFormHeader;
}

namespace kurs::desktop {
class SesCalici;
struct MasaustuNotu;
} // namespace kurs::desktop

namespace kurs::notes {

class TVnNot1F;
class TNotListeF;

// The tag every note window carries among its owner's children.
inline constexpr int kNotPenceresiTag = 115;

class TVnNot : public QObject {
    Q_OBJECT
    Q_PROPERTY(int KontrolAraligi READ KontrolAraligi WRITE setKontrolAraligi)
    Q_PROPERTY(bool Active READ Active WRITE setActive)
    Q_PROPERTY(QString NotDizini READ NotDizini WRITE setNotDizini)
    Q_PROPERTY(QString About READ About WRITE setAbout)
  public:
    explicit TVnNot(QObject* owner = nullptr);
    ~TVnNot() override;

    int KontrolAraligi() const;
    void setKontrolAraligi(int ms);
    bool Active() const { return m_active; }
    void setActive(bool active);
    QString NotDizini() const { return m_notDizini; }
    void setNotDizini(const QString& dizin) { m_notDizini = dizin; }
    QWidget* ParentForm() const { return m_parentForm; }
    void setParentForm(QWidget* form) { m_parentForm = form; }
    QString About() const { return QStringLiteral("s1.08"); }
    void setAbout(const QString&) {} // read-only

    // A new note through the edit dialog, its header coloured like `baslik`.
    void YeniNotEkle(const kurs::components::TVNFormHeader* baslik = nullptr);
    // Frees every note window and opens one per note file.
    void NotlariYukle();
    // Shows every hidden note window (hides every visible one) and records it.
    void NotlariGoster();
    void NotlariGizle();
    // The list of all notes, modal, refreshed by the alarm check while open.
    void NotlariListele(const kurs::components::TVNFormHeader* baslik = nullptr);
    // Every note window's place into its file.
    void TumNotlariKaydet();
    // Moves the notes of an old "not.dat" store into note files.
    void EskiNotKaydet(const QString& dosya);
    static QString EncodeLineBreak(const QString& metin);
    static QString DecodeLineBreak(const QString& metin);

    // The timer's handler: shows and rings the due notes.
    void AlarmKontrol();

    // The note windows among ParentForm's children, in creation order.
    QList<TVnNot1F*> notPencereleri() const;
    // The path of a note file by its name.
    QString notDosyasi(const QString& ad) const;
    // Opens a note window for a file (hidden; the caller shows it).
    TVnNot1F* notPenceresiAc(const QString& ad, const kurs::desktop::MasaustuNotu& not_);
    // The list window while it is open.
    TNotListeF* listePenceresi() const;

    // The clock of the alarm and of new file names; tests set their own.
    std::function<QDateTime()> Saat = [] { return QDateTime::currentDateTime(); };
    // The sound seam; without one set, Qt Multimedia plays the program's sound.
    void setSesCalici(kurs::desktop::SesCalici* ses) { m_disSes = ses; }
    kurs::desktop::SesCalici& sesCalici();

    // "ParentForm belirtilmemiş..." without a parent form.
    QWidget& parentFormGerekli() const;

    // The notes stay above every window while the main form or no window of
    // the program is active, and go under the program's other windows (the
    // maximised designer or student list, a dialog, a menu) while one of those
    // is: out of the top layer and lowered beneath them. A note taken in hand
    // changes nothing.
    void notKatmaniniAyarla(QWindow* etkin);

  private:
    QTimer* m_timer;
    bool m_active = false;
    QString m_notDizini;
    QPointer<QWidget> m_parentForm;
    QPointer<TNotListeF> m_liste;
    kurs::desktop::SesCalici* m_disSes = nullptr;
    std::unique_ptr<kurs::desktop::SesCalici> m_ses;
};

// Shows a window without taking the focus from the one the user works in.
void etkinlestirmedenGoster(QWidget* pencere);

} // namespace kurs::notes
