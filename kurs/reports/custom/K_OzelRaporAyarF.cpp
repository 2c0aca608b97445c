/*
 * A settings dialog that edits report file names and left and top margins held as KEY=VALUE lines.
 * Each line edit carries its own key, and the list of edits in creation order drives both filling
 * the form and writing it back, so no other table ties fields to keys. Four grid rows each join a
 * file field, two margin fields and two buttons through a shared row number. Saving writes the
 * file first and only then replaces the settings in memory and sets the OK result, so a failed
 * write leaves both the dialog and the old settings as they were.
 */
#include "kurs/reports/custom/K_OzelRaporAyarF.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/reports/custom/FormOrtak.h"
#include "kurs/reports/custom/OzelRaporAyarDosyasi.h"
#include "kurs/reports/custom/Plandeks.h"
#include "platform/uicore/DialogPresenter.h"
#include "reportlayout/LayoutPaths.h"

namespace kurs::reports::custom {

namespace {

// The dynamic property in which an edit keeps its settings key; edit() sets it, and loading and
// saving read it back through anahtarOf.
const char* const kHint = "Hint";

QString anahtarOf(const QLineEdit* e)
{
    return e->property(kHint).toString();
}

// The value of a key among KEY=VALUE lines; empty when absent.
QString degerOf(const QStringList& ayarlar, const QString& anahtar)
{
    // The "=" belongs to the prefix because some keys begin with others: "SOZLESME=" does not
    // match the line "SOZLESMESOL=5", while a bare "SOZLESME" would.
    const QString bas = anahtar + u'=';
    // The first matching line wins when a key occurs twice. The match is case-sensitive, and
    // everything after the first "=" is returned, further "=" signs included.
    for (const QString& satir : ayarlar)
        if (satir.startsWith(bas))
            return satir.mid(bas.size());
    return {};
}

} // namespace

// Delegates to the constructor below with the program-wide settings list and the settings file in
// the ini folder.
TK_OzelRaporAyarF::TK_OzelRaporAyarF(QWidget* parent)
    : TK_OzelRaporAyarF(kurs::data::appContext().OzelRaporDegerleri,
                        QDir(kurs::data::IniDizini()).filePath(kOzelRaporAyarDosyasi), parent)
{
}

TK_OzelRaporAyarF::TK_OzelRaporAyarF(QStringList& ayarlar, const QString& dosya, QWidget* parent)
    : BaseDialog(parent), m_ayarlar(ayarlar), m_dosya(dosya)
{
    setObjectName(QStringLiteral("K_OzelRaporAyarF"));
    build();
}

// Makes one field and registers it for loading and saving. An edit created without this method
// would be neither filled from the settings nor written to the file.
QLineEdit* TK_OzelRaporAyarF::edit(const char* ad, const QString& anahtar, const QString& varsayilan)
{
    auto* e = new QLineEdit(varsayilan, this);
    e->setObjectName(QLatin1String(ad));
    e->setProperty(kHint, anahtar);
    m_edits.push_back(e);
    return e;
}

void TK_OzelRaporAyarF::build()
{
    setPosition(Position::ScreenCenter);
    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QStringLiteral(" Özel Rapor ve Boşluk Ayarları"));

    // Created in the order the file is written.
    Edit1 = edit("Edit1", QStringLiteral("SOZLESME"), QStringLiteral("SOZLESME.RAP"));
    Edit2 = edit("Edit2", QStringLiteral("OGRENCIKARTI"), QStringLiteral("OGRENCIKARTI.RAP"));
    Edit12 = edit("Edit12", QStringLiteral("SOZLESMESOL"), QStringLiteral("0"));
    Edit14 = edit("Edit14", QStringLiteral("SOZLESMEUST"), QStringLiteral("0"));
    Edit22 = edit("Edit22", QStringLiteral("OGRENCIKARTISOL"), QStringLiteral("0"));
    Edit23 = edit("Edit23", QStringLiteral("OGRENCIKARTIUST"), QStringLiteral("0"));
    Edit3 = edit("Edit3", QStringLiteral("KUTUK"), QStringLiteral("KUTUK.RAP"));
    Edit4 = edit("Edit4", QStringLiteral("KUTUKSOL"), QStringLiteral("0"));
    Edit5 = edit("Edit5", QStringLiteral("KUTUKUST"), QStringLiteral("0"));
    Edit6 = edit("Edit6", QStringLiteral("OGRLISTE"), QStringLiteral("OGRLISTE.RAP"));
    Edit7 = edit("Edit7", QStringLiteral("OGRLISTESOL"), QStringLiteral("0"));
    Edit8 = edit("Edit8", QStringLiteral("OGRLISTEUST"), QStringLiteral("0"));

