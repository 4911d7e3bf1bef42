#pragma once

#include <QColor>
#include <QString>

// Reading the answers of the browser's page-inspection scripts.
namespace zq_web_page {

// The script whose value is the page body's computed background colour.
extern const QString kBackgroundColorScript;
// The script whose value is the content of the page's "viewport" meta tag.
extern const QString kViewportScript;

// "rgb(r, g, b)" or "rgba(r, g, b, a)" as a colour; white when empty, not of that form, or
// fully transparent.
QColor backgroundColorFromComputedStyle(const QString& value);
// Whether a viewport content makes the page follow the device width.
bool widthIsDynamicFromViewport(const QString& content);

} // namespace zq_web_page
