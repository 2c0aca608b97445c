#pragma once
// The designer's main window: a strip across the top of the screen with the
// menu and the tool bar. It owns the current file and the file commands and
// keeps the property panel and the design surface for the program's whole life.
#include <optional>
#include <QMainWindow>
#include <QString>

#include "plandeks/DesignSession.h"

class QAction;
class QActionGroup;
class QToolButton;

namespace plandeks {

class TInspectorF;
class TRaporF;

inline const QString kProgramTitle = QStringLiteral("VORTELAN Rapor Dizayn");
inline const QString kWindowCaption = QStringLiteral("VORTELAN - Rapor Dizayn");

class TRaporDizaynF : public QMainWindow {
    Q_OBJECT
  public:
    // `arguments` is the command line without the program name. The
    // installation root is found as the main program finds it ("--root PATH",
    // then DADO_ROOT, then `programFolder`); it holds the "Raporlar",
    // "Formlar" and "Design" folders.
    TRaporDizaynF(const QString& programFolder, const QStringList& arguments, QWidget* parent = nullptr);
    ~TRaporDizaynF() override;

    DesignSession& session() { return m_session; }
    TInspectorF* propertyPanelWindow() const { return m_propertyPanel; }
    TRaporF* surfaceWindow() const { return m_surface; }
    const QString& currentFile() const { return m_currentFile; }
    QString startFile() const { return m_startFile; }

    // The start-up step, run once shortly after the window is shown.
    void startUp();
    // The file commands of the menu and the tool bar.
    void newReport();
    void openReport();
    void saveReport();
    void saveReportAs();
    void chooseBackgroundPicture();
    void removeBackgroundPicture();
    void mergeReports();
    // Whether the current action may go on, after asking to save changes.
    bool askToSave();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    void buildToolBar();
    void syncTools();
    QString folder(const QString& name) const;
    QString dialogFolder(const QString& path) const;
    QString reportFolder() const;
    QString askFileToSave();
    bool writeTo(const QString& path);
    void showMessage(const QString& text);
    std::optional<LayoutDocument> openWithProgress(const LayoutDocument& current, const QString& path,
                                                   QString* refusal, QString* notice);
    void setCaptionFor(const QString& path);
    void placeWindows();

    DesignSession m_session;
    QString m_root;
    QStringList m_arguments;
    QString m_startFile;
    bool m_startFileOpened = false;
    QString m_currentFile;
    TInspectorF* m_propertyPanel = nullptr;
    TRaporF* m_surface = nullptr;
    QActionGroup* m_tools = nullptr;
    QAction* m_selectTool = nullptr;
    QAction* m_textTool = nullptr;
    QAction* m_dataTool = nullptr;
};

} // namespace plandeks
