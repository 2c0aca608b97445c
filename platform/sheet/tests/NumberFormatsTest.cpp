/*
 * Checks from two tables that number and date pictures are turned into the format codes a
 * spreadsheet uses. Each row is converted and compared by itself, and the picture is printed with
 * a mismatch.
 */
#include "platform/sheet/NumberFormats.h"

#include <gtest/gtest.h>

namespace platform::sheet {
namespace {

TEST(NumberFormatsTest, NumberPicturesBecomeFormatCodes)
{
    // A leading comma asks for thousands grouping: ,0 gives #,##0. Sections between semicolons are
    // converted one by one, but a semicolon inside quotes does not split.
    const struct {
        const char* picture;
        const char* code;
    } cases[] = {
        {"", ""},
        {"0", "0"},
        {"0.00", "0.00"},
        {",0.00", "#,##0.00"},
        {"#,##0.00", "#,##0.00"},
        {",0", "#,##0"},
        {",#.##", "#,###.##"},
        {"0.0#", "0.0#"},
        {",0.00 'TL'", "#,##0.00\" TL\""},
        {"'%'0", "\"%\"0"},
        {",0.00;-,0.00;'-'", "#,##0.00;\"-\"#,##0.00;\"-\""},
        {"0.00E+00", "0.00E+00"},
        {"\"a;b\"0", "\"a;b\"0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberFormatCode(QString::fromUtf8(c.picture)).toStdString(), c.code) << c.picture;
}

TEST(NumberFormatsTest, DatePicturesBecomeFormatCodes)
{
    // Minutes are n in a picture and m in a code, so hh:nn gives hh:mm; ddddd and tt stand for a
    // whole date and a whole time.
    const struct {
        const char* picture;
        const char* code;
    } cases[] = {
        {"", ""},
        {"dd.mm.yyyy", "dd.mm.yyyy"},
        {"dd/mm/yyyy", "dd.mm.yyyy"},
        {"hh:nn", "hh:mm"},
        {"dd.mm.yyyy hh:nn:ss", "dd.mm.yyyy hh:mm:ss"},
        {"d mmmm yyyy dddd", "d mmmm yyyy dddd"},
        {"ddddd", "dd.mm.yyyy"},
        {"tt", "hh:mm:ss"},
        {"h:nn am/pm", "h:mm AM/PM"},
        {"'Saat' hh", "\"Saat\" hh"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dateFormatCode(QString::fromUtf8(c.picture)).toStdString(), c.code) << c.picture;
}

} // namespace
} // namespace platform::sheet
