// The system-message screen: its pages on (time, row id), the messages saved while it is open,
// answering join requests (agree, refuse with a reason, view the group), clearing, and what
// leaving it tells the store and the conversation list.
#include "ChatScreenTest.h"

#include "chat/ChatScreens.h"
#include "chat/controller/RecentSystemMessageDecorator.h"
#include "chat/controller/SystemMessageCellHandler.h"
#include "chat/controller/SystemMessageDecorator.h"
#include "chat/view/ChatContentView.h"
#include "chat/view/ChatPlainTextCell.h"

#include "ui_framework/alert/CAlertView.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "group/core/GroupInterface.h"
#include "foundation/foundation_framework/RequestResult.h"
#include "message/db/SysMsgDao.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/event/UiNotification.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIButton.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UINavigationController.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include "testsupport/FakeServices.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

using namespace chattest;
using namespace Qt::StringLiterals;

namespace system_message_screen_test {

// One answer to a join request, as the group module received it.
struct Answer {
    QString gid;
    qint32 type;
    quint64 uid;
    quint16 reqType;
    quint8 agree;
    QString msg;
    bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& a)
{
    return out << a.gid.toStdString() << '/' << a.type << '/' << a.uid << '/' << a.reqType << '/' << int(a.agree) << '/'
               << a.msg.toStdString();
}

// The group module's face: records the answers sent (from any queue) and knows no group.
class AnsweringGroups : public GroupInterface {
public:
    void confirmGroupMember(const QString& gid, qint32 type, quint64 uid, quint16 reqType, quint8 agree, const QString& msg) override
    {
        std::lock_guard lock(m_mutex);
        m_answers.append({gid, type, uid, reqType, agree, msg});
    }
    std::shared_ptr<RequestResult> getGroupInfo(quint64) override
    {
        return RequestResult::requestResultWithResponsCode(404, u"no such group"_s);
    }
    QList<Answer> answers()
    {
        std::lock_guard lock(m_mutex);
        return m_answers;
    }

private:
    std::mutex m_mutex;
    QList<Answer> m_answers; // guarded by m_mutex
};

QString localized(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

class SystemMessageScreenTest : public ChatScreenTest {
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kGroupInterface, [groups = groups] { return groups; });
        ProgressHUDExt::registerInstance(toasts);
        SystemMessageCellHandler::setLinkProbe([this] { return linkOnline.load(); });
    }
    void TearDown() override
    {
        SystemMessageCellHandler::setLinkProbe({});
        ChatScreenTest::TearDown();
        ProgressHUDExt::registerInstance(nullptr);
    }

    // A stored system message of the type at the time.
    static SysMsgPtr store(quint32 type, quint32 time, const QString& approveContent = {}, quint32 groupType = 1)
    {
        auto message = std::make_shared<SysMsg>();
        message->type = type;
        message->toUid = kMe;
        message->gid = u"501"_s;
        message->gType = groupType;
        message->approveContent = approveContent;
        message->text = message->msg = u"张三申请加入高数学习小组"_s;
        message->setTime(time);
        EXPECT_TRUE(SysMsgDao::instance().insertNewSysMsg(message));
        return message;
    }
    static SysMsgPtr request(quint32 time, const QString& approveContent = uR"({"type":3,"user":[3000002]})"_s)
    {
        return store(10007, time, approveContent);
    }

