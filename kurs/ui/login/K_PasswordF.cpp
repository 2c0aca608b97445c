/*
 * Builds the two-page login dialog and passes the user's actions to the login component. The
 * component fills the fields before the dialog is shown; showing it opens the account page and may
 * start a short timer that confirms a remembered login by itself. The button, the timer and Enter
 * in the password or port field all go through IQGrap1Click to the component's Confirm, while
 * closing goes through reject to Cancelled. The component reads the widgets directly, so their
 * meaning is shared between both classes. A null component is tolerated: the dialog then closes
 * but confirms nothing.
 */
#include "kurs/ui/login/K_PasswordF.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "kurs/ui/login/VnKPasswordGirisi.h"

namespace kurs::ui {

// Set by the login component when it creates the dialog, not by the dialog itself; it owns
// nothing.
TK_PasswordF* K_PasswordF = nullptr;

namespace {

QLabel* titleLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #1f3f8f;"));
    return l;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. Enter belongs
    // to eventFilter here, which moves from user name to password before confirming.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Creates every widget before the connections and event filters that use them, and computes the
// size last, once the layouts are complete. The widgets belong to the dialog through Qt's parent
// chain; the pages get their parent when added to Notebook1. The component is only referenced,
// never deleted here.
TK_PasswordF::TK_PasswordF(TVnKPasswordGirisi* kpassword, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      KPassword(kpassword)
{
    setObjectName(QStringLiteral("K_PasswordF"));
    setWindowTitle(QString::fromUtf8("Kullanıcı Girişi"));
    setModal(true);

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));

