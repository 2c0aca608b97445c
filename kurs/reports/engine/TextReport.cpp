/*
 * Lays a text report out on a grid of characters and turns the grid into printer bytes.
 * textDesignBytes runs one TextPass for each report, joins the pages with form feeds and frames
 * them with the escapes. Within a pass, bands print from top to bottom: print decides on page
 * breaks, printHere places the items of a band and moves the line on, and put writes into the last
 * page. The page list, the current line, the record number and the totals are shared by all these
 * steps.
 */
#include "kurs/reports/engine/TextReport.h"

#include <QHash>

#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/engine/ItemValues.h"
#include "kurs/reports/engine/PrintRules.h"
#include "platform/db/AbstractDataSet.h"

namespace kurs::reports::engine {
namespace {

using C = ComponentClass;
using platform::db::AbstractDataSet;

// The first matching band in child order wins; null when the report has none.
const Component* bandOfType(const Component& report, const char* type)
{
    for (const Component& band : report.children())
        if (band.is(C::ZRBand) && band.identifier("BandType") == type)
            return &band;
    return nullptr;
}

// One run over one report. It holds references to the report and the binding, which must outlive
// it, and run moves the pages out, so a pass serves for a single run.
class TextPass {
  public:
    TextPass(const Component& report, const Binding& binding, const QDateTime& now)
        : m_report(report), m_binding(binding), m_now(now)
    {
        const int height = int(report.integer("Height"));
        m_topLines = std::max(0, int(report.integer("Margins.Top")));
        // Height 66 with margins of 2 and 3 leaves 61 body lines. At least one line is kept
        // however large the margins are.
        m_bodyLines = std::max(1, height - m_topLines - int(report.integer("Margins.Bottom")));
        m_width = int(report.integer("Width"));
        m_invoice = isInvoicePage(report);
    }

    std::vector<QStringList> run()
    {
        // Set before any band prints, since print reserves the footer's lines on each page.
        m_pageFooter = bandOfType(m_report, "zbtPageFooter");
        startPage();
        print(bandOfType(m_report, "zbtHeader"));
        print(bandOfType(m_report, "zbtColumnHeader"));
        printDetails();
        print(bandOfType(m_report, "zbtFooter"));
        finishPage();
        return std::move(m_pages);
    }

  private:
    // A detail row of an invoice page takes one line whatever its band's height; other bands take
    // their height, but at least one line, so that printing always moves on.
    int bandLines(const Component& band) const
    {
        return m_invoice && band.identifier("BandType") == "zbtDetail" ? 1 : std::max(1, int(band.integer("Height")));
    }

    int footerLines() const { return m_pageFooter ? bandLines(*m_pageFooter) : 0; }

    void startPage()
    {
        // The page must exist before its header prints: put writes to the last page, and the page
        // count serves as the current page number.
        m_pages.emplace_back();
        m_line = 0;
        if (const Component* header = bandOfType(m_report, "zbtPageHeader"))
            printHere(*header);
    }

    void finishPage()
    {
        if (!m_pageFooter)
            return;
        m_line = std::max(m_line, m_bodyLines - footerLines());
        printHere(*m_pageFooter);
    }

    void print(const Component* band)
    {
        if (!band)
            return;
        if (m_line > 0 && m_line + bandLines(*band) > m_bodyLines - footerLines()) {
            finishPage();
            startPage();
        }
        printHere(*band);
    }

    void printHere(const Component& band)
    {
        for (const Component& item : band.children())
            if (item.tag() != -100)
                place(item);
        m_line += bandLines(band);
    }

    void printDetails()
    {
        const Component* detail = bandOfType(m_report, "zbtDetail");
        AbstractDataSet* ds = m_binding.dataSetOf(&m_report);
        if (!detail)
            return;
        // Without an open data set the detail band still prints once, with no totals added and the
        // record number at 0.
        if (!ds || !ds->isActive()) {
            print(detail);
            return;
        }
        ds->disableControls();
        m_recordNumber = 0;
        // Totals are added before the row prints, so a total label in the detail band includes its
        // own row. After the loop the record number equals the number of records, which is what
        // labels in the footer are tested against.
        for (ds->first(); !ds->eof(); ds->next(), ++m_recordNumber) {
            addTotals();
            print(detail);
        }
        ds->enableControls();
    }

    QString fieldOf(const Component& item) const { return hintValue(item.hint(), hintkey::DataField); }

    // An item with its own entry in the binding reads from that data set, any other from the
    // report's.
    AbstractDataSet* dataSetOf(const Component& item) const
    {
        return m_binding.dataSets.contains(&item) ? m_binding.dataSetOf(&item) : m_binding.dataSetOf(&m_report);
    }

    // Goes through the total labels of all bands, once a record. Each label has its own sum, which
    // runs through the whole report and is not reset at a page break. A count adds 1 even without
    // a field; a sum whose field is not found adds 0.
    void addTotals()
    {
        for (const Component& band : m_report.children())
            for (const Component& item : band.children())
                if (item.is(C::ZRTotalLabel)) {
                    AbstractDataSet* ds = dataSetOf(item);
                    platform::db::Field* f = ds ? ds->findField(fieldOf(item)) : nullptr;
                    const bool counting = item.identifier("Operation") == "zopCount";
                    m_totals[&item] += counting ? 1.0 : (f ? f->asFloat() : 0.0);
                }
    }

