#pragma once
// The group form's scratch database, with the group form counted as open so
// that the group rules apply in full, a writer of stored groups and the
// check that no two stored groups clash.
#include <memory>
#include <QWidget>

#include "kurs/courses/tests/GrupVeritabani.h"
#include "kurs/data/rules/GrupKurallari.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::lessonplan::testing {

using kurs::courses::testing::U;

class PlanVeritabani : public kurs::courses::testing::GrupVeritabani {
  protected:
    void SetUp() override
    {
        GrupVeritabani::SetUp();
        grupFormu = std::make_unique<QWidget>();
        grupFormu->setObjectName(kurs::data::kGrupFormuAdi);
        platform::ui::OpenFormRegistry::add(grupFormu.get());
    }
    void TearDown() override
    {
        platform::ui::OpenFormRegistry::remove(grupFormu.get());
        grupFormu.reset();
        for (auto* ds : {&modul->Grup_Ds, &modul->Dersler_Ds, &modul->SinifKodu_Ds})
            if (ds->isEditing())
                ds->cancel();
        GrupVeritabani::TearDown();
    }

    // A stored group of lesson 1; names as typed, apostrophes doubled here.
    void kayitliGrup(int anahtar, const char* grupAdi, const char* ogretmen, const char* sinif,
                     const char* tarih, const char* bas, const char* bit)
    {
        const auto q = [](const char* s) {
            return QStringLiteral("'%1'").arg(U(s).replace(QLatin1Char('\''), QStringLiteral("''")));
        };
        calistir({QStringLiteral(
                      "INSERT INTO GRUP (BLGRUPKODU, GRUPADI, DERSADI, OGRETMEN, SINIFADI, DERS_TARIHI, "
                      "BASLAMASAATI, BITISSAATI, KONTENJAN, BLDERSKODU, GUNU) "
                      "VALUES (%1, %2, 'Matematik', %3, %4, '%5', '%6', '%7', 10, 1, 0)")
                      .arg(anahtar)
                      .arg(q(grupAdi), q(ogretmen), q(sinif), QLatin1String(tarih), QLatin1String(bas),
                           QLatin1String(bit))});
    }

    // Pairs of stored groups on one date at overlapping hours with the same teacher or class.
    int cakisanCiftler()
    {
        return sayi("SELECT COUNT(*) FROM GRUP A JOIN GRUP B ON A.BLGRUPKODU < B.BLGRUPKODU "
                    "AND A.DERS_TARIHI = B.DERS_TARIHI "
                    "AND A.BASLAMASAATI < B.BITISSAATI AND B.BASLAMASAATI < A.BITISSAATI "
                    "AND (UPPER(A.OGRETMEN) = UPPER(B.OGRETMEN) OR UPPER(A.SINIFADI) = UPPER(B.SINIFADI))");
    }

    std::unique_ptr<QWidget> grupFormu;
};

} // namespace kurs::lessonplan::testing
