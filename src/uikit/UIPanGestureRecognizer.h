#pragma once

#include "uikit/UIGestureRecognizer.h"

// Begins when the fingers have moved 10 points; reports the translation since touch-down
// and the velocity over the last moves.
class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;

    int minimumNumberOfTouches() const { return m_minTouches; }
    void setMinimumNumberOfTouches(int touches) { m_minTouches = std::max(1, touches); }
    int maximumNumberOfTouches() const { return m_maxTouches; }
    void setMaximumNumberOfTouches(int touches) { m_maxTouches = std::max(1, touches); }

    // In the coordinates of `view` (the window's when null): only its scale and rotation
    // matter, a translation is a distance.
    QPointF translationInView(const UIView* view) const;
    void setTranslation(const QPointF& translation, const UIView* view);
    // Points per second.
    QPointF velocityInView(const UIView* view) const;

protected:
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesMoved(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;
    void reset() override;
    // Whether the pan may begin where it started (edge pans narrow this).
    virtual bool acceptsStart(const QPointF& windowPoint) const;

private:
    QPointF toView(const QPointF& windowVector, const UIView* view) const;

    int m_minTouches = 1;
    int m_maxTouches = 1000;
    QPointF m_start;        // window coordinates
    QPointF m_offset;       // set translations shift the origin
    QPointF m_lastPoint;
    double m_lastTime = 0;
    QPointF m_velocity;
    bool m_startAccepted = true;
};

enum class UIRectEdge : unsigned { None = 0, Top = 1, Left = 2, Bottom = 4, Right = 8, All = 15 };

// A pan that starts within 20 points of a screen edge; one that starts elsewhere fails at once.
class UIScreenEdgePanGestureRecognizer : public UIPanGestureRecognizer {
public:
    using UIPanGestureRecognizer::UIPanGestureRecognizer;

    UIRectEdge edges() const { return m_edges; }
    void setEdges(UIRectEdge edges) { m_edges = edges; }

protected:
    bool acceptsStart(const QPointF& windowPoint) const override;

private:
    UIRectEdge m_edges = UIRectEdge::None;
};
