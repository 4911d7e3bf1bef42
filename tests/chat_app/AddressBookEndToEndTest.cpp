// The address book of the chat tab as a teacher meets it, against the stand-in backend: the
// application started the way its entry point starts it and the seeded teacher logged in on the
// login screen. One text typed into the address-book page's search finds people of the unit in
// the filled directory, a joined group and a followed account, and each hit opens its own chat.
// A student's message forwarded through the receiver picker to a group of both reaches the
// student's headless client in that group.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ChatAppSteps.h"
#include "ConversationList.h"
#include "ImClientProcess.h"
#include "RefreshEvents.h"
#include "UIKitTestSupport.h"

#include "chat/controller/CellHandler.h"
#include "chat/controller/ChatMsgDecorator.h"
#include "chat/controller/GroupChatMsgDecorator.h"
#include "chat/controller/GroupMessageFowardDecorator.h"
#include "chat/controller/MessageContainerViewController.h"
#include "chat/controller/MessageViewController.h"
#include "chat/controller/PublicSrvMsgDecorator.h"

#include "message/ChatMsgProcess.h"

#include "org/address_book/controller/AddrBookMainViewController.h"
#include "org/address_book/controller/AddrBookSearchComponent.h"
#include "org/address_book/controller/AddrBookTransmitViewController.h"
#include "org/store/OrgSearchResultInfo.h"

#include "group/controller/GroupListViewController.h"
#include "public_service/manager/PublicSrvManager.h"
#include "public_service/model/PublicSrvInfo.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/FakeServices.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace address_book_end_to_end {

const QString kTeacherAccount = u"wangtianyu"_s;
const QString kTeacherPassword = u"tv200002"_s;
constexpr quint64 kTeacher = 200002;
// The student's number at the unit, as the job-number login takes it.
const QString kStudentAccount = u"2021110101@1001"_s;
const QString kStudentPassword = u"tv100001"_s;
constexpr quint64 kStudent = 100001;
// The teacher's own group, of which the student is a member (a plain group: IM group type 0).
constexpr quint32 kGroup = 500002;
const QString kGroupName = u"英语角"_s;
constexpr quint16 kGroupImsType = 0;
// A public-service account the teacher follows.
const QString kAccount = u"3000004"_s;
const QString kAccountName = u"英语学习中心"_s;
// What the teacher types: it is in two students' names of the teacher's unit, in the group's
// name and in the account's new name.
const QString kSearchText = u"英"_s;
constexpr auto kPatience = 60s;

// The address book is the second page of the chat tab's switch.
constexpr int kAddressBookPage = 1;

// One hit of the address book's search as "person:<uid>", "group:<gid>" or "account:<pspid>".
QString describeHit(const QVariant& hit)
{
    if (hit.metaType() == QMetaType::fromType<OrgSearchResultInfoPtr>()) {
        const OrgSearchResultInfoPtr person = hit.value<OrgSearchResultInfoPtr>();
        return person ? u"person:%1"_s.arg(person->uid) : QString();
    }
    if (hit.metaType() == QMetaType::fromType<GroupInfoPtr>()) {
        const GroupInfoPtr group = hit.value<GroupInfoPtr>();
        return group ? u"group:%1"_s.arg(group->dwGid) : QString();
    }
    if (hit.metaType() == QMetaType::fromType<QVariantMap>())
        return u"account:%1"_s.arg(hit.toMap().value(u"pspinfo"_s).value<PublicSrvInfo>().pspid);
    return u"other:%1"_s.arg(QString::fromLatin1(hit.typeName()));
}

// Which screen a hit's row opened, described the way describeHit() describes the hit: the
// one-to-one chat with a person, a group's chat or an account's chat.
QString describeChat(MessageViewController* chat)
{
    MessageDecorator* head = chat ? chat->imDecoratorController() : nullptr;
    if (const auto* person = dynamic_cast<ChatMsgDecorator*>(head))
        return u"person:%1"_s.arg(person->uid());
    if (const auto* group = dynamic_cast<GroupChatMsgDecorator*>(head))
        return u"group:%1"_s.arg(group->groupId());
    if (const auto* account = dynamic_cast<PublicSrvMsgDecorator*>(head))
        return u"account:%1"_s.arg(account->pspid());
    return u"other"_s;
}

