// Voice rows: the bubble's length and label by duration, the unread dot, one player at a time
// with the automatic continuation, the proximity sensor and the output banner, everything that
// stops playback, and the row's state table and menus; on the fake audio devices.
#include "ChatMediaTest.h"

#include "chat/controller/AudioCellHandler.h"
#include "chat/controller/ChatInputDecorator.h"
#include "chat/view/AudioPlayerModelView.h"
#include "chat/view/ChatAudioContentView.h"
#include "chat/view/ChatContentView.h"

#include "richtext/input/InputCustomToolPanel.h"

#include "testsupport/FakeApplicationLifecycle.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIMenuController.h"
#include "uikit/UINavigationController.h"

#include "platform/UserDefaults.h"

using namespace chattest;

namespace {

class VoiceRowsTest : public ChatMediaTest {
protected:
    void TearDown() override
    {
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(AudioPlayerModelView::kAudioPlayerModelKey);
        ChatMediaTest::TearDown();
    }

    AudioCellHandler* audioHandler() const
    {
        for (CellHandler* handler = screen->cellHandler(); handler; handler = handler->successor())
            if (auto* audio = dynamic_cast<AudioCellHandler*>(handler))
                return audio;
        return nullptr;
    }
    void tapVoice(quint64 dbId)
    {
        ChatAudioCell* cell = cellOf<ChatAudioCell>(dbId);
        ASSERT_TRUE(cell);
        uikittest::tapView(cell->playAudioButton());
        settle();
    }
    bool unreadDotShown(quint64 dbId) const
    {
        ChatAudioCell* cell = cellOf<ChatAudioCell>(dbId);
        return cell && cell->chatContentView()->hasUnreadView() && !cell->chatContentView()->unreadView()->isHidden();
    }
    AudioPlayerModelView* banner() const { return screen->audioPlayerModelView(); }
};

TEST_F(VoiceRowsTest, TheBubbleGrowsWithTheDurationAndTheLabelShowsWholeSeconds)
{
    struct Case {
        double durationMs;
        double bubble;
        QString label;
    };
    const Case cases[] = {
        {0, 50, QStringLiteral("0″")},
        {1000, 50 + 64.0 / 15, QStringLiteral("1″")},
        {14001, 114, QStringLiteral("15″")},
        {15000, 114, QStringLiteral("15″")},
        {120000, 210, QStringLiteral("120″")},
        {300000, 210, QStringLiteral("120″")},
    };
    QList<ChatMsgPtr> voices;
    for (const Case& row : cases)
        voices.append(addVoice(QStringLiteral("len%1").arg(voices.size()), row.durationMs, at(9) + quint32(voices.size()), true));
    openChat();
    settle();
    for (qsizetype i = 0; i < voices.size(); ++i) {
        SCOPED_TRACE(cases[i].durationMs);
        EXPECT_NEAR(ChatAudioCell::calculateBubleLength(ChatAudioCell::shownSeconds(cases[i].durationMs)), cases[i].bubble, 1e-9);
        screen->tableView()->scrollToRowAtIndexPath(
            NSIndexPath::indexPathForRow(int(screen->arrChatMsg().indexOf(MsgDisplayItem(shown(voices[i]->dbId)))), 0),
            UITableViewScrollPosition::Middle, false);
        ChatAudioCell* cell = cellOf<ChatAudioCell>(voices[i]->dbId);
        ASSERT_TRUE(cell);
        EXPECT_NEAR(cell->chatContentView()->longPressView()->frame().width(), cases[i].bubble, 1e-9);
        EXPECT_EQ(cell->playAudioButton()->frame().width(), cell->chatContentView()->longPressView()->frame().width());
        EXPECT_EQ(cell->durationLabel()->text(), cases[i].label);
        EXPECT_FALSE(cell->durationLabel()->isHidden());
        // Sent by me: the label ends 5 points left of the bubble.
        EXPECT_NEAR(cell->durationLabel()->frame().right(), 320 - 55 - cases[i].bubble - 5, 1e-9);
        EXPECT_EQ(screen->heightForRowAtIndexPath(screen->tableView(), screen->tableView()->indexPathForCell(cell)), 59);
    }
}

TEST_F(VoiceRowsTest, PlayingAnUnplayedMessageGoesOnWithTheNextReceivedDownloadedUnplayedOne)
{
    const ChatMsgPtr first = addVoice(QStringLiteral("first"), 3000, at(9));
    const ChatMsgPtr mine = addVoice(QStringLiteral("mine"), 3000, at(9, 1), true);
    const ChatMsgPtr played = addVoice(QStringLiteral("played"), 3000, at(9, 2), false, true);
    // Not on the device and not on the server: its download fails.
    const ChatMsgPtr missing = addVoice(QStringLiteral("missing"), 3000, at(9, 3), false, false, false);
    const ChatMsgPtr next = addVoice(QStringLiteral("next"), 3000, at(9, 4));
    openChat();
    settle();
    EXPECT_TRUE(unreadDotShown(first->dbId));
    EXPECT_FALSE(unreadDotShown(mine->dbId));
    EXPECT_FALSE(unreadDotShown(played->dbId));
    EXPECT_TRUE(unreadDotShown(next->dbId));

    tapVoice(first->dbId);
    EXPECT_EQ(devices.playing(), wavPath(QStringLiteral("first")));
    EXPECT_FALSE(unreadDotShown(first->dbId)) << "the dot goes as playback starts";
    EXPECT_TRUE(cellOf<ChatAudioCell>(first->dbId)->isAudioAnimating());
    devices.finishPlaying(true);
    settle();
    EXPECT_EQ(devices.playing(), wavPath(QStringLiteral("next"))) << "mine, the played one and the missing one are skipped";
    EXPECT_FALSE(cellOf<ChatAudioCell>(first->dbId)->isAudioAnimating());
    EXPECT_FALSE(unreadDotShown(next->dbId));
    devices.finishPlaying(true);
    settle();
    EXPECT_FALSE(devices.playerExists()) << "nothing unplayed is left";

    // Replaying a played message stops at its end.
    tapVoice(first->dbId);
    EXPECT_EQ(devices.playing(), wavPath(QStringLiteral("first")));
    devices.finishPlaying(true);
    settle();
    EXPECT_FALSE(devices.playerExists());

    // The played flags were written back: a new screen shows no dot.
    window->setRootViewController(nullptr);
    settle();
    openChat();
    settle();
    EXPECT_FALSE(unreadDotShown(first->dbId));
    EXPECT_FALSE(unreadDotShown(next->dbId));
}

TEST_F(VoiceRowsTest, ATapOnThePlayingMessageStopsItAndATapOnAnotherSwitches)
{
    const ChatMsgPtr a = addVoice(QStringLiteral("va"), 3000, at(9), false, true);
    const ChatMsgPtr b = addVoice(QStringLiteral("vb"), 3000, at(9, 1), false, true);
    openChat();
    settle();
    tapVoice(a->dbId);
    EXPECT_EQ(devices.playing(), wavPath(QStringLiteral("va")));
    tapVoice(a->dbId);
    EXPECT_FALSE(devices.playerExists());
    EXPECT_FALSE(cellOf<ChatAudioCell>(a->dbId)->isAudioAnimating());
    tapVoice(a->dbId);
    tapVoice(b->dbId);
    EXPECT_EQ(devices.playing(), wavPath(QStringLiteral("vb")));
    EXPECT_EQ(devices.played.size(), 3);
    EXPECT_FALSE(cellOf<ChatAudioCell>(a->dbId)->isAudioAnimating());
    EXPECT_TRUE(cellOf<ChatAudioCell>(b->dbId)->isAudioAnimating());
    EXPECT_EQ(audioHandler()->playMsg(), shown(b->dbId));
}

TEST_F(VoiceRowsTest, WithoutAnOutputATapSaysSoAndTheBubbleStaysIdleAndUnplayed)
{
    const auto toasts = std::make_shared<RecordingToasts>();
    ProgressHUDExt::registerInstance(toasts);
    devices.output = false;
    const ChatMsgPtr voice = addVoice(QStringLiteral("nooutput"), 3000, at(9));
    openChat();
    settle();
    tapVoice(voice->dbId);
    EXPECT_EQ(toasts->texts, QStringList{QStringLiteral("没有找到可用的播放设备")});
    EXPECT_FALSE(devices.playerExists());
    EXPECT_FALSE(audioHandler()->playMsg());
    EXPECT_FALSE(cellOf<ChatAudioCell>(voice->dbId)->isAudioAnimating());
    EXPECT_TRUE(unreadDotShown(voice->dbId)) << "not heard, so still unplayed";

    // With an output the same tap plays.
    devices.output = true;
    tapVoice(voice->dbId);
    EXPECT_EQ(devices.playing(), wavPath(QStringLiteral("nooutput")));
    EXPECT_TRUE(cellOf<ChatAudioCell>(voice->dbId)->isAudioAnimating());
    EXPECT_EQ(toasts->texts.size(), 1);
    ProgressHUDExt::registerInstance(nullptr);
}

TEST_F(VoiceRowsTest, TheProximitySensorMovesTheSoundAndTheBannerShowsForThreeSeconds)
{
    FakeProximitySensor sensor;
    const ChatMsgPtr a = addVoice(QStringLiteral("prox"), 30000, at(9), false, true);
    openChat();
    settle();
    EXPECT_FALSE(sensor.isMonitoringEnabled()) << "monitoring only while a message plays";
    EXPECT_TRUE(banner()->isHidden());

    tapVoice(a->dbId);
    EXPECT_TRUE(sensor.isMonitoringEnabled());
    EXPECT_EQ(session.category(), AudioSession::Category::Playback) << "the loudspeaker when nothing is stored";
    EXPECT_TRUE(banner()->isHidden());
    sensor.holdToEar(true);
    EXPECT_EQ(session.category(), AudioSession::Category::PlayAndRecord);
    sensor.holdToEar(false);
    EXPECT_EQ(session.category(), AudioSession::Category::Playback);
    EXPECT_FALSE(banner()->isHidden());
    EXPECT_EQ(banner()->alpha(), 1);
    EXPECT_EQ(banner()->msgLabel()->text(), QStringLiteral("已从听筒切换为扬声器播放"));
    advance(std::chrono::milliseconds(2900));
    EXPECT_EQ(banner()->alpha(), 1);
    advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(banner()->alpha(), 0) << "faded out 3 s after it showed";
    EXPECT_FALSE(banner()->isHidden()) << "it stays in place, transparent";

    // With the earpiece chosen every start says so, and taking the phone away keeps it.
    tapVoice(a->dbId);
    EXPECT_FALSE(sensor.isMonitoringEnabled());
    platform::UserDefaults::standardUserDefaults().setObject(AudioPlayerModelView::kEarpieceCategory,
                                                             AudioPlayerModelView::kAudioPlayerModelKey);
    tapVoice(a->dbId);
    EXPECT_EQ(session.category(), AudioSession::Category::PlayAndRecord);
    EXPECT_EQ(banner()->alpha(), 1);
    EXPECT_EQ(banner()->msgLabel()->text(), QStringLiteral("当前为听筒播放模式"));
    sensor.holdToEar(true);
    sensor.holdToEar(false);
    EXPECT_EQ(session.category(), AudioSession::Category::PlayAndRecord);
    EXPECT_EQ(banner()->msgLabel()->text(), QStringLiteral("当前为听筒播放模式"));
}

TEST_F(VoiceRowsTest, WithoutASensorNothingWatchesProximity)
{
    FakeProximitySensor sensor(false);
    const ChatMsgPtr a = addVoice(QStringLiteral("nosensor"), 3000, at(9), false, true);
    openChat();
    settle();
    tapVoice(a->dbId);
    EXPECT_EQ(devices.playing(), wavPath(QStringLiteral("nosensor")));
    EXPECT_FALSE(sensor.isMonitoringEnabled());
    EXPECT_EQ(session.category(), AudioSession::Category::Playback);
}

TEST_F(VoiceRowsTest, PlaybackStopsInTheBackgroundOnRecordingLongPressInterruptionAndLeaving)
{
    const ChatMsgPtr a = addVoice(QStringLiteral("stopme"), 30000, at(9), false, true);
    testsupport::FakeApplicationLifecycle lifecycle;
    auto* root = new UIViewController();
    auto* navigation = new UINavigationController(root);
    struct Case {
        const char* name;
        std::function<void()> stop;
    };
    const Case cases[] = {
        {"background", [&] { lifecycle.setApplicationState(platform::ApplicationState::Background); }},
        {"recording",
         [&] {
             MessageDecorator* link = screen->imDecoratorController();
             while (link && !dynamic_cast<ChatInputDecorator*>(link))
                 link = link->previousDecorator();
             ASSERT_TRUE(link);
             InputCustomToolPanel* bar = static_cast<ChatInputDecorator*>(link)->customToolPanel();
             bar->actionBeginRecord();
             EXPECT_FALSE(devices.playerExists()) << "stopped as the recording starts";
             // Released outside: the recording is dropped.
             bar->actionDragOutsideRecord();
             bar->actionEndRecord();
         }},
        {"long press",
         [&] {
             UIView* bubble = cellOf<ChatAudioCell>(a->dbId)->chatContentView()->longPressView();
             const QPointF point = bubble->convertPointToView(bubble->bounds().center(), nullptr);
             uikittest::touchDown(point);
             advance(std::chrono::milliseconds(600));
             uikittest::touchUp(point);
         }},
        {"interruption", [&] { session.interrupt(AudioSession::kInterruptionBegan); }},
    };
    openChat();
    window->setRootViewController(navigation);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        lifecycle.setApplicationState(platform::ApplicationState::Active);
        UIMenuController::sharedMenuController().setMenuVisible(false); // the long press's menu
        if (navigation->topViewController() != screen)
            navigation->pushViewController(screen, false);
        settle();
        tapVoice(a->dbId);
        ASSERT_TRUE(devices.playerExists());
        ChatAudioCell* cell = cellOf<ChatAudioCell>(a->dbId);
        ASSERT_TRUE(cell && cell->isAudioAnimating());
        row.stop();
        settle();
        EXPECT_FALSE(devices.playerExists());
        EXPECT_FALSE(audioHandler()->playMsg());
        EXPECT_FALSE(cell->isAudioAnimating());
    }
    // Leaving: the popped screen (and with it the cell) is gone afterwards.
    UIMenuController::sharedMenuController().setMenuVisible(false);
    tapVoice(a->dbId);
    ASSERT_TRUE(devices.playerExists());
    navigation->popViewControllerAnimated(false);
    EXPECT_FALSE(devices.playerExists());
    screen = nullptr;
    settle();
}

