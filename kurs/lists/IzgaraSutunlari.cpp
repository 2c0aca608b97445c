/*
 * Fills a grid's columns from tables of field names and captions. sutunlariYaz replaces the
 * columns and leaves the adding to sutunlariEkle, which can also be called alone to append.
 * ogrenciBilgiSutunlari returns a table that suits both. Field names are read as Latin-1 and
 * captions as UTF-8, so only captions may hold Turkish letters.
 */
#include "kurs/lists/IzgaraSutunlari.h"

#include "kurs/components/grid/VNRXDBGrid.h"
#include "platform/text/Utf8.h"

namespace kurs::lists {

void sutunlariEkle(kurs::components::TVNRXDBGrid* grid, const QList<SutunTanimi>& sutunlar)
{
    for (const SutunTanimi& s : sutunlar)
        grid->Columns().Add(QLatin1String(s.alan), platform::text::U(s.baslik));
}

void sutunlariYaz(kurs::components::TVNRXDBGrid* grid, const QList<SutunTanimi>& sutunlar)
{
    auto& kolonlar = grid->Columns();
    // Clearing and refilling stand between one BeginUpdate and its EndUpdate, so that they count
    // as a single change.
    kolonlar.BeginUpdate();
    kolonlar.Clear();
    sutunlariEkle(grid, sutunlar);
    kolonlar.EndUpdate();
}

QList<SutunTanimi> ogrenciBilgiSutunlari()
{
    // The order of the rows is the order of the columns. The pointers lead to string literals,
    // which live as long as the program, so the list may be kept.
    return {{"NUMARA", "Öğr. No"},
            {"BOLUMU", "Bölümü"},
            {"SINIFI", "Sınıfı"},
            {"KURSTURU", "Dado Türü"},
            {"ISYERIADI", "İşyeri Adı"},
            {"ISTEL", "İş Tel"},
            {"ISADRESI", "İş Adresi"},
            {"EVADRESI", "Ev Adresi"},
            {"EVTEL", "Ev Tel"},
            {"CEPTEL", "Cep Tel"},
            {"EMAIL", "E Mail"},
            {"CINSIYET", "Cinsiyet"},
            {"REFERANS", "Referans"},
            {"REFTEL", "Ref. Tel."},
            {"BABAADI", "Baba Adı"},
            {"DOGUMYERI", "Doğum Yeri"},
            {"DOGUMTARIHI", "Doğum Tarihi"},
            {"BASLAMA", "Başlama Tr."},
            {"BITIS", "Bitiş Tr."},
            {"MEZUNOLOKUL", "Mezuniyet"},
            {"KAZANDIGIOKUL", "Kazandığı Okul"},
            {"KAZANDIGIBOLUM", "Kazandığı Bölüm"},
            {"DANISMAN", "Danışman"},
            {"KITAPSETI", "Kitap Seti"},
            {"MEDENIHAL", "Medeni Hal"},
            {"KANGRUBU", "Kan Grubu"},
            {"OZELKOD1", "Özel Kod 1"},
            {"OZELKOD2", "Özel Kod 2"},
            {"OZELKOD3", "Özel Kod 3"},
            {"KAYITTARIHI", "Kayıt Tarihi"},
            {"BLOGRKODU", "Bil. Kodu"}};
}

} // namespace kurs::lists
