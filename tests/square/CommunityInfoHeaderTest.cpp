// The community information header: its height for an introduction, its category and tag rows
// by record and role, and the edit hooks the page gives its cell by role.
#include "square/controller/ChangeIntroViewController.h"
#include "square/controller/CommunityInfoViewController.h"
#include "square/controller/TeamInfoViewController.h"
#include "square/controller/handler/TeamDetailInfoCellHandler.h"
#include "square/model/TeamRecords.h"
#include "square/view/TeamDetailInfoCell.h"

#include "forum_sdk/model/ForumTeamModels.h"
#include "square/controller/handler/CommunityDetailInfoCellHandler.h"
#include "square/model/CommunityRecords.h"
#include "square/view/CommunityAndTeamCategoryCell.h"
#include "square/view/CommunityAndTeamIntroGotoCell.h"
#include "square/view/CommunityAvatarCell.h"
#include "square/view/CommunityDetailInfoCell.h"
#include "square/view/CommunityTagGotoCell.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<CommunityDetailInfo> communityRecord(qint64 role, const QString& intro = u"聊聊数学"_s, int tags = 0,
                                            bool withCategory = true)
{
    auto info = std::make_shared<CommunityDetailInfo>();
    info->communityId = 101;
    info->name = u"数学圈"_s;
    info->intro = intro;
    info->role = role;
    info->membersTotal = 12;
    if (withCategory) {
        auto category = std::make_shared<CategoryInfo>();
        category->categoryId = 7;
        category->name = u"学习"_s;
        info->categorys = QList<std::shared_ptr<CategoryInfo>>{category};
    } else {
        info->categorys = QList<std::shared_ptr<CategoryInfo>>{};
    }
    QList<std::shared_ptr<TagInfo>> list;
    for (int i = 0; i < tags; ++i) {
        auto tag = std::make_shared<TagInfo>();
        tag->tagId = quint64(40 + i);
        tag->name = u"标签%1"_s.arg(i + 1);
        list << tag;
    }
    info->tags = list;
    return info;
}

// One line's height in the introduction font, for the line counts.
double lineHeight()
{
    return CommunityAndTeamIntroGotoCell::introTextHeight(u"一"_s);
}

class CommunityInfoHeaderTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        initialUIScreenParam();
    }
    void TearDown() override
    {
        // A sheet left open lives on in the alert window, where the next case would count it.
        for (UIActionSheet* sheet : uikittest::shownSheets())
            sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
        QCoreApplication::processEvents();
        window->setRootViewController(nullptr);
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    CommunityInfoViewController* showPage(const std::shared_ptr<CommunityDetailInfo>& info)
    {
        auto* page = CommunityInfoViewController::createWithCommunityDetailInfo(info, 101);
        auto* navigation = new UINavigationController(new UIViewController());
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        navigation->pushViewController(page, false);
        page->contentTableView()->layoutIfNeeded();
        return page;
    }
    static CommunityDetailInfoCell* header(CommunityInfoViewController* page)
    {
        page->contentTableView()->layoutIfNeeded();
        return dynamic_cast<CommunityDetailInfoCell*>(
            page->contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    }
};

TEST_F(CommunityInfoHeaderTest, TheRowIsTheIntroductionsHeightPlus280AndTheLabelStopsAtTwelveLines)
{
    QString thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen += u"第%1行的简介文字写满一整行的宽度"_s.arg(i % 10).left(12) + u"\n"_s;
    thirteen.chop(1);
    struct Case {
        const char* name;
        QString intro;
        int lines;
    };
    const Case cases[] = {{"empty", QString(), 0}, {"one line", u"聊聊数学"_s, 1}, {"thirteen lines", thirteen, 13}};
    CommunityDetailInfoCell measuring(UITableViewCellStyle::Default, QString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = communityRecord(2, c.intro);
        const double h = CommunityAndTeamIntroGotoCell::introTextHeight(c.intro);
        EXPECT_DOUBLE_EQ(measuring.calculateCommunityDetailCellHeight(*info), h + 280);
        if (c.lines > 0) {
            EXPECT_NEAR(h, c.lines * lineHeight(), lineHeight() / 2);
        }

        CommunityDetailInfoCell cell(UITableViewCellStyle::Default, u"CommunityDetailInfoCell"_s);
        cell.drawCommunityDetailInfoCellWithCommunityInfo(*info);
        EXPECT_EQ(cell.introGotoCell()->frame(), QRectF(0, 261, 320, h + 20));
        EXPECT_DOUBLE_EQ(cell.introGotoCell()->introShowLabelHeight(), h);
        EXPECT_EQ(cell.introGotoCell()->introShowLabel()->numberOfLines(), 12);
        EXPECT_EQ(cell.introGotoCell()->introShowLabel()->text(), c.intro);
    }
}

TEST_F(CommunityInfoHeaderTest, CategoryAndTagTipByRecordAndRole)
{
    struct Case {
        qint64 role;
        bool withCategory;
        bool tipShown;
    };
    for (const Case c : {Case{0, true, true}, Case{1, false, false}, Case{2, true, true}, Case{3, true, true}}) {
        SCOPED_TRACE(c.role);
        CommunityDetailInfoCell cell(UITableViewCellStyle::Default, u"CommunityDetailInfoCell"_s);
        cell.drawCommunityDetailInfoCellWithCommunityInfo(*communityRecord(c.role, u"简介"_s, 0, c.withCategory));
        EXPECT_EQ(cell.typeShowLabel()->text(), c.withCategory ? u"学习"_s : QString());
        EXPECT_EQ(cell.tagGotoCell()->tipLabel()->isHidden(), !c.tipShown);
        EXPECT_EQ(cell.tagGotoCell()->tipLabel()->text(), u"请选择"_s);
        EXPECT_TRUE(cell.tagGotoCell()->chips().isEmpty());
        EXPECT_EQ(cell.avatarCell()->nameLabel()->text(), u"数学圈"_s);
    }
}

TEST_F(CommunityInfoHeaderTest, ChipsRunRightToLeftWithTheFifthUnderTheFourthAndASixthOnTheSecond)
{
    CommunityDetailInfoCell cell(UITableViewCellStyle::Default, u"CommunityDetailInfoCell"_s);
    cell.drawCommunityDetailInfoCellWithCommunityInfo(*communityRecord(2, u"简介"_s, 6));
    const QList<UIButton*> chips = cell.tagGotoCell()->chips();
    ASSERT_EQ(chips.size(), 6);
    EXPECT_EQ(cell.tagGotoCell()->imageView()->frame(), QRectF(83, 0, 237, 69));
    const QPointF places[] = {{156, 8}, {105, 8}, {54, 8}, {3, 8}, {3, 38}, {105, 8}};
    const char* images[] = {"tag_erciyuan.png", "tag_homeboy.png", "tag_dongman.png", "tag_fashion.png", "tag_erciyuan.png",
                            "tag_erciyuan.png"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chips[i]->frame(), QRectF(places[i], QSizeF(42, 20)));
        EXPECT_EQ(chips[i]->currentTitle(), u"标签%1"_s.arg(i + 1));
        EXPECT_FALSE(chips[i]->isUserInteractionEnabled());
        EXPECT_EQ(CommunityTagGotoCell::chipImageName(i), QLatin1String(images[i]));
    }
    EXPECT_TRUE(cell.tagGotoCell()->tipLabel()->isHidden());

    // Drawn again without tags, the chips go and the tip comes back.
    cell.drawCommunityDetailInfoCellWithCommunityInfo(*communityRecord(2, u"简介"_s, 0));
    EXPECT_TRUE(cell.tagGotoCell()->chips().isEmpty());
    EXPECT_FALSE(cell.tagGotoCell()->tipLabel()->isHidden());
}

