// The square's application-message rows, hosted in a table screen over messages stored in the
// user's database, at the stand-in backend: row heights, the join request's buttons by state,
// its decisions written back into the stored message, the result rows' arrows and taps, and the
// gallery pictures of the rows.
#include "CommunityScreenEnvironment.h"

#include "square/controller/appmsg/JoinCommunityApproveMsgCellHandler.h"
#include "square/net/CommunityRequests.h"
#include "square/service/group/GroupService.h"
#include "square/controller/appmsg/LifeNoticeMsgCellHandlers.h"
#include "square/controller/appmsg/SquareAppMsgChains.h"
#include "square/view/appmsg/ApplyJoinCommunityMsgCell.h"
#include "square/view/appmsg/LifeDefaultMsgCell.h"

#include "app_center/msgcell/AppMsgCellHandlerChains.h"
#include "app_center/msgcell/AppMsgScreen.h"
#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentCommunity.h"
#include "message/db/MsgDao.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "ui_framework/alert/CAlertView.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/view/GrowingTextView.h"

#include "richtext/STDocumentView.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/Wait.h"
#include "user/core/CurUserInfo.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

// A named namespace: the square's test sources are compiled together.
namespace app_msg_rows_test {

constexpr quint32 kCommunityAppId = 11;
const QString kCommunityAppCode = u"1113"_s;
constexpr quint32 kTeamAppId = 45;
const QString kTeamAppCode = u"5061"_s;
constexpr quint64 kApplicantUid = 100002;
constexpr quint64 kCommunityId = 8;
const QString kDecisionPath = u"/life/api/communities/8/request"_s;

// A join request as the IM link delivers it (no state yet), or with a state element.
QString joinRequestXml(const QString& reason = u"我喜欢拍照"_s, std::optional<QString> state = std::nullopt,
                       const QString& doctype = QString())
{
    const QString stateElement = state ? u"<join_community_approve_state>%1</join_community_approve_state>"_s.arg(*state) : QString();
    return doctype
           + u"<msg><body appid=\"11\" permcode=\"1113\" bussid=\"b5\" type=\"1\" fmt=\"3\"><app business=\"LIFE_COMMUNITY_APPROVE\">"
             "<communityid>8</communityid><im_gid>500002</im_gid><name>摄影社</name><ts>1700000200</ts><avatar>fk9</avatar>"
             "<verify_info>%1</verify_info><user><uid>100002</uid><name>李四</name><avatar>a2</avatar></user>%2</app></body></msg>"_s
                 .arg(reason, stateElement);
}

QString communityResultXml(const char* business, bool success)
{
    return u"<msg><body appid=\"11\" permcode=\"1113\" bussid=\"b3\" type=\"1\" fmt=\"3\"><app business=\"%1\">"
           "<communityid>8</communityid><im_gid>500002</im_gid><name>摄影社</name><ts>1700000000</ts><avatar>fk8</avatar>"
           "<result value=\"%2\">%3</result><user><uid>100001</uid><name>张三</name><avatar>a1</avatar><role>2</role></user>"
           "</app></body></msg>"_s.arg(QString::fromLatin1(business), success ? u"true"_s : u"false"_s,
                                       success ? QString() : u"人数已满"_s);
}

QString teamResultJson(bool success)
{
    return u"{\"appid\": 45, \"permcode\": \"5061\", \"bussid\": \"b1\", \"msgbody\": \"{\\\"id\\\": 7, \\\"name\\\": \\\"摄影组\\\", "
           "\\\"avatar\\\": 123, \\\"approval_action\\\": %1, \\\"approval_info\\\": \\\"名称重复\\\"}\"}"_s
        .arg(success ? 1 : 2);
}

// A table screen standing for the application's message screen: it shows the stored messages of
// one application, newest last, through the chain the square installed for the type.
class AppMsgHostScreen : public UIViewController,
                         public AppMsgScreen,
                         public UITableViewDataSource,
                         public UITableViewDelegate {
public:
    AppMsgHostScreen(quint32 appId, QString appCode, quint32 appType)
        : m_appId(appId), m_appCode(std::move(appCode)), m_appType(appType)
    {
        m_chain = AppMsgCellHandlerChains::chainForAppType(appType, this);
        reloadMessages();
    }

    UITableView* tableView() const override { return m_table; }
    UIViewController* viewController() override { return this; }

    void viewDidLoad() override
    {
        m_table = new UITableView(view()->bounds());
        m_table->setDataSource(this);
        m_table->setDelegate(this);
        view()->addSubview(m_table);
    }
    void reloadMessages()
    {
        messages.clear();
        const QList<ChatMsgPtr> stored = MsgDao::instance().getLastAppMsgs(m_appId, m_appCode, 50);
        for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
            ChatMsgProcess::parseAppMsg(*it, m_appType);
            messages << *it;
        }
        if (m_table)
            m_table->reloadData();
    }

