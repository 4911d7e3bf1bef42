#pragma once

// A fixture for the chat screens: the UIKit test window and clock, the layout metrics as at
// launch, the built resources, Shanghai time, and the current user's databases (ChatFixtureDatabase).
#include "ChatFixtureDatabase.h"
#include "UIKitTestSupport.h"

#include "chat/ChatScreens.h"
#include "chat/controller/CellHandler.h"
#include "chat/controller/ChatMsgDecorator.h"
#include "chat/controller/MessageViewController.h"

#include "message/sound/SoundPlayer.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/event/UiNotification.h"

#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"

#include <QTimeZone>

#include <ctime>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <vector>

namespace chattest {

// A link at the end of a chain that records what reaches it.
class RecordingDecorator : public MessageDecorator {
public:
    void didBeginLoadData() override { ++began; }
    void didEndLoadData() override { ++ended; }
    void viewDidLoad() override { ++loaded; }
    void scrollViewWillBeginDragging(UIScrollView*) override { ++dragged; }
    int dragged = 0;
    int began = 0;
    int ended = 0;
    int loaded = 0;
};

// Sounds (the recording overlay's, a new message's) that play nowhere and end at once.
class SilentSoundPlayer final : public SoundPlayer {
public:
    void play(const QString&, std::function<void()> finished) override { finished(); }
    void vibrate() override {}
};

// The toasts shown, in order, in place of the overlay (installed with
// ProgressHUDExt::registerInstance).
class RecordingToasts final : public ProgressHUDExt {
public:
    QStringList texts; // main thread

protected:
    void presentTextToast(bool, const QString& text) override { texts << text; }
};

// A handler that answers every message with a fixed height and records selections.
class FixedHeightHandler : public CellHandler {
public:
    explicit FixedHeightHandler(MessageViewController* screen, double height = 50)
        : CellHandler(screen, nullptr)
        , m_height(height)
    {
    }
    double cellHeightForMessage(const MsgBasePtr&) override { return m_height; }
    void didSelectRow(const MsgDisplayItem& row) override { selected.append(row); }
    QList<MsgDisplayItem> selected;

private:
    double m_height;
};

// What the chat screens need of the process beside a window, while it lives: Shanghai time, the
// built resources as the bundle and image folders, the layout metrics as at launch; peers are
// friends (so no note joins the rows) and have no news unless a test says otherwise.
class ChatScreenEnvironment {
public:
    ChatScreenEnvironment()
    {
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        initialUIScreenParam();
        ChatMsgDecorator::setFriendCheck([](quint64) { return true; });
        ChatMsgDecorator::setFriendNewsSource([](quint64, quint64) { return std::optional<QVariantMap>(); });
    }
    ~ChatScreenEnvironment()
    {
        ChatMsgDecorator::setFriendCheck({});
        ChatMsgDecorator::setFriendNewsSource({});
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
    }
    ChatScreenEnvironment(const ChatScreenEnvironment&) = delete;
    ChatScreenEnvironment& operator=(const ChatScreenEnvironment&) = delete;
};

// Records the conversation-row events a chat screen posts (the codes given), from any thread.
class RowEventRecorder {
public:
    explicit RowEventRecorder(std::initializer_list<std::uint32_t> codes)
    {
        for (const std::uint32_t code : codes) {
            m_tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                QString::number(code), [this, code](const platform::Notification& notification) {
                    const UiNotification* event = UiNotification::from(notification);
                    std::lock_guard lock(m_mutex);
                    m_events.append({code, event ? event->exData().value<MsgBasePtr>() : nullptr});
                }));
        }
    }
    QList<std::pair<std::uint32_t, MsgBasePtr>> events()
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    std::mutex m_mutex;
    QList<std::pair<std::uint32_t, MsgBasePtr>> m_events; // guarded by m_mutex
    std::vector<platform::ObserverToken> m_tokens;
};

// Makes the handler chain of a screen just made; an empty maker keeps the factory's chain.
using HandlerMaker = std::function<std::unique_ptr<CellHandler>(MessageViewController*)>;

