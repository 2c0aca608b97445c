/*
 * Takes the after-scroll rule out of a data set and puts it back once, at birKezCalistir or at
 * destruction, whichever comes first. The data set must outlive the guard.
 */
#include "kurs/lists/SatirDegisimi.h"

#include <utility>

#include "platform/db/AbstractDataSet.h"

namespace kurs::lists {

SatirDegisimiBekletici::SatirDegisimiBekletici(platform::db::AbstractDataSet& veri)
    : m_veri(veri), m_kural(std::exchange(veri.afterScroll, nullptr))
{
    m_veri.disableControls();
}

SatirDegisimiBekletici::~SatirDegisimiBekletici()
{
    geriVer();
    m_veri.enableControls();
}

void SatirDegisimiBekletici::geriVer()
{
    // Without the flag the destructor would overwrite the restored rule with a moved-from one.
    if (!std::exchange(m_geriVerildi, true))
        m_veri.afterScroll = std::move(m_kural);
}

void SatirDegisimiBekletici::birKezCalistir()
{
    geriVer();
    if (m_veri.isActive() && m_veri.afterScroll)
        m_veri.afterScroll(m_veri);
}

} // namespace kurs::lists
