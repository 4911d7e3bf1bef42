// The guide's follow step and its schoolmates grid against the stand-in backend: the grid's
// rows, tiles and counts from a set-info reply, a correction's reload, and "完成": nobody
// chosen, the batch follow then the friend application and the local group 0, a failed
// application, and the network lost between the two requests.
#include "GuideBackendTest.h"

#include "register/guide/GuidingDataSingleton.h"
#include "register/guide/controller/QNGuidingSchoolMatesViewController.h"
#include "register/guide/controller/QNStepTwoFriendAttentionViewController.h"
#include "register/guide/view/QNSingleSchoolMatesViewCell.h"
#include "register/guide/view/QNSurroundingInfoView.h"

#include "sns/core/FriendGroupDao.h"

#include "platform/Bundle.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr qint64 kFarAway = 5'000'000'000; // above 2^32

class GuideFollowStepTest : public GuideBackendTest {
protected:
    void SetUp() override
    {
        GuideBackendTest::SetUp();
        GuidingDataSingleton::shareGuidingSingleton().setInfoModel(
            QNSchoolMatesInfoModel::initWithAreacode(u"350203"_s, u"35020001"_s, 0, 0));
        step = ZqBaseViewController::create<QNStepTwoFriendAttentionViewController>(
            [this](QNStepTwoFriendAttentionViewController*) {
                toastsAtFinish = shownToasts();
                ++finishes;
            });
        navigation->pushViewController(step, false);
        ASSERT_TRUE(waitFor([this] { return !step->hometownLabel()->text().isEmpty(); }));
    }

    // The grid loaded with the reply's people.
    QNGuidingSchoolMatesViewController* loadGrid(const QJsonObject& reply)
    {
        script(u"/api/guide/setinfo"_s, 200, reply);
        QNGuidingSchoolMatesViewController* grid = step->schoolVC();
        grid->refreshNewDatasWithAreaCode(u"350200"_s, u"35020001"_s);
        EXPECT_TRUE(waitFor([grid] { return !grid->isLoading() && !grid->datas().isEmpty(); }));
        advance(100ms);
        return grid;
    }
    QNSingleSchoolMatesViewCell* tile(QNGuidingSchoolMatesViewController* grid, int index)
    {
        UITableViewCell* row = grid->mainTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index / 4, 0));
        return row ? static_cast<QNSingleSchoolMatesViewCell*>(row->contentView()->viewWithTag(200 + index % 4)) : nullptr;
    }
    void tapTile(QNGuidingSchoolMatesViewController* grid, int index)
    {
        QNSingleSchoolMatesViewCell* shown = tile(grid, index);
        ASSERT_TRUE(shown);
        uikittest::tapView(shown);
        advance(50ms);
    }
    void tapDone() { uikittest::tapView(step->topRightButton()); }

    QNStepTwoFriendAttentionViewController* step = nullptr; // owned by the navigation
    QStringList toastsAtFinish;
    int finishes = 0;
};

const QString kBatchFollow = u"/relation_api/idol_batch/idol_uid_str/"_s;
const QString kFriendApply = u"/friend/friendapply"_s;

TEST_F(GuideFollowStepTest, ShowsTheKnownPlacesAndDropsAnUnknownCode)
{
    EXPECT_EQ(step->hometownLabel()->text(), u"福建省厦门市思明区"_s);
    EXPECT_EQ(step->schoolLabel()->text(), u"厦门第一中学"_s);
    EXPECT_EQ(step->homeCode(), u"350203"_s);
    EXPECT_EQ(step->modifyButton()->frame(), QRectF(215, 106, 80, 22));

    // A second step over codes the region database lacks: empty rows and codes.
    GuidingDataSingleton::shareGuidingSingleton().setInfoModel(
        QNSchoolMatesInfoModel::initWithAreacode(u"990000"_s, u"35020001"_s, 0, 0));
    auto* unknown = ZqBaseViewController::create<QNStepTwoFriendAttentionViewController>(nullptr);
    navigation->pushViewController(unknown, false);
    ASSERT_TRUE(waitFor([unknown] { return !unknown->schoolLabel()->text().isEmpty(); }));
    EXPECT_TRUE(unknown->hometownLabel()->text().isEmpty());
    EXPECT_TRUE(unknown->homeCode().isEmpty());
    EXPECT_TRUE(GuidingDataSingleton::shareGuidingSingleton().infoModel()->areacode.isEmpty());
    EXPECT_EQ(unknown->hignSchoolCode(), u"35020001"_s);
}

