// The junior's screens against the stand-in backend (25 tutors), driven offscreen like a
// finger: the seniors to apply to (stored rows first, then the pages; a full page keeps
// load-more, a short one ends it; a failed page keeps the list), a senior's detail with its
// apply button, and the junior's seniors below their entry row.
#include "WelcomeScreenTest.h"

#include "find_friend/junior_and_senior/controller/FindMySeniorViewController.h"
#include "find_friend/junior_and_senior/controller/MySeniorBrothersAndSistersCompleteViewController.h"
#include "find_friend/junior_and_senior/controller/SeniorTutorDetailInfoViewController.h"
#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"
#include "find_friend/junior_and_senior/view/FindMySeniorsCell.h"
#include "find_friend/junior_and_senior/view/MySeniorCell.h"
#include "find_friend/junior_and_senior/view/SeniorDetailInfoCell.h"

#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "platform/Reachability.h"
#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace welcome_junior_screens_test {

// 周子轩, a junior coached by 张磊 and 王刚.
constexpr quint64 kCoachedJunior = 100032;

QList<quint64> uidsOf(const SeniorInfoList& seniors)
{
    QList<quint64> uids;
    for (const auto& senior : seniors)
        uids.append(senior->uid);
    return uids;
}

class WelcomeJuniorScreensTest : public WelcomeScreenTest {
protected:
    static QString canApplyPage(int number)
    {
        return u"/pwlqs/newer/viewCanApplyOlders/%1/page_no/%2/page_size/10"_s.arg(kJunior).arg(number);
    }
    static QString judgePath(quint64 senior)
    {
        return u"/pwlqs/newer/judgeApplyCoach/newer_uuid/%1/older_uuid/%2"_s.arg(kJunior).arg(senior);
    }

    FindMySeniorViewController* openFindSeniors()
    {
        auto* screen = ZqBaseViewController::create<FindMySeniorViewController>();
        push(screen);
        return screen;
    }
    SeniorTutorDetailInfoViewController* openDetail(const SeniorInfo& senior)
    {
        auto* screen = ZqBaseViewController::create<SeniorTutorDetailInfoViewController>(senior);
        push(screen);
        return screen;
    }
    static SeniorInfo tutor(quint64 uid, qint32 sex)
    {
        SeniorInfo senior;
        senior.uid = uid;
        senior.name = u"张磊"_s;
        senior.sex = sex;
        senior.joinDate = u"2021"_s;
        senior.professionalName = u"计算机科学与技术"_s;
        senior.hometownCode = u"350200"_s;
        senior.highSchoolCode = u"35020001"_s;
        senior.seniorDeclar = QString::fromLatin1(u"欢迎学弟学妹们来找我聊天，选课、社团、生活上的问题都可以问。"_s.toUtf8().toBase64());
        return senior;
    }
};

