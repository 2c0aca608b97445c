#pragma once
// Fakes of what leaves the program: the print sink and the process launcher.
// Each records what it was given; nothing reaches a printer or a program.
#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <utility>
#include <vector>

#include "kurs/reports/output/PrintSink.h"
#include "kurs/reports/output/ProcessLauncher.h"

namespace kurs::reports::testing {

// The pages of a PDF file as its page objects count them; -1 when it cannot be read.
inline int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString content = QString::fromLatin1(file.readAll());
    return int(content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

class FakePrintSink : public output::PrintSink {
  public:
    bool result = true;
    struct Sent {
        QString printer;
        int copies = 0;
        QString title;
        QStringList firstTexts; // the first text of each page
        QStringList texts;      // every text of every page, in order
    };
    QList<Sent> sent;
    QList<output::RawPrintJob> sentRaw;

    output::PrintResult print(const output::PrintJob& job) override
    {
        Sent s{job.printerName, job.copies, job.title, {}, {}};
        for (const engine::DisplayPage& page : *job.pages) {
            const auto texts = page.texts();
            s.firstTexts.append(texts.empty() ? QString() : texts.front()->text);
            for (const auto* t : texts)
                s.texts.append(t->text);
        }
        sent.append(s);
        return {result, {}};
    }
    output::PrintResult printRaw(const output::RawPrintJob& job) override
    {
        sentRaw.append(job);
        return {result, {}};
    }
};

// Installs a sink for a scope and puts the previous one back.
class ScopedPrintSink {
  public:
    explicit ScopedPrintSink(output::PrintSink& sink) : m_previous(output::setPrintSink(&sink)) {}
    ~ScopedPrintSink() { output::setPrintSink(m_previous); }
    ScopedPrintSink(const ScopedPrintSink&) = delete;
    ScopedPrintSink& operator=(const ScopedPrintSink&) = delete;

  private:
    output::PrintSink* m_previous;
};

class FakeLauncher : public output::ProcessLauncher {
  public:
    bool result = true;
    QString program;
    QStringList arguments;
    QByteArray attachmentWhileRunning; // what the mail program would read
    Ended ended;
    int calls = 0;
    int exitCode = 0;  // what a program run to its end answers
    QByteArray output; // and what it prints

    bool start(const QString& p, const QStringList& a, Ended e) override
    {
        ++calls;
        program = p;
        arguments = a;
        const int attach = a.indexOf(QStringLiteral("--attach"));
        if (attach >= 0) {
            QFile file(a.value(attach + 1));
            if (file.open(QIODevice::ReadOnly))
                attachmentWhileRunning = file.readAll();
        }
        if (result)
            ended = std::move(e);
        return result;
    }
    int run(const QString& p, const QStringList& a, QByteArray* out) override
    {
        ++calls;
        program = p;
        arguments = a;
        if (out)
            *out = output;
        return result ? exitCode : -1;
    }
    QString attachment() const { return arguments.value(arguments.indexOf(QStringLiteral("--attach")) + 1); }
};

class ScopedLauncher {
  public:
    explicit ScopedLauncher(output::ProcessLauncher& launcher)
        : m_previous(output::setProcessLauncher(&launcher))
    {
    }
    ~ScopedLauncher() { output::setProcessLauncher(m_previous); }
    ScopedLauncher(const ScopedLauncher&) = delete;
    ScopedLauncher& operator=(const ScopedLauncher&) = delete;

  private:
    output::ProcessLauncher* m_previous;
};

// Sets environment variables for a scope (nothing: unset) and puts the old values back.
class ScopedEnvironment {
  public:
    void set(const char* name, std::optional<QByteArray> value)
    {
        m_old.emplace_back(name,
                           qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        apply(name, value);
    }
    ~ScopedEnvironment()
    {
        for (auto it = m_old.rbegin(); it != m_old.rend(); ++it)
            apply(it->first, it->second);
    }

  private:
    static void apply(const char* name, const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_old;
};

// Outside programs replaced by shell scripts in a folder put first on the
// search path for the scope.
class StubPrograms {
  public:
    StubPrograms() { m_env.set("PATH", QFile::encodeName(m_folder.path()) + ':' + qgetenv("PATH")); }
    // The script's body after "#!/bin/sh"; returns its path.
    QString add(const QString& name, const QByteArray& body)
    {
        const QString path = m_folder.filePath(name);
        QFile script(path);
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\n" + body + "\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        return path;
    }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

  private:
    QTemporaryDir m_folder;
    ScopedEnvironment m_env;
};

} // namespace kurs::reports::testing
