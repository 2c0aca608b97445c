/*
 * Edits one entry of the tools menu: its caption, program path and shortcut. The constructor
 * builds the fields and, for an existing row, fills them from the entry; DosyaSec fills path and
 * caption from a file dialog, and BtnTamamClick copies the fields into the lists of the TVnAraclar
 * passed in. Those lists stay untouched until that click, so cancelling needs no undo. The
 * TVnAraclar is held by reference and must outlive the dialog.
 */
#include "kurs/tools/TK_VnAracEkleF.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/VnEdit.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/tools/VnAraclar.h"
#include "kurs/ui/controls/KontrolRutinleri.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::tools {

using kurs::components::TVNFormHeader;
using kurs::components::TVnWinButton;

TK_VnAracEkleF::TK_VnAracEkleF(TVnAraclar& araclar, int satir, const QString& satirYazisi, QWidget* parent)
    : platform::ui::BaseDialog(parent), m_araclar(araclar), m_satir(satir)
{
    setObjectName(QStringLiteral("K_VnAracEkleF"));
    setPosition(Position::OwnerFormCenter);
    VNFormHeader1 = new TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QStringLiteral("Menü Ekle/Düzenle"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BtnEdit1 = new kurs::components::TVnBtnEdit(this);
    BtnEdit1->setObjectName(QStringLiteral("BtnEdit1"));
    BtnEdit1->VnWinButton()->setText(QStringLiteral("..."));
    BtnEdit1->VnWinButton()->setToolTip(QStringLiteral("Program seç"));
    HotKey1 = new QKeySequenceEdit(this);
    HotKey1->setObjectName(QStringLiteral("HotKey1"));
    // One key combination, as a menu shortcut takes: the first ends the recording.
    connect(HotKey1, &QKeySequenceEdit::keySequenceChanged, this, [this](const QKeySequence& k) {
        // k[0] needs a non-empty sequence. Ctrl+K, Ctrl+S is cut to Ctrl+K; the signal this fires
        // sets an equal value, which changes nothing, so the calls end there.
        if (!k.isEmpty())
            HotKey1->setKeySequence(QKeySequence(k[0]));
    });
    connect(BtnEdit1, &kurs::components::TVnBtnEdit::OnBtnClick, this, [this] { DosyaSec(); });
    BtnTamam = new TVnWinButton(this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    BtnTamam->setText(QStringLiteral("Tamam"));
    connect(BtnTamam, &QAbstractButton::clicked, this, [this] { BtnTamamClick(); });
    BtnIptal = new TVnWinButton(this);
    BtnIptal->setObjectName(QStringLiteral("BtnIptal"));
    BtnIptal->setText(QStringLiteral("İptal"));
    setButtonResult(BtnIptal, platform::ui::mrCancel);
    setCancelButton(BtnIptal);

    auto* form = new QFormLayout;
    form->setHorizontalSpacing(10);
    form->addRow(QStringLiteral("Program Adı"), Edit1);
    form->addRow(QStringLiteral("Program Yolu"), BtnEdit1);
    form->addRow(QStringLiteral("Kısayol"), HotKey1);
    kurs::ui::BaslikliDuzenKur(this, VNFormHeader1, form, {BtnTamam, BtnIptal});
    resize(460, 170);

    const qsizetype sabitSayisi = m_araclar.Sabitler.size();
    if (m_satir >= 0) {
        // Rows count through both lists in turn: with 3 fixed tools, row 2 is Sabitler[2] and row
        // 4 is Tanimlar[1]. BtnTamamClick must split the row the same way.
        const AracOgesi& oge = m_satir < sabitSayisi ? m_araclar.Sabitler.at(m_satir)
                                                     : m_araclar.Tanimlar.at(m_satir - sabitSayisi);
        Edit1->setText(satirYazisi);
        BtnEdit1->setText(oge.dosyaAdi);
        HotKey1->setKeySequence(QKeySequence::fromString(oge.kisayol));
    }
    // A fixed tool's caption can't be typed over; new entries and the user's own tools leave the
    // field open.
    Edit1->setEnabled(m_satir < 0 || m_satir >= sabitSayisi);
}

void TK_VnAracEkleF::showEvent(QShowEvent* event)
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption());
    platform::ui::BaseDialog::showEvent(event);
}

void TK_VnAracEkleF::DosyaSec()
{
    platform::ui::FileRequest r;
    r.kind = platform::ui::FileRequest::Kind::Open;
    // An existing path makes the file dialog start in that program's folder; with none, the
    // directory stays unset.
    if (!BtnEdit1->text().isEmpty())
        r.directory = QFileInfo(BtnEdit1->text()).absolutePath();
    r.parent = this;
    const QStringList secilen = platform::ui::dialogPresenter().chooseFiles(r);
    // Nothing chosen: path and caption keep what they had.
    if (secilen.isEmpty())
        return;
    BtnEdit1->setText(secilen.first());
    // The caption typed so far is replaced by the file name, so ".../hesap.exe" gives "hesap.exe".
    Edit1->setText(QFileInfo(secilen.first()).fileName());
}

void TK_VnAracEkleF::BtnTamamClick()
{
    if (Edit1->text().isEmpty()) {
        platform::ui::MessageRequest r;
        r.text = kProgramAdiGirin;
        r.parent = this;
        platform::ui::dialogPresenter().message(r);
    } else {
        const qsizetype sabitSayisi = m_araclar.Sabitler.size();
        // The empty entry is appended before the reference below is taken, because growing the
        // list may move its elements.
        if (m_satir < 0)
            m_araclar.Tanimlar.append(AracOgesi{});
        AracOgesi& oge = m_satir < 0              ? m_araclar.Tanimlar.last()
                         : m_satir < sabitSayisi ? m_araclar.Sabitler[m_satir]
                                                 : m_araclar.Tanimlar[m_satir - sabitSayisi];
        oge.baslik = Edit1->text();
        oge.dosyaAdi = BtnEdit1->text();
        // Portable text is what QKeySequence::fromString reads by default, so the stored shortcut
        // doesn't depend on the interface language.
        oge.kisayol = HotKey1->keySequence().toString(QKeySequence::PortableText);
    }
    setModalResult(platform::ui::mrOk);
}

} // namespace kurs::tools