TEST_F(WelcomeJuniorScreensTest, TheStoredSeniorsShowFirstThenThePagesOfTenUntilAShortOne)
{
    auto seen = std::make_shared<SeniorInfo>();
    seen->uid = 100020;
    seen->name = u"王刚"_s;
    ASSERT_TRUE(JuniorAndSeniorDao::instance().addSeniorRecord({seen}));
    // Page 1 answers late, as the real one would, so the stored row shows first.
    QJsonArray late;
    for (quint64 uid = 100001; uid <= 100010; ++uid)
        late.append(QJsonObject{{u"uuid"_s, QString::number(uid)}, {u"username"_s, u"学长%1"_s.arg(uid)},
                                {u"birthPlace"_s, u"350200"_s}, {u"grade"_s, u"35020001"_s},
                                {u"majorname"_s, u"软件工程"_s}, {u"joindate"_s, 1630425600}, {u"gender"_s, 1}});
    script(canApplyPage(1), 200, QJsonObject{{u"list"_s, late}, {u"total"_s, 25}}, false, 1, 1500);

    FindMySeniorViewController* screen = openFindSeniors();
    UITableView* table = screen->contentTableView();
    EXPECT_TRUE(headerShows(screen, u"发现学长学姐"_s));
    ASSERT_TRUE(waitFor([&] { return uidsOf(screen->findMySeniorsArray()) == QList<quint64>{100020}; }))
        << "the stored senior first";
    ASSERT_TRUE(settlesWith(screen, 10));
    EXPECT_EQ(uidsOf(screen->findMySeniorsArray()).first(), 100001u) << "page 1 replaced the stored rows";
    EXPECT_TRUE(screen->emptyView()->isHidden());
    EXPECT_EQ(table->numberOfRowsInSection(0), 10);
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreAvailable);

    auto* first = dynamic_cast<FindMySeniorsCell*>(cellAt(table, 0));
    ASSERT_TRUE(first);
    const SeniorInfoPtr record = screen->findMySeniorsArray().first();
    EXPECT_EQ(first->uid(), record->uid);
    EXPECT_EQ(first->nameLabel()->text(), record->name);
    EXPECT_EQ(first->classLabel()->text(), record->joinDate + u"级"_s + record->professionalName);
    EXPECT_EQ(first->hometownLabel()->text(), u"福建 厦门"_s) << "the guide's name of " << record->hometownCode.toStdString();
    EXPECT_FALSE(first->highSchoolLabel()->text().isEmpty());
    EXPECT_EQ(first->nameLabel()->frame().topLeft(), QPointF(70, 19));
    EXPECT_DOUBLE_EQ(first->classLabel()->frame().x(), first->nameLabel()->frame().right() + 8);
    EXPECT_DOUBLE_EQ(first->hometownLabel()->frame().y(), first->nameLabel()->frame().bottom() + 6);
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), 70);
    advance(300ms);
    uikittest::saveGalleryImage(u"find_friend_seniors_to_apply.png"_s);

    zq_beginLoadMore(table);
    ASSERT_TRUE(settlesWith(screen, 20));
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreAvailable) << "10 rows keep load-more";
    zq_beginLoadMore(table);
    ASSERT_TRUE(settlesWith(screen, 25));
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData) << "5 rows end it";
    ASSERT_TRUE(countedWorkDone());
    EXPECT_EQ(JuniorAndSeniorDao::instance().getNotApplyForTutorSeniorsList().size(), 25) << "every page stored";
}

TEST_F(WelcomeJuniorScreensTest, AListOfTwentyEndsOnAnEmptyThirdPage)
{
    script(canApplyPage(3), 200, QJsonObject{{u"list"_s, QJsonArray()}, {u"total"_s, 20}});
    FindMySeniorViewController* screen = openFindSeniors();
    UITableView* table = screen->contentTableView();
    ASSERT_TRUE(settlesWith(screen, 10));
    zq_beginLoadMore(table);
    ASSERT_TRUE(settlesWith(screen, 20));
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreAvailable) << "the last full page leaves more";
    zq_beginLoadMore(table);
    ASSERT_TRUE(waitFor([&] { return loadMoreFlag(table) == ZqRefreshLoadMoreContentView::LoadMoreNoMoreData; }));
    EXPECT_EQ(screen->findMySeniorsArray().size(), 20);
    EXPECT_EQ(count(canApplyPage(3)), 1);
}

TEST_F(WelcomeJuniorScreensTest, AFailedLoadMoreKeepsTheListAndAsksTheSamePageAgain)
{
    FindMySeniorViewController* screen = openFindSeniors();
    UITableView* table = screen->contentTableView();
    ASSERT_TRUE(settlesWith(screen, 10));
    script(canApplyPage(2), 500, QJsonObject{{u"msg"_s, u"服务器忙"_s}});
    zq_beginLoadMore(table);
    ASSERT_TRUE(waitFor([&] { return shownMessage() == FindMySeniorViewController::kFailureText; }))
        << "the fixed text, not the server's";
    ASSERT_TRUE(settlesWith(screen, 10));
    zq_beginLoadMore(table);
    ASSERT_TRUE(settlesWith(screen, 20));
    EXPECT_EQ(count(canApplyPage(2)), 2);
    EXPECT_EQ(count(canApplyPage(3)), 0);
}

