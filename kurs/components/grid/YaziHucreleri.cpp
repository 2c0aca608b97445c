/*
 * Serves in-place editing of time, date and number cells from opening the editor to storing its
 * value. Each function works out the editor's kind with qobject_cast, so nothing is remembered
 * between calls, and a foreign widget gets false and is left alone. The expected order is open,
 * show the cell's value, then write back. Writing compares with what the model holds at that
 * moment and calls setData for a real change only.
 */
#include "kurs/components/grid/YaziHucreleri.h"

#include <QAbstractItemModel>

#include "kurs/components/edits/AyrilisBalonu.h"
#include "kurs/components/edits/SaatHucresi.h"
#include "kurs/components/edits/SayiHucresi.h"
#include "kurs/components/edits/TarihHucresi.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/db/Field.h"

namespace kurs::components {

namespace {

// The row goes into edit with the first key, as in every other cell.
std::function<bool()> satiriDuzenle(std::function<platform::db::AbstractDataSet*()> veriKumesi)
{
    // The callable is kept instead of a pointer, so the data set is looked up anew at each
    // request. It must not be empty, since calling an empty std::function throws.
    return [veriKumesi = std::move(veriKumesi)] {
        platform::db::AbstractDataSet* ds = veriKumesi();
        // True here means there is nothing to start: no data set, a closed one, or a row already
        // in edit.
        if (!ds || !ds->isActive() || ds->isEditing())
            return true;
        if (!ds->canModify())
            return false;
        ds->edit();
        // The state is asked again after edit(), so the answer is what really happened to the row,
        // not what was requested.
        return ds->isEditing();
    };
}

} // namespace

QWidget* yaziHucresiAc(QWidget* parent, const platform::db::Field& field,
                       std::function<platform::db::AbstractDataSet*()> veriKumesi)
{
    if (field.dataType() == platform::db::FieldType::Time) {
        auto* saat = new TSaatHucresi(parent);
        saat->duzenlemeIstegi = satiriDuzenle(std::move(veriKumesi));
        return saat;
    }
    if (field.dataType() == platform::db::FieldType::Date) {
        auto* tarih = new TTarihHucresi(parent);
        tarih->duzenlemeIstegi = satiriDuzenle(std::move(veriKumesi));
        return tarih;
    }
    // A number: "1.250" is 1250, a slip (a letter, a name) is told, not dropped key by key.
    if (platform::db::isNumericType(field.dataType()))
        return new TSayiHucresi({field.dataType() == platform::db::FieldType::Float, true}, parent);
    return nullptr;
}

// Values are taken from Qt::EditRole, the same role the write compares against, so an untouched
// editor matches its cell.
bool yaziHucresineKoy(QWidget* editor, const QModelIndex& index)
{
    if (auto* saat = qobject_cast<TSaatHucresi*>(editor)) {
        saat->setSaat(index.data(Qt::EditRole).toTime());
        return true;
    }
    if (auto* tarih = qobject_cast<TTarihHucresi*>(editor)) {
        tarih->setTarih(index.data(Qt::EditRole).toDate());
        return true;
    }
    if (auto* sayi = qobject_cast<TSayiHucresi*>(editor)) {
        sayi->setDeger(index.data(Qt::EditRole));
        return true;
    }
    return false;
}

bool yaziHucresindenYaz(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index)
{
    QVariant deger;
    if (auto* saat = qobject_cast<TSaatHucresi*>(editor)) {
        // A refused text still returns true: the editor was one of ours and has been dealt with,
        // though the cell keeps its old value.
        if (saat->yazilamazsaSoyle())
            return true;
        const SaatOkumasi okuma = saat->okuma();
        if (okuma.saat == index.data(Qt::EditRole).toTime())
            return true; // left as it was: the row is not put into edit
        // Any result but Tamam is stored as a null QVariant, which empties the cell.
        deger = okuma.sonuc == YaziSonucu::Tamam ? QVariant(okuma.saat) : QVariant();
    } else if (auto* tarih = qobject_cast<TTarihHucresi*>(editor)) {
        // The typing has to be finished before yaziliyor() is asked; if it is still true
        // afterwards, the text could not be read as a date.
        tarih->yaziyiBitir();
        if (tarih->yaziliyor())
            return true;
        const QDate d = tarih->tarih();
        if (d == index.data(Qt::EditRole).toDate())
            return true;
        deger = d.isValid() ? QVariant(d) : QVariant();
    } else if (auto* sayi = qobject_cast<TSayiHucresi*>(editor)) {
        if (sayi->yazilamazsaSoyle())
            return true;
        deger = sayi->yazilacak();
        const QVariant onceki = index.data(Qt::EditRole);
        // Null state is compared before the number because a null QVariant also converts to 0.0.
        // An empty cell changed to 0 is therefore written, while 1250 against 1250.0 counts as
        // unchanged.
        if (deger.isNull() == onceki.isNull() && (deger.isNull() || deger.toDouble() == onceki.toDouble()))
            return true; // left as it was: the row is not put into edit
    } else {
        return false;
    }
    model->setData(index, deger, Qt::EditRole);
    return true;
}

// Only asks and tells nothing, which is why it can take a const widget; a widget of another kind
// counts as readable.
bool yaziHucresiOkunamaz(const QWidget* editor)
{
    if (const auto* saat = qobject_cast<const TSaatHucresi*>(editor))
        return !saat->yazilabilir();
    // The cast is to TVnDateEdit, not TTarihHucresi, to take in the grid's own date editor as
    // well.
    if (const auto* tarih = qobject_cast<const TVnDateEdit*>(editor))
        return tarih->yaziliyor();
    if (const auto* sayi = qobject_cast<const TSayiHucresi*>(editor))
        return !sayi->yazilabilir();
    return false;
}

bool yaziHucresiOkunamazsaSoyle(QWidget* editor)
{
    if (auto* saat = qobject_cast<TSaatHucresi*>(editor))
        return saat->yazilamazsaSoyle();
    if (auto* tarih = qobject_cast<TVnDateEdit*>(editor)) {
        tarih->yaziyiBitir();
        return tarih->yaziliyor();
    }
    if (auto* sayi = qobject_cast<TSayiHucresi*>(editor))
        return sayi->yazilamazsaSoyle();
    return false;
}

void reddiSonraSoyle(QWidget* editor)
{
    // A click tried to leave the cell: said once it is over.
    ayrilinincaSoyle(editor, true, [editor] {
        if (auto* saat = qobject_cast<TSaatHucresi*>(editor))
            saat->yenidenSoyle();
        else if (auto* sayi = qobject_cast<TSayiHucresi*>(editor))
            sayi->yenidenSoyle();
        else if (auto* tarih = qobject_cast<TVnDateEdit*>(editor))
            tarih->reddiYenidenSoyle();
    });
}

} // namespace kurs::components
