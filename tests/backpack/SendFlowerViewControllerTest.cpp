// The send-flower sheet over a host screen, against a recording item service: the receiver and
// count checks before it opens, the counts it offers, the column's drags, the send's body by
// item or by type, the order of a success and a failure that keeps the sheet.
#include "BackpackRequestRecorder.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/core/FlowerNotifications.h"
#include "backpack/flower/SendFlowerViewController.h"
#include "backpack/flower/SendFlowerViewControllerDelegate.h"

#include "experience/core/ExperienceInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/alert/DropDownAlertView.h"
#include "ui_framework/hud/NotifyHUDExt.h"
#include "user/core/UserInterface.h"

#include "UIKitTestSupport.h"

#include "testsupport/TempSandbox.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/NotificationCenter.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <any>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

constexpr quint64 kReceiver = 200002;
constexpr quint64 kRobot = 10000;

// The users the sheet asks about: one robot, and the receiver's name.
class SheetUsers : public UserInterface {
public:
    bool isRobotUid(std::uint64_t uid) override { return uid == kRobot; }
    void userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete) override
    {
        auto info = std::make_shared<DetailUserInfo>();
        info->qwUid = uid;
        info->strNickName = u"王刚"_s;
        complete(info, UserInfoCacheType::Memory, std::nullopt);
    }
};

// The points face, counting the earn-points screens asked for.
class RecordingPoints : public ExperienceInterfaceInstance {
public:
    int scoreScreensAsked = 0;
    UIViewController* getScoreViewController() override
    {
        ++scoreScreensAsked;
        return nullptr;
    }
};

struct FlowerSheetOpener : SendFlowerViewControllerDelegate {
    QStringList* events = nullptr;
    qint64 received = -1;
    void closeSendFlowerViewController() override { *events << u"close"_s; }
    void sendFlowerSuccess(std::int64_t flowerReceiveNum) override
    {
        received = flowerReceiveNum;
        *events << u"success"_s;
    }
};

QJsonObject flowerSendReply(int amountLeft, const QJsonArray& data)
{
    return QJsonObject{
        {u"itemids"_s, QJsonArray{QJsonObject{{u"itemid"_s, 5}, {u"amount"_s, amountLeft}, {u"itemtype"_s, 20000}}}},
        {u"servertime"_s, 99},
        {u"sendflower"_s, QJsonObject{{u"num"_s, 42}, {u"data"_s, data}}}};
}

class SendFlowerViewControllerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [] { return std::make_shared<SheetUsers>(); });
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kExperienceInterface, [this] { return points; });
        opener.events = &events;
        host = new UIViewController();
        window->setRootViewController(host);
        m_token = platform::NotificationCenter::defaultCenter().addObserver(
            kSendFlowerNotifyPersonSendFlowerInfoUpdated, [this](const platform::Notification& notification) {
                events << u"posted"_s;
                posted = std::any_cast<QVariantMap>(notification.object);
            });
    }
    void TearDown() override
    {
        m_token = {};
        BackpackCache::instance().setFlowerLeftNum(-1);
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    SendFlowerViewController* sheet() const
    {
        for (UIViewController* child : host->childViewControllers()) {
            if (auto* found = dynamic_cast<SendFlowerViewController*>(child))
                return found;
        }
        return nullptr;
    }
    QList<HttpRequest> requestsTo(const QString& path) const
    {
        QList<HttpRequest> found;
        for (const HttpRequest& request : recorder.server.requests()) {
            if (request.path() == path)
                found << request;
        }
        return found;
    }
    QStringList toastTexts() const
    {
        QStringList texts;
        for (NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(window.get()))
            texts << toast->text();
        return texts;
    }
    void answerCount(int count)
    {
        recorder.server.route("GET", u"/itemc/getitembytype"_s,
                              [count](const HttpRequest&) { return HttpResponse::json(QJsonObject{{u"item_sum"_s, count}}); });
    }
    void answerSend(const HttpResponse& response)
    {
        recorder.server.route("POST", u"/itemc/useitem"_s, [response](const HttpRequest&) { return response; });
    }
    static QString text(const char* key) { return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key)); }

    testsupport::TempSandbox sandbox;
    BackpackRequestRecorder recorder;
    std::shared_ptr<RecordingPoints> points = std::make_shared<RecordingPoints>();
    QStringList events;
    FlowerSheetOpener opener;
    QVariantMap posted;
    UIViewController* host = nullptr; // owned by the window
    platform::ObserverToken m_token;
};

TEST_F(SendFlowerViewControllerTest, ARobotIsRefusedBeforeAnyRequest)
{
    SendFlowerViewController::sendFlowerWithUid(kRobot, u"小助手"_s, host, &opener);
    advance(300ms);
    EXPECT_FALSE(sheet());
    EXPECT_TRUE(recorder.server.requests().isEmpty());
    EXPECT_EQ(toastTexts(), QStringList{text("SendFlowerViewController_alert_msg_CannotSendFlowerToRobot")});
}

