/*
 * Edits the custom field groups of one module and the field definitions in each group, and keeps a
 * table column in step with each definition. Two data sets work as master and detail: moving in
 * the groups reopens the field list, and touching a field puts its group in edit mode, so the
 * group's state tells whether anything is unsaved. Handlers before a write check the row and
 * change the column, throwing SilentAbort to stop; handlers after it commit. setTransaction has to
 * run before Goster, since loading and every table change use that transaction.
 */
#include "kurs/components/customfields/OzelAlanAyarF.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/customfields/OzelAlanDDL.h"
#include "kurs/components/customfields/OzelAlanKurallari.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "platform/db/DbError.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/SqlLiteral.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::components {

using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::DataSetState;
using platform::db::DbError;
using platform::db::FieldType;
using platform::db::SilentAbort;
using platform::ui::MessageIcon;
using platform::ui::mrNo;
using platform::ui::mrOk;
using platform::ui::mrYes;

namespace {

const QString kGrupTablosu = QStringLiteral("OZELALANGRUP");
const QString kTanimTablosu = QStringLiteral("OZELALANTANIM");
const QString kAyarBir = QStringLiteral("1");

// Fixed write statements over every column, keyed by BLKODU.
void sabitCumleler(DataSet& ds, const QString& tablo, const QStringList& kolonlar)
{
    // For columns A and B this yields "A = :A, B = :B" for the update and ":A, :B" for the insert,
    // so parameter names equal column names.
    QStringList sets, marks;
    for (const QString& k : kolonlar) {
        sets.append(k + QStringLiteral(" = :") + k);
        marks.append(u':' + k);
    }
    const QString join = QStringLiteral(", ");
    ds.setInsertSql(
        {QStringLiteral("INSERT INTO ") + tablo + QStringLiteral(" (") + kolonlar.join(join) + u')',
         QStringLiteral("VALUES (") + marks.join(join) + u')'});
    // BLKODU is itself among the columns being set, so the row is looked up by :OLD_BLKODU and not
    // by the new value.
    ds.setModifySql({QStringLiteral("UPDATE ") + tablo + QStringLiteral(" SET ") + sets.join(join),
                     QStringLiteral("WHERE BLKODU = :OLD_BLKODU")});
    ds.setDeleteSql({QStringLiteral("DELETE FROM ") + tablo, QStringLiteral("WHERE BLKODU = :OLD_BLKODU")});
    ds.setRefreshSql({QStringLiteral("SELECT * FROM ") + tablo, QStringLiteral("WHERE BLKODU = :BLKODU")});
    ds.setKeyField(QStringLiteral("BLKODU"));
    // Both tables draw keys from the same generator. The key has to exist as soon as a record is
    // started, because AddFieldColumn uses it before the row is posted.
    ds.setGenerator(QStringLiteral("OZELALANGRUP_GEN"), QStringLiteral("BLKODU"),
                    DataSet::GeneratorApply::OnNewRecord);
}

// AKTIF_C: the flag as "Evet" or "Hayir".
void aktifAlani(DataSet& ds)
{
    // Calculated, so it appears in no write statement; the handlers in wireGroups and wireFields
    // fill it.
    ds.addCalculatedField(QStringLiteral("AKTIF_C"), FieldType::Boolean)
        ->setDisplayValues(QStringLiteral("Evet;Hayir"));
}

qint64 kayitAnahtari(const AbstractDataSet& ds)
{
    return ds.field(QStringLiteral("BLKODU"))->asLargeInt();
}

// True for a changed row as well as a new one; both still need a post or a cancel.
bool duzenleniyor(const AbstractDataSet& ds)
{
    return ds.state() == DataSetState::Edit || ds.state() == DataSetState::Insert;
}

QLabel* etiket(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    return label;
}

// Creates a data control of any type that has setDataSource and setDataField, and ties it to one
// field. The object name is the handle for finding the control from outside.
template <typename T>
T* bagli(const char* name, platform::db::DataSource* source, const QString& field, QWidget* parent)
{
    auto* control = new T(parent);
    control->setObjectName(QLatin1String(name));
    control->setDataSource(source);
    control->setDataField(field);
    return control;
}

TDBCheckBox* onayKutusu(const char* name, const QString& caption, platform::db::DataSource* source,
                        const QString& field, QWidget* parent)
{
    auto* box = bagli<TDBCheckBox>(name, source, field, parent);
    box->setText(caption);
    return box;
}

TBiDiDBNavigator* gezgin(const char* name, platform::db::DataSource* source, QWidget* parent)
{
    auto* nav = new TBiDiDBNavigator(parent);
    nav->setObjectName(QLatin1String(name));
    nav->setDataSource(source);
    // The navigator must not ask before deleting, as GrupSilmedenOnce and AlanSilmedenOnce put
    // their own questions and the user would be asked twice.
    nav->setConfirmDelete(false);
    nav->setOldCreator(false);
    // Never squeezed away when the options box of a choice field takes room.
    nav->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return nav;
}

TVNRXDBGrid* izgara(const char* name, platform::db::DataSource* source, const QStringList& alanlar,
                    const QStringList& basliklar, QWidget* parent)
{
    auto* grid = new TVNRXDBGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setDataSource(source);
    // Fields and headings are paired by position, so basliklar needs at least as many entries as
    // alanlar.
    for (int i = 0; i < alanlar.size(); ++i)
        grid->Columns().Add(alanlar[i], basliklar[i]);
    grid->setReadOnly(true);
    IzgaraMenusuBagla(grid);
    return grid;
}

} // namespace

