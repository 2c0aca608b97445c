#pragma once
// The custom report list dialog of a list form: the form's layout files, one
// of them the default. Users add layouts (a merged list brings its members),
// remove one, open one in the designer program, start a new one, mark the
// default, or pick one to print. The dialog leaves its result in
// SecilenOzelRapor; the caller fills and saves the list (ListeyiDoldur,
// KaydedilecekSatirlar).
#include <QString>
#include <QStringList>

#include "platform/ui/BaseDialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kurs::components {
class TVNFormHeader;
}

namespace kurs::reports::custom {

// The dialog's result, shared with the main form's routine: the chosen file,
// "BOŞ" (cancelled) or "Tamam"; empty when closed by the window button.
extern QString SecilenOzelRapor;
inline const QString kSecimBos = QStringLiteral("BOŞ");
inline const QString kSecimTamam = QStringLiteral("Tamam");
inline const QString kVarsayilanIsareti = QStringLiteral("*");

class TK_RaporSecF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TK_RaporSecF(QWidget* parent = nullptr);

    // The list file's lines: "*" marks the default, which goes to Edit1 and
    // loses its mark; a line that was only "*" is dropped.
    void ListeyiDoldur(const QStringList& satirlar);
    // The list's lines to save, "*" before the line equal to the default.
    QStringList KaydedilecekSatirlar() const;

    kurs::components::TVNFormHeader* VNFormHeader1;
    QLabel* Label1; // "Bu filtreleme formu için ..."
    QListWidget* ListBox1;
    QLabel* Label2; // "Varsayılan rapor şablonu"
    QLineEdit* Edit1;
    QLabel* LabelDizin;   // "Kullanıcı tanımlı rapor dizini : " + folder
    QPushButton* BitBtn1; // Ekle
    QPushButton* BitBtn2; // Sil
    QPushButton* BitBtn3; // Düzenle
    QPushButton* BitBtn4; // Yeni Rapor
    QPushButton* BitBtn5; // Yazdır
    QPushButton* Button6; // Varsayılan Yap
    QPushButton* BitBtn7; // Tamam
    QPushButton* BitBtn8; // Vazgeç

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void Button6Click();
    void BitBtn7Click();
    void BitBtn8Click();

  protected:
    void showEvent(QShowEvent* event) override;
    // Esc is "Vazgeç"; the window button closes with no result.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void build();
    void listeyeEkle(const QString& dosya);
    bool listede(const QString& dosya) const;
    QString seciliDosya() const;
};

} // namespace kurs::reports::custom
