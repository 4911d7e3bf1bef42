#pragma once

#include <QColor>

#include <functional>

// The background of a selected row in the framework's cells. The application's colour theme
// lives above this library, so the application hands it in at start-up; until then rows use
// the default theme's colour. Main thread.
QColor tableCellSelectColor();
// None restores the default.
void setTableCellSelectColorSource(std::function<QColor()> source);
