// The microblog module interface: login and logout, the user's environment files, the read
// count and refresh time texts, and the screen makers.
#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/controller/ReportViewController.h"
#include "weibo/detail/WeiboScreens.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/service/StatsWeibo.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIViewController.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/PropertyList.h"

#include "testsupport/TempSandbox.h"
#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Module = WeiboInterfaceInstance;

// One user's list as a screens module makes it: it records what the factory hands it.
class RecordingPersonList : public UIViewController, public PersonWeiboList {
public:
    UIViewController* viewController() override { return this; }
    void setRefreshPersonOtherBlock(std::function<void()> block) override { refreshBlock = std::move(block); }
    void setHeaderView(UIView* view) override { headerView = view; }
    void setScrollViewDidScrollBlock(std::function<void(UIScrollView*)> block) override { scrollBlock = std::move(block); }
    void refreshHeaderView() override { ++*headerRefreshes; }

    std::function<void()> refreshBlock;
    UIView* headerView = nullptr;
    std::function<void(UIScrollView*)> scrollBlock;
    int* headerRefreshes = nullptr; // not owned, outlives this
};

class WeiboModuleTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        CurUserInfo::instance().setQwUid(100001);
    }
    void TearDown() override
    {
        WeiboScreens::shared().uninstallAll();
        Module::markUserPersonalInfoInputGuideAsIgnore(false);
        CurUserInfo::instance().setQwUid(0);
        platform::Bundle::setMainResourcePath({});
        VirtualClockTest::TearDown();
    }

    QDateTime at(int day, int hour, int minute, int second = 0) const
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second));
    }

    testsupport::TempSandbox sandbox;
    Module module;
};

} // namespace

TEST_F(WeiboModuleTest, LoginMakesTheCounterTheStatisticsAndTheCachesAndLogoutTakesThemDown)
{
    EXPECT_EQ(module.newReceivedCommentCount(), 0u);
    module.triggerMessageBoxPollingCheck(); // nothing while logged out
    module.addWeiboReadingCountByWeiboId(5);
    EXPECT_FALSE(StatsWeibo::getSingleton());

    module.handleNotifyDidLogin();
    ASSERT_TRUE(StatsWeibo::getSingleton());
    EXPECT_TRUE(CurWeiboInfo::instance().afOperationManager()) << "the caches come last";
    module.addWeiboReadingCountByWeiboId(5);
    EXPECT_EQ(StatsWeibo::getSingleton()->bufferedReadCount(), 1);
    module.updateCacheHeight(88.5f, 7);
    EXPECT_EQ(module.getCacheHeightOfCardWeibo(7), 88.5f);

    module.handleNotifyWillLogout();
    EXPECT_FALSE(CurWeiboInfo::instance().afOperationManager());
    EXPECT_EQ(StatsWeibo::getSingleton()->bufferedReadCount(), 0) << "the reads are written before logout";
    module.handleNotifyDidLogout();
    EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    EXPECT_FALSE(StatsWeibo::getSingleton());
    EXPECT_FALSE(module.getCacheHeightOfCardWeibo(7));
    EXPECT_EQ(module.newReceivedPraiseCount(), 0u);

    module.handleNotifyDidLogin();
    EXPECT_TRUE(StatsWeibo::getSingleton()) << "made anew at the next login";
    EXPECT_FALSE(module.getCacheHeightOfCardWeibo(7));
    module.handleNotifyWillLogout();
    module.handleNotifyDidLogout();
}

