// The add-friend hub against the stand-in backend, driven offscreen like a finger: its five
// entries, the keyword search's outcomes (nobody, one person, several), a blank box, a failure,
// the overlay's label after 10 s on the virtual clock, and a hub opened with a student number.
#include "WelcomeScreenTest.h"

#include "find_friend/AddFriendMainFactoryInstance.h"
#include "find_friend/controller/AddFriendMainViewController.h"
#include "find_friend/controller/FindFriendMainViewController.h"
#include "find_friend/controller/FindFriendResultViewController.h"
#include "find_friend/view/AddFriendMainTableViewCell.h"

#include "group/core/GroupInterface.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "public_service/view/PublicAddViewController.h"

#include "shell/core/InterfaceFactory.h"

#include "ui_framework/assets/CameraService.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "platform/Bundle.h"
#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace add_friend_hub_test {

const QString kSearchPath = u"/api/search/users"_s;

UIViewController* titled(const QString& title)
{
    auto* screen = new UIViewController;
    screen->setTitle(title);
    return screen;
}

// A camera that is there, allowed or refused.
class HubCamera final : public CameraService {
public:
    explicit HubCamera(Authorization status) : m_status(status) {}
    bool hasCamera() const override { return true; }
    Authorization authorizationStatus() const override { return m_status; }

private:
    Authorization m_status;
};

class TitledHomePages final : public PersonalHomeInterfaceInstance {
public:
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name) override
    {
        return titled(u"home %1 %2"_s.arg(uid).arg(name));
    }
};

class TitledGroupScreens final : public GroupInterface {
public:
    UIViewController* createAddGroupViewController() override { return titled(u"find group"_s); }
    UIViewController* createCreateGroupViewController() override { return titled(u"create group"_s); }
};

QJsonObject listRow(qint64 uid, const QString& name)
{
    return QJsonObject{{u"uid"_s, uid}, {u"name"_s, name}, {u"workid"_s, QString::number(uid)}, {u"gender"_s, 1},
                       {u"signature"_s, u""_s}, {u"sysavatar"_s, 0}, {u"isfollow"_s, 0}, {u"flag"_s, 0}};
}

class AddFriendHubScreenTest : public WelcomeScreenTest {
protected:
    void SetUp() override
    {
        WelcomeScreenTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        InterfaceFactory& registry = InterfaceFactory::factory();
        registry.registerCreator(InterfaceFactory::kPersonalHomeInterface, [] { return std::make_shared<TitledHomePages>(); });
        AddFriendMainFactoryInstance::install();
    }
    void TearDown() override
    {
        AddFriendMainFactory::install(nullptr);
        WelcomeScreenTest::TearDown();
    }

    AddFriendMainViewController* openHub()
    {
        auto* hub = dynamic_cast<AddFriendMainViewController*>(AddFriendMainFactory::current()->createAddFriendMainViewController());
        EXPECT_TRUE(hub) << "the installed maker makes the hub";
        push(hub);
        return hub;
    }
    void searchFor(AddFriendMainViewController* hub, const QString& keyword)
    {
        ASSERT_TRUE(waitFor([&] { return uikittest::takesTouches(hub->searchButton()); }));
        hub->searchStringField()->setText(keyword);
        uikittest::tapView(hub->searchButton());
        advance(100ms);
    }
    int searchesSent()
    {
        int count = 0;
        for (const auto& request : server().requests())
            count += request.path() == kSearchPath;
        return count;
    }
    static QString shownOverlayText()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && hud->isShowing() ? hud->labelText() : QString();
    }
    static QString text(const char* key) { return platform::localizedString(QString::fromLatin1(key)); }
};

