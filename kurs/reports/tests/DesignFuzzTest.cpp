#include <gtest/gtest.h>

#include <random>

#include "DesignMutation.h"
#include "DesignSamples.h"
#include "kurs/reports/design/DesignFile.h"

using kurs::reports::readDesign;
using kurs::reports::writeDesign;

// Random changes to valid files: every read ends with a design or with a
// StreamFormatError, and a design read is written and read back the same.
TEST(DesignFuzz, MutatedFilesNeverCrashOrHang)
{
    const QByteArray seeds[] = {writeDesign(samples::graphicSample()),
                                writeDesign(samples::textInvoiceSample())};
    std::mt19937 random(0xA4F0);
    int readable = 0, refused = 0;
    for (int i = 0; i < 4000; ++i) {
        QByteArray bytes = seeds[i % 2];
        const int changes = 1 + int(random() % 4);
        for (int c = 0; c < changes && !bytes.isEmpty(); ++c)
            samples::mutate(bytes, random);
        try {
            const kurs::reports::Design design = readDesign(bytes, samples::readOptions());
            ++readable;
            ASSERT_EQ(readDesign(writeDesign(design), samples::readOptions()), design) << "iteration " << i;
        } catch (const kurs::reports::StreamFormatError&) {
            ++refused;
        }
    }
    EXPECT_GT(readable, 100);
    EXPECT_GT(refused, 100);
}