TOzelAlanAyarF::TOzelAlanAyarF(QWidget* parent)
    : platform::ui::BaseDialog(parent), m_grupSource(new platform::db::DataSource(&OzelAlanGrup_Ds, this)),
      m_tanimSource(new platform::db::DataSource(&OzelAlanTanim_Ds, this))
{
    setObjectName(QStringLiteral("OzelAlanAyarF"));
    OzelAlanGrup_Ds.setObjectName(QStringLiteral("OzelAlanGrup_Ds"));
    OzelAlanTanim_Ds.setObjectName(QStringLiteral("OzelAlanTanim_Ds"));
    m_grupSource->setObjectName(QStringLiteral("OzelAlanGrup_S"));
    m_tanimSource->setObjectName(QStringLiteral("OzelAlanTanim_S"));
    // These lists decide what is written. SELECT * would read a column newly added to the table,
    // but it is not stored until it is named here.
    sabitCumleler(OzelAlanGrup_Ds, kGrupTablosu,
                  {QStringLiteral("BLKODU"), QStringLiteral("BASLIK"), QStringLiteral("AKTIF"),
                   QStringLiteral("MODUL"), QStringLiteral("SIRALAMA")});
    sabitCumleler(OzelAlanTanim_Ds, kTanimTablosu,
                  {QStringLiteral("BLKODU"), QStringLiteral("BLGRUPKODU"), QStringLiteral("BASLIK"),
                   QStringLiteral("AKTIF"), QStringLiteral("SIRALAMA"), QStringLiteral("VERITIPI"),
                   QStringLiteral("SECENEKLER"), QStringLiteral("FILTRELEMEAKTIF"),
                   QStringLiteral("UZUNLUK")});
    aktifAlani(OzelAlanGrup_Ds);
    aktifAlani(OzelAlanTanim_Ds);
    // The column name is worked out from the key and not stored, so it cannot drift from the
    // record.
    OzelAlanTanim_Ds.addCalculatedField(QStringLiteral("VERITABANIALANADI"), FieldType::String, 40);
    // The form comes after the calculated fields that its grids and the name label refer to.
    buildForm();
    wireGroups();
    wireFields();
}

TOzelAlanAyarF::~TOzelAlanAyarF()
{
    // The data sets go before the transaction they were given may.
    OzelAlanTanim_Ds.close();
    OzelAlanGrup_Ds.close();
}

void TOzelAlanAyarF::setTransaction(platform::db::Transaction& transaction)
{
    m_tr = &transaction;
    OzelAlanGrup_Ds.setTransaction(&transaction);
    OzelAlanTanim_Ds.setTransaction(&transaction);
    // One statement is kept for all table changes and is bound to this transaction; another
    // transaction needs a new statement, which this call creates.
    m_metaData = std::make_unique<platform::db::Statement>(transaction);
}

