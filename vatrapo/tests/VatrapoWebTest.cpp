// The real library and its web engine against a registry page served on the
// loopback: the library is loaded and Execute2 called as Dado does, and the
// dialog is worked as a user works it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "platform/text/testing/QtPrinters.h"
#include "vatrapo/Vatrapo.h"

namespace {

// The web engine starts once in a process, so every test shares one application.
class WebEngineApplication : public ::testing::Environment {
  public:
    void SetUp() override
    {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

  private:
    static inline int argc = 1;
    static inline char name[] = "vatrapo_web_tests";
    static inline char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] ::testing::Environment* const kApplication =
    ::testing::AddGlobalTestEnvironment(new WebEngineApplication);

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

const QString kPrefix = QStringLiteral("ctl00$searchCriteriaContent$");

// The query form whose district posts back as well, from a timer as the
// registry's post-back script does.
QByteArray districtPostsBack(QByteArray form)
{
    return form.replace(R"h(<select name="ctl00$searchCriteriaContent$cmbIlce">)h",
                        R"h(<select name="ctl00$searchCriteriaContent$cmbIlce" )h"
                        R"h(onchange="setTimeout(() => this.form.submit(), 0)">)h");
}

// The query form whose province fills the districts by script, a moment
// later, without a load.
QByteArray districtsFilledByScript(QByteArray form)
{
    form.replace(R"h(onchange="this.form.submit()")h", R"h(onchange="ilceleriDoldur()")h");
    form.replace(R"h(<option value="ALİAĞA">ALİAĞA</option>)h", "");
    form.replace(R"h(<option value="BORNOVA">BORNOVA</option>)h", "");
    return form.replace("</script>", R"h(  function ilceleriDoldur() {
    setTimeout(function () {
      const ilce = form.elements['ctl00$searchCriteriaContent$cmbIlce'];
      for (const ad of ['ALİAĞA', 'BORNOVA'])
        ilce.add(new Option(ad, ad));
    }, 400);
  }
</script>)h");
}

// The registry's query page as seen by a browser: the form, what the province's
// post-back brings, and the answer after the query button. It writes down the
// fields of every request.
class RegistryServer : public QObject {
  public:
    enum class PostBack { Form, ServerError, NoAnswer };

    RegistryServer()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    PostBack provincePostBack = PostBack::Form;
    // The query form served: the plain one, or a variant of real pages.
    QByteArray formPage = fixture("registry-form.html");
    QList<FormFields> requests;

  private:
    void answer(QTcpSocket* socket)
    {
        const QByteArray head = socket->readAll();
        if (!head.startsWith("GET "))
            return;
        const QByteArray target = head.mid(4, head.indexOf(' ', 4) - 4);
        const QByteArray path = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
        QByteArray status = "404 Not Found";
        QByteArray body;
        if (path == "/VatrapoNo/NufusaKayitYeriSorguModul.aspx") {
            const FormFields fields = formFields(target.mid(path.size() + 1));
            requests << fields;
            status = "200 OK";
            if (fields.isEmpty())
                body = formPage;
            else if (fields.contains(QStringLiteral("ctlQueryFromPersonalInfo")))
                body = fixture("answer.html");
            else if (provincePostBack == PostBack::NoAnswer)
                return;
            else if (provincePostBack == PostBack::ServerError)
                status = "500 Internal Server Error",
                body = "<html><body><h1>Sunucu hatası</h1></body></html>";
            else
                body = formPage;
        }
        socket->write("HTTP/1.1 " + status +
                      "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
};

class VatrapoWeb : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(m_installation.filePath(QStringLiteral("Data/Ini"))));
        QFile ini(m_installation.filePath(QStringLiteral("Data/Ini/Vatrapo.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Vatrapo]\r\nAdres=" + registry.address().toLatin1() + "\r\n");
        ini.close();
        qputenv("DADO_ROOT", m_installation.path().toLocal8Bit());

        // As Dado loads it: by absolute path, kept mapped once loaded.
        m_library.setLoadHints(QLibrary::PreventUnloadHint);
        ASSERT_TRUE(m_library.load()) << m_library.errorString().toStdString();
        m_execute2 = reinterpret_cast<VatrapoExecute2>(m_library.resolve("Execute2"));
        ASSERT_NE(m_execute2, nullptr);
    }

    struct Call {
        QStringList texts; // message, ID number, volume, family row, person row
        bool hung = false;
    };

    // Calls Execute2 as Dado does; `act` is called every tenth of a second
    // with the window on top while the call runs. A call still running after
    // thirty seconds is ended by closing its windows and counts as hung.
    Call lookUp(const std::function<void(QWidget* top)>& act, const char* fatherName = "Mehmet")
    {
        Call call;
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* top = QApplication::activeModalWidget();
            if (++ticks > 300) {
                call.hung = true;
                if (auto* dialog = qobject_cast<QDialog*>(top))
                    dialog->reject();
            } else if (top) {
                act(top);
            }
        });
        timer.start(100);
        char* out[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
        m_execute2("izmir", "bornova", "Ahmet", "Yılmaz", fatherName, "Ayşe", 2, 1985, &out[0], &out[1],
                   &out[2], &out[3], &out[4]);
        for (char* text : out) {
            call.texts << QString::fromUtf8(text);
            VatrapoMetinBirak(text);
        }
        return call;
    }

    // Presses "Sorgula" once.
    static void query(QWidget* dialog, bool& pressed)
    {
        if (!std::exchange(pressed, true))
            dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    }

    RegistryServer registry;

