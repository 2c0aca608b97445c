/*
 * Turns design bytes into a Design and back. Reading passes each stream component through the
 * class catalogue and the handler list into a Component tree, then settles names over the whole
 * design; writing turns the tree back into stream components without filtering. The byte-level
 * functions report bad input as StreamFormatError. The path-based ones add file access, and
 * reading rewraps that error as a DesignFileError naming the path.
 */
#include "kurs/reports/design/DesignFile.h"

#include <QFile>

#include "kurs/reports/design/ComponentStreamReader.h"
#include "kurs/reports/design/ComponentStreamWriter.h"
#include "kurs/reports/design/DesignNames.h"
#include "platform/files/AtomicFile.h"

namespace kurs::reports {
namespace {

// A name from a file shown in a message: printable characters only.
QString shown(const QByteArray& bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar& ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            ch = QLatin1Char('?');
    return text;
}

bool isAllowedHandler(const StreamValue& value, const QStringList& handlerNames)
{
    // Case is ignored in the match, but the file's own spelling is what gets stored. With default
    // options the list is empty, so each event property is dropped.
    return handlerNames.contains(QString::fromLatin1(value.bytes), Qt::CaseInsensitive);
}

Component toComponent(const StreamComponent& read, const DesignReadOptions& options)
{
    // Component has no field for these flags, so accepting such a record would lose them on the
    // next write.
    if (read.filerFlags != 0)
        throw StreamFormatError(
            QStringLiteral("Türetilmiş nesne kaydı bir tasarımda bulunamaz (%1)").arg(shown(read.name)));
    // Throws rather than skips: one unknown class, even deep inside a band, refuses the whole
    // design.
    const ClassInfo* info = findClass(read.className);
    if (!info)
        throw StreamFormatError(
            QStringLiteral("Tasarımda izin verilmeyen nesne sınıfı: \"%1\"").arg(shown(read.className)));
    const QString name = QString::fromLatin1(read.name);
    if (!name.isEmpty() && !isValidComponentName(name))
        throw StreamFormatError(QStringLiteral("Geçersiz nesne adı: \"%1\"").arg(shown(read.name)));

    Component component(info->componentClass, name);
    for (const StreamProperty& p : read.properties) {
        const PropertyInfo* property = findProperty(info->componentClass, p.name);
        // A skipped property leaves no trace in the component, so writing the design again omits
        // it.
        if (!property || !valueFitsType(property->type, p.value))
            continue;
        if (property->type == PropertyType::Event && !isAllowedHandler(p.value, options.handlerNames))
            continue;
        // store, not set: set would drop a value equal to the default and throw on a property it
        // rejects, while store keeps what the file spelled out.
        component.store(p.name, p.value);
    }
    for (const StreamComponent& child : read.children)
        component.addChild(toComponent(child, options));
    return component;
}

StreamComponent toStream(const Component& component)
{
    StreamComponent out;
    out.className = component.info().name;
    // Lossless, since a component name is either empty or plain ASCII.
    out.name = component.name().toLatin1();
    out.properties = component.properties();
    for (const Component& child : component.children())
        out.children.push_back(toStream(child));
    return out;
}

[[noreturn]] void cannotRead(const QString& path, const QString& reason)
{
    throw DesignFileError(QStringLiteral("%1 can not be read\n%2").arg(path, reason));
}

} // namespace

DesignFileError::DesignFileError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

Design readDesign(QByteArrayView bytes, const DesignReadOptions& options)
{
    if (bytes.isEmpty())
        throw StreamFormatError(QStringLiteral("Dosya boş"));
    // Also catches a file that grew after readDesignFile looked at its size, because that function
    // passes on one byte more than the limit.
    if (bytes.size() > options.maxFileBytes)
        throw StreamFormatError(QStringLiteral("Dosya çok büyük (%1 bayt; en çok %2)")
                                    .arg(bytes.size())
                                    .arg(options.maxFileBytes));
    ComponentStreamReader reader(bytes, options.limits);
    Design design;
    // Stops at the first zero byte and looks at nothing after it, so the number of closing zeros
    // is not checked.
    while (reader.peekByte() != 0) {
        reader.readSignature();
        design.components.push_back(toComponent(reader.readComponent(), options));
    }
    // Runs once all records are in, because a clash is settled by component order across the
    // entire design, not within one record.
    applyNameRule(design, options.hostNames);
    return design;
}

QByteArray writeDesign(const Design& design)
{
    ComponentStreamWriter writer;
    for (const Component& component : design.components) {
        writer.writeSignature();
        writer.writeComponent(toStream(component));
    }
    // The zeros follow the last record together, not one after each: two components give record,
    // record, 0, 0. A zero in between would end reading early.
    for (size_t i = 0; i < design.components.size(); ++i)
        writer.writeEndOfList();
    return writer.bytes();
}

Design readDesignFile(const QString& path, const DesignReadOptions& options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        cannotRead(path, QStringLiteral("Dosya açılamadı."));
    if (file.size() > options.maxFileBytes)
        cannotRead(path, QStringLiteral("Dosya çok büyük (%1 bayt; en çok %2).")
                             .arg(file.size())
                             .arg(options.maxFileBytes));
    // With the default limit of 67108864 bytes this reads at most 67108865; the extra byte is what
    // makes readDesign refuse an oversized file instead of parsing a cut one.
    const QByteArray bytes = file.read(options.maxFileBytes + 1); // bounded even when the size lies
    if (file.error() != QFileDevice::NoError)
        cannotRead(path, QStringLiteral("Dosya okunamadı."));
    try {
        return readDesign(bytes, options);
    } catch (const StreamFormatError& e) {
        // cannotRead does not return, so no path falls off the end of the function.
        cannotRead(path, e.reason() + QLatin1Char('.'));
    }
}

void loadDesign(Design& target, const QString& path, const DesignReadOptions& options)
{
    Design fresh = readDesignFile(path, options);
    target = std::move(fresh);
}

void writeDesignFile(const QString& path, const Design& design)
{
    // The design is encoded in full before the file call starts, so an exception while encoding
    // leaves the file on disk untouched.
    if (!platform::files::writeFileAtomically(path, writeDesign(design)))
        throw DesignFileError(QStringLiteral("%1 dosyası yazılamadı.").arg(path));
}

} // namespace kurs::reports
