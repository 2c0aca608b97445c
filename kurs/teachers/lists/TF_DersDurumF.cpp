/*
 * Shows how many enrolments each lesson has in a read-only grid, with their total below. The
 * constructor prepares the query and binds the grid without opening anything; every show reads the
 * data again and adds up the counts. Closing by button or by Esc gives the same cancel result,
 * since the form has nothing to save.
 */
#include "kurs/teachers/lists/TF_DersDurumF.h"

#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/teachers/OgretmenSorgulari.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

namespace kurs::teachers {

namespace {
TF_DersDurumF* F_DersDurumF = nullptr;
}

TF_DersDurumF::TF_DersDurumF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("F_DersDurumF"));
    setPosition(Position::MainFormCenter);
    setFixedSize(420, 480);

    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QString::fromUtf8("Ders-Öğrenci Sayısı"));

    auto* kapat = new QToolButton(this);
    kapat->setObjectName(QStringLiteral("ToolButton2"));
    kapat->setText(QStringLiteral("   Kapat  "));
    kapat->setToolTip(QStringLiteral("Kapat (Esc)"));
    connect(kapat, &QToolButton::clicked, this, [this] { setModalResult(platform::ui::mrCancel); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { setModalResult(platform::ui::mrCancel); });

    // With the data module present the query runs in its transaction; without it the form can
    // still be built, on a data set with no transaction given.
    if (kurs::data::D_Genel)
        IBQuery1 = new platform::db::DataSet(kurs::data::D_Genel->Kurs_Tr, this);
    else
        IBQuery1 = new platform::db::DataSet(this);
    IBQuery1->setObjectName(QStringLiteral("IBQuery1"));
    IBQuery1->setSql(DersDurumSorgusu());
    DataSource1 = new platform::db::DataSource(IBQuery1, this);

    DBGrid1 = new kurs::components::TVNRXDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    // The field names are those of the unnamed expressions in DersDurumSorgusu, and FormShow reads
    // COUNT by name as well, so query, grid and sum must change together.
    DBGrid1->Columns().Add(QStringLiteral("UPPERTR"), QStringLiteral("Ders"), 250);
    DBGrid1->Columns().Add(QStringLiteral("COUNT"), QString::fromUtf8("Öğrenci Sayısı"), 100);
    DBGrid1->setDataSource(DataSource1);

    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* aciklama =
        new QLabel(QString::fromUtf8("Bu kısımda en az bir öğrenci kaydı yapılmış dersler görüntülenir."), this);
    aciklama->setWordWrap(true);

    auto* l = new QVBoxLayout(this);
    l->addWidget(VNFormHeader1);
    l->addWidget(kapat, 0, Qt::AlignLeft);
    l->addWidget(DBGrid1, 1);
    l->addWidget(Panel1);
    l->addWidget(aciklama);
}

TF_DersDurumF::~TF_DersDurumF() = default;

void TF_DersDurumF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    // Runs on each show, not only the first, so the counts are fresh whenever the form appears.
    FormShow();
}

void TF_DersDurumF::FormShow()
{
    setWindowTitle(kurs::data::ProgramBasligi());
    // Closed first so that opening runs the query again instead of keeping the rows of the last
    // show.
    IBQuery1->close();
    IBQuery1->open();
    qint64 toplam = 0;
    IBQuery1->first();
    while (!IBQuery1->eof()) {
        // Adds up enrolments, not persons: a student on two lessons counts in both, and lessons
        // with 12, 8 and 5 give 25. With no rows the total stays 0.
        toplam += IBQuery1->fieldValue(QStringLiteral("COUNT")).toLongLong();
        IBQuery1->next();
    }
    Panel1->setText(DersDurumToplamMetni(toplam));
    // The loop leaves the data set at its end, and the grid shares it, so it is moved back for the
    // list to start at the first lesson.
    IBQuery1->first();
}

void DersDurumGoster(QWidget* parent)
{
    kurs::ui::FormuModalGoster(F_DersDurumF, parent);
}

} // namespace kurs::teachers
