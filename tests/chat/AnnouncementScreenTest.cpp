// The unit's announcement screen: the headline group's messages read only, deleting them all,
// the deletions made elsewhere, and what leaving tells the store and the conversation list.
#include "ChatScreenTest.h"

#include "chat/controller/SystemAnnouncementDecorator.h"
#include "chat/controller/TextCellHandlers.h"
#include "chat/view/ChatTextCell.h"

#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "message/content/MessageContentText.h"
#include "message/db/GroupDao.h"
#include "message/db/UserTableAccess.h"
#include "user/core/CurUserInfo.h"

#include "foundation/ProgressHUDExt.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

using namespace chattest;
using namespace Qt::StringLiterals;

namespace announcement_screen_test {

constexpr quint32 kUnit = 1001;
const QString kHeadline = u"1001-u"_s;

class AnnouncementScreenTest : public ChatScreenTest {
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        CurUserInfo::instance().setDwUnitId(kUnit);
        ProgressHUDExt::registerInstance(toasts);
    }
    void TearDown() override
    {
        ChatScreenTest::TearDown();
        ProgressHUDExt::registerInstance(nullptr);
        CurUserInfo::instance().setDwUnitId(0);
    }

    SystemAnnouncementDecorator* open()
    {
        screen = static_cast<MessageViewController*>(ChatScreens().createSystemAnnouncementController(kHeadline));
        showChatScreen(*window, screen, recording, {}, &navigation);
        return static_cast<SystemAnnouncementDecorator*>(screen->imDecoratorController());
    }
    QList<GroupMsgPtr> announce(int count)
    {
        QList<GroupMsgPtr> stored;
        for (int i = 0; i < count; ++i)
            stored.append(db.addHeadline(kHeadline, u"公告 %1"_s.arg(i), u"<p>公告 %1 的正文</p>"_s.arg(i),
                                         at(8) + quint32(i) * 60));
        return stored;
    }
    static void settle() { testsupport::waitUntil([] { return pendingDispatchCount() == 0; }); }
    static void post1602(int type, const QString& key)
    {
        UserTableAccess::postEvent(SystemAnnouncementDecorator::kConversationDeletedEvent,
                                   QVariantMap{{u"type"_s, type}, {u"ex_id"_s, key}});
    }

    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(AnnouncementScreenTest, TheNewestFifteenShowReadOnlyUnderTheHeadlineTitle)
{
    const QList<GroupMsgPtr> stored = announce(17);
    db.addGroup(u"1001"_s, 1, u"the unit's id as an ordinary group"_s, at(11));
    SystemAnnouncementDecorator* decorator = open();
    EXPECT_EQ(decorator->groupId(), kHeadline);
    EXPECT_EQ(screen->navigationHeader()->centerTitleLabel()->text(),
              platform::localizedString(u"CurRecentList_info_Name_HeadLineMsg"_s));
    EXPECT_EQ(screen->tableView()->frame(), QRectF(0, 64, 320, 568 - 64)) << "no input panel";
    ASSERT_EQ(shownMessages().size(), 15);
    EXPECT_EQ(shownMessages().first()->dbId, stored[2]->dbId);
    EXPECT_EQ(shownMessages().last()->dbId, stored.last()->dbId);
    // Each bubble shows the headline's HTML body, its summary being the list's text.
    const MsgBasePtr newest = shownMessages().last();
    const auto body = std::dynamic_pointer_cast<MessageContentRichText>(newest->content);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->decodeHtmlText, u"<p>公告 16 的正文</p>"_s);
    EXPECT_EQ(newest->decodeText, u"公告 16"_s);
    auto* bubble = dynamic_cast<ChatTextCell*>(screen->cellHandler()->cellRowForMessage(newest, screen->tableView()));
    ASSERT_TRUE(bubble);
    EXPECT_GT(bubble->frame().height(), 0);
    uikittest::saveGalleryImage(u"chat_announcements.png"_s);

