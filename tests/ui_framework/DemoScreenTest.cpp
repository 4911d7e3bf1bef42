// A demo news screen assembled as a feature module would: a pull-to-refresh table served by two
// cell handlers, under the application's header. It is pulled, refreshed, loaded further, and
// shows a toast, an input alert and a drop-down notice; each state is saved as a PNG in
// gallery/ next to the test program, for a person to look at.
#include "KindTable.h"
#include "UiFrameworkTest.h"

#include "ui_framework/alert/CAlertView.h"
#include "ui_framework/alert/DropDownAlertView.h"
#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/pull_refresh/SNSRefreshTimeManager.h"
#include "ui_framework/pull_refresh/TovanePullToRefreshView.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/TovaneNavigationHeader.h"
#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "testsupport/Wait.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/DispatchQueue.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QRegularExpression>

using namespace std::chrono_literals;
using namespace uikittest;

namespace {

QVariantMap newsItem(const QString& kind, const QString& title, const QString& summary)
{
    return {{QStringLiteral("kind"), kind}, {QStringLiteral("title"), title}, {QStringLiteral("summary"), summary}};
}

// A news row: a title and a grey summary line.
class NewsCell : public ZqBaseTableViewCell {
public:
    using ZqBaseTableViewCell::ZqBaseTableViewCell;
    void initSubViews() override
    {
        title = new UILabel(QRectF(15, 10, 290, 22));
        title->setFont(UIFont::systemFontOfSize(16));
        contentView()->addSubview(title);
        summary = new UILabel(QRectF(15, 34, 290, 18));
        summary->setFont(UIFont::systemFontOfSize(13));
        summary->setTextColor(QColor(128, 128, 128));
        contentView()->addSubview(summary);
        auto* rule = new UIView(QRectF(15, 63, 305, 1));
        rule->setBackgroundColor(QColor(224, 224, 224));
        contentView()->addSubview(rule);
    }
    void clearSubViewsContents() override
    {
        title->setText(QString());
        summary->setText(QString());
    }
    void fill(const QVariantMap& item, const QColor& mark)
    {
        clearSubViewsContents();
        title->setText(item.value(QStringLiteral("title")).toString());
        title->setTextColor(mark);
        summary->setText(item.value(QStringLiteral("summary")).toString());
    }
    UILabel* title = nullptr;   // owned by the content view
    UILabel* summary = nullptr; // owned by the content view
};

// Serves the news rows of one kind of item, their titles in the kind's colour.
class NewsHandler : public uiframeworktest::KindCellHandler {
public:
    NewsHandler(QString kind, QColor mark, UIViewController* screen, std::unique_ptr<ZqBaseCellHandler> next)
        : KindCellHandler(std::move(kind), 64, screen, std::move(next)), m_mark(mark)
    {
    }

protected:
    UITableViewCell* cellForItem(UITableView* table, const QVariantMap& item) override
    {
        auto* cell = dynamic_cast<NewsCell*>(table->dequeueReusableCellWithIdentifier(kind()));
        if (!cell)
            cell = ZqBaseTableViewCell::create<NewsCell>(UITableViewCellStyle::Default, kind());
        cell->fill(item, m_mark);
        return cell;
    }

private:
    QColor m_mark;
};

class DemoNewsScreen : public uiframeworktest::HandledTableScreen<ZqBasePullRefreshTableViewController> {
public:
    void initNavigationHeader() override
    {
        ZqBasePullRefreshTableViewController::initNavigationHeader();
        navigationHeader()->setupLeftButtonWithDefaultImage();
        navigationHeader()->setupTitle(QStringLiteral("校园新闻"));
    }
    void viewDidLoad() override
    {
        ZqBasePullRefreshTableViewController::viewDidLoad();
        addRefreshHeaderView();
        addLoadMoreFooterView();
        auto* look = TovanePullToRefreshView::create(TovanePullToRefreshView::TypeCircleAndTime);
        look->setBackgroundColor(Qt::transparent);
        zq_refreshControl(contentTableView())->setContainView(look);
    }
    DemoNewsScreen() { items = firstPage(); }
    // Pages answer a second later, as a server would.
    void loadData() override
    {
        ++reloads;
        QPointer<DemoNewsScreen> screen(this);
        platform::DispatchQueue::main()->after(1s, [screen] {
            if (!screen)
                return;
            screen->items = firstPage();
            screen->contentTableView()->reloadData();
            SNSRefreshTimeManager::storeNewsUpdateTime();
            zq_endRefreshing(screen->contentTableView());
        });
    }
    void loadMoreData() override
    {
        ++pagesLoaded;
        QPointer<DemoNewsScreen> screen(this);
        platform::DispatchQueue::main()->after(1s, [screen] {
            if (!screen)
                return;
            QVariantList more = screen->items.toList();
            more << newsItem(QStringLiteral("notice"), QStringLiteral("图书馆延长开放时间"), QStringLiteral("考试周期间开放至晚上十一点"));
            screen->items = more;
            UITableView* list = screen->contentTableView();
            list->reloadData();
            auto* content = dynamic_cast<ZqRefreshLoadMoreContentView*>(zq_loadMoreControl(list)->containView());
            content->setLoadMoreFlag(ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
            zq_endLoadMore(list);
        });
    }
    static QVariantList firstPage()
    {
        QVariantList page;
        const QString titles[] = {QStringLiteral("秋季运动会圆满落幕"), QStringLiteral("新学期选课系统开放"),
                                  QStringLiteral("校园歌手大赛报名开始"), QStringLiteral("食堂推出新菜品"),
                                  QStringLiteral("图书馆新书上架"), QStringLiteral("计算机学院讲座预告"),
                                  QStringLiteral("寒假离校安排通知"), QStringLiteral("志愿者招募"),
                                  QStringLiteral("校园网维护公告"), QStringLiteral("优秀学生表彰名单")};
        int i = 0;
        for (const QString& title : titles) {
            page << newsItem(i % 3 == 2 ? QStringLiteral("notice") : QStringLiteral("news"), title,
                             QStringLiteral("学生处 · 第%1条").arg(i + 1));
            ++i;
        }
        return page;
    }

    int reloads = 0;
    int pagesLoaded = 0;
};

class DemoScreenTest : public uiframeworktest::UiFrameworkTest {
protected:
    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        clock->setWallTime(QDateTime(QDate(2026, 3, 9), QTime(10, 5)));
        setNavigationHeaderFactory(setupNavigationHeader);
        ProgressHUDExtOverlay::instance();
    }
    void TearDown() override
    {
        setNavigationHeaderFactory({});
        UiFrameworkTest::TearDown();
    }

