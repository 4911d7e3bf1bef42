// Creating a group and a discussion from the screens, end to end against the stand-in backend's
// 2,000-student university: the seeded teacher, online over the backend's IM server in this
// process, creates a group, picks two colleagues of the faculty from the organisation tab and
// lands in the group's chat; a colleague's headless client, in a process of its own, stores the
// group with its members. Then the teacher starts a discussion with three colleagues, which
// opens its chat; the server lists its members, and the colleague's client finds it among its
// discussions.
#include "GeneratedUniversity.h"
#include "GroupBackend.h"
#include "GroupScreenEnvironment.h"

#include "ImClientProcess.h"

#include "group/controller/AddGroupMemberViewController.h"
#include "group/controller/CreateDiscussionViewController.h"
#include "group/controller/CreateGroupViewController.h"
#include "group/core/GroupInterface.h"
#include "group/db/GroupInfoDao.h"
#include "group/db/GroupMemberDao.h"
#include "group/net/GroupInfoMsgNet.h"
#include "group/net/GroupInfoRequestNet.h"

#include "im/service/IMService.h"

#include "org/OrgInterfaceInstance.h"
#include "org/TovaneUnvOrgInterface.h"

#include "ui_framework/alert/CAlertView.h"

#include "foundation/foundation_framework/RequestResult.h"

#include "shell/core/InterfaceFactory.h"
#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/BackendControl.h"
#include "testsupport/TempDir.h"
#include "user/core/CurUserInfo.h"
#include "user/core/DetailUserInfo.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace group_create_end_to_end_test {

using namespace Qt::StringLiterals;

// The seeded teacher and three colleagues of the same faculty (计算机学院, department 11 of the
// seed); the first colleague runs the headless client.
constexpr quint64 kTeacher = testsupport::kSeedTeacherUid;
constexpr quint32 kFaculty = 11;
constexpr quint64 kColleague = 200004;
constexpr quint64 kSecondColleague = 200140;
constexpr quint64 kThirdColleague = 200302;

class GroupCreateEndToEndTest : public GroupScreenEnvironment {
protected:
    void SetUp() override
    {
        // The organisation directory answers the picker (registered before the stores are set
        // up, so its tables are made).
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kOrgInterface,
                                                    [] { return std::make_shared<TovaneUnvOrgInterface>(); });
        GroupScreenEnvironment::SetUp();
        ASSERT_TRUE(backend.started());
        ASSERT_TRUE(backend.signInOwner());
        auto me = std::make_shared<DetailUserInfo>();
        me->qwUid = kTeacher;
        me->dwType = 1;
        me->strUserName = u"张子涵"_s;
        CurUserInfo::instance().setDetailUserInfo(me);
        // The teacher's organisation store holds the faculty as the seed places its staff.
        userExecute(u"insert into unit (unitid, unitname, parentid, seq) values (?, '屿南大学', 0, 1)"_s,
                    {testsupport::kSeedUnitId});
        userExecute(u"insert into dept (deptid, deptname, unitid, parentid, seq, usercount) values (?, '计算机学院', ?, 0, 1, 4)"_s,
                    {kFaculty, testsupport::kSeedUnitId});
        int seq = 0;
        for (const quint64 uid : {kTeacher, kColleague, kSecondColleague, kThirdColleague}) {
            userExecute(u"insert into deptuser (uid, deptid, unitid, seq) values (?, ?, ?, ?)"_s,
                        {QVariant::fromValue(uid), kFaculty, testsupport::kSeedUnitId, ++seq});
        }
        GroupInfoRequestNet::instance().createNetRequestmanager();

        // The teacher's IM link, with the handlers in the launch's order.
        ASSERT_TRUE(bringImOnline());