// Taps the alert's button of that title once the alert has come in far enough to take the tap.
void pressOnceShown(UIAlertView* alert, const QString& title)
{
    UIButton* button = nullptr;
    for (UIButton* candidate : uikittest::subviewsOfType<UIButton>(alert)) {
        if (candidate->currentTitle() == title)
            button = candidate;
    }
    ASSERT_NE(button, nullptr) << title.toStdString();
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(button); }, kPatience));
    uikittest::pressAlertButton(alert, title);
}

class AddressBookEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        m_student.reset();
        shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    // Starts the application and logs the teacher in; answers the main tabs with the chat tab
    // in front once the link is online and the joined group is stored, or none with the test
    // failed.
    MainTabViewController* launchAsTeacher()
    {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        MainTabViewController* tabs = shelltest::logIn(m_screens, kTeacherAccount, kTeacherPassword);
        if (!tabs)
            return nullptr;
        EXPECT_TRUE(chatapp::waitForLink(im::IMService::Online, kPatience));
        const GroupInfoPtr group = chatapp::waitForJoinedGroup(kGroup, kPatience);
        EXPECT_TRUE(group && group->strName == kGroupName);
        if (HasFailure())
            return nullptr;
        m_container = dynamic_cast<MessageContainerViewController*>(tabs->recentListController());
        EXPECT_NE(m_container, nullptr) << "the chat tab's root is the two-page container";
        if (!m_container)
            return nullptr;
        tabs->setSelectedIndex(tabs->viewControllers().indexOf(m_container->navigationController()));
        return tabs;
    }

    // Taps the switch's segment and waits until the page area stands on that page.
    void showPage(int page)
    {
        const QList<UIButton*>& segments = m_container->titleBarView()->segmentControl()->segmentArray();
        ASSERT_GT(segments.size(), page);
        uikittest::tapView(segments.at(page));
        UIScrollView* pages = m_container->contentScrollView();
        ASSERT_TRUE(testsupport::waitUntil([&] { return pages->contentOffset().x() == page * pages->bounds().width(); }, kPatience))
            << "the page area moved to page " << page;
    }

    AddrBookMainViewController* addressBook() const
    {
        return dynamic_cast<AddrBookMainViewController*>(m_container->addrBookViewController());
    }

    // The student's headless client, online and logged into the group.
    void startStudent()
    {
        const QString sid = testsupport::loginSession(*m_server, kStudentAccount, kStudentPassword);
        ASSERT_FALSE(sid.isEmpty());
        ImClientProcess::Options options{m_studentFolder.filePath(u"student"_s), m_server->imPort(), kStudent, sid,
                                         testsupport::kSeedUnitId, {u"%1:%2"_s.arg(kGroup).arg(kGroupImsType)}};
        m_student = std::make_unique<ImClientProcess>(options);
        const auto online = m_student->command(u"online"_s);
        ASSERT_TRUE(online && !online->isEmpty() && online->at(0).value(u"online"_s).toBool()) << m_student->errors().toStdString();
    }
    // The group's messages the student's client stored that the teacher sent as this typed text.
    QList<QJsonObject> studentGroupRowsFromTeacher(const QString& text)
    {
        const QString markup = ChatMsgProcess::encodeMsg(text);
        QList<QJsonObject> found;
        for (const QJsonObject& row : m_student->groupRows(QString::number(kGroup))) {
            if (row.value(u"from"_s).toString() == QString::number(kTeacher) && row.value(u"text"_s).toString() == markup)
                found.append(row);
        }
        return found;
    }
    QString studentGroupRows()
    {
        QJsonArray rows;
        for (const QJsonObject& row : m_student->groupRows(QString::number(kGroup)))
            rows.append(row);
        return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    }

    testsupport::FakeServices m_services;
    testsupport::TempDir m_studentFolder;
    // Heard from before the login: the directory refreshes a few seconds after the link is up.
    RefreshEvents m_directoryRefreshes;
    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    MessageContainerViewController* m_container = nullptr; // the chat tab's root, owned by its stack
    std::unique_ptr<ImClientProcess> m_student;
};

