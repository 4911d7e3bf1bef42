// The chat's flower strip and its link on the virtual clock, against a recording item service,
// scripted users and a birthday face: the day's first chat per login user, the bubble's text by
// sex, birthday and earlier flowers, the peer's voice pausing the countdown, ten idle seconds,
// the pulls that bring the strip back, the count after a send and a failed look-up.
#include "BackpackRequestRecorder.h"

#include "backpack/SendFlowerDecorator.h"
#include "backpack/core/FlowerNotifications.h"
#include "backpack/flower/FlowerMessageView.h"
#include "backpack/flower/SendFlowerChatInletView.h"

#include "foundation/audio/VoiceFilePaths.h"
#include "foundation/category/StringExt.h"
#include "secondary/core/BirthdayWishesInterface.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "FakeAudio.h"
#include "UIKitTestSupport.h"
#include "audio/WavBytes.h"

#include "testsupport/TempSandbox.h"

#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

const QString kTomorrowsBirthday = u"2003-12-21"_s;

// Peers by uid: their sex and birthday text.
class StripUsers : public UserInterface {
public:
    QHash<std::uint64_t, std::pair<std::uint32_t, QString>> peers;
    void userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete) override
    {
        if (!peers.contains(uid)) {
            complete(nullptr, UserInfoCacheType::None, std::nullopt);
            return;
        }
        auto info = std::make_shared<DetailUserInfo>();
        info->qwUid = uid;
        info->dwSex = peers.value(uid).first;
        info->strBirthDay = peers.value(uid).second;
        complete(info, UserInfoCacheType::Memory, std::nullopt);
    }
};

// The birthday module's word for a birthday text: tomorrow's only.
class TomorrowBirthdays : public BirthdayWishesInterface {
public:
    QString birthdayString(const QString& birthday) override { return birthday == kTomorrowsBirthday ? u"明天"_s : QString(); }
};

struct StripEvents : SendFlowerChatInletViewDelegate {
    int removes = 0;
    int touches = 0;
    void onRemoveSendFlowerBtn() override { ++removes; }
    void touchSendFlowerBtn() override { ++touches; }
};

class SendFlowerChatInletViewTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        clock->setWallTime(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [this] { return users; });
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kBirthdayWishesInterface,
                                                    [] { return std::make_shared<TomorrowBirthdays>(); });
    }
    void TearDown() override
    {
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    void answerFlowerInfo(const QJsonObject& reply)
    {
        recorder.server.route("GET", u"/flowerc/userflowerinfo"_s, [reply](const HttpRequest&) { return HttpResponse::json(reply); });
    }
    // A strip for the peer in the window, once its flower info has come.
    SendFlowerChatInletView* openStrip(quint64 peer)
    {
        auto* strip = new SendFlowerChatInletView(QRectF(0, 69, 320, SendFlowerChatInletView::kHeight), peer);
        strip->setDelegate(&events);
        window->addSubview(strip);
        EXPECT_TRUE(waitAdvancing([&] { return !strip->receiveFlowerCountLabel()->text().isEmpty() || !strip->superview(); }));
        return strip;
    }
    static QString invite(const QString& pronoun)
    {
        return platform::format(platform::Bundle::mainBundle().localizedString(u"SendFlowerChatInletView_alertLabel_msg"_s), pronoun);
    }

    testsupport::TempSandbox sandbox;
    BackpackRequestRecorder recorder;
    std::shared_ptr<StripUsers> users = std::make_shared<StripUsers>();
    StripEvents events;
};

TEST_F(SendFlowerChatInletViewTest, TheDaysFirstChatIsCountedPerPeerPerLoginUserAndOnlyTodayIsKept)
{
    using Strip = SendFlowerChatInletView;
    EXPECT_TRUE(Strip::isFirstOpenChatViewCurrentDayForPerson(200002));
    EXPECT_FALSE(Strip::isFirstOpenChatViewCurrentDayForPerson(200002)) << "the same peer twice in a day";
    EXPECT_TRUE(Strip::isFirstOpenChatViewCurrentDayForPerson(200003));
    CurUserInfo::instance().setQwUid(3000099);
    EXPECT_TRUE(Strip::isFirstOpenChatViewCurrentDayForPerson(200002)) << "another login user on the same device";
    CurUserInfo::instance().setQwUid(BackpackRequestRecorder::kMe);
    EXPECT_FALSE(Strip::isFirstOpenChatViewCurrentDayForPerson(200003));

    clock->setWallTime(QDateTime(QDate(2026, 12, 21), QTime(8, 0)));
    EXPECT_TRUE(Strip::isFirstOpenChatViewCurrentDayForPerson(200002)) << "the next day";
    const QVariantMap mine = platform::UserDefaults::standardUserDefaults()
                                 .objectForKey(Strip::kOpenChatViewRecordKey)
                                 .toMap()
                                 .value(QString::number(BackpackRequestRecorder::kMe))
                                 .toMap();
    EXPECT_EQ(mine, (QVariantMap{{u"200002"_s, u"2026-12-21"_s}})) << "yesterday's openings are dropped";
}