TEST_F(CommunityInfoHeaderTest, RowTapsReachTheBlocksOnlyAfterADraw)
{
    CommunityTagGotoCell tags(QRectF(0, 190, 320, 70));
    CommunityAndTeamIntroGotoCell intro(QRectF(0, 261, 320, 25));
    int tagJumps = 0;
    QStringList intros;
    tags.jumpTochangeTags = [&](const CommunityTagGotoCell::TagList&) { ++tagJumps; };
    intro.jumpToChangeIntro = [&](const QString& text) { intros << text; };
    tags.onclickbackButton();
    intro.onclickbackButton();
    EXPECT_EQ(tagJumps, 0);
    EXPECT_TRUE(intros.isEmpty());

    tags.drawTagGotoCellWithTagList({});
    intro.drawIntroGotoCellWithIntro(u"新简介"_s);
    tags.onclickbackButton();
    intro.onclickbackButton();
    EXPECT_EQ(tagJumps, 1);
    EXPECT_EQ(intros, QStringList{u"新简介"_s});
}

TEST_F(CommunityInfoHeaderTest, OnlyTheCreatorAndManagersGetTheEditHooks)
{
    for (const qint64 role : {0, 1, 2, 3}) {
        SCOPED_TRACE(role);
        CommunityInfoViewController* page = showPage(communityRecord(role));
        ASSERT_EQ(page->contentTableView()->numberOfSections(), 2);
        EXPECT_EQ(page->contentTableView()->numberOfRowsInSection(0), 1);
        EXPECT_EQ(page->contentTableView()->numberOfRowsInSection(1), 1);
        CommunityDetailInfoCell* cell = header(page);
        ASSERT_NE(cell, nullptr);
        const bool editor = role == 2 || role == 3;
        EXPECT_EQ(cell->avatarCell()->touchAvatarDelegate() != nullptr, editor);
        EXPECT_EQ(bool(cell->tagGotoCell()->jumpTochangeTags), editor);
        EXPECT_EQ(bool(cell->introGotoCell()->jumpToChangeIntro), editor);
        EXPECT_DOUBLE_EQ(page->contentTableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(),
                         CommunityAndTeamIntroGotoCell::introTextHeight(u"聊聊数学"_s) + 280);
    }
}

TEST_F(CommunityInfoHeaderTest, AnAvatarTapOfAPlainMemberDoesNothingAndAManagersOpensTheSheet)
{
    for (const qint64 role : {1, 3}) {
        SCOPED_TRACE(role);
        CommunityInfoViewController* page = showPage(communityRecord(role));
        CommunityDetailInfoCell* cell = header(page);
        ASSERT_NE(cell, nullptr);
        uikittest::tapView(cell->avatarCell()->avatarButton());
        QCoreApplication::processEvents();
        const QList<UIActionSheet*> sheets = uikittest::shownSheets();
        if (role == 1) {
            EXPECT_TRUE(sheets.isEmpty());
            continue;
        }
        ASSERT_EQ(sheets.size(), 1);
        uikittest::saveGalleryImage(u"community_info_avatar_sheet.png"_s);
    }
}

