// The pages of the student card, built in code.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/DBListComboBox.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/edits/VnDBEdit.h"
#include "kurs/components/customfields/VNOzelAlan.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/forms/KartKontrolleri.h"
#include "kurs/forms/TarihOnayi.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/students/photo/KartDosyalari.h"
#include "platform/db/Field.h"
#include "platform/text/Utf8.h"

namespace kurs::students {

using kurs::components::TDBMemo;
using kurs::components::TDBText;
using kurs::components::TVnWinButton;
using kurs::data::D_Genel;
using kurs::forms::TDBDegerListeComboBox;
using kurs::forms::TDBDoldurulanComboBox;

namespace {

using platform::text::U;

// Label and control pairs in rows of a grid; a memo's label stays by its first line.
class Satirlar {
  public:
    // The grid layout is created on sahip and becomes its layout, so sahip must not have a layout
    // yet. Each label and control pair takes two grid columns, 2n for the label and 2n+1 for the
    // control, and only the control's column stretches. With sutunCifti 2, columns 1 and 3 share
    // the spare width while 0 and 2 stay as wide as their labels.
    explicit Satirlar(QWidget* sahip, int sutunCifti = 1) : m_sahip(sahip), m_g(new QGridLayout(sahip))
    {
        m_g->setHorizontalSpacing(6);
        m_g->setVerticalSpacing(3);
        m_g->setContentsMargins(6, 6, 6, 6);
        for (int i = 0; i < sutunCifti; ++i)
            m_g->setColumnStretch(i * 2 + 1, 1);
    }
    // Builds the label from text and makes the control its buddy, which the overload taking a
    // ready QLabel does not do. Callers that bring their own label set the buddy themselves where
    // they want one.
    QLabel* ekle(const QString& etiket, QWidget* kontrol, int sutun = 0)
    {
        auto* l = new QLabel(etiket, m_sahip);
        l->setBuddy(kontrol);
        ekle(l, kontrol, sutun);
        return l;
    }
    // Places a pair in the next free row of column pair sutun. The label uses the row before the
    // increment and the control moves the counter on, so both share one row. The third pair added
    // with sutun 1 lands in row 2, grid columns 2 and 3.
    void ekle(QLabel* etiket, QWidget* kontrol, int sutun = 0)
    {
        // Taken by reference so that the increment below reaches the array. sutun indexes
        // m_satirlar directly and must stay within 0 to 3.
        int& satir = m_satirlar[sutun];
        // The control's class decides the label's place, so a memo has to be passed in itself. A
        // memo wrapped in a layout goes through the layout overloads and is not recognised.
        const bool uzun = qobject_cast<TDBMemo*>(kontrol) != nullptr;
        m_g->addWidget(etiket, satir, sutun * 2, uzun ? Qt::AlignTop : Qt::AlignVCenter);
        m_g->addWidget(kontrol, satir++, sutun * 2 + 1);
    }
    // For a control that is already inside a layout, such as a combo with its button. An empty
    // etiket passes a null label on, which leaves the label cell blank but keeps the layout in the
    // control column.
    void ekle(QLayout* yerlesim, int sutun = 0, const QString& etiket = {})
    {
        ekle(etiket.isEmpty() ? nullptr : new QLabel(etiket, m_sahip), yerlesim, sutun);
    }
    void ekle(QLabel* etiket, QLayout* yerlesim, int sutun = 0)
    {
        // The row advances with or without a label, so a blank label cell never gets filled by a
        // later row. The label gets no alignment flag here; a caller that wants it at the top sets
        // that on the label.
        int& satir = m_satirlar[sutun];
        if (etiket)
            m_g->addWidget(etiket, satir, sutun * 2);
        m_g->addLayout(yerlesim, satir++, sutun * 2 + 1);
    }
    // Covers both the label and the control column, for widgets that carry their own caption, such
    // as a check box or a group box.
    void tamSatir(QWidget* w, int sutun = 0) { m_g->addWidget(w, m_satirlar[sutun]++, sutun * 2, 1, 2); }
    // Gives the spare height to the first row below the longest column pair, which keeps the
    // filled rows packed at the top. Call it after the last row has been added, since a row added
    // later would land in the stretching one. Counters of 7 and 5 make row 7 the stretching row.
    void bitir()
    {
        int en = 0;
        for (int satir : m_satirlar)
            en = qMax(en, satir);
        m_g->setRowStretch(en, 1);
    }
    // Gives direct access for placements the row counters do not cover. Anything added this way
    // leaves the counters as they were.
    QGridLayout* izgara() const { return m_g; }

