// The real library and its web engine against a registry page served on the
// loopback: Execute2 is called as Dado calls it, "Sorgula" is pressed, and the
// answer page closes the dialog.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "vatrapo/Vatrapo.h"

namespace {

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(VATRAPO_FIXTURES "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

using FormFields = QMap<QString, QString>;

// The fields of a form sent with GET, decoded as a browser encodes them.
FormFields formFields(const QByteArray& query)
{
    FormFields fields;
    for (QByteArray pair : query.split('&')) {
        pair.replace('+', ' ');
        const qsizetype at = pair.indexOf('=');
        if (at > 0)
            fields.insert(QUrl::fromPercentEncoding(pair.left(at)),
                          QUrl::fromPercentEncoding(pair.mid(at + 1)));
    }
    return fields;
}

// The registry's query page as seen by a browser: the form, the same form
// again once the province is posted back, and the answer after the query
// button. It writes down the fields of every request.
class RegistryServer : public QObject {
  public:
    RegistryServer()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    QList<FormFields> requests;

  private:
    void answer(QTcpSocket* socket)
    {
        const QByteArray head = socket->readAll();
        if (!head.startsWith("GET "))
            return;
        const QByteArray target = head.mid(4, head.indexOf(' ', 4) - 4);
        const QByteArray path = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
        QByteArray body;
        if (path == "/VatrapoNo/NufusaKayitYeriSorguModul.aspx") {
            const FormFields fields = formFields(target.mid(path.size() + 1));
            requests << fields;
            body =
                fields.contains(QStringLiteral("ctlQueryFromPersonalInfo"))
                    ? fixture("answer.html")
                    : fixture("registry-form.html").replace("POSTBACK", fields.isEmpty() ? "true" : "false");
        }
        const QByteArray status = body.isEmpty() ? "404 Not Found" : "200 OK";
        socket->write("HTTP/1.1 " + status +
                      "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
};

TEST(VatrapoWeb, TheDialogDrivesTheRegistryPageAndReturnsTheAnswer)
{
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static int argc = 1;
    static char name[] = "vatrapo_web_tests";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    RegistryServer registry;
    QTemporaryDir installation;
    ASSERT_TRUE(QDir().mkpath(installation.filePath(QStringLiteral("Data/Ini"))));
    QFile ini(installation.filePath(QStringLiteral("Data/Ini/Vatrapo.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Vatrapo]\r\nAdres=" + registry.address().toLatin1() + "\r\n");
    ini.close();
    qputenv("DADO_ROOT", installation.path().toLocal8Bit());

    void* library = dlopen(VATRAPO_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto execute2 = reinterpret_cast<VatrapoExecute2>(dlsym(library, "Execute2"));
    ASSERT_NE(execute2, nullptr);

    // Presses "Sorgula" once the dialog is up; gives up on a dialog that never answers.
    int waited = 0;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        QDialog* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (waited++ == 0)
            dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        else if (waited > 300)
            dialog->reject();
    });
    press.start(100);

    char* out[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    // Quotes and a backslash in a name reach the page as typed and change no script.
    execute2("izmir", "bornova", "Ahmet", "Yılmaz", "Meh'met \"\\n", "Ayşe", 2, 1985, &out[0], &out[1],
             &out[2], &out[3], &out[4]);
    press.stop();

    EXPECT_STREQ(out[1], "10000000146");
    EXPECT_STREQ(out[2], "12");
    EXPECT_STREQ(out[3], "345");
    EXPECT_STREQ(out[4], "6");
    EXPECT_TRUE(QString::fromUtf8(out[0]).startsWith(QStringLiteral("T.C. Kimlik No : 10000000146\r\n")));
    for (char* text : out)
        VatrapoMetinBirak(text);

    ASSERT_EQ(registry.requests.size(), 3);
    const QString prefix = QStringLiteral("ctl00$searchCriteriaContent$");
    EXPECT_TRUE(registry.requests[0].isEmpty());
    EXPECT_EQ(registry.requests[1].value(prefix + QStringLiteral("cmbIl")), QStringLiteral("İZMİR"));
    const FormFields asked = registry.requests[2];
    const struct {
        const char* field;
        QString value;
    } fields[] = {{"cmbIlce", QStringLiteral("BORNOVA")}, {"txtAd", QStringLiteral("Ahmet")},
                  {"txtSoyad", QStringLiteral("Yılmaz")}, {"txtBabaAd", QStringLiteral("Meh'met \"\\n")},
                  {"txtAnneAd", QStringLiteral("Ayşe")},  {"txtDogumYil", QStringLiteral("1985")},
                  {"cmbCinsiyet", QStringLiteral("K")}};
    for (const auto& f : fields)
        EXPECT_EQ(asked.value(prefix + QLatin1String(f.field)), f.value) << f.field;
}

} // namespace