TEST_F(WelcomeJuniorScreensTest, WithoutSeniorsOrNetworkTheListStaysEmpty)
{
    script(canApplyPage(1), 500, QJsonObject{{u"msg"_s, u"服务器忙"_s}});
    FindMySeniorViewController* screen = openFindSeniors();
    EXPECT_FALSE(screen->emptyView()->isHidden()) << "over the table until the first answer";
    ASSERT_TRUE(waitFor([&] { return count(canApplyPage(1)) == 1 && !isPulling(screen->contentTableView()); }));
    advance(300ms);
    EXPECT_TRUE(screen->findMySeniorsArray().isEmpty());
    EXPECT_FALSE(screen->emptyView()->isHidden());
    EXPECT_EQ(screen->emptyLabel()->text(), QString());
    EXPECT_EQ(shownMessage(), QString()) << "no toast over an empty list";
    uikittest::saveGalleryImage(u"find_friend_seniors_empty.png"_s);

    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    zq_beginRefreshing(screen->contentTableView());
    ASSERT_TRUE(waitFor([&] { return !isPulling(screen->contentTableView()); }));
    EXPECT_EQ(count(canApplyPage(1)), 1) << "nothing asked without network";
}

TEST_F(WelcomeJuniorScreensTest, ARowOpensTheSeniorsDetail)
{
    FindMySeniorViewController* screen = openFindSeniors();
    ASSERT_TRUE(settlesWith(screen, 10));
    const SeniorInfoPtr third = screen->findMySeniorsArray().at(2);
    uikittest::tapView(cellAt(screen->contentTableView(), 2));
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<SeniorTutorDetailInfoViewController*>(topScreen()); }));
    auto* detail = dynamic_cast<SeniorTutorDetailInfoViewController*>(topScreen());
    EXPECT_EQ(detail->seniorDetailInfo().uid, third->uid);
    EXPECT_EQ(detail->seniorDetailInfo().name, third->name);
}

TEST_F(WelcomeJuniorScreensTest, TheDetailIsTitledBySex)
{
    const struct {
        qint32 sex;
        QString title;
    } cases[] = {{2, u"学姐详情"_s}, {1, u"学长详情"_s}, {0, u"学长详情"_s}};
    for (const auto& row : cases) {
        SeniorTutorDetailInfoViewController* detail = openDetail(tutor(100001, row.sex));
        EXPECT_TRUE(headerShows(detail, row.title)) << "sex " << row.sex;
        navigation->popViewControllerAnimated(false);
        advance(100ms);
    }
}

