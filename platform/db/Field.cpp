#include "platform/db/Field.h"

#include "platform/text/FloatFormat.h"
#include "platform/text/NumberReading.h"

#include <cmath>
#include <cstring>
#include <QLocale>

#include "platform/db/AbstractDataSet.h"

namespace platform::db {

using platform::text::NumberReading;
using platform::text::NumberReadingKind;
using platform::text::readNumber;
using platform::text::roundHalfEven;

bool isNumericType(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::AutoInc:
    case FieldType::Float:
        return true;
    default:
        return false;
    }
}
namespace {

FieldFormatters& formatters()
{
    static FieldFormatters f;
    return f;
}

DataSetError conversionError(const QString& text, FieldType type)
{
    const char* what = "sayı";
    if (type == FieldType::Date || type == FieldType::DateTime)
        what = "tarih";
    else if (type == FieldType::Time)
        what = "saat";
    else if (type == FieldType::Boolean)
        what = "mantıksal değer";
    return DataSetError(DataSetError::Kind::Conversion,
                        QStringLiteral("'%1' geçerli bir %2 değil.").arg(text, QString::fromUtf8(what)));
}

// Numbers typed or stored as text, read whole the Turkish way ("1.250" is
// 1250, "1.234,5" and "12,5" have decimals, a lone "12.5" too).
bool parseNumber(const QString& text, double* out)
{
    const NumberReading r = readNumber(text);
    if (r.kind != NumberReadingKind::Number)
        return false;
    *out = r.value;
    return true;
}

const QDate kDelphiEpoch(1899, 12, 30);

QDateTime fromDelphiSerial(double serial)
{
    const double days = std::floor(serial);
    const qint64 ms = qint64(std::llround((serial - days) * 86400000.0));
    return QDateTime(kDelphiEpoch.addDays(qint64(days)), QTime(0, 0)).addMSecs(ms);
}

QDate parseDate(const QString& text, bool* ok)
{
    for (const char* f : {"d.M.yyyy", "d.M.yy", "d/M/yyyy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(text, QLatin1String(f));
        if (d.isValid()) {
            if (std::strlen(f) == 6 && d.year() < 1950)
                d = d.addYears(100);
            *ok = true;
            return d;
        }
    }
    *ok = false;
    return {};
}

QTime parseTime(const QString& text, bool* ok)
{
    // "0930" is how a lesson's time is typed in a hurry, as a date is typed "05012027".
    for (const char* f : {"H:mm:ss", "H:mm", "H:mm:ss.zzz", "H.mm", "HHmm"}) {
        const QTime t = QTime::fromString(text, QLatin1String(f));
        if (t.isValid()) {
            *ok = true;
            return t;
        }
    }
    *ok = false;
    return {};
}

QString floatText(double d)
{
    QString s = QString::number(d, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

const char16_t* const kMonths[] = {u"Ocak",   u"Şubat",   u"Mart",  u"Nisan", u"Mayıs", u"Haziran",
                                   u"Temmuz", u"Ağustos", u"Eylül", u"Ekim",  u"Kasım", u"Aralık"};
const char16_t* const kMonthsShort[] = {u"Oca", u"Şub", u"Mar", u"Nis", u"May", u"Haz",
                                        u"Tem", u"Ağu", u"Eyl", u"Eki", u"Kas", u"Ara"};
const char16_t* const kDays[] = {u"Pazartesi", u"Salı",      u"Çarşamba", u"Perşembe",
                                 u"Cuma",      u"Cumartesi", u"Pazar"};
const char16_t* const kDaysShort[] = {u"Pzt", u"Sal", u"Çar", u"Per", u"Cum", u"Cmt", u"Paz"};

} // namespace

void setFieldFormatters(FieldFormatters f)
{
    formatters() = std::move(f);
}

const FieldFormatters& fieldFormatters()
{
    return formatters();
}

QString defaultFormatFloat(const QString& format, double value)
{
    if (format.isEmpty())
        return floatText(value);
    return platform::text::formatFloat(format, value);
}

QString defaultFormatDateTime(const QString& format, const QDateTime& value)
{
    if (format.isEmpty())
        return value.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool lastWasHour = false;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = format[i];
        const QChar lc = c.toLower();
        qsizetype j = i;
        while (j < n && format[j].toLower() == lc)
            ++j;
        const int run = int(j - i);
        auto pad = [](int v, int w) { return QString::number(v).rightJustified(w, QLatin1Char('0')); };
        if (c == u'\'' || c == u'"') {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (lc == u'd') {
            if (run >= 4)
                out += QString::fromUtf16(kDays[d.dayOfWeek() - 1]);
            else if (run == 3)
                out += QString::fromUtf16(kDaysShort[d.dayOfWeek() - 1]);
            else
                out += pad(d.day(), run);
            lastWasHour = false;
        } else if (lc == u'm') {
            if (lastWasHour && run <= 2) {
                out += pad(t.minute(), run);
            } else if (run >= 4) {
                out += QString::fromUtf16(kMonths[d.month() - 1]);
            } else if (run == 3) {
                out += QString::fromUtf16(kMonthsShort[d.month() - 1]);
            } else {
                out += pad(d.month(), run);
            }
            lastWasHour = false;
        } else if (lc == u'y') {
            out += run <= 2 ? pad(d.year() % 100, 2) : pad(d.year(), 4);
            lastWasHour = false;
        } else if (lc == u'h') {
            out += pad(t.hour(), qMin(run, 2));
            lastWasHour = true;
        } else if (lc == u'n') {
            out += pad(t.minute(), qMin(run, 2));
            lastWasHour = false;
        } else if (lc == u's') {
            out += pad(t.second(), qMin(run, 2));
            lastWasHour = false;
        } else if (lc == u'z') {
            out += pad(t.msec(), run >= 3 ? 3 : 1);
            lastWasHour = false;
        } else if (c == u'/') {
            out += QString(QLatin1Char('.')).repeated(run);
        } else {
            out += format.mid(i, run);
        }
        i = j;
    }
    return out;
}

QVariant convertToFieldType(FieldType type, const QVariant& value, int size)
{
    if (!value.isValid() || value.isNull())
        return {};
    const int vt = value.typeId();
    const bool isText = vt == QMetaType::QString || vt == QMetaType::QByteArray || vt == QMetaType::QChar;
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: {
        QString s;
        if (vt == QMetaType::Double || vt == QMetaType::Float)
            s = floatText(value.toDouble());
        else if (vt == QMetaType::QDate || vt == QMetaType::QDateTime || vt == QMetaType::QTime ||
                 vt == QMetaType::Bool)
            s = fieldValueText(vt == QMetaType::QDate       ? FieldType::Date
                               : vt == QMetaType::QDateTime ? FieldType::DateTime
                               : vt == QMetaType::QTime     ? FieldType::Time
                                                            : FieldType::Boolean,
                               value);
        else
            s = value.toString();
        if (s.isEmpty())
            return {};
        if (type == FieldType::String && size > 0 && s.size() > size)
            s.truncate(size);
        return s;
    }
    case FieldType::Blob: {
        QByteArray b = value.toByteArray();
        if (b.isEmpty())
            return {};
        return b;
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::LargeInt: {
        qint64 v = 0;
        if (isText) {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return {};
            bool ok = false;
            v = s.toLongLong(&ok);
            if (!ok) {
                double d = 0;
                if (!parseNumber(s, &d) || d != std::floor(d))
                    throw conversionError(s, type);
                v = qint64(d);
            }
        } else if (vt == QMetaType::Double || vt == QMetaType::Float) {
            v = roundHalfEven(value.toDouble());
        } else {
            bool ok = false;
            v = value.toLongLong(&ok);
            if (!ok)
                throw conversionError(value.toString(), type);
        }
        if (type == FieldType::LargeInt)
            return QVariant::fromValue(v);
        return int(v);
    }
    case FieldType::Float: {
        if (isText) {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return {};
            double d = 0;
            if (!parseNumber(s, &d))
                throw conversionError(s, type);
            return d;
        }
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            throw conversionError(value.toString(), type);
        return d;
    }
    case FieldType::Boolean: {
        if (isText) {
            const QString s = value.toString().trimmed().toUpper();
            if (s.isEmpty())
                return {};
            static const QStringList yes{QStringLiteral("1"),  QStringLiteral("T"),    QStringLiteral("TRUE"),
                                         QStringLiteral("E"),  QStringLiteral("EVET"), QStringLiteral("Y"),
                                         QStringLiteral("YES")};
            static const QStringList no{QStringLiteral("0"), QStringLiteral("F"),     QStringLiteral("FALSE"),
                                        QStringLiteral("H"), QStringLiteral("HAYIR"), QStringLiteral("N"),
                                        QStringLiteral("NO")};
            if (yes.contains(s))
                return true;
            if (no.contains(s))
                return false;
            throw conversionError(value.toString(), type);
        }
        if (vt == QMetaType::Bool)
            return value.toBool();
        return value.toDouble() != 0.0;
    }
    case FieldType::Date: {
        if (vt == QMetaType::QDate)
            return value.toDate().isValid() ? value : QVariant();
        if (vt == QMetaType::QDateTime)
            return value.toDateTime().date();
        if (isText) {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return {};
            bool ok = false;
            QDate d = parseDate(s.section(QLatin1Char(' '), 0, 0), &ok);
            if (!ok)
                throw conversionError(s, type);
            return d;
        }
        return fromDelphiSerial(value.toDouble()).date();
    }
    case FieldType::Time: {
        if (vt == QMetaType::QTime)
            return value.toTime().isValid() ? value : QVariant();
        if (vt == QMetaType::QDateTime)
            return value.toDateTime().time();
        if (isText) {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return {};
            bool ok = false;
            const QTime t = parseTime(s, &ok);
            if (!ok)
                throw conversionError(s, type);
            return t;
        }
        return fromDelphiSerial(value.toDouble()).time();
    }
    case FieldType::DateTime: {
        if (vt == QMetaType::QDateTime)
            return value.toDateTime().isValid() ? value : QVariant();
        if (vt == QMetaType::QDate)
            return value.toDate().isValid() ? QVariant(QDateTime(value.toDate(), QTime(0, 0))) : QVariant();
        if (isText) {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return {};
            bool ok = false;
            const QDate d = parseDate(s.section(QLatin1Char(' '), 0, 0), &ok);
            if (!ok)
                throw conversionError(s, type);
            QTime t(0, 0);
            const QString tp = s.section(QLatin1Char(' '), 1).trimmed();
            if (!tp.isEmpty()) {
                t = parseTime(tp, &ok);
                if (!ok)
                    throw conversionError(s, type);
            }
            return QDateTime(d, t);
        }
        return fromDelphiSerial(value.toDouble());
    }
    case FieldType::Unknown:
        return value;
    }
    return value;
}

QString fieldValueText(FieldType type, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case FieldType::Float:
        return floatText(value.toDouble());
    case FieldType::Date:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case FieldType::Time:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldType::DateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob:
        return QString::fromLatin1(value.toByteArray());
    default:
        return value.toString();
    }
}

// --- Field

Field::Field(AbstractDataSet* ds, const QString& name, FieldType type, int size, FieldKind kind)
    : m_ds(ds), m_name(name), m_type(type), m_size(type == FieldType::String ? size : 0), m_kind(kind)
{
}

QString Field::originTable() const
{
    const qsizetype dot = m_origin.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : m_origin.left(dot);
}

QString Field::originColumn() const
{
    const qsizetype dot = m_origin.indexOf(QLatin1Char('.'));
    return dot < 0 ? m_origin : m_origin.mid(dot + 1);
}

void Field::setDisplayLabel(const QString& label)
{
    m_displayLabel = label;
    m_ds->notifyLayout();
}

void Field::setDisplayFormat(const QString& format)
{
    m_displayFormat = format;
    m_ds->notifyLayout();
}

void Field::setDisplayValues(const QString& values)
{
    m_displayValues = values;
    m_ds->notifyLayout();
}

void Field::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    m_ds->notifyLayout();
}

QVariant Field::value() const
{
    return m_ds->readField(*this);
}

void Field::setValue(const QVariant& value)
{
    m_ds->writeField(*this, convertToFieldType(m_type, value, m_size));
}

bool Field::isNull() const
{
    return m_ds->readField(*this).isNull();
}

QString Field::asString() const
{
    return fieldValueText(m_type, value());
}

int Field::asInteger() const
{
    return int(asLargeInt());
}

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (m_type == FieldType::Float)
        return roundHalfEven(v.toDouble());
    if (isNumericType(m_type) || m_type == FieldType::Boolean)
        return v.toLongLong();
    return convertToFieldType(FieldType::LargeInt, v).toLongLong();
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0.0;
    if (isNumericType(m_type) || m_type == FieldType::Boolean)
        return v.toDouble();
    if (m_type == FieldType::Date || m_type == FieldType::DateTime) {
        const QDateTime dt = m_type == FieldType::Date ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
        return double(kDelphiEpoch.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
    }
    if (m_type == FieldType::Time)
        return v.toTime().msecsSinceStartOfDay() / 86400000.0;
    return convertToFieldType(FieldType::Float, v).toDouble();
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (v.isNull())
        return false;
    if (m_type == FieldType::Boolean)
        return v.toBool();
    if (isNumericType(m_type))
        return v.toDouble() != 0.0;
    const QString s = v.toString().trimmed().toUpper();
    return s == QLatin1String("1") || s == QLatin1String("T") || s == QLatin1String("TRUE") ||
           s == QLatin1String("E") || s == QLatin1String("Y");
}

QDate Field::asDate() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    return convertToFieldType(FieldType::Date, v).toDate();
}

