#pragma once
// The rules of the cash boxes (KasaTan_Ds) and of the invoice items
// (Stok_Ds). Movements name their cash box by its name, so a box that
// movements name can be neither renamed nor deleted.
#include <QString>

namespace kurs::data {

class TD_Genel;

// Installs the rules of KasaTan_Ds and Stok_Ds.
void KasaKurallariniKur(TD_Genel& m);

// Whether any movement names the cash box (names compared in Turkish upper case).
bool KasaKullaniliyorMu(TD_Genel& m, const QString& kasaAdi);

// The refusal of a cash-box right: "Ekleme", "Düzeltme" or "Silme".
QString KasaYetkiMesaji(const QString& islem);

inline const QString kKasaDegistirmeMesaji =
    QStringLiteral("Değiştirmek istediğiniz kasaya bağlı hareketler mevcut !\r\nÖncelikle bağlantılı "
                   "hareketleri siliniz...");
inline const QString kKasaSilmeMesaji = QStringLiteral(
    "Silinmek istenen kasaya bağlı hareketler mevcut !\r\nÖncelikle bağlantılı hareketleri siliniz...");
inline const QString kKasaAdiYokMesaji = QStringLiteral("Kasa adını giriniz !");
inline const QString kKasaMukerrerMesaji = QStringLiteral("Aynı kasa daha önce tanımlanmış !\r\n");
inline const QString kKalemAdiYokMesaji = QStringLiteral("Kalem adını giriniz...");

} // namespace kurs::data
