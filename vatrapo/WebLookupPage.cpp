/*
 * Runs the lookup in a web engine view by sending small scripts into the page and reporting its
 * loads. The driver's calls become runJavaScript calls that return at once, so the effect on the
 * page, and an answer handed to `done`, come later. Loads travel the other way: loadingChanged
 * keeps m_loading current and, once a load has ended, calls documentComplete. The view is shared
 * with the form, which owns it as soon as it gives it a parent.
 */
#include "vatrapo/WebLookupPage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace vatrapo {

namespace {

// Texts enter a script only as JSON literals, so a quote or a line break in a
// name cannot change the script.
QString jsonArguments(const QStringList& texts)
{
    const QByteArray array = QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact);
    // The array's brackets are cut off, which leaves an argument list: the texts cmbIl and İZMİR
    // give "cmbIl","İZMİR", ready for the %1 between the call's parentheses.
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

const char* const kSetField = R"((function (name, value) {
  for (const kind of ['input', 'textarea', 'select']) {
    for (const element of document.getElementsByTagName(kind)) {
      if (element.name !== name) continue;
      element.value = value;
      // As a user's choice does: a page may post back on any field's change.
      element.dispatchEvent(new Event('change', {bubbles: true}));
    }
  }
})(%1);)";

const char* const kHasOption = R"((function (name, text) {
  for (const element of document.getElementsByTagName('select')) {
    if (element.name !== name) continue;
    for (const option of element.options)
      if (option.value === text || option.text === text) return true;
  }
  return false;
})(%1);)";

const char* const kSubmit = R"((function (name) {
  for (const element of document.getElementsByTagName('input'))
    if (element.name === name) element.click();
})(%1);)";

} // namespace

WebLookupPage::WebLookupPage() : m_view(new QWebEngineView)
{
    m_loadingChanged = QObject::connect(
        m_view->page(), &QWebEnginePage::loadingChanged, m_view, [this](const QWebEngineLoadingInfo& info) {
            // A start says nothing yet, and a stopped load gives way to the one that stopped it.
            m_loading = info.status() == QWebEngineLoadingInfo::LoadStartedStatus;
            if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus &&
                info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
                return;
            // An answer of the server carries its HTTP status as the code, a good one too.
            const bool answered = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
            // A failed load with code 404 in the HTTP domain becomes reached true with status 404;
            // a failure in another domain, such as a refused connection, becomes reached false
            // with status 0.
            const PageLoad load{info.url(),
                                answered || info.status() == QWebEngineLoadingInfo::LoadSucceededStatus,
                                answered ? info.errorCode() : 0};
            if (documentComplete)
                documentComplete(load);
        });
}

WebLookupPage::~WebLookupPage()
{
    // The handler holds `this`, and a view taken by a form can outlive this object, so the
    // connection is cut first.
    QObject::disconnect(m_loadingChanged);
    // A view that no form took is still ours.
    if (m_view && !m_view->parent())
        delete m_view;
}

void WebLookupPage::load(const QUrl& url)
{
    m_view->load(url);
}

void WebLookupPage::SetWebFormField(const QString& name, const QString& value)
{
    m_view->page()->runJavaScript(QString::fromUtf8(kSetField).arg(jsonArguments({name, value})));
}

void WebLookupPage::SubmitQueryForm()
{
    m_view->page()->runJavaScript(QString::fromUtf8(kSubmit).arg(jsonArguments({field::queryButton})));
}

void WebLookupPage::readBodyHtml(std::function<void(const QString&)> done)
{
    // The script's answer comes back later; the guarded pointer is null if the page has been
    // destroyed by then, and `done` is not called.
    QPointer<QWebEnginePage> page = m_view->page();
    page->runJavaScript(QStringLiteral("document.body ? document.body.innerHTML : ''"),
                        [page, done](const QVariant& html) {
                            if (page)
                                done(html.toString());
                        });
}

void WebLookupPage::hasOption(const QString& selectName, const QString& text, std::function<void(bool)> done)
{
    QPointer<QWebEnginePage> page = m_view->page();
    page->runJavaScript(QString::fromUtf8(kHasOption).arg(jsonArguments({selectName, text})),
                        [page, done](const QVariant& offered) {
                            if (page)
                                done(offered.toBool());
                        });
}

QWidget* WebLookupPage::view()
{
    return m_view;
}

} // namespace vatrapo
