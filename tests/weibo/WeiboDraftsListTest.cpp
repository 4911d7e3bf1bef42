// The drafts list: rows of both kinds and their reuse, the time texts, opening a draft in the
// editor, a swipe delete purging both cached timelines, the list following "ReloadHead", and a
// gallery of the list.
#include "WeiboCardSupport.h"

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/controller/DraftsViewController.h"
#include "weibo/detail/WeiboScreens.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/service/WeiboDraftManager.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/category/JsonExt.h"

#include "platform/NotificationCenter.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableViewCell.h"
#include "uikittest/UIKitTestSupport.h"

#include "UserStoreEnvironment.h"

#include "testsupport/Wait.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class WeiboDraftsListTest : public UserStoreEnvironment {
protected:
    WeiboDraftsListTest()
        : UserStoreEnvironment(weibo_cards::kMyUid, &WeiboInterfaceInstance::registerInterface, InterfaceFactory::kWeiboInterface)
    {
    }
    void SetUp() override
    {
        UserStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
        stage = std::make_unique<WeiboCardStage>();
        // The list is loaded (empty) first, so each added draft heads it at once.
        std::optional<bool> empty;
        drafts.isWeiboDraftEmptyComplete([&](bool answer) { empty = answer; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return empty.has_value(); }));
    }
    void TearDown() override
    {
        stage->window->setRootViewController(nullptr);
        drafts.waitForStoreWrites();
        drafts.clearAllWeiboDraft();
        WeiboScreens::shared().uninstallAll();
        stage.reset();
        UserStoreEnvironment::TearDown();
    }
    static QImage picture(Qt::GlobalColor colour)
    {
        QImage image(90, 90, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    QString secondsAgo(qint64 seconds) const
    {
        return QString::number(stage->clock->now().toSecsSinceEpoch() - seconds);
    }
    // The drafts screen, made by the maker the module installs when it registers, shown in a
    // navigation controller with its rows laid out.
    DraftsViewController* showList()
    {
        auto* list = dynamic_cast<DraftsViewController*>(WeiboScreens::shared().draftsList());
        EXPECT_NE(list, nullptr);
        navigation = new UINavigationController(list);
        navigation->setNavigationBarHidden(true, false);
        stage->window->setRootViewController(navigation);
        QCoreApplication::processEvents();
        list->contentTableView()->layoutIfNeeded();
        return list;
    }
    template<typename View>
    static View* part(UITableViewCell* cell, int tag)
    {
        return static_cast<View*>(cell->contentView()->viewWithTag(tag));
    }
    UITableViewCell* row(DraftsViewController* list, int index)
    {
        return list->cellForRowAtIndexPath(list->contentTableView(), NSIndexPath::indexPathForRow(index, 0));
    }
    qreal height(DraftsViewController* list, int index)
    {
        return list->heightForRowAtIndexPath(list->contentTableView(), NSIndexPath::indexPathForRow(index, 0));
    }

    std::unique_ptr<WeiboCardStage> stage;
    WeiboDraftManager& drafts = WeiboDraftManager::shareInstance();
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(WeiboDraftsListTest, RowsFollowTheirOwnDraftAlsoWhenReused)
{
    drafts.addWeiboDraft(u"  没有图片的草稿\n"_s, {}, {}, secondsAgo(300), 0);
    drafts.addWeiboDraft(u"有两张图片"_s, {}, {picture(Qt::red), picture(Qt::blue)}, secondsAgo(200), 0);
    drafts.waitForStoreWrites();
    // A draft whose picture list holds no path.
    auto emptyList = DraftObject::initWithContent(u"空图片列表"_s, {}, {}, secondsAgo(100), 0);
    emptyList->pic = u"[]"_s;
    auto list = *drafts.arrWeiboDraft();
    list.prepend(emptyList);
    drafts.setArrWeiboDraft(list);

    DraftsViewController* screen = showList();
    ASSERT_EQ(screen->numberOfRowsInSection(screen->contentTableView(), 0), 3);
    struct Row {
        QString text;
        qreal height;
        bool picture;
        QRectF textFrame;
    };
    const Row rows[] = {
        {u"空图片列表"_s, 100, false, QRectF(20, 40, 280, 30)},
        {u"有两张图片"_s, 100, true, QRectF(20, 40, 240, 30)},
        {u"没有图片的草稿"_s, 80, false, QRectF(20, 20, 280, 30)},
    };
    const auto check = [&](const QList<int>& order) {
        for (int index = 0; index < 3; ++index) {
            const Row& expected = rows[order.at(index)];
            SCOPED_TRACE(expected.text.toStdString());
            UITableViewCell* cell = screen->contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0));
            ASSERT_NE(cell, nullptr);
            EXPECT_DOUBLE_EQ(height(screen, index), expected.height);
            EXPECT_DOUBLE_EQ(cell->frame().height(), expected.height);
            EXPECT_EQ(part<UILabel>(cell, DraftsViewController::kTextTag)->text(), expected.text);
            EXPECT_EQ(part<UILabel>(cell, DraftsViewController::kTextTag)->frame(), expected.textFrame);
            auto* shownPicture = part<UIImageView>(cell, DraftsViewController::kPictureTag);
            EXPECT_EQ(shownPicture->isHidden(), !expected.picture);
            EXPECT_EQ(shownPicture->frame(), QRectF(265, 30, 45, 45));
            if (expected.picture)
                EXPECT_GT(shownPicture->image().image().pixelColor(10, 10).red(), 200) << "the first picture, red";
            EXPECT_EQ(part<UIView>(cell, DraftsViewController::kSeparatorTag)->frame(), QRectF(0, expected.height - 1, 320, 1));
            EXPECT_EQ(part<UILabel>(cell, DraftsViewController::kTimeTag)->frame(), QRectF(0, 5, 310, 15));
        }
    };
    check({0, 1, 2});
    // The same cells come back for the drafts in the other order, each row of the other kind.
    const QList<UITableViewCell*> before = screen->contentTableView()->visibleCells();
    std::reverse(list.begin(), list.end());
    drafts.setArrWeiboDraft(list);
    platform::NotificationCenter::defaultCenter().post(u"ReloadHead"_s);
    screen->contentTableView()->layoutIfNeeded();
    for (UITableViewCell* cell : screen->contentTableView()->visibleCells())
        EXPECT_TRUE(before.contains(cell));
    check({2, 1, 0});
}

