#pragma once

#include "uikit/UIView.h"

#include <functional>

namespace detail {

// The root view of a container controller, whose layout and say on gestures belong to the
// controller, or the view a transition holds its screens in while it runs: no layer of its own.
class ContainerView : public UIView {
public:
    using UIView::UIView;

    void setLayoutHandler(std::function<void()> handler) { m_layout = std::move(handler); }
    void setGestureFilter(std::function<bool(UIGestureRecognizer*)> filter) { m_gestureFilter = std::move(filter); }

    void layoutSubviews() override
    {
        if (m_layout)
            m_layout();
    }
    bool gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer) override
    {
        return m_gestureFilter ? m_gestureFilter(recognizer) : UIView::gestureRecognizerShouldBegin(recognizer);
    }

private:
    std::function<void()> m_layout;
    std::function<bool(UIGestureRecognizer*)> m_gestureFilter;
};

} // namespace detail
