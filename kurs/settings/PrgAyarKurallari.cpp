#include "kurs/settings/PrgAyarKurallari.h"

#include <QDir>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "platform/files/IniFile.h"

namespace kurs::settings {

namespace {

const QChar kBackspace(0x08);
const QChar kEnter(0x0D);
const QChar kCtrlV(0x16);

bool rakam(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

const QString kBolum = QStringLiteral("K_PrgAyarF");

} // namespace

std::optional<QChar> yazilanKarakter(int key, Qt::KeyboardModifiers modifiers, const QString& text,
                                     bool yapistirma)
{
    if (yapistirma)
        return kCtrlV;
    switch (key) {
    case Qt::Key_Backspace:
        return kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return std::nullopt;
    default:
        break;
    }
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    if (ctrl && !alt && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(char16_t(key - Qt::Key_A + 1));
    if (!text.isEmpty())
        return text.at(0);
    return std::nullopt;
}

TusKarari sayisalAlanTusu(QChar karakter, int metinUzunlugu)
{
    return rakam(karakter) && metinUzunlugu <= 8 ? TusKarari::Kabul : TusKarari::BirakVeSec;
}

bool otoNoTusuKabul(QChar karakter)
{
    return karakter == kBackspace || karakter == kEnter || rakam(karakter);
}

int otoNoSayisi(const QString& metin)
{
    bool sayi = false;
    const int deger = metin.toInt(&sayi);
    return sayi ? deger : -1;
}

void numaraVeGeneratorAyarla(kurs::data::TD_Genel& d, const QString& kolon, const QString& generator,
                             int sayi)
{
    platform::db::DataSet& ayar = d.Ayar_Ds;
    const QVariant eski = ayar.fieldValue(kolon);
    ayar.edit();
    ayar.setFieldValue(kolon, sayi);
    ayar.post(); // its after-post rule commits

    platform::db::Statement& sql = *d.Personel_SQL;
    try {
        sql.close();
        sql.setSql(QStringLiteral("SET GENERATOR ") + generator + QStringLiteral(" TO ") +
                   QString::number(qint64(sayi) - 1));
        sql.execute();
        d.Kurs_Tr.commitRetaining();
        sql.close();
    } catch (...) {
        // The number and its generator go together: without the generator the
        // old number stays. The first error is the one to tell.
        try {
            sql.close();
            ayar.edit();
            ayar.setFieldValue(kolon, eski);
            ayar.post();
        } catch (...) {
            if (ayar.isEditing())
                ayar.cancel();
        }
        throw;
    }
}

kurs::components::TColor zorunluAlanSatirRengi(const QString& zorunluDrm)
{
    return zorunluDrm == QLatin1String("1") ? kurs::components::TColor(15903641)
                                            : kurs::components::colors::clWhite;
}

int zorunluDurumuTersi(int zorunluDrm)
{
    return zorunluDrm == 1 ? 0 : 1;
}

QString prgAyarDegerDosyasiAdi()
{
    return QStringLiteral("K_PrgAyarF.Degerler");
}

QString prgAyarDegerDosyasi()
{
    return kurs::data::IniDizini() + prgAyarDegerDosyasiAdi();
}

SinavBasliklari sinavBasliklariOku(const QString& dosya)
{
    const platform::files::IniFile ini(dosya);
    SinavBasliklari b;
    b.vize1 = ini.readString(kBolum, QStringLiteral("VIZE_1"), b.vize1);
    b.vize2 = ini.readString(kBolum, QStringLiteral("VIZE_2"), b.vize2);
    b.final = ini.readString(kBolum, QStringLiteral("FINAL"), b.final);
    return b;
}

bool sinavBasliklariYaz(const QString& dosya, const SinavBasliklari& basliklar)
{
    platform::files::IniFile ini(dosya);
    ini.writeString(kBolum, QStringLiteral("VIZE_1"), basliklar.vize1);
    ini.writeString(kBolum, QStringLiteral("VIZE_2"), basliklar.vize2);
    ini.writeString(kBolum, QStringLiteral("FINAL"), basliklar.final);
    return ini.save();
}

YedekAyarlari yedekAyarlariOku(const AnaFormDegerleri& depo)
{
    YedekAyarlari y;
    if (const QVariant v = depo.deger(QStringLiteral("OTOYEDEK")); v.isValid())
        y.otoYedek = v.toBool();
    if (const QVariant v = depo.deger(QStringLiteral("YEDEKTURU")); v.isValid())
        y.yedekTuru = v.toInt();
    if (const QVariant v = depo.deger(QStringLiteral("YEDEKDIZIN")); v.isValid())
        y.yedekDizin = v.toString();
    return y;
}

bool yedekAyarlariYaz(AnaFormDegerleri& depo, bool otoYedek, int yedekTuru, const QString& yedekDizin)
{
    depo.degerYaz(QStringLiteral("OTOYEDEK"), otoYedek);
    depo.degerYaz(QStringLiteral("YEDEKDIZIN"), yedekDizin);
    depo.degerYaz(QStringLiteral("YEDEKTURU"), yedekTuru);
    return depo.kaydet();
}

} // namespace kurs::settings
