// The organisation search result rows: the row filled by the uid loaders and the node-name
// look-up, a reused row that a late answer must not overwrite, its layout, and the taps that
// open a chat or a home page.
#include "OrgRowsTestSupport.h"
#include "TitledPersonScreens.h"

#include "org/view/OrgSearchResultCellHandler.h"

#include "user/core/CurUserInfo.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <gtest/gtest.h>

using namespace orgrows;
using namespace Qt::StringLiterals;

namespace {

constexpr std::uint64_t kSelf = 9001;

OrgSearchResultInfoPtr result(std::uint64_t uid, std::int64_t type, const QString& account = {},
                              const QString& nodeName = {})
{
    auto made = std::make_shared<OrgSearchResultInfo>();
    made->uid = uid;
    made->dwType = type;
    made->accountID = account;
    made->nodeName = nodeName;
    return made;
}

class OrgSearchRowsTest : public OrgRowsTest {
protected:
    void SetUp() override
    {
        OrgRowsTest::SetUp();
        installTitledPersonScreens();
        CurUserInfo::instance().setQwUid(kSelf);
        screen = new UIViewController;
        navigation = new UINavigationController(screen);
        window->setRootViewController(navigation);
        table = new UITableView(QRectF(0, 0, 320, 400));
        handler = std::make_unique<OrgSearchResultCellHandler>(
            screen, nullptr, [this](std::uint64_t uid, std::int64_t type, std::function<void(const QString&)> done) {
                lookups.append({uid, type, std::move(done)});
            });
    }
    void TearDown() override
    {
        handler.reset();
        delete table;
        ChatScreenFactory::install(nullptr);
        CurUserInfo::instance().setQwUid(0);
        OrgRowsTest::TearDown();
    }
    OrgSearchResultCell* fill(const OrgSearchResultInfoPtr& shown)
    {
        auto* cell = dynamic_cast<OrgSearchResultCell*>(
            handler->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0), QVariant::fromValue(shown)));
        if (cell)
            cell->setFrame(QRectF(0, 0, 320, OrgSearchResultCell::defaultHeight()));
        return cell;
    }
    QString opened()
    {
        if (!testsupport::waitUntil([&] { return navigation->viewControllers().size() == 2; }))
            return {};
        const QString title = navigation->topViewController()->title();
        navigation->popToRootViewControllerAnimated(false);
        return title;
    }

    struct Lookup {
        std::uint64_t uid;
        std::int64_t type;
        std::function<void(const QString&)> done;
    };
    UIViewController* screen = nullptr;
    UINavigationController* navigation = nullptr;
    UITableView* table = nullptr;
    std::unique_ptr<OrgSearchResultCellHandler> handler;
    QList<Lookup> lookups;
};

TEST_F(OrgSearchRowsTest, RowIsFilledByUidAndLooksTheNodeNameUpOnce)
{
    users->add(101, u"刘洋"_s, u"好好学习"_s);
    const OrgSearchResultInfoPtr found = result(101, 2, u"20231234"_s);
    std::unique_ptr<OrgSearchResultCell> cell(fill(found));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), u"SearchOrgCell"_s);
    EXPECT_EQ(cell->uid(), 101u);
    EXPECT_EQ(cell->lbName()->text(), u"刘洋"_s);
    EXPECT_EQ(cell->lbMemo()->text(), u"好好学习"_s);
    EXPECT_EQ(cell->accountIDLab()->text(), u"(20231234)"_s);
    EXPECT_EQ(cell->delegate(), handler.get());

    ASSERT_EQ(lookups.size(), 1);
    EXPECT_EQ(lookups.first().uid, 101u);
    EXPECT_EQ(lookups.first().type, 2);
    EXPECT_EQ(cell->orgNodeName()->text(), u""_s);
    lookups.first().done(u"软件工程1班"_s);
    EXPECT_EQ(cell->orgNodeName()->text(), u"软件工程1班"_s);
    EXPECT_EQ(found->nodeName, u"软件工程1班"_s);

    // The kept name needs no second look-up.
    fill(found);
    EXPECT_EQ(lookups.size(), 1);
    EXPECT_EQ(handler->heightForRowAtIndexPath(table, {}, QVariant::fromValue(found)), 57);
}

