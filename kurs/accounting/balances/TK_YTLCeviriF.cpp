/*
 * Shows the dialog that converts the amounts in the database from TL to YTL, and runs the
 * conversion. The rounding rule is the one choice open to the user; the currency names, decimals
 * and rate are only displayed. Baslat leads through a fixed order: the backup hook must be there,
 * two questions must be answered with yes, the backup must succeed, and only then does YtlCevir
 * run. While it runs, m_calisiyor keeps the dialog from closing, and the settings are read again
 * at the end.
 */
#include "kurs/accounting/balances/TK_YTLCeviriF.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/panels/VNProgress.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/lists/RadioGrubu.h"
#include "platform/db/DataSet.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::accounting::balances {

// Holds two functions: klasor names the backup folder, and al makes the backup there and returns
// an error text, empty on success. Baslat refuses to convert while either is not set.
CevrimOncesiYedek CevrimOncesiYedekKancasi;

using kurs::lists::TRadioGrubu;

namespace {

using platform::text::U;

QLineEdit* saltOkunur(QWidget* sahip, const char* ad, const QString& metin)
{
    auto* e = new QLineEdit(metin, sahip);
    e->setObjectName(QLatin1String(ad));
    e->setReadOnly(true);
    return e;
}

QLabel* aciklama(QWidget* sahip, const char* ad, const QString& metin)
{
    auto* l = new QLabel(metin, sahip);
    l->setObjectName(QLatin1String(ad));
    l->setWordWrap(true);
    return l;
}

constexpr unsigned kHayirVarsayilan = 256;

} // namespace

TK_YTLCeviriF::TK_YTLCeviriF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("K_YTLCeviriF"));
    auto* ana = new QVBoxLayout(this);
    auto* kutu = new QGroupBox(U(" Kendi Para Biriminiz "), this);
    auto* g = new QGridLayout(kutu);
    EditPRBR = saltOkunur(kutu, "EditPRBR", U("Yeni Türk Lirası"));
    EditPRSM = saltOkunur(kutu, "EditPRSM", QStringLiteral("YTL"));
    EditKC_BR = saltOkunur(kutu, "EditKC_BR", U("Yeni Kuruş"));
    EditKC_SMG = saltOkunur(kutu, "EditKC_SMG", QStringLiteral("YKr"));
    g->addWidget(new QLabel(QStringLiteral("Para Biriminiz"), kutu), 0, 0);
    g->addWidget(EditPRBR, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Simgesi"), kutu), 0, 2);
    g->addWidget(EditPRSM, 0, 3);
    g->addWidget(new QLabel(U("Küçük Biriminiz"), kutu), 1, 0);
    g->addWidget(EditKC_BR, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Simgesi"), kutu), 1, 2);
    g->addWidget(EditKC_SMG, 1, 3);
    RadioHAS = new TRadioGrubu(QStringLiteral("RadioHAS"), U(" Virgülden Sonraki Basamak Sayısı "),
                               {QStringLiteral("Yok"), QStringLiteral("1 Basamak"), QStringLiteral("2 Basamak"),
                                QStringLiteral("3 Basamak"), QStringLiteral("4 Basamak"),
                                QStringLiteral("5 Basamak")},
                               kYtlOndalik, kutu);
    // Shown for information only. Baslat hands YtlCevir the rounding rule and neither this value
    // nor the rate.
    RadioHAS->setEnabled(false);
    // Item 1, "1/100", is preselected and can't be changed, as the group is disabled below.
    RadioORAN = new TRadioGrubu(QStringLiteral("RadioORAN"), QStringLiteral("Oran"),
                                {QStringLiteral("1/10"), QStringLiteral("1/100"), QStringLiteral("1/1000"),
                                 QStringLiteral("1/10000")},
                                1, kutu);
    RadioORAN->setEnabled(false);
    // yuvarlama() casts the item index to YuvarlamaTuru, so the items must follow the order of
    // that enum.
    RadioYUVARLA = new TRadioGrubu(QStringLiteral("RadioYUVARLA"), U(" 10.000 TL nin altındaki tutarları yuvarlama "),
                                   {QStringLiteral("Otomatik Yuvarla"), U("Aşağı Yuvarla"), U("Yukarı Yuvarla")},
                                   int(YuvarlamaTuru::Otomatik), kutu);
    g->addWidget(RadioHAS, 2, 0, 1, 2);
    g->addWidget(RadioORAN, 2, 2, 1, 2);
    g->addWidget(RadioYUVARLA, 3, 0, 1, 4);
    // The three texts describe the rules by example: 6.000 TL becomes 1 Kuruş under automatic and
    // upward rounding but 0 under downward, while 4.000 TL becomes 1 Kuruş only under upward
    // rounding.
    LabelOtomatik = aciklama(kutu, "LabelOtomatik",
                             U("Otomatik Yuvarlama : 5.000 TL nin altındaki tutarları sıfırlar, 5.000 TL nin "
                               "üstündeki tutarları 1 Kuruş olarak yuvarlar."));
    LabelAsagi = aciklama(kutu, "LabelAsagi", U("Aşağı Yuvarlama : 10.000 TL nin altındaki tutarları sıfırlar."));
    LabelYukari = aciklama(kutu, "LabelYukari",
                           U("Yukarı Yuvarlama : 10.000 TL nin altındaki tutarları 1 Kuruş olarak yuvarlar."));
    g->addWidget(LabelOtomatik, 4, 0, 1, 4);
    g->addWidget(LabelAsagi, 5, 0, 1, 4);
    g->addWidget(LabelYukari, 6, 0, 1, 4);
    ana->addWidget(kutu);
    // A change of choice toggles two buttons, one off and one on, so the handler may run twice; it
    // merely sets visibility from the current choice, so that does no harm.
    for (QAbstractButton* r : RadioYUVARLA->findChildren<QAbstractButton*>())
        connect(r, &QAbstractButton::toggled, this, [this] { aciklamayiGoster(); });
    // The first choice was made before the signals were connected, so the matching text has to be
    // shown by hand once.
    aciklamayiGoster();

    VnWinButton1 = new kurs::components::TVnWinButton(this);
    VnWinButton1->setObjectName(QStringLiteral("VnWinButton1"));
    VnWinButton1->setText(U("Çevirim İşlemine Başla"));
    connect(VnWinButton1, &QAbstractButton::clicked, this, [this] { Baslat(); });
    ana->addWidget(VnWinButton1);
    VNProgress1 = new kurs::components::TVNProgress(this);
    VNProgress1->setObjectName(QStringLiteral("VNProgress1"));
    VNProgress1->setStatement(U("YTL çevrim işlemi yapılıyor..."));
    VNProgress1->setVisible(false);
    ana->addWidget(VNProgress1);
    setWindowTitle(U(" TL -> YTL Çevrimi"));
}

void TK_YTLCeviriF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    // Replaces the title set in the constructor with the program's own title at each showing.
    setWindowTitle(kurs::data::ProgramBasligi());
    VnWinButton1->setFocus();
}

