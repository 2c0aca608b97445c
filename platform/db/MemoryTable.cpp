#include "platform/db/MemoryTable.h"

#include <QDataStream>
#include <QIODevice>

namespace platform::db {

namespace {
constexpr quint32 kMagic = 0x4D544231; // "MTB1"
}

MemoryTable::MemoryTable(QObject* parent) : AbstractDataSet(parent) {}

MemoryTable::~MemoryTable() = default;

void MemoryTable::copyStructure(const AbstractDataSet& other, bool includeCalculated)
{
    clearFields();
    for (const Field* f : other.fields()) {
        if (f->isCalculated() && !includeCalculated)
            continue;
        Field* n = addField(f->fieldName(), f->dataType(), f->size());
        n->setDisplayLabel(f->displayLabel() == f->fieldName() ? QString() : f->displayLabel());
        n->setDisplayFormat(f->displayFormat());
        n->setEditFormat(f->editFormat());
        n->setDisplayValues(f->displayValues());
        n->setDisplayWidth(f->displayWidth());
        n->setVisible(f->isVisible());
        n->setOrigin(f->origin());
        n->setTag(f->tag());
    }
}

void MemoryTable::emptyTable()
{
    if (!isActive()) {
        open();
        return;
    }
    if (isEditing())
        cancel();
    disableControls();
    clearRows();
    m_autoInc = 0;
    enableControls();
}

void MemoryTable::appendRecord(const QVariantList& values)
{
    append();
    try {
        int i = 0;
        for (Field* f : fields()) {
            if (f->isCalculated())
                continue;
            if (i >= values.size())
                break;
            f->setValue(values[i++]);
        }
        post();
    } catch (...) {
        if (isEditing())
            cancel();
        throw;
    }
}

QByteArray MemoryTable::saveRecords() const
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_0);
    QStringList names;
    for (const Field* f : fields())
        if (!f->isCalculated())
            names.append(f->fieldName());
    s << kMagic << names;
    const int rows = isActive() ? storedRowCount() : 0;
    s << qint32(rows);
    for (int r = 0; r < rows; ++r) {
        const QVariantList row = storedRow(r);
        for (const Field* f : fields())
            if (!f->isCalculated())
                s << row.value(f->index());
    }
    return out;
}

void MemoryTable::loadRecords(const QByteArray& data)
{
    QDataStream s(data);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    QStringList names;
    qint32 rows = 0;
    s >> magic >> names >> rows;
    QStringList own;
    for (const Field* f : fields())
        if (!f->isCalculated())
            own.append(f->fieldName());
    if (s.status() != QDataStream::Ok || magic != kMagic || names != own || rows < 0)
        throw DataSetError(DataSetError::Kind::Structure,
                           QStringLiteral("%1: kayıtlar bu tablonun alanlarına uymuyor.").arg(objectName()));
    if (!isActive())
        open();
    if (isEditing())
        cancel();
    disableControls();
    clearRows();
    m_autoInc = 0;
    try {
        for (qint32 r = 0; r < rows; ++r) {
            QVariantList row;
            for (const Field* f : fields()) {
                QVariant v;
                if (!f->isCalculated()) {
                    s >> v;
                    if (f->dataType() == FieldType::AutoInc && !v.isNull())
                        m_autoInc = qMax(m_autoInc, v.toInt());
                }
                row.append(v);
            }
            if (s.status() != QDataStream::Ok)
                throw DataSetError(DataSetError::Kind::Structure,
                                   QStringLiteral("%1: kayıtlar eksik.").arg(objectName()));
            appendStoredRow(row);
        }
    } catch (...) {
        enableControls();
        throw;
    }
    if (storedRowCount() > 0)
        ensureRow(0);
    enableControls();
    first();
}

void MemoryTable::doOpen()
{
    m_autoInc = 0;
}

void MemoryTable::doPost(bool)
{
    for (const Field* f : fields())
        if (f->dataType() == FieldType::AutoInc && postValue(f->index()).isNull())
            setPostValue(f->index(), ++m_autoInc);
}

void MemoryTable::doDelete() {}

void MemoryTable::doRefresh() {}

} // namespace platform::db
