/*
 * Dresses the date edit as a grid cell: no frame, fixed object name.
 */
#include "kurs/components/edits/TarihHucresi.h"

namespace kurs::components {

TTarihHucresi::TTarihHucresi(QWidget* parent) : TVnDateEdit(parent)
{
    setObjectName(QStringLiteral("TarihHucresi"));
    setFrame(false);
}

} // namespace kurs::components
