#pragma once
// Random damage to a design file's bytes, for the tests that read hostile files.
#include <QByteArray>

#include <random>

namespace samples {

// One random change: a byte flipped, set, inserted or deleted, a piece cut
// off, or a piece copied elsewhere.
inline void mutate(QByteArray& bytes, std::mt19937& random)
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

} // namespace samples
