/*
 * Makes the state column of a student list act on the attendance grid beneath it. A double click
 * and an unmodified Space both test whether the list stands on its state column, then select the
 * state column of the attendance grid and run the caller's change function. A double click on
 * another column opens the card, and other keys pass on to the list.
 */
#include "kurs/attendance/OgrenciDurumSutunu.h"

#include <QAbstractItemView>
#include <QKeyEvent>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "platform/db/Field.h"

namespace kurs::attendance {

namespace {

// The two grids name their state columns differently: this one is in the student list, the next in
// the attendance grid.
const QString kOgrenciDurumAlani = QStringLiteral("DEVAM_DURUMU");
const QString kDevamDurumAlani = QStringLiteral("DEVAM_DURUMU_STR");

bool ogrenciDurumSutunundaMi(const kurs::components::TVNRXDBGrid* ogrenciler)
{
    // No selected field counts as being elsewhere, so a double click then opens the card.
    const platform::db::Field* secili = ogrenciler->SelectedField();
    return secili && secili->fieldName() == kOgrenciDurumAlani;
}

// Runs the change with the attendance grid standing on its state column.
void ogrenciDurumunuDegistir(kurs::components::TVNRXDBGrid* devam, const std::function<void()>& durumDegistir)
{
    auto& sutunlar = devam->Columns();
    // The column has to be selected before the change runs, since TK_DevamsizlikF::DurumDegistir
    // does nothing on another column. Its index is looked up at each call.
    devam->setSelectedIndex(sutunlar.IndexOf(sutunlar.ColumnByField(kDevamDurumAlani)));
    durumDegistir();
}

// Space on the student's state column; the other keys go on to the grid.
class OgrenciDurumBoslukSuzgeci : public QObject {
  public:
    // The student list becomes the parent, so Qt deletes the filter together with it. The
    // attendance grid is merely pointed to.
    OgrenciDurumBoslukSuzgeci(kurs::components::TVNRXDBGrid* ogrenciler, kurs::components::TVNRXDBGrid* devam,
                              std::function<void()> durumDegistir)
        : QObject(ogrenciler), m_ogrenciler(ogrenciler), m_devam(devam), m_durumDegistir(std::move(durumDegistir))
    {
    }

  protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        // The event type is tested before the casts to QKeyEvent, and Space with Shift or Ctrl is
        // left to the grid.
        if (nesne == m_ogrenciler && olay->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(olay)->key() == Qt::Key_Space &&
            static_cast<QKeyEvent*>(olay)->modifiers() == Qt::NoModifier && ogrenciDurumSutunundaMi(m_ogrenciler)) {
            ogrenciDurumunuDegistir(m_devam, m_durumDegistir);
            return true;
        }
        return QObject::eventFilter(nesne, olay);
    }

  private:
    kurs::components::TVNRXDBGrid* m_ogrenciler;
    kurs::components::TVNRXDBGrid* m_devam;
    std::function<void()> m_durumDegistir;
};

} // namespace

void OgrenciDurumSutununuBagla(QObject* form, kurs::components::TVNRXDBGrid* ogrenciler, kurs::components::TVNRXDBGrid* devam,
                               std::function<void()> kartiAc, std::function<void()> durumDegistir)
{
    // The list's own double click (the card) gives way to this one.
    QObject::disconnect(ogrenciler, &QAbstractItemView::doubleClicked, form, nullptr);
    // The form is the context object, so the connection ends when the form is destroyed.
    QObject::connect(ogrenciler, &QAbstractItemView::doubleClicked, form,
                     [ogrenciler, devam, kartiAc, durumDegistir] {
                         if (ogrenciDurumSutunundaMi(ogrenciler))
                             ogrenciDurumunuDegistir(devam, durumDegistir);
                         else
                             kartiAc();
                     });
    // Qt runs the filter installed last first, so this one sees Space before filters already on
    // the list. Each call adds another filter, so a list is bound once.
    ogrenciler->installEventFilter(new OgrenciDurumBoslukSuzgeci(ogrenciler, devam, durumDegistir));
}

} // namespace kurs::attendance