TEST_F(AddFriendHubScreenTest, FiveEntriesShowTheirIconsAndTitlesAndOpenTheirScreens)
{
    AddFriendMainViewController* hub = openHub();
    EXPECT_TRUE(headerShows(hub, u"添加好友"_s));
    UITableView* table = hub->entryTable();
    ASSERT_EQ(table->numberOfRowsInSection(0), AddFriendMainViewController::kEntryCount);
    const QStringList titles{u"扫一扫"_s, u"查找群"_s, u"创建群"_s, u"查找公众号"_s, u"按条件查找好友"_s};
    for (int row = 0; row < titles.size(); ++row) {
        auto* cell = dynamic_cast<AddFriendMainTableViewCell*>(cellAt(table, row));
        ASSERT_TRUE(cell) << row;
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->nameLabel()->text(), titles[row]);
        EXPECT_EQ(cell->frame().height(), AddFriendMainViewController::kEntryHeight);
        EXPECT_EQ(cell->avatarView()->frame(), QRectF(14, 6, 32, 32));
        EXPECT_EQ(cell->triangleImageView()->frame(), QRectF(cell->bounds().width() - 22, 15.5, 8, 13));
        EXPECT_EQ(cell->bottomLineFrame(), QRectF(46, 43, cell->bounds().width() - 56, 1));
    }
    uikittest::saveGalleryImage(u"find_friend_add_friend_hub.png"_s);

    // The scan entry needs a camera: where none opens (none there, or one refused) it says so
    // in the camera alert; with one it says scanning is not there yet, for a second.
    const struct {
        const char* name;
        std::shared_ptr<CameraService> camera;
        bool opens;
    } cameras[] = {
        {"no camera", std::make_shared<CameraService>(), false},
        {"refused", std::make_shared<HubCamera>(CameraService::Authorization::Denied), false},
        {"present", std::make_shared<HubCamera>(CameraService::Authorization::Authorized), true},
    };
    for (const auto& c : cameras) {
        CameraService::install(c.camera);
        uikittest::tapView(cellAt(table, 0));
        advance(100ms);
        EXPECT_EQ(topScreen(), hub) << c.name;
        const QList<UIAlertView*> alerts = uikittest::shownAlerts();
        if (c.opens) {
            EXPECT_TRUE(alerts.isEmpty()) << c.name;
            EXPECT_EQ(shownOverlayText(), AddFriendMainViewController::kScanText) << c.name;
        } else {
            EXPECT_EQ(shownOverlayText(), QString()) << c.name;
            ASSERT_EQ(alerts.size(), 1) << c.name;
            EXPECT_EQ(alerts.first()->title(), u"无法使用相机"_s) << c.name;
            EXPECT_EQ(alerts.first()->message(), platform::localizedString(u"TakePic_cameraCannotUse_alert_msg"_s)) << c.name;
            advance(600ms); // the alert grows in before it takes a tap
            uikittest::pressAlertButton(alerts.first(), u"确定"_s);
        }
        advance(1200ms);
        EXPECT_EQ(shownOverlayText(), QString()) << c.name;
        EXPECT_TRUE(uikittest::shownAlerts().isEmpty()) << c.name;
    }
    CameraService::install(nullptr);

    // Without the group module's screens the group entries open nothing.
    uikittest::tapView(cellAt(table, 1));
    advance(600ms);
    EXPECT_EQ(topScreen(), hub);

    InterfaceFactory::factory().registerCreator(InterfaceFactory::kGroupInterface,
                                                [] { return std::make_shared<TitledGroupScreens>(); });
    const struct {
        int row;
        std::function<bool(UIViewController*)> opened;
    } entries[] = {
        {1, [](UIViewController* top) { return top->title() == u"find group"_s; }},
        {2, [](UIViewController* top) { return top->title() == u"create group"_s; }},
        {3, [](UIViewController* top) { return dynamic_cast<PublicAddViewController*>(top) != nullptr; }},
        {4, [](UIViewController* top) { return dynamic_cast<FindFriendMainViewController*>(top) != nullptr; }},
    };
    for (const auto& entry : entries) {
        uikittest::tapView(cellAt(table, entry.row));
        ASSERT_TRUE(waitFor([&] { return topScreen() != hub; })) << entry.row;
        EXPECT_TRUE(entry.opened(topScreen())) << entry.row;
        navigation->popToViewController(hub, false);
        advance(600ms);
    }
}

