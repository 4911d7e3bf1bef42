// Joining a group that checks each request, end to end against the stand-in backend's
// 2,000-student university: a student's screens in this process, online over the backend's IM
// server, find the club by keyword, open its join sheet and send a request; the club's owner, a
// headless client in a process of its own, agrees; the club then shows in the student's group
// list and store.
#include "GroupBackend.h"
#include "GroupScreenEnvironment.h"

#include "ImClientProcess.h"

#include "group/controller/FindGroupViewController.h"
#include "group/controller/GroupListViewController.h"
#include "group/controller/GroupVerifyTextView.h"
#include "group/controller/SearchGroupResultViewController.h"
#include "group/controller/ValidationViewController.h"
#include "group/db/GroupInfoDao.h"
#include "group/net/GroupInfoMsgNet.h"
#include "group/net/GroupInfoRequestNet.h"

#include "im/service/IMService.h"

#include "foundation/event/UiNotification.h"
#include "platform/NotificationCenter.h"
#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/TempDir.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

#include <gtest/gtest.h>

#include <atomic>

namespace group_join_end_to_end_test {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// A seeded club that asks for approval (join permission 0), its owner, and a student outside it.
constexpr quint32 kClub = 809001;
const QString kClubName = u"读书会社团1"_s;
constexpr quint64 kOwner = 111704;
constexpr quint64 kStudent = 100001;

class GroupJoinEndToEndTest : public GroupScreenEnvironment {
protected:
    void SetUp() override
    {
        GroupScreenEnvironment::SetUp();
        ASSERT_TRUE(backend.started());
        ASSERT_TRUE(backend.signIn(u"2021110101@1001"_s, u"tv100001"_s, kStudent));
        GroupInfoRequestNet::instance().createNetRequestmanager();
        m_token = platform::NotificationCenter::defaultCenter().addObserver(
            QString::number(GroupInfoMsgNet::kJoinAnswerEvent), [this](const platform::Notification& notification) {
                const UiNotification* answer = UiNotification::from(notification);
                if (answer && answer->exData().toString() == QString::number(kClub))
                    joinStatus.store(answer->dwStatusCode());
            });

        // The student's IM link, with the handlers in the launch's order.
        ASSERT_TRUE(bringImOnline());

        // The owner's client, running the group module on its own stores.
        owner = backend.startOnlineClient(u"20249003938@1001"_s, u"tv111704"_s, kOwner, ownerFolder.filePath(u"owner"_s));
        ASSERT_TRUE(owner);
    }
    void TearDown() override
    {
        owner.reset();
        im::IMService::instance()->disconnectService();
        settle();
        m_token.reset();
        GroupInfoRequestNet::instance().deleteNetRequestmanager();
        GroupScreenEnvironment::TearDown();
    }

    GroupListViewController* openList()
    {
        auto* list = GroupListViewController::initWithFrame(QRectF(0, 0, 320, 500));
        host->addChildViewController(list);
        host->view()->addSubview(list->view());
        list->didMoveToParentViewController(host);
        settle();
        return list;
    }
    static bool lists(const GroupListViewController* list, quint32 gid)
    {
        for (const QList<GroupInfoPtr>& section : list->uiDataDic()) {
            for (const GroupInfoPtr& group : section) {
                if (group->dwGid == gid)
                    return true;
            }
        }
        return false;
    }

    GroupBackend backend;
    testsupport::TempDir ownerFolder;
    std::unique_ptr<ImClientProcess> owner;
    std::atomic<qint64> joinStatus{0};
    platform::ObserverToken m_token;
};

TEST_F(GroupJoinEndToEndTest, AStudentsRequestFoundByKeywordIsApprovedAndTheClubJoinsTheList)
{
    GroupListViewController* list = openList();
    ASSERT_FALSE(lists(list, kClub));

    // The keyword page finds the club among the backend's groups.
    auto* find = ZqBaseViewController::create<FindGroupViewController>();
    push(find);
    find->changeToIndex(1);
    settle();
    FindGroupSubViewController* keyword = find->secondViewController();
    ASSERT_TRUE(keyword);
    keyword->textField()->setText(kClubName);
    keyword->onSearch();
    ASSERT_TRUE(waitFor([this] { return dynamic_cast<SearchGroupResultViewController*>(topScreen()) != nullptr; }));
    settle();
    auto* results = dynamic_cast<SearchGroupResultViewController*>(topScreen());
    int row = -1;
    for (int i = 0; i < results->arrResult().size(); ++i) {
        if (results->arrResult().at(i)->dwGid == kClub)
            row = i;
    }
    ASSERT_GE(row, 0) << "found by its name";
    EXPECT_EQ(results->arrResult().at(row)->strName, kClubName);

    // Its sheet's join opens the request screen, which the server answers "waits for approval".
    results->didSelectRowAtIndexPath(results->tableView(), NSIndexPath::indexPathForRow(row, 0));
    advance(500ms);
    ASSERT_TRUE(results->actionSheet());
    uikittest::pressSheetButton(results->actionSheet(), groupText("GroupInfoViewController_alert_Title_ApplyJoinGroup"));
    ASSERT_TRUE(waitFor([this] { return dynamic_cast<ValidationViewController*>(topScreen()) != nullptr; }));
    settle();
    auto* request = dynamic_cast<ValidationViewController*>(topScreen());
    EXPECT_EQ(request->groupId(), QString::number(kClub));
    request->validationTextView()->internalTextView()->setText(u"我是张磊，想一起读书"_s);
    request->rightHeaderButtonClick(nullptr);
    ASSERT_TRUE(waitFor([this] { return joinStatus.load() != 0; }));
    EXPECT_EQ(joinStatus.load(), 202);
    // The screen hears the same answer after this observer, and handles it on the main queue.
    EXPECT_TRUE(waitFor([request] { return !request->isWaiting(); }));
    settle();
    EXPECT_FALSE(GroupInfoDao::instance().isJoinedGroup(QString::number(kClub))) << "not before the owner agrees";
    EXPECT_FALSE(lists(list, kClub));

    // The owner agrees: the student's client fetches and stores the club, and the list shows it.
    ASSERT_TRUE(owner->command(u"confirm-group %1 0 %2 1 欢迎"_s.arg(kClub).arg(kStudent)));
    ASSERT_TRUE(waitFor([&] { return lists(list, kClub); })) << owner->errors().toStdString();
    EXPECT_TRUE(GroupInfoDao::instance().isJoinedGroup(QString::number(kClub)));
    navigation->popToRootViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(lists(list, kClub));
}

} // namespace group_join_end_to_end_test
