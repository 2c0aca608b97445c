#pragma once
// The system's printers as the report service, its dialogs and the outputs
// see them: the list of printer names and the application's current printer. Nothing here
// changes a printer setting; an output takes its printer and copies as values
// of its own job. Tests install a fake.
#include <QString>
#include <QStringList>

namespace kurs::reports {

class PrinterCatalogue {
  public:
    virtual ~PrinterCatalogue() = default;
    // The installed printers, in the system's order.
    virtual QStringList printerNames() const = 0;
    // The index of the application's current printer (the system's default
    // printer); -1 when there is none.
    virtual int currentIndex() const = 0;
    // The current printer's name; empty when there is none.
    QString currentName() const { return printerNames().value(currentIndex()); }
    // The index of the printer of that name, compared without regard to case; -1 when none.
    int indexOf(const QString& printerName) const;
};

// The printers of the print system (CUPS).
class SystemPrinterCatalogue : public PrinterCatalogue {
  public:
    QStringList printerNames() const override;
    int currentIndex() const override;
};

// A fixed list for tests.
class FakePrinterCatalogue : public PrinterCatalogue {
  public:
    QStringList names;
    int current = -1;
    QStringList printerNames() const override { return names; }
    int currentIndex() const override { return current; }
};

// The installed catalogue; the print system's unless another was installed.
PrinterCatalogue& printerCatalogue();
// Installs a catalogue (nullptr: back to the print system's); returns the previous one.
PrinterCatalogue* setPrinterCatalogue(PrinterCatalogue* catalogue);

} // namespace kurs::reports
