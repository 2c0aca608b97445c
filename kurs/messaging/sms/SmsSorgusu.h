#pragma once
// The bulk SMS form's student query as a pure function of its filter values,
// so the select can be checked line by line without a window.
#include <QDate>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace kurs::messaging::sms {

// A filter value the query cannot take (a key that is not a whole number);
// the text is for the user.
class SmsFiltreHatasi : public std::runtime_error {
  public:
    explicit SmsFiltreHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()), m_mesaj(mesaj) {}
    const QString& mesaj() const { return m_mesaj; }

  private:
    QString m_mesaj;
};

enum class SmsDurumu { IslemleriBitti = 0, IslemleriBitmedi = 1, Hepsi = 2 };

// "Bil. Öğr Kodu", "Adı", "Soyadı", "Sınıfı", "Bölümü", "Dado Türü", "Doğum Tarihi".
enum class SmsSirasi { Kodu = 0, Adi, Soyadi, Sinifi, Bolumu, KursTuru, DogumTarihi };

struct TopluSmsFiltresi {
    // The openers' key lists: empty or "0,15,27".
    QString ogrenciKodlari1, ogrenciKodlari2, ogrenciKodlari3;
    SmsDurumu durum = SmsDurumu::IslemleriBitmedi;
    QString kodBaslangic, kodBitis;
    QString adi, soyadi, babaAdi, kimlikNo, ozelKod1, ozelKod2, ozelKod3, isyeri, bolumu, sinifi, kursTuru;
    QDate kayitBaslangic, kayitBitis, dogumBaslangic, dogumBitis; // invalid: not set
    bool silinenler = false;
    SmsSirasi sira = SmsSirasi::Kodu;
    bool tersSira = false;
};

// The select lines. Every typed text reaches SQL only as a quoted literal;
// keys and key lists only as whole numbers (SmsFiltreHatasi otherwise).
QStringList topluSmsSorgusu(const TopluSmsFiltresi& f);

// The most keys one IN list takes; a longer list goes on in further OR terms.
inline constexpr int kEnCokInAnahtari = 1499;

} // namespace kurs::messaging::sms