// ---------------------------------------------------------------- layout

void TOzelAlanAyarF::buildForm()
{
    resize(780, 560);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 6);
    auto* header = new TVNFormHeader(this);
    header->setObjectName(QStringLiteral("VNFormHeader1"));
    header->SetTitle(QStringLiteral("Ozel Alan Tanimlari"));
    root->addWidget(header);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(6, 0, 6, 0);
    root->addLayout(body, 1);

    // Groups on the left.
    auto* kategori = new QGroupBox(QStringLiteral("Kategori"), this);
    kategori->setObjectName(QStringLiteral("GroupBoxKategori"));
    auto* kg = new QGridLayout(kategori);
    kg->addWidget(etiket(QStringLiteral("Katagori Adi"), kategori), 0, 0);
    kg->addWidget(bagli<TDBEdit>("DBEditKategoriAdi", m_grupSource, QStringLiteral("BASLIK"), kategori), 0,
                  1);
    kg->addWidget(onayKutusu("DBCheckBoxGrupAktif", QStringLiteral("Aktif"), m_grupSource,
                             QStringLiteral("AKTIF"), kategori),
                  1, 1);
    kg->addWidget(etiket(QStringLiteral("Siralama"), kategori), 2, 0);
    kg->addWidget(bagli<TDBEdit>("DBEditGrupSiralama", m_grupSource, QStringLiteral("SIRALAMA"), kategori), 2,
                  1);
    // The navigator and the grid share the source of the edits above them, so choosing a row in
    // the grid fills those edits.
    kg->addWidget(gezgin("BiDiDBNavigatorGrup", m_grupSource, kategori), 3, 0, 1, 2);
    kg->addWidget(izgara("VNRXDBGridGrup", m_grupSource,
                         {QStringLiteral("BASLIK"), QStringLiteral("AKTIF_C"), QStringLiteral("SIRALAMA")},
                         {QStringLiteral("Grup Adi"), QStringLiteral("Aktif"), QStringLiteral("Siralama")},
                         kategori),
                  4, 0, 1, 2);
    // The grid row takes all spare height; the rows above keep their size.
    kg->setRowStretch(4, 1);
    body->addWidget(kategori, 2);

    // Fields on the right.
    auto* alanlar = new QGroupBox(QStringLiteral("Alan Tanimlari"), this);
    alanlar->setObjectName(QStringLiteral("GroupBoxAlanTanimlari"));
    auto* ag = new QGridLayout(alanlar);
    ag->addWidget(etiket(QStringLiteral("Alan Adi"), alanlar), 0, 0);
    // Shown as text and not as an edit, since the column name follows from the key and is not the
    // user's to choose.
    ag->addWidget(
        bagli<TDBText>("DBTextAlanAdi", m_tanimSource, QStringLiteral("VERITABANIALANADI"), alanlar), 0, 1);
    ag->addWidget(etiket(QStringLiteral("Alan Tanimi"), alanlar), 1, 0);
    ag->addWidget(bagli<TDBEdit>("DBEditAlanTanimi", m_tanimSource, QStringLiteral("BASLIK"), alanlar), 1, 1);
    auto* flags = new QHBoxLayout;
    flags->addWidget(onayKutusu("DBCheckBoxAlanAktif", QStringLiteral("Aktif"), m_tanimSource,
                                QStringLiteral("AKTIF"), alanlar));
    flags->addWidget(onayKutusu("DBCheckBoxFiltrele", QStringLiteral("Filtrele"), m_tanimSource,
                                QStringLiteral("FILTRELEMEAKTIF"), alanlar));
    flags->addStretch();
    ag->addLayout(flags, 2, 1);
    ag->addWidget(etiket(QStringLiteral("Siralama"), alanlar), 3, 0);
    ag->addWidget(bagli<TDBEdit>("DBEditAlanSiralama", m_tanimSource, QStringLiteral("SIRALAMA"), alanlar), 3,
                  1);
    m_veriTipi =
        bagli<TDBRadioGroup>("DBRadioGroupVeriTipi", m_tanimSource, QStringLiteral("VERITIPI"), alanlar);
    m_veriTipi->setTitle(QStringLiteral("Veri Tipi"));
    m_veriTipi->setItems({QStringLiteral("Metin"), QStringLiteral("Tamsayi"),
                          QStringLiteral("Ondalikli Sayi"), QStringLiteral("Tarih"), QStringLiteral("Saat"),
                          QStringLiteral("Var/Yok"), QStringLiteral("Coktan Secmeli")});
    // Values match the captions by position: "Metin" is stored as 1 and "Coktan Secmeli" as 7.
    // VeriTipiDegisti compares with these strings, so a reordering has to change both.
    m_veriTipi->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                           QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    ag->addWidget(m_veriTipi, 4, 0, 1, 2);
    m_uzunlukLabel = etiket(QStringLiteral("Alan Uzunlugu "), alanlar);
    m_uzunlukLabel->setObjectName(QStringLiteral("LabelAlanUzunlugu"));
    ag->addWidget(m_uzunlukLabel, 5, 0);
    m_uzunluk = bagli<TDBCalcEdit>("DBCalcEditUzunluk", m_tanimSource, QStringLiteral("UZUNLUK"), alanlar);
    m_uzunluk->setDecimalPlaces(0);
    m_uzunluk->setDisplayFormat(QStringLiteral("###"));
    // Lengths from 1 to 500 are accepted, without decimals.
    m_uzunluk->setMinValue(1);
    m_uzunluk->setMaxValue(500);
    ag->addWidget(m_uzunluk, 5, 1);
    m_seceneklerLabel = etiket(QStringLiteral("Secenekler"), alanlar);
    m_seceneklerLabel->setObjectName(QStringLiteral("LabelSecenekler"));
    ag->addWidget(m_seceneklerLabel, 6, 0, Qt::AlignTop);
    m_secenekler = bagli<TDBMemo>("DBMemoSecenekler", m_tanimSource, QStringLiteral("SECENEKLER"), alanlar);
    m_secenekler->setMaximumHeight(70);
    ag->addWidget(m_secenekler, 6, 1);
    ag->addWidget(gezgin("BiDiDBNavigatorAlan", m_tanimSource, alanlar), 7, 0, 1, 2);
    ag->addWidget(izgara("VNRXDBGridAlan", m_tanimSource,
                         {QStringLiteral("BASLIK"), QStringLiteral("AKTIF_C"), QStringLiteral("SIRALAMA")},
                         {QStringLiteral("Alan Tanimi"), QStringLiteral("Aktif"), QStringLiteral("Siralama")},
                         alanlar),
                  8, 0, 1, 2);
    ag->setRowStretch(8, 1);
    body->addWidget(alanlar, 3);
    connect(m_veriTipi, &TDBRadioGroup::Change, this, [this] { VeriTipiDegisti(); });
    // Called once by hand so that the length and options boxes start out matching the type, before
    // a first change is signalled.
    VeriTipiDegisti();

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(6, 0, 6, 0);
    bottom->addStretch();
    auto* tamam = new TVnWinButton(this);
    tamam->setObjectName(QStringLiteral("VnWinButtonTamam"));
    tamam->setText(QStringLiteral("Tamam"));
    tamam->setFixedSize(100, 30);
    connect(tamam, &QAbstractButton::clicked, this, [this] { TamamClick(); });
    bottom->addWidget(tamam);
    root->addLayout(bottom);

    auto* kapat = new QAction(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("Kapat"));
    kapat->setShortcut(Qt::Key_Escape);
    connect(kapat, &QAction::triggered, this, [this] { reject(); });
    addAction(kapat);
}