    void open()
    {
        screen = static_cast<MessageViewController*>(ChatScreens().createSystemMessageController());
        showChatScreen(*window, screen, recording, {}, &navigation);
        advance(std::chrono::milliseconds(50));
    }
    void reopen()
    {
        closeChatScreen(*window);
        open();
    }
    SystemMessageDecorator* decorator() const { return static_cast<SystemMessageDecorator*>(screen->imDecoratorController()); }
    SystemMessageCellHandler* handler() const { return static_cast<SystemMessageCellHandler*>(screen->cellHandler()); }
    SysMsgPtr shownMessage(quint64 rowId) const
    {
        for (const MsgBasePtr& record : shownMessages())
            if (record->dbId == rowId)
                return std::dynamic_pointer_cast<SysMsg>(record);
        return nullptr;
    }
    // Taps the message's row as a finger selects it.
    void tapRow(quint64 rowId)
    {
        const MsgDisplayList& rows = screen->arrChatMsg();
        for (int i = 0; i < rows.size(); ++i) {
            const auto* record = std::get_if<MsgBasePtr>(&rows[i]);
            if (record && (*record)->dbId == rowId) {
                screen->didSelectRowAtIndexPath(screen->tableView(), NSIndexPath::indexPathForRow(i, 0));
                advance(std::chrono::milliseconds(500));
                return;
            }
        }
        ADD_FAILURE() << "no row " << rowId;
    }
    static QStringList titlesOf(UIActionSheet* sheet)
    {
        QStringList titles;
        for (int i = 0; sheet && sheet->isVisible() && i < sheet->numberOfButtons(); ++i)
            titles << sheet->buttonTitleAtIndex(i);
        return titles;
    }
    // The buttons of the sheet the message's tap shows; none when no sheet shows.
    QStringList sheetFor(quint64 rowId)
    {
        tapRow(rowId);
        return titlesOf(handler()->actionSheet());
    }
    void choose(quint64 rowId, const char* key)
    {
        tapRow(rowId);
        uikittest::pressSheetButton(handler()->actionSheet(), localized(key));
        advance(std::chrono::milliseconds(500));
    }
    static bool storedAsAnswered(quint64 rowId)
    {
        for (const SysMsgPtr& message : SysMsgDao::instance().getLastSysMsgsCount(100))
            if (message->dbId == rowId)
                return message->isAction;
        return false;
    }
    // Waits for the background writes and sends.
    static void settle() { testsupport::waitUntil([] { return pendingDispatchCount() == 0; }); }

    // The sheets' buttons, in order (the texts are read once the bundle is set up).
    static QStringList requestSheet()
    {
        return {localized("SysMsgViewController_ac_Btn_Agree"), localized("SearchResultViewController_lb_LookGroupInfo"),
                localized("SysMsgViewController_ac_Btn_Refuse"), localized("Common_msg_Cancel")};
    }
    static QStringList lookOnlySheet()
    {
        return {localized("SearchResultViewController_lb_LookGroupInfo"), localized("Common_msg_Cancel")};
    }
    // The toasts shown once `count` arrived (they come by the main queue).
    QStringList toastsOnceThere(qsizetype count) const
    {
        testsupport::waitUntil([&] { return toasts->texts.size() >= count; });
        return toasts->texts;
    }

    std::shared_ptr<AnsweringGroups> groups = std::make_shared<AnsweringGroups>();
    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    testsupport::FakeServices services;
    std::atomic<bool> linkOnline = true;
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(SystemMessageScreenTest, TheScreenShowsTheMessagesWithTheSystemIconAndNoMenu)
{
    const SysMsgPtr notice = store(1, at(9));
    open();
    EXPECT_EQ(screen->navigationHeader()->centerTitleLabel()->text(), u"系统消息"_s);
    EXPECT_EQ(screen->tableView()->frame(), QRectF(0, 64, 320, 568 - 64)) << "no input panel below";
    ASSERT_EQ(shownMessages().size(), 1);
    auto* cell = dynamic_cast<ChatPlainTextCell*>(
        screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(screen->arrChatMsg().size() - 1, 0)));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->contentLabel()->text().isEmpty());
    for (UIGestureRecognizer* recognizer : cell->chatContentView()->longPressView()->gestureRecognizers())
        EXPECT_FALSE(dynamic_cast<UILongPressGestureRecognizer*>(recognizer)) << "no long-press menu";
    // A notice offers nothing.
    EXPECT_TRUE(sheetFor(notice->dbId).isEmpty());
}

