#include "ChatScreenTest.h"

#include "message/ChatPasteboard.h"
#include "message/db/MsgDao.h"

#include "foundation/dispatch/GlobalSerialQueue.h"

#include "testsupport/FakeServices.h"

#include "uikit/UIImageView.h"

#include "platform/UserDefaults.h"

#include <mutex>

using namespace chattest;

namespace {

// Records the conversation-row upkeep that the delete path sends from its background queue.
class RecentRecorder : public MessageDecorator {
public:
    void notifyRecentChange(const MsgBasePtr& newest) override
    {
        std::lock_guard lock(mutex);
        changed.append(newest);
    }
    void checkRecentLastMessage(const MsgBasePtr& deleted) override
    {
        std::lock_guard lock(mutex);
        checked.append(deleted);
    }
    qsizetype calls()
    {
        std::lock_guard lock(mutex);
        return changed.size() + checked.size();
    }
    std::mutex mutex;
    QList<MsgBasePtr> changed; // guarded by mutex
    QList<MsgBasePtr> checked; // guarded by mutex
};

class CellHandlerTest : public ChatScreenTest {
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        openChat();
        auto recorder = std::make_shared<RecentRecorder>();
        recent = recorder.get();
        MessageDecorator* last = screen->imDecoratorController();
        while (last->previousDecorator())
            last = last->previousDecorator();
        last->setPreviousDecorator(recorder);
        handler = screen->cellHandler();
    }

    void show(const MsgDisplayList& rows)
    {
        screen->arrChatMsg() = rows;
        screen->tableView()->reloadData();
    }

    bool stored(const MsgBasePtr& message) const { return MsgDao::instance().msgFor(message->dbId) != nullptr; }

    testsupport::FakeServices services;
    RecentRecorder* recent = nullptr; // owned by the chain
    CellHandler* handler = nullptr;   // owned by the screen
};

QString kind(const MsgDisplayItem& row)
{
    if (std::holds_alternative<QString>(row))
        return QStringLiteral("time");
    return std::get<MsgBasePtr>(row)->text;
}

} // namespace

TEST_F(CellHandlerTest, DeleteTakesTheTimeRowOnlyWhenNothingOfItsRunIsLeftAndKeepsTheConversationRow)
{
    const QString T = QStringLiteral("time");
    struct Case {
        const char* name;
        const char* rows;   // "time" or a message text, comma-separated; the one to delete is "x"
        const char* after;
        const char* upkeep; // "changed:<text>", "checked" or "none"
    };
    const Case cases[] = {
        {"the only message takes its time row", "time,x", "", "checked"},
        {"a followed message keeps its time row", "time,x,b", "time,b", "none"},
        {"the newest message hands over to the one before", "time,a,time,x", "time,a", "changed:a"},
        {"a message above index 0 is tested by kind", "typing,x", "typing", "changed:typing"},
        {"a friend-dynamic notice never changes the conversation row", "time,a,time,x:dynamic", "time,a", "none"},
    };
    auto split = [](const char* list) {
        return QString::fromUtf8(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
    };
    quint32 time = at(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MsgDisplayList rows;
        MsgBasePtr target;
        for (const QString& row : split(c.rows)) {
            if (row == T) {
                rows.append(MsgBaseUtil::timeRowText(time));
                continue;
            }
            // Another peer's messages, so the open chat does not append them itself.
            const ChatMsgPtr message = db.addChat(row.section(QLatin1Char(':'), 0, 0), time += 60, false, kPeer + 100);
            if (row.endsWith(QStringLiteral(":dynamic")))
                message->subType = 11;
            if (message->text == QStringLiteral("x"))
                target = message;
            rows.append(MsgBasePtr(message));
        }
        show(rows);
        {
            std::lock_guard lock(recent->mutex);
            recent->changed.clear();
            recent->checked.clear();
        }
        handler->menuItemDelete(target);
        QStringList after;
        for (const MsgDisplayItem& row : screen->arrChatMsg())
            after.append(kind(row));
        EXPECT_EQ(after, split(c.after));
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), screen->arrChatMsg().size());
        ASSERT_TRUE(testsupport::waitUntil([&] { return !stored(target); }));
        const QString upkeep = QString::fromLatin1(c.upkeep);
        if (upkeep == QStringLiteral("none")) {
            testsupport::spinFor(std::chrono::milliseconds(50));
            EXPECT_EQ(recent->calls(), 0);
        } else {
            ASSERT_TRUE(testsupport::waitUntil([&] { return recent->calls() == 1; }));
            std::lock_guard lock(recent->mutex);
            if (upkeep == QStringLiteral("checked")) {
                ASSERT_EQ(recent->checked.size(), 1);
                EXPECT_EQ(recent->checked.first(), target);
            } else {
                ASSERT_EQ(recent->changed.size(), 1);
                EXPECT_EQ(recent->changed.first()->text, upkeep.mid(8));
            }
        }
    }
}

