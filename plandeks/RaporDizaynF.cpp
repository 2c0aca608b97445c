/*
 * Runs the main window of the report designer: its menu and tool bar, the placing of the two
 * windows below it, and the opening, saving and closing of report files. The property panel and
 * the drawing surface are built on the same session, whose updated signal brings the tool buttons
 * in line. The constructor only builds; startUp() follows from a timer, shows the windows and
 * opens the file named on the command line. New, open and close first pass askToSave(), which can
 * stop them. m_currentFile is empty while the report has no file of its own, and then saving asks
 * for a name.
 */
#include "plandeks/RaporDizaynF.h"

#include <algorithm>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "plandeks/DocumentFile.h"
#include "plandeks/MergeDialog.h"
#include "plandeks/NesnelerPenceresi.h"
#include "reportlayout/LayoutLimits.h"
#include "plandeks/RaporF.h"
#include "platform/files/InstallRoot.h"
#include "platform/files/RootOption.h"
#include "platform/uicore/DialogPresenter.h"
#include "reportlayout/LayoutPaths.h"
#include "reportlayout/LayoutUnits.h"

namespace plandeks {

using platform::ui::dialogPresenter;

namespace {

// The two texts differ only in their line break: "\r\n" here, and a lone "\r" in the one shown for
// a file opened at start.
const QString kOpenFailed = QStringLiteral("Dosya açılırken hata meydana geldi\r\nUyumsuz dosya olabililir");
const QString kStartOpenFailed =
    QStringLiteral("Dosya açılırken hata meydana geldi\rUyumsuz dosya olabililir");
const QString kSaveFailed = QStringLiteral("Kayıt sırasında hata meydana geldi");
const QString kPictureLoadFailed = QStringLiteral("Resim yüklenemedi: %1");
const QString kReportFilter = QStringLiteral("Rapor Dosyası (*.rap)");
const QString kPictureFilter = QStringLiteral("Resimler (*.bmp *.jpg *.jpeg *.png *.gif *.ico)");
constexpr int kStartUpDelayMs = 200;
// The window is a low strip across the top. This is both its upper limit and the height
// placeWindows() asks for, and the other two windows begin where it ends.
constexpr int kMaximumHeight = 112;
constexpr int kBottomGap = 30;

QRect screenArea()
{
    // availableGeometry() leaves out task bars and the like. The fixed rectangle stands in when Qt
    // reports no screen, so the placing still has numbers to work with.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
}

} // namespace

TRaporDizaynF::TRaporDizaynF(const QString& programFolder, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent),
      m_root(platform::files::InstallRoot::fromArguments(arguments, programFolder).root()),
      m_arguments(platform::files::withoutRootOption(arguments))
{
    setObjectName("TRaporDizaynF");
    setWindowTitle(kWindowCaption);
    setMaximumHeight(kMaximumHeight);
    // All the arguments left over are joined into one file name, so the root option must already
    // have been taken out of them, as the initialiser of m_arguments does.
    m_startFile = reportlayout::joinCommandLine(m_arguments);

    m_propertyPanel = new TInspectorF(m_session, this);
    m_surface = new TRaporF(m_session, this);
    buildMenus();
    buildToolBar();
    connect(&m_session, &DesignSession::updated, this, &TRaporDizaynF::syncTools);
    connect(m_surface, &TRaporF::propertyPanelRequested, this, [this] {
        // The window is activated before its editor gets the focus, because keys go to the focused
        // widget of the active window only.
        m_propertyPanel->activateWindow();
        m_propertyPanel->openedEditor()->setFocus();
    });
    // Runs from the event loop, after the constructor has returned. As the timer is tied to this
    // window, the call is dropped if the window is destroyed first.
    QTimer::singleShot(kStartUpDelayMs, this, &TRaporDizaynF::startUp);
}

TRaporDizaynF::~TRaporDizaynF() = default;

void TRaporDizaynF::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("Dosya"));
    file->addAction(QStringLiteral("Yeni Rapor"), this, &TRaporDizaynF::newReport);
    file->addAction(QStringLiteral("Fatura Düzenle"));
    file->addAction(QStringLiteral("Rapor Birleştir"), this, &TRaporDizaynF::mergeReports);
    file->addAction(QStringLiteral("Rapor Aç"), this, &TRaporDizaynF::openReport);
    file->addAction(QStringLiteral("Kaydet"), this, &TRaporDizaynF::saveReport);
    file->addAction(QStringLiteral("Farklı Kaydet"), this, &TRaporDizaynF::saveReportAs);
    // Goes through close() and so through closeEvent(), which asks about unsaved changes; the tool
    // bar's button takes the same way.
    file->addAction(QStringLiteral("Kapat"), this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("Düzen"));
    edit->addAction(QStringLiteral("Arka Plan Resmi Seç"), this, &TRaporDizaynF::chooseBackgroundPicture);
    edit->addAction(QStringLiteral("Arka Plan Resmini Kaldır"), this, &TRaporDizaynF::removeBackgroundPicture);
}