    int numberOfRowsInSection(UITableView*, int) override { return int(messages.size()); }
    UITableViewCell* cellForRowAtIndexPath(UITableView*, const NSIndexPath& path) override
    {
        if (UITableViewCell* cell = m_chain->cellRowForMessage(messages.at(path.row()), m_table))
            return cell;
        return new UITableViewCell(UITableViewCellStyle::Default, u"none"_s);
    }
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath& path) override
    {
        return m_chain->cellHeightForMessage(messages.at(path.row()));
    }
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath& path) override
    {
        m_chain->didSelectRow(messages.at(path.row()));
    }

    AppMsgCellHandler* chain() const { return m_chain.get(); }
    JoinCommunityApproveMsgCellHandler* requestHandler() const
    {
        return dynamic_cast<JoinCommunityApproveMsgCellHandler*>(m_chain ? m_chain->successor() : nullptr);
    }
    UITableViewCell* cellAt(int row)
    {
        view();
        m_table->layoutIfNeeded();
        return m_table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    }

    QList<MsgBasePtr> messages;

private:
    quint32 m_appId;
    QString m_appCode;
    quint32 m_appType;
    std::unique_ptr<AppMsgCellHandler> m_chain; // owned
    UITableView* m_table = nullptr;             // owned by the view
};

// Records the screens the rows open.
class RowsRecordingSquare : public community_test::CommunityRecordingSquare {
public:
    UIViewController* CreateJumpToCommunityHomeViewControllerWithCommunityID(quint64 id, const QString& name) override
    {
        return recordScreen(u"community %1 %2"_s.arg(id).arg(name));
    }
    UIViewController* setCreateCommunityViewController() override { return recordScreen(u"create community"_s); }
    UIViewController* setCreateTeamViewController() override { return recordScreen(u"create team"_s); }
    UIViewController* CreateTeamSideMenuViewControllerTeamID(quint64 id, const QString& name) override
    {
        return recordScreen(u"team %1 %2"_s.arg(id).arg(name));
    }

    QStringList opened;

private:
    UIViewController* recordScreen(const QString& call)
    {
        opened << call;
        return new UIViewController();
    }
};

class RecordingPersonalHome : public PersonalHomeInterfaceInstance {
public:
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name) override
    {
        opened << u"home %1 [%2]"_s.arg(uid).arg(name);
        return new UIViewController();
    }
    QStringList opened;
};

class RowsToasts final : public ProgressHUDExt {
public:
    QStringList texts;

protected:
    void presentTextToast(bool, const QString& text) override { texts << text; }
};