  private:
    QWidget* m_sahip;
    // Owned by the widget it is installed on, not by this object. That is why the page methods can
    // use a Satirlar as a local variable and let it go when they return.
    QGridLayout* m_g;
    // The next free row of each column pair, starting at 0. The pairs fill independently, so their
    // order of filling does not matter.
    std::array<int, 4> m_satirlar{};
};

// A control with its button in one row.
QHBoxLayout* yanYana(QWidget* kontrol, QWidget* dugme)
{
    // The layout has no parent yet. The caller must add it to a layout that belongs to a widget,
    // which then takes ownership of it and reparents both widgets. The control takes the spare
    // width and the button keeps its own.
    auto* l = new QHBoxLayout;
    l->setSpacing(2);
    l->addWidget(kontrol, 1);
    l->addWidget(dugme);
    return l;
}

// Builds a read-only grid over kaynak. In each pair the first text is the field name, read as
// Latin-1, and the second is the heading, read as UTF-8 because of its Turkish letters. The list
// order is the column order, and each column starts with the same width of 110.
kurs::components::TVNRXDBGrid* izgara(const QString& ad, platform::db::DataSource* kaynak,
                    const QList<std::pair<const char*, const char*>>& sutunlar, QWidget* parent,
                    bool paylasilanMenu = true)
{
    auto* g = new kurs::components::TVNRXDBGrid(parent);
    g->setObjectName(ad);
    g->setReadOnly(true);
    for (const auto& [alan, baslik] : sutunlar)
        g->Columns().Add(QLatin1String(alan), QString::fromUtf8(baslik), 110);
    g->setDataSource(kaynak);
    // A grid that brings its own context menu passes false, as the payments page does.
    if (paylasilanMenu)
        kurs::components::IzgaraMenusuBagla(g);
    return g;
}

// Stacks ready-made buttons in list order and moves them from their old parent to a new column
// widget. The stretch at the end keeps them together at the top when the page is taller than the
// column.
QWidget* dugmeSutunu(const QList<TVnWinButton*>& dugmeler, QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (TVnWinButton* b : dugmeler) {
        b->setParent(w);
        l->addWidget(b);
    }
    l->addStretch(1);
    return w;
}

} // namespace

// ------------------------------------------------------------------ controls

template <class Kontrol>
Kontrol* TK_OgrenciF::bagla(Kontrol* kontrol, const QString& kolon, const QString& onEk)
{
    // Binds a control to a column of the student record, so D_Genel must exist before a page is
    // built. The object name is prefix plus column: DBEdit and ADI give DBEditADI. A column shown
    // on two pages gives the same name twice, as BABAADI does, so a search by that name finds just
    // one of the two edits.
    kontrol->setObjectName(onEk + kolon);
    kontrol->setDataSource(D_Genel->Ogrenci_S);
    kontrol->setDataField(kolon);
    return kontrol;
}

// The size is read once, while the page is being built. If the dataset does not know the column at
// that moment, or the column is not a string, the edit gets no limit from here. The edit starts as
// a child of the card and moves to the page's widget when a layout there takes it in.
QWidget* TK_OgrenciF::metin(const QString& kolon)
{
    auto* e = bagla(new kurs::components::TDBEdit(this), kolon, QStringLiteral("DBEdit"));
    // Typing stops at the column's size rather than failing at the post.
    if (const platform::db::Field* f = D_Genel->Ogrenci_Ds.findField(kolon);
        f && f->dataType() == platform::db::FieldType::String)
        e->setMaxLength(f->size());
    return e;
}

// The birth date is the one column that gets a confirmation object; the other dates go without.
// Both pages that show DOGUMTARIHI build their edit here, so they treat it alike.
QWidget* TK_OgrenciF::tarih(const QString& kolon)
{
    auto* d = bagla(new kurs::components::TDBDateEdit(this), kolon, QStringLiteral("DBDate"));
    d->setMinimumWidth(110);
    if (kolon == QLatin1String("DOGUMTARIHI"))
        d->setTarihOnayi(kurs::forms::tarihOnayi(kurs::components::TarihTuru::DogumTarihi));
    return d;
}

// The fixed height stops the grid from stretching the memo, so the spare height goes to the row
// that bitir picks.
TDBMemo* TK_OgrenciF::memo(const QString& kolon, int yukseklik)
{
    auto* m = bagla(new TDBMemo(this), kolon, QStringLiteral("DBMemo"));
    m->setFixedHeight(yukseklik);
    return m;
}

// An empty list of items is allowed: the class, department and course type combos are created with
// none and are kept in members.
kurs::components::TDBListComboBox* TK_OgrenciF::liste(const QString& kolon, const QStringList& ogeler)
{
    auto* c = bagla(new kurs::components::TDBListComboBox(this), kolon, QStringLiteral("DBCombo"));
    c->setItems(ogeler);
    return c;
}

// isaretli and bos are the texts that stand for a ticked and an unticked box in the column. They
// must match what the column holds; the document boxes, for example, use X and _ instead of the
// defaults.
kurs::components::TDBCheckBox* TK_OgrenciF::kutu(const QString& kolon, const QString& metin, const QString& isaretli,
                               const QString& bos)
{
    auto* k = bagla(new kurs::components::TDBCheckBox(this), kolon, QStringLiteral("DBCheck"));
    k->setText(metin);
    k->setValueChecked(isaretli);
    k->setValueUnchecked(bos);
    return k;
}

// The minimum width is measured from the caption plus 20 pixels, so a long caption is not cut.
// Height and width are starting values, and callers override them afterwards: 30 high in the top
// panel, 26 wide for the three-dot buttons.
TVnWinButton* TK_OgrenciF::dugme(const QString& ad, const QString& metin, QWidget* parent)
{
    auto* b = new TVnWinButton(parent);
    b->setObjectName(ad);
    b->setText(metin);
    b->setFixedHeight(26);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(metin) + 20);
    return b;
}

// A small button that opens the editor for one kind of look-up record. tur is copied into the
// lambda because the click comes long after this call has returned.
TVnWinButton* TK_OgrenciF::ucNokta(const QString& ad, const QString& tur, QWidget* parent)
{
    auto* b = dugme(ad, QStringLiteral("..."), parent);
    // Has to follow dugme, because it replaces the minimum width that dugme worked out from the
    // caption.
    b->setFixedWidth(26);
    connect(b, &QAbstractButton::clicked, this, [this, tur] { GenelKayitDuzenle(tur); });
    return b;
}

// Makes a caption the user may rename. It is created without text; the caption is filled in
// elsewhere. The card is installed as event filter because a QLabel has no click signal, so the
// card sees the label's mouse events first. Without the filter the Ctrl clicks described in the
// page notes would have no effect.
QLabel* TK_OgrenciF::baslikEtiketi(const QString& ad, const QString& ipucu)
{
    auto* l = new QLabel(this);
    l->setObjectName(ad);
    l->setToolTip(ipucu);
    l->installEventFilter(this);
    return l;
}

// ------------------------------------------------------------------ pages