TEST_F(AddressBookEndToEndTest, OneSearchFindsPeopleTheGroupAndTheAccountAndEachHitOpensItsChat)
{
    // No account the teacher follows shares a character with a person or a group the teacher
    // has, so the account takes a name that the same text finds; the followed list fetched at
    // login brings the new name.
    const QJsonObject renamed{{u"pspid"_s, kAccount}, {u"part"_s, u"data"_s}, {u"name"_s, kAccountName},
                              {u"description"_s, u"英语角活动、口语练习与考试资讯。"_s}};
    control(u"/control/psp/change"_s, renamed);

    MainTabViewController* tabs = launchAsTeacher();
    ASSERT_NE(tabs, nullptr);
    // The three local stores the search reads are filled once the link is online.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !m_directoryRefreshes.statuses().isEmpty(); }, kPatience))
        << "the directory was refreshed";
    EXPECT_EQ(m_directoryRefreshes.statuses(), QList<std::int64_t>{200});
    ASSERT_TRUE(testsupport::waitUntil([] { return PublicSrvManager::instance()->synchronizeStatus() == PublicSrvManager::Synchronized; },
                                       kPatience))
        << "the followed accounts were fetched";

    ASSERT_NO_FATAL_FAILURE(showPage(kAddressBookPage));
    AddrBookMainViewController* book = addressBook();
    ASSERT_NE(book, nullptr) << "the second page is the address book";
    AddrBookSearchComponent* search = book->searchComponent();
    ASSERT_NE(search, nullptr);
    UISearchBar* bar = search->searchBar();
    uikittest::tapView(bar->searchField());
    ASSERT_TRUE(search->searchController()->isActive()) << "the tap began the search";
    uikittest::typeInto(bar->searchField(), kSearchText);
    ASSERT_TRUE(testsupport::waitUntil([&] { return search->generation() > 0 && search->finishedRuns() == search->generation(); }, kPatience));

    QStringList hits;
    for (const QVariant& hit : search->searchResultArray())
        hits.append(describeHit(hit));
    // No friend store yet: the organisation's people first, then the groups, then the accounts.
    const QStringList expected{u"person:100005"_s, u"person:100015"_s, u"group:%1"_s.arg(kGroup), u"account:%1"_s.arg(kAccount)};
    ASSERT_EQ(hits, expected);
    UITableView* results = search->searchController()->searchResultsTableView();
    ASSERT_FALSE(results->isHidden());
    EXPECT_EQ(results->numberOfRowsInSection(0), hits.size());
    EXPECT_TRUE(search->noResultView() == nullptr || search->noResultView()->isHidden());
    testsupport::spinFor(300ms); // the avatars come from the backend
    EXPECT_FALSE(uikittest::saveGalleryImage(u"address_book_app_search.png"_s).isNull());

    // Each row, tapped, pushes the chat of its hit over the chat tab; back on the tab the hits
    // are still shown.
    UINavigationController* navigation = m_container->navigationController();
    for (int row = 0; row < hits.size(); ++row) {
        SCOPED_TRACE(hits.at(row).toStdString());
        const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
        results->scrollToRowAtIndexPath(path, UITableViewScrollPosition::None, false);
        results->layoutIfNeeded();
        UITableViewCell* cell = results->cellForRowAtIndexPath(path);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(uikittest::takesTouches(cell)) << "the row is in reach of a finger";
        uikittest::tapView(cell);
        MessageViewController* chat = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            chat = dynamic_cast<MessageViewController*>(navigation->topViewController());
            return chat != nullptr;
        }, kPatience)) << "the row pushed a chat";
        EXPECT_EQ(describeChat(chat), hits.at(row));
        EXPECT_EQ(navigation->viewControllers().size(), 2);
        ASSERT_TRUE(chatapp::goBack(chat, kPatience));
        ASSERT_EQ(navigation->topViewController(), m_container);
        ASSERT_FALSE(results->isHidden());
        ASSERT_EQ(search->searchResultArray().size(), hits.size());
    }
}

