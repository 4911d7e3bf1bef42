#pragma once

#include "uikit/UIView.h"

#include <QPointer>

#include <functional>

class UILabel;
class UITapGestureRecognizer;

// The white cover the browser shows over a page that failed to load: a hint in its middle, and a
// tap anywhere runs the touch action (the browser reloads).
class ZqRefreshOverlayView : public UIView {
public:
    explicit ZqRefreshOverlayView(const QRectF& frame = QRectF());
    ~ZqRefreshOverlayView() override;

    // Shows the cover with its hint, or hides both.
    void showHintMessageLabel(bool show);
    // Made on first use.
    UILabel* hintMessageLabel();
    const std::function<void()>& touchAction() const { return m_touchAction; }
    void setTouchAction(std::function<void()> action) { m_touchAction = std::move(action); }
    UITapGestureRecognizer* tapGestureRecognizer() const { return m_tapGestureRecognizer; }

    void layoutSubviews() override;

private:
    QPointer<UILabel> m_hintMessageLabel; // a subview while shown; owned by this view otherwise
    std::function<void()> m_touchAction;
    UITapGestureRecognizer* m_tapGestureRecognizer; // not owned: the view holds it
};
