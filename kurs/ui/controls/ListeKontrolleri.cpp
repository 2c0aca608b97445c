/*
 * Fills combo boxes from queries and data sets, and shows, hides or retitles tab pages, grid
 * columns and captions. Grid columns are addressed by an index looked up from their field names,
 * while the rules for titles and distinct values come from kurs::data. The main data module must
 * exist before an administrator's combos are filled or the settings titles are applied; otherwise
 * a DbError is thrown.
 */
#include "kurs/ui/controls/ListeKontrolleri.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMetaObject>
#include <QScopeGuard>
#include <QTabWidget>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/ui/controls/IzgaraRutinleri.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

using platform::db::AbstractDataSet;
using platform::db::DataSet;

namespace kurs::ui {

namespace {

kurs::data::TD_Genel& modul()
{
    if (!kurs::data::D_Genel)
        throw platform::db::DbError(QStringLiteral("Ana veri modülü oluşturulmamış."));
    return *kurs::data::D_Genel;
}

} // namespace

namespace {

// Gives one flag per column in the order of sutunAlanlari, so both lists share their indexes. A
// failed call leaves false, and the column counts as hidden.
QList<bool> sutunGorunurlukleri(const QObject* grid)
{
    QList<bool> gorunurler;
    const qsizetype sayi = sutunAlanlari(grid).size();
    for (int i = 0; i < sayi; ++i) {
        bool gorunur = false;
        QMetaObject::invokeMethod(const_cast<QObject*>(grid), "columnVisible", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, gorunur), Q_ARG(int, i));
        gorunurler.append(gorunur);
    }
    return gorunurler;
}

void sutunBasliginiYaz(QObject* grid, int indeks, const QString& baslik)
{
    QMetaObject::invokeMethod(grid, "setColumnTitle", Qt::DirectConnection, Q_ARG(int, indeks),
                              Q_ARG(QString, baslik));
}

} // namespace

// Combos and list grow in step, so entry i of a combo belongs to entry i of the list: with
// blankFirst, a first row (ALI, 5) puts ALI at combo index 1 and 5 at list index 1. A query with
// one column adds empty strings to keep this. The old entries are gone before the SQL runs, even
// if it then fails.
void FillComboBoxes(platform::db::Transaction& tr, const QString& sql, const QList<QComboBox*>& combos,
                    bool blankFirst, QStringList* list)
{
    for (QComboBox* c : combos)
        c->clear();
    if (list)
        list->clear();
    if (blankFirst) {
        for (QComboBox* c : combos)
            c->addItem(QStringLiteral(" "));
        if (list)
            list->append(QStringLiteral(" "));
    }
    platform::db::Statement st(tr);
    st.setSql(sql);
    st.execute();
    while (st.fetch()) {
        const QString ilk = st.value(0).toString();
        for (QComboBox* c : combos)
            c->addItem(ilk);
        if (list)
            list->append(st.columnCount() > 1 ? st.value(1).toString() : QString());
    }
    st.close();
}

void ComboDoldur(AbstractDataSet& veri, const QString& alanAdi, QComboBox* combo)
{
    if (qobject_cast<DataSet*>(&veri))
        veri.refresh();
    combo->clear();
    // The walk uses the data set's own cursor and leaves it past the last row.
    for (veri.first(); !veri.eof(); veri.next())
        combo->addItem(veri.field(alanAdi)->asString());
}

void ComboFarkliDoldur(DataSet& sorgu, const QString& sql, const QString& alanAdi, QComboBox* combo,
                       bool onceTemizle)
{
    sorgu.close();
    sorgu.setSql(sql);
    // Set up before open, so the query is closed and its text cleared even when opening or reading
    // throws.
    const auto bitir = qScopeGuard([&sorgu] {
        sorgu.close();
        sorgu.clearSql();
    });
    sorgu.open();
    if (onceTemizle)
        combo->clear();
    QStringList degerler;
    for (sorgu.first(); !sorgu.eof(); sorgu.next())
        degerler.append(sorgu.field(alanAdi)->asString());
    // Entries kept in the combo go in first, so the new values are added to a list that already
    // holds them.
    QStringList ogeler;
    for (int i = 0; i < combo->count(); ++i)
        ogeler.append(combo->itemText(i));
    const int eskiSayi = int(ogeler.size());
    const QStringList yeni = kurs::data::farkliDegerleriEkle(ogeler, degerler);
    // Appends just the tail, which relies on the result starting with the old entries: with 2
    // before and 5 after, mid(2) adds the last 3.
    combo->addItems(yeni.mid(eskiSayi));
}

void SekmeGorunurAyarla(QWidget* sekme, bool gorunur)
{
    if (!sekme)
        return;
    // A page's direct parent is the tab widget's inner stack, so the search climbs. indexOf gives
    // -1 for a widget that is not itself a page, and the climb goes on.
    for (QWidget* ust = sekme->parentWidget(); ust; ust = ust->parentWidget()) {
        if (auto* sekmeler = qobject_cast<QTabWidget*>(ust)) {
            const int indeks = sekmeler->indexOf(sekme);
            if (indeks >= 0) {
                sekmeler->setTabVisible(indeks, gorunur);
                return;
            }
        }
    }
    sekme->setVisible(gorunur);
}

