#pragma once
// The rows both invoice-list test files stand on: five students, their
// movements, four invoices and the invoices' lines.
//   student 1 AYŞE YILMAZ: charged 600 + 400 (paid 500), invoiced 350 + 250
//   student 2 İLKER O'NEİL: charged 300 (an account with key 2 owes 999), never invoiced
//   student 3 CAN ER: invoiced 200, never charged
//   student 4 DENİZ AK: charged 500, invoiced 500
//   student 5 EMRE SU: charged 100, business finished
#include <tuple>
#include <QString>
#include <QStringList>

namespace kurs::accounting::invoicelists {

inline QStringList faturaOrnekleri()
{
    const auto U = [](const char* s) { return QString::fromUtf8(s); };
    QStringList k;
    // key, name, surname, finished
    const std::tuple<int, const char*, const char*, const char*> ogrenciler[] = {
        {1, "AYŞE", "YILMAZ", "0"}, {2, "İLKER", "O'NEİL", "0"}, {3, "CAN", "ER", "0"},
        {4, "DENİZ", "AK", "0"},    {5, "EMRE", "SU", "1"},
    };
    for (const auto& [kod, adi, soyadi, bitti] : ogrenciler)
        k << U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI) "
               "VALUES (%1, '%2', '%3', '%4', '0')")
                 .arg(kod)
                 .arg(U(adi), U(soyadi).replace(QLatin1String("'"), QLatin1String("''")), U(bitti));
    // key, owner, kind, side, amount
    const std::tuple<int, int, const char*, const char*, double> hareketler[] = {
        {1, 1, "KURSIYER", "1", 600}, {2, 1, "KURSIYER", "1", 400}, {3, 1, "KURSIYER", "0", 500},
        {4, 2, "KURSIYER", "1", 300}, {5, 2, "CARI", "1", 999},     {6, 4, "KURSIYER", "1", 500},
        {7, 5, "KURSIYER", "1", 100},
    };
    for (const auto& [kod, sahip, tip, taraf, tutar] : hareketler)
        k << U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR) "
               "VALUES (%1, %2, '%3', '%4', %5)")
                 .arg(kod)
                 .arg(sahip)
                 .arg(U(tip), U(taraf))
                 .arg(tutar);
    // key, student, number, total, VAT included; the buyer's names from the student
    const std::tuple<int, int, const char*, double, const char*> faturalar[] = {
        {10, 1, "A00007", 350, "1"}, {11, 1, "A000071", 250, "0"}, {12, 3, "B1", 200, "0"},
        {13, 4, "B2", 500, "1"},
    };
    for (const auto& [kod, ogrenci, no, tutar, dahil] : faturalar)
        k << U("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, FATURANO, TOPLAMTUTAR, KDVDAHIL, ADI, SOYADI) "
               "SELECT %1, %2, '%3', %4, '%5', ADI, SOYADI FROM OGRENCI WHERE BLOGRKODU=%2")
                 .arg(kod)
                 .arg(ogrenci)
                 .arg(U(no))
                 .arg(tutar)
                 .arg(U(dahil));
    // line key, invoice, item
    const std::tuple<int, int, const char*> satirlar[] = {
        {100, 10, "KURS"}, {101, 10, "KİTAP"}, {110, 11, "DEFTER"}, {130, 13, "KURS"},
    };
    for (const auto& [kod, fatura, kalem] : satirlar)
        k << U("INSERT INTO FATURAHR (BLKODU, BLFTKODU, STOKADI) VALUES (%1, %2, '%3')")
                 .arg(kod)
                 .arg(fatura)
                 .arg(U(kalem));
    return k;
}

} // namespace kurs::accounting::invoicelists
