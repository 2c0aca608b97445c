#include "kurs/data/modules/VeriErisim.h"

#include <map>
#include <memory>
#include <QMutex>
#include <QScopeGuard>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "platform/db/DbError.h"
#include "platform/db/MemoryTable.h"

using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::DataSetState;
using platform::db::DbError;
using platform::db::Field;
using platform::db::FieldKind;
using platform::db::Statement;
using platform::db::Transaction;

namespace kurs::data {

namespace {

// The positioned refresh that is running, if any.
bool g_konumluYenileme = false;

// Name of the first column of the data set's result, not counting calculated
// fields (they are defined before the data set first opens, so they come first).
QString firstDataFieldName(const platform::db::AbstractDataSet& ds)
{
    for (const platform::db::Field* f : ds.fields()) {
        if (!f->isCalculated())
            return f->fieldName();
    }
    return {};
}

// The same; the fields of the current text are made first when the data set
// has no data field yet.
QString firstFieldName(DataSet& ds)
{
    if (firstDataFieldName(ds).isEmpty())
        ds.prepareFields();
    return firstDataFieldName(ds);
}

// A data set with a table behaves as the module's editable data sets do (a
// default order by its first field); one without is a plain query.
bool isTableDataSet(const DataSet& ds)
{
    return !ds.tableName().isEmpty();
}

TD_Genel& module()
{
    if (!D_Genel)
        throw DbError(QStringLiteral("Ana veri modülü oluşturulmamış."));
    return *D_Genel;
}

QString numberText(const QVariant& value)
{
    return SqlSayiMetni(value.toDouble());
}

} // namespace

// ------------------------------------------------------------------ opening

namespace {

// Sets the lines and the order line: the order given, else (when asked) the
// data set's first field: the one it had before its text changed, or the
// first of the new text.
void setSelect(DataSet& ds, QStringList lines, const QString& order, bool defaultOrder)
{
    ds.close();
    QString orderBy = order;
    if (orderBy.isEmpty() && defaultOrder) {
        if (!firstDataFieldName(ds).isEmpty()) {
            orderBy = firstDataFieldName(ds);
        } else {
            ds.setSql(lines);
            orderBy = firstFieldName(ds);
        }
    }
    if (!orderBy.isEmpty())
        lines << QStringLiteral("ORDER BY ") + orderBy;
    ds.setSql(lines);
}

QStringList selectLines(const QString& select, const QString& condition)
{
    QStringList lines{select};
    if (!condition.isEmpty())
        lines << QStringLiteral("WHERE ") + condition;
    return lines;
}

bool openSelect(DataSet& ds, const QString& select, const QString& condition, const QString& order)
{
    SecimHazirla(ds, select, condition, order);
    ds.open();
    ds.first();
    return !ds.isEmpty();
}

} // namespace

void SecimHazirla(DataSet& ds, const QString& select, const QString& condition, const QString& order)
{
    setSelect(ds, selectLines(select, condition), order, isTableDataSet(ds));
}

void TabloAc(DataSet& ds, const QString& table, const QString& condition, const QString& order)
{
    setSelect(ds, selectLines(QStringLiteral("SELECT * FROM ") + table, condition), order, true);
    ds.open();
}

bool TabloAcVarMi(DataSet& ds, const QString& table, const QString& condition, const QString& order)
{
    return openSelect(ds, QStringLiteral("SELECT * FROM ") + table, condition, order);
}

bool AlanAcVarMi(DataSet& ds, const QString& table, const QString& fields, const QString& condition,
                 const QString& order)
{
    return openSelect(ds, QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") + table, condition,
                      order);
}

bool TabloSec(DataSet& ds, const QString& table, const QString& condition, const QString& order)
{
    QStringList lines{QStringLiteral("SELECT * FROM ") + table};
    if (!condition.isEmpty())
        lines << QStringLiteral(" WHERE ") + condition;
    if (!order.isEmpty())
        lines << QStringLiteral(" ORDER BY ") + order;
    ds.close();
    ds.setSql(lines);
    ds.open();
    if (!ds.isEmpty())
        return true;
    if (ds.afterScroll)
        ds.afterScroll(ds);
    return false;
}

bool ParametreliAc(DataSet& query, const QVariantList& values)
{
    query.close();
    const QStringList names = query.paramNames();
    for (int i = 0; i < names.size() && i < values.size(); ++i) {
        query.setParam(names[i], QVariant()); // the type comes from the new value
        query.setParam(names[i], values[i]);
    }
    query.open();
    return !query.isEmpty();
}

void SorguCalistir(DataSet& query, const QString& sql)
{
    query.close();
    query.setSql(QStringList{sql});
    query.open();
}

// --------------------------------------------------------------- navigation

void OncekiSonrakiKayit(QObject* sender, DataSet* list, DataSet& card, const QString& table,
                        const QString& keyField)
{
    if (DuzenlemedeMi(card)) {
        BilgiMesaji(QStringLiteral("Öncelikle kaydınızı tamamlayınız"));
        return;
    }
    const bool previous = sender && sender->objectName().contains(QLatin1String("Prior"));
    const QString lastMessage = QStringLiteral("Şu an son kayıttasınız");
    const QString firstMessage = QStringLiteral("Şu an ilk kayıttasınız");
    try {
        if (list && list->parent()) {
            // The list the card was opened from leads.
            if (previous ? list->bof() : list->eof()) {
                BilgiMesaji(previous ? firstMessage : lastMessage);
                return;
            }
            if (previous)
                list->prior();
            else
                list->next();
            TabloAc(card, table, keyField + QLatin1Char('=') + numberText(list->fieldValue(keyField)));
            return;
        }
        if (list) {
            DataSet& q = module().Genel_Q;
            // From the record the card shows: the list of no form stays on the
            // row it was opened at, and stepping from there would find the same
            // next record again and again.
            const DataSet& from = card.isActive() && !card.isEmpty() ? card : *list;
            const QString value = numberText(from.fieldValue(keyField));
            QStringList lines{QStringLiteral("SELECT FIRST 1 ") + keyField + QStringLiteral(" FROM ") +
                              table};
            if (previous) {
                lines << QStringLiteral("WHERE ") + keyField + QLatin1Char('<') + value
                      << QStringLiteral("ORDER BY ") + keyField + QStringLiteral(" DESC");
            } else {
                lines << QStringLiteral("WHERE ") + keyField + QLatin1Char('>') + value
                      << QStringLiteral("ORDER BY ") + keyField;
            }
            q.close();
            q.setSql(lines);
            q.open();
            const double found = q.isEmpty() ? 0 : q.fieldAt(0)->asFloat();
            q.close();
            if (found > 0)
                TabloAc(card, table, keyField + QLatin1Char('=') + SqlSayiMetni(found));
            else
                BilgiMesaji(previous ? firstMessage : lastMessage);
            return;
        }
        if (previous)
            card.prior();
        else
            card.next();
    } catch (const std::exception&) {
        // Moving a card never raises; a failed move leaves it where it was.
    }
}

// ------------------------------------------------------ keys, locks, counts

namespace {

// The kept statements of each data module (key draws and the like), one per
// transaction and text, kept prepared between runs. A module frees its own
// before it closes its database, and a reconnection prepares them again on
// the new attachment. Each module runs only its own statements; the lock
// guards the table of modules, for installations tried side by side in one
// process.
using KeyDrawStatements = std::map<std::pair<const Transaction*, QString>, std::unique_ptr<Statement>>;

struct KeyDraws {
    QMutex lock;
    std::map<const TD_Genel*, KeyDrawStatements> modules;
};

KeyDraws& keyDraws()
{
    static KeyDraws draws;
    return draws;
}

} // namespace

Statement& SakliSorgu(TD_Genel& module, Transaction& tr, const QString& sql)
{
    KeyDraws& draws = keyDraws();
    KeyDrawStatements* own = nullptr;
    {
        const QMutexLocker locker(&draws.lock);
        own = &draws.modules[&module]; // map nodes stay where they are
    }
    std::unique_ptr<Statement>& st = (*own)[{&tr, sql}];
    if (!st) {
        st = std::make_unique<Statement>(tr);
        st->setSql(sql);
    }
    return *st;
}

void YeniKodSorgulariniBirak(TD_Genel& module)
{
    KeyDraws& draws = keyDraws();
    KeyDrawStatements gone;
    {
        const QMutexLocker locker(&draws.lock);
        const auto it = draws.modules.find(&module);
        if (it == draws.modules.end())
            return;
        gone = std::move(it->second);
        draws.modules.erase(it);
    }
}

int YeniKodAl(int step, const QString& generator)
{
    return D_Genel ? YeniKodAl(*D_Genel, step, generator) : -1;
}

int YeniKodAl(TD_Genel& module, int step, const QString& generator, Transaction* on)
{
    const bool ownTr = on && on->isActive();
    Transaction& tr = ownTr ? *on : module.NewKodu_Tr;
    const bool startedHere = !ownTr && !tr.isActive();
    int result = -1;
    try {
        if (!platform::db::isSafeIdentifier(generator))
            throw DbError(QStringLiteral("Geçersiz üreteç adı: %1").arg(generator));
        tr.start();
        Statement& q = SakliSorgu(
            module, tr, QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(step));
        // The kept statement's cursor must not stay open into the commit.
        const auto closeCursor = qScopeGuard([&q] { q.close(); });
        q.execute();
        if (q.fetch())
            result = int(q.value(0).toLongLong());
    } catch (const std::exception&) {
        result = -1;
    }
    if (startedHere && tr.isActive()) {
        try {
            tr.commit();
        } catch (const std::exception&) {
            result = -1;
        }
    }
    return result;
}

void KaydiKilitle(const QString& table, const QString& field, const QString& keyField, Statement& statement,
                  AbstractDataSet& ds)
{
    // The column takes its own value on the server: the data set's copy may
    // be older than another installation's committed change, and a lock held
    // in the data set's own transaction is committed with its post.
    statement.transaction().start();
    statement.close();
    statement.setParamCheck(true);
    statement.setSql(QStringList{QStringLiteral("UPDATE ") + table, QStringLiteral("SET"),
                                 field + QLatin1Char('=') + field, QStringLiteral("WHERE"),
                                 keyField + QStringLiteral("=:KILIT_ANAHTARI")});
    statement.setParam(QStringLiteral("KILIT_ANAHTARI"), ds.fieldValue(keyField));
    statement.execute();
}

namespace {

int countRows(DataSet& ds, Transaction& tr, const QString& table, const QString& countExpression,
              bool onlyWhere)
{
    const bool startedHere = !tr.isActive();
    int result = -1;
    try {
        tr.start();
        const std::optional<QStringList> lines = sayimSorgusu(ds.sql(), table, countExpression, onlyWhere);
        if (lines) {
            Statement q(tr);
            const QStringList names = ds.paramNames();
            q.setParamCheck(!names.isEmpty());
            q.setSql(*lines);
            for (const QString& name : names) {
                if (q.paramNames().contains(name, Qt::CaseInsensitive))
                    q.setParam(name, ds.param(name));
            }
            q.execute();
            if (q.fetch())
                result = q.value(0).toInt();
            q.close();
        }
    } catch (const std::exception&) {
        result = -1;
    }
    if (startedHere && tr.isActive()) {
        try {
            tr.commit();
        } catch (const std::exception&) {
        }
    }
    return result;
}

int countTable(Transaction& tr, const QString& table, const QString& field)
{
    const bool startedHere = !tr.isActive();
    int result = -1;
    try {
        tr.start();
        Statement q(tr);
        q.setSql(QStringLiteral("SELECT COUNT(") + field + QStringLiteral(") FROM ") + table);
        q.execute();
        if (q.fetch())
            result = q.value(0).toInt();
        q.close();
    } catch (const std::exception&) {
        result = -1;
    }
    if (startedHere && tr.isActive()) {
        try {
            tr.commit();
        } catch (const std::exception&) {
        }
    }
    return result;
}

} // namespace

int SorguKayitSayisi(DataSet& ds, Transaction& tr, const QString& table, const QString& countExpression)
{
    return countRows(ds, tr, table, countExpression, false);
}

int KosulluKayitSayisi(DataSet& query, Transaction& tr, const QString& table, const QString& countExpression)
{
    return countRows(query, tr, table, countExpression, true);
}

int TabloKayitSayisi(const QString& table, const QString& field)
{
    if (!D_Genel)
        return -1;
    return countTable(D_Genel->NewKodu_Tr, table, field);
}

int KayitSayisiAl(platform::db::Database&, Transaction& tr, const QString& table, const QString& field)
{
    return countTable(tr, table, field);
}

// ------------------------------------------------------- refresh and state

void KonumluYenile(AbstractDataSet& ds)
{
    if (!ds.isActive())
        ds.open();
    const QString name = firstDataFieldName(ds);
    const QVariant value = name.isEmpty() ? QVariant() : ds.fieldValue(name);
    ds.close();
    ds.open();
    if (name.isEmpty())
        return;
    if (g_konumluYenileme) {
        ds.locate(name, value);
        return;
    }
    {
        g_konumluYenileme = true;
        const auto reset = qScopeGuard([] { g_konumluYenileme = false; });
        ds.locate(name, value);
    }
    if (ds.afterScroll)
        ds.afterScroll(ds);
}

bool KonumluYenilemeSuruyor()
{
    return g_konumluYenileme;
}

bool DuzenlemedeMi(const AbstractDataSet& ds)
{
    return ds.state() == DataSetState::Edit || ds.state() == DataSetState::Insert;
}

// --------------------------------------------------------------------- rows

void AlanlariKopyala(AbstractDataSet& source, AbstractDataSet& target, const QStringList& excluded)
{
    const DataSetState s = target.state();
    if (s != DataSetState::Edit && s != DataSetState::Insert && s != DataSetState::SetKey)
        return;
    for (Field* f : source.fields()) {
        if (excluded.contains(f->fieldName()))
            continue;
        Field* t = target.findField(f->fieldName());
        if (!t || t->fieldKind() != FieldKind::Data)
            continue;
        t->setValue(f->value());
    }
}

void KayitCogalt(AbstractDataSet& ds, const QStringList& excluded)
{
    platform::db::MemoryTable copy;
    copy.copyStructure(ds);
    copy.open();
    copy.append();
    AlanlariKopyala(ds, copy, excluded);
    copy.post();
    ds.insert();
    AlanlariKopyala(copy, ds, excluded);
}


} // namespace kurs::data
