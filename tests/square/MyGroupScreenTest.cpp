// "我的群体" at the stand-in backend: 张磊's joined communities and followed teams in one load,
// the managed page made on first show, the six live updates, the rows' titles, badges and
// layout, the empty rows with their buttons, the create sheet and a failed load.
#include "BrowseScreenEnvironment.h"

#include "square/controller/MyGroupPageViewController.h"
#include "square/controller/MyGroupViewController.h"
#include "square/controller/handler/MyScopeCellHandlers.h"
#include "square/view/MyAllGroupEmptyCell.h"
#include "square/view/MyGroupCell.h"

#include "ui_framework/view/CustomSegmentControl.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/NotificationCenter.h"

#include "uikittest/UIKitTestSupport.h"

#include <QFontMetricsF>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <any>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kMyGroupsTeacherUid = 200001;
const QString kMyGroupsJoined = u"/life/api/users/%1/community/joined"_s;
const QString kMyGroupsManaged = u"/life/api/users/%1/community/control"_s;
const QJsonObject kMyGroupsNoCommunities{{u"total"_s, 0}, {u"list"_s, QJsonArray{}}};
const QJsonObject kMyGroupsNoTeams{{u"total"_s, 0}, {u"list"_s, QJsonArray{}}};

std::shared_ptr<CommunityInfo> myGroupsCommunity(quint64 id, qint64 role = 1)
{
    auto record = std::make_shared<CommunityInfo>();
    record->communityId = id;
    record->name = u"团体%1"_s.arg(id);
    record->role = role;
    return record;
}

std::shared_ptr<TeamInfo> myGroupsTeam(quint64 id)
{
    auto record = std::make_shared<TeamInfo>();
    record->teamId = id;
    record->name = u"小组%1"_s.arg(id);
    return record;
}

class MyGroupScreenTest : public BrowseScreenEnvironment {
protected:
    MyGroupViewController* showScreen()
    {
        screen = dynamic_cast<MyGroupViewController*>(square->createMyTeamAndCommunityViewController());
        EXPECT_NE(screen, nullptr);
        showPushed(screen);
        return screen;
    }
    static void awaitLoaded(MyGroupPageViewController* page)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return page->contentArray().has_value(); }, testsupport::kBackendPatience));
        QCoreApplication::processEvents();
    }
    static int rows(MyGroupPageViewController* page, int section)
    {
        return page->numberOfRowsInSection(page->contentTableView(), section);
    }
    static void post(const QString& name, const std::any& object)
    {
        platform::NotificationCenter::defaultCenter().post(name, object);
    }

    MyGroupViewController* screen = nullptr; // owned by the navigation controller
};

TEST_F(MyGroupScreenTest, ZhangLeisJoinedAndFollowedShowOnTheAllPageAndTheManagedPageWaitsForItsSegment)
{
    becomeStudent();
    showScreen();
    EXPECT_EQ(screen->navigationHeader()->centerTitleLabel()->text(), u"我的群体"_s);
    MyGroupPageViewController* all = screen->existingAllGroupViewController();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(screen->existingManageGroupViewController(), nullptr);
    awaitLoaded(all);
    EXPECT_EQ(all->contentArray()->communities.size(), 12);
    EXPECT_EQ(all->contentArray()->teams.size(), 14);
    EXPECT_EQ(count(u"/mg/api/aid/team_following"_s), 2) << "two pages of followed teams";
    EXPECT_EQ(all->numberOfSectionsInTableView(all->contentTableView()), 2);
    EXPECT_EQ(rows(all, 0), 13);
    EXPECT_EQ(rows(all, 1), 15);
    auto* title = dynamic_cast<MyGroupSectionTitleCell*>(cellAt(all->contentTableView(), 0, 0));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->sectionTitleLabel()->text(), u"我加入的团体"_s);
    uikittest::saveGalleryImage(u"square_mygroups_all.png"_s);

    // Selecting the segment already selected changes nothing; the other one makes its page.
    screen->doubleClickIndex(0);
    EXPECT_EQ(screen->existingManageGroupViewController(), nullptr);
    uikittest::tapView(screen->segmentControl()->segmentArray().at(1));
    MyGroupPageViewController* managed = screen->existingManageGroupViewController();
    ASSERT_NE(managed, nullptr);
    awaitLoaded(managed);
    EXPECT_EQ(managed->view()->frame().x(), screen->contentScrollView()->frame().width());
    testsupport::waitUntil([&] { return screen->contentScrollView()->contentOffset().x() == 320; });
    uikittest::saveGalleryImage(u"square_mygroups_managed.png"_s);

    // A row opens its home in its drawer.
    all->didSelectRowAtIndexPath(all->contentTableView(), NSIndexPath::indexPathForRow(1, 0));
    all->didSelectRowAtIndexPath(all->contentTableView(), NSIndexPath::indexPathForRow(0, 1));
    const auto firstCommunity = all->contentArray()->communities.first();
    EXPECT_EQ(square->calls, QStringList{u"community side %1 %2"_s.arg(firstCommunity->communityId).arg(firstCommunity->name)})
        << "a title row opens nothing";
}

