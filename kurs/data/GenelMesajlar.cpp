#include "kurs/data/GenelMesajlar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "kurs/data/AppContext.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/InputQueryDialog.h"

namespace kurs::data {

using namespace platform::ui;

namespace {

const QString kBilgi = QStringLiteral("Bilgi");
const QString kSoru = QStringLiteral("Soru");
const QString kCrLf = QStringLiteral("\r\n");

std::function<void(QObject*)>& navigatorRutini()
{
    static std::function<void(QObject*)> rutin;
    return rutin;
}

std::function<QString(const QString&)>& cevirRutini()
{
    static std::function<QString(const QString&)> rutin;
    return rutin;
}

void balon(const QString& metin, QWidget* kontrol)
{
    BalloonRequest r;
    r.control = kontrol;
    r.title = kBilgi;
    r.text = metin;
    r.icon = MessageIcon::Information;
    r.timeoutMs = 5000;
    dialogPresenter().balloon(r);
}

} // namespace

QString ProgramBasligi()
{
    return QStringLiteral("VORTELAN Zefturan");
}

void BilgiMesaji(const QString& metin)
{
    MessageRequest r;
    r.caption = ProgramBasligi() + QStringLiteral(" - ") + kBilgi;
    r.text = metin;
    r.icon = MessageIcon::Information;
    r.buttons = {mrOk};
    dialogPresenter().message(r);
}

int SoruSor(const QString& metin, unsigned ekBayraklar)
{
    // 36: question icon with Yes and No.
    const int cevap = dialogPresenter().message(
        messageFromFlags(ProgramBasligi() + QLatin1Char(' ') + kSoru, metin, 36u | ekBayraklar));
    appContext().SonCevap = short(cevap);
    return cevap;
}

int OnaySor(int tur, const QString& metin)
{
    const QString soru =
        metin.isEmpty() ? QString() : metin + kCrLf + QStringLiteral("Devam Etmek İstiyormusunuz ?");
    MessageRequest r;
    r.caption = kSoru;
    r.icon = MessageIcon::Question;
    switch (tur) {
    case 1:
        r.text = soru.isEmpty() ? QStringLiteral("Bu kaydı silmek istediğinizden emin misiniz?") : soru;
        r.buttons = {mrYes, mrNo};
        r.defaultButton = mrNo;
        break;
    case 2:
        r.text =
            soru.isEmpty() ? QStringLiteral("Kart üzerindeki değişiklikleri kaydetmek ister misiniz?") : soru;
        r.buttons = {mrYes, mrNo, mrCancel};
        r.defaultButton = mrYes;
        break;
    default:
        return 0;
    }
    return dialogPresenter().message(r);
}

int OnayMesaji()
{
    MessageRequest r;
    r.caption = kSoru;
    r.text = QStringLiteral("Bu kaydi silmek istediğinizden emin misiniz?");
    r.icon = MessageIcon::Question;
    r.buttons = {mrYes, mrNo};
    r.defaultButton = mrNo;
    return dialogPresenter().message(r);
}

void BilgiBalonu(const QString& metin, int mod, QWidget* kontrol)
{
    const QString s = SatirSonuCoz(metin);
    if (mod != 1 && kontrol)
        balon(s, kontrol);
    else
        BilgiMesaji(s);
}

void UyarVeDur(bool kosul, const QString& metin, int mod, QWidget* kontrol)
{
    const QString s = SatirSonuCoz(metin);
    if (!kosul)
        return;
    if (mod != 1 && kontrol) {
        KontrolSayfasiniGoster(kontrol);
        balon(s, kontrol);
    } else {
        BilgiMesaji(s);
    }
    if (kontrol)
        kontrol->setFocus();
    throw platform::db::SilentAbort();
}

void BilgiVerVeDur(bool kosul, const QString& metin, int, QWidget*)
{
    if (!kosul)
        return;
    BilgiMesaji(metin);
    throw platform::db::SilentAbort();
}

bool DegisiklikKaydetSor(bool duzenlemede, const std::function<void()>& kaydet,
                         const std::function<void()>& vazgec)
{
    if (!duzenlemede)
        return true;
    const int cevap = OnaySor(2);
    appContext().SonCevap = short(cevap);
    if (cevap == mrYes) {
        if (kaydet)
            kaydet();
        return true;
    }
    if (cevap == mrNo) {
        if (vazgec)
            vazgec();
        return true;
    }
    return false;
}

bool DegisiklikKaydetSor(platform::db::AbstractDataSet& veriKumesi)
{
    return DegisiklikKaydetSor(
        veriKumesi.isEditing(), [&] { veriKumesi.post(); }, [&] { veriKumesi.cancel(); });
}

bool GirisKutusu(const QString& baslik, const QString& soru, QString& deger)
{
    InputRequest r;
    r.caption = baslik;
    r.prompt = soru;
    r.text = deger;
    r.okText = QStringLiteral("Tamam");
    r.cancelText = QStringLiteral("Vazgeç");
    const std::optional<QString> yeni = dialogPresenter().inputText(r);
    if (!yeni)
        return false;
    deger = *yeni;
    return true;
}

bool DegerSorDialog(const QString& baslik, const QString& soru, QWidget* sablon, const QStringList& liste,
                    bool indeksModu, QString& sonuc)
{
    auto* sablonTarih = qobject_cast<QDateEdit*>(sablon);
    auto* sablonCombo = qobject_cast<QComboBox*>(sablon);
    sonuc = indeksModu ? QStringLiteral("-1") : (sablonTarih ? QStringLiteral("0") : QString());

    InputRequest r;
    r.caption = baslik;
    r.prompt = soru;
    r.okText = QStringLiteral("Tamam");
    r.cancelText = QStringLiteral("İptal");
    InputQueryDialog dialog(r);
    QComboBox* combo = nullptr;
    QDateEdit* tarih = nullptr;
    if (sablonCombo) {
        combo = new QComboBox;
        combo->setEditable(sablonCombo->isEditable());
        combo->addItems(liste);
        dialog.replaceInput(combo);
    } else if (sablonTarih) {
        tarih = new QDateEdit(QDate::currentDate());
        tarih->setCalendarPopup(true);
        tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        dialog.replaceInput(tarih);
    }
    if (dialogPresenter().execModal(dialog) != mrOk)
        return false;
    if (indeksModu)
        sonuc = combo ? QString::number(combo->currentIndex()) : QStringLiteral("-1");
    else if (combo)
        sonuc = combo->currentText();
    else if (tarih)
        sonuc = tarih->date().toString(QStringLiteral("dd.MM.yyyy"));
    else
        sonuc = dialog.edit()->text();
    return true;
}

void PaneliFormdaGoster(QWidget* panel, const QString& baslik)
{
    if (!panel)
        return;
    QWidget* eskiEbeveyn = panel->parentWidget();
    BaseDialog form(nullptr,
                    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    form.setObjectName(QStringLiteral("PanelForm"));
    form.setPosition(BaseDialog::Position::DesktopCenter);
    form.setFixedSize(panel->size());
    const auto geriVer = qScopeGuard([&] {
        panel->hide();
        panel->setParent(eskiEbeveyn);
    });
    panel->setParent(&form);
    panel->move(0, 0);
    panel->show();
    form.setWindowTitle(baslik);
    dialogPresenter().execModal(form);
}

void FormuHazirla(QWidget* form)
{
    if (!form)
        return;
    if (auto* dialog = qobject_cast<BaseDialog*>(form);
        dialog && dialog->position() == BaseDialog::Position::DesktopCenter)
        dialog->setPosition(BaseDialog::Position::ScreenCenter);
    const QList<QObject*> bilesenler = form->findChildren<QObject*>();
    for (QObject* b : bilesenler)
        NavigatorGlifleri(b);
}

void NavigatorGlifleri(QObject* bilesen)
{
    if (bilesen && navigatorRutini())
        navigatorRutini()(bilesen);
}

void setNavigatorGlifleriRutini(std::function<void(QObject*)> rutin)
{
    navigatorRutini() = std::move(rutin);
}

void KontrolSayfasiniGoster(QWidget* kontrol)
{
    if (!kontrol)
        return;
    for (QWidget* w = kontrol; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* ust = w->parentWidget();
        if (ust && qobject_cast<QStackedWidget*>(ust)) {
            if (auto* sekmeler = qobject_cast<QTabWidget*>(ust->parentWidget())) {
                sekmeler->setCurrentWidget(w);
                break;
            }
        }
    }
    if (kontrol->isEnabled() && kontrol->isVisible())
        kontrol->setFocus();
}

void TabGonder(QWidget* form)
{
    QWidget* etkin = form ? form->focusWidget() : nullptr;
    if (etkin)
        QCoreApplication::postEvent(etkin, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

void MenuAgaciDoldur(QMenuBar* menu, QTreeWidget* agac)
{
    if (!agac)
        return;
    agac->clear();
    if (!menu)
        return;
    for (QAction* a : menu->actions()) {
        if (a->property("Tag").toInt() != 2 || !a->isVisible())
            continue;
        auto* dugum = new QTreeWidgetItem(agac, QStringList{KisayolIsaretiSil(a->text())});
        dugum->setData(0, Qt::UserRole, 9);
        dugum->setData(0, Qt::UserRole + 1, 10);
    }
    if (agac->topLevelItemCount() > 0)
        agac->setCurrentItem(agac->topLevelItem(0));
}

QString KisayolIsaretiSil(const QString& metin)
{
    QString s = metin;
    const qsizetype at = s.indexOf(QLatin1Char('&'));
    if (at >= 0)
        s.remove(at, 1);
    return s;
}

void ToolButtonAc(QToolButton* dugme)
{
    // Queued, as the drop-down notification is: the caller returns first.
    if (dugme)
        QMetaObject::invokeMethod(dugme, &QToolButton::showMenu, Qt::QueuedConnection);
}

QString MesajCevir(const QString& metin)
{
    if (cevirRutini()) {
        const QString ceviri = cevirRutini()(SatirSonuKodla(metin));
        if (!ceviri.isEmpty())
            return SatirSonuCoz(ceviri);
    }
    return SatirSonuCoz(metin);
}

void setMesajCevirRutini(std::function<QString(const QString&)> rutin)
{
    cevirRutini() = std::move(rutin);
}

QString SatirSonuCoz(const QString& metin)
{
    return QString(metin).replace(QStringLiteral("^M"), kCrLf);
}

QString SatirSonuKodla(const QString& metin)
{
    QString s = metin;
    s.replace(kCrLf, QStringLiteral("^M"));
    s.replace(QLatin1Char('\r'), QStringLiteral("^M"));
    s.replace(QLatin1Char('\n'), QStringLiteral("^M"));
    return KisayolIsaretiSil(s);
}

} // namespace kurs::data