TEST_F(SendFlowerViewControllerTest, AKnownCountOpensAtOnceAndAnUnknownOneIsAskedFirst)
{
    struct Case {
        const char* name;
        qint64 cached;
        int answered;       // -1: not asked
        bool opens;
    } const cases[] = {
        {"five cached", 5, -1, true},
        {"none cached, three answered", 0, 3, true},
        {"unknown, none answered", -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.server.clearRequestLog();
        BackpackCache::instance().setFlowerLeftNum(c.cached);
        if (c.answered >= 0)
            answerCount(c.answered);
        SendFlowerViewController::sendFlowerWithUid(kReceiver, u"王刚"_s, host, &opener);
        EXPECT_EQ(sheet() != nullptr, c.answered < 0) << "a cached count opens without waiting";
        ASSERT_TRUE(waitAdvancing([&] { return sheet() || !toastTexts().isEmpty(); }));
        EXPECT_EQ(requestsTo(u"/itemc/getitembytype"_s).size(), c.answered < 0 ? 0 : 1);
        ASSERT_EQ(sheet() != nullptr, c.opens);
        if (c.opens) {
            EXPECT_EQ(sheet()->flowerNumber(), c.answered < 0 ? c.cached : c.answered);
            sheet()->onCancel();
        } else {
            EXPECT_EQ(toastTexts(), QStringList{text("SendFlowerViewController_alert_msg_NoFlower")});
        }
        advance(5s);
    }
}

TEST_F(SendFlowerViewControllerTest, AFailedCountRequestToastsItsTextAndOpensNothing)
{
    recorder.server.route("GET", u"/itemc/getitembytype"_s,
                          [](const HttpRequest&) { return HttpResponse::json(QJsonObject{{u"msg"_s, u"服务忙"_s}}, 500); });
    SendFlowerViewController::sendFlowerWithUid(kReceiver, u"王刚"_s, host, &opener);
    ASSERT_TRUE(waitAdvancing([&] { return !toastTexts().isEmpty(); }));
    EXPECT_EQ(toastTexts(), QStringList{u"服务忙"_s});
    EXPECT_FALSE(sheet());
}

TEST_F(SendFlowerViewControllerTest, TheSheetOffersOneToTheCountAndNamesTheReceiver)
{
    SendFlowerViewController* opened =
        SendFlowerViewController::sendFlowerWithFlowerLeft(3, kReceiver, QString(), QString(), host, &opener, {});
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->view()->frame(), host->view()->bounds());
    EXPECT_EQ(opened->arrFlowerData(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(opened->flowerNumSelectorView()->selectedIndex(), 0);
    EXPECT_EQ(opened->sendToLabel()->text(), platform::format(text("SendFlowerViewController_lb_text_SendToWho"), u"王刚"_s))
        << "an empty name is looked up";
    EXPECT_EQ(opened->flowerLeftLabel()->text(), platform::format(text("SendFlowerViewController_lb_text_FlowerLeft"), 3));
    EXPECT_EQ(opened->sendButton()->titleForState(UIControlStateFlag::Normal), text("SendFlowerViewController_btn_title_Send"));
    advance(500ms);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"flower_send_sheet.png"_s).isNull());

    SendFlowerViewController* titled =
        SendFlowerViewController::sendFlowerWithFlowerLeft(3, kReceiver, u"王刚"_s, u"回赠"_s, host, nullptr, {});
    ASSERT_TRUE(titled);
    EXPECT_EQ(titled->sendButton()->titleForState(UIControlStateFlag::Normal), u"回赠"_s);
}

TEST_F(SendFlowerViewControllerTest, DraggingTheColumnDisablesSendUntilItRestsOnARow)
{
    SendFlowerViewController* opened =
        SendFlowerViewController::sendFlowerWithFlowerLeft(9, kReceiver, u"王刚"_s, QString(), host, &opener, {});
    ValueSelectorView* column = opened->flowerNumSelectorView();
    const QPointF centre = column->mapTo(window.get(), column->bounds().center());
    uikittest::touchDown(centre);
    for (int step = 1; step <= 8; ++step) {
        clock->advance(16ms);
        uikittest::touchMove(centre - QPointF(0, step * 9.5));
    }
    EXPECT_FALSE(opened->sendButton()->isEnabled()) << "nothing is sent while the column moves";
    clock->advance(200ms);
    uikittest::touchUp(centre - QPointF(0, 76));
    advance(2s);
    EXPECT_TRUE(opened->sendButton()->isEnabled());
    const qreal rest = column->scrollView()->contentOffset().y() + column->scrollView()->contentInset().top;
    EXPECT_DOUBLE_EQ(std::fmod(rest, SendFlowerViewController::kRowHeight), 0.0) << "the column rests on a row";
    const int selected = column->selectedIndex();
    EXPECT_GE(selected, 1) << "the column moved past the first row";
    const QList<UILabel*> rows = uikittest::subviewsOfType<UILabel>(column);
    ASSERT_EQ(rows.size(), 9);
    for (int row = 0; row < rows.size(); ++row)
        EXPECT_EQ(rows.at(row)->font().bold(), row == selected) << "the row in the band is bold: " << row;

    answerSend(HttpResponse::json(flowerSendReply(5, QJsonArray{QJsonObject{{u"type"_s, 0}, {u"msg"_s, u"谢谢"_s}}})));
    opened->onSend();
    ASSERT_TRUE(waitAdvancing([&] { return !sheet(); }));
    EXPECT_EQ(requestsTo(u"/itemc/useitem"_s).value(0).jsonBody().object().value(u"amount"_s).toInt(), selected + 1)
        << "the count in the band is sent";
}

