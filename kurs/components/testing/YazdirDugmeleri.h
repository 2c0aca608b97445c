#pragma once
// Records the buttons that are given the shared print popup while it lives,
// so that a form's test can check the report place each button stands for.
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QToolButton>

#include "kurs/components/panels/PaylasilanMenuler.h"

namespace kurs::components::testing {

class YazdirDugmeleri {
  public:
    YazdirDugmeleri()
    {
        m_onceki = setMenuBaglamaRutini([this](PaylasilanMenu menu, QWidget* kontrol) {
            if (auto* dugme = qobject_cast<QToolButton*>(kontrol); dugme && menu == PaylasilanMenu::Yazdir)
                m_dugmeler << dugme;
        });
    }
    ~YazdirDugmeleri() { setMenuBaglamaRutini(m_onceki); }
    YazdirDugmeleri(const YazdirDugmeleri&) = delete;
    YazdirDugmeleri& operator=(const YazdirDugmeleri&) = delete;

    // The place of every recorded button of the form: the place it carries,
    // else the form's name, "_" and the button's name, as the popup reads it.
    QStringList yerler(const QWidget& form) const
    {
        QStringList out;
        for (const QPointer<QToolButton>& dugme : m_dugmeler) {
            if (!dugme || !form.isAncestorOf(dugme))
                continue;
            const QString tasinan = dugme->property(kRaporYeriOzelligi).toString();
            out << (tasinan.isEmpty() ? form.objectName() + QLatin1Char('_') + dugme->objectName() : tasinan);
        }
        out.removeDuplicates();
        return out;
    }

  private:
    MenuBaglamaRutini m_onceki;
    QList<QPointer<QToolButton>> m_dugmeler;
};

} // namespace kurs::components::testing