class AppMsgRowsTest : public CommunityScreenEnvironment {
protected:
    // The environment registers its square before anything asks for it, so the recording one
    // goes in its place first; the personal home likewise before the first request for it.
    AppMsgRowsTest()
    {
        square = rows;
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kPersonalHomeInterface, [home = home] { return home; });
    }
    void SetUp() override
    {
        CommunityScreenEnvironment::SetUp();
        square_app_msg::installSquareAppMsgChains();
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        // The loading panel registers itself as the toast overlay when first made; the recording
        // toasts go in after it.
        ProgressHUDExtOverlay::instance();
        ProgressHUDExt::registerInstance(toasts);
    }
    void TearDown() override
    {
        ProgressHUDExt::registerInstance(nullptr);
        UIImage::setSearchPaths({});
        CommunityScreenEnvironment::TearDown();
    }

    static ChatMsgPtr store(const QString& text, quint32 appId = kCommunityAppId, const QString& appCode = kCommunityAppCode,
                            qint64 type = 101)
    {
        static quint32 clock = 1'700'000'000;
        auto message = std::make_shared<ChatMsg>();
        message->type = quint32(type);
        message->appId = appId;
        message->appCode = appCode;
        message->text = text;
        message->isRead = true;
        message->setTime(++clock);
        EXPECT_TRUE(MsgDao::instance().addChatMsg(message));
        return message;
    }
    AppMsgHostScreen* open(quint32 appId = kCommunityAppId, const QString& appCode = kCommunityAppCode,
                           quint32 appType = square_app_msg::kCommunityAppType)
    {
        auto* screen = new AppMsgHostScreen(appId, appCode, appType);
        showPushed(screen);
        return screen;
    }
    static ApplyJoinCommunityMsgCell* requestCell(AppMsgHostScreen* screen, int row = 0)
    {
        return dynamic_cast<ApplyJoinCommunityMsgCell*>(screen->cellAt(row));
    }
    static QString storedText(quint64 rowId) { return MsgDao::instance().msgFor(rowId)->text; }
    static bool storesSettled()
    {
        return testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
    }
    static bool waitOverlayHidden()
    {
        return testsupport::waitUntil([] { return !ProgressHUDExtOverlay::instance().isLoadingShown(); },
                                      testsupport::kBackendPatience);
    }
    void expectWaiting(ApplyJoinCommunityMsgCell* cell)
    {
        for (UIButton* button : {cell->receiveButton(), cell->refuseButton()}) {
            EXPECT_FALSE(button->isHidden());
            EXPECT_TRUE(button->isEnabled());
            EXPECT_EQ(button->currentTitleColor(), QColor(u"#1b85c8"_s));
        }
        EXPECT_EQ(cell->receiveButton()->currentTitle(), u"接受"_s);
        EXPECT_EQ(cell->refuseButton()->currentTitle(), u"拒绝"_s);
        EXPECT_FALSE(cell->vLineImgView()->isHidden());
        const double half = cell->bottomView()->bounds().width() / 2;
        EXPECT_DOUBLE_EQ(cell->receiveButton()->frame().width(), half);
        EXPECT_DOUBLE_EQ(cell->refuseButton()->frame().x(), half);
    }
    void expectDecided(ApplyJoinCommunityMsgCell* cell, const QString& text)
    {
        EXPECT_FALSE(cell->receiveButton()->isEnabled());
        EXPECT_EQ(cell->receiveButton()->currentTitle(), text);
        EXPECT_NE(cell->receiveButton()->currentTitleColor(), QColor(u"#1b85c8"_s));
        EXPECT_DOUBLE_EQ(cell->receiveButton()->frame().width(), cell->bottomView()->bounds().width());
        EXPECT_TRUE(cell->refuseButton()->isHidden());
        EXPECT_TRUE(cell->vLineImgView()->isHidden());
    }
    // The state element of the stored text, as the next screen reads it.
    static qint64 storedState(quint64 rowId)
    {
        const ChatMsgPtr stored = MsgDao::instance().msgFor(rowId);
        ChatMsgProcess::parseAppMsg(stored, square_app_msg::kCommunityAppType);
        const auto request = std::dynamic_pointer_cast<MessageContentJoinCommunityApprove>(stored->content);
        return request ? request->state : -1;
    }

    std::shared_ptr<RowsRecordingSquare> rows = std::make_shared<RowsRecordingSquare>();
    std::shared_ptr<RecordingPersonalHome> home = std::make_shared<RecordingPersonalHome>();
    std::shared_ptr<RowsToasts> toasts = std::make_shared<RowsToasts>();
};

} // namespace app_msg_rows_test

using namespace app_msg_rows_test;

TEST_F(AppMsgRowsTest, TheChainsFollowTheApplicationTypeAndEndInNothing)
{
    store(u"<msg><body appid=\"11\" permcode=\"1113\"><app business=\"OTHER\"><name>x</name></app></body></msg>"_s);
    AppMsgHostScreen* screen = open();
    ASSERT_NE(screen->chain(), nullptr);
    EXPECT_NE(dynamic_cast<CommunityCreateMsgCellHandler*>(screen->chain()), nullptr);
    ASSERT_NE(screen->requestHandler(), nullptr);
    EXPECT_NE(dynamic_cast<JoinCommunityResultMsgCellHandler*>(screen->requestHandler()->successor()), nullptr);
    EXPECT_EQ(screen->requestHandler()->successor()->successor(), nullptr);
    for (const AppMsgCellHandler* link = screen->chain(); link; link = link->successor())
        EXPECT_EQ(link->controller(), screen);

    // A message no link knows: no height, no cell, a tap does nothing.
    const MsgBasePtr unknown = screen->messages.first();
    EXPECT_EQ(screen->chain()->cellHeightForMessage(unknown), 0);
    EXPECT_EQ(screen->chain()->cellRowForMessage(unknown, screen->tableView()), nullptr);
    screen->chain()->didSelectRow(unknown);
    EXPECT_TRUE(rows->opened.isEmpty());

    const auto team = AppMsgCellHandlerChains::chainForAppType(square_app_msg::kTeamAppType, screen);
    ASSERT_NE(dynamic_cast<TeamCreateMsgCellHandler*>(team.get()), nullptr);
    EXPECT_EQ(team->successor(), nullptr);
    EXPECT_EQ(AppMsgCellHandlerChains::chainForAppType(99, screen), nullptr);
}

