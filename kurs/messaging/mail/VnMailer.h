#pragma once
// The bulk e-mail component a list places on itself: it opens "Toplu Mail"
// over the list's data set and tells after each message sent.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::messaging::mail {

class TMailFormF;

class TVnMailer : public QObject {
    Q_OBJECT
  public:
    explicit TVnMailer(QObject* parent = nullptr) : QObject(parent) {}

    // alanlar: the placeholders offered ("TABLE.COLUMN" of the list's fields).
    void ShowMailForm(const QStringList& alanlar, platform::db::AbstractDataSet* veri, int kayitSayisi,
                      const QString& epostaAlani, QWidget* sahip = nullptr);
    void DoMailSent() { emit OnMailSent(this); }

    // Called with a new form before it is shown (tests look at it there).
    std::function<void(TMailFormF*)> OnCreateForm;
    QString LastBody;
    QString LastSubject;

  signals:
    void OnMailSent(kurs::messaging::mail::TVnMailer* mailer);
};

} // namespace kurs::messaging::mail