void YetkiliAlanlariAyarla(QComboBox* combo1, QComboBox* combo2, QWidget* sekme, QObject* grid, bool yonetici)
{
    if (yonetici) {
        SekmeGorunurAyarla(sekme, true);
        // The user names alone: a staff list never reads the password column.
        QList<QComboBox*> kutular;
        for (QComboBox* combo : {combo1, combo2})
            if (combo)
                kutular << combo;
        // Leaves before the data module is touched, so a form without these boxes does not need
        // it.
        if (kutular.isEmpty())
            return;
        // Filling clears the boxes, so their texts are saved first.
        QStringList secilenler;
        for (QComboBox* combo : std::as_const(kutular))
            secilenler << combo->currentText();
        FillComboBoxes(modul().Kurs_Tr, QStringLiteral("SELECT USERNAME FROM PERSONEL ORDER BY BLPERKODU"), kutular,
                       false);
        // "Yetkili" heads the list as its caption; the boxes start empty (no
        // condition) and keep a user chosen before the list was read again.
        for (qsizetype i = 0; i < kutular.size(); ++i) {
            QComboBox* combo = kutular[i];
            combo->insertItem(0, QStringLiteral("Yetkili"));
            // The caption itself counts as no choice.
            const QString secilen = secilenler[i] == QLatin1String("Yetkili") ? QString() : secilenler[i];
            // A chosen user no longer in the list gives -1. An editable box still shows the name,
            // because its text is set after the index, which would overwrite it.
            combo->setCurrentIndex(secilen.isEmpty() ? -1 : combo->findText(secilen));
            if (combo->isEditable())
                combo->setEditText(secilen);
        }
        return;
    }
    SekmeGorunurAyarla(sekme, false);
    for (const char* alan : {"KAYDEDEN", "DUZENLEYEN", "ONAY_KODU"})
        SutunGorunurAyarla(grid, QLatin1String(alan), false);
}

int GridSutunBul(const QObject* grid, const QString& alanAdi, bool sadeceGorunen)
{
    // The visibility flags cost one call per column, so they are read only when asked for.
    const QStringList alanlar = sutunAlanlari(grid);
    return kurs::data::sutunBul(alanlar, sadeceGorunen ? sutunGorunurlukleri(grid) : QList<bool>(), alanAdi,
                    sadeceGorunen);
}

void AyarSutunBasliklari(QObject* grid, const QStringList& sutunAdlari)
{
    DataSet& ayar = modul().Ayar_Ds;
    // No value means that the settings are closed or lack the column; a setting that is present
    // but blank comes back as an empty text instead.
    const auto ayarDegeri = [&ayar](const QString& sutun) -> std::optional<QString> {
        if (!ayar.isActive())
            return std::nullopt;
        const platform::db::Field* alan = ayar.findField(sutun);
        if (!alan)
            return std::nullopt;
        return alan->asString();
    };
    for (const kurs::data::SutunBasligi& adim : kurs::data::ayarSutunAdimlari(sutunAdlari, ayarDegeri, sutunAlanlari(grid))) {
        // Looked up anew for each step, because deleting a column shifts those after it: once
        // column 2 is gone, the old column 3 is at 2.
        const int indeks = SutunIndeksi(grid, adim.alan);
        if (adim.baslik)
            sutunBasliginiYaz(grid, indeks, *adim.baslik);
        else
            QMetaObject::invokeMethod(grid, "deleteColumn", Qt::DirectConnection, Q_ARG(int, indeks));
    }
}

void BaslikHedefi::setText(const QString& metin) const
{
    // The constructors set at most one of the two pointers, so a target made from null does
    // nothing.
    if (m_etiket)
        m_etiket->setText(metin);
    if (m_dugme)
        m_dugme->setText(metin);
}

void BaslikAyarla(const std::array<BaslikHedefi, 4>& etiketler, QObject* grid, const kurs::data::KullaniciBasliklari& b)
{
    // Without a grid the captions still reach the labels.
    if (grid) {
        for (const auto& [alan, baslik] : kurs::data::baslikSutunlari(b)) {
            const int indeks = SutunIndeksi(grid, alan);
            if (indeks >= 0)
                sutunBasliginiYaz(grid, indeks, baslik);
        }
    }
    // Text i goes to target i, so callers must pass the targets in this order.
    const std::array<QString, 4> metinler{b.CAPT_SINIFI, b.CAPT_BOLUMU, b.CAPT_KURS_TURU, b.CAPT_OZELKODU};
    for (std::size_t i = 0; i < etiketler.size(); ++i)
        etiketler[i].setText(metinler[i]);
}

void BaslikAyarla(const std::array<BaslikHedefi, 4>& etiketler, QObject* grid)
{
    BaslikAyarla(etiketler, grid, kurs::data::kullaniciBasliklari());
}

} // namespace kurs::ui
