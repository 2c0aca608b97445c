#pragma once
// The registry's page in an embedded web engine view.
#include <QPointer>

#include "vatrapo/LookupDriver.h"

class QWebEngineView;

namespace vatrapo {

class WebLookupPage : public LookupPage {
  public:
    WebLookupPage();
    ~WebLookupPage() override;

    void load(const QUrl& url) override;
    void SetWebFormField(const QString& name, const QString& value) override;
    void SubmitQueryForm() override;
    void readBodyHtml(std::function<void(const QString&)> done) override;
    bool loading() const override { return m_loading; }
    void hasOption(const QString& selectName, const QString& text, std::function<void(bool)> done) override;
    QWidget* view() override;

  private:
    // The form that shows the view owns it.
    QPointer<QWebEngineView> m_view;
    QMetaObject::Connection m_loadingChanged;
    bool m_loading = false;
};

} // namespace vatrapo
