/*
 * Takes one query through the registry's page in steps: 1 waits for the page, 2 for the province
 * and district to take effect, 3 for the answer, and 0 means idle. Finished page loads and a
 * regular poll drive it forward, and each wait has its own time limit. The page answers some
 * questions later through callbacks; a run number, raised at each start and end, lets answers for
 * an earlier run be dropped. A run ends in one call of answered or failed, where these are set.
 */
#include "vatrapo/LookupDriver.h"

#include <QElapsedTimer>
#include <QTimer>

namespace vatrapo {

std::optional<QString> firstInputError(const LookupQuery& query)
{
    bool yearIsNumber = false;
    const int year = query.birthYear.toInt(&yearIsNumber);
    // The order of the rows decides which message comes first when several fields are wrong. The
    // year must have four characters and be a number other than zero, so "198" and "0000" are both
    // refused.
    const struct {
        bool stops;
        const char* message;
    } checks[] = {
        {query.province.trimmed().isEmpty(), "Kişinin nufusa kayıtlı olduğu ili girmediniz."},
        {query.district.isEmpty(), "Kişinin nufusa kayıtlı olduğu ilçeyi girmediniz."},
        {query.firstName.isEmpty(), "Kişinin adını girmediniz."},
        {query.surname.isEmpty(), "Kişinin soyadını girmediniz."},
        {query.fatherName.isEmpty(), "Kişinin baba adını girmediniz."},
        {query.motherName.isEmpty(), "Kişinin ana adını girmediniz."},
        {query.birthYear.size() != 4 || !yearIsNumber || year == 0, "Kişinin doğum yılı hatalı."},
    };
    for (const auto& check : checks)
        if (check.stops)
            return QString::fromUtf8(check.message);
    return std::nullopt;
}

QString noAnswerMessage()
{
    return QStringLiteral("Kişi bulunamadı ya da nüfus kayıt sayfasının cevabı anlaşılamadı: cevapta 11 haneli "
                          "bir T.C. kimlik numarası yok. Bilgileri denetleyip yeniden sorgulayın.");
}

std::optional<QString> loadError(const PageLoad& load)
{
    // Asked before the status, which means something only when a server has replied.
    if (!load.reached)
        return QStringLiteral("Nüfus kayıt sayfasına ulaşılamadı. İnternet bağlantısını ve Vatrapo.ini "
                              "dosyasındaki adresi denetleyip yeniden sorgulayın.");
    if (load.httpStatus >= 400)
        return QStringLiteral("Nüfus kayıt sayfası hata verdi (HTTP %1). Sorgu durduruldu; bir süre sonra "
                              "yeniden sorgulayın.")
            .arg(load.httpStatus);
    return std::nullopt;
}

struct LookupDriver::Ticker {
    QTimer timer;
};

LookupDriver::LookupDriver(LookupPage& page, DriverTiming timing, bool ownTimer)
    : m_page(page), m_timing(timing)
{
    // Counts milliseconds from the first call and is shared by the drivers that keep this clock.
    // Only differences between two readings are used, so the starting point doesn't matter.
    clock = [] {
        static QElapsedTimer since;
        if (!since.isValid())
            since.start();
        return since.elapsed();
    };
    m_page.documentComplete = [this](const PageLoad& load) { onDocumentComplete(load); };
    // Without its own timer the driver depends on outside calls of poll(), or its time limits are
    // noticed only when a load comes in.
    if (ownTimer) {
        m_ticker = std::make_unique<Ticker>();
        m_ticker->timer.setInterval(m_timing.pollMs);
        QObject::connect(&m_ticker->timer, &QTimer::timeout, [this] { poll(); });
    }
}

// Defined here, after Ticker, because destroying the unique_ptr needs the complete type.
LookupDriver::~LookupDriver() = default;

// Gives the next stage the full waiting time and forgets the loads and the open question of the
// one before.
void LookupDriver::beginWait(Wait wait)
{
    m_wait = wait;
    m_waitStart = clock();
    m_loadsInWait = 0;
    m_optionAsked = false;
}

void LookupDriver::stop(const QString& message)
{
    // The driver is idle before failed() is called: the message may be a box that keeps events
    // running, and loads or polls arriving meanwhile must find nothing to do.
    m_step = 0;
    ++m_run;
    if (m_ticker)
        m_ticker->timer.stop();
    if (failed)
        failed(message);
}

void LookupDriver::start(const QUrl& queryPage, const LookupQuery& query)
{
    m_query = query;
    // The step and the wait are set before the load begins, so that a load reported at once is
    // already expected. Starting during a run replaces it, since the new run number makes its
    // pending answers stale.
    m_step = 1;
    ++m_run;
    beginWait(Wait::Page);
    if (m_ticker)
        m_ticker->timer.start();
    m_page.load(queryPage);
}

QString LookupDriver::waitTooLongMessage() const
{
    // Rounded up to whole seconds: 1500 ms is reported as 2, not 1.
    const int seconds = (m_timing.waitMs + 999) / 1000;
    switch (m_wait) {
    case Wait::Page:
        return QStringLiteral("Nüfus kayıt sayfası %1 saniye içinde açılmadı; sorgu durduruldu. İnternet "
                              "bağlantısını denetleyip yeniden sorgulayın.")
            .arg(seconds);
    case Wait::Districts:
        return QStringLiteral("Nüfus kayıt sayfası \"%1\" ilçesini %2 saniye içinde seçilebilir kılmadı; sorgu "
                              "durduruldu. İl ve ilçeyi denetleyip yeniden sorgulayın.")
            .arg(m_query.district)
            .arg(seconds);
    case Wait::DistrictSettles:
        return QStringLiteral("Nüfus kayıt sayfası ilçe seçildikten sonra %1 saniye içinde hazır olmadı; sorgu "
                              "durduruldu. Bir süre sonra yeniden sorgulayın.")
            .arg(seconds);
    case Wait::Answer:
        break;
    }
    return QStringLiteral("Nüfus kayıt sayfası sorguya %1 saniye içinde cevap vermedi; sorgu durduruldu. Bir "
                          "süre sonra yeniden sorgulayın.")
        .arg(seconds);
}

void LookupDriver::onDocumentComplete(const PageLoad& load)
{
    if (load.url == QUrl(QStringLiteral("about:blank")) || m_step == 0)
        return;
    // An error page is no step's page: the query stops there.
    if (const auto error = loadError(load)) {
        stop(*error);
        return;
    }
    switch (m_step) {
    case 1:
        // Moved on before the province is written, because writing it can make the page load
        // again, and that load belongs to step 2.
        m_step = 2;
        beginWait(Wait::Districts);
        m_page.SetWebFormField(field::province, m_query.province);
        break;
    case 2:
        // A post-back of the province or the district has come back.
        ++m_loadsInWait;
        // Goes on at once instead of waiting for the next tick; the load just counted makes the
        // wait settled.
        poll();
        break;
    case 3: {
        // The load that follows the submission ends the run, and the timer stops, so the time
        // limit no longer covers reading the page. The run number is taken after it is raised: a
        // new start before the text arrives changes it again, and the old answer is dropped.
        m_step = 0;
        if (m_ticker)
            m_ticker->timer.stop();
        const quint64 run = ++m_run;
        m_page.readBodyHtml([this, run](const QString& html) {
            if (run != m_run)
                return;
            // Without a word the dialog stayed open over a page that holds no answer.
            if (const auto result = ParseLookupResult(html)) {
                if (answered)
                    answered(*result);
            } else if (failed) {
                failed(noAnswerMessage());
            }
        });
        break;
    }
    default:
        break;
    }
}

void LookupDriver::writeTheRestAndSubmit()
{
    m_page.SetWebFormField(field::firstName, m_query.firstName);
    m_page.SetWebFormField(field::surname, m_query.surname);
    m_page.SetWebFormField(field::fatherName, m_query.fatherName);
    m_page.SetWebFormField(field::motherName, m_query.motherName);
    m_page.SetWebFormField(field::birthYear, m_query.birthYear);
    // The form gets only the first letter, "E" for "Erkek".
    m_page.SetWebFormField(field::gender, m_query.gender.left(1));
    // Step 3 begins before the submission, or the answer could be taken for a post-back of step 2.
    m_step = 3;
    beginWait(Wait::Answer);
    m_page.SubmitQueryForm();
}

void LookupDriver::poll()
{
    if (m_step == 0)
        return;
    const qint64 now = clock();
    // Checked before the rest, so a page that keeps loading or never answers the question below is
    // stopped as well. The limit itself still counts as in time; one millisecond more ends the
    // run.
    if (now - m_waitStart > m_timing.waitMs) {
        stop(waitTooLongMessage());
        return;
    }
    // Only the province and the district are waited for here; pages and the
    // answer come as loads.
    if (m_step != 2 || m_page.loading())
        return;
    // Either the page has loaded again since the wait began, or it has been quiet for settleMs, as
    // when a script changes it without a load.
    const bool settled = m_loadsInWait > 0 || now - m_waitStart >= m_timing.settleMs;
    if (!settled)
        return;
    if (m_wait == Wait::DistrictSettles) {
        writeTheRestAndSubmit();
        return;
    }
    // The districts of the province, by a post-back or by the page's script.
    if (m_optionAsked)
        return;
    // One question at a time: later polls return above until the answer clears this or a new wait
    // begins.
    m_optionAsked = true;
    const quint64 run = m_run;
    m_page.hasOption(field::district, m_query.district, [this, run](bool offered) {
        // The answer may come after the run has ended or moved on, and then must not touch the
        // current wait.
        if (run != m_run || m_step != 2 || m_wait != Wait::Districts)
            return;
        m_optionAsked = false;
        if (!offered)
            return; // asked again at the next poll, until the wait ends
        // Before the district is written, because this sets the load count to zero; the other way
        // round, a load caused by the writing could be lost from the count.
        beginWait(Wait::DistrictSettles);
        m_page.SetWebFormField(field::district, m_query.district);
    });
}

} // namespace vatrapo