void TRaporDizaynF::buildToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("ToolBar1"));
    bar->setObjectName("ToolBar1");
    bar->setMovable(false);
    bar->setIconSize(QSize(32, 32));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto add = [&](const char* name, const QString& caption, QStyle::StandardPixmap icon) {
        QAction* action = bar->addAction(style()->standardIcon(icon), caption);
        action->setObjectName(name);
        // The tool bar makes a button for the action inside addAction(), so the button can be
        // asked for only now. Both carry the name, and either can be found by it.
        bar->widgetForAction(action)->setObjectName(name);
        return action;
    };
    connect(add("ToolButton6", QStringLiteral("Yeni Şablon"), QStyle::SP_FileIcon), &QAction::triggered, this,
            &TRaporDizaynF::newReport);
    connect(add("ToolButton5", QStringLiteral("Şablonu Aç"), QStyle::SP_DialogOpenButton),
            &QAction::triggered, this, &TRaporDizaynF::openReport);
    connect(add("ToolButton4", QStringLiteral(" Kaydet"), QStyle::SP_DialogSaveButton), &QAction::triggered,
            this, &TRaporDizaynF::saveReport);
    bar->addSeparator();
    // An action group is exclusive by default, so checking one tool unchecks the other two.
    m_tools = new QActionGroup(this);
    m_selectTool = add("ToolButton1", QStringLiteral("Seç"), QStyle::SP_ArrowUp);
    m_textTool = add("ToolButton2", QStringLiteral("Metin"), QStyle::SP_FileDialogDetailedView);
    m_dataTool = add("ToolButton3", QStringLiteral("Veri"), QStyle::SP_FileDialogListView);
    const std::pair<QAction*, Tool> tools[] = {
        {m_selectTool, Tool::Select}, {m_textTool, Tool::Text}, {m_dataTool, Tool::Data}};
    for (const auto& [action, tool] : tools) {
        action->setCheckable(true);
        m_tools->addAction(action);
        // Listens to triggered, which comes from the user's click and not from setChecked(). That
        // lets syncTools() set the buttons without setting the tool again. The capture makes a
        // plain copy, as C++17 does not let a lambda capture a structured binding by its name.
        connect(action, &QAction::triggered, this,
                [this, tool = tool] { m_session.document().setTool(tool); });
    }
    m_selectTool->setChecked(true);
    bar->addSeparator();
    connect(add("ToolButton9", QStringLiteral("Kapat"), QStyle::SP_DialogCloseButton), &QAction::triggered,
            this, &QWidget::close);
}

void TRaporDizaynF::syncTools()
{
    // Follows the document, which may change its tool without a click on the bar. The group clears
    // the button that was checked before.
    switch (m_session.document().tool()) {
    case Tool::Select:
        m_selectTool->setChecked(true);
        break;
    case Tool::Text:
        m_textTool->setChecked(true);
        break;
    case Tool::Data:
        m_dataTool->setChecked(true);
        break;
    }
}