        // The colleague's client, running the group module on its own stores.
        colleague = backend.startOnlineClient(u"T2004@1001"_s, u"tv200004"_s, kColleague,
                                              colleagueFolder.filePath(u"colleague"_s));
        ASSERT_TRUE(colleague);
    }
    void TearDown() override
    {
        colleague.reset();
        im::IMService::instance()->disconnectService();
        settle();
        GroupInfoRequestNet::instance().deleteNetRequestmanager();
        CurUserInfo::instance().setDetailUserInfo(nullptr);
        GroupScreenEnvironment::TearDown();
    }

    template<typename Screen>
    Screen* waitForTop()
    {
        Screen* screen = nullptr;
        EXPECT_TRUE(waitFor([&] {
            screen = dynamic_cast<Screen*>(topScreen());
            return screen != nullptr;
        }));
        return screen;
    }
    void tapWhenSettled(UIView* view)
    {
        ASSERT_TRUE(waitFor([view] { return uikittest::takesTouches(view); }));
        uikittest::tapView(view);
        settle();
    }
    void pickFromOrganisation(group_detail::AddrBookPickerScreen* screen, const QList<quint64>& uids)
    {
        ASSERT_TRUE(tapInOrganisation(screen, uids));
        for (const quint64 uid : uids)
            EXPECT_TRUE(stripHolds(screen, uid)) << uid;
    }
    static CAlertView* shownNameAlert()
    {
        for (UIWindow* window : UIApplication::sharedApplication()->allWindows()) {
            if (window->isHidden())
                continue;
            const QList<CAlertView*> alerts = uikittest::subviewsOfType<CAlertView>(window);
            if (!alerts.isEmpty())
                return alerts.first();
        }
        return nullptr;
    }
    // What the colleague's client stores of the group: its name and member ids.
    std::optional<std::pair<QString, QSet<quint64>>> colleagueStore(quint32 gid)
    {
        const auto answer = colleague->command(u"group %1"_s.arg(gid));
        if (!answer || answer->isEmpty() || !answer->at(0).value(u"stored"_s).toBool())
            return std::nullopt;
        QSet<quint64> members;
        for (const QJsonValue& uid : answer->at(0).value(u"members"_s).toArray())
            members.insert(uid.toString().toULongLong());
        return std::make_pair(answer->at(0).value(u"name"_s).toString(), members);
    }
    // Waits until the colleague's client stores the group by that name with those members;
    // `seen` says what it stored last.
    bool colleagueSees(quint32 gid, const QString& name, const QSet<quint64>& members, QString& seen)
    {
        return waitFor([&] {
            const auto stored = colleagueStore(gid);
            seen = stored ? stored->first + u" "_s + QString::number(stored->second.size()) + u" members"_s
                          : u"nothing"_s;
            return stored && stored->first == name && stored->second.contains(members);
        });
    }

    GroupBackend backend;
    testsupport::TempDir colleagueFolder;
    std::unique_ptr<ImClientProcess> colleague;
};

