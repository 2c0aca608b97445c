#pragma once
// Fakes of what leaves the program: the print sink and the process launcher.
// Each records what it was given; nothing reaches a printer or a program.
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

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
    };
    QList<Sent> sent;
    QList<output::RawPrintJob> sentRaw;

    bool print(const output::PrintJob& job) override
    {
        Sent s{job.printerName, job.copies, job.title, {}};
        for (const engine::DisplayPage& page : *job.pages) {
            const auto texts = page.texts();
            s.firstTexts.append(texts.empty() ? QString() : texts.front()->text);
        }
        sent.append(s);
        return result;
    }
    bool printRaw(const output::RawPrintJob& job) override
    {
        sentRaw.append(job);
        return result;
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

} // namespace kurs::reports::testing