// Shows the inputs that matter for the chosen type: 7 gets options and length, 1 gets length
// alone, and the others get neither.
void TOzelAlanAyarF::VeriTipiDegisti()
{
    const QString tip = m_veriTipi->Value();
    const bool secmeli = tip == QLatin1String("7");
    m_seceneklerLabel->setVisible(secmeli);
    m_secenekler->setVisible(secmeli);
    // A choice field needs a length too, because SecenekleriDenetle measures its options against
    // it.
    const bool uzunluk = secmeli || tip == QLatin1String("1");
    m_uzunlukLabel->setVisible(uzunluk);
    m_uzunluk->setVisible(uzunluk);
}

// ---------------------------------------------------------------- rows

void TOzelAlanAyarF::wireGroups()
{
    DataSet& g = OzelAlanGrup_Ds;
    // A stored "1" gives true, shown as "Evet"; other values, null included, give false.
    g.onCalcFields = [](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("AKTIF_C"),
                         ds.fieldValue(QStringLiteral("AKTIF")).toString() == kAyarBir);
    };
    g.onNewRecord = [this](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("AKTIF"), kAyarBir);
        // FormShow selects by MODUL, so a group without the module code would be missing the next
        // time the form opens.
        ds.setFieldValue(QStringLiteral("MODUL"), ModulKodu);
    };
    g.afterScroll = [this](AbstractDataSet&) { TanimListesiniYenile(); };
    // A new group has no fields yet, so the refresh just closes the list of the group shown
    // before.
    g.afterInsert = [this](AbstractDataSet&) { TanimListesiniYenile(); };
    // An unfinished field is posted ahead of its group. If its checks throw, the group is not
    // posted either, and both stay open for correction.
    g.beforePost = [this](AbstractDataSet&) {
        if (duzenleniyor(OzelAlanTanim_Ds))
            OzelAlanTanim_Ds.post();
    };
    g.beforeDelete = [this](AbstractDataSet&) { GrupSilmedenOnce(); };
    auto stored = [this](AbstractDataSet&) {
        // The retaining commit makes the change permanent and keeps the transaction usable for the
        // open data sets.
        m_tr->commitRetaining();
        TanimListesiniYenile();
        m_degisti = true;
    };
    g.afterPost = stored;
    g.afterDelete = stored;
    g.afterCancel = [this](AbstractDataSet&) {
        // Takes back what is not yet committed. Fields posted earlier were committed by their own
        // handler and remain, so the list is read again.
        m_tr->rollbackRetaining();
        TanimListesiniYenile();
    };
}