TEST_F(WelcomeJuniorScreensTest, TheApplyButtonIsInertUntilTheCheckThenApplies)
{
    script(judgePath(100001), 200, QJsonObject{{u"total"_s, 0}}, false, 1, 1500);
    SeniorTutorDetailInfoViewController* detail = openDetail(tutor(100001, 1));
    UIButton* button = detail->btnApplyForTutor();
    EXPECT_EQ(button->titleForState(UIControlStateFlag::Normal), u"申请辅导"_s);
    uikittest::tapView(button);
    advance(100ms);
    EXPECT_EQ(count(u"/pwlqs/newer/applyCoach"_s), 0) << "a tap before the check does nothing";

    const UIImage active = UIImage::imageNamed(u"applyButtonbkg.png"_s);
    ASSERT_FALSE(active.isNull());
    ASSERT_TRUE(waitFor([&] { return button->backgroundImageForState(UIControlStateFlag::Normal).isSameImage(active); }))
        << "the check's answer makes the button active";
    EXPECT_FALSE(detail->isAppliedForTutor());
    ASSERT_EQ(detail->cellArray().size(), 6);
    EXPECT_EQ(detail->cellArray().at(3).content, u"福建 厦门"_s);
    EXPECT_EQ(detail->cellArray().at(4).content, u"厦门第一中学"_s);
    EXPECT_EQ(detail->cellArray().at(2).content, u"2021级计算机科学与技术"_s);
    EXPECT_TRUE(detail->cellArray().at(5).content.startsWith(u"欢迎学弟学妹们"_s)) << "the declaration decoded";
    const qreal declarationHeight =
        detail->seniorDetailInfoTableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(5, 0)).height();
    EXPECT_GT(declarationHeight, 40) << "two lines of text and the margin";
    advance(300ms);
    uikittest::saveGalleryImage(u"find_friend_senior_detail_apply.png"_s);

    uikittest::tapView(button);
    ASSERT_TRUE(waitFor([&] { return detail->isAppliedForTutor(); }));
    EXPECT_EQ(shownMessage(), u"申请成功，请耐心等待。"_s);
    EXPECT_EQ(button->titleForState(UIControlStateFlag::Normal), u"已经申请"_s);
    EXPECT_FALSE(button->isEnabled());
    const QJsonObject body = QJsonDocument::fromJson(lastRequest(u"/pwlqs/newer/applyCoach"_s).body()).object();
    EXPECT_EQ(body.value(u"newer_unitID"_s).toVariant().toString(), QString::number(kUnit)) << "the signed-in user's unit";
    EXPECT_EQ(body.value(u"older_uuid"_s).toVariant().toString(), u"100001"_s);

    navigation->popViewControllerAnimated(false);
    SeniorTutorDetailInfoViewController* again = openDetail(tutor(100001, 1));
    ASSERT_TRUE(waitFor([&] { return again->isAppliedForTutor(); })) << "the server counts the application";
    EXPECT_EQ(again->btnApplyForTutor()->titleForState(UIControlStateFlag::Normal), u"已经申请"_s);
    advance(2500ms);
    uikittest::saveGalleryImage(u"find_friend_senior_detail_applied.png"_s);
}

TEST_F(WelcomeJuniorScreensTest, AFailedApplicationOrCheckLeavesTheButtonToTryAgain)
{
    script(judgePath(100002), 500, QJsonObject{{u"msg"_s, u"忙"_s}});
    SeniorTutorDetailInfoViewController* detail = openDetail(tutor(100002, 2));
    UIButton* button = detail->btnApplyForTutor();
    ASSERT_TRUE(waitFor([&] { return count(judgePath(100002)) == 1; }));
    ASSERT_TRUE(waitFor([&] { return button->isEnabled(); })) << "a failed check counts as no application";
    script(u"/pwlqs/newer/applyCoach"_s, 500, QJsonObject{{u"msg"_s, u"忙"_s}});
    uikittest::tapView(button);
    ASSERT_TRUE(waitFor([&] { return shownMessage() == u"申请失败，请重新申请辅导。"_s; }));
    EXPECT_EQ(button->titleForState(UIControlStateFlag::Normal), u"申请辅导"_s);
    EXPECT_TRUE(button->isEnabled());
    ASSERT_TRUE(waitFor([&] { return uikittest::takesTouches(button); })) << "usable again";

    uikittest::tapView(button);
    ASSERT_TRUE(waitFor([&] { return detail->isAppliedForTutor(); })) << "the second attempt goes through";
    EXPECT_EQ(count(u"/pwlqs/newer/applyCoach"_s), 2);
}

