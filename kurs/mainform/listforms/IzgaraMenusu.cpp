/*
 * Builds the grid popup and carries out its commands on the control it was opened on. goster hands
 * that control to hazirla, which stores it and decides which items show, and then pops the menu
 * up; a click handler later asks grid() for the control again and does nothing when it gets null.
 * The layout commands share yerlesimDosyasi, which makes a file path from the ini folder, the name
 * of the grid's form and the list kind. Rights, folders and the marker file come through
 * replaceable functions that the constructor fills with defaults.
 */
#include "kurs/mainform/listforms/IzgaraMenusu.h"

#include <QAction>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPaintEvent>

#include "kurs/components/grid/DBGCustomize.h"
#include "kurs/components/grid/GridExport.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelRutinler.h"
#include "kurs/ui/windows/TamEkranGosterimi.h"
#include "platform/uicore/OpenFormRegistry.h"

using kurs::components::TVNRXDBGrid;

namespace kurs::mainform {

namespace {

const QString kExcelYetkisi = QStringLiteral("EXCEL");
const QString kHtmlYetkisi = QStringLiteral("HTML");
// The product name's base line stands this far above the margin's bottom.
constexpr int kYaziAltBoslugu = 20;

} // namespace

// Font, pen, translation and rotation are all changed here; the save and restore pair gives the
// painter back to the caller as it came.
void izgaraMenusuKenariniCiz(QPainter& painter, const QRect& kenar)
{
    painter.save();
    // The two ends share the left edge, so the colour runs straight down and stretches with the
    // height of the rectangle.
    QLinearGradient renk(kenar.topLeft(), kenar.bottomLeft());
    renk.setColorAt(0, Qt::blue);
    renk.setColorAt(1, Qt::green);
    painter.fillRect(kenar, renk);
    QFont yazi(QStringLiteral("Arial"), 14, QFont::Bold);
    painter.setFont(yazi);
    painter.setPen(Qt::white);
    // After the quarter turn the text runs upwards and its ascent points left, so moving the
    // origin right by the ascent keeps the letter tops inside the margin. For a rectangle 200 high
    // starting at 0, bottom() is 199 and the text starts at y 179. The translation has to come
    // before the rotation, or the shift would follow the turned axes.
    painter.translate(kenar.left() + QFontMetrics(yazi).ascent(), kenar.bottom() - kYaziAltBoslugu);
    painter.rotate(-90);
    painter.drawText(0, 0, kUrunAdi);
    painter.restore();
}

// The search starts at the parent and climbs, so a form embedded in another window is found before
// that window. With no open form on the way the top-level window is taken; a null control gives
// null.
QWidget* sahipForm(const QWidget* kontrol)
{
    const QList<QObject*> acik = platform::ui::OpenFormRegistry::forms();
    for (QWidget* w = kontrol ? kontrol->parentWidget() : nullptr; w; w = w->parentWidget())
        if (acik.contains(w))
            return w;
    return kontrol ? kontrol->window() : nullptr;
}

// The parts are joined without a separator: form "F_X" with kind "TELEFON" gives "F_XTELEFON", and
// an empty kind leaves the form name alone. Changing this would orphan layout files already saved.
QString izgaraYerlesimAdi(const QString& formAdi, const QString& listeTuru)
{
    return formAdi + listeTuru;
}

TIzgaraMenusu::TIzgaraMenusu(QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("PopupGRID"));
    // The same constant is the width paintEvent fills, so the items start where the painted strip
    // ends.
    setContentsMargins(kIzgaraMenusuKenari, 0, 0, 0);
    TabloYerlesiminiKaydet1 =
        ekle(QStringLiteral("Tablo Yerleşimini Kaydet"), &TIzgaraMenusu::TabloYerlesiminiKaydetClick);
    KayitliTabloYerlesiminiYukle1 = ekle(QStringLiteral("Kayıtlı Tablo Yerleşimini Yükle"),
                                         &TIzgaraMenusu::KayitliTabloYerlesiminiYukleClick);
    OrjinalTabloYerlesiminiYukle1 = ekle(QStringLiteral("Orjinal Tablo Yerleşimini Yükle"),
                                         &TIzgaraMenusu::OrjinalTabloYerlesiminiYukleClick);
    addSeparator();
    ExceleAktar1 = ekle(QStringLiteral("Excel' e Aktar"), &TIzgaraMenusu::ExceleAktarClick);
    ExceleAktar1->setObjectName(QStringLiteral("ExceleAktar1"));
    HTMLyeAktar1 = ekle(QStringLiteral("HTML' ye Aktar"), &TIzgaraMenusu::HTMLyeAktarClick);
    HTMLyeAktar1->setObjectName(QStringLiteral("HTMLyeAktar1"));
    addSeparator();
    Ozellestir1 = ekle(QStringLiteral("Özelleştir"), &TIzgaraMenusu::OzellestirClick);
    TamEkran1 = ekle(QStringLiteral("Tam Ekram"), &TIzgaraMenusu::TamEkranClick);
    TumunuSec1 = ekle(QStringLiteral("Tümünü Seç"), &TIzgaraMenusu::TumunuSecClick);
    AlanAktar1 = ekle(QStringLiteral("*** Alan Aktar ***"), &TIzgaraMenusu::AlanAktarClick);
    AlanAktar1->setObjectName(QStringLiteral("AlanAktar1"));