void TOzelAlanAyarF::wireFields()
{
    DataSet& t = OzelAlanTanim_Ds;
    t.onCalcFields = [](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("AKTIF_C"),
                         ds.fieldValue(QStringLiteral("AKTIF")).toString() == kAyarBir);
        // The key gives the name of the column that holds this field's values; AlanKaydetmedenOnce
        // and ModulAlaniniCikar rely on the same key.
        ds.setFieldValue(QStringLiteral("VERITABANIALANADI"), OzelAlanKolonAdi(kayitAnahtari(ds)));
    };
    // A new field starts as an active, filterable text of length 30 and belongs to the group that
    // is current at this moment.
    t.onNewRecord = [this](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("AKTIF"), kAyarBir);
        ds.setFieldValue(QStringLiteral("FILTRELEMEAKTIF"), kAyarBir);
        ds.setFieldValue(QStringLiteral("VERITIPI"), int(vtMetin));
        ds.setFieldValue(QStringLiteral("UZUNLUK"), 30);
        ds.setFieldValue(QStringLiteral("BLGRUPKODU"), double(kayitAnahtari(OzelAlanGrup_Ds)));
    };
    // Editing or adding a field marks the group as changed, so TamamClick and closeQuery need to
    // look at the group alone.
    t.beforeEdit = [this](AbstractDataSet&) { GrupDuzenle(); };
    t.beforeInsert = [this](AbstractDataSet&) { GrupDuzenle(); };
    t.beforePost = [this](AbstractDataSet&) { AlanKaydetmedenOnce(); };
    t.beforeDelete = [this](AbstractDataSet&) { AlanSilmedenOnce(); };
    // A stored or deleted field changes the pages even when its group is not
    // stored again afterwards.
    auto stored = [this](AbstractDataSet&) {
        // The field is committed by itself; cancelling the group afterwards does not undo it.
        m_tr->commitRetaining();
        m_degisti = true;
    };
    t.afterPost = stored;
    t.afterDelete = stored;
}