QWidget* TK_OgrenciF::ustPanel()
{
    // A strip of read-only student data on the left and the print buttons on the right, all in one
    // grid: columns 0 to 5 hold the fields and column 6 the buttons.
    auto* p = new QFrame(this);
    p->setObjectName(QStringLiteral("PanelUst"));
    p->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(p);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(2);
    // The captions go through U because they hold UTF-8 text, while the column names are plain
    // ASCII.
    const QList<std::pair<const char*, const char*>> alanlar = {
        {"T.C. Kimlik No :", "VATRAPONO"}, {"Adı Soyadı :", "ADISOYADI"}, {"Baba Adı :", "BABAADI"},
        {"Ana Adı :", "N_ANAADI"},         {"Kaydeden :", "KAYDEDEN"},    {"Düzenleyen :", "DUZENLEYEN"}};
    // Three fields to a row, each taking a label and a value column. For i = 4, KAYDEDEN, that is
    // row 1 with the label in column 2 and the value in column 3. A seventh field would fall into
    // row 2, which the ICRA_DRM_STR text already occupies.
    for (int i = 0; i < alanlar.size(); ++i) {
        auto* t = new TDBText(p);
        t->setObjectName(QStringLiteral("DBText") + QLatin1String(alanlar[i].second));
        t->setDataSource(D_Genel->Ogrenci_S);
        t->setDataField(QLatin1String(alanlar[i].second));
        t->setMinimumWidth(140);
        QFont kalin = t->font();
        kalin.setBold(true);
        t->setFont(kalin);
        g->addWidget(new QLabel(U(alanlar[i].first), p), i / 3, (i % 3) * 2, Qt::AlignRight);
        g->addWidget(t, i / 3, (i % 3) * 2 + 1);
    }
    // The state text has no label and spans the six field columns in row 2. Its red colour is set
    // on a copy of its own palette, so the other texts keep theirs.
    auto* icra = new TDBText(p);
    icra->setObjectName(QStringLiteral("DBTextICRA_DRM_STR"));
    icra->setDataSource(D_Genel->Ogrenci_S);
    icra->setDataField(QStringLiteral("ICRA_DRM_STR"));
    QPalette kirmizi = icra->palette();
    kirmizi.setColor(QPalette::WindowText, Qt::red);
    icra->setPalette(kirmizi);
    g->addWidget(icra, 2, 0, 1, 6);

    // The print buttons and the SMS, each shown by its right.
    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(3);
    // Each entry starts with the address of a member pointer, so the loop can store the new button
    // in the card's own member. The last text is the name of the right that the button is tied to.
    const QList<std::tuple<TVnWinButton**, const char*, const char*, const char*>> yazdir = {
        {&ToolButtonYaz, "ToolButtonYaz", "Sözleşme", "OGR_KAYIT_SOZLESME"},
        {&ToolButtonSenet, "ToolButtonSenet", "Senet", "OGR_KAYIT_SENET"},
        {&ToolButtonOzelYazdir, "ToolButtonOzelYazdir", "Öğr.Kartı", "OGR_KAYIT_OGRENCIKARTI"},
        {&ToolButtonBELGE, "ToolButtonBELGE", "Sertifika", "OGR_KAYIT_SERTIFIKA"},
        {&ToolButtonKAYIT, "ToolButtonKAYIT", "SözlYeni", "OGR_KAYIT_KAYITFORMU"},
        {&ToolButtonSMS, "ToolButtonSMS", "SMS", "SMSTEK"}};
    for (const auto& [hedef, ad, metin, yetki] : yazdir) {
        *hedef = dugme(QLatin1String(ad), U(metin), p);
        (*hedef)->setFixedHeight(30);
        // Works on the stored pointer, so the button must have been created and assigned by this
        // point in the loop.
        yetkiyeBagla(*hedef, QLatin1String(yetki));
        dugmeler->addWidget(*hedef);
    }
    // Stands outside the loop because it is not tied to a right here.
    ToolButtonRprAyar = dugme(QStringLiteral("ToolButtonRprAyar"), QStringLiteral("Rpr.Ayar"), p);
    ToolButtonRprAyar->setFixedHeight(30);
    dugmeler->addWidget(ToolButtonRprAyar);
    // The buttons span rows 0 to 2, beside both field rows and the state text. Column 5, the last
    // value column, takes the spare width and so pushes them to the right edge.
    g->addLayout(dugmeler, 0, 6, 3, 1, Qt::AlignRight | Qt::AlignVCenter);
    g->setColumnStretch(5, 1);
    return p;
}

