#pragma once
// A radio group with an item index, as the list forms' three-way filters and
// sort pages use it, and the groups every student list form asks the same way.
#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <utility>

#include "kurs/lists/UcluSecim.h"

class QButtonGroup;
class QCheckBox;

namespace kurs::lists {

class TRadioGrubu : public QGroupBox {
    Q_OBJECT
  public:
    TRadioGrubu(const QString& ad, const QString& baslik, const QStringList& ogeler, int varsayilan,
                QWidget* parent);
    int ItemIndex() const;
    void setItemIndex(int indeks);

  private:
    QButtonGroup* m_grup;
};

// The group's chosen item as a three-way choice.
UcluSecim ucluSecim(const TRadioGrubu* grup);

// "Tüm İşlemleri Bitti", "İşlemleri Bitmedi", "Hepsi"; the second chosen.
TRadioGrubu* islemDurumuGrubu(QWidget* sahip, const QString& ad, const QString& baslik);
// "Çalışıyor", "Çalışmıyor", "Hepsi"; "Hepsi" chosen.
TRadioGrubu* isDurumuGrubu(QWidget* sahip, const QString& ad, const QString& baslik);
// "RadioSERTIFIKA": "Sertifika Hakedenler", "Sertifika Alanlar", "Hepsi"; "Hepsi" chosen.
TRadioGrubu* sertifikaDurumuGrubu(QWidget* sahip);

// The sort page's items and its "Sıralamayı Ters Çevir" box, side by side on `sayfa`.
std::pair<TRadioGrubu*, QCheckBox*> siralamaKutulariniKur(QWidget* sayfa, const QString& grupAdi,
                                                          const QStringList& basliklar, int varsayilan,
                                                          const QString& tersAdi);

} // namespace kurs::lists
