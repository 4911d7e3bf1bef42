// Opening a chat as a user does, to its first frame: from making the one-to-one chat screen
// (as the conversation list does when a row is tapped) and showing it in a 320 x 568 window, to
// the end of the first frame that draws its rows. The registry's keyed user database holds the
// conversation's 6,000 messages (mixed texts and friend-news cards); the screen keeps the
// factory's decorators and cell handlers. The bar is absolute: 50 ms.
#include "chat/ChatScreens.h"
#include "chat/controller/ChatMsgDecorator.h"
#include "chat/controller/MessageViewController.h"

#include "message/db/MsgDao.h"

#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIImage.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

#include "platform/DispatchQueue.h"

#include "MixedChatRows.h"
#include "UserDatabases.h"
#include "WidgetsRatioMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

constexpr quint64 kMe = 3000001;
constexpr quint64 kPeer = 3000002;
constexpr int kStoredMessages = 6000;
constexpr auto kFrameLimit = std::chrono::seconds(10);

// The current user's databases with the stored conversation. Made once.
class StoredConversation {
public:
    StoredConversation()
    {
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        initialUIScreenParam();
        ChatMsgDecorator::setFriendCheck([](quint64) { return true; });
        ChatMsgDecorator::setFriendNewsSource([](quint64, quint64) { return std::optional<QVariantMap>(); });
        CurUserInfo::instance().setQwUid(kMe);
        ok = benchsupport::setUpUserDatabases(m_dir.path(), kMe);
        if (!ok)
            return;
        QList<ChatMsgPtr> messages;
        for (int i = 0; i < kStoredMessages; ++i)
            messages.append(benchchat::mixedChatMessage(i, kMe, kPeer));
        ok = MsgDao::instance().saveReceivedChatMsgs(messages, {});
    }

    bool ok = false;

private:
    QTemporaryDir m_dir;
};

StoredConversation& conversation()
{
    static auto* made = new StoredConversation;
    return *made;
}

// Ends `loop` once a frame has drawn the screen's rows: the first paint inside its table while it
// holds rows and shows their cells marks a frame in progress; the block queued then runs once that
// frame is done. `cellsDrawn` is how many cells that frame showed.
class FirstRowsFrame final : public QObject {
public:
    FirstRowsFrame(MessageViewController& screen, QEventLoop& loop)
        : m_screen(screen)
        , m_loop(loop)
    {
        qApp->installEventFilter(this);
    }
    ~FirstRowsFrame() override { qApp->removeEventFilter(this); }

    int cellsDrawn = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_seen || event->type() != QEvent::Paint || m_screen.arrChatMsg().isEmpty())
            return false;
        UITableView* table = m_screen.tableView();
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!table || !widget || (widget != table && !table->isAncestorOf(widget)))
            return false;
        cellsDrawn = int(table->visibleCells().size());
        if (cellsDrawn == 0)
            return false;
        m_seen = true;
        QTimer::singleShot(0, &m_loop, [this] { m_loop.quit(); });
        return false;
    }

private:
    MessageViewController& m_screen;
    QEventLoop& m_loop;
    bool m_seen = false;
};

// Runs the main thread until the blocks the closed screen queued (its reads and writes) have ended.
void drainCountedWork()
{
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&loop] {
        if (pendingDispatchCount() == 0)
            loop.quit();
    });
    tick.start(1);
    loop.exec();
}

void BM_OpenChatToFirstFrame(benchmark::State& state)
{
    if (!conversation().ok) {
        state.SkipWithError("the user database could not be set up");
        return;
    }
    UIWindow window(QRectF(0, 0, 320, 568));
    window.makeKeyAndVisible();
    int cellsDrawn = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto* screen = static_cast<MessageViewController*>(ChatScreens().createChatController(kPeer, 0));
        QEventLoop loop;
        FirstRowsFrame frame(*screen, loop);
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
        limit.start(kFrameLimit);
        window.setRootViewController(screen);
        const bool drawn = loop.exec() == 0;
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!drawn) {
            state.SkipWithError("no frame drew the chat's rows");
            break;
        }
        cellsDrawn = frame.cellsDrawn;
        window.setRootViewController(nullptr);
        drainCountedWork();
    }
    state.counters["cells_drawn"] = cellsDrawn;
}
BENCHMARK(BM_OpenChatToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(argc, argv, {}, [] {
        if (conversation().ok)
            DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    });
}