TEST_F(OrgSearchRowsTest, ResultWithANodeNameOrWithoutAccountShowsItAsIs)
{
    std::unique_ptr<OrgSearchResultCell> cell(fill(result(102, 1, u"T001"_s)));
    handler->fillCell(cell.get(), result(102, 1, u"   "_s, u"来自网络搜索"_s));
    EXPECT_EQ(cell->accountIDLab()->text(), u""_s);
    EXPECT_EQ(cell->orgNodeName()->text(), u"来自网络搜索"_s);
    EXPECT_EQ(lookups.size(), 1); // only the first result asked
}

TEST_F(OrgSearchRowsTest, LateNodeNameOfAReusedRowIsDropped)
{
    std::unique_ptr<OrgSearchResultCell> cell(fill(result(201, 1)));
    const OrgSearchResultInfoPtr second = result(202, 1);
    handler->fillCell(cell.get(), second);
    ASSERT_EQ(lookups.size(), 2);
    lookups[1].done(u"教务处"_s);
    lookups[0].done(u"后勤处"_s);
    EXPECT_EQ(cell->orgNodeName()->text(), u"教务处"_s);
    EXPECT_EQ(second->nodeName, u"教务处"_s);

    // Once the row is gone, the answer is dropped.
    const OrgSearchResultInfoPtr third = result(203, 1);
    handler->fillCell(cell.get(), third);
    cell.reset();
    lookups.last().done(u"图书馆"_s);
    EXPECT_EQ(third->nodeName, u""_s);
}

TEST_F(OrgSearchRowsTest, NameIsCentredUntilASignatureArrivesAndTheAccountFollowsIt)
{
    users->add(301, u"王"_s, u"签名来了"_s);
    users->hold();
    std::unique_ptr<OrgSearchResultCell> cell(fill(result(301, 1, u"A9"_s, u"校办"_s)));
    cell->layoutIfNeeded();
    const qreal idWidth = NSStringSizeWithFont(u"301"_s, cell->lbName()->font()).width();
    EXPECT_EQ(cell->lbName()->frame(), QRectF(58, 18, 100, 19));
    EXPECT_EQ(cell->accountIDLab()->frame(), QRectF(58 + idWidth, 18, 170 - idWidth, 19));
    EXPECT_EQ(cell->orgNodeName()->frame(), QRectF(237, 18, 68, 19));
    users->answer();
    cell->layoutIfNeeded();
    const qreal nameWidth = NSStringSizeWithFont(u"王"_s, cell->lbName()->font()).width();
    EXPECT_EQ(cell->lbName()->frame(), QRectF(58, 8, 100, 19));
    EXPECT_EQ(cell->accountIDLab()->frame(), QRectF(58 + nameWidth, 8, 170 - nameWidth, 19));
    EXPECT_EQ(cell->lbMemo()->frame(), QRectF(58, 30, 170, 19));

    // A long name is cut at 100 points and the account starts right after it.
    users->add(302, u"欧阳诸葛司马上官长孙慕容"_s, u"x"_s);
    handler->fillCell(cell.get(), result(302, 1, u"B7"_s, u"校办"_s));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->accountIDLab()->frame(), QRectF(158, 8, 70, 19));
}

TEST_F(OrgSearchRowsTest, TapsOpenAChatTheOwnHomeOrTheAvatarsHome)
{
    handler->didSelectRowAtIndexPath(table, {}, QVariant::fromValue(result(401, 1)));
    EXPECT_EQ(opened(), u"chat 401 unit 0"_s);
    handler->didSelectRowAtIndexPath(table, {}, QVariant::fromValue(result(kSelf, 1)));
    EXPECT_EQ(opened(), u"home 9001 ''"_s);
    std::unique_ptr<OrgSearchResultCell> cell(fill(result(402, 1, {}, u"x"_s)));
    cell->btnFaceContent()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_EQ(opened(), u"home 402 ''"_s);
    handler->avatarDidClickWithUid(kSelf);
    EXPECT_EQ(opened(), u"home 9001 ''"_s);
}

TEST_F(OrgSearchRowsTest, OtherDataGoesToTheNextLink)
{
    EXPECT_EQ(handler->heightForRowAtIndexPath(table, {}, QVariant(u"group"_s)), 0);
    std::unique_ptr<UITableViewCell> other(handler->cellForRowAtIndexPath(table, {}, QVariant(u"group"_s)));
    EXPECT_EQ(dynamic_cast<OrgSearchResultCell*>(other.get()), nullptr);
    handler->didSelectRowAtIndexPath(table, {}, QVariant(u"group"_s));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

} // namespace