// The main page, built as three widgets side by side. Each column is filled first and the page
// layout gets them at the end, in the ratio 10:11:11.
QWidget* TK_OgrenciF::sayfaOgrenciBilgileri()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabSheet1"));
    auto* ana = new QHBoxLayout(sayfa);
    ana->setContentsMargins(4, 4, 4, 4);

    // personal
    auto* kisisel = new QWidget(sayfa);
    Satirlar k(kisisel);
    // The record's code is shown as text and cannot be typed over. The files page uses the same
    // column to identify the record.
    auto* kod = bagla(new TDBText(kisisel), QStringLiteral("BLOGRKODU"), QStringLiteral("DBText"));
    k.ekle(U("Bil. Kodu"), kod);
    // Built by hand rather than through metin because this edit brings its own button. The limit
    // is therefore set here, to the 11 digits of the identity number, and not taken from the
    // column.
    auto* kimlik = bagla(new kurs::components::TVnDBBtnEdit(kisisel), QStringLiteral("VATRAPONO"), QStringLiteral("DBEdit"));
    kimlik->setMaxLength(11);
    // The button belongs to the edit; the card only keeps a pointer to it so that it can be used
    // by name.
    BtnKimlikNo = kimlik->VnWinButton();
    BtnKimlikNo->setObjectName(QStringLiteral("BtnKimlikNo"));
    BtnKimlikNo->setText(QStringLiteral("..."));
    k.ekle(U("T.C. Kimlik No"), kimlik);
    for (const auto& [etiket, kolon] : QList<std::pair<const char*, const char*>>{{"Adı", "ADI"},
                                                                                  {"Soyadı", "SOYADI"},
                                                                                  {"Baba Adı", "BABAADI"},
                                                                                  {"Anne Adı", "N_ANAADI"},
                                                                                  {"D. Yeri", "DOGUMYERI"}})
        k.ekle(U(etiket), metin(QLatin1String(kolon)));
    k.ekle(U("D. Tarihi"), tarih(QStringLiteral("DOGUMTARIHI")));
    k.ekle(U("Medeni Hali"), liste(QStringLiteral("MEDENIHAL"), {U("Bekar"), U("Evli")}));
    k.ekle(U("Cinsiyet"), liste(QStringLiteral("CINSIYET"), {U("Erkek"), U("Kadın")}));
    for (const auto& [etiket, kolon] : QList<std::pair<const char*, const char*>>{{"Öğrenci No", "NUMARA"},
                                                                                  {"Ev Tel.", "EVTEL"},
                                                                                  {"Cep Tel", "CEPTEL"},
                                                                                  {"Anne GSM", "CEPTEL2"},
                                                                                  {"Baba GSM", "CEPTEL3"},
                                                                                  {"EMail", "EMAIL"},
                                                                                  {"IBAN No", "IBAN_NO"}})
        k.ekle(U(etiket), metin(QLatin1String(kolon)));
    // The column holds 17 rows, 0 to 16, at this point, so row 17 takes the spare height.
    k.bitir();

    // addresses, explanation, parent and school
    auto* orta = new QWidget(sayfa);
    Satirlar o(orta);
    o.ekle(U("Ev Adresi"), memo(QStringLiteral("EVADRESI"), 48));
    o.ekle(U("Memleket Adresi"), memo(QStringLiteral("MEMLEKET_ADRESI"), 48));
    // The explanation memo is kept in a member and shares its cell with the full-screen button,
    // which sits below it at the right.
    DBMemoACIKLAMA = memo(QStringLiteral("ACIKLAMA"), 60);
    BtnTamEkran = dugme(QStringLiteral("BtnTamEkran"), U("Tam Ekran"), orta);
    connect(BtnTamEkran, &QAbstractButton::clicked, this, &TK_OgrenciF::TamEkranClick);
    auto* aciklama = new QVBoxLayout;
    aciklama->setSpacing(2);
    aciklama->addWidget(DBMemoACIKLAMA);
    aciklama->addWidget(BtnTamEkran, 0, Qt::AlignRight);
    // The memo is inside a layout here, so ekle cannot see it and would leave the label centred.
    // The label is therefore built by hand and aligned to the top itself.
    auto* aciklamaEtiketi = new QLabel(U("Açıklama"), orta);
    aciklamaEtiketi->setAlignment(Qt::AlignTop);
    o.ekle(aciklamaEtiketi, aciklama);
    for (const auto& [etiket, kolon] :
         QList<std::pair<const char*, const char*>>{{"Veli Adı Soyadı", "VELI_ADI_SOYADI"},
                                                    {"Veli Ev Tel.", "VELI_EV_TEL"},
                                                    {"Veli Cep Tel.", "VELI_CEP_TEL"},
                                                    {"Veli Yakınlığı", "VELI_YAKINLIGI"},
                                                    {"Baba Mesleği", "BABA_MESLEK"},
                                                    {"Anne Mesleği", "ANNE_MESLEK"}})
        o.ekle(U(etiket), metin(QLatin1String(kolon)));
    // The school box has a grid and row counters of its own and enters the middle column as one
    // full-width row. Three memo rows and six text rows come before it, so it takes row 9 and
    // bitir then stretches row 10.
    auto* okul = new QGroupBox(U("Okuduğu veya Mezun Olduğu Okul"), orta);
    okul->setObjectName(QStringLiteral("GroupBoxOkul"));
    Satirlar ok(okul);
    ok.ekle(U("Okul Adı"), metin(QStringLiteral("MEZUNOLOKUL")));
    ok.ekle(U("Sınıfı"), metin(QStringLiteral("OKUL_SINIFI")));
    ok.ekle(U("Alanı"), metin(QStringLiteral("OKUL_ALAN")));
    o.tamSatir(okul);
    o.bitir();

    // course data, the state boxes and the photograph
    auto* sag = new QWidget(sayfa);
    auto* sagL = new QVBoxLayout(sag);
    sagL->setContentsMargins(0, 0, 0, 0);
    auto* kurs = new QGroupBox(U("Dado Bilgileri"), sag);
    kurs->setObjectName(QStringLiteral("GroupBoxKurs"));
    Satirlar ku(kurs);
    DBComboDONEMI =
        bagla(new TDBDegerListeComboBox(kurs), QStringLiteral("DONEMI"), QStringLiteral("DBCombo"));
    // The one-letter code tells GenelKayitDuzenle which look-up records to edit. It must belong to
    // the list beside the button: T for the period, and below S for SINIFI, B for BOLUMU and K for
    // KURSTURU.
    BtnDonem = ucNokta(QStringLiteral("BtnDonem"), QStringLiteral("T"), kurs);
    ku.ekle(yanYana(DBComboDONEMI, BtnDonem), 0, U("Dönemi"));
    ku.ekle(U("Kayıt Tarihi"), tarih(QStringLiteral("KAYITTARIHI")));
    // These four captions stay empty here and are kept in members, so that their text can be set
    // and changed later. They move from the card to the course box when the rows are added.
    LabelSINIFI = baslikEtiketi(QStringLiteral("LabelSINIFI"), kBaslikIpucu);
    LabelBOLUMU = baslikEtiketi(QStringLiteral("LabelBOLUMU"), kBaslikIpucu);
    LabelKURS_TURU = baslikEtiketi(QStringLiteral("LabelKURS_TURU"), kBaslikIpucu);
    LabelOZELKODU = baslikEtiketi(QStringLiteral("LabelOZELKODU"), kBaslikIpucu);
    // The three look-up lists with their editors, then the special code.
    DBComboSINIFI = liste(QStringLiteral("SINIFI"), {});
    DBComboBOLUMU = liste(QStringLiteral("BOLUMU"), {});
    DBComboKURSTURU = liste(QStringLiteral("KURSTURU"), {});
    BtnSinif = ucNokta(QStringLiteral("BtnSinif"), QStringLiteral("S"), kurs);
    BtnBolum = ucNokta(QStringLiteral("BtnBolum"), QStringLiteral("B"), kurs);
    BtnKursTuru = ucNokta(QStringLiteral("BtnKursTuru"), QStringLiteral("K"), kurs);
    // The tuples copy the pointers, so labels, combos and buttons must all have been created
    // before this loop. Each label stands with its own list and editor; mixing them up would put a
    // caption over the wrong column.
    for (const auto& [etiket, combo, btn] :
         {std::tuple{LabelSINIFI, DBComboSINIFI, BtnSinif}, std::tuple{LabelBOLUMU, DBComboBOLUMU, BtnBolum},
          std::tuple{LabelKURS_TURU, DBComboKURSTURU, BtnKursTuru}}) {
        // Set by hand, because a row made of a label and a layout gets no buddy from Satirlar.
        etiket->setBuddy(combo);
        ku.ekle(etiket, yanYana(combo, btn));
    }
    ku.ekle(LabelOZELKODU, metin(QStringLiteral("OZELKODU")));
    ku.ekle(U("Başlama"), tarih(QStringLiteral("BASLAMA")));
    ku.ekle(U("Bitiş"), tarih(QStringLiteral("BITIS")));
    // This combo gets no items here, unlike the book set combo below, which receives its two
    // values at once.
    DBComboDANISMAN =
        bagla(new TDBDoldurulanComboBox(kurs), QStringLiteral("DANISMAN"), QStringLiteral("DBCombo"));
    ku.ekle(U("Danışman"), DBComboDANISMAN);
    DBComboKITAPSETI =
        bagla(new TDBDoldurulanComboBox(kurs), QStringLiteral("KITAPSETI"), QStringLiteral("DBCombo"));
    DBComboKITAPSETI->addItems({QStringLiteral("E"), QStringLiteral("H")});
    ku.ekle(U("Kitap Seti"), DBComboKITAPSETI);
    ku.ekle(U("Kaz. Okul"), metin(QStringLiteral("KAZANDIGIOKUL")));
    ku.ekle(U("Kaz. Bölüm"), metin(QStringLiteral("KAZANDIGIBOLUM")));
    sagL->addWidget(kurs);

    auto* altSag = new QHBoxLayout;
    GroupBoxIslemler = new QGroupBox(U("İşlemler"), sag);
    GroupBoxIslemler->setObjectName(QStringLiteral("GroupBoxIslemler"));
    auto* islemler = new QVBoxLayout(GroupBoxIslemler);
    islemler->setSpacing(2);
    // These boxes rely on the default checked and unchecked values of kutu, while the document
    // boxes on the next page pass their own.
    for (const auto& [kolon, metni] :
         QList<std::pair<const char*, const char*>>{{"KAYDISILINDI", "Kaydı Silindi"},
                                                    {"ISLEMLERIBITTI", "Tüm İşlemleri Bitti"},
                                                    {"SERTIFIKA_HAK", "Sertifika Alabilir"},
                                                    {"SERTIFIKA_ALDI", "Sertifika Aldı"},
                                                    {"ICRA_DRM", "İcraya Verildi"}})
        islemler->addWidget(kutu(QLatin1String(kolon), U(metni)));
    islemler->addStretch(1);
    altSag->addWidget(GroupBoxIslemler, 1);

    // The photo panel is built by a helper that returns its widgets and a layout that is not yet
    // placed. The pointers are copied into the card's members, and the layout must be added to the
    // page, here beside the state boxes.
    const kurs::students::photo::FotoPaneli foto = kurs::students::photo::fotoPaneliKur(sag);
    Image1 = foto.Image1;
    BtnResimEkle = foto.BtnResimEkle;
    BtnResimGoster = foto.BtnResimGoster;
    BtnResimKaldir = foto.BtnResimKaldir;
    BtnFotoCek = foto.BtnFotoCek;
    altSag->addLayout(foto.yerlesim);
    sagL->addLayout(altSag);
    sagL->addStretch(1);

    ana->addWidget(kisisel, 10);
    ana->addWidget(orta, 11);
    ana->addWidget(sag, 11);
    return sayfa;
}

