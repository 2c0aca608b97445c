#pragma once
// The about component: shows the about window with the program's name and
// version, the caller's caption and the maker's contact data.
#include <QObject>
#include <QString>
#include <QStringList>

namespace kurs::help {

class TAboutF;

class TVNAbout : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString About READ About)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString ProgramName READ ProgramName WRITE setProgramName)
    Q_PROPERTY(QString ProgramVersion READ ProgramVersion WRITE setProgramVersion)
    Q_PROPERTY(QStringList Team READ Team WRITE setTeam)
    Q_PROPERTY(QString UyariMetni READ UyariMetni WRITE setUyariMetni)
  public:
    explicit TVNAbout(QObject* parent = nullptr);

    QString About() const { return QStringLiteral("s1.04"); }
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    QString ProgramName() const { return m_programName; }
    void setProgramName(const QString& name) { m_programName = name; }
    QString ProgramVersion() const { return m_programVersion; }
    void setProgramVersion(const QString& version) { m_programVersion = version; }
    QStringList Team() const { return m_team; }
    void setTeam(const QStringList& team) { m_team = team; }
    QString UyariMetni() const { return m_uyariMetni; }
    void setUyariMetni(const QString& metin) { m_uyariMetni = metin; }

    // Fills a new about window from the properties (the parent is the
    // component's parent widget, if any).
    TAboutF* CreateForm() const;
    // Shows the window modally and frees it.
    void Execute();

  private:
    QString m_caption;
    QString m_programName;
    QString m_programVersion;
    QStringList m_team;
    QString m_uyariMetni;
};

} // namespace kurs::help
