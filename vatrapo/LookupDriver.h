#pragma once
// Driving the registry's query page, apart from any window: the form's
// inputs and their checks, the page the driver talks to, and the steps
// 0 idle, 1 page requested, 2 province sent, 3 query submitted.
#include <functional>
#include <memory>
#include <optional>
#include <QString>
#include <QUrl>

#include "vatrapo/LookupResult.h"

class QWidget;

namespace vatrapo {

// The form's values as typed.
struct LookupQuery {
    QString province;
    QString district;
    QString firstName;
    QString surname;
    QString fatherName;
    QString motherName;
    QString birthYear;
    QString gender; // "Bilinmiyor", "Erkek" or "Kadın"
};

// The message of the first value that stops the query, in the form's order.
std::optional<QString> firstInputError(const LookupQuery& query);

// Names of the page's form fields and its query button.
namespace field {
inline const QString province = QStringLiteral("ctl00$searchCriteriaContent$cmbIl");
inline const QString district = QStringLiteral("ctl00$searchCriteriaContent$cmbIlce");
inline const QString firstName = QStringLiteral("ctl00$searchCriteriaContent$txtAd");
inline const QString surname = QStringLiteral("ctl00$searchCriteriaContent$txtSoyad");
inline const QString fatherName = QStringLiteral("ctl00$searchCriteriaContent$txtBabaAd");
inline const QString motherName = QStringLiteral("ctl00$searchCriteriaContent$txtAnneAd");
inline const QString birthYear = QStringLiteral("ctl00$searchCriteriaContent$txtDogumYil");
inline const QString gender = QStringLiteral("ctl00$searchCriteriaContent$cmbCinsiyet");
inline const QString queryButton = QStringLiteral("ctlQueryFromPersonalInfo");
} // namespace field

// How the load of one document ended.
struct PageLoad {
    QUrl url;
    bool reached = true; // false: no answer came from the server
    int httpStatus = 0;  // the status of the server's answer; 0 when not known
};

// What stops the query after that load; none for a page the query goes on with.
std::optional<QString> loadError(const PageLoad& load);
// What is told when the answer page holds no link with an ID number.
QString noAnswerMessage();

// The page the query runs in. It reports every finished load, good or bad,
// through `documentComplete`, on the thread of the form.
class LookupPage {
  public:
    virtual ~LookupPage() = default;
    virtual void load(const QUrl& url) = 0;
    // Sets the value of every input, textarea and select element of that exact name.
    virtual void SetWebFormField(const QString& name, const QString& value) = 0;
    // Clicks every input element named as the page's query button.
    virtual void SubmitQueryForm() = 0;
    // Hands the HTML of the page's body to `done`, now or later.
    virtual void readBodyHtml(std::function<void(const QString&)> done) = 0;
    // Whether a load (a post-back) is running now.
    virtual bool loading() const = 0;
    // Hands `done` whether the select element of that name offers an option of that text.
    virtual void hasOption(const QString& selectName, const QString& text, std::function<void(bool)> done) = 0;
    // What the form shows of the page; none for a page without a view.
    virtual QWidget* view() { return nullptr; }

    std::function<void(const PageLoad&)> documentComplete;
};

// The driver's waits. A page may post back on any field's change, or refill
// its lists by script without a load: after the province and after the
// district the driver waits until no load runs and, when no load came, a
// settling time has passed (and, after the province, the district is offered).
// Every wait ends after `waitMs` with a message that states the time.
struct DriverTiming {
    int pollMs = 100;
    int settleMs = 700;
    int waitMs = 30000;
};

class LookupDriver {
  public:
    // `ownTimer` false: the caller calls poll() (the tests, with their clock).
    explicit LookupDriver(LookupPage& page, DriverTiming timing = {}, bool ownTimer = true);
    ~LookupDriver();

    int step() const { return m_step; }
    // Starts over at step 1 with the query page.
    void start(const QUrl& queryPage, const LookupQuery& query);
    void onDocumentComplete(const PageLoad& load);
    // Looks whether the page has settled, and ends a wait that took too long.
    void poll();
    // Milliseconds of a steady clock; the tests set their own.
    std::function<qint64()> clock;

    // Called with an answer that carries an ID number.
    std::function<void(const LookupResult&)> answered;
    // Called with the message of a load or a wait that stopped the query.
    std::function<void(const QString&)> failed;

  private:
    enum class Wait { Page, Districts, DistrictSettles, Answer };
    void beginWait(Wait wait);
    void stop(const QString& message);
    void writeTheRestAndSubmit();
    QString waitTooLongMessage() const;

    LookupPage& m_page;
    DriverTiming m_timing;
    LookupQuery m_query;
    int m_step = 0;
    Wait m_wait = Wait::Page;
    qint64 m_waitStart = 0;
    int m_loadsInWait = 0;
    bool m_optionAsked = false;
    quint64 m_run = 0; // a new start or stop makes answers of older questions void
    struct Ticker;
    std::unique_ptr<Ticker> m_ticker;
};

} // namespace vatrapo
