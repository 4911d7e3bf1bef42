#pragma once

#include <QStringList>

class UIView;

namespace detail {

// The kinds of layer the application has shown since it started, in the order first met: the
// views laid straight onto one of its windows (other than a window's root screen and the
// screens presented over it) and the views given a back-key close (`UIView::setBackKeyClose`)
// once they are in a window.
// A layer's kind is the class of the screen whose view it is, else the view's own class. The
// back key's tests check their table of layers against it, so a new kind of layer is seen.
void noteLayerKind(const UIView* view);
QStringList layerKindsMet();
// The kind `noteLayerKind` records for the view.
QString layerKindOf(const UIView* view);

} // namespace detail
