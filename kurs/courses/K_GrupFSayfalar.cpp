// The group form's pages beside the record page: the enrolment page with
// its transfer, and the frames of the weekly programme and the quota list.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "kurs/components/FiltreKodu.h"
#include "kurs/components/PaylasilanMenuler.h"
#include "kurs/components/VnFiltreEdit.h"
#include "kurs/components/VNRXDBGrid.h"
#include "kurs/components/VnWinButton.h"
#include "kurs/courses/K_GrupF.h"
#include "kurs/data/AppContext.h"
#include "kurs/data/D_Genel.h"
#include "kurs/data/FiltreToplama.h"
#include "kurs/data/GenelMesajlar.h"
#include "kurs/data/VeriMetinleri.h"
#include "kurs/data/Yetki.h"
#include "kurs/data/ZamanAraliklari.h"
#include "platform/db/Statement.h"
#include "platform/text/SqlLiteral.h"
#include "platform/ui/OpenFormRegistry.h"

namespace kurs::courses {

using namespace kurs::components;
using kurs::data::D_Genel;

namespace {

QLabel* etiket(const char* metin, QWidget* parent)
{
    return new QLabel(QString::fromUtf8(metin), parent);
}

TVnFiltreComboBox* filtreCombo(const char* ad, const char* alan, QWidget* parent)
{
    auto* c = new TVnFiltreComboBox(parent);
    c->setObjectName(QLatin1String(ad));
    c->setF_FieldName(QLatin1String(alan));
    c->setF_FilterType(ftEsit);
    c->setEditable(true);
    c->setMinimumWidth(150);
    return c;
}

TVnFiltreDateEdit* filtreTarih(const char* ad, TDateFilterType tur, QWidget* parent)
{
    auto* d = new TVnFiltreDateEdit(parent);
    d->setObjectName(QLatin1String(ad));
    d->setF_FieldName(QStringLiteral("DERS_TARIHI"));
    d->setF_FilterType(tur);
    return d;
}

// The staff user's name and surname, for the refusal text.
std::pair<QString, QString> kullaniciAdiSoyadi()
{
    platform::db::Statement q(D_Genel->Kurs_Tr);
    q.setParamCheck(true);
    q.setSql(QStringLiteral("SELECT ADI, SOYADI FROM PERSONEL WHERE USERNAME = :USERNAME"));
    q.setParam(QStringLiteral("USERNAME"), kurs::data::appContext().GirisKullaniciAdi);
    q.execute();
    if (!q.fetch())
        return {kurs::data::appContext().GirisKullaniciAdi, QString()};
    return {q.value(0).toString(), q.value(1).toString()};
}

} // namespace

QWidget* TK_GrupF::sayfaDersAktar()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabDersAktar"));

    // Left: the students to enrol.
    DBGridOgrenci = izgara(QStringLiteral("DBGridOgrenci"), &Aktarim.QOgrenciList_S);
    DBGridOgrenci->setReadOnly(true);
    sutunlariEkle(DBGridOgrenci, {{"AdiSoyadi", "Adı Soyadı", 170},
                                  {"BABAADI", "Baba Adı", 100},
                                  {"N_ANAADI", "Ana Adı", 100},
                                  {"VATRAPONO", "TC Kimlik", 100}});
    BitOgrenciSec = dugme(QStringLiteral("BitOgrenciSec"), QStringLiteral("Öğrenci Seç"));
    BtnOgrenciSil = dugme(QStringLiteral("BtnOgrenciSil"), QStringLiteral("Öğrenci Sil"));
    connect(BitOgrenciSec, &QAbstractButton::clicked, this, [this] { BitOgrenciSecClick(); });
    connect(BtnOgrenciSil, &QAbstractButton::clicked, this, [this] { BtnOgrenciSilClick(); });
    auto* sol = new QWidget(sayfa);
    auto* solL = new QVBoxLayout(sol);
    solL->setContentsMargins(0, 0, 0, 0);
    auto* solUst = new QHBoxLayout;
    solUst->addWidget(BitOgrenciSec);
    solUst->addWidget(BtnOgrenciSil);
    solUst->addStretch(1);
    solL->addLayout(solUst);
    solL->addWidget(DBGridOgrenci, 1);

