#pragma once
// A small state file of name=value lines in code page 1254. A writer loads the
// whole list, sets its keys and saves it whole, so lines it does not know survive.
#include <QString>
#include <QStringList>

namespace kurs::desktop {

class AdDegerListesi {
  public:
    AdDegerListesi() = default;
    explicit AdDegerListesi(QStringList satirlar) : m_satirlar(std::move(satirlar)) {}

    // A missing or unreadable file gives an empty list.
    static AdDegerListesi yukle(const QString& yol);
    // Lines end with CR LF; false when the file could not be written.
    bool kaydet(const QString& yol) const;

    // The value after the first "=" of the first line whose name matches
    // (ASCII case-insensitive); the default when there is no such line.
    QString deger(const QString& ad, const QString& varsayilan = {}) const;
    bool varMi(const QString& ad) const;
    void ayarla(const QString& ad, const QString& deger);

    const QStringList& satirlar() const { return m_satirlar; }
    QStringList& satirlar() { return m_satirlar; }
    // Every line followed by CR LF.
    QString metin() const;
    // Lines split at CR LF, a lone CR or a lone LF; a trailing line end adds no line.
    static AdDegerListesi metindenOku(const QString& metin);

  private:
    qsizetype bul(const QString& ad) const;
    QStringList m_satirlar;
};

} // namespace kurs::desktop
