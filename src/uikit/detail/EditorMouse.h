#pragma once

#include <QEvent>
#include <QPoint>

class QWidget;

namespace detail {

// Hands one phase of a touch on the view `owner` to the Qt editor widget `target` inside it,
// as the left mouse button: pressed on press, held while moving, let go on release. The
// editor then places the cursor and selects as it would under a mouse. `inOwner` is the
// touch in the owner widget's coordinates.
void sendTouchAsMouse(const QWidget* owner, QWidget* target, QEvent::Type type, QPoint inOwner);

} // namespace detail