// Shows a chat screen just made as the window's root, with a recording link at the end of its
// decorator chain (`recording`, owned by the chain) and the handlers made by `handlers`; waits
// for the first load to end. With `navigation` the screen is the root of a navigation controller
// without a bar (the window's root, returned there), as when the list pushes it.
inline MessageViewController* showChatScreen(UIWindow& window, MessageViewController* screen, RecordingDecorator*& recording,
                                             const HandlerMaker& handlers = {},
                                             UINavigationController** navigation = nullptr)
{
    auto recorder = std::make_shared<RecordingDecorator>();
    recording = recorder.get();
    MessageDecorator* last = screen->imDecoratorController();
    while (last->previousDecorator())
        last = last->previousDecorator();
    last->setPreviousDecorator(recorder);
    if (handlers)
        screen->setCellHandler(handlers(screen));
    if (navigation) {
        *navigation = new UINavigationController(screen);
        (*navigation)->setNavigationBarHidden(true, false);
        window.setRootViewController(*navigation);
    } else {
        window.setRootViewController(screen);
    }
    EXPECT_TRUE(testsupport::waitUntil([&] { return recording->ended > 0; }));
    return screen;
}

// Opens the one-to-one chat with the peer as showChatScreen() does, with `pageSize` as its page
// size when given.
inline MessageViewController* openChatScreen(UIWindow& window, quint64 peer, RecordingDecorator*& recording,
                                             const HandlerMaker& handlers = {}, qint64 pageSize = 0,
                                             UINavigationController** navigation = nullptr)
{
    auto* screen = static_cast<MessageViewController*>(ChatScreens().createChatController(peer, 0));
    if (pageSize)
        static_cast<ChatMsgDecorator*>(screen->imDecoratorController())->setPageMessageCount(pageSize);
    return showChatScreen(window, screen, recording, handlers, navigation);
}

// The records the screen shows (its time rows left out), oldest first.
inline QList<MsgBasePtr> shownRecords(MessageViewController& screen)
{
    QList<MsgBasePtr> shown;
    for (const MsgDisplayItem& row : screen.arrChatMsg())
        if (const auto* message = std::get_if<MsgBasePtr>(&row))
            shown.append(*message);
    return shown;
}

// Releases the window's screen; the loads and writes it queued finish before the databases
// close (blocks waiting on the virtual clock never will, hence the bound).
inline void closeChatScreen(UIWindow& window)
{
    window.setRootViewController(nullptr);
    testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, std::chrono::seconds(2));
}

class ChatScreenTest : public uikittest::UIKitTest {
protected:
    static constexpr quint64 kMe = ChatFixtureDatabase::kMe;
    static constexpr quint64 kPeer = ChatFixtureDatabase::kPeer;

    void SetUp() override
    {
        UIKitTest::SetUp();
        environment.emplace();
        ASSERT_TRUE(db.open());
    }
    void TearDown() override
    {
        closeChatScreen(*window);
        screen = nullptr;
        environment.reset();
        UIKitTest::TearDown();
    }

    // The epoch second of a Shanghai wall time on 5 Jan 2026.
    static quint32 at(int hour, int minute = 0, int second = 0)
    {
        return quint32(QDateTime(QDate(2026, 1, 5), QTime(hour, minute, second), QTimeZone("Asia/Shanghai")).toSecsSinceEpoch());
    }

    // Opens the one-to-one chat with the peer, a recording link at the end of its chain and the
    // given handler chain, and waits for the first load to end.
    ChatMsgDecorator* openChat(std::unique_ptr<CellHandler> handlers = nullptr, qint64 pageSize = 0)
    {
        HandlerMaker maker;
        if (handlers)
            maker = [&handlers](MessageViewController*) { return std::move(handlers); };
        else if (!keepFactoryRows)
            maker = [](MessageViewController* made) { return std::make_unique<FixedHeightHandler>(made); };
        screen = openChatScreen(*window, kPeer, recording, maker, pageSize);
        return static_cast<ChatMsgDecorator*>(screen->imDecoratorController());
    }

    // The records the screen shows, in order.
    QList<MsgBasePtr> shownMessages() const { return shownRecords(*screen); }
    // The screen's own record of the message (the same record, or the one stored with its id).
    MsgBasePtr shown(const MsgBasePtr& message) const
    {
        for (const MsgBasePtr& record : shownMessages())
            if (record == message || (message->dbId && record->dbId == message->dbId))
                return record;
        return nullptr;
    }
    bool shows(const MsgBasePtr& message) const { return shown(message) != nullptr; }

    // A sandbox of the case's own, so the standard defaults a screen writes do not reach the next
    // case run in the same process.
    testsupport::TempSandbox sandbox;
    std::optional<ChatScreenEnvironment> environment;
    ChatFixtureDatabase db;
    // openChat() keeps the factory's handler chain (real rows) instead of fixed-height rows.
    bool keepFactoryRows = false;
    MessageViewController* screen = nullptr; // owned by the window
    RecordingDecorator* recording = nullptr;   // owned by the chain
};

} // namespace chattest
