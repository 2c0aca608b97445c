// The custom report list flow with the program's list dialog and runner.
#include <QLineEdit>
#include <QListWidget>

#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/mainform/reports/OzelRaporListesi.h"
#include "kurs/reports/custom/K_RaporSecF.h"
#include "kurs/reports/custom/OzelRaporF.h"

namespace kurs::mainform {

namespace {

// Keeps only the parent window; each call makes its own dialog or runner, which is gone when the
// call returns.
class ProgramOzelRaporSecimi : public OzelRaporSecimi {
  public:
    explicit ProgramOzelRaporSecimi(QWidget* parent) : m_parent(parent) {}

    QString sec(OzelRaporListesi& liste) override
    {
        using kurs::reports::custom::TK_RaporSecF;
        TK_RaporSecF dialog(m_parent);
        dialog.ListeyiDoldur(ozelRaporListesiSatirlari(liste));
        if (dialog.ListBox1->count() > 0) {
            const QList<QListWidgetItem*> varsayilan =
                dialog.ListBox1->findItems(liste.varsayilan, Qt::MatchExactly);
            if (!liste.varsayilan.isEmpty() && !varsayilan.isEmpty())
                dialog.ListBox1->setCurrentItem(varsayilan.first());
        }
        dialog.showModal();
        liste = ozelRaporListesiOku(dialog.KaydedilecekSatirlar());
        // The dialog's edit field has the last word on the default, over the one read from the
        // lines' "*".
        liste.varsayilan = dialog.Edit1->text();
        // The choice comes through this variable and not from showModal, so it is read after the
        // dialog has closed.
        return kurs::reports::custom::SecilenOzelRapor;
    }

    void mesaj(const QString& metin) override { kurs::data::BilgiMesaji(metin); }

    void calistir(const QString& dosya, bool yazdir) override
    {
        kurs::reports::custom::TOzelRaporF runner(m_parent);
        // A file that does not load ends the run here with nothing printed or previewed; RaporSec
        // returns the chosen name either way.
        if (!runner.RaporYukle(dosya))
            return;
        if (yazdir)
            runner.Yazdir();
        else
            runner.Onizle();
    }

  private:
    QWidget* m_parent;
};

} // namespace

std::unique_ptr<OzelRaporSecimi> programinOzelRaporSecimi(QWidget* parent)
{
    return std::make_unique<ProgramOzelRaporSecimi>(parent);
}

} // namespace kurs::mainform