TEST_F(AddFriendHubScreenTest, ABlankBoxSendsNothingAndEachOutcomeOpensItsScreen)
{
    AddFriendMainViewController* hub = openHub();
    const int before = searchesSent();
    searchFor(hub, u" \t  "_s);
    EXPECT_EQ(shownOverlayText(), text("AddFriendMainViewController_Search_NoInput"));
    EXPECT_EQ(searchesSent(), before) << "a blank text never reaches the server";

    // Nobody: the alert, whose button only closes it.
    script(kSearchPath, 200, QJsonObject{{u"total"_s, 0}, {u"data"_s, QJsonArray()}});
    searchFor(hub, u"  无此人 "_s);
    ASSERT_TRUE(waitFor([] { return !uikittest::shownAlerts().isEmpty(); }));
    EXPECT_EQ(lastRequest(kSearchPath).query().queryItemValue(u"keyword"_s, QUrl::FullyDecoded), u"无此人"_s)
        << "the text goes trimmed";
    UIAlertView* alert = uikittest::shownAlerts().first();
    EXPECT_EQ(alert->title(), text("AddFriendMainViewController_UserNotExist"));
    EXPECT_EQ(alert->message(), text("AddFriendMainViewController_NotFind"));
    EXPECT_FALSE(hub->processHUB()->isShowing());
    advance(600ms);
    uikittest::pressAlertButton(alert, u"确定"_s);
    ASSERT_TRUE(waitFor([] { return uikittest::shownAlerts().isEmpty(); }));
    EXPECT_EQ(topScreen(), hub);

    // One person, either kind of reply: the home page.
    script(kSearchPath, 200,
           QJsonObject{{u"uid"_s, 100001}, {u"username"_s, u"张磊"_s}, {u"workid"_s, u"2021110101"_s}, {u"gender"_s, 1}});
    searchFor(hub, u"2021110101"_s);
    ASSERT_TRUE(waitFor([&] { return topScreen() != hub; }));
    EXPECT_EQ(topScreen()->title(), u"home 100001 张磊"_s);
    navigation->popToViewController(hub, false);
    script(kSearchPath, 200, QJsonObject{{u"total"_s, 1}, {u"data"_s, QJsonArray{listRow(100020, u"王刚"_s)}}});
    searchFor(hub, u"王刚"_s);
    ASSERT_TRUE(waitFor([&] { return topScreen() != hub; }));
    EXPECT_EQ(topScreen()->title(), u"home 100020 王刚"_s);
    navigation->popToViewController(hub, false);

    // Several: the results, which never page.
    script(kSearchPath, 200,
           QJsonObject{{u"total"_s, 2}, {u"data"_s, QJsonArray{listRow(100001, u"张磊"_s), listRow(100002, u"张敏"_s)}}});
    searchFor(hub, u"张"_s);
    ASSERT_TRUE(waitFor([&] { return topScreen() != hub; }));
    auto* results = dynamic_cast<FindFriendResultViewController*>(topScreen());
    ASSERT_TRUE(results);
    EXPECT_EQ(results->datas().size(), 2);
    EXPECT_FALSE(results->requestParam());
    EXPECT_FALSE(hub->processHUB()->isShowing());
}

TEST_F(AddFriendHubScreenTest, ASlowSearchChangesTheLabelAfterTenSecondsAndAFailureShowsTheServicesText)
{
    AddFriendMainViewController* hub = openHub();
    // The reply is held back in real time while the virtual clock passes 10 s.
    script(kSearchPath, 200, QJsonObject{{u"total"_s, 0}, {u"data"_s, QJsonArray()}}, false, 1, 3000);
    searchFor(hub, u"张"_s);
    ASSERT_TRUE(hub->processHUB()->isShowing());
    EXPECT_EQ(hub->processHUB()->labelText(), text("AddFriendMainViewController_WaitForSearch"));
    advance(9800ms);
    EXPECT_EQ(hub->processHUB()->labelText(), text("AddFriendMainViewController_WaitForSearch"));
    advance(300ms);
    EXPECT_EQ(hub->processHUB()->labelText(), text("AddFriendMainViewController_Search_Struggle"));
    ASSERT_TRUE(waitFor([] { return !uikittest::shownAlerts().isEmpty(); }));
    EXPECT_FALSE(hub->processHUB()->isShowing());
    advance(600ms);
    uikittest::pressAlertButton(uikittest::shownAlerts().first(), u"确定"_s);

    // A lost connection: the overlay goes and the service's text of the failure shows.
    control(u"/control/script"_s,
            {{u"path"_s, kSearchPath}, {u"fault"_s, u"reset"_s}, {u"body"_s, u""_s}, {u"times"_s, 10}});
    searchFor(hub, u"张"_s);
    ASSERT_TRUE(waitFor([] { return !shownOverlayText().isEmpty(); }));
    EXPECT_NE(shownOverlayText(), text("AddFriendMainViewController_WaitForSearch"));
    EXPECT_FALSE(hub->processHUB()->isShowing());
    EXPECT_EQ(topScreen(), hub);
    advance(1600ms);
    EXPECT_EQ(shownOverlayText(), QString()) << "for 1.5 s";
}

TEST_F(AddFriendHubScreenTest, AHubOpenedWithAStudentNumberSearchesForItAtOnce)
{
    script(kSearchPath, 200,
           QJsonObject{{u"uid"_s, 100031}, {u"username"_s, u"林小雨"_s}, {u"workid"_s, u"2025110101"_s}, {u"gender"_s, 2}});
    AddFriendMainViewController* hub = AddFriendMainViewController::initWithUid(u"2025110101"_s);
    push(hub);
    EXPECT_EQ(hub->userId(), u"2025110101"_s);
    EXPECT_EQ(hub->searchStringField()->text(), u"2025110101"_s);
    ASSERT_TRUE(waitFor([&] { return topScreen() != hub; }));
    EXPECT_EQ(topScreen()->title(), u"home 100031 林小雨"_s);
    EXPECT_EQ(lastRequest(kSearchPath).query().queryItemValue(u"keyword"_s, QUrl::FullyDecoded), u"2025110101"_s);
}

} // namespace add_friend_hub_test