// A grid of three equal columns. The left one holds three boxes, one per row; in the other two the
// upper box spans rows 0 and 1 and the lower one sits in row 2. A new box must respect these
// spans.
QWidget* TK_OgrenciF::sayfaKimlikEvraklar()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabSheet2"));
    auto* ana = new QGridLayout(sayfa);
    ana->setContentsMargins(4, 4, 4, 4);

    auto* ozel = new QGroupBox(sayfa);
    Satirlar oz(ozel);
    // Counts from 1 because i is part of both the caption and the column name, OZELKOD1 to
    // OZELKOD3.
    for (int i = 1; i <= 3; ++i)
        oz.ekle(U("Özel Kod ") + QString::number(i), metin(QStringLiteral("OZELKOD%1").arg(i)));
    // This list writes KANGRUBU. The blood group among the identity details below is a separate
    // column, N_KANGRUBU, with free text.
    oz.ekle(U("Kan Grubu"),
            liste(QStringLiteral("KANGRUBU"), {U("0 Rh +"), U("0 Rh -"), U("AB Rh +"), U("AB Rh -"),
                                               U("B Rh +"), U("B Rh -"), U("A Rh +"), U("A Rh -")}));
    ana->addWidget(ozel, 0, 0);

    auto* isyeri = new QGroupBox(U("İşyeri"), sayfa);
    Satirlar is(isyeri);
    is.tamSatir(kutu(QStringLiteral("CALISIYOR"), U("Çalışıyor")));
    is.ekle(U("İşyeri Adı"), metin(QStringLiteral("ISYERIADI")));
    is.ekle(U("İş Tel."), metin(QStringLiteral("ISTEL")));
    is.ekle(U("İş Adresi"), metin(QStringLiteral("ISADRESI")));
    ana->addWidget(isyeri, 1, 0);

    auto* evrak = new QGroupBox(sayfa);
    evrak->setObjectName(QStringLiteral("GroupBoxEvrak"));
    auto* ev = new QGridLayout(evrak);
    // Ten document boxes in two columns of five. For i = 7 the column is EVRAK8 and the box goes
    // to row 2, column 1. The array index is thus one less than the number in the column name. The
    // captions are left empty, and the array keeps the boxes so that they can be named later.
    for (int i = 0; i < 10; ++i) {
        EvrakKutulari[i] =
            kutu(QStringLiteral("EVRAK%1").arg(i + 1), QString(), QStringLiteral("X"), QStringLiteral("_"));
        ev->addWidget(EvrakKutulari[i], i % 5, i / 5);
    }
    // Row 5 is the first one free below the five rows of boxes, and the follow-up box spans both
    // columns.
    ev->addWidget(kutu(QStringLiteral("EVRAKKONTROL"), U("Eksik Evraklarını Takip Et")), 5, 0, 1, 2);
    ana->addWidget(evrak, 2, 0);

    auto* kimlik = new QGroupBox(U("Kimlik Bilgileri"), sayfa);
    Satirlar ki(kimlik);
    // The identity number, parents' names and birthplace repeat fields of the first page. Both
    // edits are bound to the same column through the same data source, so they work on one value
    // and not on two copies.
    for (const auto& [etiket, kolon] :
         QList<std::pair<const char*, const char*>>{{"Kimlik Seri No", "N_CUZ_SERINO"},
                                                    {"Dini", "N_DINI"},
                                                    {"T.C. Kimlik No", "VATRAPONO"},
                                                    {"Baba Adı", "BABAADI"},
                                                    {"Ana Adı", "N_ANAADI"},
                                                    {"Doğum Yeri", "DOGUMYERI"}})
        ki.ekle(U(etiket), metin(QLatin1String(kolon)));
    ki.ekle(U("Doğum Tarihi"), tarih(QStringLiteral("DOGUMTARIHI")));
    ki.ekle(U("Kan Grubu"), metin(QStringLiteral("N_KANGRUBU")));
    ana->addWidget(kimlik, 0, 1, 2, 1);

    auto* kayitli = new QGroupBox(U("Kayıtlı Olduğu"), sayfa);
    Satirlar ka(kayitli);
    for (const auto& [etiket, kolon] :
         QList<std::pair<const char*, const char*>>{{"İl", "N_IL"},
                                                    {"İlçe", "N_ILCE"},
                                                    {"Mahalle", "N_MAH"},
                                                    {"Köy", "N_KOY"},
                                                    {"Cilt No", "N_CILT"},
                                                    {"Aile Sıra No", "N_AILESIRA"},
                                                    {"Sıra No", "N_SIRANO"}})
        ka.ekle(U(etiket), metin(QLatin1String(kolon)));
    ana->addWidget(kayitli, 0, 2, 2, 1);

    auto* cuzdan = new QGroupBox(U("Cüzdanın"), sayfa);
    Satirlar cu(cuzdan);
    cu.ekle(U("Kayıt No"), metin(QStringLiteral("N_KAYITNO")));
    cu.ekle(U("Verildiği Yer"), metin(QStringLiteral("N_VERYER")));
    cu.ekle(U("Veriliş Nedeni"),
            liste(QStringLiteral("N_VERNEDEN"), {U("Yenileme"), U("Kayıp"), U("Doğum"), U("Diğer")}));
    cu.ekle(U("Veriliş Tarihi"), tarih(QStringLiteral("N_VERTAR")));
    ana->addWidget(cuzdan, 2, 1);

    auto* referans = new QGroupBox(U("Referans Bilgileri"), sayfa);
    Satirlar re(referans);
    for (const auto& [etiket, kolon] :
         QList<std::pair<const char*, const char*>>{{"Adı Soyadı", "REFERANS"},
                                                    {"Ev Telefonu", "REFTEL"},
                                                    {"Tel GSM", "REFERANS_GSM"},
                                                    {"Yakınlığı", "REFERANS_YAKINLIK"}})
        re.ekle(U(etiket), metin(QLatin1String(kolon)));
    ana->addWidget(referans, 2, 2);
    // The empty row 3 takes the spare height, so the boxes keep their natural size at the top.
    ana->setRowStretch(3, 1);
    for (int i = 0; i < 3; ++i)
        ana->setColumnStretch(i, 1);
    return sayfa;
}

