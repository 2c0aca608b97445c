// A library of the lookup's name that lacks its export.
#define VATRAPO_BUILDING
#include "vatrapo/Vatrapo.h"

extern "C" VATRAPO_EXPORT int Execute(int deger)
{
    return deger;
}
