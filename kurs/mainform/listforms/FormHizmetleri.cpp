// The routines the list forms and the group form take from the main form:
// grid layouts, look-up combos and custom reports for the lists, the student
// list and the group form handing students to each other, the student card
// refreshed after enrolments, and the quick lesson plan.
#include <QApplication>
#include <QComboBox>
#include <QScopeGuard>

#include "kurs/accounting/balances/TF_OgrenciBakiyeF.h"
#include "kurs/courses/K_GrupF.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/OgrenciKurallari.h"
#include "kurs/lessonplan/K_DersPlaniF.h"
#include "kurs/enrolments/F_OgrenciDersF.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/messaging/sms/SmsAcicilari.h"
#include "kurs/accounting/movementreport/TF_CariHarRapF.h"
#include "kurs/messaging/mail/VnMailer.h"
#include "kurs/reports/custom/K_OzelRaporAyarF.h"
#include "kurs/reports/custom/OzelRaporF.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/students/list/F_OgrenciF.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::mainform {

namespace {

// The window a routine's dialog belongs to: the modal form in front, else the main form.
QWidget* onundekiPencere(QWidget* ana)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : ana;
}

void ozelRaporOnizle(QWidget* sahip, const QString& dosya, int sol, int ust)
{
    kurs::reports::custom::TOzelRaporF runner(sahip);
    // The runner resets the offsets when it is made: they are set after it.
    kurs::reports::custom::OzelRaporDurumu& durum = kurs::reports::custom::ozelRaporDurumu();
    durum.solBosluk = sol;
    durum.ustBosluk = ust;
    runner.Yukle(dosya);
}

void ozelRaporAyarlariniAc(QWidget* sahip)
{
    kurs::reports::custom::TK_OzelRaporAyarF form(sahip);
    kurs::ui::FormuHazirla(&form);
    platform::ui::dialogPresenter().execModal(form);
}

// "Öğrenci Seç" of the group form: the student list as a pick list.
void ogrenciSec()
{
    using namespace kurs::students;
    OgrenciListeBasligi = QStringLiteral("Kursiyer Listesi");
    OgrenciSecimModu = true;
    const auto temizle = qScopeGuard([] {
        OgrenciListeBasligi.clear();
        OgrenciSecimModu = false;
    });
    kurs::ui::FormuModalGoster(F_OgrenciF, kurs::courses::K_GrupF);
}

// The card's lesson filter back to its first class and group, and its
// details read again, so that new enrolments show.
void ogrenciKartiniYenile()
{
    if (kurs::students::TK_OgrenciF* kart = kurs::students::K_OgrenciF) {
        kart->ComboSINIF->setCurrentIndex(0);
        kart->ComboGRUP->setCurrentIndex(0);
    }
    if (kurs::data::D_Genel)
        kurs::data::Ogrenci_DsAfterScroll(*kurs::data::D_Genel);
}

} // namespace

void TAnaF::installListHooks()
{
    kurs::lists::ListeHizmetleri& liste = kurs::lists::listeHizmetleri();
    liste.izgaraYerlesiminiYukle = [this](kurs::components::TVNRXDBGrid* grid) { RaporGridSakla(grid); };
    liste.izgaraYerlesiminiKaydet = [this](kurs::components::TVNRXDBGrid* grid) { RaporGridKaydet(grid); };
    liste.comboAktar = [this](QComboBox* combo, const QString& tur) { ComboAktar(combo, tur); };
    liste.ozelRaporYukle = [this](const QString& dosya, int sol, int ust) {
        ozelRaporOnizle(onundekiPencere(this), dosya, sol, ust);
    };
    liste.ozelRaporAyarlari = [this] { ozelRaporAyarlariniAc(onundekiPencere(this)); };

    kurs::students::OgrenciListesiHizmetleri& ogrenciler = kurs::students::ogrenciListesiHizmetleri();
    // Bulk SMS takes the listed students' keys from the student, student-lesson and balance lists.
    ogrenciler.topluSms = [this](const QList<qint64>& anahtarlar) {
        kurs::messaging::sms::topluSmsAnahtarlarla(onundekiPencere(this), anahtarlar);
    };
    kurs::enrolments::ogrenciDersListesiHizmetleri().topluSms = [this](const QList<QList<qint64>>& gruplar) {
        QList<qint64> anahtarlar;
        for (const QList<qint64>& grup : gruplar)
            anahtarlar << grup;
        kurs::messaging::sms::topluSmsAnahtarlarla(onundekiPencere(this), anahtarlar);
    };
    kurs::accounting::balances::TF_OgrenciBakiyeF::TopluSmsRutini = [](QWidget* sahip,
                                                                      const QList<qint64>& anahtarlar) {
        kurs::messaging::sms::topluSmsAnahtarlarla(sahip, anahtarlar);
    };
    kurs::accounting::movementreport::hareketRaporuHizmetleri().topluSms = [this](const QList<qint64>& anahtarlar) {
        kurs::messaging::sms::topluSmsAnahtarlarla(onundekiPencere(this), anahtarlar);
    };
    ogrenciler.topluMail = [this](const kurs::students::TopluMailIstegi& istek) {
        kurs::messaging::mail::TVnMailer mailer;
        mailer.ShowMailForm(istek.alanlar, istek.liste, istek.kayitSayisi, istek.epostaAlani, onundekiPencere(this));
    };
    ogrenciler.grupFormunuAc = [] {
        kurs::ui::FormuModalGoster(kurs::courses::K_GrupF, kurs::students::F_OgrenciF);
    };
    ogrenciler.grupFormunaAktar = [](const QStringList& sorgu) {
        if (kurs::courses::K_GrupF)
            kurs::courses::K_GrupF->OgrenciListesiniAl(sorgu);
    };

    using kurs::courses::TK_GrupF;
    TK_GrupF::OgrenciSecimRutini = ogrenciSec;
    TK_GrupF::OgrenciKartiYenile = ogrenciKartiniYenile;
    TK_GrupF::DersPlaniRutini = [] { kurs::lessonplan::DersPlaniniGoster(); };
}

void TAnaF::removeListHooks()
{
    kurs::lists::listeHizmetleri() = {};
    kurs::students::OgrenciListesiHizmetleri& ogrenciler = kurs::students::ogrenciListesiHizmetleri();
    ogrenciler.topluMail = nullptr;
    ogrenciler.grupFormunuAc = nullptr;
    ogrenciler.grupFormunaAktar = nullptr;
    ogrenciler.topluSms = nullptr;
    kurs::enrolments::ogrenciDersListesiHizmetleri().topluSms = nullptr;
    kurs::accounting::movementreport::hareketRaporuHizmetleri().topluSms = nullptr;
    kurs::accounting::balances::TF_OgrenciBakiyeF::TopluSmsRutini = nullptr;
    using kurs::courses::TK_GrupF;
    TK_GrupF::OgrenciSecimRutini = nullptr;
    TK_GrupF::OgrenciKartiYenile = nullptr;
    TK_GrupF::DersPlaniRutini = nullptr;
}

} // namespace kurs::mainform
