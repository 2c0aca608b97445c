#pragma once
/* The citizen-ID lookup library as both sides see it: its one export and the
 * routine that frees what the export returns. Texts cross as UTF-8. The
 * library allocates the five output texts with malloc; the caller frees each
 * with VatrapoMetinBirak, so one heap serves both sides. */
#include <stdint.h>
#include <stdlib.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(VATRAPO_BUILDING)
#define VATRAPO_EXPORT __attribute__((visibility("default")))
#else
#define VATRAPO_EXPORT
#endif

/* Shows the lookup dialog pre-filled from the inputs and returns when it
 * closes. genderIndex: 0 unknown, 1 male, 2 female. birthYear 1899 means no
 * year. Each output receives a new text, empty when nothing was found; the
 * caller's variables should be null before the call. */
VATRAPO_EXPORT void Execute2(const char* province, const char* district, const char* firstName,
                             const char* surname, const char* fatherName, const char* motherName,
                             int32_t genderIndex, int32_t birthYear, char** message, char** idNumber,
                             char** volumeNo, char** familyRowNo, char** personRowNo);

typedef void (*VatrapoExecute2)(const char*, const char*, const char*, const char*, const char*, const char*,
                                int32_t, int32_t, char**, char**, char**, char**, char**);

/* Frees a text the library returned; null is allowed. */
static inline void VatrapoMetinBirak(char* text)
{
    free(text);
}

#ifdef __cplusplus
}
#endif