TEST_F(SystemMessageScreenTest, AJoinRequestIsAgreedOnceAndThenOffersOnlyTheGroupsInformation)
{
    store(1, at(8));
    const SysMsgPtr joining = request(at(9));
    open();
    uikittest::saveGalleryImage(u"chat_system_messages.png"_s);
    EXPECT_EQ(sheetFor(joining->dbId), requestSheet());
    uikittest::saveGalleryImage(u"chat_system_messages_request_sheet.png"_s);
    uikittest::pressSheetButton(handler()->actionSheet(), localized("SysMsgViewController_ac_Btn_Agree"));
    advance(std::chrono::milliseconds(500));
    settle();
    EXPECT_EQ(groups->answers(), (QList<Answer>{{u"501"_s, 1, 3000002, 3, 1, QString()}}));
    EXPECT_TRUE(shownMessage(joining->dbId)->isAction);
    EXPECT_TRUE(storedAsAnswered(joining->dbId));

    EXPECT_EQ(sheetFor(joining->dbId), lookOnlySheet());
    reopen();
    EXPECT_EQ(sheetFor(joining->dbId), lookOnlySheet()) << "the answer is stored";
    EXPECT_EQ(groups->answers().size(), 1);
}

TEST_F(SystemMessageScreenTest, AnswersCarryTheRequestsUserAndTypeOrZero)
{
    struct Case {
        const char* what;
        QString approveContent;
        quint64 uid;
        quint16 reqType;
    };
    const QList<Case> cases = {
        {"user and type", uR"({"type":3,"user":[3000002,3000003]})"_s, 3000002, 3},
        {"an empty user list", uR"({"type":2,"user":[]})"_s, 0, 2},
        {"no type, a user id as text", uR"({"user":["3000004"]})"_s, 3000004, 0},
        {"an id beyond 32 bits", uR"({"type":1,"user":[4294967297]})"_s, 4294967297ULL, 1},
        {"no JSON", u"not json"_s, 0, 0},
    };
    QList<SysMsgPtr> requests;
    for (int i = 0; i < cases.size(); ++i)
        requests.append(request(at(9, i), cases[i].approveContent));
    open();
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        choose(requests[i]->dbId, "SysMsgViewController_ac_Btn_Agree");
        settle();
        ASSERT_EQ(groups->answers().size(), i + 1);
        EXPECT_EQ(groups->answers().last(), (Answer{u"501"_s, 1, cases[i].uid, cases[i].reqType, 1, QString()}));
    }
}

TEST_F(SystemMessageScreenTest, ARefusalSendsItsTrimmedReasonUpToFortyCharacters)
{
    struct Case {
        const char* what;
        int clickIndex;
        QString typed;
        std::optional<QString> sent;
    };
    const QString forty(40, u'字');
    const QList<Case> cases = {
        {"40 characters after trimming", 0, u"  "_s + forty + u"\n"_s, forty},
        {"41 characters", 0, forty + u"多"_s, std::nullopt},
        {"blanks only", 0, u" \n\t "_s, QString()},
        {"cancel", 1, u"不同意"_s, std::nullopt},
    };
    QList<SysMsgPtr> requests;
    for (int i = 0; i < cases.size(); ++i)
        requests.append(request(at(9, i)));
    open();
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const qsizetype before = groups->answers().size();
        choose(requests[i]->dbId, "SysMsgViewController_ac_Btn_Refuse");
        CAlertView* alert = handler()->refuseAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->viewTag(), SystemMessageCellHandler::kRefuseAlertTag);
        EXPECT_EQ(handler()->sysMsg(), shownMessage(requests[i]->dbId));
        // The alert answers as its buttons do.
        QVariantMap answer{{u"clickIndex"_s, c.clickIndex}, {u"tag"_s, alert->viewTag()}, {u"strMsg"_s, c.typed}};
        alert->dismissAlertView();
        handler()->alertCallBack(answer);
        advance(std::chrono::milliseconds(100));
        settle();
        if (c.sent) {
            ASSERT_EQ(groups->answers().size(), before + 1);
            EXPECT_EQ(groups->answers().last(), (Answer{u"501"_s, 1, 3000002, 3, 0, *c.sent}));
            EXPECT_TRUE(storedAsAnswered(requests[i]->dbId));
            EXPECT_EQ(sheetFor(requests[i]->dbId), lookOnlySheet());
        } else {
            EXPECT_EQ(groups->answers().size(), before);
            EXPECT_FALSE(storedAsAnswered(requests[i]->dbId));
            EXPECT_EQ(sheetFor(requests[i]->dbId), requestSheet()) << "still to be answered";
        }
        handler()->actionSheet()->dismissWithClickedButtonIndex(handler()->actionSheet()->cancelButtonIndex(), false);
        advance(std::chrono::milliseconds(500));
    }
    EXPECT_EQ(ProgressHUDEx::findHud()->labelText(), u"输入内容不能超过40个字"_s);
}

