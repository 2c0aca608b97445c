#include "kurs/reports/VnRapor.h"

#include <QFile>

#include "platform/text/Cp1254.h"

namespace kurs::reports {

namespace {

QStringList settingsLines(const QString& settingsFile)
{
    QFile f(settingsFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = platform::text::fromCp1254(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

int optionValue(const QString& settingsFile, const QString& prefix, int defaultValue)
{
    for (const QString& line : settingsLines(settingsFile)) {
        if (!line.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int n = line.mid(prefix.size()).trimmed().toInt(&ok);
        return ok ? n : defaultValue;
    }
    return defaultValue;
}

} // namespace

TVnRapor::TVnRapor(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("VnRapor"));
}

TVnRapor::~TVnRapor() = default;

void TVnRapor::ResolveReport(const QString& settingsFile, const QString& defaultDesign, QString& result,
                             bool noChoice)
{
    result = defaultDesign;
    const QStringList lines = settingsLines(settingsFile);
    if (lines.isEmpty())
        return;
    if (lines.contains(QStringLiteral("[*]RAPORSECENEKLERINIGOSTER")) && !noChoice) {
        result = ChooseReport(settingsFile, defaultDesign);
        return;
    }
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("[def]"))) {
            const QString rest = line.mid(5);
            result =
                rest.left(rest.indexOf(QLatin1Char('|')) < 0 ? rest.size() : rest.indexOf(QLatin1Char('|')));
            return;
        }
    }
}

int TVnRapor::PrinterIndexFromIni(const QString& settingsFile) const
{
    return optionValue(settingsFile, QStringLiteral("[*]PRINTER="), -1);
}

int TVnRapor::CopiesFromIni(const QString& settingsFile) const
{
    return optionValue(settingsFile, QStringLiteral("[*]COPY="), 1);
}

bool TVnRapor::PrintReport(const QString&)
{
    return false;
}

bool TVnRapor::PreviewReport(const QString&)
{
    return false;
}

bool TVnRapor::MailReport(const QString&, const QString&)
{
    return false;
}

bool TVnRapor::SaveReportAsPdf(const QString&)
{
    return false;
}

bool TVnRapor::DesignReport(const QString&)
{
    return false;
}

void TVnRapor::ChooseReports(const QString&, const QString&) {}

QString TVnRapor::ChooseReport(const QString&, const QString& defaultDesign)
{
    return defaultDesign;
}

QSize TVnRapor::DbImageSize(const QString&)
{
    return {};
}

void setReportFieldCaption(QStringList& fieldList, const QString& fieldName, const QString& caption)
{
    for (QString& line : fieldList) {
        if (line.startsWith(QLatin1String("//")))
            continue;
        QStringList parts = line.split(QLatin1Char('|'));
        if (parts.size() < 7 || parts[4] != fieldName)
            continue;
        parts[5] = caption;
        line = parts.join(QLatin1Char('|'));
    }
}

QStringList defaultReportParameterList()
{
    return {QStringLiteral("PARABIRIMI|Para Birimi"), QStringLiteral("ARKAPLANRESMI|Arka Plan Resmi"),
            QStringLiteral("OGRFOTO|Öğrenci Fotoğraf")};
}

QStringList defaultReportFieldList()
{
    struct DataSet {
        const char* group;
        const char* groupCaption;
        const char* key;
        const char* caption;
        const char* fields; // "NAME=Caption;..."
    };
    static const DataSet dataSets[] = {
        {"GENEL", "Genel", "AYAR", "Genel Bilgiler",
         "KURSADIUZUN=Kurs Adı;KURSADIKISA=Kurs Kısa Adı;ADRES=Adres;BULUNDUGUIL=İl;BULUNDUGUILCE=İlçe;"
         "TEL=Telefon;FAX=Faks;WEB=Web Adresi;EMAIL=E-Posta;KURSMUDUR=Kurs Müdürü;KURSKODU=Kurs Kodu"},
        {"GENEL", "Genel", "SENET", "Senet", "TUTAR=Tutar;VADE=Vade;ACIKLAMA=Açıklama"},
        {"OGRENCI", "Öğrenci", "OGRENCILISTE", "Öğrenci Listesi",
         "BLOGRKODU=Öğrenci Kodu;NUMARA=Numara;ADI=Adı;SOYADI=Soyadı;KAYITTARIHI=Kayıt Tarihi;BOLUMU=Bölümü;"
         "SINIFI=Sınıfı;KURSTURU=Kurs Türü;OZELKODU=Özel Kodu;EVADRESI=Ev Adresi;EVTEL=Ev Telefonu;"
         "CEPTEL=Cep Telefonu;EMAIL=E-Posta;BABAADI=Baba Adı;DOGUMYERI=Doğum Yeri;DOGUMTARIHI=Doğum Tarihi;"
         "CINSIYET=Cinsiyet;ACIKLAMA=Açıklama"},
        {"OGRENCI", "Öğrenci", "OGRENCIRESIM", "Öğrenci Resmi", "RESIM=Resim"},
        {"OGRENCI", "Öğrenci", "OGRENCITOPLAM", "Öğrenci Toplamları", "TOPLAM=Toplam"},
        {"DERS", "Ders", "OGRDERS", "Öğrenci Dersleri", "DERSADI=Ders Adı;GRUPADI=Grup Adı;SONUC=Sonuç"},
        {"DERS", "Ders", "DERSLISTESI", "Ders Listesi", "DERSADI=Ders Adı;OGRETMEN=Öğretmen"},
        {"DERS", "Ders", "DERSPRG", "Ders Programı", "DERSADI=Ders Adı;GUN=Gün;SAAT=Saat"},
        {"YOKLAMA", "Yoklama", "YOKLAMA", "Yoklama", "ADI=Adı;SOYADI=Soyadı"},
        {"YOKLAMA", "Yoklama", "DEVAMSIZLIK", "Devamsızlık",
         "DERSTARIHI=Ders Tarihi;DEVAM_DURUMU=Devam Durumu"},
        {"OGRETMEN", "Öğretmen", "OGRETMENLISTE", "Öğretmen Listesi", "ADI=Adı;SOYADI=Soyadı"},
        {"CARI", "Cari", "ODEME", "Hareketler", "TARIH=Tarih;VADE=Vade;ACIKLAMA=Açıklama;TUTAR=Tutar"},
        {"CARI", "Cari", "TAKSITPLANI", "Taksit Planı", "VADE=Vade;TUTAR=Tutar"},
        {"CARI", "Cari", "CARILISTE", "Cari Listesi", "UNVANI=Ünvanı;ADI=Adı;SOYADI=Soyadı"},
        {"KASA", "Kasa", "KASAHR", "Kasa Hareketleri",
         "BLODEMEKODU=Kodu;BLCARIKODU=Cari Kodu;OZELKODU=Özel Kodu;TARIH=Tarih;VADE=Vade;EVRAKNO=Evrak No;"
         "ACIKLAMA=Açıklama;ISLEMTURU=İşlem Türü;TUTAR=Tutar;ADI=Adı;SOYADI=Soyadı;KARTTIPI=Kart Tipi;"
         "CARIOZELKODU=Cari Özel Kodu;CARIGRUBU=Cari Grubu;KURSIYERDONEMI=Kursiyer Dönemi;"
         "KAYITTARIHI=Kayıt Tarihi;UNVANI=Ünvanı;TUTARTURUSTR=Tutar Türü;ADISOYADI=Adı Soyadı;"
         "KASA_ADI=Kasa Adı"},
        {"KASA", "Kasa", "KASAHRALT", "Kasa Toplamları",
         "ALTTOPLAMBORC=Toplam Borç;ALTTOPLAMALACAK=Toplam Alacak;ALTTOPLAMBAKIYE=Toplam Bakiye;"
         "ALTTOPLAMBTR=Bakiye Türü"},
        {"FATURA", "Fatura", "FATURA", "Fatura", "FAT_NO=Fatura No;TARIH=Tarih;TOPLAM_TUTAR=Toplam Tutar"},
        {"ISLEMTURU", "İşlem Türü", "ISLEMTURU", "İşlem Türü", "ISLEMTURU=İşlem Türü;TUTAR=Tutar"},
    };
    QStringList out;
    QString lastGroup;
    for (const DataSet& d : dataSets) {
        const QString group = QString::fromUtf8(d.group);
        if (group != lastGroup) {
            if (!lastGroup.isEmpty())
                out << QString();
            out << QStringLiteral("// ") + group;
            lastGroup = group;
        }
        const QString prefix = group + QLatin1Char('|') + QString::fromUtf8(d.groupCaption) +
                               QLatin1Char('|') + QString::fromUtf8(d.key) + QLatin1Char('|') +
                               QString::fromUtf8(d.caption) + QLatin1Char('|');
        for (const QString& field : QString::fromUtf8(d.fields).split(QLatin1Char(';'))) {
            const qsizetype eq = field.indexOf(QLatin1Char('='));
            out << prefix + field.left(eq) + QLatin1Char('|') + field.mid(eq + 1) + QLatin1Char('|');
        }
    }
    return out;
}

} // namespace kurs::reports
