/*
 * Asks for the old password and twice for the new one, then sets the new one for SunucuKullanicisi
 * through the server's security service. TamamClick does its checks locally, so the server is not
 * reached until all have passed. An exception from the server call skips the hook, the flag and
 * the closing result. The opener learns of success from mrOk, SifreDegisti and
 * SifreDegistiKancasi.
 */
#include "kurs/staff/TK_SifreDegF.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "kurs/data/login/VnKPassword.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "platform/db/Services.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::staff {

using kurs::components::TVnWinButton;

TK_SifreDegF* K_SifreDegF = nullptr;
bool SifreDegisti = false;
std::function<void(const QString&, const QString&)> SifreDegistiKancasi;

namespace {
using platform::text::U;
} // namespace

TK_SifreDegF::TK_SifreDegF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("K_SifreDegF"));
    setPosition(Position::MainFormCenter);
    auto* editler = new QFormLayout;
    const auto sifreKutusu = [&](const char* ad, const char* baslik) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(ad));
        e->setEchoMode(QLineEdit::Password);
        // One limit for all three boxes: a new password that is too long is cut alike in both
        // entries, and they still match.
        e->setMaxLength(kurs::data::kSifreUzunlugu);
        editler->addRow(new QLabel(U(baslik), this), e);
        return e;
    };
    EditEski = sifreKutusu("EditEski", "Eski Şifre ");
    EditYeni = sifreKutusu("EditYeni", "Yeni Şifre ");
    EditTekrar = sifreKutusu("EditTekrar", "Şifre Tekrarı ");

    BtnTamam = new TVnWinButton(this);
    BtnTamam->setText(QStringLiteral("Tamam"));
    // Tamam has no fixed result as İptal has: a refused entry must leave the dialog open, so
    // TamamClick sets mrOk itself at the end.
    connect(BtnTamam, &QAbstractButton::clicked, this, [this] { TamamClick(); });
    BtnIptal = new TVnWinButton(this);
    BtnIptal->setText(U("İptal"));
    setButtonResult(BtnIptal, platform::ui::mrCancel);
    setCancelButton(BtnIptal);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(BtnTamam);
    dugmeler->addWidget(BtnIptal);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(new QLabel(U(" Şifre Değiştir"), this));
    ana->addLayout(editler);
    ana->addLayout(dugmeler);
    K_SifreDegF = this;
}

TK_SifreDegF::~TK_SifreDegF()
{
    // A later form may have taken the pointer: with A and then B created, destroying A must leave
    // it on B.
    if (K_SifreDegF == this)
        K_SifreDegF = nullptr;
}

void TK_SifreDegF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
}

void TK_SifreDegF::TamamClick()
{
    using kurs::data::BilgiMesaji;
    const QString yeni = EditYeni->text();
    if (yeni.isEmpty()) {
        BilgiMesaji(U("Yeni şifreyi girmelisiniz."));
        return;
    }
    // Compared with the password kept from this login, letter case included: "eski1" is refused
    // for "Eski1".
    if (EditEski->text() != kurs::data::appContext().GirisSifresi) {
        BilgiMesaji(U("Hatalı Eski Şifre..."));
        return;
    }
    if (yeni != EditTekrar->text()) {
        BilgiMesaji(U("Girdiğiniz yeni şifreler uyumsuz.Lütfen yeniden giriniz."));
        return;
    }
    auto& servis = kurs::data::D_Genel->IBSecurityService1;
    kurs::data::D_Genel->attachService(servis);
    {
        // The service lets go of the server whether the change went or not.
        struct Birak {
            platform::db::ServiceConnection& s;
            ~Birak() { s.detach(); }
        } birak{servis};
        platform::db::ServerUserChange degisiklik;
        degisiklik.userName = SunucuKullanicisi;
        degisiklik.password = yeni;
        platform::db::modifyUser(servis, degisiklik);
    }
    // The hook is optional, and calling an empty std::function would throw. It runs after the
    // inner block, when the service is already detached.
    if (SifreDegistiKancasi)
        SifreDegistiKancasi(SunucuKullanicisi, yeni);
    BilgiMesaji(U("Şifreniz değiştirildi."));
    SifreDegisti = true;
    setModalResult(platform::ui::mrOk);
}

} // namespace kurs::staff