TEST_F(SystemMessageScreenTest, TapsThatOfferNothing)
{
    struct Case {
        const char* what;
        SysMsgPtr message;
    };
    const QList<Case> cases = {
        {"a discussion's join request", store(10007, at(9, 1), uR"({"type":3,"user":[3000002]})"_s, 2)},
        {"a dismissed group", store(10001, at(9, 2))},
        {"a member who quit", store(10004, at(9, 3))},
        {"an approval's result", store(10008, at(9, 4))},
        {"a friend request", store(1, at(9, 5))},
    };
    const SysMsgPtr changed = store(10003, at(9, 6));
    open();
    for (const Case& c : cases)
        EXPECT_TRUE(sheetFor(c.message->dbId).isEmpty()) << c.what;
    EXPECT_EQ(sheetFor(changed->dbId), lookOnlySheet()) << "a changed group offers its information";
}

TEST_F(SystemMessageScreenTest, WithoutANetworkOrALinkNothingIsAnswered)
{
    const SysMsgPtr joining = request(at(9));
    open();
    // No network: the toast, no sheet.
    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    EXPECT_TRUE(sheetFor(joining->dbId).isEmpty());
    EXPECT_EQ(toastsOnceThere(1), QStringList{localized("Common_msg_Network_DisConnect")});
    services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);

    // The IM link down: agreeing or refusing tells so and leaves the request to be answered.
    linkOnline = false;
    choose(joining->dbId, "SysMsgViewController_ac_Btn_Agree");
    choose(joining->dbId, "SysMsgViewController_ac_Btn_Refuse");
    QVariantMap answer{{u"clickIndex"_s, 0}, {u"tag"_s, SystemMessageCellHandler::kRefuseAlertTag}, {u"strMsg"_s, u"满员"_s}};
    handler()->refuseAlert()->dismissAlertView();
    handler()->alertCallBack(answer);
    advance(std::chrono::milliseconds(100));
    settle();
    EXPECT_TRUE(groups->answers().isEmpty());
    EXPECT_FALSE(shownMessage(joining->dbId)->isAction);
    EXPECT_FALSE(storedAsAnswered(joining->dbId));
    EXPECT_EQ(toastsOnceThere(3), QStringList(3, localized("Common_msg_Network_DisConnect")));
    EXPECT_EQ(sheetFor(joining->dbId), requestSheet());
}

TEST_F(SystemMessageScreenTest, PagesOfFifteenNeitherSkipNorRepeatMessagesSharingASecond)
{
    // 40 messages, three to a second: every page boundary falls inside a second.
    QList<quint64> stored;
    for (int i = 0; i < 40; ++i)
        stored.append(store(1, at(9, 0, i / 3))->dbId);
    open();
    EXPECT_EQ(shownMessages().size(), 15);
    EXPECT_EQ(decorator()->time(), at(9, 0, 25 / 3));
    for (const int expected : {30, 40}) {
        decorator()->startLoading();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !decorator()->isLoading(); }));
        EXPECT_EQ(shownMessages().size(), expected);
    }
    EXPECT_TRUE(decorator()->isAllLoaded());
    QList<quint64> shown;
    for (const MsgBasePtr& record : shownMessages())
        shown.append(record->dbId);
    EXPECT_EQ(shown, stored) << "each once, oldest first";
}