QTime Field::asTime() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    return convertToFieldType(FieldType::Time, v).toTime();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    return convertToFieldType(FieldType::DateTime, v).toDateTime();
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

void Field::setAsString(const QString& text)
{
    setValue(text);
}

QString Field::formatValue(const QVariant& v) const
{
    if (onGetText)
        return onGetText(*this, v);
    if (!v.isValid() || v.isNull())
        return {};
    switch (m_type) {
    case FieldType::Boolean: {
        if (!m_displayValues.isEmpty()) {
            const QStringList parts = m_displayValues.split(QLatin1Char(';'));
            return v.toBool() ? parts.value(0) : parts.value(1);
        }
        return fieldValueText(m_type, v);
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::AutoInc:
    case FieldType::Float:
        if (!m_displayFormat.isEmpty()) {
            const auto& f = fieldFormatters().formatFloat;
            return f ? f(m_displayFormat, v.toDouble()) : defaultFormatFloat(m_displayFormat, v.toDouble());
        }
        return fieldValueText(m_type, v);
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        if (!m_displayFormat.isEmpty()) {
            QDateTime dt;
            if (m_type == FieldType::Date)
                dt = QDateTime(v.toDate(), QTime(0, 0));
            else if (m_type == FieldType::Time)
                dt = QDateTime(kDelphiEpoch, v.toTime());
            else
                dt = v.toDateTime();
            const auto& f = fieldFormatters().formatDateTime;
            return f ? f(m_displayFormat, dt) : defaultFormatDateTime(m_displayFormat, dt);
        }
        return fieldValueText(m_type, v);
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        return fieldValueText(m_type, v);
    }
}

QString Field::displayText() const
{
    return formatValue(value());
}

QString Field::editText() const
{
    if (m_editFormat.isEmpty() || !isNumericType(m_type))
        return asString();
    const QVariant v = value();
    if (v.isNull())
        return {};
    const auto& f = fieldFormatters().formatFloat;
    return f ? f(m_editFormat, v.toDouble()) : defaultFormatFloat(m_editFormat, v.toDouble());
}

QVariant Field::oldValue() const
{
    return m_ds->readOldValue(*this);
}

bool Field::isChanged() const
{
    return m_ds->fieldChanged(*this);
}

} // namespace platform::db