TEST_F(AppMsgRowsTest, AHandlerForgetsAScreenThatHasGone)
{
    auto* screen = new AppMsgHostScreen(kCommunityAppId, kCommunityAppCode, square_app_msg::kCommunityAppType);
    CommunityCreateMsgCellHandler orphan;
    orphan.setController(screen);
    EXPECT_EQ(orphan.controller(), screen);
    delete screen;
    EXPECT_EQ(orphan.controller(), nullptr);
}

TEST_F(AppMsgRowsTest, RowHeightsGrowWithTheTextPastThirtyPoints)
{
    const QString longReason = QString(60, QChar(0x8BF4)); // several lines at 200 points
    store(joinRequestXml(u""_s)); // one line: no reason
    store(joinRequestXml(longReason));
    store(communityResultXml("LIFE_COMMUNITY_CREATE_RESULT", true));
    store(communityResultXml("LIFE_COMMUNITY_APPLY_RESULT", false));
    AppMsgHostScreen* screen = open();
    ASSERT_EQ(screen->messages.size(), 4);
    AppMsgCellHandler* chain = screen->chain();

    const auto textHeight = [&](int row) {
        const auto notice = std::dynamic_pointer_cast<MessageContentLife>(screen->messages.at(row)->content);
        return notice->document()->size().height();
    };
    struct Row {
        int row;
        double fitHeight; // a text of 30 points or less
    };
    for (const Row& row : {Row{0, 126}, Row{1, 126}, Row{2, 104}, Row{3, 104}}) {
        SCOPED_TRACE(row.row);
        const double height = chain->cellHeightForMessage(screen->messages.at(row.row));
        const double text = textHeight(row.row);
        ASSERT_GT(text, 0);
        EXPECT_DOUBLE_EQ(height, text <= 30 ? row.fitHeight : row.fitHeight + text - 30);
        // A second measure reads the kept layout.
        EXPECT_DOUBLE_EQ(chain->cellHeightForMessage(screen->messages.at(row.row)), height);
    }
    EXPECT_LE(textHeight(0), 30);
    EXPECT_GT(textHeight(1), 30);
    EXPECT_EQ(chain->cellHeightForMessage(screen->messages.at(0)), 126);
    // 52 points of text: 22 more than the first height of either row.
    EXPECT_DOUBLE_EQ(ApplyJoinCommunityMsgCell::kMinimumHeight + 52 - LifeDefaultMsgCell::kDocumentFitHeight, 148);
}

TEST_F(AppMsgRowsTest, ARequestRowShowsItsStateAndAReusedRowGoesBackToWaiting)
{
    struct Case {
        std::optional<QString> state;
        QString decided; // empty: waiting
    };
    // Four rows fill the screen; an explicit 0 reads as the missing state does.
    const Case cases[] = {{std::nullopt, {}}, {u"1"_s, u"已接受"_s}, {u"2"_s, u"已拒绝"_s}, {u"3"_s, u"已处理"_s}};
    for (const Case& c : cases)
        store(joinRequestXml(u"好"_s, c.state));
    AppMsgHostScreen* screen = open();
    for (int row = 0; row < int(std::size(cases)); ++row) {
        SCOPED_TRACE(row);
        ApplyJoinCommunityMsgCell* cell = requestCell(screen, row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->nameLabel()->text(), u"李四"_s);
        EXPECT_EQ(cell->uid(), kApplicantUid);
        EXPECT_EQ(cell->msg(), screen->messages.at(row));
        if (cases[row].decided.isEmpty())
            expectWaiting(cell);
        else
            expectDecided(cell, cases[row].decided);
    }

    // One cell through the states: an unknown state leaves the bar as it is, a waiting message
    // brings both buttons back after a decided one.
    ApplyJoinCommunityMsgCell* cell = requestCell(screen, 2);
    ASSERT_NE(cell, nullptr);
    cell->setButtonStateWithOperateState(7);
    expectDecided(cell, u"已拒绝"_s);
    cell->setButtonStateWithOperateState(0);
    expectWaiting(cell);
    cell->setButtonStateWithOperateState(-1);
    expectWaiting(cell);
    EXPECT_EQ(ApplyJoinCommunityMsgCell::stateStringWithOperateState(4), u""_s);
    MsgDao::instance().deleteAllAppMsgWithAppId(kCommunityAppId, kCommunityAppCode);
    store(joinRequestXml(u"好"_s, u"0"_s));
    expectWaiting(requestCell(open()));
}

