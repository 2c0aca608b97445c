#include <gtest/gtest.h>

#include <random>

#include "DesignSamples.h"
#include "kurs/reports/design/DesignFile.h"

using namespace kurs::reports;

namespace {

// One random change: a byte flipped, set, inserted or deleted, a piece cut
// off, or a piece copied elsewhere.
void mutate(QByteArray& bytes, std::mt19937& random)
{
    auto pick = [&](qsizetype n) {
        return qsizetype(std::uniform_int_distribution<qsizetype>(0, n)(random));
    };
    const qsizetype at = pick(bytes.size() - 1);
    switch (pick(5)) {
    case 0:
        bytes[at] = char(bytes[at] ^ (1 << pick(7)));
        break;
    case 1:
        bytes[at] = char(pick(255));
        break;
    case 2:
        bytes.insert(at, char(pick(255)));
        break;
    case 3:
        bytes.remove(at, 1 + pick(7));
        break;
    case 4:
        bytes.truncate(at);
        break;
    default: {
        const qsizetype from = pick(bytes.size() - 1);
        bytes.insert(at, bytes.mid(from, 1 + pick(31)));
        break;
    }
    }
}

} // namespace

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
            mutate(bytes, random);
        try {
            const Design design = readDesign(bytes, samples::readOptions());
            ++readable;
            ASSERT_EQ(readDesign(writeDesign(design), samples::readOptions()), design) << "iteration " << i;
        } catch (const StreamFormatError&) {
            ++refused;
        }
    }
    EXPECT_GT(readable, 100);
    EXPECT_GT(refused, 100);
}