    // Right: the group filter, the groups, the student's lessons and the log.
    PanIslemler = new QWidget(sayfa);
    PanIslemler->setObjectName(QStringLiteral("PanIslemler"));
    auto* filtre = new QWidget(PanIslemler);
    filtre->setObjectName(QStringLiteral("PanelGrupFiltre"));
    DersTarihi1 = filtreTarih("DersTarihi1", dftBuyukEsit, filtre);
    DersTarihi2 = filtreTarih("DersTarihi2", dftKucukEsit, filtre);
    ComboGrupAdi = filtreCombo("ComboGrupAdi", "GRUPADI", filtre);
    ComboOgretmen = filtreCombo("ComboOgretmen", "OGRETMEN", filtre);
    ComboYOgretmen = filtreCombo("ComboYOgretmen", "YEDEK_OGRETMEN", filtre);
    ComboSinif = filtreCombo("ComboSinif", "SINIFADI", filtre);
    DersAdiSecmeli = new QListWidget(filtre);
    DersAdiSecmeli->setObjectName(QStringLiteral("DersAdiSecmeli"));
    DersAdiSecmeli->setMaximumHeight(86);
    DersAdiSecmeli->setMinimumWidth(170);
    BtnFiltrele = dugme(QStringLiteral("BtnFiltrele"), QStringLiteral("Filtrele"));
    btnTemizle = dugme(QStringLiteral("btnTemizle"), QStringLiteral("Temizle"));
    BtnFiltrele->setToolTip(QStringLiteral("Filtrele (F2)"));
    btnTemizle->setToolTip(QStringLiteral("Temizle (Alt+T)"));
    connect(BtnFiltrele, &QAbstractButton::clicked, this, [this] { BtnFiltreleClick(); });
    connect(btnTemizle, &QAbstractButton::clicked, this, [this] { btnTemizleClick(); });
    auto* fl = new QGridLayout(filtre);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(etiket("Başl. Tarihi", filtre), 0, 0);
    fl->addWidget(DersTarihi1, 0, 1);
    fl->addWidget(etiket("Bitiş Tarihi", filtre), 1, 0);
    fl->addWidget(DersTarihi2, 1, 1);
    fl->addWidget(etiket("Sınıf Adı", filtre), 2, 0);
    fl->addWidget(ComboSinif, 2, 1);
    fl->addWidget(etiket("Grup Adı", filtre), 0, 2);
    fl->addWidget(ComboGrupAdi, 0, 3);
    fl->addWidget(etiket("Öğretmen", filtre), 1, 2);
    fl->addWidget(ComboOgretmen, 1, 3);
    fl->addWidget(etiket("Yedek Öğretmen", filtre), 2, 2);
    fl->addWidget(ComboYOgretmen, 2, 3);
    fl->addWidget(etiket("Ders Adı", filtre), 0, 4);
    fl->addWidget(DersAdiSecmeli, 0, 5, 3, 1);
    auto* filtreDugmeleri = new QVBoxLayout;
    filtreDugmeleri->addWidget(BtnFiltrele);
    filtreDugmeleri->addWidget(btnTemizle);
    filtreDugmeleri->addStretch(1);
    fl->addLayout(filtreDugmeleri, 0, 6, 3, 1);
    fl->setColumnStretch(7, 1);

    DBGridGrup = izgara(QStringLiteral("DBGridGrup"), &Aktarim.QGrupList_S);
    DBGridGrup->setReadOnly(true);
    DBGridGrup->setRowSelect(true);
    DBGridGrup->setMultiSelect(true);
    sutunlariEkle(DBGridGrup, {{"KontenjanDRM", "Kontenjan Drm", 0},
                               {"GRUPADI", "Grup Adı", 100},
                               {"DERSADI", "Ders Adı", 130},
                               {"DERS_TARIHI", "Ders Tarihi", 90},
                               {"GunSTR", "Gün Str", 85},
                               {"BASLAMASAATI", "Başlama Saati", 0},
                               {"BITISSAATI", "Bitiş Saati", 0},
                               {"DERSLIK", "Derslik", 70},
                               {"KONTENJAN", "Kontenjan", 0},
                               {"Mevcut", "Mevcut", 0},
                               {"Kalan", "Kalan", 0},
                               {"OGRETMEN", "Öğretmen", 150},
                               {"YEDEK_OGRETMEN", "Yedek Öğretmen", 150},
                               {"BASLAMATARIHI", "Başlama Tarihi", 0},
                               {"BITISTARIHI", "Bitiş Tarihi", 90}});
    if (TVNRXDBGridColumn* drm = DBGridGrup->Columns().ColumnByField(QStringLiteral("KontenjanDRM"))) {
        drm->setColor(colors::clRed);
        GridFont f;
        f.name = DBGridGrup->font().family();
        f.size = DBGridGrup->font().pointSize();
        f.color = colors::clWhite;
        f.bold = true;
        drm->setFont(f);
    }
    DBGridGrup->installEventFilter(new TGrupIzgaraTuslari(this));
    auto* tumunuSec = new QAction(QStringLiteral("Tümünü Seç"), DBGridGrup);
    tumunuSec->setObjectName(QStringLiteral("TumunuSec"));
    connect(tumunuSec, &QAction::triggered, this, [this] {
        if (DBGridGrup->hasFocus())
            DBGridGrup->SelectAll();
    });
    DBGridGrup->addAction(tumunuSec);
    auto* ipucu = new QLabel(
        QStringLiteral("   Birden fazla ders seçmek için CTRL + Mouse Click tuşlarını kullanabilirsiniz."),
        PanIslemler);
    ipucu->setObjectName(QStringLiteral("LabelCokluSecim"));

