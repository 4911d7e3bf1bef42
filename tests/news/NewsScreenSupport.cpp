#include "NewsScreenSupport.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "testsupport/Wait.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

NewsScreenStage::NewsScreenStage()
{
    platform::Clock::setShared(clock);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    initialUIScreenParam();
    platform::Services::setReachability(reachability);
    ProgressHUDExtOverlay::instance();
    window = std::make_unique<UIWindow>();
    window->setBackgroundColor(Qt::white);
    window->makeKeyAndVisible();
    QCoreApplication::processEvents();
}

NewsScreenStage::~NewsScreenStage()
{
    window.reset();
    platform::Services::setReachability(nullptr);
    UIImage::setSearchPaths({});
    platform::Clock::setShared(nullptr);
}

void NewsScreenStage::advance(std::chrono::milliseconds duration)
{
    const std::chrono::milliseconds step(16);
    for (std::chrono::milliseconds done(0); done < duration; done += step)
        clock->advance(std::min(step, duration - done));
}

bool NewsScreenStage::advanceUntil(const std::function<bool()>& condition)
{
    return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition,
                                      testsupport::kBackendPatience);
}

UINavigationController* NewsScreenStage::show(UIViewController* screen)
{
    auto* navigation = new UINavigationController(screen);
    navigation->setNavigationBarHidden(true, false);
    window->setRootViewController(navigation);
    advance(100ms);
    return navigation;
}

UINavigationController* NewsScreenStage::showAbove(UIViewController* before, UIViewController* screen)
{
    UINavigationController* navigation = show(before);
    navigation->pushViewController(screen, false);
    advance(100ms);
    return navigation;
}

void NewsScreenStage::tapBack(ZqBaseViewController* screen)
{
    // The header makes its left button when it is first read: a screen that never set it up
    // has an empty one, which a finger finds only by chance.
    UIButton* back = screen->navigationHeader()->leftButton();
    EXPECT_FALSE(back->currentImage().isNull()) << "a back arrow to be seen";
    uikittest::tapView(back);
    advance(500ms);
}

void NewsScreenStage::pullDown(UIScrollView* list)
{
    list->setContentOffset(QPointF());
    zq_beginRefreshing(list);
    advance(300ms);
}

void NewsScreenStage::pullUp(UIScrollView* list)
{
    list->setContentOffset(QPointF(0, list->maximumContentOffset().y()));
    zq_beginLoadMore(list);
    advance(300ms);
}

bool NewsScreenStage::isRefreshing(UITableView* table) const
{
    ZqRefreshControl* control = zq_refreshControl(table);
    return control && control->isRefreshing();
}

bool NewsScreenStage::isLoadingMore(UITableView* table) const
{
    ZqRefreshControl* control = zq_loadMoreControl(table);
    return control && control->isRefreshing();
}

bool NewsScreenStage::footerOffersMore(UITableView* table) const
{
    ZqRefreshControl* control = zq_loadMoreControl(table);
    auto* content = control ? dynamic_cast<ZqRefreshLoadMoreContentView*>(control->containView()) : nullptr;
    return content && content->loadMoreFlag() == ZqRefreshLoadMoreContentView::LoadMoreAvailable;
}

QString NewsScreenStage::shownToastText() const
{
    HUDPanelView* toast = ProgressHUDExtOverlay::instance().shownToast();
    return toast ? toast->labelText() : QString();
}

QStringList NewsScreenStage::shownNoticeTexts() const
{
    QStringList texts;
    for (UIWindow* screenWindow : UIApplication::sharedApplication()->allWindows())
        for (NotifyHUD* notice : uikittest::subviewsOfType<NotifyHUD>(screenWindow))
            texts << notice->text();
    return texts;
}

bool showsContentIn(const QRectF& area)
{
    QCoreApplication::processEvents();
    const QImage screen = uikittest::grabScreen();
    for (qreal y = area.top(); y < area.bottom(); y += 1)
        for (qreal x = area.left(); x < area.right(); x += 1)
            if (!uikittest::sameColor(uikittest::pixelAt(screen, QPointF(x, y)), Qt::white, 40))
                return true;
    return false;
}

NewsInfoPtr makeNewsItem(const QString& id, qint64 type, bool cover, int pictures)
{
    auto item = std::make_shared<NewsInfo>();
    item->newsId = id;
    item->type = type;
    item->title = u"校园新闻 "_s + id;
    item->summary = u"学生处发布的通知摘要"_s;
    item->hot = 12;
    if (cover)
        item->coverImage = u"https://127.0.0.1:9/show/file/fid/1"_s;
    for (int i = 0; i < pictures; ++i)
        item->imageUrlArray << u"https://127.0.0.1:9/show/file/fid/%1"_s.arg(i + 2);
    return item;
}