TEST_F(MyGroupScreenTest, QuitsAndChangesEditTheMatchingRowOnly)
{
    becomeStudent();
    showScreen();
    MyGroupPageViewController* all = screen->existingAllGroupViewController();
    awaitLoaded(all);
    const auto communities = all->contentArray()->communities;
    const auto teams = all->contentArray()->teams;
    ASSERT_GE(communities.size(), 2);
    ASSERT_GE(teams.size(), 2);
    const quint64 c1 = communities.at(1)->communityId;
    const quint64 t1 = teams.at(1)->teamId;
    const auto change = [](quint64 id, const QString& key, const QString& value) {
        return std::any(QVariantMap{{u"id"_s, id}, {key, value}});
    };

    struct Case {
        const char* what;
        QString name;
        std::any object;
        qsizetype communities, teams;
        QString communityIntro, communityAvatar, teamIntro, teamAvatar; // of item 1 afterwards; "-" unchecked
    };
    const Case cases[] = {
        {"unknown community", LifeSquareContract::kQuitCommunity, std::any(quint64(999999)), 12, 14, u"-"_s, u"-"_s, u"-"_s, u"-"_s},
        {"unknown team intro", LifeSquareContract::kTeamIntroChange, change(999999, u"intro"_s, u"x"_s), 12, 14, u"-"_s, u"-"_s,
         teams.at(1)->intro, u"-"_s},
        {"community intro", LifeSquareContract::kCommunityIntroChange, change(c1, u"intro"_s, u"新介绍"_s), 12, 14, u"新介绍"_s,
         u"-"_s, u"-"_s, u"-"_s},
        {"community avatar", LifeSquareContract::kCommunityAvatarChange, change(c1, u"avatarString"_s, u"http://a/1.jpg"_s), 12,
         14, u"-"_s, u"http://a/1.jpg"_s, u"-"_s, u"-"_s},
        {"team intro", LifeSquareContract::kTeamIntroChange, change(t1, u"intro"_s, u"小组新介绍"_s), 12, 14, u"-"_s, u"-"_s,
         u"小组新介绍"_s, u"-"_s},
        {"team avatar", LifeSquareContract::kTeamAvatarChange, change(t1, u"avatarString"_s, u"http://a/2.jpg"_s), 12, 14, u"-"_s,
         u"-"_s, u"-"_s, u"http://a/2.jpg"_s},
        {"quit community", LifeSquareContract::kQuitCommunity, std::any(c1), 11, 14, u"-"_s, u"-"_s, u"-"_s, u"-"_s},
        {"quit team", LifeSquareContract::kQuitTeam, std::any(t1), 11, 13, u"-"_s, u"-"_s, u"-"_s, u"-"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        post(c.name, c.object);
        EXPECT_EQ(all->contentArray()->communities.size(), c.communities);
        EXPECT_EQ(all->contentArray()->teams.size(), c.teams);
        EXPECT_EQ(rows(all, 0), c.communities + 1);
        const auto community1 = all->contentArray()->communities.at(1);
        const auto team1 = all->contentArray()->teams.at(1);
        if (c.communityIntro != u"-"_s) {
            EXPECT_EQ(community1->intro, c.communityIntro);
        }
        if (c.communityAvatar != u"-"_s) {
            EXPECT_EQ(community1->avatar, c.communityAvatar);
        }
        if (c.teamIntro != u"-"_s) {
            EXPECT_EQ(team1->intro, c.teamIntro);
        }
        if (c.teamAvatar != u"-"_s) {
            EXPECT_EQ(team1->avatar, c.teamAvatar);
        }
    }
    EXPECT_FALSE(all->contentArray()->communities.contains(communities.at(1)));
    EXPECT_FALSE(all->contentArray()->teams.contains(teams.at(1)));

    // A failed load keeps what the page has.
    script(kMyGroupsJoined.arg(kStudentUid), 500, QJsonObject{{u"error_code"_s, 500}, {u"err_msg"_s, u"服务器错误"_s}});
    all->loadData();
    EXPECT_TRUE(testsupport::waitUntil([&] { return count(kMyGroupsJoined.arg(kStudentUid)) >= 2; }, testsupport::kBackendPatience));
    settle();
    QCoreApplication::processEvents();
    EXPECT_EQ(all->contentArray()->communities.size(), 11);
    EXPECT_EQ(all->contentArray()->teams.size(), 13);
}

TEST_F(MyGroupScreenTest, RowsByTheirListsAndPageMarker)
{
    auto* page = ZqBaseViewController::create<MyAllGroupViewController>();
    auto handler = std::make_unique<MyAllScopeEmptyCellHandler>(
        page, std::make_unique<MyScopeTitleCellHandler>(page, std::make_unique<MyScopeCellHandler>(page, nullptr)));
    std::unique_ptr<MyAllGroupViewController> owner(page);
    auto* table = new UITableView(QRectF(0, 0, 320, 460));
    std::unique_ptr<UITableView> tableOwner(table);

    struct Case {
        const char* what;
        int communities, teams;
        qint64 rows0, rows1;
    };
    for (const Case& c : {Case{"both empty", 0, 0, 1, 0}, Case{"only teams", 0, 3, 0, 4}, Case{"only communities", 2, 0, 3, 0},
                          Case{"both", 1, 1, 2, 2}}) {
        SCOPED_TRACE(c.what);
        MyScopeLists lists;
        for (int i = 0; i < c.communities; ++i)
            lists.communities << myGroupsCommunity(quint64(101 + i));
        for (int i = 0; i < c.teams; ++i)
            lists.teams << myGroupsTeam(quint64(1 + i));
        const QVariant data = QVariant::fromValue(lists);
        EXPECT_EQ(handler->numberOfRowsInSection(table, 0, data), c.rows0);
        EXPECT_EQ(handler->numberOfRowsInSection(table, 1, data), c.rows1);
        const double expected = lists.isEmpty() ? 460 : 48;
        const NSIndexPath first = NSIndexPath::indexPathForRow(0, lists.communities.isEmpty() && !lists.isEmpty() ? 1 : 0);
        EXPECT_EQ(handler->heightForRowAtIndexPath(table, first, data), expected);
    }

    struct Title {
        QString marker;
        qint64 section;
        QString title;
    };
    for (const Title& t : {Title{MyScopeLists::kJoinedMarker, 0, u"我加入的团体"_s}, Title{MyScopeLists::kJoinedMarker, 1, u"我关注的小组"_s},
                           Title{MyScopeLists::kManagedMarker, 0, u"我管理的团体"_s},
                           Title{MyScopeLists::kManagedMarker, 1, u"我管理的小组"_s}})
        EXPECT_EQ(MyScopeTitleCellHandler::titleOf(t.marker, t.section), t.title);
}

TEST_F(MyGroupScreenTest, TheBadgeShowsForManagersAndNameAndIntroStayCentred)
{
    auto cell = std::unique_ptr<MyGroupCell>(ZqBaseTableViewCell::create<MyGroupCell>(UITableViewCellStyle::Default, MyGroupCell::kReuseIdentifier));
    cell->setFrame(QRectF(0, 0, 320, 86));
    struct Case {
        qint64 role;
        QString intro;
        bool badge;
    };
    const QString longIntro = u"一个很长很长的介绍，"_s.repeated(12);
    for (const Case& c : {Case{2, longIntro, true}, Case{0, u"短"_s, false}, Case{3, u"短"_s, true}, Case{1, QString(), false}}) {
        SCOPED_TRACE(c.role);
        cell->drawCellWithAvatar(QString(), u"名字"_s, c.intro, c.role);
        EXPECT_EQ(!cell->managerTagImageView()->isHidden(), c.badge);
        const QRectF name = cell->groupTitleLabel()->frame();
        const QRectF detail = cell->groupDetailLabel()->frame();
        EXPECT_EQ(detail.top(), name.bottom());
        EXPECT_NEAR(name.top() + (detail.bottom() - name.top()) / 2, MyGroupCell::kAvatarSide / 2, 0.5) << "centred on the avatar";
        EXPECT_LE(detail.height(), 2 * QFontMetricsF(cell->groupDetailLabel()->font()).lineSpacing() + 1) << "at most two lines";
    }
}

TEST_F(MyGroupScreenTest, EmptyPagesShowTheirRowAndTheSheetOffersATeamThenACommunity)
{
    script(kMyGroupsJoined.arg(kMyGroupsTeacherUid), 200, kMyGroupsNoCommunities);
    script(kMyGroupsManaged.arg(kMyGroupsTeacherUid), 200, kMyGroupsNoCommunities);
    script(u"/mg/api/aid/team_following"_s, 200, kMyGroupsNoTeams);
    script(u"/mg/api/aid/team_my"_s, 200, kMyGroupsNoTeams);
    showScreen();
    MyGroupPageViewController* all = screen->existingAllGroupViewController();
    awaitLoaded(all);
    EXPECT_EQ(rows(all, 0), 1);
    EXPECT_EQ(rows(all, 1), 0);
    auto* empty = dynamic_cast<MyAllGroupEmptyCell*>(cellAt(all->contentTableView(), 0));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->iconImageView()->frame().y(), gScreenHeight > 480 ? 60 : 30);
    uikittest::saveGalleryImage(u"square_mygroups_empty.png"_s);
    all->didSelectRowAtIndexPath(all->contentTableView(), NSIndexPath::indexPathForRow(0, 0));
    EXPECT_TRUE(square->calls.isEmpty());
    empty->onClickfindTeamButton();
    empty->onClickfindCommunityButton();
    EXPECT_EQ(square->calls, (QStringList{u"hot teams"_s, u"hot communities"_s}));
    square->calls.clear();

    screen->changeToIndex(1);
    MyGroupPageViewController* managed = screen->existingManageGroupViewController();
    ASSERT_NE(managed, nullptr);
    awaitLoaded(managed);
    EXPECT_NE(dynamic_cast<MyManageGroupEmptyCell*>(cellAt(managed->contentTableView(), 0)), nullptr);

    screen->rightHeaderButtonClick(nullptr);
    UIActionSheet* sheet = screen->actionSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->firstOtherButtonIndex()), u"创建小组"_s);
    EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->firstOtherButtonIndex() + 1), u"创建团体"_s);
    EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), u"取消"_s);
    screen->clickedButtonAtIndex(sheet, sheet->firstOtherButtonIndex() + 1);
    screen->rightHeaderButtonClick(nullptr);
    screen->clickedButtonAtIndex(screen->actionSheet(), screen->actionSheet()->firstOtherButtonIndex());
    screen->rightHeaderButtonClick(nullptr);
    screen->clickedButtonAtIndex(screen->actionSheet(), screen->actionSheet()->cancelButtonIndex());
    QCoreApplication::processEvents();
    EXPECT_EQ(square->calls, (QStringList{u"create community"_s, u"create team"_s}));
}

} // namespace
