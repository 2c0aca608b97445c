#pragma once
// The streams of a compound file, the container an .xls file keeps its
// workbook in: sectors chained through an allocation table, streams under
// the cut-off size in the mini stream's small sectors.
#include <optional>
#include <QByteArray>
#include <QString>

namespace platform::sheet::detail {

// The bytes of the stream of that name (without regard to case); nothing
// when the file has none. Raises SheetError when the container is damaged.
std::optional<QByteArray> compoundFileStream(const QByteArray& file, const QString& name);

} // namespace platform::sheet::detail