void TOzelAlanAyarF::GrupDuzenle()
{
    // A group already being edited or inserted is left alone, so repeated calls do no harm.
    if (!duzenleniyor(OzelAlanGrup_Ds))
        OzelAlanGrup_Ds.edit();
}

// Reopens the field list for the current group. Without a saved current group, the list stays
// closed.
void TOzelAlanAyarF::TanimListesiniYenile()
{
    DataSet& t = OzelAlanTanim_Ds;
    DataSet& g = OzelAlanGrup_Ds;
    t.close();
    if (!g.isActive() || g.state() == DataSetState::Insert || g.isEmpty())
        return;
    // The key is a number, so it can be joined into the text without quoting: key 12 gives
    // "BLGRUPKODU=12".
    t.setSql(QStringLiteral("SELECT * FROM OZELALANTANIM WHERE BLGRUPKODU=") + QString::number(kayitAnahtari(g)) +
             QStringLiteral(" ORDER BY SIRALAMA"));
    t.open();
}

// Checks a field before it is posted and brings its column in line. Throwing leaves the row
// unposted, so the checks come before the table change.
void TOzelAlanAyarF::AlanKaydetmedenOnce()
{
    DataSet& t = OzelAlanTanim_Ds;
    // A title made of spaces counts as empty.
    if (t.fieldValue(QStringLiteral("BASLIK")).toString().trimmed().isEmpty()) {
        Bilgi(QStringLiteral("Alan tanimini girmelisiniz."));
        throw SilentAbort();
    }
    SecenekleriDenetle();
    // The column is created before the row is written: if the server refuses it, the exception
    // stops the post and no definition is left without a column.
    if (t.state() == DataSetState::Insert) {
        AddFieldColumn();
        return;
    }
    if (t.state() != DataSetState::Edit)
        return;
    platform::db::Field* uzunluk = t.field(QStringLiteral("UZUNLUK"));
    platform::db::Field* veriTipi = t.field(QStringLiteral("VERITIPI"));
    // A null old length reads as 0, so the test for shrinking does not stop a first length.
    const int eskiUzunluk = uzunluk->oldValue().toInt();
    if (uzunluk->asInteger() < eskiUzunluk) {
        m_uzunluk->setFocus();
        Soru(QStringLiteral("Onceden tanimlanmis alanin boyutunu kucultemezsiniz."), {mrOk}, mrOk,
             MessageIcon::Warning);
        // Going from 30 to 20 is refused and the box is set back to 30, so the next attempt to
        // save does not fail on the same value.
        uzunluk->setValue(uzunluk->oldValue());
        throw SilentAbort();
    }
    // An older row without a type may still receive one; a type that was stored is fixed, because
    // the column already exists with it.
    if (!veriTipi->oldValue().isNull() && veriTipi->oldValue().toInt() != veriTipi->asInteger()) {
        Bilgi(QStringLiteral("Daha once kaydedilmis bir tanimin veri tipini degistiremezsiniz."));
        throw SilentAbort();
    }
    // Only growth gets this far: 30 to 50 widens the column, while an unchanged length or a type
    // without a length leaves the table alone.
    if (OzelAlanUzunluguVar(veriTipi->asInteger()) && !uzunluk->oldValue().isNull() &&
        eskiUzunluk != uzunluk->asInteger()) {
        AlterFieldColumn();
        // The module's open data set still describes the column with its old size, so the field is
        // taken out there.
        ModulAlaniniCikar();
    }
}

void TOzelAlanAyarF::SecenekleriDenetle()
{
    DataSet& t = OzelAlanTanim_Ds;
    if (t.field(QStringLiteral("VERITIPI"))->asInteger() != vtCoktanSecmeli)
        return;
    const int uzunluk = t.field(QStringLiteral("UZUNLUK"))->asInteger();
    // An empty result means that no option is longer than the field; otherwise the text returned
    // is named in the message.
    const QString uzun = UzunSecenek(t.fieldValue(QStringLiteral("SECENEKLER")).toString(), uzunluk);
    if (uzun.isEmpty())
        return;
    m_secenekler->setFocus();
    Bilgi(UzunSecenekMesaji(uzun, uzunluk), MessageIcon::Warning);
    throw SilentAbort();
}

