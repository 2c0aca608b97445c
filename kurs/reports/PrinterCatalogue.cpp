/*
 * Looks up printers by name through Qt's print support and keeps one process-wide catalogue
 * pointer that overrides the built-in system catalogue while it is set.
 */
#include "kurs/reports/PrinterCatalogue.h"

#include <QPrinterInfo>

namespace kurs::reports {

namespace {
PrinterCatalogue* installedCatalogue = nullptr;
} // namespace

int PrinterCatalogue::indexOf(const QString& printerName) const
{
    const QStringList names = printerNames();
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names.at(i).compare(printerName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QStringList SystemPrinterCatalogue::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

int SystemPrinterCatalogue::currentIndex() const
{
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    return defaultName.isEmpty() ? -1 : indexOf(defaultName);
}

PrinterCatalogue& printerCatalogue()
{
    static SystemPrinterCatalogue system;
    return installedCatalogue ? *installedCatalogue : system;
}

PrinterCatalogue* setPrinterCatalogue(PrinterCatalogue* catalogue)
{
    // The caller keeps ownership of both catalogues. A null return means the system one was in
    // use, so passing the returned value back restores the earlier state.
    PrinterCatalogue* previous = installedCatalogue;
    installedCatalogue = catalogue;
    return previous;
}

} // namespace kurs::reports