QString TRaporDizaynF::folder(const QString& name) const
{
    return QDir(m_root).filePath(name);
}

// A save dialog starts in a folder that exists, made when it is missing: a
// dialog given a missing folder takes its name for the file's, and Enter
// would write that file beside it.
QString TRaporDizaynF::dialogFolder(const QString& path) const
{
    // mkpath() also succeeds when the folder is already there. If it cannot be made, the root
    // folder serves, or the user's home when the root is missing too.
    if (QDir().mkpath(path))
        return path;
    return QDir(m_root).exists() ? m_root : QDir::homePath();
}

QString TRaporDizaynF::reportFolder() const
{
    return dialogFolder(
        platform::files::InstallRoot(m_root).path(platform::files::InstallRoot::Folder::Reports));
}

void TRaporDizaynF::placeWindows()
{
    const QRect screen = screenArea();
    setGeometry(screen.left() + 5, screen.top() + 1, screen.width() - 10, kMaximumHeight);
    // height() is read after setGeometry(), so a height changed by the window's own limits is the
    // one that counts. On a free area 1040 high from 0, a strip of 112 puts the other windows at
    // 108, four pixels under its edge, and makes them 1039 - 108 - 30 = 901 high. Both keep at
    // least 200 on a small screen.
    const int propertyPanelTop = screen.top() + height() - 4;
    m_propertyPanel->setGeometry(screen.left() + 2, propertyPanelTop, m_propertyPanel->width(),
                                 std::max(200, screen.bottom() - propertyPanelTop - kBottomGap));
    const int surfaceLeft = screen.left() + m_propertyPanel->width() + 2;
    m_surface->setGeometry(surfaceLeft, propertyPanelTop, std::max(200, screen.right() - surfaceLeft - 5),
                           std::max(200, screen.bottom() - propertyPanelTop - kBottomGap));
}

// ---------------------------------------------------------------- start

void TRaporDizaynF::startUp()
{
    static constexpr const char* kDone = "startedUp";
    // The mark is kept as a property of the window, and a second call returns here without placing
    // windows or opening the file again.
    if (property(kDone).toBool())
        return;
    setProperty(kDone, true);
    placeWindows();
    m_propertyPanel->show();
    m_surface->show();

    LayoutDocument& doc = m_session.document();
    // The margins are set before the file is tried, so a start without a file, or with one that
    // fails, still shows a page with the default margins.
    const int margin = reportlayout::millimetresToPixels(kDefaultMarginMillimetres);
    doc.setMargins(margin, margin, margin, margin);
    doc.selectPage();
    // A name that leads to no file is passed over without a message; only a file that exists but
    // cannot be read is reported.
    if (!m_startFileOpened && !m_startFile.isEmpty() && QFileInfo(m_startFile).isFile()) {
        doc.resetKeepingSettings();
        QString refusal;
        QString notice;
        if (std::optional<LayoutDocument> opened = openWithProgress(doc, m_startFile, &refusal, &notice)) {
            m_session.replace(std::move(*opened));
            m_currentFile = m_startFile;
            m_startFileOpened = true;
            setCaptionFor(m_currentFile);
            if (!notice.isEmpty())
                showMessage(notice);
        } else {
            showMessage(refusal.isEmpty() ? kStartOpenFailed : refusal);
        }
    }
    // Setting margins and loading a file are not edits by the user. Clearing the flag after them
    // keeps an untouched report from raising the save question on closing.
    m_session.document().setChanged(false);
    m_session.touch();
}