TEST_F(SystemMessageScreenTest, MessagesSavedWhileOpenAppearOnlyWithARowId)
{
    open();
    const auto post = [](std::uint32_t code, const SysMsgPtr& message) {
        std::thread([code, message] {
            UiNotification event = UiNotification::initWithCode(code, 200);
            event.setExData(QVariant::fromValue(message));
            event.postNotification();
        }).join();
    };
    auto unsaved = std::make_shared<SysMsg>();
    unsaved->type = 1;
    unsaved->decodeText = u"未保存"_s;
    post(SysMsgDao::kSysMsgSavedEvent, unsaved);
    // Storing posts 1601 for a notice and 2679 for a group system message.
    const SysMsgPtr notice = store(1, at(9));
    const SysMsgPtr joining = request(at(10));
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownMessages().size() >= 2; }));
    advance(std::chrono::milliseconds(100));
    QList<quint64> shown;
    for (const MsgBasePtr& record : shownMessages())
        shown.append(record->dbId);
    EXPECT_EQ(shown, (QList<quint64>{notice->dbId, joining->dbId}));
}

TEST_F(SystemMessageScreenTest, ClearingEmptiesTheScreenAndTheStore)
{
    store(1, at(9));
    request(at(10));
    open();
    screen->rightHeaderButtonClick(nullptr);
    advance(std::chrono::milliseconds(500));
    UIActionSheet* sheet = decorator()->clearSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), u"清空系统消息"_s);
    EXPECT_EQ(titlesOf(sheet).first(), localized("Common_msg_Confirm"));
    uikittest::pressSheetButton(sheet, localized("Common_msg_Confirm"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownMessages().isEmpty(); }));
    settle();
    advance(std::chrono::milliseconds(100));
    EXPECT_TRUE(SysMsgDao::instance().getLastSysMsgsCount(10).isEmpty());
    EXPECT_EQ(toastsOnceThere(1), QStringList{u"清空系统消息"_s + localized("Common_msg_Success")});
}

TEST_F(SystemMessageScreenTest, LeavingMarksEverythingReadAndTellsTheListOnlyWhenRowsShow)
{
    struct Case {
        const char* what;
        bool storeBeforeOpening;
        bool posts;
    };
    for (const Case& c : {Case{"with rows", true, true}, Case{"without rows", false, false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SysMsgDao::instance().clearSysMsg());
        SysMsgPtr newest;
        if (c.storeBeforeOpening)
            newest = request(at(9));
        open();
        if (!c.storeBeforeOpening) {
            // On the store but no longer on the screen.
            store(1, at(9));
            ASSERT_TRUE(testsupport::waitUntil([&] { return shownMessages().size() == 1; }));
            decorator()->onClearSysMsg();
        }
        ASSERT_EQ(shownMessages().isEmpty(), !c.posts);
        ASSERT_GT(SysMsgDao::instance().getAllUnreadSysMsgCount(), 0);
        RowEventRecorder events{RecentSystemMessageDecorator::kResetSysMsgEvent};
        decorator()->removeFromParentViewController();
        settle();
        EXPECT_EQ(SysMsgDao::instance().getAllUnreadSysMsgCount(), 0);
        const auto posted = events.events();
        ASSERT_EQ(posted.size(), c.posts ? 1 : 0);
        if (c.posts) {
            EXPECT_EQ(posted.first().second->dbId, newest->dbId);
        }
        closeChatScreen(*window);
    }
}

} // namespace system_message_screen_test
