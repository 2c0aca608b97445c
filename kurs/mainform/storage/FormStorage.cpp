/*
 * Keeps a fixed table of named settings in a map and moves them between that map and one section
 * of an INI file. The table decides each value's type, fallback and place in the order. Load fills
 * the map and Save writes from it, so Save before Load would put zeros, false and empty texts on
 * the file. Lookups go through the table, ignore case and end at the table's own spelling, which
 * is the map's key. Protected texts are clear in the map and enciphered on the file.
 */
#include "kurs/mainform/storage/FormStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "kurs/data/login/VnKPassword.h"
#include "platform/files/IniFile.h"

namespace kurs::mainform {

namespace {

enum class Kind { Bool, Text, Int, Real };

// The default is written as text for every kind and turned into its type by Load: for Bool just
// "1" means true, Int and Real are parsed as numbers.
struct Stored {
    const char* name;
    Kind kind;
    const char* defaultValue; // for the values the installation decides: empty here
};

// The order here is the order of names() and of the writes in Save. Names must differ by more than
// case, because find stops at the first match.
const Stored kStored[] = {
    {"ServerClient", Kind::Bool, "1"},
    {"ServerAdi", Kind::Text, ""},
    {"DBYolu", Kind::Text, ""},
    {"IletisimPrt", Kind::Text, "TCP/IP"},
    {"RaporlarDuzenle", Kind::Bool, "0"},
    {"OTOYEDEK", Kind::Bool, "1"},
    {"YEDEKDIZIN", Kind::Text, ""},
    {"USERNAME", Kind::Text, ""},
    {"USERPWD", Kind::Text, ""},
    {"PWDHAT", Kind::Bool, "0"},
    {"APWD", Kind::Text, ""},
    {"YEDEKTURU", Kind::Int, "0"},
    {"USTBOSLUK", Kind::Real, "0"},
    {"SOLBOSLUK", Kind::Real, "0"},
    {"RENKLER", Kind::Bool, "0"},
    {"SMSKULLANICIADI", Kind::Text, ""},
    {"SMSKULLANICISIFRE", Kind::Text, ""},
    // The maker's news and version services (https); empty turns them off.
    {"HABERSERVIS", Kind::Text, ""},
    {"SURUMSERVIS", Kind::Text, ""},
    {"FAT_ACIKLA", Kind::Text, "Dado Ücreti"},
    {"CAPT_KURS_TURU", Kind::Text, "Dado Türü"},
    {"CAPT_SINIFI", Kind::Text, "Sınıfı"},
    {"CAPT_BOLUMU", Kind::Text, "Bölümü"},
    {"CAPT_OZELKODU", Kind::Text, "Özel Kodu"},
    {"STBLKODU", Kind::Text, "0"},
    {"STADI", Kind::Text, ""},
};

const Stored* find(const QString& name)
{
    for (const Stored& s : kStored)
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

} // namespace

QStringList TFormStorage::names()
{
    QStringList out;
    for (const Stored& s : kStored)
        out << QString::fromLatin1(s.name);
    return out;
}

// The comparison is exact, unlike find: "apwd" gives false. Load and Save pass the table's
// spelling.
bool TFormStorage::isProtected(const QString& name)
{
    return name == QLatin1String("USERPWD") || name == QLatin1String("APWD") ||
           name == QLatin1String("SMSKULLANICISIFRE");
}

void TFormStorage::Load(const Defaults& defaults)
{
    const platform::files::IniFile ini(IniFileName);
    // Changes made with setValue and not yet saved are lost here.
    m_values.clear();
    for (const Stored& s : kStored) {
        const QString name = QString::fromLatin1(s.name);
        QString def = QString::fromUtf8(s.defaultValue);
        // These three take the caller's default in place of the table's; it is still just the
        // fallback handed to readString.
        if (name == QLatin1String("ServerAdi"))
            def = defaults.serverAdi;
        else if (name == QLatin1String("DBYolu"))
            def = defaults.dbYolu;
        else if (name == QLatin1String("YEDEKDIZIN"))
            def = defaults.yedekDizin;
        switch (s.kind) {
        case Kind::Bool:
            m_values[name] = ini.readBool(Section, name, def == QLatin1String("1"));
            break;
        case Kind::Int:
            m_values[name] = ini.readInteger(Section, name, def.toInt());
            break;
        case Kind::Real:
            m_values[name] = ini.readFloat(Section, name, def.toDouble());
            break;
        case Kind::Text: {
            const QString v = ini.readString(Section, name, def);
            // CipherKey has to be set before Load, and Save must run with the same key.
            m_values[name] = isProtected(name) ? kurs::data::unscrambleText(v, CipherKey) : v;
            break;
        }
        }
    }
}

bool TFormStorage::Save() const
{
    platform::files::IniFile ini(IniFileName);
    for (const Stored& s : kStored) {
        const QString name = QString::fromLatin1(s.name);
        const QVariant v = value(name);
        switch (s.kind) {
        case Kind::Bool:
            ini.writeBool(Section, name, v.toBool());
            break;
        case Kind::Int:
            ini.writeInteger(Section, name, v.toInt());
            break;
        case Kind::Real:
            ini.writeFloat(Section, name, v.toDouble());
            break;
        case Kind::Text:
            ini.writeString(Section, name,
                            isProtected(name) ? kurs::data::scrambleText(v.toString(), CipherKey)
                                              : v.toString());
            break;
        }
    }
    // The folder may not exist on a first save, so it is made before the file is written.
    QDir().mkpath(QFileInfo(IniFileName).absolutePath());
    if (!ini.save())
        return false;
    // False here means the owner-only rights could not be set; the values are already on the file
    // by then.
    return QFile::setPermissions(IniFileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QVariant TFormStorage::value(const QString& name) const
{
    // An unlisted name gives an invalid QVariant, which text() turns into an empty text and flag()
    // into false.
    if (const Stored* s = find(name))
        return m_values.value(QString::fromLatin1(s->name));
    return {};
}

void TFormStorage::setValue(const QString& name, const QVariant& v)
{
    // An unlisted name is dropped without a word. The value is stored as given and converted to
    // the table's kind in Save.
    if (const Stored* s = find(name))
        m_values[QString::fromLatin1(s->name)] = v;
}

} // namespace kurs::mainform
