#pragma once

#include "group/filedisk/WndCallParam.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include <QPointer>
#include <QRectF>
#include <QString>

#include <chrono>
#include <functional>
#include <mutex>

class UIButton;
class UIControl;
class UILabel;
class UITableView;
class UITextField;
class UIView;

// The base of the disk's screens (files, preview, selection): the parameter it was opened with,
// small makers of controls, the wait overlay and short tips. Main thread only, but for
// callParam(), which any thread may read.
class UIBase : public ZqBaseViewController {
public:
    using Action = std::function<void(UIButton* sender)>;

    static constexpr int kBackButtonTag = 9990001;
    static constexpr int kWaitBoxTag = 999002;
    static constexpr int kWaitMaskTag = 999003;

    WndCallParam::Ptr callParam() const;
    void setCallParam(const WndCallParam::Ptr& param);
    UIButton* backBtn() const { return m_backBtn; }

    // Turns the swipe back off for this screen once it is shown.
    void viewDidAppear(bool animated) override;
    // The header's back button: in a disk presented on its own the whole stack closes, since
    // nothing else would lead out of it; elsewhere the screen pops as any other.
    void leftHeaderButtonClick(UIButton* button) override;

    // One screen back: through the disk's manager when it drives this stack, else a pop (a
    // screen pushed straight from a group's screens has no manager).
    virtual void doBackClick(UIButton* sender);
    // The back button of the screen's own bar (the swipe is off on the disk's screens); none
    // while the wait overlay covers the screen.
    UIControl* backControl() const override;

    UITableView* addTable(const QRectF& frame);
    UITextField* addTextField(const QRectF& frame, const QString& hint);
    // A "back" button at the top left bound to doBackClick().
    UIButton* addBackBtn();
    // A button bound to the action for a finished tap: the picture the title names when the
    // title ends in ".png" and the file exists, else the title in black over "button.png".
    UIButton* addBtn(const QString& title, const QRectF& frame, int tag, Action action, UIView* pview);

    // Covers the screen with a mask that takes its touches and a box with a spinner and the
    // text; stopWait() takes both away.
    void addWait(const QString& text);
    void stopWait();
    // Shows the wait overlay while `work` runs on a global queue, then takes it away and runs
    // `done` on the main queue, unless the screen is gone by then. The GUI thread keeps serving
    // events meanwhile, while the overlay keeps the screen from being touched.
    void runBehindWait(const QString& text, std::function<void()> work, std::function<void()> done);

    // Runs the block on the main queue after the delay (on the shared clock).
    static void runAfterDelay(double seconds, std::function<void()> block);
    // A tip over the key window for tipDuration() of the text; the block runs when it goes.
    static void tipMsg(const QString& text, std::function<void()> block);
    static void tipMsg(const QString& text) { tipMsg(text, {}); }
    // One second per eight UTF-16 units begun, at most 2.5 s.
    static std::chrono::milliseconds tipDuration(const QString& text);

protected:
    void setBackControl(UIControl* control);
    // Whether the screen manager drives this screen's stack (a disk presented on its own).
    bool inManagedStack() const;

private:
    mutable std::mutex m_paramMutex;
    WndCallParam::Ptr m_callParam; // guarded by m_paramMutex
    QPointer<UIButton> m_backBtn;  // owned by the view
    QPointer<UIControl> m_backControl; // owned by the view
    QPointer<UIView> m_waitMask;       // owned by the view while the wait overlay shows
};