TEST_F(GroupCreateEndToEndTest, ATeacherCreatesAGroupAddsColleaguesAndThenStartsADiscussion)
{
    // The form, filled as typed and sent from the header's button.
    auto* create = dynamic_cast<CreateGroupViewController*>(GroupInterface::singleton()->createCreateGroupViewController());
    ASSERT_TRUE(create);
    push(create);
    uikittest::typeInto(create->groupNameTextField(), u"计算机教研组"_s);
    uikittest::typeInto(create->groupDescTextView(), u"每周三下午教研"_s);
    tapWhenSettled(create->navigationHeader()->rightButton());

    // The backend creates it, the IM link logs into it, and the add-members screen takes over.
    AddGroupMemberViewController* add = waitForTop<AddGroupMemberViewController>();
    ASSERT_TRUE(add);
    const quint32 gid = add->dwGid();
    ASSERT_NE(gid, 0u);
    const GroupInfoPtr stored = GroupInfoDao::instance().getGroupInfoByStrGid(QString::number(gid));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->strName, u"计算机教研组"_s);
    EXPECT_EQ(stored->strIntroduction, u"每周三下午教研"_s);
    EXPECT_EQ(navigation->viewControllers().size(), 2) << "the form gave its place";

    // Two colleagues from the faculty's branch; the answer of the add opens the group's chat.
    ASSERT_NO_FATAL_FAILURE(pickFromOrganisation(add, {kColleague, kSecondColleague}));
    tapWhenSettled(add->selectUserCollectionView()->btnComplete());
    ASSERT_TRUE(waitFor([&] { return topScreen()->title() == u"group chat %1"_s.arg(gid); }));
    EXPECT_EQ(navigation->viewControllers().size(), 2);

    // Everyone in it hears of the new members: the teacher's client fetches the members again,
    // the colleague's client fetches and stores the group it did not know, with its members.
    const QSet<quint64> groupMembers{kTeacher, kColleague, kSecondColleague};
    EXPECT_TRUE(waitFor([&] {
        QSet<quint64> stored;
        for (const GroupMemberInfoPtr& member : GroupMemberDao::instance().getGroupMembersByGid(QString::number(gid)))
            stored.insert(member->qwUid);
        return stored == groupMembers;
    }));
    QString seen;
    EXPECT_TRUE(colleagueSees(gid, u"计算机教研组"_s, groupMembers, seen)) << seen.toStdString()
                                                                           << colleague->errors().toStdString();

    // A discussion with three colleagues: its name alert keeps the dated default.
    navigation->popToRootViewControllerAnimated(false);
    settle();
    auto* discussion = dynamic_cast<CreateDiscussionViewController*>(
        GroupInterface::singleton()->createCreateDiscussionVCWithSelectedUserCollention(nullptr));
    ASSERT_TRUE(discussion);
    push(discussion);
    const QString name = CreateDiscussionViewController::getDiscussionName();
    ASSERT_NO_FATAL_FAILURE(pickFromOrganisation(discussion, {kColleague, kSecondColleague, kThirdColleague}));
    EXPECT_EQ(discussion->selectUserCollectionView()->collention()->count(), 3);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"group_discussion_org_picker.png"_s).isNull());
    tapWhenSettled(discussion->selectUserCollectionView()->btnComplete());
    CAlertView* alert = nullptr;
    ASSERT_TRUE(waitFor([&] { return (alert = shownNameAlert()) != nullptr; }));
    alert->onBtnOk();

    // Created, logged into, the picks added over the IM link: its chat takes the screen's place.
    const QString chatPrefix = u"group chat "_s;
    ASSERT_TRUE(waitFor([&] { return topScreen()->title().startsWith(chatPrefix); }));
    EXPECT_EQ(navigation->viewControllers().size(), 2);
    const quint32 discussionId = topScreen()->title().mid(chatPrefix.size()).toUInt();
    ASSERT_NE(discussionId, 0u);
    ASSERT_NE(discussionId, gid);
    const GroupInfoPtr storedDiscussion = GroupInfoDao::instance().getGroupInfoByStrGid(QString::number(discussionId));
    ASSERT_TRUE(storedDiscussion);
    EXPECT_EQ(storedDiscussion->strName, name);

    // The server lists the picks and the teacher as its members; the discussion's members are
    // not told, so the colleague's client finds it when it fetches its lists again.
    QSet<quint64> members;
    testsupport::StandInBackendTest::inBackground([&] {
        const auto listed = GroupInfoRequestNet::instance().getDiscussionGroupMemberList(discussionId);
        if (!listed || listed->dwRetCode() != 200)
            return;
        for (const GroupMemberInfoPtr& member : listed->extendObject().value<QList<GroupMemberInfoPtr>>())
            members.insert(member->qwUid);
    });
    EXPECT_EQ(members, (QSet<quint64>{kTeacher, kColleague, kSecondColleague, kThirdColleague}));
    const auto refreshed = colleague->command(u"refresh-groups"_s);
    ASSERT_TRUE(refreshed && !refreshed->isEmpty() && refreshed->at(0).value(u"refreshed"_s).toBool())
        << colleague->errors().toStdString();
    const auto found = colleagueStore(discussionId);
    ASSERT_TRUE(found) << colleague->errors().toStdString();
    EXPECT_EQ(found->first, name);
}

// A change of roles (10009) in a group the teacher's client has not stored: the record and the
// whole member list are fetched and stored.
TEST_F(GroupCreateEndToEndTest, ARoleNoticeFetchesTheGroupsRecordAndItsMembers)
{
    const QString gid = QString::number(generated_university::kLargeGroup);
    ASSERT_FALSE(GroupInfoDao::instance().getGroupInfoByStrGid(gid));
    const QJsonObject notice{{u"uid"_s, QString::number(kTeacher)},
                             {u"command"_s, 65346},
                             {u"gid"_s, gid},
                             {u"msgType"_s, 10009},
                             {u"content"_s, QJsonObject{{u"operator"_s, QString::number(kTeacher)},
                                                        {u"roles"_s, QJsonArray{QJsonObject{
                                                                         {u"role"_s, 8},
                                                                         {u"uids"_s, QJsonArray{QString::number(kColleague)}}}}}}}};
    testsupport::BackendControl(backend.server().controlUrl()).post(u"/control/im/push"_s, notice);
    ASSERT_TRUE(waitFor([&] { return GroupInfoDao::instance().getGroupInfoByStrGid(gid) != nullptr; }));
    EXPECT_EQ(GroupInfoDao::instance().getGroupInfoByStrGid(gid)->dwCreatorId, kTeacher);
    EXPECT_TRUE(waitFor([&] { return GroupMemberDao::instance().getGroupMembersByGid(gid).size() == 1000; }))
        << GroupMemberDao::instance().getGroupMembersByGid(gid).size() << " members stored";
}

} // namespace group_create_end_to_end_test
