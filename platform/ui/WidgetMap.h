#pragma once
// A map of the program's visible windows for a driver that clicks and types
// through the real window system: each visible widget's object name, class,
// place on the screen and shown text (never a password box's), the titles and
// rows an item view shows, the tabs of a tab bar and the items of a menu.
// Written only when the person starting the program asks for it with the
// environment variable DADO_WIDGET_MAP (the file to write); off otherwise.
#include <QJsonObject>
#include <QString>

class QObject;

namespace platform::ui {

inline constexpr char kWidgetMapVariable[] = "DADO_WIDGET_MAP";

// The map of every visible top-level window, "seq" counting the maps made.
QJsonObject widgetMap(int seq);

// When DADO_WIDGET_MAP names a file, rewrites it with a fresh map a few times
// a second for as long as parent lives. Does nothing when it is not set.
void startWidgetMapFromEnvironment(QObject* parent);

} // namespace platform::ui