    PageControlAlt = new QTabWidget(PanIslemler);
    PageControlAlt->setObjectName(QStringLiteral("PageControlAlt"));
    TabAlinanDersler = new QWidget(PageControlAlt);
    TabAlinanDersler->setObjectName(QStringLiteral("TabAlinanDersler"));
    DBGridAlinanDersler = izgara(QStringLiteral("DBGridAlinanDersler"), &Aktarim.QAlinanDersler_S);
    DBGridAlinanDersler->setReadOnly(true);
    sutunlariEkle(DBGridAlinanDersler, {{"SINIFKODU", "Sınıf Adı", 90},
                                        {"DERSADI", "Ders Adı", 130},
                                        {"GRUPADI", "Grup Adı", 100},
                                        {"DERS_TARIHI", "Ders Tarihi", 90},
                                        {"GunSTR", "Günü", 85},
                                        {"BASLAMASAATI", "Başl. Saati", 0},
                                        {"BITISSAATI", "Bitiş Saati", 0},
                                        {"DERSLIK", "Derslik", 70},
                                        {"OGRETMEN", "Öğretmen", 150},
                                        {"YEDEK_OGRETMEN", "Yedek Öğretmen", 150},
                                        {"BASLAMATARIHI", "Başl. Tarihi", 0},
                                        {"BITISTARIHI", "Bitiş Tarihi", 90}});
    (new QVBoxLayout(TabAlinanDersler))->addWidget(DBGridAlinanDersler);
    TabLog = new QWidget(PageControlAlt);
    TabLog->setObjectName(QStringLiteral("TabLog"));
    MemoLog = new QPlainTextEdit(TabLog);
    MemoLog->setObjectName(QStringLiteral("MemoLog"));
    MemoLog->setReadOnly(true);
    (new QVBoxLayout(TabLog))->addWidget(MemoLog);
    PageControlAlt->addTab(TabAlinanDersler, QStringLiteral("Öğrencinin Almakta Olduğu Dersler"));
    PageControlAlt->addTab(TabLog, QStringLiteral("Log Bilgileri"));

    BitDersAktar = dugme(QStringLiteral("BitDersAktar"), QStringLiteral("Dersleri Aktar"));
    btnTekDersAktar = dugme(QStringLiteral("btnTekDersAktar"), QStringLiteral("Tek Ders Aktar"));
    connect(BitDersAktar, &QAbstractButton::clicked, this,
            [this] { BitDersAktarClick(AktarimTuru::Dersler); });
    connect(btnTekDersAktar, &QAbstractButton::clicked, this,
            [this] { BitDersAktarClick(AktarimTuru::TekDers); });
    auto* aktarDugmeleri = new QHBoxLayout;
    aktarDugmeleri->addWidget(ipucu, 1);
    aktarDugmeleri->addWidget(btnTekDersAktar);
    aktarDugmeleri->addWidget(BitDersAktar);

    auto* sagL = new QVBoxLayout(PanIslemler);
    sagL->setContentsMargins(0, 0, 0, 0);
    sagL->addWidget(filtre);
    sagL->addWidget(DBGridGrup, 3);
    sagL->addLayout(aktarDugmeleri);
    sagL->addWidget(PageControlAlt, 2);
    PanIslemler->setEnabled(false);

    auto* bolucu = new QSplitter(Qt::Horizontal, sayfa);
    bolucu->addWidget(sol);
    bolucu->addWidget(PanIslemler);
    bolucu->setStretchFactor(1, 1);
    bolucu->setSizes({300, 880});
    (new QVBoxLayout(sayfa))->addWidget(bolucu);
    return sayfa;
}

