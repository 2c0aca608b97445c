// Renders each control of the library to a PNG, offscreen, so the drawing
// can be looked at without running the program:
//   kurs_components_gallery <output folder>
#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VNAlphaControl.h"
#include "kurs/components/buttons/VnBitBtn.h"
#include "kurs/components/buttons/VnSpeedButton.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/DropDownForm.h"
#include "kurs/components/edits/VnDBEdit.h"
#include "kurs/components/edits/VnEdit.h"
#include "kurs/components/edits/VnLangComboBox.h"
#include "kurs/components/paint/Glyphs.h"
#include "kurs/components/paint/ImageList.h"
#include "kurs/components/panels/Label3D.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/components/panels/VNOzelMenu.h"
#include "kurs/components/panels/VNProgress.h"

#include "platform/db/MemoryTable.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QVBoxLayout>

using kurs::components::NavGlyph;
using kurs::components::TLabel3D;
using kurs::components::TVNProgress;
using kurs::components::TVnTimeEdit;

namespace {

// Set once in main before the first save(), which builds each path from it.
QString outputFolder;
// Counts the pictures that reached the disk; main turns it into the exit code.
int written = 0;

// Shows the widget, lets pending events run, then grabs it into a PNG named after the second
// argument. A failure is printed to stderr and leaves the count as it was, so the other pictures
// still get made.
void save(QWidget& widget, const QString& name)
{
    widget.show();
    // Layout and polish work can wait in the event queue after show(); grabbing too early could
    // catch children at their old places.
    QCoreApplication::processEvents();
    const QString path = QDir(outputFolder).filePath(name + QStringLiteral(".png"));
    if (widget.grab().save(path)) {
        ++written;
        std::printf("%s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    }
}

// Shared icon list, filled on the first call, so nothing is drawn before main has made the
// QApplication. Places 0 to 9 follow the NavGlyph numbers, so int(NavGlyph::Post) works as an
// image index, and the open folder comes last at 10.
kurs::components::ImageList& icons()
{
    static kurs::components::ImageList list(QSize(16, 16));
    if (list.count() == 0) {
        for (int i = 0; i < 10; ++i)
            list.add(kurs::components::navigatorGlyph(NavGlyph(i)));
        list.add(kurs::components::openFolderGlyph());
    }
    return list;
}

// A panel with one row of buttons per state.
void buttons()
{
    // The panel lives on the stack and owns its buttons and layouts, so they go with it when the
    // function ends.
    QWidget panel;
    panel.setObjectName(QStringLiteral("Panel1"));
    auto* grid = new QVBoxLayout(&panel);
    const char* captions[] = {"Sol", "Sağ", "Üst", "Alt"};
    // Row 0 shows the plain look, row 1 the gradient with some buttons pressed, row 2 the disabled
    // look.
    for (int state = 0; state < 3; ++state) {
        auto* row = new QHBoxLayout;
        // The placement doubles as the index into captions, so its values must stay within 0 to 3.
        for (int align = kurs::components::poLeft; align <= kurs::components::poBottom; ++align) {
            auto* b = new kurs::components::TVnWinButton(&panel);
            b->setText(QString::fromUtf8(captions[align]));
            b->setImages(&icons());
            b->setImageIndex(int(NavGlyph::Post));
            b->setGlphyAlign(align);
            // A glyph above or below the text needs more height: 46 pixels instead of 30.
            b->setFixedSize(100, align >= kurs::components::poTop ? 46 : 30);
            if (state == 1) {
                b->setGradient(kurs::components::grTopToBottom);
                b->setGradStartCl(QColor(0xFF, 0xFF, 0xFF));
                b->setGradEndCl(QColor(0x9C, 0xB8, 0xE0));
                // Odd placements are pressed: 1 and 3 are down, 0 and 2 up, so one row shows both
                // looks of the gradient.
                b->setDown(align % 2 == 1);
            } else if (state == 2) {
                b->setEnabled(false);
            }
            row->addWidget(b);
        }
        grid->addLayout(row);
    }
    save(panel, QStringLiteral("TVnWinButton"));
}

void edits()
{
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* btnEdit = new kurs::components::TVnBtnEdit(&panel);
    btnEdit->setText(QStringLiteral("Öğrenci seçiniz"));
    btnEdit->VnWinButton()->setGlyphKind(kurs::components::TGlyphKind::gkDefault);
    layout->addWidget(btnEdit);
    auto* time = new TVnTimeEdit(&panel);
    // Times are set as a fraction of a day: 9:30 is 34200 seconds, and 34200 / 86400 is about
    // 0.396.
    time->SetTimeValue((9 * 3600 + 30 * 60) / 86400.0);
    layout->addWidget(time);
    auto* seconds = new TVnTimeEdit(&panel);
    // Format and separator are set before the value here; 13:45:30 is 49530 seconds, about 0.573
    // of a day.
    seconds->setTimeFormat(kurs::components::VtfSSDDSS);
    seconds->setTimeSeperator(QLatin1Char('.'));
    seconds->SetTimeValue((13 * 3600 + 45 * 60 + 30) / 86400.0);
    layout->addWidget(seconds);
    // Gets no value, to show how an editor without a time looks.
    auto* empty = new TVnTimeEdit(&panel);
    layout->addWidget(empty);
    panel.resize(200, 130);
    save(panel, QStringLiteral("TVnBtnEdit_TVnTimeEdit"));
}

void header()
{
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    // Gets no image list, so the two headers can be compared with and without an icon.
    auto* circle = new kurs::components::TVNFormHeader(&panel);
    circle->SetTitle(QStringLiteral("Öğrenci Kartı"));
    layout->addWidget(circle);
    auto* withIcon = new kurs::components::TVNFormHeader(&panel);
    withIcon->setImageList(&icons());
    // 10 is the open folder, the last picture that icons() adds.
    withIcon->setImageIndex(10);
    withIcon->SetTitle(QStringLiteral("Kasa Raporu"));
    layout->addWidget(withIcon);
    auto* combo = new kurs::components::TVnLangComboBox(&panel);
    combo->addItems({QStringLiteral("Türkçe"), QStringLiteral("English")});
    layout->addWidget(combo);
    panel.resize(360, 120);
    save(panel, QStringLiteral("TVNFormHeader_TVnLangComboBox"));
}

void progress()
{
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* quarter = new TVNProgress(&panel);
    quarter->setMax(200);
    // 50 of 200 should fill a quarter of the bar.
    quarter->setPosition(50);
    layout->addWidget(quarter);
    auto* withPosition = new TVNProgress(&panel);
    withPosition->setMax(10);
    withPosition->setPosition(3);
    withPosition->setStatement(QStringLiteral("Aktarılıyor"));
    withPosition->setShowPosition(true);
    layout->addWidget(withPosition);
    auto* zero = new TVNProgress(&panel);
    // With a maximum of 0 the share position / max cannot be worked out, so this bar covers that
    // case.
    zero->setMax(0);
    layout->addWidget(zero);
    auto* upright = new TVNProgress(&panel);
    upright->setOriention(kurs::components::vnHorizontal);
    upright->setPosition(70);
    upright->setFixedSize(40, 80);
    upright->setForeColor(QColor(0x20, 0x90, 0x20));
    layout->addWidget(upright);
    // These three share one size; the last bar keeps the 40 by 80 it was given above.
    for (TVNProgress* bar : {quarter, withPosition, zero})
        bar->setFixedSize(260, 20);
    panel.resize(290, 190);
    save(panel, QStringLiteral("TVNProgress"));
}

void dropDown()
{
    // Declared before the drop-down, so it is destroyed after it; the reverse order would have the
    // form delete a child that lives on the stack.
    QWidget form;
    form.resize(300, 200);
    kurs::components::TfmDropDown drop(&form);
    drop.resize(240, 120);
    auto* layout = new QVBoxLayout(&drop);
    auto* edit = new QLineEdit(QStringLiteral("Ankara"), &drop);
    layout->addWidget(edit);
    layout->addWidget(new QLineEdit(QStringLiteral("İstanbul"), &drop));
    layout->addStretch();
    // Rendered as a plain widget: a popup is grabbed without opening it.
    drop.setWindowFlags(Qt::Widget);
    save(drop, QStringLiteral("TfmDropDown"));
}

void menuPanel()
{
    // Outlives the stack-held menu declared after it, for the same reason as the form in
    // dropDown().
    QWidget owner;
    QMenu top(QStringLiteral("Öğrenci"), &owner);
    // The icon number goes along as a dynamic property of the action; 4 and 10 are places in
    // icons().
    top.addAction(QStringLiteral("&Yeni Öğrenci"))->setProperty("ImageIndex", 4);
    top.addAction(QStringLiteral("Öğrenci Listesi"))->setProperty("ImageIndex", 10);
    top.addAction(QStringLiteral("Devamsızlık Girişi"));
    top.addSeparator();
    QMenu* reports = top.addMenu(QStringLiteral("Raporlar"));
    reports->menuAction()->setProperty("Tag", 65);
    reports->addAction(QStringLiteral("Sınıf Listesi"));
    reports->addAction(QStringLiteral("Öğrenci Kartı"));
    kurs::components::TVNOzelMenu panel;
    panel.resize(520, 160);
    // The menu is handed over as its menuAction(), from which its entries and the submenu can be
    // reached.
    panel.MenuOlustur(nullptr, &icons(), top.menuAction());
    panel.show();
    // Show and focus events are run before the highlight and the selection are set, so a late one
    // cannot come in after them.
    panel.VNOzelEdit()->setFocus();
    QCoreApplication::processEvents();
    panel.setHighlight(true);
    panel.selectNumber(2);
    save(panel, QStringLiteral("TVNOzelMenu"));
}

void smallControls()
{
    // No layout here: each control is placed by hand inside 420 by 230, so a new one needs a free
    // spot of its own.
    QWidget panel;
    panel.resize(420, 230);
    const char* styles[] = {"tsNone",     "tsRaised",        "tsLightRaised",
                            "tsRecessed", "tsHeavyRecessed", "tsShadow"};
    // The style number is both the index into styles and the row: style 0 sits at y = 10, style 5
    // at 10 + 5 * 24 = 130.
    for (int s = kurs::components::tsNone; s <= kurs::components::tsShadow; ++s) {
        auto* label = new TLabel3D(&panel);
        QFont f = label->font();
        f.setPointSize(12);
        f.setBold(true);
        label->setFont(f);
        label->setTextStyle(s);
        label->setShift(3);
        label->setText(QString::fromLatin1(styles[s]));
        label->move(10, 10 + s * 24);
    }
    auto* rotated = new TLabel3D(&panel);
    rotated->setText(QStringLiteral("Döndürülmüş 45"));
    // One label has a positive angle and the next a negative one, so both turning directions are
    // drawn.
    rotated->setEscapement(45);
    rotated->move(170, 10);
    auto* upright = new TLabel3D(&panel);
    upright->setText(QStringLiteral("Dikey -90"));
    upright->setEscapement(-90);
    upright->move(300, 10);
    auto* link = new TLabel3D(&panel);
    link->setText(QStringLiteral("www.example.com"));
    link->setLabelStyle(kurs::components::lsWWWAddress);
    link->setBorder(true);
    link->setBorderType(kurs::components::btRecessed);
    // Auto-size goes off before the rectangle is given, so the label is meant to keep 140 by 20
    // whatever its text.
    link->setAutoSize(false);
    link->setGeometry(170, 120, 140, 20);
    auto* speed = new kurs::components::TVnSpeedButton(&panel);
    speed->setImageList(&icons());
    speed->setImageIndex(int(NavGlyph::Refresh));
    speed->move(10, 170);
    auto* bitBtn = new kurs::components::TVnBitBtn(&panel);
    bitBtn->setText(QStringLiteral("Kapat"));
    bitBtn->move(60, 170);
    auto* skinned = new kurs::components::TsBitBtnVN(&panel);
    skinned->setImages(&icons());
    skinned->setImageIndex(int(NavGlyph::Cancel));
    skinned->setText(QStringLiteral("Vazgeç"));
    skinned->move(180, 170);
    save(panel, QStringLiteral("TLabel3D_SmallControls"));
}

// The data-aware controls over a small table in memory.
void dataControls()
{
    // Table, source and panel are declared in this order so that they are destroyed in reverse:
    // the bound controls go first, then the source, then the data behind it.
    platform::db::MemoryTable table;
    table.addField(QStringLiteral("ADI"), platform::db::FieldType::String, 30);
    table.addField(QStringLiteral("BASSAAT"), platform::db::FieldType::Time);
    table.open();
    table.appendRecord({QStringLiteral("Matematik"), QTime(9, 30)});
    table.appendRecord({QStringLiteral("Türkçe"), QVariant()});
    table.first();
    // Leaves the cursor on the second record, so the first() after the controls are bound is a
    // real move and not a call on the row already current.
    table.next();
    platform::db::DataSource source(&table);

    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* navigator = new kurs::components::TBiDiDBNavigator(&panel);
    navigator->setObjectName(QStringLiteral("BiDiDBNavigator1"));
    navigator->setDataSource(&source);
    navigator->setDataSourceAct(&source);
    navigator->setFixedSize(250, 25);
    layout->addWidget(navigator);
    auto* mirrored = new kurs::components::TBiDiDBNavigator(&panel);
    mirrored->setOldCreator(false);
    mirrored->setDataSource(&source);
    // Hides the buttons that change or reload data, so this strip can be less than half as wide as
    // the one above.
    for (kurs::components::TNavigateBtn b : {kurs::components::nbInsert, kurs::components::nbDelete, kurs::components::nbEdit, kurs::components::nbPost, kurs::components::nbCancel, kurs::components::nbRefresh})
        mirrored->setButtonVisible(b, false);
    mirrored->setFixedSize(120, 25);
    mirrored->setBiDiMode(Qt::RightToLeft);
    layout->addWidget(mirrored);
    auto* name = new kurs::components::TVnDBBtnEdit(&panel);
    name->setDataSource(&source);
    name->setDataField(QStringLiteral("ADI"));
    name->VnWinButton()->setGlyphKind(kurs::components::TGlyphKind::gkDefault);
    layout->addWidget(name);
    auto* time = new kurs::components::TVnDBTimeEdit(&panel);
    time->setDataSource(&source);
    time->setDataField(QStringLiteral("BASSAAT"));
    layout->addWidget(time);
    // The picture is taken on the record Matematik with 9:30; the other one has a null time.
    table.first();
    panel.resize(270, 140);
    save(panel, QStringLiteral("TBiDiDBNavigator_TVnDBEdits"));
}

} // namespace

// The QApplication has to exist before the first widget is made. The calls after it each write one
// picture and do not depend on each other, so a new control needs its own function and a call
// here.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Without an argument the pictures go to kurs-gallery in the system's temporary folder.
    outputFolder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath(QStringLiteral("kurs-gallery"));
    QDir().mkpath(outputFolder);
    buttons();
    edits();
    header();
    progress();
    dropDown();
    menuPanel();
    smallControls();
    dataControls();
    // Reports failure only when not one picture was written; single failures are seen on stderr.
    return written > 0 ? 0 : 1;
}