TEST_F(AppMsgRowsTest, OnlyTheAvatarOfARequestRowOpensSomething)
{
    store(joinRequestXml());
    AppMsgHostScreen* screen = open();
    ApplyJoinCommunityMsgCell* cell = requestCell(screen);
    ASSERT_NE(cell, nullptr);

    uikittest::tapView(cell->documentView());
    uikittest::tapView(cell->nameLabel());
    QCoreApplication::processEvents();
    EXPECT_TRUE(home->opened.isEmpty());
    EXPECT_TRUE(rows->opened.isEmpty());
    EXPECT_EQ(count(kDecisionPath), 0);

    uikittest::tapView(cell->avatarImageView());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !home->opened.isEmpty(); }));
    EXPECT_EQ(home->opened, QStringList{u"home 100002 []"_s});
}

TEST_F(AppMsgRowsTest, ResultRowsShowTheirArrowAndOpenWhatTheirOutcomeAllows)
{
    struct Case {
        const char* what;
        QString text;
        quint32 appId;
        QString appCode;
        quint32 appType;
        qint64 type;
        bool arrow;
        QString opens; // empty: a tap does nothing
    };
    const Case cases[] = {
        {"creation approved", communityResultXml("LIFE_COMMUNITY_CREATE_RESULT", true), kCommunityAppId, kCommunityAppCode,
         square_app_msg::kCommunityAppType, 101, true, u"community 8 摄影社"_s},
        {"creation refused", communityResultXml("LIFE_COMMUNITY_CREATE_RESULT", false), kCommunityAppId, kCommunityAppCode,
         square_app_msg::kCommunityAppType, 101, true, u"create community"_s},
        {"join accepted", communityResultXml("LIFE_COMMUNITY_APPLY_RESULT", true), kCommunityAppId, kCommunityAppCode,
         square_app_msg::kCommunityAppType, 101, true, u"community 8 摄影社"_s},
        {"join refused", communityResultXml("LIFE_COMMUNITY_APPLY_RESULT", false), kCommunityAppId, kCommunityAppCode,
         square_app_msg::kCommunityAppType, 101, false, QString()},
        {"team approved", teamResultJson(true), kTeamAppId, kTeamAppCode, square_app_msg::kTeamAppType, 100, true,
         u"team 7 摄影组"_s},
        {"team refused", teamResultJson(false), kTeamAppId, kTeamAppCode, square_app_msg::kTeamAppType, 100, true,
         u"create team"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MsgDao::instance().deleteAllAppMsgWithAppId(c.appId, c.appCode);
        store(c.text, c.appId, c.appCode, c.type);
        rows->opened.clear();
        AppMsgHostScreen* screen = open(c.appId, c.appCode, c.appType);
        ASSERT_EQ(screen->messages.size(), 1);
        auto* cell = dynamic_cast<LifeDefaultMsgCell*>(screen->cellAt(0));
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(cell->nameLabel()->text().isEmpty());
        EXPECT_NE(cell->documentView()->document(), nullptr);
        EXPECT_EQ(cell->arrowImageView()->isHidden(), !c.arrow);
        uikittest::tapView(cell->documentView());
        QCoreApplication::processEvents();
        EXPECT_EQ(rows->opened, c.opens.isEmpty() ? QStringList() : QStringList{c.opens});
    }
}

TEST_F(AppMsgRowsTest, AcceptingStoresTheStateWhichTheNextScreenReadsBack)
{
    const ChatMsgPtr stored = store(joinRequestXml());
    script(kDecisionPath, 200, QJsonObject{});
    AppMsgHostScreen* screen = open();
    ApplyJoinCommunityMsgCell* cell = requestCell(screen);
    ASSERT_NE(cell, nullptr);
    uikittest::tapView(cell->receiveButton());
    EXPECT_TRUE(ProgressHUDExtOverlay::instance().isLoadingShown());
    ASSERT_TRUE(waitOverlayHidden());
    EXPECT_EQ(count(kDecisionPath), 1);
    expectDecided(requestCell(screen), u"已接受"_s);
    ASSERT_TRUE(storesSettled());
    EXPECT_EQ(storedState(stored->dbId), 1);

    AppMsgHostScreen* again = open();
    expectDecided(requestCell(again), u"已接受"_s);
    EXPECT_TRUE(toasts->texts.isEmpty());
}

TEST_F(AppMsgRowsTest, RefusingAsksForAnOptionalReasonAndCancellingSendsNothing)
{
    struct Case {
        const char* what;
        QString typed;
        bool confirm;
    };
    for (const Case& c : {Case{"cancelled", u"不合适"_s, false}, Case{"empty reason", u""_s, true},
                          Case{"typed reason", u"人数已满"_s, true}}) {
        SCOPED_TRACE(c.what);
        MsgDao::instance().deleteAllAppMsgWithAppId(kCommunityAppId, kCommunityAppCode);
        const ChatMsgPtr stored = store(joinRequestXml());
        const int before = count(kDecisionPath);
        script(kDecisionPath, 200, QJsonObject{});
        AppMsgHostScreen* screen = open();
        uikittest::tapView(requestCell(screen)->refuseButton());
        CAlertView* alert = screen->requestHandler()->reasonAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->limitedCount(), 0u);
        EXPECT_EQ(screen->requestHandler()->curOperateMsg(), screen->messages.first());
        alert->txtInput()->setText(c.typed);
        if (c.confirm) {
            alert->onBtnOk();
            ASSERT_TRUE(testsupport::waitUntil([&] { return count(kDecisionPath) == before + 1; }, testsupport::kBackendPatience));
            ASSERT_TRUE(waitOverlayHidden());
            expectDecided(requestCell(screen), u"已拒绝"_s);
            ASSERT_TRUE(storesSettled());
            EXPECT_EQ(storedState(stored->dbId), 2);
        } else {
            alert->onBtnCancel();
            QCoreApplication::processEvents();
            EXPECT_EQ(count(kDecisionPath), before);
            expectWaiting(requestCell(screen));
            EXPECT_EQ(storedState(stored->dbId), 0);
        }
    }
}

