#pragma once
// The three-way choice of the list forms' radio groups, shared by the filter
// values of every list so the forms and the queries read one enum.

namespace kurs::lists {

// First item, second item, "Hepsi".
enum class UcluSecim { Birinci = 0, Ikinci = 1, Hepsi = 2 };

// A radio group's item index as a three-way choice; no item counts as "Hepsi".
constexpr UcluSecim ucluSecim(int itemIndex)
{
    return itemIndex == 0 ? UcluSecim::Birinci : itemIndex == 1 ? UcluSecim::Ikinci : UcluSecim::Hepsi;
}

} // namespace kurs::lists
