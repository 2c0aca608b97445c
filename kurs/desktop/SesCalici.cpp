#include "kurs/desktop/SesCalici.h"

#include <QLoggingCategory>
#include <QSoundEffect>
#include <QUrl>

namespace kurs::desktop {

namespace {
// "kurs.ses.info=true" in QT_LOGGING_RULES tells every sound played, for a
// machine without speakers.
Q_LOGGING_CATEGORY(lcSes, "kurs.ses", QtWarningMsg)

class MultimedyaSesCalici final : public SesCalici {
  public:
    void cal(const QString& ad) override
    {
        m_ses.setSource(QUrl(QStringLiteral("qrc:/sesler/%1.wav").arg(ad)));
        m_ses.play();
        qCInfo(lcSes) << "ses:" << ad;
    }

  private:
    QSoundEffect m_ses;
};
} // namespace

std::unique_ptr<SesCalici> multimedyaSesCalici() { return std::make_unique<MultimedyaSesCalici>(); }

} // namespace kurs::desktop
