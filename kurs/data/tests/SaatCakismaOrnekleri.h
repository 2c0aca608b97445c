/*
 * Supplies pairs of time spans as HH:MM text, each with the expected verdict and a label for the
 * case. Two spans overlap when each begins before the other ends, so spans that only touch do not.
 * An end of 00:00 means the close of the day, while a start of 00:00 means its beginning. A span
 * without length, with a missing time or with its end before its start overlaps nothing, and 00:00
 * to 00:00 counts as empty, not as a whole day.
 */
#pragma once
// Lesson hours against lesson hours, with the answer the overlap rule gives;
// read by the in-memory rule and by its SQL condition on stored rows.
namespace kurs::data::ornek {

struct SaatCakismaOrnegi {
    // Start and end of the first span, then of the second. For 09:00-10:00 against 09:30-10:30
    // both tests hold, 09:00 < 10:30 and 09:30 < 10:00, so cakisir is true.
    const char *bas1, *bit1, *bas2, *bit2;
    bool cakisir;
    const char* neden;
};

// Many cases also appear with the two spans swapped, because the answer must not depend on which
// one is asked about first.
inline constexpr SaatCakismaOrnegi kSaatCakismaOrnekleri[] = {
    {"09:00", "10:00", "10:00", "11:00", false, "touching ends"},
    {"10:00", "11:00", "09:00", "10:00", false, "touching, the other way round"},
    {"09:00", "10:00", "09:30", "10:30", true, "overlapping"},
    {"09:30", "10:30", "09:00", "10:00", true, "overlapping, the other way round"},
    {"09:00", "12:00", "10:00", "11:00", true, "containing"},
    {"10:00", "11:00", "09:00", "12:00", true, "contained"},
    {"09:00", "10:00", "09:00", "10:00", true, "equal"},
    {"09:00", "10:00", "11:00", "12:00", false, "apart"},
    {"09:00", "09:00", "08:00", "10:00", false, "empty: no length"},
    {"08:00", "10:00", "09:00", "09:00", false, "empty other: no length"},
    {"10:00", "09:00", "08:00", "12:00", false, "empty: the end before the start"},
    {"08:00", "12:00", "10:00", "09:00", false, "empty other: the end before the start"},
    {"", "10:00", "09:00", "10:00", false, "empty: no start"},
    {"09:00", "10:00", "09:00", "", false, "empty other: no end"},
    {"23:00", "00:00", "23:30", "23:45", true, "ending at midnight, the day's end"},
    {"23:30", "23:45", "23:00", "00:00", true, "ending at midnight, the other way round"},
    {"22:00", "23:00", "23:00", "00:00", false, "touching a lesson that ends at midnight"},
    {"00:00", "01:00", "00:30", "02:00", true, "starting at midnight"},
    {"00:00", "01:00", "23:00", "00:00", false, "the two midnights of one day"},
    {"00:00", "00:00", "09:00", "10:00", false, "empty: midnight to midnight"},
    {"10:15", "10:15", "10:00", "11:00", false, "empty: equal times"},
};

} // namespace kurs::data::ornek
