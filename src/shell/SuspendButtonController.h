#pragma once

#include "uikit/UIImage.h"

#include "platform/Timer.h"

#include <QList>
#include <QPointer>

#include <cstdint>

class UIButton;
class UIView;

// An image the floating button shows: one still frame, or frames played over a duration.
struct SuspendButtonImage {
    QList<UIImage> frames;
    double duration = 0; // seconds; 0 for a still image

    bool isAnimated() const { return frames.size() > 1; }
    bool isNull() const { return frames.isEmpty(); }
    UIImage lastFrame() const { return frames.isEmpty() ? UIImage() : frames.last(); }
    // The same frames backwards over the same duration; a still image unchanged.
    SuspendButtonImage reversed() const;
};

class SuspendButtonController;

// Supplies the floating button's image for each mode.
class SuspendButtonControllerDatasource {
public:
    enum Mode : std::int64_t { Resting = 0, Tap = 1, Docking = 2 };
    virtual ~SuspendButtonControllerDatasource() = default;
    virtual SuspendButtonImage suspendButtonControllerImage(SuspendButtonController& controller, std::int64_t mode) = 0;
};

// The floating button's engine: the button over the screen's right side, its images by mode
// and its docking half off the right edge. Left alone with docking style 1, a repeating 30 s
// timer docks it; after the first touch it docks 5 s after the last touch instead. Every timer
// and animation runs on the shared clock. Main thread.
class SuspendButtonController {
public:
    static constexpr double kButtonSize = 66;
    static constexpr double kEdgeMargin = 6;
    static constexpr double kMoveDuration = 0.3;
    static constexpr std::chrono::seconds kDockingInterval{30};
    static constexpr std::chrono::seconds kDockAfterTouch{5};

    SuspendButtonController() = default;
    virtual ~SuspendButtonController();
    SuspendButtonController(const SuspendButtonController&) = delete;
    SuspendButtonController& operator=(const SuspendButtonController&) = delete;

    // The view the button goes into (process-wide); without one, the key window.
    static void setSuspendSuperView(UIView* view);
    static UIView* suspendSuperView();

    // The button, made and put into its host on the first call.
    UIButton* getFloatButton();
    bool isBtnFloatExist() const { return m_btnFloatT != nullptr; }

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    bool suspendEdgeNow() const { return m_btnFloatT && m_suspendEdgeNow; }

    std::int64_t suspendButtonMoveToEdgeStyle() const { return m_moveToEdgeStyle; }
    // 1 starts the repeating docking timer; any other value stops it.
    void setSuspendButtonMoveToEdgeStyle(std::int64_t style);
    bool isDockingTimerActive() const { return m_timerNoInteractive.isActive(); }

    void setDataSource(SuspendButtonControllerDatasource* dataSource) { m_dataSource = dataSource; }
    SuspendButtonImage imageWithMode(std::int64_t mode, bool reverse);
    // Shows the image (the last docking frame instead while docked), replacing any running one.
    void setSuspendButtonImage(const SuspendButtonImage& image);

    // Slides the button half off the right edge.
    void moveToEdge();
    // A touch went down on the button: it comes back, and docks again 5 s after the touch.
    void flagInteractive();
    // Removes the button and stops the docking timer.
    void releaseFloat();

protected:
    UIButton* floatButton() const { return m_btnFloatT; }

private:
    void dockLater();
    void showImage(const SuspendButtonImage& image);

    QPointer<UIButton> m_btnFloatT;              // owned by its host view
    platform::Timer m_timerNoInteractive;        // the repeating docking timer
    platform::Timer m_dockRequest;               // docking 5 s after the last touch
    bool m_suspendEdgeNow = false;
    std::int64_t m_moveToEdgeStyle = 0;
    bool m_hidden = false;
    SuspendButtonControllerDatasource* m_dataSource = nullptr; // not owned
};