TEST_F(SendFlowerViewControllerTest, ASendGoesByItemOrByTypeAndASuccessRunsInOrder)
{
    struct Case {
        const char* name;
        qint64 itemid;
        QJsonArray data;
        QJsonObject body;
        bool banner;
    } const cases[] = {
        {"by type, the task complete", 0,
         QJsonArray{QJsonObject{{u"type"_s, 2}, {u"msg"_s, u"魅力 +1"_s}}, QJsonObject{{u"msg"_s, u"今天送出3朵花"_s}}},
         QJsonObject{{u"itemtype"_s, 20000}, {u"amount"_s, 1}, {u"sendflower"_s, QJsonObject{{u"tuid"_s, 200002}}}}, true},
        {"by item", 5, QJsonArray{QJsonObject{{u"type"_s, 0}, {u"msg"_s, u"魅力 +1"_s}}},
         QJsonObject{{u"itemid"_s, 5}, {u"amount"_s, 1}, {u"sendflower"_s, QJsonObject{{u"tuid"_s, 200002}}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        recorder.server.clearRequestLog();
        bool blockRan = false;
        answerSend(HttpResponse::json(flowerSendReply(17, c.data)));
        SendFlowerViewController* opened = SendFlowerViewController::sendFlowerWithFlowerLeft(
            3, kReceiver, u"王刚"_s, QString(), host, &opener, [&] { events << u"block"_s; blockRan = true; });
        opened->itemid = c.itemid;
        opened->onSend();
        ASSERT_TRUE(waitAdvancing([&] { return !sheet(); }));
        EXPECT_EQ(requestsTo(u"/itemc/useitem"_s).value(0).jsonBody().object(), c.body) << "send untouched: one flower";
        EXPECT_EQ(events, (QStringList{u"posted"_s, u"success"_s, u"block"_s, u"close"_s}));
        EXPECT_TRUE(blockRan);
        EXPECT_EQ(opener.received, 42);
        EXPECT_EQ(BackpackCache::instance().flowerLeftNum(), 17) << "the first entry's amount, whatever was offered";
        EXPECT_EQ(posted.value(u"sendToId"_s).toULongLong(), kReceiver);
        EXPECT_EQ(posted.value(u"flowerReceiveNum"_s).toLongLong(), 42);
        EXPECT_EQ(posted.value(u"servertime"_s).toULongLong(), 99u);
        EXPECT_EQ(posted.value(u"itemids"_s).value<QList<BpItemIds>>().value(0).amount, 17);
        const QList<NotifyHUDExt*> toasts = uikittest::subviewsOfType<NotifyHUDExt>(window.get());
        ASSERT_EQ(toasts.size(), 1);
        EXPECT_EQ(toasts.first()->text(), u"魅力 +1"_s);
        const QList<DropDownAlertView*> banners = uikittest::subviewsOfType<DropDownAlertView>(host->view());
        ASSERT_EQ(banners.size(), c.banner ? 1 : 0);
        if (c.banner) {
            EXPECT_EQ(banners.first()->messageLabel()->text(),
                      platform::format(text("SendFlowerViewController_alert_msg_CompleteSendFlowerTask"), u"今天送出3朵花"_s));
            banners.first()->action()();
            EXPECT_EQ(points->scoreScreensAsked, 1) << "the banner's action asks for the earn-points screen";
        }
        advance(6s);
    }
}

TEST_F(SendFlowerViewControllerTest, AFailedSendToastsItsTextAndKeepsTheSheet)
{
    BackpackCache::instance().setFlowerLeftNum(3);
    answerSend(HttpResponse::json(QJsonObject{{u"msg"_s, u"鲜花不足"_s}}, 400));
    SendFlowerViewController* opened =
        SendFlowerViewController::sendFlowerWithFlowerLeft(3, kReceiver, u"王刚"_s, QString(), host, &opener, {});
    opened->onSend();
    ASSERT_TRUE(waitAdvancing([&] { return !toastTexts().isEmpty(); }));
    EXPECT_EQ(toastTexts(), QStringList{u"鲜花不足"_s});
    EXPECT_EQ(sheet(), opened);
    EXPECT_FALSE(opened->isSending());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(BackpackCache::instance().flowerLeftNum(), 3);

    uikittest::tapView(opened->cancelButton());
    EXPECT_FALSE(sheet());
    EXPECT_EQ(events, QStringList{u"close"_s});
}

} // namespace