YuvarlamaTuru TK_YTLCeviriF::yuvarlama() const
{
    const int i = RadioYUVARLA->ItemIndex();
    // No choice gives index -1, which is outside the enum; automatic rounding is used then.
    return i >= 0 && i <= 2 ? YuvarlamaTuru(i) : YuvarlamaTuru::Otomatik;
}

void TK_YTLCeviriF::aciklamayiGoster()
{
    const YuvarlamaTuru t = yuvarlama();
    LabelOtomatik->setVisible(t == YuvarlamaTuru::Otomatik);
    LabelAsagi->setVisible(t == YuvarlamaTuru::Asagi);
    LabelYukari->setVisible(t == YuvarlamaTuru::Yukari);
}

// The progress callback processes events, so a request to close can arrive in the middle of the
// run. It is refused until m_calisiyor is false again; otherwise the base class decides.
bool TK_YTLCeviriF::closeQuery(int result)
{
    return !m_calisiyor && BaseDialog::closeQuery(result);
}

void TK_YTLCeviriF::Baslat()
{
    using kurs::data::D_Genel;
    const QString br = QStringLiteral("\n");
    // Every amount changes for good: the program takes the backup itself, so
    // that the amounts of before can always be had back.
    const CevrimOncesiYedek& yedek = CevrimOncesiYedekKancasi;
    if (!yedek.klasor || !yedek.al) {
        kurs::data::BilgiMesaji(U("Veritabanının yedeği alınamadığı için çevrim yapılamaz."));
        return;
    }
    // Asked for once, so the folder named in the question is the very one the backup goes to.
    const QString klasor = yedek.klasor();
    // Any answer other than yes ends here, before a backup is made or an amount is changed.
    if (kurs::data::SoruSor(U("Dikkat : Bu işlem tüm TL para tutarlarını çevirme işlemi yapacaktır.") + br +
                                U("Başlamadan önce veritabanınız şu klasöre yedeklenecek:") + br + klasor + br +
                                U("Daha sonra kontrol amacı ile bu yedeği kullanabilirsiniz.") + br +
                                U("Devam etmek istiyor musunuz?"),
                            kHayirVarsayilan) != platform::ui::mrYes)
        return;
    if (kurs::data::SoruSor(U("Dikkat :") + br + U("Bu işlem daha önce yapılmış ise hesaplarınızda sorun olacaktır.") +
                                br + U("Devam etmek istiyor musunuz?"),
                            kHayirVarsayilan) != platform::ui::mrYes)
        return;
    // Tested before the backup, since the conversion needs this module's database.
    if (!D_Genel)
        return;
    // The backup comes after both answers and before the first change. A non-empty text is the
    // reason it failed; it is shown and nothing is converted.
    if (const QString hata = yedek.al(klasor); !hata.isEmpty()) {
        kurs::data::BilgiMesaji(U("Veritabanının yedeği alınamadığı için çevrim yapılmadı:") + br + hata);
        return;
    }
    m_calisiyor = true;
    // Events are processed during the run, so an enabled start button could be clicked again and
    // begin a second conversion inside the first.
    setEnabled(false);
    VNProgress1->setVisible(true);
    // Restores the dialog on every way out, including the early return below and an exception;
    // without it the dialog could stay disabled and refuse to close.
    const auto bitir = qScopeGuard([this] {
        m_calisiyor = false;
        setEnabled(true);
        VNProgress1->setVisible(false);
    });
    const CevrimSonucu sonuc =
        YtlCevir(D_Genel->Kurs_DB.database(), yuvarlama(), [this](const QString& aciklama, int yapilan, int toplam) {
            VNProgress1->setStatement(aciklama);
            VNProgress1->setMax(toplam);
            VNProgress1->setPosition(yapilan);
            // The conversion runs on the interface thread, so the progress bar is repainted only
            // if waiting events are handled here.
            QApplication::processEvents();
        });
    // The conversion itself reports that it was done before. The settings are not reloaded in that
    // case.
    if (sonuc == CevrimSonucu::DahaOnceYapilmis) {
        kurs::data::BilgiMesaji(kCevrimZatenYapildi);
        return;
    }
    // The settings row as the conversion left it, and the money formats from it.
    D_Genel->Ayar_Ds.refresh();
    // Has to follow the refresh, or the formats would be set from the row as it was before the
    // conversion.
    D_Genel->HassasiyetAyarla();
    kurs::data::BilgiMesaji(U("Çevrim işlemi tamamlandı..."));
}

} // namespace kurs::accounting::balances
