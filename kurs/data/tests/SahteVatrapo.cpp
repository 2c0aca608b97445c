// A stand-in for the lookup library: Execute2 writes down what it was given
// and returns the answers the test set.
#include <cstring>
#include <string>

#define VATRAPO_BUILDING
#include "vatrapo/Vatrapo.h"

namespace {

// The order here must match both the parameters of SahteVatrapoCevapla and the indexes Execute2
// reads.
std::string cevaplar[5]; // message, ID, volume, family row, person row
std::string sonCagri;
int cagriSayisi = 0;

// Hands out a fresh strdup copy, which the receiver has to release with free; later changes to
// cevaplar do not reach it.
void ver(char** hedef, const std::string& deger)
{
    *hedef = strdup(deger.c_str());
}

} // namespace

extern "C" {

// Copies the five texts, which must not be null, and resets the call record, so a count read later
// covers only calls made since.
VATRAPO_EXPORT void SahteVatrapoCevapla(const char* mesaj, const char* kimlik, const char* cilt,
                                        const char* aileSira, const char* sira)
{
    const char* yeni[5] = {mesaj, kimlik, cilt, aileSira, sira};
    for (int i = 0; i < 5; ++i)
        cevaplar[i] = yeni[i];
    sonCagri.clear();
    cagriSayisi = 0;
}

VATRAPO_EXPORT const char* SahteVatrapoSonCagri()
{
    // The pointer refers to sonCagri itself and holds only until the next Execute2 or
    // SahteVatrapoCevapla changes that string.
    return sonCagri.c_str();
}

VATRAPO_EXPORT int SahteVatrapoCagriSayisi()
{
    return cagriSayisi;
}

VATRAPO_EXPORT void Execute2(const char* province, const char* district, const char* firstName,
                             const char* surname, const char* fatherName, const char* motherName,
                             int32_t genderIndex, int32_t birthYear, char** message, char** idNumber,
                             char** volumeNo, char** familyRowNo, char** personRowNo)
{
    ++cagriSayisi;
    // Has to be read before the answers are written below. The caller is expected to pass five
    // null pointers; if one is already set, the record ends in "|dolu".
    bool bosGeldi = !*message && !*idNumber && !*volumeNo && !*familyRowNo && !*personRowNo;
    // Joins the arguments in call order, for example "P|D|F|S|B|M|1|1990", so a test can compare a
    // whole call as one string.
    sonCagri = std::string(province) + "|" + district + "|" + firstName + "|" + surname + "|" + fatherName +
               "|" + motherName + "|" + std::to_string(genderIndex) + "|" + std::to_string(birthYear) +
               (bosGeldi ? "" : "|dolu");
    ver(message, cevaplar[0]);
    ver(idNumber, cevaplar[1]);
    ver(volumeNo, cevaplar[2]);
    ver(familyRowNo, cevaplar[3]);
    ver(personRowNo, cevaplar[4]);
}

} // extern "C"
