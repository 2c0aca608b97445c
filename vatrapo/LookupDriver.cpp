#include "vatrapo/LookupDriver.h"

namespace vatrapo {

std::optional<QString> firstInputError(const LookupQuery& query)
{
    bool yearIsNumber = false;
    const int year = query.birthYear.toInt(&yearIsNumber);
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
    if (!load.reached)
        return QStringLiteral("Nüfus kayıt sayfasına ulaşılamadı. İnternet bağlantısını ve Vatrapo.ini "
                              "dosyasındaki adresi denetleyip yeniden sorgulayın.");
    if (load.httpStatus >= 400)
        return QStringLiteral("Nüfus kayıt sayfası hata verdi (HTTP %1). Sorgu durduruldu; bir süre sonra "
                              "yeniden sorgulayın.")
            .arg(load.httpStatus);
    return std::nullopt;
}

LookupDriver::LookupDriver(LookupPage& page) : m_page(page)
{
    m_page.documentComplete = [this](const PageLoad& load) { onDocumentComplete(load); };
}

void LookupDriver::start(const QUrl& queryPage, const LookupQuery& query)
{
    m_query = query;
    m_step = 1;
    m_page.load(queryPage);
}

void LookupDriver::onDocumentComplete(const PageLoad& load)
{
    if (load.url == QUrl(QStringLiteral("about:blank")) || m_step == 0)
        return;
    // An error page is no step's page: the query stops there.
    if (const auto error = loadError(load)) {
        m_step = 0;
        if (failed)
            failed(*error);
        return;
    }
    switch (m_step) {
    case 1:
        m_step = 2;
        m_page.SetWebFormField(field::province, m_query.province);
        break;
    case 2:
        m_page.SetWebFormField(field::district, m_query.district);
        m_page.SetWebFormField(field::firstName, m_query.firstName);
        m_page.SetWebFormField(field::surname, m_query.surname);
        m_page.SetWebFormField(field::fatherName, m_query.fatherName);
        m_page.SetWebFormField(field::motherName, m_query.motherName);
        m_page.SetWebFormField(field::birthYear, m_query.birthYear);
        m_page.SetWebFormField(field::gender, m_query.gender.left(1));
        m_step = 3;
        m_page.SubmitQueryForm();
        break;
    case 3:
        m_step = 0;
        m_page.readBodyHtml([this](const QString& html) {
            // Without a word the dialog stayed open over a page that holds no answer.
            if (const auto result = ParseLookupResult(html)) {
                if (answered)
                    answered(*result);
            } else if (failed) {
                failed(noAnswerMessage());
            }
        });
        break;
    default:
        break;
    }
}

} // namespace vatrapo
