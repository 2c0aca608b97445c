#pragma once
// "İstatistik Bilgileri": how many enrolments passed and failed one exam or
// the weighted result, per teacher, class, lesson or teacher and lesson (a
// horizontal bar chart of up to 16 groups a page, paged forwards and
// backwards, and a table of every group), or over all enrolments. The
// counts come from the queries of IstatistikHesabi; the paging from
// CubukSayfalayici.
#include <memory>
#include <optional>
#include <QList>

#include "kurs/statistics/CubukSayfalama.h"
#include "kurs/statistics/IstatistikHesabi.h"
#include "platform/ui/BaseDialog.h"

class QBarSet;
class QChart;
class QChartView;
class QCheckBox;
class QGroupBox;
class QHorizontalBarSeries;
class QBarCategoryAxis;
class QValueAxis;
class QPrinter;
class QToolButton;

namespace platform::db {
class MemoryTable;
}

namespace kurs::components {
class TVNFormHeader;
class TVNRXDBGrid;
} // namespace kurs::components

namespace kurs::lists {
class TRadioGrubu;
}

namespace kurs::statistics {

// The grouping the main menu chose before showing the form.
inline int IstatistikTuru = 0;

class TF_IstatistikF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TF_IstatistikF(QWidget* parent = nullptr);
    ~TF_IstatistikF() override;

    kurs::components::TVNFormHeader* VNFormHeader1;
    QToolButton* ToolButton3;  // "Geri" (F1)
    QToolButton* ToolButton2;  // "İleri" (F2)
    QToolButton* ToolButton11; // "Yazdır (F4)"
    QToolButton* ToolButtonTablo;
    QToolButton* ToolButtonKapat;
    kurs::lists::TRadioGrubu* RadioGroup2; // "Sınavlar"
    kurs::lists::TRadioGrubu* RadioGroup1; // "Kriterler", hidden
    QGroupBox* GroupISLEMLER;                 // "Ögrenci Durumu"
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5;
    QChartView* DBChart1;
    // The grouped chart's two bar sets and the overall chart's two.
    QBarSet* Series1; // "Başarısız"
    QBarSet* Series2; // "Başarılı"
    QBarSet* Series3; // "Başarılı", green
    QBarSet* Series4; // "Başarısız", red
    platform::db::MemoryTable* RxMemoryData1;
    kurs::components::TVNRXDBGrid* VNRXDBGrid1;

    Gruplama gruplama() const;
    // The exam choice or a state box changed: from the first page again.
    void RadioGroup2Click();
    void ToolButton1Click(); // first page and table
    void ToolButton2Click(); // "İleri"
    void ToolButton3Click(); // "Geri"
    void RadioGroup1Click(); // the overall chart
    void ToolButton11Click();
    // The chart on the printer's page.
    void GrafigiYaz(QPrinter& yazici);
    void ToolButtonTabloClick();

    // What the chart shows now, for the tests: the labels of the bars from
    // position 1 up, and the bottom axis.
    QStringList cubukEtiketleri() const;
    QList<int> basarililar() const;
    QList<int> basarisizlar() const;
    int eksenEnBuyuk() const;
    int eksenAdimi() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    void FormShow();
    OgrenciDurumu ogrenciDurumu() const;
    SinavOranlari oranlar() const;
    void serileriBosalt();
    void sayfayiCiz(const QList<Cubuk>& sayfa);
    void ekseniKur(int enBuyuk);
    void dugmeleriGuncelle();

    QHorizontalBarSeries* m_grupSerisi;
    QHorizontalBarSeries* m_genelSerisi;
    QBarCategoryAxis* m_solEksen;
    QValueAxis* m_altEksen;
    QList<TabloSatiri> m_tablo; // the groups of the pages and their counts
    std::optional<CubukSayfalayici> m_sayfalayici; // the group list, open while set
    int m_enBuyukSayi = 0;
    bool m_gosterildi = false;
};

} // namespace kurs::statistics
