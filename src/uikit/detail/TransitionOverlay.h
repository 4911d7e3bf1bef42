#pragma once

#include "uikit/CAAnimation.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class UIView;

namespace detail {

// The old picture of a view during a transition: a widget just above the view that shows
// what the view looked like when the transition was added, moving out (push, reveal) or
// fading, while the view's present content comes in beneath it.
class TransitionOverlay final : public QWidget {
public:
    static QPointer<TransitionOverlay> begin(UIView* view, const CATransition& transition);

    void setProgress(double progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TransitionOverlay(UIView* view, QImage snapshot, const CATransition& transition);

    QPointer<UIView> m_view;
    QImage m_snapshot;
    CATransition::Type m_type;
    CATransition::Subtype m_subtype;
    double m_progress = 0;
};

} // namespace detail
