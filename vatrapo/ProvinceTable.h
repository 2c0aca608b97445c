#pragma once
// The provinces and their districts: a province is a line "code=NAME", its
// districts follow it as lines that begin with a blank, "  code=NAME". The
// codes only tie the districts to their province; the registry page gets the
// names.
#include <QList>
#include <QString>
#include <QStringList>

namespace vatrapo {

struct CodedName {
    QString code;
    QString name;
    bool operator==(const CodedName&) const = default;
};

class ProvinceTable {
  public:
    explicit ProvinceTable(QStringList lines) : m_lines(std::move(lines)) {}
    // The table shipped in the library's resources.
    static const ProvinceTable& shipped();

    QList<CodedName> provinces() const;
    // The districts listed under the province of that code; none for an unknown code.
    QList<CodedName> districtsOf(const QString& provinceCode) const;

  private:
    QStringList m_lines;
};

} // namespace vatrapo