QWidget* TK_GrupF::sayfaDersProgrami()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabDersProgrami"));
    LabelSINIF2 = new QLabel(QStringLiteral("Sınıfı Adı"), sayfa);
    LabelSINIF2->setObjectName(QStringLiteral("LabelSINIF2"));
    VNRXDBGrid5 = izgara(QStringLiteral("VNRXDBGrid5"), nullptr);
    VNRXDBGrid5->setReadOnly(true);
    auto* l = new QVBoxLayout(sayfa);
    l->addWidget(LabelSINIF2);
    l->addWidget(VNRXDBGrid5, 1);
    return sayfa;
}

QWidget* TK_GrupF::sayfaKontenjan()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabKontenjan"));
    Kontenjan_Q.setObjectName(QStringLiteral("Kontenjan_Q"));
    Kontenjan_Q.setReadOnly(true);
    Kontenjan_Q.setSql(
        {QStringLiteral("SELECT OGRENCIDERS.*,GRUP.*,DERSLER.*,SINIFKODU.*,OGRENCI.* FROM OGRENCIDERS "),
         QStringLiteral("LEFT JOIN GRUP ON (GRUP.BLGRUPKODU=OGRENCIDERS.BLGRUPKODU) "),
         QStringLiteral("LEFT JOIN DERSLER ON (DERSLER.BLDERSKODU=OGRENCIDERS.BLDERSKODU) "),
         QStringLiteral("LEFT JOIN SINIFKODU ON (SINIFKODU.BLSKKODU=OGRENCIDERS.BLSKKODU) "),
         QStringLiteral("LEFT JOIN OGRENCI ON (OGRENCI.BLOGRKODU=OGRENCIDERS.BLOGRKODU) WHERE "
                        "OGRENCIDERS.BLOGRDERSKODU > 0 ")});
    Kontenjan_Q.addCalculatedField(QStringLiteral("ADISOYADI"), platform::db::FieldType::String, 100);
    Kontenjan_Q.addCalculatedField(QStringLiteral("GunSTR"), platform::db::FieldType::String, 10);
    Kontenjan_Q.onCalcFields = [](platform::db::AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("ADISOYADI"), ds.fieldValue(QStringLiteral("ADI")).toString() +
                                                          QLatin1Char(' ') +
                                                          ds.fieldValue(QStringLiteral("SOYADI")).toString());
        ds.setFieldValue(QStringLiteral("GunSTR"), kurs::data::GunAdi(kurs::data::DersGunu(
                                                       ds.fieldValue(QStringLiteral("DERS_TARIHI")),
                                                       ds.field(QStringLiteral("GUNU"))->asInteger())));
    };
    Kontenjan_S.setDataSet(&Kontenjan_Q);
    VNRXDBGrid6 = izgara(QStringLiteral("VNRXDBGrid6"), &Kontenjan_S);
    VNRXDBGrid6->setReadOnly(true);
    sutunlariEkle(VNRXDBGrid6, {{"ADISOYADI", "Öğrencinin Adı Soyadı", 170},
                                {"OGRETMEN", "Ögretmen", 150},
                                {"DERSLIK", "Derslik", 70},
                                {"DERSADI", "Ders Adı", 130},
                                {"SKODU", "Sınıf Kodu", 90},
                                {"DERS_TARIHI", "Ders Tarihi", 90},
                                {"GunSTR", "Günü", 85},
                                {"BASLAMASAATI", "Başlama Saati", 0},
                                {"BITISSAATI", "Bitiş Saati", 0},
                                {"BASLAMATARIHI", "Başlama Tarihi", 0},
                                {"GRUPADI", "Grup Adı", 100},
                                {"VATRAPONO", "Ögrenci Tc No", 0},
                                {"NUMARA", "Ögrenci No", 0},
                                {"BITISTARIHI", "Bitiş Tarihi", 90}});
    LabelKontenjanSayisi = new QLabel(sayfa);
    LabelKontenjanSayisi->setObjectName(QStringLiteral("LabelKontenjanSayisi"));
    auto* l = new QVBoxLayout(sayfa);
    l->addWidget(VNRXDBGrid6, 1);
    l->addWidget(LabelKontenjanSayisi);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, sayfa](int) {
        if (PageControl1->currentWidget() == sayfa && !Kontenjan_Q.isActive())
            KontenjanListesiAc();
    });
    return sayfa;
}

void TK_GrupF::KontenjanListesiAc()
{
    Kontenjan_Q.close();
    Kontenjan_Q.open();
    Kontenjan_Q.fetchAll();
    LabelKontenjanSayisi->setText(QStringLiteral(" Kontenjan Sayısı = ") +
                                  QString::number(Kontenjan_Q.recordCount()));
    Kontenjan_Q.first();
}

