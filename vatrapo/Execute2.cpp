// The library's one export. It runs inside the caller's application: without
// a widget application it shows nothing and returns five empty texts. So it
// does when the application was made without shared OpenGL contexts, which
// the web engine needs when it is started from a library.
#include <cstring>
#include <QApplication>

#include "vatrapo/K_VatrapoF.h"
#include "vatrapo/ProvinceTable.h"
#include "vatrapo/RegistryAddress.h"
#include "vatrapo/Vatrapo.h"
#include "vatrapo/WebLookupPage.h"

namespace {

QString text(const char* utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

void give(char** target, const QString& value)
{
    if (target)
        *target = strdup(value.toUtf8().constData());
}

vatrapo::LookupResult runDialog(const vatrapo::CallerData& data)
{
    // The caller's active window owns the dialog, so it stays above it.
    vatrapo::TK_VatrapoF form(std::make_unique<vatrapo::WebLookupPage>(), vatrapo::ProvinceTable::shipped(),
                     QApplication::activeWindow());
    form.setRegistryAddress(vatrapo::registryAddress(vatrapo::runningInstallation()));
    form.Prefill(data);
    form.exec();
    return {form.ResultMessage, form.ResultIdNumber, form.ResultVolumeNo, form.ResultFamilyRowNo,
            form.ResultPersonRowNo};
}

} // namespace

extern "C" VATRAPO_EXPORT void Execute2(const char* province, const char* district, const char* firstName,
                                        const char* surname, const char* fatherName, const char* motherName,
                                        int32_t genderIndex, int32_t birthYear, char** message,
                                        char** idNumber, char** volumeNo, char** familyRowNo,
                                        char** personRowNo)
{
    vatrapo::LookupResult result;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) &&
        QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
        try {
            result = runDialog({text(province), text(district), text(firstName), text(surname),
                                text(fatherName), text(motherName), genderIndex, birthYear});
        } catch (...) {
            // Nothing may cross into the caller; the lookup then found nothing.
            result = {};
        }
    }
    give(idNumber, result.idNumber);
    give(volumeNo, result.volumeNo);
    give(familyRowNo, result.familyRowNo);
    give(personRowNo, result.personRowNo);
    give(message, result.message);
}
