#pragma once
// The custom-field definitions of one module: groups (the tab pages of the
// custom-field component) and the fields inside them (a control each, and a
// column of the module's table). Adding a field adds its column, enlarging a
// text field widens it, deleting a field drops it. Opened by the component's
// settings button on the transaction of the module's data set.
#include <memory>
#include <QString>

#include "kurs/components/services/MessageRoutines.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/BaseDialog.h"
#include "platform/uicore/DialogPresenter.h"

class QLabel;

namespace platform::db {
class Statement;
class Transaction;
} // namespace platform::db

namespace kurs::components {

class TDBCalcEdit;
class TDBMemo;
class TDBRadioGroup;

class TOzelAlanAyarF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TOzelAlanAyarF(QWidget* parent = nullptr);
    ~TOzelAlanAyarF() override;

    // --- set up by the component before showing
    QString ModulKodu;
    // The module's data set: its custom fields leave its field list when their
    // column changes or goes.
    platform::db::DataSet* ModulDs = nullptr;
    // Collation of new text columns (blank: "PXW_TURK").
    QString Collate;
    FormTranslateHook OnTranslateForm;
    TextTranslateHook OnTranslateText;
    // The group and field lists and the table changes run on this transaction.
    void setTransaction(platform::db::Transaction& transaction);

    // Whether a group or a field was stored or deleted while the form was open.
    bool Degisti() const { return m_degisti; }

    platform::db::DataSet OzelAlanGrup_Ds;
    platform::db::DataSet OzelAlanTanim_Ds;
    platform::db::Statement* MetaData_SQL() const { return m_metaData.get(); }

    // Opens the module's groups and shows the form modally.
    int Goster();
    void FormShow();
    // "Tamam": the group row is stored, the form closes with OK.
    void TamamClick();
    // The text itself, or what the translation hook makes of it.
    QString TranslateCaption(const QString& text) const;

  protected:
    bool closeQuery(int result) override;

  private:
    void buildForm();
    void wireGroups();
    void wireFields();
    void TanimListesiniYenile();
    void GrupDuzenle();
    void VeriTipiDegisti();

    void AlanKaydetmedenOnce();
    // A choice option longer than the field is refused before the row is stored.
    void SecenekleriDenetle();
    void AlanSilmedenOnce();
    void GrupSilmedenOnce();

    // The table changes; each is committed on its own before the row follows.
    void AddFieldColumn();
    void AlterFieldColumn();
    void DropFieldColumn();
    bool ColumnHasData();
    void TabloDegistir(const QString& sql);
    void ModulAlaniniCikar();

    void Bilgi(const QString& text, platform::ui::MessageIcon icon = platform::ui::MessageIcon::Information);
    int Soru(const QString& text, const QList<int>& buttons, int defaultButton,
             platform::ui::MessageIcon icon = platform::ui::MessageIcon::Question);

    platform::db::Transaction* m_tr = nullptr;
    std::unique_ptr<platform::db::Statement> m_metaData;
    platform::db::DataSource* m_grupSource;
    platform::db::DataSource* m_tanimSource;
    TDBRadioGroup* m_veriTipi = nullptr;
    TDBCalcEdit* m_uzunluk = nullptr;
    QLabel* m_uzunlukLabel = nullptr;
    TDBMemo* m_secenekler = nullptr;
    QLabel* m_seceneklerLabel = nullptr;
    bool m_degisti = false;
};

} // namespace kurs::components