    // Texts only, and a rich text's cell offers no menu.
    CellHandler* plain = screen->cellHandler();
    ASSERT_TRUE(dynamic_cast<PlainTextCellHandler*>(plain));
    ASSERT_TRUE(dynamic_cast<TextCellHandler*>(plain->successor()));
    EXPECT_FALSE(plain->successor()->successor());
    auto rich = std::make_shared<GroupMsg>();
    rich->strGid = kHeadline;
    rich->content = std::make_shared<MessageContentRichText>();
    rich->decodeText = u"<b>通知</b>"_s;
    auto* cell = dynamic_cast<ChatTextCell*>(plain->cellRowForMessage(rich, screen->tableView()));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->menuTypeMask(), 2u);
}

TEST_F(AnnouncementScreenTest, OnlyTheDeletionOfThisGroupsConversationEmptiesTheList)
{
    announce(3);
    open();
    struct Case {
        const char* what;
        int type;
        QString key;
        bool emptied;
    };
    const Case cases[] = {
        {"another group", 4001, u"1002-u"_s, false},
        {"a one-to-one conversation with the same key", 4000, kHeadline, false},
        {"this group", 4001, kHeadline, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        post1602(c.type, c.key);
        if (c.emptied)
            EXPECT_TRUE(testsupport::waitUntil([&] { return shownMessages().isEmpty(); }));
        else
            testsupport::spinFor(std::chrono::milliseconds(50));
        EXPECT_EQ(shownMessages().isEmpty(), c.emptied);
    }
}

TEST_F(AnnouncementScreenTest, DeletingAllAsksAndReportsTheResult)
{
    announce(3);
    db.addGroup(u"502"_s, 3000003, u"elsewhere"_s, at(9));
    SystemAnnouncementDecorator* decorator = open();
    screen->imDecoratorController()->rightHeaderButtonClick();
    UIActionSheet* sheet = decorator->clearSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), u"清空系统公告"_s);
    advance(std::chrono::milliseconds(500)); // shown
    const QString confirm = platform::localizedString(u"Common_msg_Confirm"_s);
    for (UIButton* button : uikittest::subviewsOfType<UIButton>(sheet))
        if (button->titleForState(UIControlStateFlag::Normal) == confirm)
            uikittest::tapView(button);
    advance(std::chrono::milliseconds(500));
    settle();
    EXPECT_TRUE(testsupport::waitUntil([&] { return !toasts->texts.isEmpty() && shownMessages().isEmpty(); }));
    EXPECT_EQ(toasts->texts, QStringList{u"清空系统公告"_s + platform::localizedString(u"Common_msg_Success"_s)});
    EXPECT_TRUE(GroupDao::instance().getLastGroupMsgs(kHeadline, 50).isEmpty());
    EXPECT_EQ(GroupDao::instance().getLastGroupMsgs(u"502"_s, 50).size(), 1);
}

TEST_F(AnnouncementScreenTest, LeavingMarksTheGroupReadAndTellsTheListItsNewest)
{
    auto unread = std::make_shared<GroupMsg>();
    unread->strGid = kHeadline;
    unread->fromUid = 1;
    unread->setChatMsg(u"未读公告"_s, 1);
    unread->isRead = false;
    unread->setTime(at(9));
    GroupDao::instance().addGroupMsg(unread);
    ASSERT_EQ(GroupDao::instance().getUnReadMsgCountWithGid(kHeadline), 1);
    SystemAnnouncementDecorator* decorator = open();
    RowEventRecorder rows({SystemAnnouncementDecorator::kRecentLastMessageEvent});
    decorator->removeFromParentViewController();
    const auto events = rows.events();
    ASSERT_EQ(events.size(), 1);
    ASSERT_TRUE(events.first().second);
    EXPECT_EQ(events.first().second->dbId, unread->dbId);
    EXPECT_TRUE(testsupport::waitUntil([] { return GroupDao::instance().getUnReadMsgCountWithGid(kHeadline) == 0; }));
}

} // namespace announcement_screen_test