// ------------------------------------------------------------------ the group list

void TK_GrupF::BtnFiltreleClick()
{
    QStringList kosullar;
    kurs::data::FiltreKosuluEkle(kosullar, findChild<QWidget*>(QStringLiteral("PanelGrupFiltre")));
    QStringList dersler;
    for (int i = 0; i < DersAdiSecmeli->count(); ++i)
        if (DersAdiSecmeli->item(i)->checkState() == Qt::Checked)
            dersler << platform::text::sqlQuoted(DersAdiSecmeli->item(i)->text());
    if (!dersler.isEmpty())
        kosullar << QStringLiteral(" AND UPPERTR(DERSADI) in ") +
                        kurs::data::TurkceBuyukHarf(QLatin1Char('(') + dersler.join(QLatin1Char(',')) +
                                                    QLatin1Char(')'));
    Aktarim.GrupListesiAc(kosullar);
}

void TK_GrupF::btnTemizleClick()
{
    kurs::data::FiltreTemizle(findChild<QWidget*>(QStringLiteral("PanelGrupFiltre")));
    for (int i = 0; i < DersAdiSecmeli->count(); ++i)
        DersAdiSecmeli->item(i)->setCheckState(Qt::Unchecked);
}

// ------------------------------------------------------------------ the student list

void TK_GrupF::OgrenciListesiniAl(const QStringList& sql)
{
    Aktarim.OgrenciListesiAc(sql);
    PageControl1->setCurrentWidget(TabDersAktar);
}

void TK_GrupF::OgrenciDersleriniYukle(qint64 ogrenciKodu)
{
    Aktarim.OgrenciDersleriniYukle(ogrenciKodu);
}

void TK_GrupF::BitOgrenciSecClick()
{
    if (OgrenciSecimRutini)
        OgrenciSecimRutini();
}

void TK_GrupF::BtnOgrenciSilClick()
{
    platform::db::DataSet& liste = Aktarim.QOgrenciList;
    if (!liste.isActive() || liste.isEmpty()) {
        kurs::data::BilgiMesaji(kListeBos);
        return;
    }
    QString soru = kListedenSilSorusu;
    soru.replace(QStringLiteral("%s"), Aktarim.cariOgrenci().adiSoyadi);
    if (kurs::data::SoruSor(soru) != platform::ui::mrYes)
        return;
    Aktarim.CariOgrenciyiCikar();
}

// ------------------------------------------------------------------ transfer

void TK_GrupF::logYaz(const QString& satir)
{
    MemoLog->appendPlainText(satir);
}

void TK_GrupF::BitDersAktarClick(AktarimTuru tur)
{
    if (!kurs::data::YetkiVarMi(QStringLiteral("OGR_KAYIT_DERSKAYITEKLE"))) {
        const auto [adi, soyadi] = kullaniciAdiSoyadi();
        kurs::data::BilgiMesaji(dersEklemeYetkisiYokMesaji(adi, soyadi));
        return;
    }
    MemoLog->clear();
    Aktarim.MemoLog.clear();
    platform::db::DataSet& gruplar = Aktarim.QGrupList;
    kurs::data::UyarVeDur(!gruplar.isActive() || gruplar.isEmpty(), kGrupListesiYok, kurs::data::MesajModu,
                          DBGridGrup);
    platform::db::DataSet& ogrenciler = Aktarim.QOgrenciList;
    kurs::data::UyarVeDur(!ogrenciler.isActive() || ogrenciler.isEmpty(), kOgrenciListesiYok,
                          kurs::data::MesajModu, DBGridOgrenci);
    Aktarim.Aktar(tur, DBGridGrup->SelectedRows());
    if (tur == AktarimTuru::TekDers && !Aktarim.SonKontenjanMesaji.isEmpty())
        kurs::data::BilgiMesaji(Aktarim.SonKontenjanMesaji);
    if (platform::ui::OpenFormRegistry::isOpen(QStringLiteral("K_OgrenciF")) && OgrenciKartiYenile)
        OgrenciKartiYenile();
    DBGridGrup->clearSelection();
    Aktarim.GrupListesiYenile();
    if (!MemoLog->toPlainText().isEmpty()) {
        PageControlAlt->setCurrentWidget(TabLog);
        kurs::data::BilgiMesaji(kLogInceleyiniz);
    } else {
        PageControlAlt->setCurrentWidget(TabAlinanDersler);
        kurs::data::BilgiMesaji(kIslemTamam);
    }
}

} // namespace kurs::courses