TEST_F(AppMsgRowsTest, AFailedDecisionSettlesOnlyARequestDecidedAlready)
{
    struct Case {
        const char* what;
        int status;
        QJsonValue body;
        qint64 state;
        bool toast;
    };
    const Case cases[] = {
        {"decided already, 200", 200, QJsonObject{{u"error_code"_s, u"1042081"_s}, {u"err_msg"_s, u"已处理"_s}}, 3, false},
        {"decided already, 400", 400, QJsonObject{{u"error_code"_s, u"1042081"_s}, {u"err_msg"_s, u"已处理"_s}}, 3, false},
        {"another business code", 403, QJsonObject{{u"error_code"_s, u"1040301"_s}, {u"err_msg"_s, u"无权操作"_s}}, 0, false},
        {"no business record", 500, QJsonValue(u"busy"_s), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MsgDao::instance().deleteAllAppMsgWithAppId(kCommunityAppId, kCommunityAppCode);
        const ChatMsgPtr stored = store(joinRequestXml());
        toasts->texts.clear();
        script(kDecisionPath, c.status, c.body);
        AppMsgHostScreen* screen = open();
        const int before = count(kDecisionPath);
        uikittest::tapView(requestCell(screen)->receiveButton());
        ASSERT_TRUE(testsupport::waitUntil([&] { return count(kDecisionPath) == before + 1; }, testsupport::kBackendPatience));
        ASSERT_TRUE(waitOverlayHidden());
        ASSERT_TRUE(storesSettled());
        if (c.state == 3)
            expectDecided(requestCell(screen), u"已处理"_s);
        else
            expectWaiting(requestCell(screen));
        EXPECT_EQ(storedState(stored->dbId), c.state);
        if (c.toast) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return !toasts->texts.isEmpty(); }));
            EXPECT_FALSE(toasts->texts.first().isEmpty());
        } else {
            QCoreApplication::processEvents();
            EXPECT_TRUE(toasts->texts.isEmpty()) << toasts->texts.join(u" / "_s).toStdString();
        }
    }
}

