// The gift box driven offscreen against a recording item service: its pages of 20 and footer,
// live gifts inserted and acknowledged, the unread flag at the container's showing, event 2103 on
// leaving, and the voice greeting downloaded, converted and played on the fake audio.
#include "BackpackRequestRecorder.h"

#include "backpack/gift/GiftBoxViewController.h"
#include "backpack/gift/GiftRedPoint.h"
#include "backpack/gift/MyBackpackViewController.h"

#include "FakeAudio.h"
#include "UIKitTestSupport.h"
#include "audio/WavBytes.h"

#include "testsupport/RecordingAppMsgAcknowledger.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"

#include "app_center/net/AppMsgNet.h"
#include "im/ChatScreenFactory.h"
#include "im/IMInterface.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "foundation/audio/AudioUtil.h"
#include "foundation/audio/VoiceFilePaths.h"
#include "foundation/category/StringExt.h"
#include "foundation/event/UiNotification.h"
#include "message/ChatMsg.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace gift_box_test {

constexpr qint64 kServerTime = 1766000000000000;
constexpr qint64 kKnownType = 30001;

QJsonObject giftJson(qint64 giver, qint64 type = kKnownType, const QString& voice = QString())
{
    return QJsonObject{{u"fuid"_s, giver},      {u"itemtype"_s, type},          {u"count"_s, 2},
                       {u"message"_s, u"谢谢你"_s}, {u"voiceurl"_s, voice},          {u"updatetime"_s, kServerTime - 30000000},
                       {u"servertime"_s, kServerTime}};
}

QJsonArray gifts(int count, qint64 firstGiver = 200001)
{
    QJsonArray page;
    for (int i = 0; i < count; ++i)
        page.append(giftJson(firstGiver + i));
    return page;
}

// A stored application message of the gift application (or another), as the IM layer posts it.
ChatMsgPtr giftMessage(quint64 rowId, quint32 appId = 1064, const QString& code = u"1001"_s, qint64 giver = 200009)
{
    auto message = std::make_shared<ChatMsg>();
    message->dbId = rowId;
    message->appId = appId;
    message->appCode = code;
    const QJsonObject body{{u"uid"_s, giver},  {u"itemtype"_s, kKnownType},         {u"count"_s, 5},
                           {u"message"_s, u"生日快乐"_s}, {u"updatetime"_s, kServerTime - 120000000}, {u"servertime"_s, kServerTime}};
    message->text = QString::fromUtf8(QJsonDocument(QJsonObject{
        {u"appid"_s, qint64(appId)}, {u"permcode"_s, code}, {u"bussid"_s, u"b"_s},
        {u"msgbody"_s, QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact))}}).toJson(QJsonDocument::Compact));
    return message;
}

void postArrived(const ChatMsgPtr& message)
{
    UiNotification event = UiNotification::initWithCode(AppMsgNet::kAppMsgArrivedEvent, 200);
    event.setExData(QVariant::fromValue(message));
    event.postNotification();
}

// Records the thank-you chats and home pages asked for, and answers a plain screen for each.
class RecordingScreens final : public ChatScreenFactory {
public:
    UIViewController* createFlowerThanksChatController(std::uint64_t uid, const QVariantMap& thankParam) override
    {
        thanks.append({uid, thankParam});
        return new UIViewController;
    }
    QList<std::pair<quint64, QVariantMap>> thanks;
};

class RecordingHomes final : public PersonalHomeInterfaceInstance {
public:
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name) override
    {
        homes.append({uid, name});
        return new UIViewController;
    }
    QList<std::pair<quint64, QString>> homes;
};

class GiftBoxViewControllerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        AppMsgAcknowledger::install(acknowledger);
        recorder.server.route("GET", u"/itemc/itemtypelist"_s, [](const HttpRequest&) {
            return HttpResponse::json(QJsonObject{{u"data"_s, QJsonArray{QJsonObject{
                {u"itemtype"_s, kKnownType}, {u"title"_s, u"玫瑰"_s}, {u"updatetime"_s, 5}}}}});
        });
        recorder.server.route("GET", u"/itemc/recvlist"_s, [this](const HttpRequest& request) {
            return HttpResponse::json(QJsonObject{{u"data"_s, pages.value(request.query().queryItemValue(u"start"_s).toInt())}});
        });
        recorder.server.route("GET", u"/voice/a.amr"_s, [this](const HttpRequest&) { return voiceReply; });
        recorder.server.route("GET", u"/voice/b.amr"_s, [this](const HttpRequest&) { return voiceReply; });
        m_closed = platform::NotificationCenter::defaultCenter().addObserver(
            QString::number(GiftBoxViewController::kAppMsgScreenClosedEvent), [this](const platform::Notification& notification) {
                if (const UiNotification* event = UiNotification::from(notification))
                    closedWith.append(event->exData().value<ChatMsgPtr>());
            });
    }
    void TearDown() override
    {
        recorder.server.close(); // its answers read this fixture's members
        m_closed = {};
        window.reset();
        AppMsgAcknowledger::install(nullptr);
        backpack_gift::setGiftRedPoint(0);
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    GiftBoxViewController* open(std::int64_t viewType = 0)
    {
        m_navigation = new UINavigationController(new UIViewController);
        m_navigation->setNavigationBarHidden(true);
        window->setRootViewController(m_navigation);
        auto* screen = ZqBaseViewController::create<GiftBoxViewController>();
        screen->viewType = viewType;
        m_navigation->pushViewController(screen, false);
        return screen;
    }
    bool settled(GiftBoxViewController* screen, qsizetype rows)
    {
        return waitAdvancing([&] { return !screen->bRefreshLoading() && screen->giftInfoArray().size() == rows; });
    }
    static void scrollToEnd(GiftBoxViewController* screen)
    {
        UITableView* table = screen->tableView();
        table->layoutIfNeeded();
        table->setContentOffset(QPointF(0, std::max<qreal>(0, table->contentSize().height() - table->bounds().height())));
    }
    QList<int> starts() const
    {
        QList<int> found;
        const QList<HttpRequest> requests = recorder.server.requests();
        for (const HttpRequest& request : requests.mid(m_seen)) {
            if (request.path() == u"/itemc/recvlist")
                found << request.query().queryItemValue(u"start"_s).toInt();
        }
        return found;
    }
    int voiceRequests() const
    {
        int count = 0;
        for (const HttpRequest& request : recorder.server.requests())
            count += request.path().startsWith(u"/voice/") ? 1 : 0;
        return count;
    }
    GiftBoxCell* cellAt(GiftBoxViewController* screen, int row)
    {
        screen->tableView()->layoutIfNeeded();
        return dynamic_cast<GiftBoxCell*>(screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    // The AMR of a short tone, as the service keeps a greeting.
    QByteArray greetingAmr()
    {
        const QString wav = m_files.filePath(u"tone.wav"_s);
        const QString amr = m_files.filePath(u"tone.amr"_s);
        if (!wavbytes::write(wav, wavbytes::riff({}, wavbytes::tone(8000, 440))) || !AudioUtil::convertWav(wav, amr))
            ADD_FAILURE() << "no greeting to serve";
        return wavbytes::read(amr);
    }

    testsupport::TempSandbox sandbox;
    testsupport::TempDir m_files;
    FakeAudioDevices audio;
    BackpackRequestRecorder recorder;
    std::shared_ptr<testsupport::RecordingAppMsgAcknowledger> acknowledger = std::make_shared<testsupport::RecordingAppMsgAcknowledger>();
    QMap<int, QJsonArray> pages;
    HttpResponse voiceReply = HttpResponse::json(QJsonObject{{u"msg"_s, u"没有这段语音"_s}}, 404);
    QList<ChatMsgPtr> closedWith;
    UINavigationController* m_navigation = nullptr; // owned by the window
    qsizetype m_seen = 0; // requests before the case at hand

private:
    platform::ObserverToken m_closed;
};

TEST_F(GiftBoxViewControllerTest, PagesOfNoneNineteenAndTwenty)
{
    struct Case {
        int first;
        bool footerShown;
        bool asksNext;
    } const cases[] = {
        {0, true, false},
        {19, false, false},
        {20, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        m_seen = recorder.server.requests().size();
        pages.clear();
        pages[0] = gifts(c.first);
        pages[20] = gifts(3, 300001);
        GiftBoxViewController* screen = open();
        ASSERT_TRUE(settled(screen, c.first));
        EXPECT_EQ(screen->bFinishLoadAllData(), c.first < 20);
        EXPECT_EQ(screen->pageStart(), std::uint64_t(c.first));
        UIView* footer = screen->loadMoreView();
        EXPECT_EQ(footer && !footer->isHidden(), c.footerShown);
        if (c.footerShown)
            EXPECT_EQ(screen->loadMoreLabel()->text(), u"暂无数据"_s);
        scrollToEnd(screen);
        if (c.asksNext)
            ASSERT_TRUE(settled(screen, 23));
        else
            advance(300ms);
        EXPECT_EQ(starts(), c.asksNext ? QList<int>({0, 20}) : QList<int>({0}));
    }
}

TEST_F(GiftBoxViewControllerTest, ARowShowsTheGiftItsTypeAndItsTime)
{
    pages[0] = QJsonArray{giftJson(200001), giftJson(200002, 39999, u"http://x/a.amr"_s)};
    GiftBoxViewController* screen = open();
    ASSERT_TRUE(settled(screen, 2));
    GiftBoxCell* known = cellAt(screen, 0);
    ASSERT_TRUE(known);
    EXPECT_EQ(known->giftNameLabel()->text(), u"玫瑰"_s);
    EXPECT_EQ(known->timerLabel()->text(), u"30秒前"_s);
    EXPECT_EQ(known->qwUid, 200001u);
    EXPECT_FALSE(known->voiceView() && !known->voiceView()->isHidden()) << "no voice button without a voice";
    GiftBoxCell* unknown = cellAt(screen, 1);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->giftNameLabel()->text(), u"39999"_s) << "a type without a record shows its number";
    ASSERT_TRUE(unknown->voiceView());
    EXPECT_FALSE(unknown->voiceView()->isHidden());
    EXPECT_FALSE(unknown->voiceImageView()->image().isNull()) << "the not-downloaded speaker";
}

// The time a row says moves on with the clock from the server's time of the page, on screen.
TEST_F(GiftBoxViewControllerTest, ARowsTimeMovesOnWhileTheScreenShows)
{
    pages[0] = QJsonArray{giftJson(200001)};
    GiftBoxViewController* screen = open();
    ASSERT_TRUE(settled(screen, 1));
    GiftBoxCell* row = cellAt(screen, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->timerLabel()->text(), u"30秒前"_s);
    const struct {
        std::chrono::milliseconds later;
        QString shows;
    } steps[] = {
        {13s, u"43秒前"_s},
        {16s, u"59秒前"_s},
        {1s, u"1分钟前"_s},
        {58min, u"59分钟前"_s},
    };
    for (const auto& step : steps) {
        advance(step.later);
        EXPECT_EQ(row->timerLabel()->text(), step.shows) << step.later.count() << " ms later";
    }
}

TEST_F(GiftBoxViewControllerTest, ALiveGiftIsInsertedAndAcknowledgedAndOthersAreIgnored)
{
    pages[0] = gifts(2);
    GiftBoxViewController* screen = open();
    ASSERT_TRUE(settled(screen, 2));

    struct Case {
        quint32 appId;
        QString code;
    } const ignored[] = {{1064, u"4515"_s}, {45, u"1001"_s}, {1063, u"1001"_s}};
    for (const Case& c : ignored)
        postArrived(giftMessage(10, c.appId, c.code));
    advance(200ms);
    EXPECT_EQ(screen->giftInfoArray().size(), 2);
    EXPECT_TRUE(acknowledger->acks().isEmpty());
    EXPECT_FALSE(screen->lastMsg());

    const ChatMsgPtr live = giftMessage(77);
    postArrived(live);
    ASSERT_TRUE(settled(screen, 3));
    EXPECT_EQ(screen->giftInfoArray().first()->tuid, 200009u) << "on top";
    EXPECT_EQ(screen->giftInfoArray().first()->amount, 5);
    EXPECT_EQ(screen->pageStart(), 2u) << "a live gift leaves the paging as it was";
    EXPECT_EQ(acknowledger->acks(), QStringList{u"77 1064/1001"_s});
    EXPECT_EQ(screen->lastMsg(), live);
    GiftBoxCell* top = cellAt(screen, 0);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->timerLabel()->text(), u"2分钟前"_s);

    const ChatMsgPtr unreadable = giftMessage(78);
    unreadable->text = u"not json"_s;
    postArrived(unreadable);
    ASSERT_TRUE(waitAdvancing([&] { return acknowledger->acks().size() == 2; })) << "acknowledged all the same";
    advance(100ms);
    EXPECT_EQ(screen->giftInfoArray().size(), 3) << "but no row";
}

TEST_F(GiftBoxViewControllerTest, ShowingTheGiftPageAcknowledgesOnlyWhileGiftsWait)
{
    GiftBoxViewController* screen = open();
    ASSERT_TRUE(settled(screen, 0));
    postArrived(giftMessage(5));
    ASSERT_TRUE(settled(screen, 1));
    acknowledger = std::make_shared<testsupport::RecordingAppMsgAcknowledger>();
    AppMsgAcknowledger::install(acknowledger);

    backpack_gift::setGiftRedPoint(0);
    screen->displayGiftBox();
    advance(200ms);
    EXPECT_TRUE(acknowledger->acks().isEmpty());
    EXPECT_FALSE(screen->lastMsg()) << "nothing waits: nothing to clear on leaving";

    backpack_gift::setGiftRedPoint(1);
    screen->displayGiftBox();
    ASSERT_TRUE(waitAdvancing([&] { return !acknowledger->acks().isEmpty(); }));
    EXPECT_EQ(acknowledger->acks(), QStringList{u"all 1064/1001"_s});
}

TEST_F(GiftBoxViewControllerTest, LeavingPosts2103OnlyWithAGiftMessage)
{
    for (const bool withMessage : {false, true}) {
        SCOPED_TRACE(withMessage);
        closedWith.clear();
        backpack_gift::setGiftRedPoint(1);
        GiftBoxViewController* screen = open(1);
        ASSERT_TRUE(settled(screen, 0));
        ChatMsgPtr live;
        if (withMessage) {
            live = giftMessage(9);
            postArrived(live);
            ASSERT_TRUE(settled(screen, 1));
            EXPECT_EQ(screen->lastMsg(), live);
        }
        EXPECT_TRUE(waitAdvancing([] { return backpack_gift::giftRedPoint() == 0; })) << "the screen of its own clears the flag";
        m_navigation->popViewControllerAnimated(false);
        advance(100ms);
        EXPECT_EQ(closedWith, withMessage ? QList<ChatMsgPtr>{live} : QList<ChatMsgPtr>{});
    }
}

TEST_F(GiftBoxViewControllerTest, AVoiceIsDownloadedConvertedAndPlayedAndASecondTapStopsIt)
{
    const QString first = recorder.server.url(u"/voice/a.amr"_s).toString();
    const QString second = recorder.server.url(u"/voice/b.amr"_s).toString();
    pages[0] = QJsonArray{giftJson(200001, kKnownType, first), giftJson(200002, kKnownType, second)};
    voiceReply = HttpResponse::bytes(greetingAmr(), "audio/amr");
    GiftBoxViewController* screen = open();
    ASSERT_TRUE(settled(screen, 2));

    screen->onPlayAudio(cellAt(screen, 0));
    const QString firstWav = AudioWavFilePathByKey(md5String16(first));
    ASSERT_TRUE(waitAdvancing([&] { return audio.playing() == firstWav; }));
    EXPECT_FALSE(QFile::exists(AudioAmrFilePathByKey(md5String16(first)))) << "only the WAV is kept";
    EXPECT_EQ(screen->playItem(), screen->giftInfoArray().at(0));
    EXPECT_TRUE(cellAt(screen, 0)->voiceImageView()->isAnimating());

    screen->onPlayAudio(cellAt(screen, 1));
    const QString secondWav = AudioWavFilePathByKey(md5String16(second));
    ASSERT_TRUE(waitAdvancing([&] { return audio.playing() == secondWav; })) << "another row's tap switches";
    EXPECT_FALSE(cellAt(screen, 0)->voiceImageView()->isAnimating());

    screen->onPlayAudio(cellAt(screen, 1));
    EXPECT_EQ(audio.playing(), QString()) << "a second tap stops it";
    EXPECT_FALSE(screen->playItem());

    screen->onPlayAudio(cellAt(screen, 0));
    EXPECT_EQ(audio.playing(), firstWav) << "a stored greeting plays without a download";
    EXPECT_EQ(voiceRequests(), 2);
    audio.finishPlaying(true);
    EXPECT_FALSE(screen->playItem());
    EXPECT_FALSE(cellAt(screen, 0)->voiceImageView()->isAnimating());
}

TEST_F(GiftBoxViewControllerTest, AFailedDownloadThenTwoTapsAndAFailedConversionIsSilent)
{
    const QString link = recorder.server.url(u"/voice/a.amr"_s).toString();
    pages[0] = QJsonArray{giftJson(200001, kKnownType, link)};
    GiftBoxViewController* screen = open();
    ASSERT_TRUE(settled(screen, 1));

    screen->onPlayAudio(cellAt(screen, 0));
    ASSERT_TRUE(waitAdvancing([&] { return voiceRequests() == 1; }));
    advance(300ms);
    EXPECT_TRUE(audio.played.isEmpty());
    EXPECT_TRUE(screen->playItem()) << "a failed download leaves the row asked for";
    screen->onPlayAudio(cellAt(screen, 0));
    advance(300ms);
    EXPECT_FALSE(screen->playItem()) << "the next tap only clears it";
    EXPECT_EQ(voiceRequests(), 1);

    voiceReply = HttpResponse::bytes("RIFF? no: not a voice", "audio/amr");
    screen->onPlayAudio(cellAt(screen, 0));
    ASSERT_TRUE(waitAdvancing([&] { return voiceRequests() == 2; })) << "the tap after that downloads again";
    advance(300ms);
    EXPECT_TRUE(audio.played.isEmpty()) << "a failed conversion plays nothing";
    EXPECT_FALSE(QFile::exists(AudioWavFilePathByKey(md5String16(link))));
}

TEST_F(GiftBoxViewControllerTest, TheRowsButtonsThankGiveBackAndOpenTheGiversHome)
{
    const auto chats = std::make_shared<RecordingScreens>();
    ChatScreenFactory::install(chats);
    IMInterface::registerInterface(InterfaceFactory::factory());
    const auto homes = std::make_shared<RecordingHomes>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kPersonalHomeInterface, [homes] { return homes; });
    pages[0] = gifts(1);
    GiftBoxViewController* screen = open();
    ASSERT_TRUE(settled(screen, 1));

    screen->onThankGiftAction(200001, kKnownType);
    ASSERT_EQ(chats->thanks.size(), 1);
    EXPECT_EQ(chats->thanks.first().first, 200001u);
    const QVariantMap thankParam = chats->thanks.first().second;
    EXPECT_EQ(thankParam.value(u"itemType"_s).toLongLong(), kKnownType);
    EXPECT_EQ(thankParam.value(u"uid"_s).toULongLong(), 200001u);
    EXPECT_EQ(thankParam.value(u"thankType"_s).toInt(), 1);
    EXPECT_EQ(m_navigation->viewControllers().size(), 3) << "the chat was pushed";

    screen->onOpenPersonHomeViewController(200001);
    EXPECT_EQ(homes->homes, (QList<std::pair<quint64, QString>>{{200001, QString()}}));

    screen->onReturnGiftAction(200001);
    auto* list = dynamic_cast<MyBackpackViewController*>(m_navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->type, 1);
    EXPECT_EQ(list->uid, 200001u);
    ChatScreenFactory::install(nullptr);
}

} // namespace gift_box_test