TEST_F(VoiceRowsTest, TheRowShowsItsStatesAndOffersTheMenuOfEach)
{
    struct Case {
        const char* name;
        bool fromMe;
        qint32 sendStatus;
        bool downloaded;
        bool symbol, progress, duration, download, reacts;
        quint64 mask;
    };
    const Case cases[] = {
        {"mine, sent", true, MsgBase::Sent, true, true, false, true, false, true, 160},
        {"mine, sending", true, MsgBase::Sent, true, true, true, false, false, true, 32},
        {"mine, failed", true, MsgBase::Failed, true, true, false, false, false, true, 32},
        {"received, downloaded", false, MsgBase::Sent, true, true, false, true, false, true, 160},
    };
    QList<ChatMsgPtr> messages;
    for (const Case& row : cases)
        messages.append(addVoice(QStringLiteral("state%1").arg(messages.size()), 4000, at(9) + quint32(messages.size()),
                                 row.fromMe, true, row.downloaded, row.sendStatus));
    openChat();
    settle();
    // A message stored as sending turns failed as the screen opens (nothing sends it any more):
    // this one starts sending now.
    shown(messages[1]->dbId)->setSendStatus(MsgBase::Sending);
    settle();
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const Case& row = cases[i];
        SCOPED_TRACE(row.name);
        ChatAudioCell* cell = cellOf<ChatAudioCell>(messages[i]->dbId);
        ASSERT_TRUE(cell);
        EXPECT_EQ(!cell->audioContentView()->isHidden(), row.symbol);
        EXPECT_EQ(!cell->progressLabel()->isHidden(), row.progress);
        EXPECT_EQ(!cell->durationLabel()->isHidden(), row.duration);
        EXPECT_EQ(!cell->downloadButton()->isHidden(), row.download);
        EXPECT_EQ(cell->chatContentView()->longPressView()->isUserInteractionEnabled(), row.reacts);
        EXPECT_TRUE(cell->chatContentView()->rotateImageView()->isHidden()) << "voice rows never spin";
        EXPECT_EQ(cell->menuTypeMask(), row.mask);
    }
    // A sending message shows its upload's percentage, kept within 0 and 100; once sent, its
    // duration.
    const auto sending = std::dynamic_pointer_cast<MessageContentAudio>(shown(messages[1]->dbId)->content);
    for (const auto& [fraction, text] : {std::pair{0.42, "42%"}, std::pair{1.5, "100%"}, std::pair{-1.0, "0%"}}) {
        sending->progress.setValue(fraction);
        settle(std::chrono::milliseconds(50));
        EXPECT_EQ(cellOf<ChatAudioCell>(messages[1]->dbId)->progressLabel()->text(), QString::fromLatin1(text));
    }
    shown(messages[1]->dbId)->setSendStatus(MsgBase::Sent);
    settle();
    ChatAudioCell* sent = cellOf<ChatAudioCell>(messages[1]->dbId);
    EXPECT_FALSE(sent->durationLabel()->isHidden());
    EXPECT_TRUE(sent->progressLabel()->isHidden());
    EXPECT_EQ(sent->menuTypeMask(), 160u);
}