// A long file shows how far it is read, and the windows keep painting meanwhile.
std::optional<LayoutDocument> TRaporDizaynF::openWithProgress(const LayoutDocument& current, const QString& path,
                                                              QString* refusal, QString* notice)
{
    // The number of items is worked out from the file's size alone: its whole records less the
    // leading ones. A file too short for those would give a negative count, which max() turns into
    // 0.
    const int records = int(QFileInfo(path).size() / reportlayout::kRecordSize);
    m_surface->showProgress(std::max(0, records - reportlayout::kLeadingRecords));
    std::optional<LayoutDocument> opened =
        openDocument(current, path, folder("Formlar"), refusal, notice, [this](int taken) {
            m_surface->setProgress(taken);
            // Lets the windows repaint but holds back clicks and keys, so the user cannot start
            // another command while the file is half read.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    m_surface->hideProgress();
    return opened;
}

// ---------------------------------------------------------------- asking and writing

void TRaporDizaynF::showMessage(const QString& text)
{
    platform::ui::MessageRequest box;
    box.caption = QStringLiteral("Dikkat");
    box.text = text;
    box.icon = platform::ui::MessageIcon::Warning;
    box.parent = this;
    dialogPresenter().message(box);
}

void TRaporDizaynF::setCaptionFor(const QString& path)
{
    setWindowTitle(path.isEmpty() ? kWindowCaption : kWindowCaption + QStringLiteral(" - ") + path);
}

QString TRaporDizaynF::askFileToSave()
{
    platform::ui::FileRequest request;
    request.kind = platform::ui::FileRequest::Kind::Save;
    request.directory = reportFolder();
    request.filter = kReportFilter;
    request.defaultSuffix = QStringLiteral("rap");
    request.parent = this;
    const QStringList chosen = dialogPresenter().chooseFiles(request);
    // An empty name means the user cancelled, and the callers then stop without a message.
    return chosen.isEmpty() ? QString() : chosen.first();
}

bool TRaporDizaynF::writeTo(const QString& path)
{
    // The length of the bar is counted in records, the leading ones plus one for each item. This
    // method only writes: remembering the name and clearing the changed flag is left to the
    // callers, who do so when it returns true.
    m_surface->showProgress(reportlayout::kLeadingRecords + int(m_session.document().items().size()));
    const bool written = saveDocument(m_session.document(), path);
    m_surface->hideProgress();
    m_session.touch();
    return written;
}

// True means the caller may go on: nothing was changed, the user said no, or the report has been
// written. Cancel, a closed box, no file name and a failed write all give false, so the report on
// screen is kept.
bool TRaporDizaynF::askToSave()
{
    if (!m_session.document().changed())
        return true;
    platform::ui::MessageRequest box;
    box.caption = QStringLiteral("Onayla");
    box.text = QStringLiteral("Yapılan değişiklikler kaydedilsin mi?");
    box.icon = platform::ui::MessageIcon::Question;
    box.buttons = {platform::ui::mrYes, platform::ui::mrNo, platform::ui::mrCancel};
    box.parent = this;
    const int answer = dialogPresenter().message(box);
    if (answer == platform::ui::mrNo)
        return true;
    if (answer != platform::ui::mrYes)
        return false;
    const QString path = m_currentFile.isEmpty() ? askFileToSave() : m_currentFile;
    if (path.isEmpty())
        return false;
    if (!writeTo(path)) {
        showMessage(kSaveFailed);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- file commands

void TRaporDizaynF::newReport()
{
    if (!askToSave())
        return;
    m_session.document().resetKeepingSettings();
    m_session.document().setChanged(false);
    // With no current file the next save asks for a name and cannot write over the report that was
    // open before.
    m_currentFile.clear();
    setCaptionFor(m_currentFile);
    m_session.touch();
}

// The file is read into a new document first: a file that cannot be read
// leaves the report on screen as it was.
void TRaporDizaynF::openReport()
{
    if (!askToSave())
        return;
    platform::ui::FileRequest request;
    request.kind = platform::ui::FileRequest::Kind::Open;
    request.directory = reportFolder();
    request.filter = kReportFilter;
    request.parent = this;
    const QStringList chosen = dialogPresenter().chooseFiles(request);
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    const QString path = chosen.first();
    QString refusal;
    QString notice;
    std::optional<LayoutDocument> opened = openWithProgress(m_session.document(), path, &refusal, &notice);
    if (!opened) {
        // openDocument() may give its own reason; the general text is used only when it gave none.
        showMessage(refusal.isEmpty() ? kOpenFailed : refusal);
        return;
    }
    // The session, the file name and the caption change together, and only after the file has been
    // read. A notice comes last, when the report it belongs to is already in place.
    m_session.replace(std::move(*opened));
    m_currentFile = path;
    setCaptionFor(m_currentFile);
    if (!notice.isEmpty())
        showMessage(notice);
}

void TRaporDizaynF::saveReport()
{
    const QString path = m_currentFile.isEmpty() ? askFileToSave() : m_currentFile;
    if (path.isEmpty())
        return;
    if (!writeTo(path)) {
        showMessage(kSaveFailed);
        return;
    }
    // The name is taken over only after a successful write, so a failed first save leaves the
    // report without a file and the next attempt asks again.
    m_currentFile = path;
    setCaptionFor(m_currentFile);
    // Saving ends with the page selected. The flag is cleared after that, so it ends up clear
    // whatever selecting does to it.
    m_session.document().selectPage();
    m_session.document().setChanged(false);
    m_session.touch();
}

void TRaporDizaynF::saveReportAs()
{
    // Asks for a name even when the report has a file, and from then on the new file is the
    // current one. The selection stays as it is, unlike in saveReport().
    const QString path = askFileToSave();
    if (path.isEmpty())
        return;
    if (!writeTo(path)) {
        showMessage(kSaveFailed);
        return;
    }
    m_currentFile = path;
    setCaptionFor(m_currentFile);
    m_session.document().setChanged(false);
}

void TRaporDizaynF::chooseBackgroundPicture()
{
    platform::ui::FileRequest request;
    request.kind = platform::ui::FileRequest::Kind::Open;
    request.directory = folder("Formlar");
    request.filter = kPictureFilter;
    request.parent = this;
    const QStringList chosen = dialogPresenter().chooseFiles(request);
    // A cancelled dialog or a name that is no file ends the command quietly; a file that is there
    // but is no readable picture gets a message.
    if (chosen.isEmpty() || !QFileInfo(chosen.first()).isFile())
        return;
    QImage picture;
    if (!picture.load(chosen.first())) {
        showMessage(kPictureLoadFailed.arg(QDir::toNativeSeparators(chosen.first())));
        return;
    }
    // The longer side is measured, and before the document is touched, so a picture that is too
    // large leaves both page and old background unchanged.
    if (std::max(picture.width(), picture.height()) > reportlayout::maxLengthPixels()) { // the page takes its size
        showMessage(QStringLiteral("Resim çok büyük.\r\n") + reportlayout::sizeLimitText());
        return;
    }
    m_session.document().useBackgroundPicture(chosen.first(), picture);
    m_session.touch();
}

// The stored path stays: the picture comes back when the file is next opened.
void TRaporDizaynF::removeBackgroundPicture()
{
    m_session.document().setBackgroundImage(QImage());
    m_session.touch();
}

void TRaporDizaynF::mergeReports()
{
    // The dialog is given two folders and a title but not the session, so the report on screen
    // takes no part in its work.
    MergeDialog dialog(dialogFolder(folder("Design")), reportFolder(), windowTitle(), this);
    dialog.showModal();
}

void TRaporDizaynF::closeEvent(QCloseEvent* event)
{
    if (!askToSave()) {
        // An ignored event keeps the window open, with both other windows still in place, since
        // they are closed only further down.
        event->ignore();
        return;
    }
    m_surface->hide();
    m_surface->allowClose();
    // The property panel may close only after allowClose(), so the permission has to come before
    // close().
    m_propertyPanel->allowClose();
    m_propertyPanel->close();
    m_surface->close();
    event->accept();
}

} // namespace plandeks