    // Every text the screen shows: labels and button titles of visible views.
    static QStringList shownTexts(UIView* root)
    {
        QStringList texts;
        for (UILabel* label : subviewsOfType<UILabel>(root)) {
            bool visible = !label->text().isEmpty();
            for (UIView* view = label; visible && view; view = view->superview())
                visible = !view->isHidden() && view->alpha() > 0;
            if (visible)
                texts << label->text();
        }
        return texts;
    }
    // No text looks like a string-table key (ASCII words joined by underscores).
    static void expectReadableTexts(UIView* root)
    {
        static const QRegularExpression key(QStringLiteral("^[A-Za-z0-9]+(_[A-Za-z0-9]+)+$"));
        const QStringList texts = shownTexts(root);
        EXPECT_FALSE(texts.isEmpty());
        for (const QString& text : texts)
            EXPECT_FALSE(key.match(text).hasMatch()) << "raw key on screen: " << text.toStdString();
    }

    DemoNewsScreen* openDemo()
    {
        auto* home = ZqBaseViewController::create<ZqBaseViewController>();
        auto* navigation = new UINavigationController(home);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        auto* screen = ZqBaseViewController::create<DemoNewsScreen>();
        auto handlers = std::make_unique<NewsHandler>(QStringLiteral("notice"), QColor(214, 96, 32), screen, nullptr);
        screen->setCellHandler(std::make_unique<NewsHandler>(QStringLiteral("news"), QColor(34, 34, 34), screen, std::move(handlers)));
        navigation->pushViewController(screen, false);
        advance(100ms);
        return screen;
    }