TEST_F(AppMsgRowsTest, WritingTheStateKeepsTheRestOfTheTextAndExpandsNoEntity)
{
    const QString doctype = u"<!DOCTYPE msg [<!ENTITY boom \"EXPANDED\">]>"_s;
    const ChatMsgPtr entity = store(joinRequestXml(u"a&amp;b &boom; &lt;x&gt;"_s, std::nullopt, doctype));
    const ChatMsgPtr decided = store(joinRequestXml(u"好"_s, u"2"_s));
    const ChatMsgPtr broken = store(u"<msg><body><app business=\"LIFE_COMMUNITY_APPROVE\"><user><uid>1</uid>"_s);
    AppMsgHostScreen* screen = open();
    ASSERT_EQ(screen->messages.size(), 3);
    JoinCommunityApproveMsgCellHandler* handler = screen->requestHandler();

    // The entity's replacement is neither shown nor written; the escaped text stays escaped.
    const auto request = std::dynamic_pointer_cast<MessageContentJoinCommunityApprove>(screen->messages.at(0)->content);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->verifyInfo, u"a&b  <x>"_s);
    ASSERT_TRUE(handler->saveApproveState(1, screen->messages.at(0)));
    ASSERT_TRUE(storesSettled());
    const QString written = storedText(entity->dbId);
    EXPECT_FALSE(written.contains(u"EXPANDED</verify_info>"_s)) << written.toStdString();
    EXPECT_TRUE(written.contains(u"a&amp;b &boom; &lt;x&gt;"_s)) << written.toStdString();
    EXPECT_TRUE(written.contains(u"<join_community_approve_state>1</join_community_approve_state></app>"_s));
    EXPECT_EQ(storedState(entity->dbId), 1);

    // An element already there is set, not added again.
    ASSERT_TRUE(handler->saveApproveState(3, screen->messages.at(1)));
    ASSERT_TRUE(storesSettled());
    EXPECT_EQ(storedText(decided->dbId).count(u"join_community_approve_state>"_s), 2);
    EXPECT_EQ(storedState(decided->dbId), 3);

    // A text that does not parse stays as it was.
    const QString before = screen->messages.at(2)->text;
    EXPECT_FALSE(handler->saveApproveState(1, screen->messages.at(2)));
    EXPECT_EQ(screen->messages.at(2)->text, before);
    ASSERT_TRUE(storesSettled());
    EXPECT_EQ(storedText(broken->dbId), before);
}

TEST_F(AppMsgRowsTest, GalleryOfTheRows)
{
    struct Shot {
        QString name;
        QList<QString> texts;
        quint32 appId;
        QString appCode;
        quint32 appType;
        qint64 type;
    };
    const Shot shots[] = {
        {u"square_app_msg_results.png"_s,
         {communityResultXml("LIFE_COMMUNITY_CREATE_RESULT", true), communityResultXml("LIFE_COMMUNITY_CREATE_RESULT", false),
          communityResultXml("LIFE_COMMUNITY_APPLY_RESULT", true)},
         kCommunityAppId, kCommunityAppCode, square_app_msg::kCommunityAppType, 101},
        {u"square_app_msg_requests.png"_s,
         {joinRequestXml(), joinRequestXml(u"好"_s, u"1"_s), joinRequestXml(u"想和大家一起拍照"_s, u"3"_s)},
         kCommunityAppId, kCommunityAppCode, square_app_msg::kCommunityAppType, 101},
        {u"square_app_msg_team.png"_s, {teamResultJson(true), teamResultJson(false)}, kTeamAppId, kTeamAppCode,
         square_app_msg::kTeamAppType, 100},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name.toStdString());
        MsgDao::instance().deleteAllAppMsgWithAppId(shot.appId, shot.appCode);
        for (const QString& text : shot.texts)
            store(text, shot.appId, shot.appCode, shot.type);
        AppMsgHostScreen* screen = open(shot.appId, shot.appCode, shot.appType);
        ASSERT_EQ(screen->messages.size(), shot.texts.size());
        for (int row = 0; row < int(shot.texts.size()); ++row) {
            UITableViewCell* cell = screen->cellAt(row);
            UIImageView* card = nullptr;
            if (auto* notice = dynamic_cast<LifeDefaultMsgCell*>(cell))
                card = notice->bgImageView();
            else if (auto* request = dynamic_cast<ApplyJoinCommunityMsgCell*>(cell))
                card = request->bgImageView();
            ASSERT_NE(card, nullptr);
            EXPECT_FALSE(card->image().size().isEmpty()); // the card picture is a resource
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(uikittest::saveGalleryImage(shot.name).isNull());
    }
}