// The page for interviews: the grid selects a record and the editors on the right change it.
// Everything here hangs on OgrenciGorusme_S rather than on the student record.
QWidget* TK_OgrenciF::sayfaGorusmeler()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabSheet7"));
    platform::db::DataSource* kaynak = D_Genel->dataSource(QStringLiteral("OgrenciGorusme_S"));
    GorusmeGrid =
        izgara(QStringLiteral("GorusmeGrid"), kaynak,
               {{"TARIH", "Tarih"}, {"SAAT", "Saat"}, {"GRUP", "Grup"}, {"GORUSULEN_KISI", "Görüşülen Kişi"}},
               sayfa);
    GorusmeNavigator = new kurs::components::TBiDiDBNavigator(sayfa);
    GorusmeNavigator->setObjectName(QStringLiteral("GorusmeNavigator"));
    GorusmeNavigator->setDataSource(kaynak);
    GorusmeNavigator->setOldCreator(false); // the card's navigator keeps the keyboard
    // The navigator keeps its insert and delete buttons, as this page has no other buttons for
    // that. Moving between records is left to the grid above it.
    for (kurs::components::TNavigateBtn b : {kurs::components::nbFirst, kurs::components::nbPrior, kurs::components::nbNext, kurs::components::nbLast, kurs::components::nbEdit})
        GorusmeNavigator->setButtonVisible(b, false);

    auto* editorler = new QWidget(sayfa);
    Satirlar e(editorler);
    // Does the same as bagla but with the interview source. bagla always binds to Ogrenci_S, so
    // using it or the helpers built on it here would show student fields instead.
    const auto bagli = [kaynak](auto* k, const QString& kolon, const QString& onEk) {
        k->setObjectName(onEk + kolon);
        k->setDataSource(kaynak);
        k->setDataField(kolon);
        return k;
    };
    e.ekle(U("Tarih : "),
           bagli(new kurs::components::TDBDateEdit(editorler), QStringLiteral("TARIH"), QStringLiteral("DBDate")));
    e.ekle(U("Saat : "),
           bagli(new kurs::components::TVnDBTimeEdit(editorler), QStringLiteral("SAAT"), QStringLiteral("DBTime")));
    DBComboGRUP =
        bagli(new TDBDoldurulanComboBox(editorler), QStringLiteral("GRUP"), QStringLiteral("DBCombo"));
    DBComboGRUP->addItems({U("Ön Görüşme"), U("Hatırlatmalar")});
    e.ekle(U("Grup : "), DBComboGRUP);
    DBComboGORUSULEN_KISI =
        bagli(new kurs::components::TDBComboBox(editorler), QStringLiteral("GORUSULEN_KISI"), QStringLiteral("DBCombo"));
    e.ekle(U("Görüşülen Kişi : "), DBComboGORUSULEN_KISI);
    // The longer prefix gives DBMemoGorusmeACIKLAMA, which keeps this memo apart from the
    // DBMemoACIKLAMA of the first page.
    auto* aciklama =
        bagli(new TDBMemo(editorler), QStringLiteral("ACIKLAMA"), QStringLiteral("DBMemoGorusme"));
    e.ekle(U("Geniş Açıklama : "), aciklama);
    // Row 4 is the memo itself, after date, time, group and person in rows 0 to 3. It is meant to
    // grow with the page, so bitir is not used. A new row above the memo means this number must
    // change too.
    e.izgara()->setRowStretch(4, 1);

    auto* sol = new QVBoxLayout;
    sol->addWidget(GorusmeGrid, 1);
    sol->addWidget(GorusmeNavigator, 0, Qt::AlignLeft);
    auto* ana = new QHBoxLayout(sayfa);
    ana->setContentsMargins(4, 4, 4, 4);
    ana->addLayout(sol, 1);
    ana->addWidget(editorler, 1);
    return sayfa;
}