TEST_F(VoiceRowsTest, AFailedDownloadShowsTheDownloadButtonWhichTriesAgain)
{
    // The demo voice is on the server; its first download is answered 404.
    script(QStringLiteral("/ofs/down.php"), 404, QJsonObject{{QStringLiteral("msg"), QStringLiteral("文件不存在")}});
    const ChatMsgPtr voice = addVoice(kDemoVoiceKey, 3000, at(9), false, false, false);
    openChat();
    ASSERT_TRUE(waitAdvancing([&] {
        ChatAudioCell* cell = cellOf<ChatAudioCell>(voice->dbId);
        return cell && !cell->downloadButton()->isHidden();
    }));
    ChatAudioCell* cell = cellOf<ChatAudioCell>(voice->dbId);
    EXPECT_TRUE(cell->audioContentView()->isHidden());
    EXPECT_FALSE(cell->chatContentView()->longPressView()->isUserInteractionEnabled()) << "nothing to play yet";
    EXPECT_FALSE(unreadDotShown(voice->dbId));

    uikittest::tapView(cell->downloadButton());
    ASSERT_TRUE(waitAdvancing([&] { return unreadDotShown(voice->dbId); }));
    cell = cellOf<ChatAudioCell>(voice->dbId);
    EXPECT_TRUE(cell->downloadButton()->isHidden());
    EXPECT_FALSE(cell->durationLabel()->isHidden());
    EXPECT_TRUE(QFileInfo(wavPath(kDemoVoiceKey)).isFile());
    tapVoice(voice->dbId);
    EXPECT_EQ(devices.playing(), wavPath(kDemoVoiceKey));
}

} // namespace

