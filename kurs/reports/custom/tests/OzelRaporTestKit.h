/*
 * Surrounds a custom report test with an installation of its own. SetUp points the program at the
 * temporary folder, swaps in a table finder and a program starter, and resets the shared report
 * state; TearDown undoes the swaps. In between, a test fills tablolar, builds a layout with bantAc
 * and kalem, saves it with raporYaz and runs it.
 */
#pragma once
// What the custom report tests share: an installation in a temporary folder,
// the scripted presenter, student rows in a memory table answered for
// "Öğrenci Bilgileri", and layouts written where a test wants them.
#include <gtest/gtest.h>

#include <memory>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/reports/custom/OzelRaporF.h"
#include "kurs/reports/custom/Plandeks.h"
#include "platform/db/MemoryTable.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "reportlayout/LayoutFile.h"

namespace kurs::reports::custom::testing {

inline const QString kOgrenci = QStringLiteral("Öğrenci Bilgileri");

// Students "AD<n>" "SOYAD<n>", n from 1.
inline std::unique_ptr<platform::db::MemoryTable> ogrenciler(int adet)
{
    auto t = std::make_unique<platform::db::MemoryTable>();
    t->addField(QStringLiteral("ADI"), platform::db::FieldType::String, 30);
    t->addField(QStringLiteral("SOYADI"), platform::db::FieldType::String, 30);
    t->open();
    for (int i = 1; i <= adet; ++i)
        t->appendRecord({QStringLiteral("AD%1").arg(i), QStringLiteral("SOYAD%1").arg(i)});
    // Appending moves the cursor, so the table is handed over standing on student 1.
    t->first();
    return t;
}

// The text goes into info for a data field, as in "ADI-Adı", and into caption for other kinds.
// Position and size keep the record's defaults.
inline reportlayout::ItemRecord kalem(reportlayout::Band bant, int tur, const QString& tablo,
                                      const QString& metin)
{
    reportlayout::ItemRecord k;
    k.parent = reportlayout::parentCodeOf(bant);
    k.kind = tur;
    k.dataTable = tablo;
    (tur == reportlayout::DataField ? k.info : k.caption) = metin;
    return k;
}

inline void bantAc(reportlayout::ReportLayout& d, reportlayout::Band bant, int yukseklik)
{
    d.page.bandPresent[static_cast<std::size_t>(bant)] = true;
    d.band(bant).height = yukseklik;
    d.band(bant).colour = 0x00FFFFFF;
}

class OzelRaporTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        platform::ui::testing::testApplication();
        ASSERT_TRUE(kok.isValid());
        // Must come before RaporDizini is used, so that the report folder is made inside the
        // temporary one.
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        QDir().mkpath(kurs::data::RaporDizini());
        oncekiBulucu = setVeriKumesiBulucu([this](const QString& tablo) -> platform::db::AbstractDataSet* {
            return tablolar.value(tablo, nullptr);
        });
        // Starts nothing: it notes the call as "program|arg1|arg2" in baslatilan and reports
        // success.
        oncekiBaslatici = setProgramBaslatici([this](const QString& program, const QStringList& argumanlar) {
            baslatilan.append(program + u'|' + argumanlar.join(u'|'));
            return true;
        });
        ozelRaporDurumu() = OzelRaporDurumu{};
    }
    void TearDown() override
    {
        setVeriKumesiBulucu(oncekiBulucu);
        setProgramBaslatici(oncekiBaslatici);
        // No earlier query was saved in SetUp, so this one is emptied instead of restored.
        setSiyahBeyazSorgusu({});
        ozelRaporDurumu() = OzelRaporDurumu{};
    }

    QString raporYaz(const QString& ad, const reportlayout::ReportLayout& d, const QString& klasor = {})
    {
        const QString yol = QDir(klasor.isEmpty() ? kurs::data::RaporDizini() : klasor).filePath(ad);
        reportlayout::writeLayout(yol, d);
        return yol;
    }

    QTemporaryDir kok;
    platform::ui::ScriptedDialogPresenter sunucu;
    // Declared after sunucu, which it refers to, and so destroyed before it.
    platform::ui::ScopedDialogPresenter sunucuKur{sunucu};
    QHash<QString, platform::db::AbstractDataSet*> tablolar;
    QStringList baslatilan;
    VeriKumesiBulucu oncekiBulucu;
    ProgramBaslatici oncekiBaslatici;
};

// Whether a file dialog opened with this filter shows the file at once: its
// first entry (the one the dialog starts with) has a pattern for the name.
inline bool ilkFiltredeGorunur(const QString& filtre, const QString& ad)
{
    // For "Rapor (*.RAP *.ORB);;Hepsi (*)" the first entry gives the patterns *.RAP and *.ORB.
    // Each must match the whole name, case included: A.RAP is shown, a.rap is not.
    const QString ilk = filtre.section(QStringLiteral(";;"), 0, 0);
    const QString desenler = ilk.section(u'(', 1).section(u')', 0, 0);
    for (const QString& desen : desenler.split(u' ', Qt::SkipEmptyParts))
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(desen)).match(ad).hasMatch())
            return true;
    return false;
}

} // namespace kurs::reports::custom::testing
