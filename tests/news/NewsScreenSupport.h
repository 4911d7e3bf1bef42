#pragma once

#include "news/NewsInterface.h"
#include "news/controller/NewsViewController.h"

#include "platform/VirtualClock.h"
#include "testsupport/FakeReachability.h"
#include "uikit/UIWindow.h"

#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <chrono>
#include <memory>

class UINavigationController;
class UIScrollView;
class UITableView;

// What the news screens' tests share: a key window on the virtual clock, the built images and
// texts, the toasts, and a network that is reachable unless a test says otherwise.
class NewsScreenStage {
public:
    NewsScreenStage();
    ~NewsScreenStage();

    // Moves the clock in frame-sized steps so animations run as they would.
    void advance(std::chrono::milliseconds duration);
    // Advances the clock frame by frame (letting the event loop run) until the condition holds.
    bool advanceUntil(const std::function<bool()>& condition);
    // The screen as the root of a navigation controller in the window, its view loaded.
    UINavigationController* show(UIViewController* screen);
    // The screen pushed above `before`, the root of a navigation controller in the window: a
    // screen to go back to.
    UINavigationController* showAbove(UIViewController* before, UIViewController* screen);
    // Taps the back button of the screen's header, which must show its arrow, and lets the pop
    // slide out.
    void tapBack(ZqBaseViewController* screen);

    // The list pulled down beyond the refresh threshold, as the control's release does.
    void pullDown(UIScrollView* list);
    // The list scrolled to its end and pulled up, as the footer's release does.
    void pullUp(UIScrollView* list);
    bool isRefreshing(UITableView* table) const;
    bool isLoadingMore(UITableView* table) const;
    // The footer's mark: whether a pull-up still loads.
    bool footerOffersMore(UITableView* table) const;
    // The text of the toast on screen; empty for none.
    QString shownToastText() const;
    // The texts of the icon notices (error, hint, success) on screen.
    QStringList shownNoticeTexts() const;

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::shared_ptr<testsupport::FakeReachability> reachability = std::make_shared<testsupport::FakeReachability>();
    std::unique_ptr<UIWindow> window;
};

// Whether the screen shows anything but white inside `area` (points). The web engine paints a
// page some time after its load has finished, so a grab waits for this first.
bool showsContentIn(const QRectF& area);

// A news item of a look: type, cover and pictures as given.
NewsInfoPtr makeNewsItem(const QString& id, qint64 type, bool cover = false, int pictures = 0);
