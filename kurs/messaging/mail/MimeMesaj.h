#pragma once
// The message of a bulk e-mail run: pictures and attachments are read and
// encoded once, per record only the headers and the HTML part are new.
// Structure: multipart/mixed holding multipart/related (type
// "multipart/alternative": the message's plain text and the HTML part, then
// the inline pictures "ImageN"), the attachments, the record's own file.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "kurs/messaging/mail/MailMetni.h"

namespace kurs::messaging::mail {

struct MesajBasliklari {
    QString gonderen;     // From and Reply-To
    QStringList alicilar; // To
    QString konu;
    bool okunduOnayi = false; // Disposition-Notification-To: the sender
};

class MimeMesaj {
  public:
    // Reads the pictures and the attachments; files that cannot be read are
    // left out and named in hatalar().
    MimeMesaj(const QList<HtmlResmi>& resimler, const QStringList& ekler);

    // The whole message for one record: its HTML and the same message as plain
    // text; ozelEk is the record's own file (or ""). False (with hata) when the
    // record's file cannot be read.
    bool olustur(const MesajBasliklari& b, const QString& html, const QString& duzMetin, const QString& ozelEk,
                 QByteArray* mesaj, QString* hata = nullptr) const;

    const QStringList& hatalar() const { return m_hatalar; }

    // A file's part: its headers and base64 body, with the given disposition.
    static QByteArray dosyaParcasi(const QString& dosya, const QByteArray& veri, const QString& contentId,
                                   bool satirIci);

  private:
    QByteArray m_resimler; // the encoded picture parts, each opened by the related boundary
    QByteArray m_ekler;    // the encoded attachment parts, each opened by the mixed boundary
    QStringList m_hatalar;
};

} // namespace kurs::messaging::mail
