/*
 * Imports the rows of a spreadsheet into the student or the debt table, one post per row. Aktar
 * opens the sheet, drops the empty rows at its end and prepares the target data set. Each row then
 * passes the same steps: empty test, repeated ID number, look-up of an existing student, edit or
 * append, cell transfer, debt check and post. A row refused at one of these steps is cancelled if
 * it was open, counted and listed, and the loop goes on with the next. yerlesimHatasi checks a
 * layout beforehand and sonucOzeti words the counts.
 */
#include "kurs/import/AktarimDongusu.h"

#include <cmath>
#include <optional>
#include <QHash>
#include <stdexcept>

#include "kurs/components/services/VnExcel.h"
#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/OgrenciKurallari.h"
#include "kurs/import/HucreAktarimi.h"
#include "platform/db/DataSet.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/Statement.h"
#include "platform/sheet/SheetFile.h"
#include "platform/sheet/Workbook.h"
#include "platform/text/Utf8.h"

namespace kurs::import {

namespace sheet = platform::sheet;
using platform::db::DataSet;
using platform::db::Statement;

namespace {

using platform::text::U;

// One marked field and the column it is read from.
struct Eslesme {
    QString alan;
    // Kept beside the number because the error list names the column by its letter.
    QString harf;
    int sutun = 0;
};

// Keeps the marked lines in their layout order, which is also the order in which a row's cells are
// transferred.
QList<Eslesme> eslesmeler(const QList<YerlesimSatiri>& yerlesim)
{
    QList<Eslesme> out;
    for (const YerlesimSatiri& s : yerlesim)
        if (s.aktar)
            out.append({s.alanAdi, s.excelAlani.trimmed().toUpper(), sutunNumarasi(s.excelAlani)});
    return out;
}

QString satirBasi(int satir)
{
    // Row 5 gives "5." followed by the translated "Satir : ".
    return QString::number(satir) + QLatin1Char('.') + kurs::data::MesajCevir(QStringLiteral("Satir : "));
}

// A key typed into a sheet: a whole number above 0, else nothing.
std::optional<qint64> tamAnahtar(const platform::db::Field& f)
{
    if (f.isNull())
        return std::nullopt;
    const double d = f.asFloat();
    // The negated comparison also refuses NaN. 12.5 fails the floor test; the upper limit lies
    // below 2^53, where a double still holds every whole number exactly, so the conversion loses
    // nothing.
    if (!(d > 0) || d != std::floor(d) || d > 9e15)
        return std::nullopt;
    return qint64(d);
}

// Closes the result after the first fetch so that the same statement can run again for the next
// row.
bool anahtarVar(Statement& q, qint64 anahtar)
{
    q.setParam(0, anahtar);
    q.execute();
    const bool var = q.fetch();
    q.close();
    return var;
}

// The reasons a debt row cannot be posted: its codes, and its owner that
// must exist.
class BorcDenetimi {
  public:
    // The two statements get their SQL once per import; a row only sets the parameter.
    explicit BorcDenetimi(kurs::data::TD_Genel& m) : m_ogrenci(m.Kurs_Tr), m_cari(m.Kurs_Tr)
    {
        m_ogrenci.setSql(QStringLiteral("SELECT 1 FROM OGRENCI WHERE BLOGRKODU = ?"));
        m_cari.setSql(QStringLiteral("SELECT 1 FROM CARI WHERE BLCRKODU = ?"));
    }

