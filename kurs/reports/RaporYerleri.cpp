/*
 * Reads and writes place files and finds the files that belong to a place. Reading goes from bytes
 * to lines to PlaceSettings, and writing takes the same steps backwards, so the parsing and the
 * line-building functions must agree on the format. The functions on lines touch no disk; only
 * readPlaceFile, writePlaceFile and reportPlace deal with the installation's files. The built-in
 * list of places supplies the shipped default design of each place it names.
 */
#include "kurs/reports/RaporYerleri.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "kurs/reports/design/DesignPaths.h"
#include "platform/files/AtomicFile.h"
#include "platform/text/Cp1254.h"

namespace kurs::reports {

using platform::files::InstallRoot;

QStringList placeFileLines(const QByteArray& bytes)
{
    const QString text = platform::text::fromCp1254(bytes);
    QStringList lines;
    // `start` is the first character of the line being read. For "A\r\nB" the CR at 1 ends "A",
    // the LF at 2 is skipped, `start` becomes 3, and "B" is added after the loop. Empty lines
    // between two breaks are kept.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // After a closing line break `start` equals the text's size, so no empty last line is added.
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

QStringList readPlaceFile(const QString& placeFile)
{
    QFile file(placeFile);
    // A missing, an unreadable and an empty file all give an empty list, which ResolveReport takes
    // as a place without settings.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return placeFileLines(file.readAll());
}

bool placeAsksForChoice(const QStringList& lines)
{
    // Joining with a line break keeps the end of one line and the start of the next from forming
    // the marker together. The search is case-sensitive and also finds the marker in the middle of
    // a line.
    return lines.join(QStringLiteral("\r\n")).contains(kRaporSecenekleriniGoster);
}

std::optional<QString> placeDefaultDesign(const QStringList& lines)
{
    // The first marked line decides, even when others follow. A line that is just "[def]" gives an
    // empty file name, not nullopt.
    for (const QString& line : lines)
        if (line.startsWith(kVarsayilanIsareti))
            return parseDesignLine(line).file;
    return std::nullopt;
}

std::optional<QString> placeValue(const QStringList& lines, const QString& name)
{
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The name must match exactly, with its "[*]" and its case. "[*]COPY=3" has its "=" at 7,
        // so the name is "[*]COPY" and the value "3". Later "=" signs stay in the value, and a
        // line without one is passed over.
        if (equals >= 0 && QStringView(line).left(equals) == name)
            return line.mid(equals + 1);
    }
    return std::nullopt;
}

int placeCopies(const QStringList& lines)
{
    bool ok = false;
    // toInt fails on an empty string, so a missing line and an empty value both end at 1 copy.
    const int copies = placeValue(lines, kKopyaAnahtari).value_or(QString()).toInt(&ok);
    return ok ? copies : 1;
}

PlaceDesign parseDesignLine(const QString& line)
{
    PlaceDesign design;
    QString rest = line;
    if (rest.startsWith(kVarsayilanIsareti)) {
        design.isDefault = true;
        rest.remove(0, kVarsayilanIsareti.size());
    }
    // The marker has to be off before the bar is looked for, or it would become part of the file
    // name. "[def]D:/R/Liste.arp|Kisa|Yeni" gives the file "D:/R/Liste.arp" and the description
    // "Kisa|Yeni", since only the first bar divides.
    const qsizetype bar = rest.indexOf(QLatin1Char('|'));
    design.file = bar < 0 ? rest : rest.left(bar);
    design.description = bar < 0 ? QString() : rest.mid(bar + 1);
    return design;
}

QString designLine(const PlaceDesign& design)
{
    // The bar is written even without a description. parseDesignLine gives the same design back as
    // long as the file name holds no bar and neither text holds a line break.
    return (design.isDefault ? kVarsayilanIsareti : QString()) + design.file + QLatin1Char('|') +
           design.description;
}

QList<PlaceDesign> placeDesigns(const QStringList& lines)
{
    QList<PlaceDesign> designs;
    for (const QString& line : lines)
        if (!line.startsWith(kAyarIsareti))
            designs << parseDesignLine(line);
    return designs;
}

PlaceSettings readPlaceSettings(const QStringList& lines)
{
    // Each value is searched for in the whole list by itself, so the order of the setting lines
    // does not matter; only the designs keep theirs.
    PlaceSettings settings;
    settings.designs = placeDesigns(lines);
    settings.askForChoice = placeAsksForChoice(lines);
    settings.printer = placeValue(lines, kYaziciAnahtari).value_or(QString());
    settings.copies = placeCopies(lines);
    return settings;
}

QStringList placeSettingsLines(const PlaceSettings& settings)
{
    QStringList lines;
    for (const PlaceDesign& design : settings.designs)
        lines << designLine(design);
    if (settings.askForChoice)
        lines << kRaporSecenekleriniGoster;
    // These two lines are written even for an empty printer and a single copy, so a saved place
    // file is never empty.
    lines << kYaziciAnahtari + QLatin1Char('=') + settings.printer;
    lines << kKopyaAnahtari + QLatin1Char('=') + QString::number(settings.copies);
    return lines;
}

QByteArray placeFileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += platform::text::toCp1254(line) + "\r\n";
    return bytes;
}