namespace {

TEST_F(VoiceRowsTest, TheRoundProgressViewRingsThePlayedShareThenGivesWay)
{
    auto* view = new ChatAudioContentView(QRectF(10, 100, 40, 40));
    window->addSubview(view);
    struct Case {
        double fraction;
        qint64 percent;
    };
    for (const Case& row : {Case{0.257, 25}, Case{0.999, 99}, Case{0.5, 50}}) {
        view->updatePlayerPercent(row.fraction);
        EXPECT_EQ(view->percent(), row.percent) << row.fraction;
    }
    // Half played: the ring covers the right half only (clockwise from the top).
    const QImage half = view->grab().toImage();
    const double scale = half.devicePixelRatio();
    auto ringAt = [&](const QImage& image, double x, double y) {
        return uikittest::sameColor(image.pixelColor(int(x * scale), int(y * scale)), ChatAudioContentView::kRingColor, 40);
    };
    // The ring's radius is (40 - 4) / 2 - 2 = 16 around (20, 20).
    EXPECT_TRUE(ringAt(half, 36, 20));
    EXPECT_FALSE(ringAt(half, 4, 20));
    view->updatePlayerPercent(1.0);
    EXPECT_EQ(view->percent(), 100);
    EXPECT_TRUE(ringAt(view->grab().toImage(), 4, 20));
    advance(std::chrono::milliseconds(150));
    EXPECT_EQ(view->percent(), 101);
    EXPECT_FALSE(ringAt(view->grab().toImage(), 36, 20)) << "the plain symbol replaced the ring";
    delete view;
}

} // namespace