TEST_F(WelcomeJuniorScreensTest, MySeniorsListBelowTheEntryRowWhichOpensTheListToApplyTo)
{
    becomeStudent(kCoachedJunior, u"2025110102"_s);
    auto* screen = ZqBaseViewController::create<MySeniorBrothersAndSistersCompleteViewController>();
    push(screen);
    UITableView* table = screen->contentTableView();
    ASSERT_TRUE(settlesWith(screen, 2));
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
    auto* entry = dynamic_cast<MySeniorDefaultTitleCell*>(cellAt(table, 0));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->titleLabel()->text(), u"发现学长学姐"_s);
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), 58);
    auto* senior = dynamic_cast<MySeniorCell*>(cellAt(table, 1));
    ASSERT_TRUE(senior);
    EXPECT_EQ(senior->uid(), screen->mySeniorsArray().first()->uid);
    EXPECT_DOUBLE_EQ(senior->seniorTagBackgroundView()->frame().x(), senior->nameLabel()->frame().right() + 10);
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)).height(), 60);
    advance(300ms);
    uikittest::saveGalleryImage(u"find_friend_my_seniors.png"_s);
    ASSERT_TRUE(countedWorkDone());
    EXPECT_EQ(uidsOf(JuniorAndSeniorDao::instance().getAppliedForTutorSeniorsListOnMainThread()),
              uidsOf(screen->mySeniorsArray())) << "stored as applied";

    uikittest::tapView(cellAt(table, 2));
    const quint64 secondUid = screen->mySeniorsArray().at(1)->uid;
    ASSERT_TRUE(waitFor([&] { return topScreen()->title() == u"chat %1 unit 0"_s.arg(secondUid); }));
    navigation->popViewControllerAnimated(false);
    advance(100ms);
    uikittest::tapView(cellAt(table, 0));
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<FindMySeniorViewController*>(topScreen()); }));
}

TEST_F(WelcomeJuniorScreensTest, WithNoSeniorsOnlyTheEntryRowShowsAboveTheEmptyView)
{
    auto stored = std::make_shared<SeniorInfo>();
    stored->uid = 100007;
    stored->name = u"旧学长"_s;
    stored->sex = 1;
    ASSERT_TRUE(JuniorAndSeniorDao::instance().addAppliedSeniorRecord({stored}));
    auto* screen = ZqBaseViewController::create<MySeniorBrothersAndSistersCompleteViewController>();
    push(screen);
    UITableView* table = screen->contentTableView();
    ASSERT_TRUE(waitFor([&] { return count(u"/pwlqs/newer/viewCoachedOlders/%1/page_no/1/page_size/10"_s.arg(kJunior)) == 1
                                     && !isPulling(table); }));
    EXPECT_TRUE(screen->mySeniorsArray().isEmpty()) << "an empty first page clears the stored row";
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_FALSE(screen->emptyView()->isHidden());
    const QList<UIView*> layers = screen->view()->subviews();
    EXPECT_GT(layers.indexOf(table), layers.indexOf(screen->emptyView())) << "the table in front, its entry row usable";
    EXPECT_TRUE(uikittest::takesTouches(cellAt(table, 0)));
}

TEST_F(WelcomeJuniorScreensTest, AReusedRowKeepsNothingOfItsLastRow)
{
    SeniorDetailInfoCell detailRow(UITableViewCellStyle::Default, SeniorDetailInfoCell::kReuseIdentifier);
    detailRow.showModel({QString(), u"很长的签名"_s, InfoCellModel::Declaration}, 290, 100001);
    EXPECT_FALSE(detailRow.declarationLabel()->isHidden());
    detailRow.showModel({u"姓名"_s, u"张磊"_s, InfoCellModel::Text}, 290, 100001);
    EXPECT_TRUE(detailRow.declarationLabel()->isHidden());
    EXPECT_TRUE(detailRow.declarationLabel()->text().isEmpty());
    EXPECT_TRUE(detailRow.captionLabel()->isHidden());
    EXPECT_TRUE(detailRow.avatarImageView()->isHidden());
    EXPECT_EQ(detailRow.valueLabel()->text(), u"张磊"_s);
    EXPECT_EQ(detailRow.valueLabel()->frame().x(), 60) << "230 points from the table's right edge";

    auto* seniorRow = ZqBaseTableViewCell::create<MySeniorCell>(UITableViewCellStyle::Default, MySeniorCell::kReuseIdentifier);
    const struct {
        qint32 sex;
        bool tagShown;
    } sexes[] = {{2, true}, {7, true}, {0, false}, {1, true}};
    for (const auto& row : sexes) {
        seniorRow->setSexType(row.sex);
        EXPECT_EQ(!seniorRow->seniorTagBackgroundView()->image().isNull(), row.tagShown) << "sex " << row.sex;
    }
    delete seniorRow;
}

} // namespace welcome_junior_screens_test
