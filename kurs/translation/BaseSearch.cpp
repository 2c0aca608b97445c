/*
 * Finds the value of a key in a borrowed block of bytes, which must stay valid during the lookup.
 * FindTranslation sets the pattern, places the position where the earliest match could end and
 * calls search, which first rebuilds the skip table if the pattern or the case rule has changed.
 * The bytes after the match become the result, which the customised list may then replace.
 */
#include "kurs/translation/BaseSearch.h"

#include "platform/text/Cp1254.h"

namespace kurs::translation {

TBaseSearch::TBaseSearch(QObject* owner) : QObject(owner)
{
    for (int c = 0; c < 256; ++c) {
        const QString kucuk = QString(platform::text::cp1254ToUnicode(static_cast<unsigned char>(c))).toLower();
        m_kucuk[c] = kucuk.isEmpty() ? static_cast<unsigned char>(c) : platform::text::unicodeToCp1254(kucuk.at(0).unicode());
        // A letter whose lower case is not in the code page keeps its own byte, or it would match
        // a question mark.
        if (m_kucuk[c] == '?' && c != '?')
            m_kucuk[c] = static_cast<unsigned char>(c);
    }
}

void TBaseSearch::setCaseSensitive(bool value)
{
    if (value != m_caseSensitive)
        m_tabloGecerli = false;
    m_caseSensitive = value;
}

void TBaseSearch::setPattern(const QString& text)
{
    m_pattern = text;
    // The line feed ties the key to the start of a line: "Ad" does not match inside "YeniAd=".
    m_desen = text.isEmpty() ? QByteArray() : QByteArray("\n") + platform::text::toCp1254(text) + '=';
    m_tabloGecerli = false;
}

void TBaseSearch::SetBuffer(const char* start, qint64 length)
{
    m_start = m_end = m_pos = nullptr;
    m_length = 0;
    if (start && length > 0) {
        m_start = start;
        m_length = length;
        m_end = start + length;
        m_pos = start;
    }
}

void TBaseSearch::atlamaTablosuKur()
{
    const qint64 m = m_desen.size();
    m_atlama.fill(m);
    // For the key "Ad" the pattern has m = 4 bytes, and the skips are 3 for the line feed, 2 for
    // A, 1 for d and 4 for others. The final '=' gets 0 to mark a possible end; its real skip
    // moves to m_sonAtlama.
    for (qint64 j = 1; j <= m - 1; ++j)
        m_atlama[harita(static_cast<unsigned char>(m_desen[j - 1]))] = m - j;
    const unsigned char son = harita(static_cast<unsigned char>(m_desen[m - 1]));
    m_sonAtlama = m_atlama[son];
    m_atlama[son] = 0;
    m_tabloGecerli = true;
}

qint64 TBaseSearch::search()
{
    const qint64 m = m_desen.size();
    if (m == 0 || m_length < m || !m_pos || m_pos >= m_end) {
        m_pos = m_end;
        return -1;
    }
    if (!m_tabloGecerli)
        atlamaTablosuKur();
    while (m_pos < m_end) {
        const qint64 kaydir = m_atlama[harita(static_cast<unsigned char>(*m_pos))];
        if (kaydir > 0) {
            m_pos += kaydir;
            continue;
        }
        const char* bas = m_pos - (m - 1);
        qint64 j = 0;
        while (j < m - 1 && harita(static_cast<unsigned char>(m_desen[j])) == harita(static_cast<unsigned char>(bas[j])))
            ++j;
        if (j == m - 1) {
            m_pos += m;
            return bas - m_start;
        }
        m_pos += m_sonAtlama;
    }
    return -1;
}

QString TBaseSearch::FindTranslation(const QString& key, bool AddIfMissing)
{
    setPattern(key);
    m_donusDegeri.clear();
    m_pos = m_start ? m_start + m_desen.size() - 1 : nullptr;
    const qint64 bulunan = search();
    if (bulunan >= 0 && !Ayirac.isNull()) {
        const char* deger = m_start + bulunan + m_desen.size();
        const char* son = deger;
        while (son < m_end && *son != '\r')
            ++son;
        m_donusDegeri = platform::text::fromCp1254(QByteArrayView(deger, son - deger));
    }
    if (bulunan < 0 && AddIfMissing)
        m_donusDegeri = key;
    if (SList_LangCust) {
        // Compares with the value found, not with the key; the first match ends the loop even if
        // its replacement is empty.
        for (const QString& satir : *SList_LangCust) {
            const qsizetype esit = satir.indexOf(QLatin1Char('='));
            if (esit < 0 || satir.left(esit).compare(m_donusDegeri, Qt::CaseInsensitive) != 0)
                continue;
            if (const QString deger = satir.mid(esit + 1); !deger.isEmpty())
                m_donusDegeri = deger;
            break;
        }
    }
    return m_donusDegeri;
}

} // namespace kurs::translation
