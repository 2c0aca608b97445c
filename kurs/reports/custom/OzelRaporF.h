#pragma once
// The custom report runner: previews or prints a ".rap" layout of the designer
// program, or a merged list of up to four of them, over the program's data
// sets. A layout's data table names are answered by the runner's data-set
// lookup (the data sets of the forms that are open); the pages come out as the
// engine's display lists, so preview, printer and PDF are the report outputs'.
// Callers create a runner, call one load operation and free it.
#include <array>
#include <functional>
#include <optional>
#include <QObject>
#include <QString>
#include <vector>

#include "kurs/reports/custom/OzelRaporDuzeni.h"
#include "kurs/reports/engine/DisplayList.h"

class QWidget;

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::reports::custom {

inline const QString kRaporBasligi = QStringLiteral("Baskı Önizleme");
inline const QString kDosyaBulunamadi = QStringLiteral("Özel rapor dosyası bulunamadı");
inline const QString kUyumsuzRapor =
    QStringLiteral("Belirtilen rapor dosyası ile üzerinde bulunduğu rapor veya form uyumsuz.\nLütfen rapor "
                   "tasarımınızı kontrol ediniz");

// What runners share for the program's lifetime: the caller's paper offsets
// (millimetres; reset when a runner is created), the merged list being loaded
// and the error flag (cleared when a runner closes).
struct OzelRaporDurumu {
    double solBosluk = 0; // left offset, mm
    double ustBosluk = 0; // top offset, mm
    bool listeModu = false;
    QString listeDizini;
    bool hata = false;
};
OzelRaporDurumu& ozelRaporDurumu();

// The data set of a layout's data table name; null when it names none now.
// May throw: the runner then tells that the layout does not fit the form.
using VeriKumesiBulucu = std::function<platform::db::AbstractDataSet*(const QString& tabloAdi)>;
// Installs the lookup (nullptr: the program's own, over the shared data
// module and the forms that are open); returns the previous one.
VeriKumesiBulucu setVeriKumesiBulucu(VeriKumesiBulucu bulucu);
// Black-and-white printing (the main form's stored "RENKLER"); off until set.
using SiyahBeyazSorgusu = std::function<bool()>;
SiyahBeyazSorgusu setSiyahBeyazSorgusu(SiyahBeyazSorgusu sorgu);

class TOzelRaporF : public QObject {
    Q_OBJECT
  public:
    static constexpr int kRaporSayisi = 4;

    // Resets the shared offsets: the caller sets them afterwards.
    explicit TOzelRaporF(QWidget* parent = nullptr);
    ~TOzelRaporF() override;

    // --- the operations callers use
    // Preview of a layout or a merged list (".orb"/".brp").
    void Yukle(const QString& dosya);
    // Print of a layout or a merged list on the default printer.
    void YukleYaz(const QString& dosya);
    // Loads a layout or a merged list ready for output. False (and the error
    // flag set) when nothing can be output; a missing or unreadable file is
    // told to the user in Turkish first.
    bool RaporYukle(const QString& dosya);
    // Outputs of what RaporYukle loaded: printer, modal preview, PDF file.
    void Yazdir();
    void Onizle();
    bool PdfKaydet(const QString& dosya);
    // The loaded reports laid out, in composite order.
    std::vector<engine::DisplayPage> Sayfalar() const;

    // --- the steps
    // Loads a layout into report 1 (the composite's single report).
    bool Yukle1(const QString& dosya);
    // Loads one layout into report 0..3; false when it cannot print.
    bool YukleGenel(const QString& dosya, int rapor);
    // The data set bound to a data table name; null when none.
    platform::db::AbstractDataSet* DataSetBul(const QString& tabloAdi);
    // The field name of a data field entry "FIELD-Caption"; "HATA" when the
    // entry holds no hyphen, so that such an item prints nothing.
    static QString AlanBul(const QString& bilgi);

    QString RaporBasligi() const { return kRaporBasligi; }
    // Closes the runner: clears the shared error flag and the loaded reports.
    void Kapat();

  private:
    bool birlesikListeYukle(const QString& listeDosyasi);
    bool yukleVeHazirla(const QString& dosya);
    QString yolCoz(const QString& dosya) const;

    QWidget* m_parent;
    // Reports 1 to 4 as loaded; the composite prints them in m_sira order.
    std::array<std::optional<BagliRapor>, kRaporSayisi> m_raporlar;
    std::vector<int> m_sira;
};

} // namespace kurs::reports::custom