TEST_F(CellHandlerTest, ResendTakesTheRowAwayAndBringsItBackAtTheEndDeletingTheOldRowOnlyThen)
{
    db.addChat(QStringLiteral("before"), at(9));
    const ChatMsgPtr failed = db.addChat(QStringLiteral("again"), at(9, 1), true, kPeer, MsgBase::Failed);
    const quint64 oldRow = failed->dbId;
    auto shownAt = [&](const ChatMsgPtr& message) -> qsizetype {
        for (qsizetype i = 0; i < screen->arrChatMsg().size(); ++i)
            if (const auto* m = std::get_if<MsgBasePtr>(&screen->arrChatMsg()[i]); m && *m == message)
                return i;
        return -1;
    };
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownAt(failed) >= 0; }));
    const qsizetype rowsBefore = screen->arrChatMsg().size();
    handler->resendMessage(failed);
    EXPECT_EQ(shownAt(failed), -1);
    EXPECT_EQ(screen->arrChatMsg().size(), rowsBefore - 1);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), screen->arrChatMsg().size());

    advance(std::chrono::milliseconds(350));
    EXPECT_TRUE(MsgDao::instance().msgFor(oldRow)) << "the failed row stays until the new one is stored";
    advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(testsupport::waitUntil([&] { return failed->sendStatus() == MsgBase::Sending; }));
    // The block that set it schedules the pause on the clock right after: let it finish first,
    // or the pause would start after the clock has moved.
    global_serial_queue()->sync([] {});
    advance(MsgBase::kResendPause);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownAt(failed) == screen->arrChatMsg().size() - 1; }));
    EXPECT_NE(failed->dbId, oldRow);
    EXPECT_FALSE(MsgDao::instance().msgFor(oldRow));
    EXPECT_TRUE(MsgDao::instance().msgFor(failed->dbId));
}

TEST_F(CellHandlerTest, ResendOnAHistoryScreenDoesNothing)
{
    const ChatMsgPtr failed = db.addChat(QStringLiteral("again"), at(9), true, kPeer + 100, MsgBase::Failed);
    show({MsgBaseUtil::timeRowText(failed->time()), MsgBasePtr(failed)});
    screen->setHistoryScreen(true);
    handler->resendMessage(failed);
    advance(std::chrono::seconds(1));
    EXPECT_EQ(screen->arrChatMsg().size(), 2);
    EXPECT_EQ(failed->sendStatus(), MsgBase::Failed);
}

TEST_F(CellHandlerTest, MenuMasksGiveTheirItemsInMenuOrder)
{
    using B = CellHandler::MenuBit;
    struct Case {
        quint64 mask;
        QList<B> items;
    };
    const Case cases[] = {
        {116, {B::MenuCopy, B::MenuForward, B::MenuDelete}},
        {48, {B::MenuForward, B::MenuDelete}},
        {160, {B::MenuChange, B::MenuDelete}},
        {36, {B::MenuCopy, B::MenuDelete}},
        {32, {B::MenuDelete}},
        {2, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        QList<B> items;
        for (const CellHandler::MenuItem& item : CellHandler::menuItemsForMask(c.mask))
            items.append(item.bit);
        EXPECT_EQ(items, c.items) << c.mask;
    }
}

TEST_F(CellHandlerTest, TheSpeakerItemSwitchesTheOutputAndTheEarpieceIcon)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(QStringLiteral("AudioPlayerModel"));
    EXPECT_EQ(CellHandler::menuItemsForMask(128).first().titleKey,
              QStringLiteral("YbQXWeiboDetailViewController_alert_Btn_Change_TelReceiver"));
    handler->menuItemChange();
    EXPECT_EQ(defaults.objectForKey(QStringLiteral("AudioPlayerModel")).toString(),
              QStringLiteral("AVAudioSessionCategoryPlayAndRecord"));
    EXPECT_FALSE(screen->iconAudioTelReceiver()->isHidden());
    EXPECT_EQ(CellHandler::menuItemsForMask(128).first().titleKey,
              QStringLiteral("YbQXWeiboDetailViewController_alert_Btn_Change_Speaker"));
    handler->menuItemChange();
    EXPECT_EQ(defaults.objectForKey(QStringLiteral("AudioPlayerModel")).toString(),
              QStringLiteral("AVAudioSessionCategoryPlayback"));
    EXPECT_TRUE(screen->iconAudioTelReceiver()->isHidden());
    defaults.removeObjectForKey(QStringLiteral("AudioPlayerModel"));
}

TEST_F(CellHandlerTest, CopyPutsTextAndPicturesOnThePasteboardAndTheyReadBack)
{
    const ChatMsgPtr message = db.addChat(QStringLiteral("看这个"), at(9));
    handler->menuItemCopy(message);
    const platform::PasteboardItem item = services.pasteboard->item();
    EXPECT_EQ(item.text, QStringLiteral("看这个"));
    EXPECT_TRUE(item.data.contains(platform::Pasteboard::mimeType(ChatPasteboard::kKind)));
    EXPECT_TRUE(ChatPasteboard::pictureEntries(item).isEmpty());

    // Forwarding copies as well, and opens nothing while no picker exists.
    services.pasteboard->setItem({});
    handler->menuItemForward(message);
    EXPECT_EQ(services.pasteboard->item().text, QStringLiteral("看这个"));
}