    // Returns the first problem found, or an empty text when the row can be posted. It reads the
    // data set, so the cells must have been transferred before the call.
    QString sorun(const DataSet& ds)
    {
        // Case and outer blanks are ignored for the comparison; the field keeps its value as
        // transferred.
        const QString kartTipi = ds.field(QStringLiteral("KARTTIPI"))->asString().trimmed().toUpper();
        if (kartTipi != QStringLiteral("CARI") && kartTipi != QStringLiteral("KURSIYER") &&
            kartTipi != QStringLiteral("KASA"))
            return U("Kart tipi CARI, KURSIYER ya da KASA olmalıdır.");
        const QString tutarTuru = ds.field(QStringLiteral("TUTARTURU"))->asString().trimmed();
        if (tutarTuru != QStringLiteral("0") && tutarTuru != QStringLiteral("1"))
            return U("Tutar türü 1 (borç) ya da 0 (alacak) olmalıdır.");
        // Zero and negative amounts fail here as well as an empty one.
        if (!(ds.field(QStringLiteral("TUTAR"))->asFloat() > 0))
            return U("Tutar girilmemiş.");
        const QString odedi = ds.field(QStringLiteral("ODEDI"))->asString().trimmed();
        // An empty paid state is accepted.
        if (!odedi.isEmpty() && odedi != QStringLiteral("0") && odedi != QStringLiteral("1"))
            return U("Ödendi durumu 0 ya da 1 olmalıdır.");
        // A cash row names no owner, so it leaves before the key is examined; the two other types
        // need an existing record.
        if (kartTipi == QStringLiteral("KASA"))
            return {};
        const auto* kodAlani = ds.field(QStringLiteral("BLCARIKODU"));
        const auto kod = tamAnahtar(*kodAlani);
        if (!kod)
            return U("Cari veya öğrenci kodu tam sayı olmalıdır : ") + kodAlani->asString();
        if (kartTipi == QStringLiteral("KURSIYER") && !anahtarVar(m_ogrenci, *kod))
            return U("Bu kodda öğrenci bulunamadı : ") + QString::number(*kod);
        if (kartTipi == QStringLiteral("CARI") && !anahtarVar(m_cari, *kod))
            return U("Bu kodda cari kart bulunamadı : ") + QString::number(*kod);
        return {};
    }

