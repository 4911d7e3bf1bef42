#pragma once

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class UIView;

namespace detail {

// One transition of a container (a push, a pop, a presentation): geometry changes of a few
// views animated on the shared clock, or applied at once, then the container's completion,
// exactly once. finish() jumps to the end, so a container asked for a new transition while
// one runs completes the old one first.
class ViewTransition {
public:
    // Applies `changes` inside an animation of `duration` seconds (ease in and out; at once
    // when 0, the completion then running before this returns). `views` are those whose
    // frames the changes animate.
    static std::shared_ptr<ViewTransition> start(double duration, const QList<UIView*>& views,
                                                 const std::function<void()>& changes, std::function<void()> completion);

    bool isFinished() const { return !m_completion; }
    // Stops the animations at their end values and runs the completion now.
    void finish();

private:
    ViewTransition() = default;
    void complete();

    QList<QPointer<UIView>> m_views;
    std::function<void()> m_completion;
};

} // namespace detail