// The lessons page, from top to bottom: filter, grid and exam marks, with the buttons in a column
// at the side. Grid, mark edits, result and navigator share one data source, so the marks belong
// to the row selected in the grid.
QWidget* TK_OgrenciF::sayfaDersler()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabSheet3"));
    auto* suzgec = new QGroupBox(U("Filtreleme"), sayfa);
    auto* su = new QHBoxLayout(suzgec);
    // The filter combos are plain ones with no tie to a data field, so choosing a value changes no
    // record. They are created empty.
    ComboSINIF = new QComboBox(suzgec);
    ComboSINIF->setObjectName(QStringLiteral("ComboSINIF"));
    ComboGRUP = new QComboBox(suzgec);
    ComboGRUP->setObjectName(QStringLiteral("ComboGRUP"));
    ComboDERS = new QComboBox(suzgec);
    ComboDERS->setObjectName(QStringLiteral("ComboDERS"));
    for (const auto& [etiket, combo] :
         {std::pair{U("Sınıf Kodu"), ComboSINIF}, std::pair{U("Grup Adı"), ComboGRUP},
          std::pair{U("Ders Adı"), ComboDERS}}) {
        combo->setMinimumWidth(140);
        su->addWidget(new QLabel(etiket, suzgec));
        su->addWidget(combo);
    }
    su->addStretch(1);

    platform::db::DataSource* dersKaynagi = D_Genel->dataSource(QStringLiteral("OgrenciDers_S"));
    DersGrid = izgara(QStringLiteral("DersGrid"), dersKaynagi,
                      {{"SINIFKODU", "Sınıf Kodu"},
                       {"DERS_TARIHI", "Ders Tarihi"},
                       {"GUNSTR", "Günü"},
                       {"DERSADI", "Ders Adı"},
                       {"GRUPADI", "Grup Adı"},
                       {"BASLAMASAATI", "Başlama Saati"},
                       {"BITISSAATI", "Bitiş Saati"},
                       {"DERSLIK", "Derslik"},
                       {"OGRETMEN", "Öğretmen"},
                       {"BASLAMATARIHI", "Başlama Tarihi"},
                       {"BITISTARIHI", "Bitiş Tarihi"},
                       {"ARASINAV", "Ara Sınav-1"},
                       {"ARASINAV_2", "Ara Sınav-2"},
                       {"FINAL", "Final"},
                       {"BUTUNLEME", "Bütünleme"},
                       {"SONUC", "Sonuc"}},
                      sayfa);

    auto* sinav = new QGroupBox(U("Sınavlar"), sayfa);
    sinav->setObjectName(QStringLiteral("GroupBoxSinav"));
    auto* si = new QHBoxLayout(sinav);
    // The two arrays run in parallel. The first gives the names of panel and label, the second the
    // data field and the name of the edit. For i = 1 that makes PanelARA_2, LabelARA_2 and
    // DBEditARASINAV_2. Their order must stay the same.
    const std::array<const char*, 4> ad = {"ARA_1", "ARA_2", "FINAL", "BUT"};
    const std::array<const char*, 4> kolon = {"ARASINAV", "ARASINAV_2", "FINAL", "BUTUNLEME"};
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QWidget(sinav);
        panel->setObjectName(QStringLiteral("Panel") + QLatin1String(ad[i]));
        // baslikEtiketi creates the label on the card, so it is moved into its panel. With label
        // and edit in one panel, hiding a panel takes the whole exam away.
        SinavEtiketleri[i] = baslikEtiketi(QStringLiteral("Label") + QLatin1String(ad[i]), kBaslikIpucu);
        SinavEtiketleri[i]->setParent(panel);
        // metin is not used because it binds to the student record, while a mark belongs to the
        // lesson source.
        auto* e = new kurs::components::TDBEdit(panel);
        e->setObjectName(QStringLiteral("DBEdit") + QLatin1String(kolon[i]));
        e->setDataSource(dersKaynagi);
        e->setDataField(QLatin1String(kolon[i]));
        e->setFixedWidth(60);
        auto* pl = new QVBoxLayout(panel);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->addWidget(SinavEtiketleri[i]);
        pl->addWidget(e);
        SinavPanelleri[i] = panel;
        si->addWidget(panel);
    }
    // Finds the edit made in the loop above, which is already a descendant of the card through its
    // panel and the page. The result is used directly, so the name must stay in step with the
    // DBEdit prefix and the second entry of kolon.
    findChild<QWidget*>(QStringLiteral("DBEditARASINAV_2"))
        ->setToolTip(U("Dikkat !\nGenel Ayarlardan Vize-2 Oranı girilmemişse \nAra Sınav-2 Hesaplamaya dahil "
                       "edilmez !"));
    auto* sonuc = new QVBoxLayout;
    sonuc->addWidget(new QLabel(U("Sonuç"), sinav));
    // The result is shown as text and cannot be edited, unlike the four marks.
    DBTextSONUC = new TDBText(sinav);
    DBTextSONUC->setObjectName(QStringLiteral("DBTextSONUC"));
    DBTextSONUC->setDataSource(dersKaynagi);
    DBTextSONUC->setDataField(QStringLiteral("SONUC"));
    sonuc->addWidget(DBTextSONUC);
    si->addLayout(sonuc);
    SinavNavigator = new kurs::components::TBiDiDBNavigator(sinav);
    SinavNavigator->setObjectName(QStringLiteral("SinavNavigator"));
    SinavNavigator->setDataSource(dersKaynagi);
    SinavNavigator->setOldCreator(false); // the card's navigator keeps the keyboard
    // Adding and deleting lessons goes through the buttons at the side, and moving between them
    // through the grid, so the matching navigator buttons are hidden.
    for (kurs::components::TNavigateBtn b : {kurs::components::nbFirst, kurs::components::nbPrior, kurs::components::nbNext, kurs::components::nbLast, kurs::components::nbInsert, kurs::components::nbDelete, kurs::components::nbEdit, kurs::components::nbRefresh})
        SinavNavigator->setButtonVisible(b, false);
    si->addWidget(SinavNavigator);
    // The trailing underscore is needed: not is a reserved word in C++, another spelling of the !
    // operator.
    auto* not_ = new QLabel(
        U("Not :  Sınav başlıklarını değiştirmek için, üzerine Ctrl tuşuna basarken çift tıklatın..."),
        sinav);
    not_->setObjectName(QStringLiteral("LabelSinavNotu"));
    not_->setWordWrap(true);
    si->addWidget(not_, 1);

    BtnDersEkle = dugme(QStringLiteral("BtnDersEkle"), U("Ders Ekle"), sayfa);
    BtnDersDegistir = dugme(QStringLiteral("BtnDersDegistir"), U("Değiştir"), sayfa);
    BtnDersSil = dugme(QStringLiteral("BtnDersSil"), U("Sil"), sayfa);
    BtnKopyala = dugme(QStringLiteral("BtnKopyala"), U("Kopyala"), sayfa);
    BtnKopyala->setToolTip(U("Kursiyer Kaydını kopyalarayak\nYeni bir kursiyer kaydı ekle..."));
    // The buttons are created on the page and move to the column widget here, while the members
    // keep pointing to them.
    auto* dugmeler = dugmeSutunu({BtnDersEkle, BtnDersDegistir, BtnDersSil, BtnKopyala}, sayfa);
    auto* g = new QGridLayout(sayfa);
    g->setContentsMargins(4, 4, 4, 4);
    g->addWidget(suzgec, 0, 0);
    g->addWidget(DersGrid, 1, 0);
    g->addWidget(sinav, 2, 0);
    // The button column spans the three rows of the page. Row 1, the grid, takes the spare height,
    // so the filter and the exam box keep their size.
    g->addWidget(dugmeler, 0, 1, 3, 1);
    g->setRowStretch(1, 1);
    g->setColumnStretch(0, 1);
    return sayfa;
}

// The invoice page shows a read-only list with one button beside it. The grid takes the whole
// spare width.
QWidget* TK_OgrenciF::sayfaFatura()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabSheet4"));
    FaturaGrid = izgara(QStringLiteral("FaturaGrid"), D_Genel->dataSource(QStringLiteral("Fatura_S")),
                        {{"FATURANO", "Fatura No"},
                         {"FATURATARIHI", "Tarihi"},
                         {"ARATOPLAM", "Ara Toplam"},
                         {"KDVTOPLAMI", "KDV Toplamı"},
                         {"ISK_TUTAR", "Toplam İskonto"},
                         {"TOPLAMTUTAR", "Toplam Tutar"},
                         {"KDV", "KDV"},
                         {"KDVDAHILSTR", "Kdv Dahil"},
                         {"STOKKALEMI", "Cinsi"},
                         {"MIKTAR", "Miktar"},
                         {"BIRIMFIYAT", "Br. Fiyat"},
                         {"BLKRKODU", "Bil. Dado. Kodu"},
                         {"VADESI", "Vadesi"},
                         {"BLFATURAKODU", "Bil. Fatura Kodu"}},
                        sayfa);
    BtnFaturaBilgileri = dugme(QStringLiteral("BtnFaturaBilgileri"), U("Fatura Bilgileri"), sayfa);
    auto* l = new QHBoxLayout(sayfa);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(FaturaGrid, 1);
    l->addWidget(dugmeSutunu({BtnFaturaBilgileri}, sayfa));
    return sayfa;
}

