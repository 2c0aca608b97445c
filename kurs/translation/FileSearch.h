#pragma once
// The language file: a plain cp1254 text of key "=" value lines mapped into
// memory as the lookup's block, and the translation of a form's texts through it.
#include <QFile>

#include "kurs/translation/BaseSearch.h"

class QWidget;

namespace kurs::translation {

// The escapes of keys and values: a line break "^M", "'" "^T", "=" "^E"; the
// first "&" dropped.
QString DilKodla(const QString& metin);
QString DilCoz(const QString& metin);

class TFileSearch : public TBaseSearch {
  public:
    explicit TFileSearch(QObject* owner = nullptr);
    ~TFileSearch() override;

    QString Filename() const { return m_filename; }
    // Closes the current file; maps the named one when it exists and holds
    // more than nothing and less than 4 GiB; keeps the name only then.
    void setFilename(const QString& name);
    QString About() const { return QStringLiteral("s1.01"); }
    QString LngFontName;
    int LngFontCharSet = 1;

    void SetBuffer(const char* start, qint64 length) override;
    // Translates the texts of the owner's controls.
    void DilDosyasiYukle(QWidget* owner);
    void SetFontsNameCharset(QObject* object);
    QString GetTanim() const;

  private:
    QString cevir(const QString& metin);
    QString kodluCevir(const QString& metin);
    void kapat();

    QFile m_dosya;
    uchar* m_harita = nullptr;
    QString m_filename;
};

} // namespace kurs::translation
