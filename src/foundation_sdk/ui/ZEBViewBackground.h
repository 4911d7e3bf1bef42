#pragma once

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

class UIView;

// A picture behind a view's content: a subview of its own class, filling the view and kept
// behind every other subview. Main thread.

// The background's image view (C++ keeps names that begin with two underscores for itself).
class ZqBackgroundImageView final : public UIImageView {
public:
    using UIImageView::UIImageView;
};

bool hasBackgroundImageView(const UIView* view);
// The background subview, made (filling the view, resizing with it, aspect fill, at the back)
// when there is none.
ZqBackgroundImageView* backgroundImageView(UIView* view);
// Reading it makes the background subview when there is none.
UIImage backgroundImage(UIView* view);
// A null image clears the picture and removes the background subview.
void setBackgroundImage(UIView* view, const UIImage& image);