    // The order decides: system items and totals come first, then a bound parameter, then a field
    // when the Hint names both data set and field, and last the caption. System items other than
    // date and page number print the time, which is fixed for the run.
    QString itemText(const Component& item) const
    {
        if (item.is(C::ZRSystemLabel)) {
            const QByteArray what = item.identifier("SystemItem");
            if (what == "zsiDate")
                return m_now.date().toString(QStringLiteral("dd.MM.yyyy"));
            if (what == "zsiPageNumber" || what == "zsiPage")
                return QString::number(m_pages.size());
            return m_now.time().toString(QStringLiteral("hh:mm:ss"));
        }
        if (item.is(C::ZRTotalLabel)) {
            // A sum prints as its column shows the values it adds up.
            const double total = m_totals.value(&item);
            if (item.identifier("Operation") == "zopCount")
                return QString::number(qint64(total));
            AbstractDataSet* ds = dataSetOf(item);
            platform::db::Field* f = ds ? ds->findField(fieldOf(item)) : nullptr;
            return totalText(total, f ? f->displayFormat() : QString());
        }
        if (m_binding.parameterTexts.contains(&item))
            return m_binding.parameterTexts.value(&item);
        if (!hintValue(item.hint(), hintkey::DataSet).isEmpty() && !fieldOf(item).isEmpty())
            return fieldText(dataSetOf(item), fieldOf(item));
        return item.text("Caption");
    }

    // The text label's print event: plain letters and the page options.
    void place(const Component& item)
    {
        if (!textLabelPrints(printOption(item.hint()), int(m_pages.size()), m_recordNumber))
            return;
        QString text = stripTurkishLetters(itemText(item));
        const int width = int(item.integer("Width"));
        if (width > 0)
            text = text.left(width);
        const QByteArray align = item.identifier("Alignment");
        // Taken after the cut to width: "ABC" in a width of 10 leaves 7, so it moves 7 columns
        // when right-justified and 3 when centred. Without a width this is not positive and the
        // text stays at its left column.
        const int pad = width - int(text.size());
        int column = int(item.integer("Left")) + int(m_report.integer("Margins.Left"));
        if (align == "taRightJustify" && pad > 0)
            column += pad;
        else if (align == "taCenter" && pad > 0)
            column += pad / 2;
        put(int(item.integer("Top")), column, text);
    }

    // Lines count from the top of the page body, below the top margin's blank lines.
    void put(int lineInBand, int column, const QString& text)
    {
        QStringList& page = m_pages.back();
        const int line = m_topLines + m_line + lineInBand;
        while (page.size() <= line)
            page.append(QString());
        QString& target = page[line];
        // Blanks fill the line up to the end of the new text, so the replace below has columns to
        // overwrite. Where two items overlap, the later one wins.
        if (target.size() < column + text.size())
            target = target.leftJustified(column + int(text.size()), QLatin1Char(' '));
        target.replace(column, text.size(), text);
        if (m_width > 0)
            target.truncate(m_width);
    }

    const Component& m_report;
    const Binding& m_binding;
    QDateTime m_now;
    const Component* m_pageFooter = nullptr;
    int m_topLines = 0;
    int m_bodyLines = 66;
    int m_width = 80;
    bool m_invoice = false;
    // Body lines used so far on the current page, without the top margin.
    int m_line = 0;
    int m_recordNumber = 0;
    QHash<const Component*, double> m_totals;
    std::vector<QStringList> m_pages;
};

QByteArray pageBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        // Trailing blanks are not sent, but an empty line still gives its CR LF, so the lines
        // below it keep their place.
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1).isSpace())
            --end;
        bytes += line.left(end).toLatin1();
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

TextEscapes textEscapes(int pageWidthColumns, int pageHeightLines)
{
    TextEscapes e;
    e.reset = QByteArray("\x1B@", 2);
    // The literal is split because C is a hex digit and would otherwise be read as part of the \x
    // escape.
    e.start = QByteArray("\x1B" "C", 2) + char(pageHeightLines & 0xFF);
    e.end = QByteArray("\x0C", 1);
    if (pageWidthColumns > 150) {
        e.start += char(15);
        e.end = QByteArray(1, char(18)) + e.end;
    }
    return e;
}

std::vector<QStringList> layOutTextReport(const Component& report, const Binding& binding, ReportHost* host,
                                          const QDateTime& now)
{
    (void)host;
    return TextPass(report, binding, now).run();
}

QByteArray textDesignBytes(const std::vector<const Component*>& reports, const Binding& binding, ReportHost* host,
                           const QDateTime& now)
{
    if (reports.empty())
        return {};
    const TextEscapes escapes =
        textEscapes(int(reports.front()->integer("Width")), int(reports.front()->integer("Height")));
    QByteArray bytes = escapes.reset + escapes.start;
    // Kept across reports, so a form feed also separates the last page of one report from the
    // first of the next. Three pages get two here, and the end bytes eject the third.
    bool first = true;
    for (const Component* report : reports)
        for (const QStringList& page : layOutTextReport(*report, binding, host, now)) {
            if (!first)
                bytes += '\x0C';
            first = false;
            bytes += pageBytes(page);
        }
    return bytes + escapes.end;
}

} // namespace kurs::reports::engine
