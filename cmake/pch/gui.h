// Qt Gui headers on top of the core set.
#pragma once
#include "core.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
