#pragma once
// What the instalment payment and the bulk payment forms share: the
// transaction type with its cash-box group, the movement colours of their
// grids, the plain message box and the making of their labels and buttons.
#include <functional>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QString>

#include "kurs/accounting/core/KasaComboBox.h"

namespace kurs::components {
class TVnWinButton;
class TVNRXDBGrid;
struct TGridCellParams;
} // namespace kurs::components

namespace kurs::accounting {

// "İşlem Türü" with its box group "Kasa Adı" beside it.
struct IslemTuruKasasi {
    QComboBox* ComboBox1 = nullptr;
    QGroupBox* GroupKASA = nullptr;
    TKasaComboBox* ComboKASA = nullptr;
    kurs::components::TVnWinButton* BtnKasa = nullptr; // "..."

    // Builds the controls into the parent; the type starts "Nakit".
    explicit IslemTuruKasasi(QWidget* parent);
    QString islemTuru() const;
    // The chosen box's own text; empty when none is chosen.
    QString kasaAdi() const;
    // A new type empties the box, shows the group only for the box types and
    // names the type in its caption.
    void turDegisti();
};

// The student card's movement colours for a grid over movement rows.
void HareketRenkleri(kurs::components::TVNRXDBGrid& grid, kurs::components::TGridCellParams& hucre);

// A plain message box with the program's title.
void DuzMesaj(const QString& metin);

// A caption whose buddy is the control; a button of the forms' kind.
QLabel* etiket(const QString& metin, QWidget* kontrol, QWidget* parent);
kurs::components::TVnWinButton* dugme(const char* ad, const QString& metin, QWidget* parent);

} // namespace kurs::accounting
