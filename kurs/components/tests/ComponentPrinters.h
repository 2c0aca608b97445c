#pragma once
// Readable GoogleTest output for the Qt geometry, colour and time values the
// control tests compare.
#include <ostream>
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTime>
#include <QVariant>

#include "platform/text/testing/QtPrinters.h"

inline void PrintTo(const QPoint& p, std::ostream* os)
{
    *os << '(' << p.x() << ", " << p.y() << ')';
}
inline void PrintTo(const QSize& s, std::ostream* os)
{
    *os << s.width() << 'x' << s.height();
}
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << '(' << r.x() << ", " << r.y() << ' ' << r.width() << 'x' << r.height() << ')';
}
inline void PrintTo(const QTime& t, std::ostream* os)
{
    *os << t.toString(QStringLiteral("hh:mm:ss.zzz")).toStdString();
}
inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << c.name().toStdString();
}
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << v.typeName() << ' ' << v.toString().toStdString();
}