TEST_F(GuideFollowStepTest, GridRowsHoldFourTilesAndLeaveTheUserOut)
{
    QNGuidingSchoolMatesViewController* grid =
        loadGrid(suggestions({100002, 100003, qint64(kZhangLei), 100004, 100005, 100006, 100007, 100008, 100009, kFarAway},
                             -1, 3));
    ASSERT_EQ(grid->datas().size(), 9);
    EXPECT_EQ(grid->mainTableView()->numberOfRowsInSection(0), 3);
    EXPECT_FALSE(tile(grid, 8)->isHidden());
    for (int hidden : {9, 10, 11})
        EXPECT_TRUE(tile(grid, hidden)->isHidden());
    EXPECT_EQ(tile(grid, 0)->nameLabel()->text(), u"同学-同学100002"_s);
    EXPECT_EQ(tile(grid, 1)->nameLabel()->text(), u"同乡-同学100003"_s);
    for (const auto& person : grid->datas())
        EXPECT_NE(person.uid, kZhangLei);
    ASSERT_TRUE(grid->schoolmateInfoView());
    EXPECT_EQ(grid->schoolmateInfoView()->countLabel()->text(), u"0"_s); // -1 townsmen
    EXPECT_TRUE(GuidingDataSingleton::shareGuidingSingleton().loadDataSuccess());

    // Two taps unselect; the uid above 2^32 is handed over whole.
    tapTile(grid, 0);
    EXPECT_FALSE(tile(grid, 0)->iconImgView()->isHidden());
    tapTile(grid, 0);
    EXPECT_TRUE(tile(grid, 0)->iconImgView()->isHidden());
    tapTile(grid, 8);
    EXPECT_EQ(grid->getAllselectedAttentionedUids(), QList<quint64>{quint64(kFarAway)});
    advance(500ms); // the loading overlay fades out
    uikittest::saveGalleryImage(u"guide_follow_step_selected.png"_s);
}

TEST_F(GuideFollowStepTest, CorrectionReloadDropsTheChoices)
{
    QNGuidingSchoolMatesViewController* grid = loadGrid(suggestions({100002, 100003}, 1, 1));
    tapTile(grid, 1);
    ASSERT_EQ(grid->getAllselectedAttentionedUids().size(), 1);
    QNGuidingSchoolMatesViewController* reloaded = loadGrid(suggestions({100004, 100005, 100006}, 2, 1));
    EXPECT_EQ(reloaded->datas().size(), 3);
    EXPECT_TRUE(reloaded->getAllselectedAttentionedUids().isEmpty());
    EXPECT_TRUE(tile(reloaded, 1)->iconImgView()->isHidden());

    // Offline a correction leaves the grid empty: the list goes before the network test.
    reachability->setStatus(platform::NetworkStatus::NotReachable);
    reloaded->refreshNewDatasWithAreaCode(u"330100"_s, QString());
    EXPECT_TRUE(reloaded->datas().isEmpty());
    EXPECT_EQ(reloaded->mainTableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(reloaded->isLoading());
}

TEST_F(GuideFollowStepTest, NobodyChosenFinishesWithoutARequest)
{
    loadGrid(suggestions({100002, 100003}, 1, 1));
    tapDone();
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(requestsTo(kBatchFollow).isEmpty());
    EXPECT_TRUE(requestsTo(kFriendApply).isEmpty());
    EXPECT_TRUE(toastsAtFinish.isEmpty());
}

TEST_F(GuideFollowStepTest, ThreeChosenAreFollowedAppliedToAndNotedInGroupZero)
{
    QNGuidingSchoolMatesViewController* grid = loadGrid(suggestions({100002, 100003, 100004, 100005}, 2, 2));
    for (int index : {0, 2, 3})
        tapTile(grid, index);
    tapDone();
    ASSERT_TRUE(waitFor([this] { return finishes == 1; }));
    const auto follows = requestsTo(kBatchFollow);
    ASSERT_EQ(follows.size(), 1);
    EXPECT_EQ(follows[0].path(), kBatchFollow + u"100002,100004,100005"_s);
    const auto applications = requestsTo(kFriendApply);
    ASSERT_EQ(applications.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(applications[0].body()).object();
    EXPECT_EQ(body.value(u"fid"_s).toArray(), (QJsonArray{100002, 100004, 100005}));
    EXPECT_TRUE(toastsAtFinish.contains(platform::localizedString(u"YbQXVwCtrlFifthGuide_hub_Msg_FocusSucceed"_s)));
    EXPECT_TRUE(waitFor([] {
        const QList<quint64> members = FriendGroupDao::instance().getFriendUids();
        return members.contains(100002) && members.contains(100004) && members.contains(100005);
    }));
}

TEST_F(GuideFollowStepTest, FailedApplicationShowsTheNetworkTextAndStillFinishes)
{
    QNGuidingSchoolMatesViewController* grid = loadGrid(suggestions({100002, 100003}, 1, 1));
    tapTile(grid, 1);
    script(kFriendApply, 500, QJsonObject{});
    tapDone();
    ASSERT_TRUE(waitFor([this] { return finishes == 1; }));
    EXPECT_TRUE(toastsAtFinish.contains(platform::localizedString(u"YbQXWeiboEditorViewController_hub_Msg_NetError"_s)));
    EXPECT_FALSE(FriendGroupDao::instance().getFriendUids().contains(100003));
}

TEST_F(GuideFollowStepTest, NetworkLostDuringTheFollowKeepsTheStep)
{
    QNGuidingSchoolMatesViewController* grid = loadGrid(suggestions({100002, 100003}, 1, 1));
    tapTile(grid, 0);
    tapDone();
    ASSERT_TRUE(step->isFinishing());
    reachability->setStatus(platform::NetworkStatus::NotReachable); // the follow is already on its way
    ASSERT_TRUE(waitFor([this] { return !step->isFinishing(); }));
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(requestsTo(kBatchFollow).size(), 1);
    EXPECT_TRUE(requestsTo(kFriendApply).isEmpty());

    // Back online, "完成" runs the whole chain again.
    reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
    tapDone();
    ASSERT_TRUE(waitFor([this] { return finishes == 1; }));
    EXPECT_EQ(requestsTo(kFriendApply).size(), 1);
}

} // namespace