bool writePlaceFile(const QString& placeFile, const PlaceSettings& settings)
{
    // mkpath also succeeds when the folder is already there. The atomic write puts its file in
    // this folder, so the folder has to come first.
    if (!QDir().mkpath(QFileInfo(placeFile).absolutePath()))
        return false;
    return platform::files::writeFileAtomically(placeFile, placeFileBytes(placeSettingsLines(settings)));
}

// ------------------------------------------------------------------ the program's places

const QStringList& RaporAyarlari()
{
    // Built once, at the first call. Each entry needs its "=", because raporAyariDosyasi does not
    // check for one, and a place name should appear once, because the first match wins.
    static const QStringList list = {
        QStringLiteral("K_OgrenciF_ToolButton19=OdemeListesi.arp"),
        QStringLiteral("K_OgrenciF_ToolButtonYaz=A_Sozlesme.arp"),
        QStringLiteral("K_OgrenciF_ToolButtonOzelYazdir=A_OgrenciKart.arp"),
        QStringLiteral("K_OgrenciF_ToolButtonBELGE=A_Sertifika.arp"),
        QStringLiteral("F_OgrenciF_ToolButtonYazdir=A_Kutuk.arp"),
        QStringLiteral("F_OgrenciF_ToolButtonOzelYaz=A_Kursiyer.arp"),
        QStringLiteral("F_OgrenciF_ToolButtonListeyaz=A_Telefon.arp"),
        QStringLiteral("F_OgrenciF_AdresYaz=A_Adres.arp"),
        QStringLiteral("F_OgrenciF_DogumYaz=A_DogYer.arp"),
        QStringLiteral("F_OgrenciF_ReferansYaz=A_Referans.arp"),
        QStringLiteral("F_OgrenciF_ToolButtonBELGE=A_Sertifika.arp"),
        QStringLiteral("F_OgrenciDersF_ToolButtonYazdir=A_Yoklama.arp"),
        QStringLiteral("F_OgrenciDersF_ToolButtonOzelYaz=A_OgrDers.arp"),
        QStringLiteral("F_OgrenciDersF_ToolButtonSINAVSONUC=OgrSinavSonuc.arp"),
        QStringLiteral("K_GrupF_ToolButtonYaz=A_Kontenjan.arp"),
        QStringLiteral("K_GrupF_ToolButtonYaz2=A_DersGrubu.arp"),
        QStringLiteral("K_OgretmenF_ToolButton2=A_DersPRG.arp"),
        QStringLiteral("A_OgretmenAraF_ToolButtonYazdir=A_DersPRG.arp"),
        QStringLiteral("F_OgretmenDersF_ToolButtonYazdir=OgretmenDers.arp"),
        QStringLiteral("F_CariKartlarF_ToolButtonYazdir=A_Cari.arp"),
        QStringLiteral("F_OgrenciBakiyeF_ToolButtonYazdir=A_GenelBakiye.arp"),
        QStringLiteral("F_OgrenciBakiyeF_ToolButton1=A_OgrBakiye.arp"),
        QStringLiteral("F_OgrenciBakiyeF_TaksitYaz=A_TaksitYaz.arp"),
        QStringLiteral("F_OgrenciBakiyeF_FaturaYaz=A_FaturaYaz.arp"),
        QStringLiteral("F_CariHarRapF_ToolButtonYazdir=A_CariHr.arp"),
        QStringLiteral("F_CariBakiyeF_ToolButtonYazdir=A_CariBakiye.arp"),
        QStringLiteral("F_IslemTuruF_ToolButtonYazdir=IslemTuru.arp"),
        QStringLiteral("F_KasaRapF_ToolButtonYazdir=A_KasaGun.arp"),
        QStringLiteral("F_KasaRapF_ToolButton1=A_KasaGenel.arp"),
        QStringLiteral("K_FaturaF_ToolButtonYaz=A_Fatura.arp"),
        QStringLiteral("K_FaturaF_ToolButtonYazYeni=A_FaturaYeni.arp"),
        QStringLiteral("K_GrupF_ToolButton4=A_OgrenciPRG.arp"),
        QStringLiteral("F_OgrenciF_ToolButtonSINAV=A_SGiris.arp"),
        QStringLiteral("K_OgrenciF_ToolButtonKAYIT=A_OgrenciKayitFormu.arp"),
        QStringLiteral("K_OgrenciF_ToolButtonMakbuz=Makbuz.arp"),
        QStringLiteral("K_DevamsizlikF_ToolButtonYazdir=DevamListe.Arp"),
        QStringLiteral("F_DevamsizlikF_ToolButtonYazdir=DevamDersListe.Arp"),
        QStringLiteral("F_DevamsizlikOgrF_ToolButtonYazdir=DevamOgrenciDers.Arp"),
        QStringLiteral("F_DevamsizlikOgrF_ToolButton5=DevamListe.Arp"),
        QStringLiteral("F_FaturaF_ToolButtonYAZDIR=A_Fatura.arp"),
        QStringLiteral("F_FaturaF_ToolButtonYazdirYeni=A_FaturaYeni.arp"),
        QStringLiteral("K_TopluFaturaF_ToolButtonYazdir=A_FaturaYeni.arp"),
        QStringLiteral("K_GrupF_ToolButtonTekyazdir=GrupKontenjan.arp"),
        // The shipped name holds a dotless "ı".
        QStringLiteral("K_GrupF_ToolButton3=Ogrenc\u0131KontenjanListesi.arp"),
        QStringLiteral("F_CariOgrenciBakiyeF_ToolButtonYazdir=A_CariOgrenciBakiye.arp"),
    };
    return list;
}

QString raporAyariDosyasi(const QString& placeName)
{
    for (const QString& line : RaporAyarlari()) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Case is ignored, so "k_grupf_toolbutton4" finds "A_OgrenciPRG.arp" as well.
        if (QStringView(line).left(equals).compare(placeName, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

QString reportPlaceName(const QString& formName, const QString& buttonName)
{
    return formName + QLatin1Char('_') + buttonName;
}

ReportPlace reportPlace(const InstallRoot& root, const QString& placeName)
{
    ReportPlace place;
    // The place name is used as the file name, so renaming a form or a button that supplies it
    // cuts the place off from its saved settings.
    place.placeFile = root.findFile(InstallRoot::Folder::Ini, placeName + QStringLiteral(".ini"));
    const QString designFile = raporAyariDosyasi(placeName);
    const QString stored = root.filePath(InstallRoot::Folder::DefaultDesigns, designFile);
    // A place that the list does not name has no file name to look up, so its path stays as
    // filePath built it.
    place.defaultDesign = designFile.isEmpty() ? stored : resolveDesignPath(stored, root);
    return place;
}

} // namespace kurs::reports
