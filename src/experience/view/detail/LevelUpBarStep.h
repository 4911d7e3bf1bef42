#pragma once

#include <QRectF>
#include <QtGlobal>

#include <functional>
#include <optional>

class UIView;
class ZqHorizontalProgressView;

// The level-up of an experience bar beside a level star, shared by the task home's header and
// the reward card: the bar fills to its old maximum; the bar's first "full" report after that
// shows the new level, restarts the bar at 0 of the new maximum, counts it to the new current
// and turns the star once. It runs once per level-up: the bar's other reports (a count that
// ends at 0 or at its maximum outside a level-up, the restarted count reaching a full new
// level) are ignored, and a level-up started while another fills replaces it. Main thread.
class LevelUpBarStep {
public:
    static inline const char* const kRotationAnimationKey = "rotationAnimation";

    // Installs itself as the bar's progress-changed block. `showLevel` writes the new level on
    // the star. The bar and the star are not owned and outlive this (siblings in one view).
    LevelUpBarStep(ZqHorizontalProgressView* bar, UIView* star, std::function<void(quint64 level)> showLevel);

    // Fills the bar to `oldMaximum` of `oldMaximum`, then shows the level-up.
    void start(quint64 oldMaximum, quint64 level, quint64 maximum, quint64 current);
    bool isPending() const { return m_pending.has_value(); }

    // A level bar of the task views: a rounded bar with a dark track, the gold fill and a
    // one-second count.
    static ZqHorizontalProgressView* makeBar(const QRectF& frame);
    // Turns a star once around its centre in a second, from wherever an earlier turn left it.
    static void turnStar(UIView* star);

private:
    struct LevelUp {
        quint64 level = 0;
        quint64 maximum = 0;
        quint64 current = 0;
    };

    void barReported();
    void complete();

    ZqHorizontalProgressView* m_bar; // not owned
    UIView* m_star;                  // not owned
    std::function<void(quint64)> m_showLevel;
    std::optional<LevelUp> m_pending;
};
