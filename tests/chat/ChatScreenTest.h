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

#include "testsupport/Wait.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"

#include <QTimeZone>

#include <ctime>
#include <functional>
#include <optional>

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
        UIImage::setSearchPaths({QStringLiteral(TOVANE_RESOURCES_DIR "/images"), QStringLiteral(TOVANE_RESOURCES_DIR)});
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

// Makes the handler chain of a screen just made; an empty maker keeps the factory's chain.
using HandlerMaker = std::function<std::unique_ptr<CellHandler>(MessageViewController*)>;

// Opens the one-to-one chat with the peer as the window's root, with a recording link at the end
// of its decorator chain (`recording`, owned by the chain) and, with `pageSize`, that page size;
// waits for the first load to end. With `navigation` the screen is the root of a navigation
// controller without a bar (the window's root, returned there), as when the list pushes it.
inline MessageViewController* openChatScreen(UIWindow& window, quint64 peer, RecordingDecorator*& recording,
                                             const HandlerMaker& handlers = {}, qint64 pageSize = 0,
                                             UINavigationController** navigation = nullptr)
{
    auto* screen = static_cast<MessageViewController*>(ChatScreens().createChatController(peer, 0));
    auto* head = static_cast<ChatMsgDecorator*>(screen->imDecoratorController());
    if (pageSize)
        head->setPageMessageCount(pageSize);
    auto recorder = std::make_shared<RecordingDecorator>();
    recording = recorder.get();
    MessageDecorator* last = head;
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

    std::optional<ChatScreenEnvironment> environment;
    ChatFixtureDatabase db;
    // openChat() keeps the factory's handler chain (real rows) instead of fixed-height rows.
    bool keepFactoryRows = false;
    MessageViewController* screen = nullptr; // owned by the window
    RecordingDecorator* recording = nullptr;   // owned by the chain
};

} // namespace chattest