  private:
    QTemporaryDir m_installation;
    QLibrary m_library{QStringLiteral(VATRAPO_LIBRARY)};
    VatrapoExecute2 m_execute2 = nullptr;
};

TEST_F(VatrapoWeb, TheDialogDrivesTheRegistryPageAndReturnsTheAnswer)
{
    bool pressed = false;
    // Quotes and a backslash in a name reach the page as typed and change no script.
    const Call call = lookUp([&](QWidget* top) { query(top, pressed); }, "Meh'met \"\\n");

    EXPECT_FALSE(call.hung);
    ASSERT_EQ(call.texts.size(), 5);
    EXPECT_EQ(call.texts.mid(1), (QStringList{QStringLiteral("10000000146"), QStringLiteral("12"),
                                              QStringLiteral("345"), QStringLiteral("6")}));
    EXPECT_TRUE(call.texts[0].startsWith(QStringLiteral("T.C. Kimlik No : 10000000146\r\n")));

    // The page posted back on the province's change, and saw the change of every field set after it.
    ASSERT_EQ(registry.requests.size(), 3);
    EXPECT_TRUE(registry.requests[0].isEmpty());
    EXPECT_EQ(registry.requests[1].value(kPrefix + QStringLiteral("cmbIl")), QStringLiteral("İZMİR"));
    EXPECT_EQ(registry.requests[1].value(QStringLiteral("changed")), kPrefix + QStringLiteral("cmbIl "));
    const FormFields asked = registry.requests[2];
    const struct {
        const char* field;
        QString value;
    } fields[] = {{"cmbIlce", QStringLiteral("BORNOVA")}, {"txtAd", QStringLiteral("Ahmet")},
                  {"txtSoyad", QStringLiteral("Yılmaz")}, {"txtBabaAd", QStringLiteral("Meh'met \"\\n")},
                  {"txtAnneAd", QStringLiteral("Ayşe")},  {"txtDogumYil", QStringLiteral("1985")},
                  {"cmbCinsiyet", QStringLiteral("K")}};
    QString changed;
    for (const auto& f : fields) {
        EXPECT_EQ(asked.value(kPrefix + QLatin1String(f.field)), f.value) << f.field;
        changed += kPrefix + QLatin1String(f.field) + QLatin1Char(' ');
    }
    EXPECT_EQ(asked.value(QStringLiteral("changed")), changed);
}

// A district that posts back as well had the names written into the page
// being left, and the query was never sent; districts refilled by the page's
// script, without a load, were waited for for ever.
TEST_F(VatrapoWeb, TheQueryIsSentWhenTheDistrictPostsBackOrTheListIsFilledByScript)
{
    const struct {
        const char* form;
        QByteArray page;
    } variants[] = {{"district posts back", districtPostsBack(fixture("registry-form.html"))},
                    {"districts by script", districtsFilledByScript(fixture("registry-form.html"))}};
    for (const auto& [form, page] : variants) {
        ASSERT_NE(page, fixture("registry-form.html")) << form;
        registry.formPage = page;
        registry.requests.clear();
        bool pressed = false;
        QStringList told;
        const Call call = lookUp([&](QWidget* top) {
            if (auto* box = qobject_cast<QMessageBox*>(top)) {
                told << box->text();
                box->accept();
            } else {
                query(top, pressed);
            }
        });
        EXPECT_FALSE(call.hung) << form;
        EXPECT_TRUE(told.isEmpty()) << form << told.join(u'|').toStdString();
        ASSERT_EQ(call.texts.size(), 5) << form;
        EXPECT_EQ(call.texts[1], QStringLiteral("10000000146")) << form;
        ASSERT_FALSE(registry.requests.isEmpty()) << form;
        const FormFields asked = registry.requests.last();
        EXPECT_TRUE(asked.contains(QStringLiteral("ctlQueryFromPersonalInfo"))) << form;
        EXPECT_EQ(asked.value(kPrefix + QStringLiteral("txtAd")), QStringLiteral("Ahmet")) << form;
        EXPECT_EQ(asked.value(kPrefix + QStringLiteral("txtDogumYil")), QStringLiteral("1985")) << form;
    }
}

TEST_F(VatrapoWeb, AnErrorPageOnTheProvincePostBackStopsWithAMessage)
{
    registry.provincePostBack = RegistryServer::PostBack::ServerError;
    bool pressed = false;
    QStringList told;
    const Call call = lookUp([&](QWidget* top) {
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
            told << box->text();
            box->accept();
        } else if (!told.isEmpty()) {
            qobject_cast<QDialog*>(top)->reject();
        } else {
            query(top, pressed);
        }
    });

    EXPECT_FALSE(call.hung);
    EXPECT_EQ(told, QStringList{QStringLiteral("Nüfus kayıt sayfası hata verdi (HTTP 500). Sorgu durduruldu; "
                                               "bir süre sonra yeniden sorgulayın.")});
    EXPECT_EQ(call.texts, QStringList(5));
    EXPECT_EQ(registry.requests.size(), 2);
}

TEST_F(VatrapoWeb, EscClosesTheDialogWhileThePageWaitsAndNothingIsFound)
{
    registry.provincePostBack = RegistryServer::PostBack::NoAnswer;
    bool pressed = false;
    int escapes = 0;
    const Call call = lookUp([&](QWidget* top) {
        query(top, pressed);
        // The user has clicked into the page and gives up while it waits for the registry.
        if (registry.requests.size() == 2 && escapes++ == 0) {
            top->findChild<QWidget*>(QStringLiteral("WebBrowser1"))->setFocus();
            QTest::keyClick(top->windowHandle(), Qt::Key_Escape);
        }
    });

    EXPECT_FALSE(call.hung);
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(call.texts, QStringList(5));
}

} // namespace