TEST_F(WeiboModuleTest, ReadCountTexts)
{
    struct Case {
        quint64 count;
        QString text;
    } const cases[] = {
        {0, u""_s},           {1, u"阅读 1"_s},           {1000, u"阅读 1000"_s},     {1001, u"阅读 1,001"_s},
        {10000, u"阅读 10,000"_s}, {10001, u"阅读 1.0万"_s}, {12345, u"阅读 1.2万"_s}, {15500, u"阅读 1.5万"_s},
        {99999, u"阅读 10.0万"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Module::getGlancesStringNumber(c.count), c.text) << c.count;
}

TEST_F(WeiboModuleTest, RefreshTimeTexts)
{
    struct Case {
        QDateTime seen;
        QDateTime now;
        QString text;
    } const cases[] = {
        {at(9, 21, 5), at(9, 21, 5, 40), u"刚刚"_s},
        {at(9, 21, 5), at(9, 21, 10), u"5分钟前"_s},
        {at(9, 21, 5), at(9, 22, 4), u"59分钟前"_s},
        {at(9, 21, 5), at(9, 22, 5), u"今天下午 09:05"_s},
        {at(9, 21, 5), at(10, 8, 0), u"2026/03/09   下午 09:05"_s},
        {at(9, 10, 59, 50), at(9, 11, 0, 5), u"1分钟前"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        clock->setWallTime(c.now);
        EXPECT_EQ(Module::descriptionOfUpdateTime(c.seen), c.text);
    }
    EXPECT_EQ(Module::descriptionOfUpdateTime(std::nullopt), u""_s);
}

TEST_F(WeiboModuleTest, LastUpdateTimesAreKeptToTheMinuteInTheFile)
{
    clock->setWallTime(at(9, 21, 5, 30));
    module.handleNotifyDidLogin();
    module.updateLastUpdateTimeForKey(u"YbQXVwCtrlFriendGroupView_Last"_s);
    EXPECT_EQ(module.getLastUpdateTimeForKey(u"YbQXVwCtrlFriendGroupView_Last"_s), at(9, 21, 5, 30)) << "cached exactly";
    module.handleNotifyWillLogout();
    module.handleNotifyDidLogout();
    EXPECT_EQ(module.getLastUpdateTimeForKey(u"YbQXVwCtrlFriendGroupView_Last"_s), at(9, 21, 5)) << "the file's minute";
    EXPECT_FALSE(module.getLastUpdateTimeForKey(u"YbQXVwCtrlMessageBoxPraiseMy"_s));

    auto times = platform::PropertyList::readFile(Module::pathOfFileLastUpdateTime()).value().toMap();
    times.insert(u"bad"_s, u"yesterday"_s);
    ASSERT_TRUE(platform::PropertyList::writeFile(Module::pathOfFileLastUpdateTime(), times,
                                                  platform::PropertyListFormat::Xml));
    EXPECT_FALSE(module.getLastUpdateTimeForKey(u"bad"_s));
    EXPECT_FALSE(platform::PropertyList::readFile(Module::pathOfFileLastUpdateTime()).value().toMap().contains(u"bad"_s))
        << "an entry that does not read is dropped";
}

TEST_F(WeiboModuleTest, RecentMentionsKeepTheFiveNewest)
{
    EXPECT_TRUE(Module::getUidOfRecentlyAtPeople().isEmpty());
    for (quint64 uid : {1, 2, 3, 4, 5, 3})
        Module::markRecentlyAtPeopleWithUid(uid);
    EXPECT_EQ(Module::getUidOfRecentlyAtPeople(), (QList<quint64>{3, 5, 4, 2, 1})) << "a repeat moves to the front";
    Module::markRecentlyAtPeopleWithUid(4294967306ULL);
    EXPECT_EQ(Module::getUidOfRecentlyAtPeople(), (QList<quint64>{4294967306ULL, 3, 5, 4, 2})) << "a sixth pushes one out";

    ASSERT_TRUE(platform::PropertyList::writeFile(Module::pathOfFileRecentlyAtPeople(), QVariantMap{{u"a"_s, 1}},
                                                  platform::PropertyListFormat::Xml));
    EXPECT_TRUE(Module::getUidOfRecentlyAtPeople().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Module::pathOfFileRecentlyAtPeople())) << "an unreadable file is deleted";
}

TEST_F(WeiboModuleTest, RecentTagsStartAsTheRecommendedOnes)
{
    const QStringList recommended = Module::getRecommendedWeiobTag();
    ASSERT_FALSE(recommended.isEmpty());
    EXPECT_EQ(Module::getRecentlyUsedWeiobTag(), recommended) << "recommended until a list is written";

    Module::unMarkRecentlyUnedWeiboTag(recommended.first());
    EXPECT_EQ(Module::getRecentlyUsedWeiobTag(), recommended.mid(1)) << "the recommended ones minus the tag";
    Module::markRecentlyUsedWeiobTag(u"运动会"_s);
    Module::markRecentlyUsedWeiobTag(recommended.at(2));
    Module::markRecentlyUsedWeiobTag(u"  "_s);
    QStringList expected = recommended.mid(1);
    expected.removeAll(recommended.at(2));
    expected.prepend(u"运动会"_s);
    expected.prepend(recommended.at(2));
    EXPECT_EQ(Module::getRecentlyUsedWeiobTag(), expected);

    Module::updateRecentlyUsedWeiobTag({});
    EXPECT_TRUE(Module::getRecentlyUsedWeiobTag().isEmpty()) << "an empty list stays empty";
}

TEST_F(WeiboModuleTest, MarkersAndTheIgnoreFlag)
{
    EXPECT_FALSE(Module::isUserPersonalInfoInputGuideComplete());
    Module::markUserPersonalInfoInputGuideAsComplete(true);
    EXPECT_TRUE(Module::isUserPersonalInfoInputGuideComplete());
    EXPECT_EQ(platform::PropertyList::readFile(Module::pathOfFileUserPersonalInfoInputGuideComplete()).value(),
              QVariant(QVariantMap()));
    CurUserInfo::instance().setQwUid(100002);
    EXPECT_FALSE(Module::isUserPersonalInfoInputGuideComplete()) << "one marker per user";
    Module::markUserPersonalInfoInputGuideAsIgnore(true);
    EXPECT_TRUE(Module::isUserPersonalInfoInputGuideComplete()) << "the flag says complete for everyone";
    Module::markUserPersonalInfoInputGuideAsIgnore(false);
    CurUserInfo::instance().setQwUid(100001);
    Module::markUserPersonalInfoInputGuideAsComplete(false);
    EXPECT_FALSE(Module::isUserPersonalInfoInputGuideComplete());

    EXPECT_FALSE(Module::isTestDescriptionRead());
    Module::markTestDescriptionAsRead(true);
    CurUserInfo::instance().setQwUid(100002);
    EXPECT_TRUE(Module::isTestDescriptionRead()) << "one marker for every user";
    Module::markTestDescriptionAsRead(false);
    EXPECT_FALSE(Module::isTestDescriptionRead());
}

TEST_F(WeiboModuleTest, ScreensAreMadeOnlyByAnInstalledMaker)
{
    auto& screens = WeiboScreens::shared();
    EXPECT_EQ(module.createWeiBoEditorWithShareImage(UIImage(), UIImage()), nullptr);
    EXPECT_EQ(module.createWeiBoEditorInPersonalHome(), nullptr);
    EXPECT_EQ(module.createWeiBoThemeSelectController(), nullptr);
    EXPECT_EQ(screens.detailPage(nullptr, true), nullptr);

    UIViewController made;
    std::vector<QString> calls;
    screens.installSharedPictureEditor([&](const UIImage& thumbnail, const UIImage&) {
        calls.push_back(u"shared %1"_s.arg(thumbnail.isNull() ? u"none"_s : u"picture"_s));
        return &made;
    });
    screens.installEditor([&](qint64 state, auto&&, auto&&, const DraftObjectPtr& draft) {
        calls.push_back(u"editor %1 %2"_s.arg(state).arg(draft ? u"draft"_s : u"new"_s));
        return &made;
    });
    screens.installTagManager([&] {
        calls.push_back(u"tags"_s);
        return &made;
    });
    screens.installDetailPage([&](const YbQXEntpWeiboV2TopicPtr&, bool roll) {
        calls.push_back(u"detail %1"_s.arg(roll));
        return &made;
    });
    EXPECT_EQ(module.createWeiBoEditorWithShareImage(UIImage(QImage(2, 2, QImage::Format_RGB32)), UIImage()), &made);
    // A home page reaches both through the module's home-page face.
    WeiboHomePage& homePage = module;
    EXPECT_EQ(homePage.createWeiBoEditorInPersonalHome(), &made);
    EXPECT_EQ(homePage.createWeiBoThemeSelectController(), &made);
    EXPECT_EQ(screens.detailPage(nullptr, true), &made);
    EXPECT_EQ(screens.messageBox(), nullptr) << "only the installed ones";
    EXPECT_EQ(calls, (std::vector<QString>{u"shared picture"_s, u"editor 0 new"_s, u"tags"_s, u"detail 1"_s}));
}

TEST_F(WeiboModuleTest, PersonalListIsSetUpForItsHomePageAndItsCallBackGuardsIt)
{
    std::function<void()> callBack = [] {};
    EXPECT_EQ(module.personalWeiboViewControllerWithFrame(QRectF(0, 0, 320, 400), 100002, nullptr, nullptr, {}, {},
                                                          &callBack),
              nullptr)
        << "no maker installed";
    EXPECT_FALSE(callBack) << "no list, no call-back";
    {
        const std::unique_ptr<UIViewController> report(module.createWeiboReportWithUserName(u"李娜"_s, 100002));
        const auto* form = dynamic_cast<ReportViewController*>(report.get());
        ASSERT_TRUE(form);
        EXPECT_EQ(form->reportType(), ReportViewController::Account);
        EXPECT_EQ(form->name(), u"李娜"_s);
        EXPECT_EQ(form->userid(), 100002u);
    }

    UIViewController parent;
    QRectF askedFrame;
    quint64 askedUid = 0;
    UIViewController* askedParent = nullptr;
    int headerRefreshes = 0;
    WeiboScreens::shared().installPersonList([&](const QRectF& frame, quint64 uid, UIViewController* parentScreen) {
        askedFrame = frame;
        askedUid = uid;
        askedParent = parentScreen;
        auto* list = new RecordingPersonList;
        list->headerRefreshes = &headerRefreshes;
        return list;
    });
    UIView header(QRectF(0, 0, 320, 180));
    UIScrollView table(QRectF(0, 0, 320, 400));
    int pageRefreshes = 0;
    UIScrollView* scrolled = nullptr;
    UIViewController* made = module.personalWeiboViewControllerWithFrame(
        QRectF(0, 64, 320, 504), 100002, &parent, &header, [&] { ++pageRefreshes; },
        [&](UIScrollView* view) { scrolled = view; }, &callBack);
    auto* list = dynamic_cast<RecordingPersonList*>(made);
    ASSERT_TRUE(list);
    EXPECT_EQ(askedFrame, QRectF(0, 64, 320, 504));
    EXPECT_EQ(askedUid, 100002u);
    EXPECT_EQ(askedParent, &parent);
    EXPECT_EQ(list->headerView, &header);
    ASSERT_TRUE(list->refreshBlock && list->scrollBlock);
    list->refreshBlock();
    list->scrollBlock(&table);
    EXPECT_EQ(pageRefreshes, 1) << "the page's own refresh block";
    EXPECT_EQ(scrolled, &table);

    ASSERT_TRUE(callBack);
    callBack();
    EXPECT_EQ(headerRefreshes, 1) << "the header shown again";
    delete list;
    callBack();
    EXPECT_EQ(headerRefreshes, 1) << "nothing once the list is gone";

    const std::unique_ptr<UIViewController> second(
        module.personalWeiboViewControllerWithFrame(QRectF(), 100001, &parent, nullptr, {}, {}, nullptr));
    EXPECT_TRUE(second) << "the call-back is optional";

    // The home page's face makes the same list for the page that embeds it.
    UIView pageTop(QRectF(0, 0, 320, 300));
    const std::unique_ptr<UIViewController> embedded(
        module.createWeiboListOfUser(100003, QRectF(0, 64, 320, 504), &parent, &pageTop));
    ASSERT_TRUE(dynamic_cast<RecordingPersonList*>(embedded.get()));
    EXPECT_EQ(askedFrame, QRectF(0, 64, 320, 504));
    EXPECT_EQ(askedUid, 100003u);
    EXPECT_EQ(askedParent, &parent);
    EXPECT_EQ(dynamic_cast<RecordingPersonList*>(embedded.get())->headerView, &pageTop) << "the page's top part heads the list";
}