TEST_F(AddressBookEndToEndTest, AMessageForwardedToAGroupThroughThePickerReachesItsMembers)
{
    MainTabViewController* tabs = launchAsTeacher();
    ASSERT_NE(tabs, nullptr);
    ASSERT_NO_FATAL_FAILURE(startStudent());
    const QString text = u"下周口语角改到周四"_s;
    ASSERT_TRUE(m_student->command(u"text %1 %2"_s.arg(kTeacher).arg(text)));

    // The teacher opens the student's chat from the list and forwards the message.
    const QString studentRow = u"4000:%1:1"_s.arg(kStudent);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shelltest::conversationRows().contains(studentRow); }, kPatience))
        << shelltest::conversationRows().join(u", ").toStdString();
    auto* chat = chatapp::openConversation<MessageViewController>(studentRow, kPatience);
    ASSERT_NE(chat, nullptr);
    MsgBasePtr received;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (const MsgDisplayItem& item : chat->arrChatMsg()) {
            if (const auto* message = std::get_if<MsgBasePtr>(&item); message && *message && (*message)->decodeText == text)
                received = *message;
        }
        return received != nullptr;
    }, kPatience)) << "the chat shows the student's message";
    chat->cellHandler()->menuItemForward(received);

    UINavigationController* navigation = chat->navigationController();
    AddrBookTransmitViewController* picker = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        picker = dynamic_cast<AddrBookTransmitViewController*>(navigation->topViewController());
        return picker && !picker->isMovingToParentViewController();
    }, kPatience)) << "the forward item pushed the receiver picker";
    EXPECT_EQ(navigation->viewControllers().size(), 3);

    // The group page, then the group's row.
    const QList<UIButton*>& segments = picker->tabBarView()->segmentArray();
    ASSERT_GT(segments.size(), qsizetype(AddrBookTransmitViewController::Groups));
    uikittest::tapView(segments.at(AddrBookTransmitViewController::Groups));
    EXPECT_EQ(picker->selectType(), AddrBookTransmitViewController::Groups);
    auto* groupPage = dynamic_cast<GroupListViewController*>(picker->groupListViewController());
    ASSERT_NE(groupPage, nullptr);
    EXPECT_EQ(picker->currentViewController(), groupPage);
    std::optional<NSIndexPath> groupPath;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        UITableView* table = groupPage->tableViewGroup();
        for (int section = 0; section < table->numberOfSections(); ++section) {
            const QList<GroupInfoPtr> groups = groupPage->uiDataDic().value(groupPage->getGroupCateKeyWithSection(section));
            for (int row = 0; row < groups.size(); ++row) {
                if (groups.at(row) && groups.at(row)->dwGid == kGroup)
                    groupPath = NSIndexPath::indexPathForRow(row, section);
            }
        }
        return groupPath.has_value();
    }, kPatience)) << "the group page lists the group";
    UITableView* groupTable = groupPage->tableViewGroup();
    groupTable->scrollToRowAtIndexPath(*groupPath, UITableViewScrollPosition::None, false);
    groupTable->layoutIfNeeded();
    testsupport::spinFor(300ms);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"address_book_app_forward_picker.png"_s).isNull());
    UITableViewCell* groupCell = groupTable->cellForRowAtIndexPath(*groupPath);
    ASSERT_NE(groupCell, nullptr);
    ASSERT_TRUE(uikittest::takesTouches(groupCell)) << "the group's row is in reach of a finger";
    uikittest::tapView(groupCell);

    // Confirmed: the group's chat takes the place of the student's and sends the copy there.
    ASSERT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().size() == 1; }, kPatience)) << "the choice is confirmed";
    UIAlertView* alert = uikittest::shownAlerts().first();
    EXPECT_EQ(alert->title(), u"确定发送给:"_s);
    EXPECT_EQ(alert->message(), kGroupName);
    ASSERT_NO_FATAL_FAILURE(pressOnceShown(alert, u"发送"_s));
    MessageViewController* forwarding = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        forwarding = dynamic_cast<MessageViewController*>(navigation->topViewController());
        return forwarding && navigation->viewControllers().size() == 2;
    }, kPatience)) << "the group's chat replaced the picker and the student's chat";
    EXPECT_EQ(navigation->viewControllers().first(), m_container);
    const auto* link = dynamic_cast<GroupMessageFowardDecorator*>(forwarding->imDecoratorController());
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->sendToGroupInfo());
    EXPECT_EQ(link->sendToGroupInfo()->dwGid, kGroup);

    const auto sentCopy = [&] {
        for (const MsgDisplayItem& item : forwarding->arrChatMsg()) {
            if (const auto* message = std::get_if<MsgBasePtr>(&item);
                message && *message && (*message)->isSendByMe && (*message)->decodeText == text)
                return *message;
        }
        return MsgBasePtr();
    };
    EXPECT_TRUE(testsupport::waitUntil([&] { return sentCopy() && sentCopy()->sendStatus() == MsgBase::Sent; }, kPatience))
        << "the group's chat shows the copy sent";

    // The student, a member of the group, gets the copy once, from the teacher, in the group.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !studentGroupRowsFromTeacher(text).isEmpty(); }, kPatience))
        << "the student's client got the forwarded copy in the group; it has " << studentGroupRows().toStdString();
    testsupport::spinFor(500ms);
    EXPECT_EQ(studentGroupRowsFromTeacher(text).size(), 1) << studentGroupRows().toStdString();
}

} // namespace address_book_end_to_end