TEST_F(WeiboDraftsListTest, TimeTextsShowHourAndMinuteTodayAndTheDateOfAnEarlierYear)
{
    drafts.addWeiboDraft(u"去年的"_s, {}, {}, QString::number(QDateTime(QDate(2024, 3, 9), QTime(8, 5), Qt::UTC).toSecsSinceEpoch()), 0);
    drafts.addWeiboDraft(u"今天的"_s, {}, {}, secondsAgo(60), 0);
    DraftsViewController* screen = showList();
    const QString today = part<UILabel>(row(screen, 0), DraftsViewController::kTimeTag)->text();
    EXPECT_TRUE(QRegularExpression(u"^\\d{1,2}:\\d{2}$"_s).match(today).hasMatch()) << today.toStdString();
    const QString lastYear = part<UILabel>(row(screen, 1), DraftsViewController::kTimeTag)->text();
    EXPECT_TRUE(lastYear.contains(u"2024"_s)) << lastYear.toStdString();
    EXPECT_FALSE(lastYear.contains(u':')) << lastYear.toStdString();
}

TEST_F(WeiboDraftsListTest, OpeningADraftStartsTheEditorOfANewMicroblogWithIt)
{
    struct Call {
        qint64 state;
        bool root;
        bool reply;
        DraftObjectPtr draft;
    };
    std::optional<Call> call;
    WeiboScreens::shared().installEditor([&](qint64 state, const YbQXEntpWeiboV2TopicPtr& root,
                                             const YbQXEntpWeiboV2ReplyPtr& reply, const DraftObjectPtr& draft) {
        call = Call{state, bool(root), bool(reply), draft};
        return ZqBaseViewController::create<ZqBaseViewController>();
    });
    drafts.addWeiboDraft(u"接着写"_s, {{u"@王芳"_s, u"9"_s}}, {picture(Qt::green)}, secondsAgo(30), 1);
    drafts.waitForStoreWrites();
    DraftsViewController* screen = showList();
    UITableView* table = screen->contentTableView();
    uikittest::tap(table->convertPointToView(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).center(), nullptr));
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->state, 0);
    EXPECT_FALSE(call->root);
    EXPECT_FALSE(call->reply);
    ASSERT_TRUE(call->draft);
    EXPECT_EQ(call->draft->content, u"接着写"_s);
    EXPECT_EQ(call->draft->time, secondsAgo(30));
    EXPECT_EQ(call->draft->has3dPicture, 1);
    EXPECT_TRUE(call->draft->at.contains(u"@王芳"_s));
    EXPECT_TRUE(call->draft->pic.contains(u".jpg"_s));
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->viewControllers().size() == 2; }));
}