  private:
    Statement m_ogrenci;
    Statement m_cari;
};

// The engine's message on one line of the error list.
QString tekSatir(const char* ileti)
{
    // Empty lines are dropped and the rest joined with blanks, which keeps one problem on one line
    // of the list.
    return QString::fromUtf8(ileti).split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

void vazgec(DataSet& ds)
{
    // A failed step may have left the edit state already, so the state is asked before cancelling.
    if (ds.isEditing())
        ds.cancel();
}

} // namespace

// Returns one line per faulty mapping, or an empty text when the layout can be used. Unmarked
// lines are not examined, and a forbidden field is reported without looking at its column.
QString yerlesimHatasi(const QList<YerlesimSatiri>& yerlesim)
{
    QStringList sorunlar;
    for (const YerlesimSatiri& s : yerlesim) {
        if (!s.aktar)
            continue;
        if (hedefOlamaz(s.alanAdi))
            sorunlar << s.alanAdi + U(" alanına aktarım yapılamaz.");
        else if (sutunNumarasi(s.excelAlani) == 0)
            sorunlar << s.alanAdi + U(" alanının Excel sütunu geçersiz : \"") + s.excelAlani + QLatin1Char('"');
    }
    return sorunlar.join(QLatin1Char('\n'));
}

QString sonucOzeti(const AktarimSonucu& sonuc)
{
    QString ozet = U("Kaydedilen : %1, Güncellenen : %2, Reddedilen : %3")
                       .arg(sonuc.eklenen)
                       .arg(sonuc.guncellenen)
                       .arg(sonuc.reddedilen);
    // Skipped rows are mentioned when there are some; the other three counts are shown even at 0.
    if (sonuc.atlanan > 0)
        ozet += U(", Atlanan : %1").arg(sonuc.atlanan);
    return ozet;
}

AktarimSonucu Aktar(kurs::data::TD_Genel& m, const AktarimAyarlari& ayarlar, AktarimIlerlemesi* ilerleme)
{
    const bool ogrenci = ayarlar.tur == AktarimTuru::Ogrenci;
    // The right is asked before the workbook is opened, and for debts only.
    if (!ogrenci && !kurs::data::rightsChecker().YetkiKontrol(kurs::data::YetkiEkle,
                                                             QStringLiteral("OGR_KAYIT_ODEMEEKLE")))
        throw platform::db::SilentAbort();

    kurs::components::TVnExcel excel;
    excel.setExcelTuru(ayarlar.openOffice ? kurs::components::OOExcel : kurs::components::MSExcel);
    excel.setDosyaAdi(ayarlar.dosya);
    excel.setSayfaNo(ayarlar.sayfa);
    excel.setActive(true);
    // Sheets are numbered from 1 in the settings; at() throws for a number outside the workbook.
    // sayfa refers into the workbook held by excel, which therefore has to live as long as the
    // loop.
    const sheet::Sheet& sayfa = excel.workbook()->sheets.at(std::size_t(ayarlar.sayfa - 1));
    const int ilkSatir = ayarlar.baslikVar ? 2 : 1;
    const auto kullanilan = sayfa.usedRange();
    const QList<Eslesme> alanlar = eslesmeler(ayarlar.yerlesim);
    // Looks at the mapped columns alone: a row with text in other columns counts as empty, and
    // without a mapped field every row does.
    const auto satirBos = [&](int satir) {
        for (const Eslesme& e : alanlar)
            if (!HucreBos(sayfa.cell(satir, e.sutun)))
                return false;
        return true;
    };
    // Empty rows after the last filled one are the sheet's margin, not rows to list.
    int sonSatir = kullanilan ? kullanilan->lastRow : 0;
    // With a header, a used range down to row 10 and the last mapped value in row 7, sonSatir
    // becomes 7 and the progress starts with 7 - 2 + 1 = 6 rows.
    while (sonSatir >= ilkSatir && satirBos(sonSatir))
        --sonSatir;

    AktarimSonucu sonuc;
    // Told before the early return, so an empty sheet reports 0 rows.
    if (ilerleme)
        ilerleme->basla(std::max(0, sonSatir - ilkSatir + 1));
    if (sonSatir < ilkSatir)
        return sonuc;

    // The student rules would load each imported student's movements,
    // invoices, enrolments and interviews after its post; they follow the
    // last one once, at the end.
    std::optional<kurs::data::OgrenciDetaylariErtele> detaylar;
    if (ogrenci)
        detaylar.emplace(m);
    DataSet& hedef = ogrenci ? m.Ogrenci_Ds : m.Odeme_Ds;
    const QString tablo = ogrenci ? QStringLiteral("OGRENCI") : QStringLiteral("ODEME");
    // Rows are added to an empty view; an update opens its own student.
    kurs::data::TabloAc(hedef, tablo, QStringLiteral("1=0"));

    int kimlikSutunu = 0;
    // Doesn't ask whether the line is marked: the ID column can identify a student even when it is
    // not itself transferred.
    for (const YerlesimSatiri& s : ayarlar.yerlesim)
        if (s.alanAdi == QStringLiteral("VATRAPONO"))
            kimlikSutunu = sutunNumarasi(s.excelAlani);
    const bool kimlikOku = ogrenci && kimlikSutunu > 0;
    // Looking up existing students is optional, while repeated numbers within the sheet are
    // refused whenever the ID column is known.
    const bool kimlikAra = kimlikOku && ayarlar.kayitKontrolu;
    QHash<QString, int> sayfadakiKimlikler; // ID number -> the first row that had it
    Statement kimlikSorgusu(m.Kurs_Tr);
    kimlikSorgusu.setSql(QStringLiteral("SELECT BLOGRKODU FROM OGRENCI WHERE VATRAPONO = ?"));
    std::optional<BorcDenetimi> borcDenetimi;
    if (!ogrenci)
        borcDenetimi.emplace(m);

    for (int satir = ilkSatir; satir <= sonSatir; ++satir) {
        if (ilerleme)
            ilerleme->ilerle(satir - ilkSatir + 1);
        if (satirBos(satir)) {
            // An empty row between filled ones is counted apart from the refused ones, though it
            // is listed too.
            ++sonuc.atlanan;
            sonuc.hatalar << satirBasi(satir) + U("Boş satır, aktarılmadı.");
            continue;
        }
        bool guncelleme = false;
        // An empty ID names nobody: the row is a new student.
        const QString kimlik =
            kimlikOku ? sheet::displayText(sayfa.cell(satir, kimlikSutunu)).trimmed() : QString();
        if (!kimlik.isEmpty()) {
            // A second row of one number would overwrite (or double) the first person.
            if (const auto onceki = sayfadakiKimlikler.constFind(kimlik); onceki != sayfadakiKimlikler.cend()) {
                ++sonuc.reddedilen;
                sonuc.hatalar << satirBasi(satir) +
                                     U("Bu kimlik numarası sayfanın %1. satırında da var, aktarılmadı : ")
                                         .arg(onceki.value()) +
                                     kimlik;
                continue;
            }
            // Noted before the row's outcome is known: if this row fails later, a second row with
            // its number is still refused.
            sayfadakiKimlikler.insert(kimlik, satir);
        }
        // 0 stands for "not found" and leads to a new record.
        qint64 bulunan = 0;
        if (kimlikAra && !kimlik.isEmpty()) {
            // A look-up the database refuses refuses this row alone, as a failed post does.
            try {
                kimlikSorgusu.setParam(0, kimlik);
                kimlikSorgusu.execute();
                // Takes the first match; further students with the same number are not looked at.
                if (kimlikSorgusu.fetch())
                    bulunan = kimlikSorgusu.value(0).toLongLong();
                kimlikSorgusu.close();
            } catch (const std::exception& hata) {
                kimlikSorgusu.close();
                ++sonuc.reddedilen;
                sonuc.hatalar << satirBasi(satir) + U("Kayıt aranamadı : ") + tekSatir(hata.what());
                continue;
            }
        }
        try {
            if (bulunan > 0) {
                kurs::data::TabloAc(hedef, tablo, QStringLiteral("BLOGRKODU=%1").arg(bulunan));
                // The student may have gone since the look-up; the opened view is then empty and
                // the row is appended as a new one.
                guncelleme = !hedef.isEmpty();
            }
            if (guncelleme)
                hedef.edit();
            else
                hedef.append();
        } catch (const platform::db::SilentAbort&) {
            // The exception brings no text for the list, so a fixed one is used.
            vazgec(hedef);
            ++sonuc.reddedilen;
            sonuc.hatalar << satirBasi(satir) + U("Kayıt açılamadı.");
            continue;
        }
        bool kaydedilemez = false;
        // A bad cell doesn't end the loop, so one pass lists the problems of all mapped cells in
        // the row.
        for (const Eslesme& e : alanlar) {
            try {
                platform::db::Field* alan = hedef.findField(e.alan);
                // Thrown into the handler below so that an unknown field is listed like a bad
                // cell; by itself it doesn't stop the row.
                if (!alan)
                    throw std::runtime_error(U("Alan bulunamadı.").toStdString());
                HucreAktar(*alan, sayfa.cell(satir, e.sutun));
            } catch (const std::exception& hata) {
                // One SatirKaydedilemez is enough to refuse the row, and later cells can't clear
                // the flag. Other errors are listed while the row goes on to the post.
                kaydedilemez = kaydedilemez || dynamic_cast<const SatirKaydedilemez*>(&hata) != nullptr;
                sonuc.hatalar << satirBasi(satir) + e.harf + QLatin1Char(' ') + QString::fromUtf8(hata.what());
            }
        }
        if (kaydedilemez) {
            vazgec(hedef);
            ++sonuc.reddedilen;
            continue;
        }
        if (borcDenetimi) {
            // Runs on the filled but unposted record, so a refusal leaves nothing in the table.
            if (const QString sorun = borcDenetimi->sorun(hedef); !sorun.isEmpty()) {
                vazgec(hedef);
                ++sonuc.reddedilen;
                sonuc.hatalar << satirBasi(satir) + sorun;
                continue;
            }
        }
        try {
            hedef.post();
            // Reached after a successful post; the condition selects which of the two counters is
            // raised.
            ++(guncelleme ? sonuc.guncellenen : sonuc.eklenen);
        } catch (const platform::db::SilentAbort&) {
            vazgec(hedef);
            ++sonuc.reddedilen;
            sonuc.hatalar << satirBasi(satir) + U("Kayıt kaydedilemedi.");
        } catch (const std::exception& hata) {
            // Without the cancel the next row would start on a record still being edited.
            vazgec(hedef);
            ++sonuc.reddedilen;
            sonuc.hatalar << satirBasi(satir) + U("Kayıt kaydedilemedi : ") + tekSatir(hata.what());
        }
    }
    // Loads the postponed details once, for the last student, after the final post.
    if (detaylar)
        detaylar->bitir();
    return sonuc;
}

} // namespace kurs::import
