/*
 * Lets the user enter a new note or change an existing one, and writes it into its note file. The
 * mode hangs on m_duzenlenen: empty after construction it means a new note, while notuAc, called
 * before the dialog is run, sets a file name and fills in that note's values. BitBtn2Click checks
 * the time, merges the fields into the note's name=value list and saves it; only after that does a
 * new note get its window and the dialog its mrOk.
 */
#include "kurs/notes/VnNot2F.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/VnDateEdit.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/notes/NotDosyalari.h"
#include "kurs/notes/VnNot.h"
#include "kurs/notes/VnNot1F.h"
#include "kurs/desktop/AdDegerListesi.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::notes {

using kurs::desktop::AdDegerListesi;
using kurs::components::TVnWinButton;

namespace {
// Pads to two digits, so 5 becomes "05", the form in which stored hours and minutes are matched to
// the items.
QString iki(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// No match gives index -1, which BitBtn2Click refuses: a stored minute "07" is not an item, so the
// user has to choose one before saving.
void secimiMetinle(QComboBox* kutu, const QString& metin)
{
    // Only an item of exactly that text; none otherwise.
    kutu->setCurrentIndex(kutu->findText(metin, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}
} // namespace

TVnNot2F::TVnNot2F(TVnNot* bilesen, QWidget& sahip) : BaseDialog(&sahip), m_bilesen(bilesen)
{
    setObjectName(QStringLiteral("VnNot2F"));
    setPosition(Position::MainFormCenter);
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(sahip.window()->windowTitle()));

    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QString::fromUtf8("Not Kayıt"));

    DateTimePicker1 = new kurs::components::TVnDateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setTarih(QDate::currentDate());
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Starts the day at eight: i = 0 gives "08", i = 15 gives "23", i = 16 wraps to "00" and i =
    // 23 gives "07".
    for (int i = 0; i < 24; ++i)
        ComboBox1->addItem(iki((i + 8) % 24));
    ComboBox1->setCurrentIndex(0);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    for (int d = 0; d < 60; d += 5)
        ComboBox2->addItem(iki(d));
    ComboBox2->setCurrentIndex(0);
    CheckBox1 = new QCheckBox(QStringLiteral("Alarm"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QString::fromUtf8("Görünsün"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    // Checked even while hidden, because BitBtn2Click reads it for a new note too.
    CheckBox2->setChecked(true);
    // A new note is shown; the box serves the edit of an existing one.
    CheckBox2->hide();
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));

    BitBtn2 = new TVnWinButton(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("Kaydet"));
    BitBtn2->setToolTip(QStringLiteral("Kaydet (F2)"));
    // This button gets no result of its own, unlike BitBtn1: BitBtn2Click sets mrOk after a good
    // save, so a refused entry leaves the dialog open. F2 takes the same path.
    connect(BitBtn2, &QAbstractButton::clicked, this, [this] { BitBtn2Click(); });
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, [this] { BitBtn2Click(); });
    BitBtn1 = new TVnWinButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QString::fromUtf8("Vazgeç"));
    BitBtn1->setToolTip(QString::fromUtf8("Vazgeç (Esc)"));
    setButtonResult(BitBtn1, platform::ui::mrCancel);
    setCancelButton(BitBtn1);

    auto* alanlar = new QGridLayout;
    alanlar->addWidget(new QLabel(QStringLiteral("Tarih"), this), 0, 0);
    alanlar->addWidget(DateTimePicker1, 0, 1);
    alanlar->addWidget(new QLabel(QStringLiteral("Saat"), this), 1, 0);
    // Hour and minute side by side, as a time is read.
    auto* saat = new QHBoxLayout;
    saat->addWidget(ComboBox1);
    saat->addWidget(new QLabel(QStringLiteral(":"), this));
    saat->addWidget(ComboBox2);
    saat->addStretch(1);
    alanlar->addLayout(saat, 1, 1);
    auto* kutular = new QHBoxLayout;
    kutular->addWidget(CheckBox1);
    kutular->addWidget(CheckBox2);
    kutular->addStretch(1);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(BitBtn2);
    dugmeler->addWidget(BitBtn1);
    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(8, 8, 8, 8);
    govde->addLayout(alanlar);
    govde->addLayout(kutular);
    govde->addWidget(new QLabel(QString::fromUtf8("Hatırlatma"), this));
    govde->addWidget(Memo1, 1);
    govde->addLayout(dugmeler);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->addWidget(VNFormHeader1);
    ana->addLayout(govde, 1);
    resize(330, 330);
}