TEST_F(SendFlowerChatInletViewTest, TheBubbleInvitesByTheSexNamesABirthdayNearAndAsksAgainAfterFlowers)
{
    struct Case {
        std::uint32_t sex;
        QString birthday;
        bool given;
        QString text;
    } const cases[] = {
        {1, QString(), false, invite(u"他"_s)},
        {2, QString(), true, u"再"_s + invite(u"她"_s)},
        {0, QString(), false, invite(u"Ta"_s)},
        {2, kTomorrowsBirthday, true, u"明天是她生日，再"_s + invite(u"她"_s)},
        {1, kTomorrowsBirthday, false, u"明天是他生日，"_s + invite(u"他"_s)},
        {5, kTomorrowsBirthday, false, u"明天是Ta生日，"_s + invite(u"Ta"_s)},
    };
    quint64 peer = 200100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        users->peers.insert(++peer, {c.sex, c.birthday});
        answerFlowerInfo(QJsonObject{{u"flower"_s, 7}, {u"issend"_s, c.given ? 1 : 0}, {u"message"_s, u""_s}});
        SendFlowerChatInletView* strip = openStrip(peer);
        EXPECT_EQ(strip->receiveFlowerCountLabel()->text(), u"7"_s);
        ASSERT_TRUE(strip->alertView());
        EXPECT_FALSE(strip->alertView()->isHidden());
        EXPECT_EQ(strip->alertView()->msgLabel()->text(), c.text);
        delete strip;
    }
    answerFlowerInfo(QJsonObject{{u"flower"_s, 7}});
    SendFlowerChatInletView* unknown = openStrip(++peer);
    ASSERT_TRUE(unknown->alertView());
    EXPECT_EQ(unknown->alertView()->msgLabel()->text(), invite(u"Ta"_s)) << "a peer without a record";
    delete unknown;

    users->peers.insert(++peer, {2, QString()});
    answerFlowerInfo(QJsonObject{{u"flower"_s, 7}, {u"message"_s, u"谢谢送我花的你"_s}});
    SendFlowerChatInletView* own = openStrip(peer);
    ASSERT_TRUE(own->alertView());
    EXPECT_EQ(own->alertView()->msgLabel()->text(), u"谢谢送我花的你"_s) << "the peer's own message";
    EXPECT_FALSE(uikittest::saveGalleryImage(u"flower_chat_strip_text.png"_s).isNull());

    SendFlowerChatInletView* again = openStrip(peer);
    EXPECT_FALSE(again->alertView()) << "the second chat of the day has no bubble";
    EXPECT_DOUBLE_EQ(again->frame().width(), SendFlowerChatInletView::kHeight) << "only the button";
}

TEST_F(SendFlowerChatInletViewTest, TheIdleTimeHidesTheStripWhileThePeersVoicePausesIt)
{
    FakeAudioDevices audio;
    const QString link = u"http://items/voice/9"_s;
    const QString wav = AudioWavFilePathByKey(md5String16(link));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(wav).absolutePath()));
    ASSERT_TRUE(wavbytes::write(wav, wavbytes::riff({}, wavbytes::tone(16000, 440))));
    users->peers.insert(200002, {2, QString()});
    answerFlowerInfo(QJsonObject{{u"flower"_s, 3}, {u"voiceurl"_s, link}});
    SendFlowerChatInletView* strip = openStrip(200002);
    ASSERT_TRUE(strip->alertView());
    ASSERT_TRUE(strip->alertView()->flowerMessage());
    EXPECT_EQ(strip->alertView()->flowerMessage()->voiceurl, link);
    EXPECT_EQ(strip->alertView()->voiceLengthLabel()->text(), u"2\""_s);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"flower_chat_strip_voice.png"_s).isNull());

    const int counted = strip->seccondCountForSendFlowerBtnTimer();
    uikittest::tapView(strip->alertView());
    EXPECT_EQ(audio.played.size(), 1);
    EXPECT_FALSE(strip->isCountingDown()) << "the peer's voice holds the countdown";
    advance(15s);
    EXPECT_EQ(events.removes, 0);
    EXPECT_EQ(strip->seccondCountForSendFlowerBtnTimer(), counted);
    uikittest::tapView(strip->alertView());
    EXPECT_TRUE(strip->isCountingDown()) << "stopping the voice resumes it";

    advance(std::chrono::seconds(SendFlowerChatInletView::kIdleSeconds - 1 - counted) - 100ms);
    EXPECT_EQ(events.removes, 0);
    advance(200ms);
    EXPECT_EQ(events.removes, 1) << "ten idle ticks";
    EXPECT_FALSE(strip->isCountingDown());
    ASSERT_TRUE(strip->alertView()) << "the bubble stays while the strip slides away";
    advance(900ms);
    EXPECT_FALSE(strip->alertView()) << "then goes for good";
    EXPECT_DOUBLE_EQ(strip->frame().width(), SendFlowerChatInletView::kHeight);
    EXPECT_DOUBLE_EQ(strip->frame().right(), 320 - 10);
}