TEST_F(AppMsgRowsTest, AManagerAcceptsARealRequestAndASecondCopyTurnsHandled)
{
    // The teacher's community, approved.
    EditCommunityInfo form;
    form.name = u"消息行社"_s;
    form.intro = u"一起拍照"_s;
    form.categoryIds = QList<quint64>{1};
    std::shared_ptr<CommunityInfo> created;
    bool done = false;
    square_net::netReqCreatCommunityWithEditCommunityInfo(form, [&](const auto& c) { created = c; done = true; },
                                                         [&](const platform::Error&) { done = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
    ASSERT_TRUE(created);
    const quint64 id = created->communityId;
    auto service = ZqBaseService::create<GroupService>();
    EXPECT_FALSE(await([&](auto ok, auto fail) { service->patchCreateCommunityWithCommunityId(id, ok, fail); }));

    // The student applies through the square's REST road.
    const QString studentSid = testsupport::loginSession(server(), u"2021110101@1001"_s, u"tv100001"_s);
    ASSERT_FALSE(studentSid.isEmpty());
    const auto actAs = [](quint64 uid, const QString& sid) {
        CurUserInfo::instance().setQwUid(uid);
        CurUserInfo::instance().setStrSid(sid);
    };
    actAs(kStudentUid, studentSid);
    EXPECT_FALSE(await([&](auto ok, auto fail) { service->joinCommunityWithId(id, u"我想加入"_s, ok, fail); }));
    actAs(testsupport::kSeedTeacherUid, m_sid);

    // The request reaches the teacher as the IM link delivers it; he has two copies of it.
    const QString request = u"<msg><body appid=\"11\" permcode=\"1113\" bussid=\"j1\" type=\"1\" fmt=\"3\">"
                            "<app business=\"LIFE_COMMUNITY_APPROVE\"><communityid>%1</communityid><im_gid>0</im_gid>"
                            "<name>消息行社</name><ts>1700000300</ts><avatar></avatar><verify_info>我想加入</verify_info>"
                            "<user><uid>%2</uid><name>张磊</name><avatar></avatar></user></app></body></msg>"_s
                                .arg(id)
                                .arg(kStudentUid);
    const ChatMsgPtr first = store(request);
    const ChatMsgPtr second = store(request);
    AppMsgHostScreen* screen = open();
    ASSERT_EQ(screen->messages.size(), 2);

    uikittest::tapView(requestCell(screen, 0)->receiveButton());
    ASSERT_TRUE(waitOverlayHidden());
    expectDecided(requestCell(screen, 0), u"已接受"_s);
    expectWaiting(requestCell(screen, 1));

    uikittest::tapView(requestCell(screen, 1)->receiveButton());
    ASSERT_TRUE(waitOverlayHidden());
    expectDecided(requestCell(screen, 1), u"已处理"_s);
    ASSERT_TRUE(storesSettled());
    EXPECT_EQ(storedState(first->dbId), 1);
    EXPECT_EQ(storedState(second->dbId), 3);
    EXPECT_TRUE(toasts->texts.isEmpty()) << toasts->texts.join(u" / "_s).toStdString();

    // The student is a member now.
    actAs(kStudentUid, studentSid);
    std::optional<GroupService::Communities> joined;
    std::optional<platform::Error> error;
    inBackground([&] { joined = service->getMyJoinedCommunityList(&error); });
    actAs(testsupport::kSeedTeacherUid, m_sid);
    ASSERT_TRUE(joined);
    EXPECT_TRUE(std::any_of(joined->begin(), joined->end(), [&](const auto& c) { return c->communityId == id; }));
}