    // These defaults can be replaced after construction. yetkiVar, iniDizini and aktarimKlasoru
    // are called without a test, so they must not be left empty.
    yetkiVar = [](const QString& yetki) { return kurs::data::YetkiVarMi(yetki); };
    // An empty path keeps the field export hidden until another function is put here.
    gelistiriciIsaretDosyasi = [] { return QString(); };
    iniDizini = [] { return kurs::data::IniDizini(); };
    aktarimKlasoru = [] { return kurs::data::TempDizini(); };
}

QAction* TIzgaraMenusu::ekle(const QString& baslik, void (TIzgaraMenusu::*islem)())
{
    QAction* a = addAction(baslik);
    connect(a, &QAction::triggered, this, islem);
    return a;
}

// m_kontrol is a QPointer, so a control destroyed while the menu is open reads as null here, just
// as a control of another type does.
TVNRXDBGrid* TIzgaraMenusu::grid() const
{
    return qobject_cast<TVNRXDBGrid*>(m_kontrol.data());
}

// Visibility is worked out at each opening, so changed rights or a different grid count the next
// time. The control must be stored first, because grid() reads it for the select-all item.
void TIzgaraMenusu::hazirla(QWidget* kontrol)
{
    m_kontrol = kontrol;
    const QString isaret = gelistiriciIsaretDosyasi ? gelistiriciIsaretDosyasi() : QString();
    AlanAktar1->setVisible(!isaret.isEmpty() && QFileInfo::exists(isaret));
    TumunuSec1->setVisible(grid() && grid()->MultiSelect());
    ExceleAktar1->setVisible(yetkiVar(kExcelYetkisi));
    HTMLyeAktar1->setVisible(yetkiVar(kHtmlYetkisi));
}

// popup() returns at once without waiting for a choice, which is why the control is kept in
// m_kontrol for the handlers.
void TIzgaraMenusu::goster(QWidget* kontrol, const QPoint& ekranNoktasi)
{
    hazirla(kontrol);
    popup(ekranNoktasi);
}

void TIzgaraMenusu::paintEvent(QPaintEvent* event)
{
    // The base class paints first; the other way round it could cover the strip.
    QMenu::paintEvent(event);
    QPainter p(this);
    izgaraMenusuKenariniCiz(p, QRect(0, 0, kIzgaraMenusuKenari, height()));
}

// The folder is joined without a separator, so iniDizini has to return it with its closing slash.
// Without a form the name is just the kind and the ending.
QString TIzgaraMenusu::yerlesimDosyasi(const QString& listeTuru, const QString& son) const
{
    const QWidget* form = sahipForm(grid());
    return iniDizini() + izgaraYerlesimAdi(form ? form->objectName() : QString(), listeTuru) + son;
}

void TIzgaraMenusu::TabloYerlesiminiKaydetClick()
{
    if (TVNRXDBGrid* g = grid()) {
        const auto& ctx = kurs::data::appContext();
        // When no list kind is current, the stored one names the file instead.
        const QString tur = ctx.ListeTuru.isEmpty() ? ctx.SaklananListeTuru : ctx.ListeTuru;
        g->SaveGridLayout(yerlesimDosyasi(tur, QStringLiteral(".ini")));
    }
}

void TIzgaraMenusu::KayitliTabloYerlesiminiYukleClick()
{
    if (TVNRXDBGrid* g = grid())
        g->LoadGridLayout(yerlesimDosyasi(kurs::data::appContext().ListeTuru, QStringLiteral(".ini")));
}

void TIzgaraMenusu::OrjinalTabloYerlesiminiYukleClick()
{
    // The original layout lies beside the saved one: "F_XTELEFON_o.ini" next to "F_XTELEFON.ini".
    if (TVNRXDBGrid* g = grid())
        g->LoadGridLayout(yerlesimDosyasi(kurs::data::appContext().ListeTuru, QStringLiteral("_o.ini")));
}

void TIzgaraMenusu::ExceleAktarClick()
{
    if (TVNRXDBGrid* g = grid())
        kurs::components::ExportGridToExcel(*g, aktarimKlasoru(), 1);
}

void TIzgaraMenusu::HTMLyeAktarClick()
{
    if (TVNRXDBGrid* g = grid())
        kurs::components::ExportGridToHtml(*g, aktarimKlasoru());
}

void TIzgaraMenusu::OzellestirClick()
{
    if (TVNRXDBGrid* g = grid())
        kurs::components::ShowGridCustomizeForm(*g);
}

void TIzgaraMenusu::TamEkranClick()
{
    if (TVNRXDBGrid* g = grid())
        kurs::ui::TamEkranGrid(g);
}

void TIzgaraMenusu::TumunuSecClick()
{
    if (TVNRXDBGrid* g = grid())
        g->SelectAll();
}

void TIzgaraMenusu::AlanAktarClick()
{
    // OnAlanAktar has no default, so the click does nothing until the program sets it.
    if (TVNRXDBGrid* g = grid(); g && OnAlanAktar)
        OnAlanAktar(*g);
}

} // namespace kurs::mainform
