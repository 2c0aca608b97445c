/*
 * Plays a named wave file from the Qt resources; the effect is a member because playback goes on
 * after cal has returned.
 */
#include "kurs/services/SesCalici.h"

#include <QSoundEffect>
#include <QUrl>

namespace kurs::services {

namespace {
class MultimedyaSesCalici final : public SesCalici {
  public:
    void cal(const QString& ad) override
    {
        m_ses.setSource(QUrl(QStringLiteral("qrc:/sesler/%1.wav").arg(ad)));
        m_ses.play();
    }

  private:
    QSoundEffect m_ses;
};
} // namespace

std::unique_ptr<SesCalici> multimedyaSesCalici() { return std::make_unique<MultimedyaSesCalici>(); }

} // namespace kurs::services
