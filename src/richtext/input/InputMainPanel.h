#pragma once

#include "uikit/UIView.h"

// A board under a tool bar (smileys, more functions, pictures). It stays bottom-aligned when
// the input panel grows.
class InputMainPanel : public UIView {
public:
    explicit InputMainPanel(const QRectF& frame);

protected:
    // Builds the board's content; subclasses call it from their constructors, after their own
    // members exist.
    virtual void initMainPanel() {}
};