TEST_F(SendFlowerChatInletViewTest, ASendNoticeForThePeerSetsTheCountAndAFailedLookUpRemovesTheStrip)
{
    answerFlowerInfo(QJsonObject{{u"flower"_s, 3}});
    SendFlowerChatInletView* strip = openStrip(200002);
    const int asked = int(recorder.server.requests().size());
    for (const auto& [receiver, total, shown] :
         {std::tuple{quint64(200003), 50, u"3"_s}, std::tuple{quint64(200002), 6, u"6"_s}}) {
        platform::NotificationCenter::defaultCenter().post(
            kSendFlowerNotifyPersonSendFlowerInfoUpdated,
            QVariantMap{{u"sendToId"_s, QVariant::fromValue<quint64>(receiver)}, {u"flowerReceiveNum"_s, total}});
        EXPECT_EQ(strip->receiveFlowerCountLabel()->text(), shown);
    }
    EXPECT_EQ(recorder.server.requests().size(), asked) << "no new request";

    recorder.server.route("GET", u"/flowerc/userflowerinfo"_s,
                          [](const HttpRequest&) { return HttpResponse::json(QJsonObject{{u"msg"_s, u"失败"_s}}, 500); });
    SendFlowerChatInletView* failed = openStrip(200004);
    EXPECT_FALSE(failed->superview()) << "no strip in this chat";
    delete failed;
}

TEST_F(SendFlowerChatInletViewTest, AfterTheIdleTimeOnlyAPullOfTwentyToThreeHundredPointsBringsTheStripBack)
{
    for (const auto& [distance, shows] : {std::pair{10.0, false}, std::pair{20.0, false}, std::pair{100.0, true},
                                          std::pair{300.0, true}, std::pair{400.0, false}, std::pair{-100.0, false}})
        EXPECT_EQ(SendFlowerDecorator::pullShowsStrip(distance), shows) << distance;

    answerFlowerInfo(QJsonObject{{u"flower"_s, 3}});
    auto link = std::make_shared<SendFlowerDecorator>(200002);
    auto* chatView = new UIView(window->bounds());
    window->addSubview(chatView);
    link->placeSendFlowerChatInletView(chatView);
    SendFlowerChatInletView* strip = link->sendFlowerChatInletView();
    ASSERT_TRUE(strip);
    EXPECT_DOUBLE_EQ(strip->frame().top(), gNavigationHeaderHeight + 5);
    advance(11s);
    EXPECT_TRUE(strip->isHidden());
    EXPECT_DOUBLE_EQ(strip->frame().top(), 0);

    auto* list = new UIScrollView(QRectF(0, 0, 320, 400));
    chatView->addSubview(list);
    for (qreal pulled : {10.0, 400.0, 100.0}) {
        list->setContentOffset(QPointF(0, 500));
        link->scrollViewWillBeginDragging(list);
        list->setContentOffset(QPointF(0, 500 - pulled));
        link->scrollViewDidEndDragging(list, false);
        EXPECT_EQ(strip->isHidden(), pulled != 100.0) << pulled;
    }
    EXPECT_DOUBLE_EQ(strip->frame().top(), gNavigationHeaderHeight + 5);
    EXPECT_TRUE(strip->isCountingDown()) << "a fresh countdown";
    link.reset();
    EXPECT_TRUE(uikittest::subviewsOfType<SendFlowerChatInletView>(chatView).isEmpty()) << "the strip goes with its link";
}

} // namespace