    auto* sayfalar = new QTabWidget(this);
    auto* sayfa = new QWidget;
    sayfalar->addTab(sayfa, QStringLiteral("Genel Yazıcı Çıktıları"));
    auto* izgara = new QGridLayout(sayfa);
    izgara->addWidget(new QLabel(QStringLiteral("Özel Rapor :")), 0, 1);
    izgara->addWidget(new QLabel(QStringLiteral("Sol (mm)")), 0, 4);
    izgara->addWidget(new QLabel(QStringLiteral("Üst(mm)")), 0, 5);
    struct Satir {
        QString baslik;
        QLineEdit* dosya;
        QLineEdit* sol;
        QLineEdit* ust;
    };
    // Each row takes its file, left and top field in that order. The edit numbers follow no
    // pattern, so the keys given above decide the pairing: Edit12 and Edit14 hold SOZLESMESOL and
    // SOZLESMEUST and so belong with Edit1.
    const Satir satirlar[] = {{QStringLiteral("Sözleşme Formu"), Edit1, Edit12, Edit14},
                              {QStringLiteral("Öğrenci Kartı"), Edit2, Edit22, Edit23},
                              {QStringLiteral("Kütük Defteri"), Edit3, Edit4, Edit5},
                              {QStringLiteral("Öğrenci Listesi"), Edit6, Edit7, Edit8}};
    // The tag is both the row's number and its grid row. It starts at 1 because row 0 holds the
    // column headings.
    int tag = 1;
    for (const Satir& s : satirlar) {
        s.dosya->setProperty("Tag", tag);
        auto* sec = new QPushButton(QStringLiteral("..."), sayfa);
        sec->setToolTip(QStringLiteral("Raporu Düzenle"));
        sec->setProperty("Tag", tag);
        // The tag is captured by value, so each button keeps its own row number while the loop
        // counts on.
        connect(sec, &QPushButton::clicked, this, [this, tag] { secClick(tag); });
        auto* duzenle = new QPushButton(QStringLiteral("Düzenle"), sayfa);
        duzenle->setProperty("Tag", tag);
        connect(duzenle, &QPushButton::clicked, this, [this, tag] { duzenleClick(tag); });
        secButonlari.push_back(sec);
        duzenleButonlari.push_back(duzenle);
        izgara->addWidget(new QLabel(s.baslik), tag, 0);
        // Adding an edit to the grid also moves it from the dialog to the tab page as its parent.
        izgara->addWidget(s.dosya, tag, 1);
        izgara->addWidget(sec, tag, 2);
        izgara->addWidget(duzenle, tag, 3);
        izgara->addWidget(s.sol, tag, 4);
        izgara->addWidget(s.ust, tag, 5);
        s.sol->setMaximumWidth(60);
        s.ust->setMaximumWidth(60);
        ++tag;
    }
    // The headings and four reports fill rows 0 to 4; the empty row 5 takes the spare height and
    // keeps them together at the top.
    izgara->setRowStretch(5, 1);

    Button1 = new QPushButton(QStringLiteral("Kaydet"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Vazgeç"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Save goes through a handler instead of a fixed button result, since the dialog must stay
    // open when writing fails.
    connect(Button1, &QPushButton::clicked, this, &TK_OzelRaporAyarF::Button1Click);
    setButtonResult(Button2, platform::ui::mrCancel);
    setCancelButton(Button2);

    auto* alt = new QHBoxLayout;
    alt->addWidget(new QLabel(raporDiziniSatiri(), this), 1);
    alt->addWidget(Button1);
    alt->addWidget(Button2);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 6);
    ana->addWidget(VNFormHeader1);
    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(8, 4, 8, 0);
    govde->addWidget(sayfalar, 1);
    govde->addLayout(alt);
    ana->addLayout(govde, 1);
    resize(620, 300);

    // Runs once all edits exist. A missing key or an empty value keeps the default given at
    // creation, so a line "KUTUKSOL=" still shows 0.
    for (QLineEdit* e : m_edits)
        if (const QString deger = degerOf(m_ayarlar, anahtarOf(e)); !deger.isEmpty())
            e->setText(deger);
}

void TK_OzelRaporAyarF::showEvent(QShowEvent* event)
{
    anaFormBasliginiAl(this);
    BaseDialog::showEvent(event);
}

// Finds a row's file field. Margin edits have no Tag property, which reads as 0 and so never
// matches rows 1 to 4. Callers use the result unchecked, so every button's tag must also be set on
// a file field.
QLineEdit* TK_OzelRaporAyarF::dosyaEditi(int tag) const
{
    for (QLineEdit* e : m_edits)
        if (e->property("Tag").toInt() == tag)
            return e;
    return nullptr;
}

void TK_OzelRaporAyarF::secClick(int tag)
{
    platform::ui::FileRequest istek;
    istek.kind = platform::ui::FileRequest::Kind::Open;
    istek.filter = reportlayout::printableDialogFilter();
    istek.defaultSuffix = QStringLiteral("rap");
    istek.parent = this;
    const QStringList secilen = platform::ui::dialogPresenter().chooseFiles(istek);
    // An empty selection or a file that does not exist leaves the field alone. A chosen file is
    // stored with its absolute path, unlike the bare default names.
    if (!secilen.isEmpty() && QFileInfo::exists(secilen.front()))
        dosyaEditi(tag)->setText(QFileInfo(secilen.front()).absoluteFilePath());
}

void TK_OzelRaporAyarF::duzenleClick(int tag)
{
    // Opens the design named in the field at this moment, saved or not, resolved with the user
    // report folder as its base.
    TasarimciyiBaslat(reportlayout::resolveLayoutPath(dosyaEditi(tag)->text(), kurs::data::RaporDizini()));
}

void TK_OzelRaporAyarF::Button1Click()
{
    QStringList satirlar;
    for (const QLineEdit* e : m_edits)
        satirlar.append(anahtarOf(e) + u'=' + e->text());
    if (!writeOzelRaporValues(m_dosya, satirlar)) {
        // The user's entries stay on screen to be saved again or given up.
        platform::ui::MessageRequest hata;
        hata.caption = windowTitle();
        hata.text = QStringLiteral("Özel rapor ayarları \"%1\" dosyasına yazılamadı.").arg(m_dosya);
        hata.icon = platform::ui::MessageIcon::Error;
        hata.parent = this;
        platform::ui::dialogPresenter().message(hata);
        return;
    }
    // Reached only after a successful write, so the list in memory takes the same lines that were
    // handed to the file, one for each edit.
    m_ayarlar = satirlar;
    setModalResult(platform::ui::mrOk);
}

} // namespace kurs::reports::custom