// The payments page. Its grid differs from the others built here in two ways: it has a handler for
// its cells, and a context menu of its own in place of the shared one.
QWidget* TK_OgrenciF::sayfaOdemeler()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabSheet5"));
    // The final false keeps the shared grid menu away, so that it does not compete with the action
    // installed below.
    OdemeGrid = izgara(QStringLiteral("OdemeGrid"), D_Genel->dataSource(QStringLiteral("Odeme_S")),
                       {{"OZELKODU", "Özel Kod"},
                        {"TARIH", "İşlem Tarihi"},
                        {"VADE", "Vade"},
                        {"ISLEMTURU", "İşlem Türü"},
                        {"TUTAR", "İşlem Tutarı"},
                        {"TUTARTURUSTR", "B/A"},
                        {"ODEDISTR", "Taksit Ödendi"},
                        {"EVRAKNO", "Evrak No"},
                        {"KASA_ADI", "Kasa Adı"},
                        {"ACIKLAMA", "Açıklama"}},
                       sayfa, false);
    OdemeGrid->OnGetCellParams = &TK_OgrenciF::VNRXDBGrid1GetCellParams;
    // The movement grid has its own pop-up instead of the shared grid menu.
    TaksidiOdenmediYap = new QAction(U("Taksidi Ödenmedi Yap"), OdemeGrid);
    TaksidiOdenmediYap->setObjectName(QStringLiteral("TaksidiOdenmediYap"));
    OdemeGrid->addAction(TaksidiOdenmediYap);
    // With this policy Qt builds the pop-up from the actions added to the grid. A further
    // addAction is enough to get another menu entry.
    OdemeGrid->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Each entry holds the address of a member pointer, then the object name and the caption. The
    // list order is the order of the buttons from top to bottom.
    const QList<std::pair<TVnWinButton**, std::pair<const char*, const char*>>> dugmeler = {
        {&BtnHareketEkle, {"BtnHareketEkle", "Hareket Ekle"}},
        {&BtnHareketDuzenle, {"BtnHareketDuzenle", "Düzenle"}},
        {&BtnHareketSil, {"BtnHareketSil", "Hareket Sil"}},
        {&BtnTaksitlendir, {"BtnTaksitlendir", "Taksitlendir"}},
        {&BtnTaksitOdeme, {"BtnTaksitOdeme", "Taksit Ödeme"}},
        {&BtnTopluOdeme, {"BtnTopluOdeme", "Toplu Ödeme"}},
        {&ToolButtonMakbuz, {"ToolButtonMakbuz", "Makbuz"}},
        {&ToolButton19, {"ToolButton19", "Yazdır"}},
        {&BtnBakiyeGoster, {"BtnBakiyeGoster", "BakiyeGöster"}}};
    QList<TVnWinButton*> sutun;
    // One expression creates the button, stores it in its member and appends it to the column
    // list, so a member cannot differ from the button on the page.
    for (const auto& [hedef, ad] : dugmeler)
        sutun << (*hedef = dugme(QLatin1String(ad.first), U(ad.second), sayfa));
    auto* l = new QHBoxLayout(sayfa);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(OdemeGrid, 1);
    l->addWidget(dugmeSutunu(sutun, sayfa));
    return sayfa;
}

QWidget* TK_OgrenciF::sayfaEkTanimlar()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabSheet6"));
    // Two column pairs are asked for, so that the edits on both sides stretch.
    Satirlar t(sayfa, 2);
    // Ten free fields, five to each side. For i = 7 this is Tanim8 with column ALAN8, in pair 1,
    // row 2, which is grid columns 2 and 3. The array index is one less than the number in the
    // names.
    for (int i = 0; i < 10; ++i) {
        // No tooltip is given, as the note below the fields explains how to rename a caption.
        Tanimlar[i] = baslikEtiketi(QStringLiteral("Tanim%1").arg(i + 1), QString());
        Tanimlar[i]->setMinimumWidth(110);
        auto* e = metin(QStringLiteral("ALAN%1").arg(i + 1));
        Tanimlar[i]->setBuddy(e);
        t.ekle(Tanimlar[i], e, i / 5);
    }
    LabelEkTanimNotu = new QLabel(U("Not :  Ek tanım başlığını değiştirmek için başlık üzerine Ctrl tuşu ile "
                                    "birlikte tıklayabilirsiniz..."),
                                  sayfa);
    LabelEkTanimNotu->setObjectName(QStringLiteral("LabelEkTanimNotu"));
    LabelEkTanimNotu->setWordWrap(true);
    // Both pairs fill rows 0 to 4, so the note goes into row 5 across all four columns. It is
    // added directly and the counters do not know of it. bitir would therefore stretch row 5 and
    // pull the note apart, which is why row 6 is stretched by hand.
    t.izgara()->addWidget(LabelEkTanimNotu, 5, 0, 1, 4);
    t.izgara()->setRowStretch(6, 1);
    return sayfa;
}

// The page for custom fields holds a single control, set up for the OGRENCI module and tied to the
// student record. It is also given the group and field queries by address; these belong to
// D_Genel, not to the page.
QWidget* TK_OgrenciF::sayfaOzelAlan()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabSheetOzelAlan"));
    VNOzelAlan1 = new kurs::components::TVNOzelAlan(sayfa);
    VNOzelAlan1->setObjectName(QStringLiteral("VNOzelAlan1"));
    VNOzelAlan1->setModulKodu(QStringLiteral("OGRENCI"));
    VNOzelAlan1->setOzelAlanTipi(kurs::components::aotKayit);
    VNOzelAlan1->setDataSource(D_Genel->Ogrenci_S);
    VNOzelAlan1->setQueryGrup(&D_Genel->OzelGrup_Q);
    VNOzelAlan1->setQueryAlan(&D_Genel->OzelAlan_Q);
    auto* l = new QVBoxLayout(sayfa);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(VNOzelAlan1);
    return sayfa;
}

// The files page is handed over to a helper object. It gets its names, the message and two
// callbacks from here, so it can ask about the student record without knowing the card.
QWidget* TK_OgrenciF::sayfaDosyalar()
{
    Dosyalar = new kurs::students::photo::TKartDosyalari(
        {QStringLiteral("OGRN_"), QStringLiteral("OGRN_DOSYA_EKLE"), QStringLiteral("OGRN_DOSYA_DUZENLE"),
         [this] { return KayitVarMi(); },
         [] {
             // Read each time the callback runs, so it follows the current record. A null code
             // gives an empty text; converted directly it would become 0 and look like a real
             // code. A code of 1250 gives the text 1250.
             const QVariant v = D_Genel->Ogrenci_Ds.fieldValue(QStringLiteral("BLOGRKODU"));
             return v.isNull() ? QString() : QString::number(v.toLongLong());
         },
         kKayitTamamlaMesaji},
        this);
    // The page is built first and the pointers are copied afterwards. The card's members are
    // second references to widgets of the helper, which other code of the card can use directly.
    QWidget* sayfa = Dosyalar->sayfaKur();
    DosyaGrid = Dosyalar->DosyaGrid;
    DosyaNavigator = Dosyalar->DosyaNavigator;
    ImageDOSYA = Dosyalar->ImageDOSYA;
    return sayfa;
}

} // namespace kurs::students
