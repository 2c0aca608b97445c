/*
 * Answers with an installed checker held by bare pointer, which must outlive its installation, or
 * with the grant-all object when null.
 */
#include "kurs/data/login/RightsChecker.h"

namespace kurs::data {

namespace {
AllRightsGranted g_allGranted;
RightsChecker* g_checker = nullptr;
} // namespace

RightsChecker& rightsChecker()
{
    return g_checker ? *g_checker : g_allGranted;
}

RightsChecker* setRightsChecker(RightsChecker* checker)
{
    RightsChecker* previous = g_checker;
    g_checker = checker;
    return previous;
}

} // namespace kurs::data
