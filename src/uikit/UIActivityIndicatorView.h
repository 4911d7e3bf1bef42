#pragma once

#include "uikit/UIView.h"

#include "platform/Timer.h"

enum class UIActivityIndicatorViewStyle { WhiteLarge, White, Gray };

// The spinner: twelve spokes whose brightest one steps round once a second on the shared
// clock while animating; hidden when stopped unless told otherwise.
class UIActivityIndicatorView : public UIView {
public:
    explicit UIActivityIndicatorView(UIActivityIndicatorViewStyle style = UIActivityIndicatorViewStyle::White);

    UIActivityIndicatorViewStyle style() const { return m_style; }
    void setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_timer.isActive(); }
    // The spoke drawn brightest now (0 at the top, clockwise).
    int leadingSpoke() const { return m_step; }

    QSizeF sizeThatFits(const QSizeF& size) const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    UIActivityIndicatorViewStyle m_style;
    QColor m_color;
    bool m_hidesWhenStopped = true;
    int m_step = 0;
    platform::Timer m_timer;
};