TEST_F(CommunityInfoHeaderTest, ThePageWithoutARecordHasNoRows)
{
    CommunityInfoViewController* page = showPage(nullptr);
    EXPECT_EQ(page->contentTableView()->numberOfSections(), 2);
    EXPECT_EQ(page->contentTableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(page->contentTableView()->numberOfRowsInSection(1), 0);
}

TEST_F(CommunityInfoHeaderTest, TheCategoryRowOfTheForms)
{
    auto* cell = ZqBaseTableViewCell::create<CommunityAndTeamCategoryCell>(UITableViewCellStyle::Default,
                                                                           CommunityAndTeamCategoryCell::kReuseIdentifier);
    EXPECT_EQ(cell->categoryLabel()->frame(), QRectF(31, 10, cell->contentView()->bounds().width() - 81, 20));
    EXPECT_TRUE(cell->markImageView()->isHidden());
    EXPECT_FALSE(cell->markImageView()->image().isNull());
    delete cell;
}

std::shared_ptr<TeamDetailInfo> teamRecord(qint64 role, const QString& intro = u"一起跑步"_s)
{
    auto team = std::make_shared<TeamDetailInfo>();
    team->teamId = 301;
    team->name = u"晨跑小组"_s;
    team->intro = intro;
    team->role = role;
    team->followTotal = 8;
    team->avatar = u"https://127.0.0.1:1/show/file/fid/77/size/160"_s;
    team->avatarId = 77;
    auto category = std::make_shared<ForumCategoryInfo>();
    category->categoryId = 5;
    category->name = u"运动"_s;
    team->categorys = {category};
    for (const quint64 id : {11u, 12u}) {
        auto tag = std::make_shared<ForumTagInfo>();
        tag->tagId = id;
        tag->name = u"标签"_s;
        team->tags << tag;
    }
    return team;
}

TEST_F(CommunityInfoHeaderTest, TheTeamPageHeightsHooksAndEditForms)
{
    for (const QString& intro : {QString(), u"一起跑步"_s}) {
        TeamDetailInfoCell measuring(UITableViewCellStyle::Default, QString());
        EXPECT_DOUBLE_EQ(measuring.calculateTeamDetailCellHeight(*teamRecord(2, intro)),
                         CommunityAndTeamIntroGotoCell::introTextHeight(intro) + 215);
    }
    // Followers get no hooks; creators (3) and managers (2) do.
    for (const qint64 role : {0, 1, 2, 3}) {
        SCOPED_TRACE(role);
        auto* page = TeamInfoViewController::createWithTeamDetailInfo(teamRecord(role), 301);
        auto* navigation = new UINavigationController(new UIViewController());
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        navigation->pushViewController(page, false);
        page->contentTableView()->layoutIfNeeded();
        auto* cell = dynamic_cast<TeamDetailInfoCell*>(
            page->contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->typeShowLabel()->text(), u"运动"_s);
        const bool editor = role >= 2;
        EXPECT_EQ(cell->avatarCell()->touchAvatarDelegate() != nullptr, editor);
        EXPECT_EQ(bool(cell->introGotoCell()->jumpToChangeIntro), editor);
        uikittest::tapView(cell->avatarCell()->avatarButton());
        QCoreApplication::processEvents();
        EXPECT_EQ(uikittest::shownSheets().size(), editor ? 1 : 0);
        if (role == 3)
            uikittest::saveGalleryImage(u"team_info_page.png"_s);
        for (UIActionSheet* sheet : uikittest::shownSheets())
            sheet->dismissWithClickedButtonIndex(2, false);
        QCoreApplication::processEvents();

        // The avatar change sends the name, the categories and the tags as they are.
        auto* handler = dynamic_cast<TeamDetailInfoCellHandler*>(page->cellHandler());
        ASSERT_NE(handler, nullptr);
        const EditTeamInfo edit = handler->getEditTeamInfo();
        EXPECT_EQ(edit.name, u"晨跑小组"_s);
        EXPECT_EQ(edit.categoryIds, QVariantList{QVariant::fromValue(quint64(5))});
        EXPECT_EQ(edit.tagIds, (QVariantList{QVariant::fromValue(quint64(11)), QVariant::fromValue(quint64(12))}));
    }
    // So does the introduction editor.
    auto* editor = ZqBaseViewController::create<ChangeIntroViewController>();
    editor->setTeamDetailInfo(teamRecord(2));
    editor->setIsCommunity(false);
    const EditTeamInfo edit = editor->getEditTeamInfo(u"新简介"_s);
    EXPECT_EQ(edit.name, u"晨跑小组"_s);
    EXPECT_EQ(edit.intro, u"新简介"_s);
    EXPECT_EQ(edit.teamId, 301u);
    EXPECT_EQ(edit.categoryIds.size(), 1);
    EXPECT_EQ(edit.tagIds.size(), 2);
    delete editor;
}

TEST_F(CommunityInfoHeaderTest, ATeamRecordWithOnlyANameShowsBothSections)
{
    auto named = std::make_shared<TeamDetailInfo>();
    named->name = u"晨跑小组"_s;
    auto* page = TeamInfoViewController::createWithTeamDetailInfo(named, 301);
    EXPECT_FALSE(page->teamInfoIsEmpty());
    auto* navigation = new UINavigationController(new UIViewController());
    window->setRootViewController(navigation);
    navigation->pushViewController(page, false);
    EXPECT_EQ(page->contentTableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(page->contentTableView()->numberOfRowsInSection(1), 1);
    auto* empty = TeamInfoViewController::createWithTeamDetailInfo(std::make_shared<TeamDetailInfo>(), 301);
    EXPECT_TRUE(empty->teamInfoIsEmpty());
    delete empty;
}

} // namespace