    // page 0: the account
    auto* page0 = new QWidget;
    page0->setObjectName(QString::fromUtf8("Kullanıcı Bilgileri"));
    BaslikLabel = titleLabel(QString(), page0);
    BaslikLabel->setObjectName(QStringLiteral("BaslikLabel"));
    EditUser = new QLineEdit(page0);
    EditUser->setObjectName(QStringLiteral("EditUser"));
    EditUser->setMaxLength(kurs::data::kKullaniciAdiUzunlugu);
    EditPass = new QLineEdit(page0);
    EditPass->setObjectName(QStringLiteral("EditPass"));
    EditPass->setMaxLength(kurs::data::kSifreUzunlugu);
    EditPass->setEchoMode(QLineEdit::Password);
    CheckBoxSHatirla = new QCheckBox(QString::fromUtf8("Şifremi Hatırla"), page0);
    CheckBoxSHatirla->setObjectName(QStringLiteral("CheckBoxSHatirla"));
    LabelSifreHatirlanmaz =
        new QLabel(QString::fromUtf8("Bu bilgisayarda parola deposu yok: parola hatırlanmaz."), page0);
    LabelSifreHatirlanmaz->setObjectName(QStringLiteral("LabelSifreHatirlanmaz"));
    LabelSifreHatirlanmaz->setWordWrap(true);
    LabelSifreHatirlanmaz->setStyleSheet(QStringLiteral("color: #555555;"));
    // Hidden until SifreHatirlanabilir decides, so a dialog that never gets that call shows no
    // note.
    LabelSifreHatirlanmaz->hide();
    VnSpeedButton1 = button(QStringLiteral("VnSpeedButton1"), QString::fromUtf8("Sunucu Ayarları"), page0);
    // The hint names the default user only: every installation has its own
    // administrator password, so no password is ever hinted at.
    LabelVarsayilan = new QLabel(QString::fromUtf8("Varsayılan;\nKullanıcı Adı"), page0);
    LabelVarsayilan->setObjectName(QStringLiteral("LabelVarsayilan"));
    LabelVarsayilanSifre = new QLabel(QStringLiteral("\n: SYSDBA"), page0);
    LabelVarsayilanSifre->setObjectName(QStringLiteral("LabelVarsayilanSifre"));
    LabelVarsayilanSifre->setTextInteractionFlags(Qt::TextSelectableByMouse);
    {
        auto* v = new QVBoxLayout(page0);
        v->addWidget(BaslikLabel);
        auto* form = new QFormLayout;
        form->addRow(QString::fromUtf8("Kullanıcı Adı"), EditUser);
        form->addRow(QStringLiteral("Parola"), EditPass);
        // The box and its note share one form row, so the note appears right below the box and
        // takes no room while hidden.
        auto* hatirla = new QVBoxLayout;
        hatirla->setContentsMargins(0, 0, 0, 0);
        hatirla->addWidget(CheckBoxSHatirla);
        hatirla->addWidget(LabelSifreHatirlanmaz);
        form->addRow(QString(), hatirla);
        v->addLayout(form);
        auto* h = new QHBoxLayout;
        h->addWidget(LabelVarsayilan);
        h->addWidget(LabelVarsayilanSifre, 1);
        h->addWidget(VnSpeedButton1, 0, Qt::AlignBottom);
        v->addLayout(h);
        for (QLabel* l : {LabelVarsayilan, LabelVarsayilanSifre}) {
            l->setStyleSheet(QStringLiteral("color: #555555;"));
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    }
    // The order of the two addWidget calls fixes the page numbers: 0 for the account and 1 for the
    // server, as used by the page buttons and showEvent.
    Notebook1->addWidget(page0);

    // page 1: where the server is
    auto* page1 = new QWidget;
    page1->setObjectName(QStringLiteral("Server Bilgileri"));
    auto* serverTitle = titleLabel(QString::fromUtf8("Server\nBağlantı Ayarları"), page1);
    serverTitle->setObjectName(QStringLiteral("ServerBaslikLabel"));
    auto* note =
        new QLabel(QString::fromUtf8("Başka bir bilgisayara bağlanmayacaksanız boş bırakınız."), page1);
    note->setWordWrap(true);
    ComboHost = new QComboBox(page1);
    ComboHost->setObjectName(QStringLiteral("ComboHost"));
    ComboHost->setEditable(true);
    // A typed host is not added to the list by the combo box itself; the component's Confirm
    // decides whether it is added.
    ComboHost->setInsertPolicy(QComboBox::NoInsert);
    EditPort = new QLineEdit(page1);
    EditPort->setObjectName(QStringLiteral("EditPort"));
    CheckBoxServer = new QCheckBox(QString::fromUtf8("Program Server Olarak Çalışacak"), page1);
    CheckBoxServer->setObjectName(QStringLiteral("CheckBoxServer"));
    VnSpeedButton2 = button(QStringLiteral("VnSpeedButton2"), QString::fromUtf8("Kullanıcı Ayarları"), page1);
    {
        auto* v = new QVBoxLayout(page1);
        v->addWidget(serverTitle);
        v->addWidget(note);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Ana Makine İsmi "), ComboHost);
        form->addRow(QStringLiteral("Server Portu "), EditPort);
        form->addRow(QString(), CheckBoxServer);
        v->addLayout(form);
        v->addWidget(VnSpeedButton2, 0, Qt::AlignRight);
    }
    Notebook1->addWidget(page1);

    IQGrap1 = button(QStringLiteral("IQGrap1"), QStringLiteral("Tamam"), this);
    VnSpeedButton4 = button(QStringLiteral("VnSpeedButton4"), QString::fromUtf8("Vazgeç"), this);
    auto* kapat = new QAction(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("Kapat"));
    kapat->setShortcut(QKeySequence(Qt::Key_Escape));
    // The shortcut works only once the action belongs to a widget, hence addAction; it has no
    // visible button or menu.
    addAction(kapat);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Half a second after showing, so the dialog is on screen before a remembered login starts.
    Timer1->setInterval(500);

    auto* root = new QVBoxLayout(this);
    root->addWidget(Notebook1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(IQGrap1);
    buttons->addWidget(VnSpeedButton4);
    root->addLayout(buttons);

    connect(VnSpeedButton1, &QPushButton::clicked, this, [this] { Notebook1->setCurrentIndex(1); });
    connect(VnSpeedButton2, &QPushButton::clicked, this, [this] { Notebook1->setCurrentIndex(0); });
    connect(IQGrap1, &QPushButton::clicked, this, [this] { IQGrap1Click(); });
    connect(VnSpeedButton4, &QPushButton::clicked, this, [this] { reject(); });
    connect(kapat, &QAction::triggered, this, [this] { reject(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // Only these three fields have their keys filtered; ComboHost keeps Qt's own key handling.
    EditUser->installEventFilter(this);
    EditPass->installEventFilter(this);
    EditPort->installEventFilter(this);

    boyutuAyarla();
}

// Fits the dialog to its contents, at least 360 wide, and centres it on the primary screen. It has
// to run again whenever a widget that affects the layout is shown or hidden, since the fixed size
// does not follow by itself.
void TK_PasswordF::boyutuAyarla()
{
    // Discards the cached size hint, which could still be that of the earlier contents.
    layout()->invalidate();
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
    // The size must be set first, because rect() supplies the half size. With a free area of 1920
    // x 1040 at 0,0 and a dialog of 360 x 240, the centres are 959,519 and 179,119, giving
    // position 780,400.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TK_PasswordF::SifreHatirlanabilir(bool hatirlanabilir)
{
    // Disabling a check box keeps its tick, and both Timer1Timer and the component read the tick
    // alone. It is therefore cleared here, and a caller that ticks the box has to do so before
    // this call.
    if (!hatirlanabilir)
        CheckBoxSHatirla->setChecked(false);
    CheckBoxSHatirla->setEnabled(hatirlanabilir);
    LabelSifreHatirlanmaz->setVisible(!hatirlanabilir);
    boyutuAyarla();
}

void TK_PasswordF::reject()
{
    // Closing in the middle of a login would leave it half done.
    if (KPassword && KPassword->Confirming())
        return;
    // The component hears of the cancellation before QDialog::reject hides the dialog and ends a
    // modal loop. A successful login closes through accept() and does not come this way.
    if (KPassword)
        KPassword->Cancelled();
    QDialog::reject();
}

void TK_PasswordF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Notebook1->setCurrentIndex(0);
    // The automatic login is tried only while AcceptedOnce is unset; after that the user has to
    // press "Tamam" even with everything filled in.
    if (KPassword && !KPassword->AcceptedOnce)
        Timer1->start();
    // With a known user only the password is missing, so typing can start there; otherwise the
    // focus stays where Qt puts it.
    if (!EditUser->text().isEmpty() && EditPass->text().isEmpty())
        EditPass->setFocus();
}

// Confirms without a click when user name and password hold more than blanks and the remember box
// is ticked.
void TK_PasswordF::Timer1Timer()
{
    // Timer1 is a repeating timer. Stopped first, it cannot fire again while the login started
    // below waits for the database.
    Timer1->stop();
    if (!EditUser->text().trimmed().isEmpty() && !EditPass->text().trimmed().isEmpty() &&
        CheckBoxSHatirla->isChecked())
        IQGrap1Click();
}

void TK_PasswordF::IQGrap1Click()
{
    if (!KPassword)
        return;
    // The dialog may be deleted while Confirm runs, for example by the component's EndLogin. The
    // guard is therefore tested before any member is touched again.
    const QPointer<TK_PasswordF> self(this);
    KPassword->Confirm();
    // A refused login is usually a mistyped password: ready to be typed over.
    if (self && !KPassword->LoginAccepted && !KPassword->Confirming()) {
        EditPass->setFocus();
        EditPass->selectAll();
    }
}

// Returning true swallows the key, false or the base call lets the field handle it. Events other
// than key presses pass through untouched.
bool TK_PasswordF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == EditUser) {
        if (enter) {
            EditPass->setFocus();
            return true;
        }
        const QString text = key->text();
        // Only a key that yields one printable character is folded; arrows, Backspace and
        // shortcuts go on to the field.
        if (text.size() == 1 && text.at(0).isPrint()) {
            const QChar folded = kurs::data::FoldTurkishUpper(text.at(0));
            if (folded != text.at(0)) {
                // The folded character replaces the typed one, and insert() keeps the usual
                // handling of selection and maximum length. A null result means the character is
                // not accepted: nothing is inserted, but the key is still swallowed.
                if (!folded.isNull())
                    EditUser->insert(QString(folded));
                return true;
            }
        }
    } else if (watched == EditPass || watched == EditPort) {
        if (enter) {
            IQGrap1Click();
            return true;
        }
        // Spaces cannot be typed into the password or the port.
        if (key->key() == Qt::Key_Space || key->text() == QLatin1String(" "))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kurs::ui