TEST_F(WeiboDraftsListTest, ADeletePurgesBothTimelinesAndTellsTheScreens)
{
    const QString failedTime = secondsAgo(500);
    drafts.addWeiboDraft(u"留下的"_s, {}, {}, secondsAgo(900), 0);
    drafts.addWeiboDraft(u"删除的"_s, {}, {picture(Qt::red)}, failedTime, 0);
    drafts.waitForStoreWrites();
    const QString deletedPicture = drafts.arrWeiboDraft()->first()->pic;

    const auto entry = [](quint64 postTime) {
        auto topic = weibo_cards::topic();
        topic->post_time = postTime;
        return topic;
    };
    auto& timelines = CurWeiboInfo::instance().dicAllFriendCircle;
    timelines.emplace();
    (*timelines)[CurWeiboInfo::kPlaza] = {entry(failedTime.toULongLong()), entry(1), entry(failedTime.toULongLong())};
    (*timelines)[CurWeiboInfo::kAttention] = {entry(2), entry(failedTime.toULongLong())};

    int reloadHead = 0;
    int reloadWeibo = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto headToken = center.addObserver(u"ReloadHead"_s, [&](const platform::Notification&) { ++reloadHead; });
    const auto weiboToken = center.addObserver(u"ReloadWeibo"_s, [&](const platform::Notification&) { ++reloadWeibo; });

    DraftsViewController* screen = showList();
    EXPECT_TRUE(screen->canEditRowAtIndexPath(screen->contentTableView(), NSIndexPath::indexPathForRow(0, 0)));
    screen->commitEditingStyle(screen->contentTableView(), UITableViewCellEditingStyle::Insert, NSIndexPath::indexPathForRow(0, 0));
    EXPECT_EQ(screen->arrDataSource().size(), 2) << "only a delete deletes";

    // A finger swipes the first row to its delete button and taps it.
    UITableView* table = screen->contentTableView();
    const NSIndexPath first = NSIndexPath::indexPathForRow(0, 0);
    UITableViewCell* cell = table->cellForRowAtIndexPath(first);
    const QPointF centre = table->convertPointToView(table->rectForRowAtIndexPath(first).center(), nullptr);
    uikittest::touchDown(centre);
    for (int step = 1; step <= 10; ++step) {
        stage->clock->advance(std::chrono::milliseconds(20));
        uikittest::touchMove(centre - QPointF(12 * step, 0));
    }
    stage->clock->advance(std::chrono::milliseconds(200));
    uikittest::touchUp(centre - QPointF(120, 0));
    stage->clock->advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(cell->showingDeleteConfirmation());
    const QList<UIButton*> buttons = uikittest::subviewsOfType<UIButton>(cell);
    ASSERT_EQ(buttons.size(), 1);
    uikittest::tap(buttons.first()->convertPointToView(buttons.first()->bounds().center(), nullptr));
    ASSERT_EQ(screen->arrDataSource().size(), 1);
    EXPECT_EQ(screen->arrDataSource().first()->content, u"留下的"_s);
    EXPECT_EQ(screen->numberOfRowsInSection(screen->contentTableView(), 0), 1);
    EXPECT_EQ(reloadHead, 1);
    EXPECT_EQ(reloadWeibo, 1);
    EXPECT_EQ(timelines->value(CurWeiboInfo::kPlaza).size(), 1);
    EXPECT_EQ(timelines->value(CurWeiboInfo::kPlaza).first()->post_time, 1u);
    EXPECT_EQ(timelines->value(CurWeiboInfo::kAttention).size(), 1);

    drafts.waitForStoreWrites();
    EXPECT_EQ(column(u"SELECT content FROM draft"_s), (QStringList{u"留下的"_s}));
    const QString path = JSONValueExt(deletedPicture).toList().value(0).toString();
    EXPECT_FALSE(path.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(WeiboDraftsListTest, ADraftSavedWhileTheListIsOpenHeadsItAtOnce)
{
    drafts.addWeiboDraft(u"第一条"_s, {}, {}, secondsAgo(100), 0);
    DraftsViewController* screen = showList();
    ASSERT_EQ(screen->arrDataSource().size(), 1);
    drafts.addWeiboDraft(u"刚保存的"_s, {}, {}, secondsAgo(10), 0);
    platform::NotificationCenter::defaultCenter().post(u"ReloadHead"_s);
    ASSERT_EQ(screen->arrDataSource().size(), 2);
    EXPECT_EQ(part<UILabel>(row(screen, 0), DraftsViewController::kTextTag)->text(), u"刚保存的"_s);
}

TEST_F(WeiboDraftsListTest, GalleryOfTheDraftsList)
{
    drafts.addWeiboDraft(u"周末的读书会改到周日下午两点，地点不变"_s, {}, {}, secondsAgo(7200), 0);
    drafts.addWeiboDraft(u"图书馆门口的银杏黄了"_s, {}, {picture(Qt::darkYellow)}, secondsAgo(600), 0);
    drafts.waitForStoreWrites();
    DraftsViewController* screen = showList();
    screen->contentTableView()->reloadData();
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->contentTableView()->visibleCells().size(), 2);
    uikittest::saveGalleryImage(u"weibo_drafts_list.png"_s);
}

} // namespace