// Asks before deleting a field and then removes its column. Refusing either question throws and
// leaves both the row and the column in place.
void TOzelAlanAyarF::AlanSilmedenOnce()
{
    // This question appears only when the column holds values; Yes is its default, whereas the
    // next question defaults to No.
    if (ColumnHasData() &&
        Soru(QStringLiteral("Bu alana daha once veri girilmis. Yine de silmek istiyormusunuz."),
             {mrYes, mrNo}, mrYes) != mrYes)
        throw SilentAbort();
    if (Soru(QStringLiteral("Bu kaydi silmek istediginizden emin misiniz?"), {mrYes, mrNo}, mrNo) != mrYes)
        throw SilentAbort();
    // The drop is committed at once and cancelling the group cannot bring it back, so it follows
    // both questions.
    DropFieldColumn();
    ModulAlaniniCikar();
    GrupDuzenle();
}

void TOzelAlanAyarF::GrupSilmedenOnce()
{
    // Deleting a group that still has fields would leave definitions pointing to a missing group,
    // along with their columns, so the fields have to go first.
    if (OzelAlanTanim_Ds.isActive() && !OzelAlanTanim_Ds.isEmpty()) {
        Bilgi(QStringLiteral("Once ozel alan tanimlarini silmelisiniz."));
        throw SilentAbort();
    }
    if (Soru(QStringLiteral("Bu kaydi silmek istediginizden emin misiniz?"), {mrYes, mrNo}, mrNo) != mrYes)
        throw SilentAbort();
}

// ---------------------------------------------------------------- table changes

void TOzelAlanAyarF::AddFieldColumn()
{
    const DataSet& t = OzelAlanTanim_Ds;
    // The type, length and collation come from the row still being inserted; its key was set when
    // the record was started.
    TabloDegistir(AddFieldColumnSql(ModulKodu, kayitAnahtari(t), t.field(QStringLiteral("VERITIPI"))->asInteger(),
                                    t.field(QStringLiteral("UZUNLUK"))->asInteger(), Collate));
}

void TOzelAlanAyarF::AlterFieldColumn()
{
    const DataSet& t = OzelAlanTanim_Ds;
    // Only the length is passed on, as the type of a stored field cannot change.
    TabloDegistir(
        AlterFieldColumnSql(ModulKodu, kayitAnahtari(t), t.field(QStringLiteral("UZUNLUK"))->asInteger()));
}

void TOzelAlanAyarF::DropFieldColumn()
{
    TabloDegistir(DropFieldColumnSql(ModulKodu, kayitAnahtari(OzelAlanTanim_Ds)));
}

bool TOzelAlanAyarF::ColumnHasData()
{
    // A statement of its own keeps the shared one free for the table change that may follow.
    platform::db::Statement count(*m_tr);
    count.setSql(ColumnHasDataSql(ModulKodu, kayitAnahtari(OzelAlanTanim_Ds)));
    count.execute();
    // No row fetched counts as no data.
    const bool hasData = count.fetch() && count.value(0).toLongLong() > 0;
    // Closed before returning, because AlanSilmedenOnce goes on to change the same table.
    count.close();
    return hasData;
}

// The change is committed at once: a server that refuses it, when the
// statement runs or when it is committed, leaves the table and the row as
// they were. A table that another installation holds gets the server's own
// words (its codes also say "lock conflict", which would read as a row
// being edited elsewhere).
void TOzelAlanAyarF::TabloDegistir(const QString& sql)
{
    platform::db::Statement& st = *m_metaData;
    st.close();
    // addLine appends, so without clearing, the previous table change would still be part of the
    // text.
    st.clearSql();
    st.addLine(sql);
    try {
        st.execute();
        m_tr->commitRetaining();
    } catch (const DbError& e) {
        try {
            // A failing rollback is swallowed, so the error that the user hears about is the one
            // that refused the change.
            m_tr->rollbackRetaining();
        } catch (const DbError&) {
            // Nothing left to take back.
        }
        // Other errors go on to the caller unchanged. For an object in use the message is shown
        // here, and SilentAbort then stops the post or delete that started the change.
        if (!e.isObjectInUse())
            throw;
        Bilgi(e.message(), MessageIcon::Error);
        throw SilentAbort();
    }
}

