#pragma once
// The translation lookup: lines of key "=" value in a block of bytes in code
// page 1254, found with a Horspool search. The block is not owned.
#include <array>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

namespace kurs::translation {

class TBaseSearch : public QObject {
  public:
    explicit TBaseSearch(QObject* owner = nullptr);

    bool CaseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool value);
    // The text T searched as line feed + T + "=" (empty when T is empty).
    QString Pattern() const { return m_pattern; }
    void setPattern(const QString& text);
    // When not the zero character, the value after a match is extracted.
    QChar Ayirac = QLatin1Char('=');
    QString DonusDegeri() const { return m_donusDegeri; }
    // Customised translations ("found text=replacement"), owned by whoever set them.
    const QStringList* SList_LangCust = nullptr;

    // Resets the block; takes [start, start + length) when start is given and length > 0.
    virtual void SetBuffer(const char* start, qint64 length);
    bool hasBuffer() const { return m_start != nullptr; }

    // The value under `key`; not found: the key itself with `AddIfMissing`, else empty.
    QString FindTranslation(const QString& key, bool AddIfMissing);

  protected:
    // The offset of the next match from the block start, or -1.
    qint64 search();

  private:
    unsigned char harita(unsigned char c) const { return m_caseSensitive ? c : m_kucuk[c]; }
    void atlamaTablosuKur();

    bool m_caseSensitive = true;
    QString m_pattern;
    QByteArray m_desen;
    QString m_donusDegeri;
    const char* m_start = nullptr;
    qint64 m_length = 0;
    const char* m_end = nullptr;
    const char* m_pos = nullptr;
    std::array<qint64, 256> m_atlama{};
    qint64 m_sonAtlama = 0;
    std::array<unsigned char, 256> m_kucuk{};
    bool m_tabloGecerli = false;
};

} // namespace kurs::translation