    // Holds a finger on the list, moved in half points until the list's offset passes `targetY`.
    QPointF holdPulledTo(UIScrollView* list, double targetY, QPointF finger)
    {
        return holdDraggedTo(list, targetY, finger, 0.5);
    }
};

TEST_F(DemoScreenTest, PullsRefreshesLoadsMoreAndShowsAToastAndAnAlert)
{
    ASSERT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty()) << "a Chinese font is installed";
    DemoNewsScreen* screen = openDemo();
    UITableView* list = screen->contentTableView();

    // The header: 64 points, the title and the back arrow drawn from "@2x" artwork.
    UIView* header = screen->navigationHeader()->headerView();
    EXPECT_DOUBLE_EQ(header->frame().height(), 64);
    EXPECT_EQ(screen->navigationHeader()->centerTitleLabel()->text(), QStringLiteral("校园新闻"));
    UIButton* back = screen->navigationHeader()->leftButton();
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->imageForState(UIControlStateFlag::Normal).scale(), 2);
    EXPECT_DOUBLE_EQ(list->frame().y(), 64);
    expectReadableTexts(window.get());
    saveGalleryImage(QStringLiteral("ui_framework_demo_1_list.png"));

    // Pulled beyond the threshold: the circle and the last-refresh line.
    QPointF finger = holdPulledTo(list, -62, QPointF(160, 200));
    auto* look = dynamic_cast<TovanePullToRefreshView*>(zq_refreshControl(list)->containView());
    ASSERT_TRUE(look);
    EXPECT_EQ(look->timeLable()->text(), QStringLiteral("上次刷新：首次刷新"));
    EXPECT_DOUBLE_EQ(look->circleImageView()->image().scale(), 2);
    expectReadableTexts(window.get());
    saveGalleryImage(QStringLiteral("ui_framework_demo_2_pulled.png"));

    touchUp(finger);
    advance(300ms);
    EXPECT_EQ(screen->reloads, 1);
    EXPECT_DOUBLE_EQ(list->contentInset().top, 50);
    saveGalleryImage(QStringLiteral("ui_framework_demo_3_refreshing.png"));
    advance(1500ms);
    EXPECT_DOUBLE_EQ(list->contentInset().top, 0) << "the page came and the screen ended the refresh";

    // Pulled up beyond the end: the release text, then the next page.
    list->setContentOffset(QPointF(0, list->maximumContentOffset().y()));
    finger = holdPulledTo(list, list->maximumContentOffset().y() + 56, QPointF(160, 480));
    auto* more = dynamic_cast<ZqRefreshLoadMoreContentView*>(zq_loadMoreControl(list)->containView());
    EXPECT_EQ(more->messageLabel()->text(), QStringLiteral("松开加载更多"));
    expectReadableTexts(window.get());
    saveGalleryImage(QStringLiteral("ui_framework_demo_4_load_more.png"));
    touchUp(finger);
    advance(1500ms);
    EXPECT_EQ(screen->pagesLoaded, 1);
    EXPECT_EQ(screen->items.toList().size(), 11);
    EXPECT_DOUBLE_EQ(list->contentInset().bottom, 0);

    // A toast over the list, and a queued text toast below it.
    list->setContentOffset(QPointF());
    NotifyHUD::presentCorrectNotify(QStringLiteral("收藏成功"));
    ProgressHUDExt::instance().show(true, QStringLiteral("已加载全部新闻"));
    ASSERT_TRUE(testsupport::waitUntil([] { return ProgressHUDExtOverlay::instance().shownToast(); }));
    advance(800ms);
    expectReadableTexts(window.get());
    EXPECT_TRUE(shownTexts(window.get()).contains(QStringLiteral("收藏成功")));
    saveGalleryImage(QStringLiteral("ui_framework_demo_5_toast.png"));
    advance(3s);

    // The input alert over the screen, and a drop-down notice under the header.
    auto* alert = new CAlertView(QStringLiteral("新建分组"), QStringLiteral("请输入分组名称，最多18个字"), QStringLiteral("我的同学"));
    alert->setLimitedCount(18);
    alert->showWithBecomeFirstResponder(false);
    (new DropDownAlertView(QStringLiteral("恭喜"), QStringLiteral("完成每日签到，经验 +5"), 64))->showInView(screen->view());
    screen->view()->bringSubviewToFront(header);
    advance(400ms);
    expectReadableTexts(window.get());
    saveGalleryImage(QStringLiteral("ui_framework_demo_6_alert.png"));
}

} // namespace