// Removes the field from the module's data set, so that it does not keep a column that was dropped
// or resized. Does nothing when no data set was given or it lacks the field.
void TOzelAlanAyarF::ModulAlaniniCikar()
{
    if (!ModulDs)
        return;
    const QString name = OzelAlanKolonAdi(kayitAnahtari(OzelAlanTanim_Ds));
    if (!ModulDs->findField(name))
        return;
    // Closed before its field is removed, and not reopened here: whoever owns the data set has to
    // open it again.
    ModulDs->close();
    ModulDs->removeField(name);
}

// ---------------------------------------------------------------- showing and closing

void TOzelAlanAyarF::FormShow()
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(windowTitle()));
    if (OnTranslateForm)
        OnTranslateForm(this);
    // Closed first, so that showing the form again reads the groups afresh for the current
    // ModulKodu.
    OzelAlanGrup_Ds.close();
    OzelAlanGrup_Ds.setSql(QStringLiteral("SELECT * FROM OZELALANGRUP WHERE MODUL=") +
                           platform::text::sqlQuoted(ModulKodu) + QStringLiteral(" ORDER BY SIRALAMA"));
    OzelAlanGrup_Ds.open();
    // Called directly as well, so the field list matches even when there is no group to move to.
    TanimListesiniYenile();
}

int TOzelAlanAyarF::Goster()
{
    // The data is loaded before the modal loop starts; the result is the button that ended it.
    FormShow();
    return showModal();
}

void TOzelAlanAyarF::TamamClick()
{
    // Posting the group also posts an open field. If a check throws, the modal result is not set
    // and the form stays open.
    if (duzenleniyor(OzelAlanGrup_Ds))
        OzelAlanGrup_Ds.post();
    setModalResult(mrOk);
}

bool TOzelAlanAyarF::closeQuery(int)
{
    // Looking at the group is enough, since GrupDuzenle puts it in edit mode whenever a field is
    // touched.
    if (!duzenleniyor(OzelAlanGrup_Ds))
        return true;
    switch (Soru(QStringLiteral("Degisiklikler kaydedilsin mi ?"), {mrYes, mrNo, platform::ui::mrCancel}, mrYes)) {
    case mrYes:
        // A failed check leaves by exception before true is returned, so the form does not close
        // over unsaved input.
        OzelAlanGrup_Ds.post();
        return true;
    case mrNo:
        // Cancelling runs the afterCancel handler, which rolls back and reloads the fields.
        OzelAlanGrup_Ds.cancel();
        return true;
    default:
        // Cancel, or closing the question without an answer, keeps the form open with its edits
        // untouched.
        return false;
    }
}

// ---------------------------------------------------------------- messages

QString TOzelAlanAyarF::TranslateCaption(const QString& text) const
{
    // Without a translator the built-in text is used as it is.
    return OnTranslateText ? OnTranslateText(text) : text;
}

// Shows a message that needs no answer, with caption and text translated. Callers that must stop
// the operation throw SilentAbort themselves afterwards.
void TOzelAlanAyarF::Bilgi(const QString& text, MessageIcon icon)
{
    platform::ui::MessageRequest box;
    box.caption = TranslateCaption(QStringLiteral("Bilgi"));
    box.text = TranslateCaption(text);
    box.icon = icon;
    box.parent = this;
    platform::ui::dialogPresenter().message(box);
}

// Asks with the given buttons and returns the code of the one chosen, which callers compare with
// mrYes.
int TOzelAlanAyarF::Soru(const QString& text, const QList<int>& buttons, int defaultButton, MessageIcon icon)
{
    platform::ui::MessageRequest box;
    box.caption = TranslateCaption(QStringLiteral("Soru"));
    box.text = TranslateCaption(text);
    box.icon = icon;
    box.buttons = buttons;
    box.defaultButton = defaultButton;
    box.parent = this;
    return platform::ui::dialogPresenter().message(box);
}

} // namespace kurs::components