TVnNot2F::~TVnNot2F() = default;

// The file name is what switches the dialog to editing, so it must not be empty. CheckBox2 appears
// here because an existing note may be a hidden one.
void TVnNot2F::notuAc(const QString& dosyaAdi, const kurs::desktop::MasaustuNotu& n)
{
    m_duzenlenen = dosyaAdi;
    DateTimePicker1->setTarih(n.tarih);
    secimiMetinle(ComboBox1, n.saatMetni);
    secimiMetinle(ComboBox2, n.dakikaMetni);
    Memo1->setPlainText(n.metin);
    CheckBox1->setChecked(n.alarm);
    CheckBox2->setChecked(n.goster);
    CheckBox2->show();
}

void TVnNot2F::BitBtn2Click()
{
    if (ComboBox1->currentIndex() < 0 || ComboBox2->currentIndex() < 0) {
        platform::ui::MessageRequest r;
        r.caption = QStringLiteral("Bilgi");
        r.text = QString::fromUtf8("Geçersiz tarih girdiniz.");
        r.icon = platform::ui::MessageIcon::Information;
        r.parent = this;
        platform::ui::dialogPresenter().message(r);
        return;
    }
    if (!m_bilesen)
        return;
    const bool yeni = m_duzenlenen.isEmpty();
    // A new name is made at the moment of saving, from the component's clock; an edited note stays
    // in its own file.
    const QString ad = yeni ? yeniNotDosyaAdi(m_bilesen->Saat()) : m_duzenlenen;
    const QString yol = m_bilesen->notDosyasi(ad);
    // An edited note starts from its file's own list, so entries this dialog does not know survive
    // the save.
    AdDegerListesi liste = yeni ? AdDegerListesi() : AdDegerListesi::yukle(yol);
    kurs::desktop::MasaustuNotu n = kurs::desktop::notuOku(liste); // an edited note keeps its place
    // A new note is recorded at the top left, the same place its window is moved to below.
    if (yeni)
        n.ust = n.sol = 0;
    n.tarih = DateTimePicker1->tarih();
    // A date field without a valid date counts as today.
    if (!n.tarih.isValid())
        n.tarih = QDate::currentDate();
    n.saatMetni = ComboBox1->currentText();
    n.dakikaMetni = ComboBox2->currentText();
    n.alarm = CheckBox1->isChecked();
    n.metin = Memo1->toPlainText();
    n.goster = CheckBox2->isChecked();
    kurs::desktop::notuYaz(n, liste);
    QDir().mkpath(m_bilesen->NotDizini());
    // Thrown before a window opens or mrOk is set, so a note that could not be written does not
    // look saved.
    if (!liste.kaydet(yol))
        throw std::runtime_error(QString::fromUtf8("Not dosyası yazılamadı: %1").arg(yol).toStdString());
    if (yeni) {
        TVnNot1F* pencere = m_bilesen->notPenceresiAc(ad, n);
        // Shows the time as it was chosen, such as "14:05"; after an edit Duzenle shows it with
        // seconds.
        pencere->LabelSaat->setText(n.saatMetni + QLatin1Char(':') + n.dakikaMetni);
        pencere->move(0, 0);
        pencere->show();
        pencere->raise();
        // The new note takes the focus here, unlike one shown through etkinlestirmedenGoster.
        pencere->activateWindow();
    }
    setModalResult(platform::ui::mrOk);
}

} // namespace kurs::notes
