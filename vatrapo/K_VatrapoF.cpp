/*
 * Builds the lookup dialog, fills it with what the caller knows, and passes the typed values to
 * the page driver. The constructor makes the controls first and then fills the province and
 * district lists, so Prefill can search them. A click on the button checks the fields and the
 * registry address before the driver starts. The driver reports back through two callbacks: an
 * answer is copied into the Result fields and closes the dialog, a failure is shown and leaves it
 * open for another try.
 */
#include "vatrapo/K_VatrapoF.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include "kurs/components/filters/VnFiltreLangCombo.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "platform/text/TurkishCase.h"
#include "vatrapo/ProvinceTable.h"
#include "vatrapo/RegistryAddress.h"

namespace vatrapo {

using kurs::components::TVnFiltreLangCombo;
using kurs::components::TVNFormHeader;

namespace {

const QString kNoRegistryAddress =
    QStringLiteral("Nüfus kayıt sorgu sayfasının adresi ayarlanmamış ya da geçersiz (Vatrapo.ini, Adres).");

// Names and codes are collected in the same order, so a position in one list belongs to the same
// row in the other. Signals are held back while the list is emptied and refilled, so whoever calls
// this must act on the new selection itself. The first row ends up selected, or none when there
// are no rows.
void fillCombo(TVnFiltreLangCombo* combo, const QList<CodedName>& rows)
{
    QStringList names, codes;
    for (const CodedName& row : rows) {
        names << row.name;
        codes << row.code;
    }
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->setValues(codes);
    combo->addItems(names);
    combo->setCurrentIndex(names.isEmpty() ? -1 : 0);
}

// The item of that name regardless of case; -1 when the list lacks it.
int indexOfName(const QComboBox* combo, const QString& name)
{
    // Both sides pass through the same upper-casing, so the caller's spelling and the list's may
    // differ in case.
    const QString wanted = platform::text::turkishUpper(name);
    for (int i = 0; i < combo->count(); ++i)
        if (platform::text::turkishUpper(combo->itemText(i)) == wanted)
            return i;
    return -1;
}

} // namespace

// The driver is given a reference to the page, so m_page must stay declared before m_driver: it is
// then set first and destroyed last. The table is kept by reference and has to outlive the form.
TK_VatrapoF::TK_VatrapoF(std::unique_ptr<LookupPage> page, const ProvinceTable& table, QWidget* parent)
    : QDialog(parent), m_table(table), m_page(std::move(page)), m_driver(*m_page)
{
    setObjectName(QStringLiteral("K_VatrapoF"));
    setWindowTitle(QStringLiteral("T.C. Kimlik No Sorgulama"));
    ShowInfoBox = [this](const QString& text) {
        QMessageBox::information(window(), QStringLiteral("Bilgi"), text, QMessageBox::Ok);
    };
    m_driver.answered = [this](const LookupResult& result) { takeResult(result); };
    // Goes through the ShowInfoBox member at the time of the failure, so a function put there
    // later is used here too.
    m_driver.failed = [this](const QString& message) { ShowInfoBox(message); };
    buildControls();
    fillProvinces();
}

TK_VatrapoF::~TK_VatrapoF() = default;

QString TK_VatrapoF::TurkishUpperCase(const QString& text)
{
    return platform::text::turkishUpper(text);
}

void TK_VatrapoF::buildControls()
{
    VNFormHeader1 = new TVNFormHeader(this);
    VNFormHeader1->SetTitle(QStringLiteral("TC KİMLİK NO SORGULAMA"));
    VNFormHeader1->setGradientSteps(50);

    EditIl = new TVnFiltreLangCombo(this);
    EditIl->setObjectName(QStringLiteral("EditIl"));
    EditIlce = new TVnFiltreLangCombo(this);
    EditIlce->setObjectName(QStringLiteral("EditIlce"));
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    EditAdi = edit("EditAdi");
    EditSoyadi = edit("EditSoyadi");
    EditBabaAdi = edit("EditBabaAdi");
    EditAnaAdi = edit("EditAnaAdi");
    EditDogumYil = edit("EditDogumYil");
    EditDogumYil->setMaxLength(4);
    // Keeps typing to digits, but an empty or short year still passes here; firstInputError
    // refuses it on the click.
    EditDogumYil->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), EditDogumYil));
    ComboCinsiyet = new QComboBox(this);
    ComboCinsiyet->setObjectName(QStringLiteral("ComboCinsiyet"));
    // The order is that of CallerData::genderIndex, which Prefill uses as the position in this
    // list. The driver sends only the first letter of the chosen text.
    ComboCinsiyet->addItems({QStringLiteral("Bilinmiyor"), QStringLiteral("Erkek"), QStringLiteral("Kadın")});
    ComboCinsiyet->setCurrentIndex(1);

    Button1 = new QPushButton(QStringLiteral("Sorgula"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TK_VatrapoF::Button1Click);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(QStringLiteral("Alanların hepsinin doldurulmuş olması gereklidir.")));

    Kapat = new QAction(QStringLiteral("Kapat"), this);
    Kapat->setShortcut(Qt::Key_Escape);
    connect(Kapat, &QAction::triggered, this, &QDialog::reject);
    // The shortcut of an action works only once the action belongs to a widget.
    addAction(Kapat);

    auto* fields = new QGridLayout;
    // Each pair takes two grid columns, the label at column * 2 and the control beside it: column
    // 1 means grid columns 2 and 3. The button below is therefore set in grid column 3, under the
    // right-hand controls.
    const auto place = [&](int row, int column, const char* caption, QWidget* control) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(control);
        fields->addWidget(label, row, column * 2, Qt::AlignRight);
        fields->addWidget(control, row, column * 2 + 1);
    };
    place(0, 0, "İl : ", EditIl);
    place(0, 1, "İlçe : ", EditIlce);
    place(1, 0, "Adı : ", EditAdi);
    place(1, 1, "Soyadı : ", EditSoyadi);
    place(2, 0, "Baba Adı : ", EditBabaAdi);
    place(2, 1, "Ana Adı : ", EditAnaAdi);
    place(3, 0, "Doğum Yılı : ", EditDogumYil);
    place(3, 1, "Cinsiyeti : ", ComboCinsiyet);
    fields->addWidget(Button1, 4, 3, Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(VNFormHeader1);
    auto* padded = new QVBoxLayout;
    padded->setContentsMargins(8, 4, 8, 4);
    padded->addLayout(fields);
    layout->addLayout(padded);
    // A page without a view gives null; the dialog then leaves that part out and opens lower, at
    // 220 instead of 560 pixels.
    WebBrowser1 = m_page->view();
    if (WebBrowser1) {
        WebBrowser1->setParent(this);
        WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
        layout->addWidget(WebBrowser1, 1);
    }
    layout->addWidget(StatusBar1);
    resize(760, WebBrowser1 ? 560 : 220);
}

