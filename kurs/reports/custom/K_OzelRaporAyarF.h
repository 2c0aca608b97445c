#pragma once
// The custom report settings: the layout files of the student card's four
// fixed documents (contract, card, register, list) and their paper offsets,
// kept as KEY=VALUE lines in "OzelRapor.ini". Each edit's key is its hint.
#include <QString>
#include <QStringList>
#include <vector>

#include "kurs/reports/custom/OzelRaporAyarDosyasi.h"
#include "platform/ui/BaseDialog.h"

class QLineEdit;
class QPushButton;

namespace kurs::components {
class TVNFormHeader;
}

namespace kurs::reports::custom {

class TK_OzelRaporAyarF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    // Shows and replaces `ayarlar` (the main form's settings list, KEY=VALUE
    // lines); "Kaydet" writes them to `dosya`. Defaults: the shared list and
    // "OzelRapor.ini" in the ini folder.
    explicit TK_OzelRaporAyarF(QWidget* parent = nullptr);
    TK_OzelRaporAyarF(QStringList& ayarlar, const QString& dosya, QWidget* parent = nullptr);

    kurs::components::TVNFormHeader* VNFormHeader1;
    QLineEdit* Edit1;     // SOZLESME
    QLineEdit* Edit2;     // OGRENCIKARTI
    QLineEdit* Edit12;    // SOZLESMESOL
    QLineEdit* Edit14;    // SOZLESMEUST
    QLineEdit* Edit22;    // OGRENCIKARTISOL
    QLineEdit* Edit23;    // OGRENCIKARTIUST
    QLineEdit* Edit3;     // KUTUK
    QLineEdit* Edit4;     // KUTUKSOL
    QLineEdit* Edit5;     // KUTUKUST
    QLineEdit* Edit6;     // OGRLISTE
    QLineEdit* Edit7;     // OGRLISTESOL
    QLineEdit* Edit8;     // OGRLISTEUST
    QPushButton* Button1; // Kaydet
    QPushButton* Button2; // Vazgeç
    // Per file edit (Tags 1 to 4): the open dialog button and "Düzenle".
    std::vector<QPushButton*> secButonlari;
    std::vector<QPushButton*> duzenleButonlari;

    // Every edit in the form's order (the order the file is written in).
    const std::vector<QLineEdit*>& edits() const { return m_edits; }
    // The file edit of a Tag 1..4.
    QLineEdit* dosyaEditi(int tag) const;

    void secClick(int tag);
    void duzenleClick(int tag);
    void Button1Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void build();
    QLineEdit* edit(const char* ad, const QString& anahtar, const QString& varsayilan);

    QStringList& m_ayarlar;
    QString m_dosya;
    std::vector<QLineEdit*> m_edits;
};

} // namespace kurs::reports::custom