void TK_VatrapoF::fillProvinces()
{
    fillCombo(EditIl, m_table.provinces());
    // Called by hand because fillCombo holds the signals back; without it the district list would
    // stay empty until the user picked another province.
    EditIlChange();
    connect(EditIl, &QComboBox::currentIndexChanged, this, &TK_VatrapoF::EditIlChange);
}

void TK_VatrapoF::EditIlChange()
{
    fillCombo(EditIlce, m_table.districtsOf(EditIl->GetValue()));
}

void TK_VatrapoF::Prefill(const CallerData& data)
{
    // The province has to come first: selecting it refills the districts through EditIlChange, and
    // only then is the right list searched. A province that isn't found leaves both lists as they
    // were; a district that isn't found leaves the first one of the province selected.
    if (const int province = indexOfName(EditIl, TurkishUpperCase(data.province)); province >= 0) {
        EditIl->setCurrentIndex(province);
        if (const int district = indexOfName(EditIlce, TurkishUpperCase(data.district)); district >= 0)
            EditIlce->setCurrentIndex(district);
    }
    EditAdi->setText(data.firstName);
    EditSoyadi->setText(data.surname);
    EditBabaAdi->setText(data.fatherName);
    EditAnaAdi->setText(data.motherName);
    // setText is not held to the validator, so the year from the caller is judged on the click
    // like a typed one. The value for no year leaves the field empty.
    EditDogumYil->setText(data.birthYear == CallerData::kNoBirthYear ? QString()
                                                                     : QString::number(data.birthYear));
    ComboCinsiyet->setCurrentIndex(data.genderIndex);
}

LookupQuery TK_VatrapoF::query() const
{
    // The values are given by position and must follow the order of the fields in LookupQuery.
    return {EditIl->currentText(), EditIlce->currentText(),     EditAdi->text(),
            EditSoyadi->text(),    EditBabaAdi->text(),         EditAnaAdi->text(),
            EditDogumYil->text(),  ComboCinsiyet->currentText()};
}

void TK_VatrapoF::Button1Click()
{
    // Read once, so the values that were checked are the ones that are sent.
    const LookupQuery typed = query();
    if (const auto error = firstInputError(typed)) {
        ShowInfoBox(*error);
        return;
    }
    const auto page = queryPageUrl(m_registryAddress);
    if (!page) {
        ShowInfoBox(kNoRegistryAddress);
        return;
    }
    m_driver.start(*page, typed);
}

void TK_VatrapoF::takeResult(const LookupResult& result)
{
    // The results are stored before accept(), which ends exec(); the caller reads them from the
    // form after that.
    ResultMessage = result.message;
    ResultIdNumber = result.idNumber;
    ResultVolumeNo = result.volumeNo;
    ResultFamilyRowNo = result.familyRowNo;
    ResultPersonRowNo = result.personRowNo;
    accept();
}

void TK_VatrapoF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres the dialog in the part of the screen left free by panels, each time it is shown. On
    // a free area of 1920 by 1040, a dialog of 760 by 560 goes to 580, 240.
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
    // Prefilled data can then be sent from the keyboard at once.
    Button1->setFocus();
}

} // namespace vatrapo
