// The rows of found friends: the account label of a reused row, the friend group's name looked
// up once in the store and kept on the hit (also when the row moved on to another hit meanwhile),
// the name's place without a signature and with a long name, and the chain: other data, and
// every selection, reach the next handler; a hit opens the chat, its avatar the home page.
#include "FriendListsTest.h"

#include "sns/core/FriendSearchResultInfo.h"
#include "sns/view/FriendSearchResultCell.h"
#include "sns/view/FriendSearchResultCellHandler.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

FriendSearchResultInfoPtr hit(quint64 uid, quint64 groupId, const QString& account = {})
{
    auto found = std::make_shared<FriendSearchResultInfo>();
    found->uid = uid;
    found->friendgroupId = groupId;
    found->accountID = account;
    return found;
}

// The next link of the chain: answers rows that are not hits and records what reached it.
class RecordingHandler : public ZqBaseCellHandler {
public:
    using ZqBaseCellHandler::ZqBaseCellHandler;
    double heightForRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant&) override { return 33; }
    UITableViewCell* cellForRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant& data) override
    {
        auto* cell = new UITableViewCell(UITableViewCellStyle::Default, u"Other"_s);
        cell->setObjectName(data.toString());
        return cell;
    }
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant& data) override { selected.append(data); }

    QVariantList selected;
};

// A table serving its rows through the handler chain.
class ChainTable : public UITableViewDataSource, public UITableViewDelegate {
public:
    int numberOfRowsInSection(UITableView*, int) override { return static_cast<int>(rows.size()); }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        return handler->cellForRowAtIndexPath(table, path, rows.value(path.row()));
    }
    qreal heightForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        return handler->heightForRowAtIndexPath(table, path, rows.value(path.row()));
    }

    ZqBaseCellHandler* handler = nullptr;
    QVariantList rows;
};

class FriendSearchRowsTest : public FriendListsTest {
protected:
    void SetUp() override
    {
        FriendListsTest::SetUp();
        auto next = std::make_unique<RecordingHandler>(host, nullptr);
        recording = next.get();
        handler = std::make_unique<FriendSearchResultCellHandler>(host, std::move(next));
        chain.handler = handler.get();
        table = new UITableView(QRectF(0, 64, 320, 400));
        table->setDataSource(&chain);
        table->setDelegate(&chain);
        host->view()->addSubview(table);
        storeGroups({group(0, u"我的好友"_s, {100002}), group(7, u"同学"_s, {100003})});
    }
    void TearDown() override
    {
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
        FriendListsTest::TearDown();
    }
    void show(const QVariantList& rows)
    {
        chain.rows = rows;
        table->reloadData();
        table->layoutIfNeeded();
    }
    FriendSearchResultCell* row(int r)
    {
        return dynamic_cast<FriendSearchResultCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(r, 0)));
    }

    ChainTable chain;
    std::unique_ptr<FriendSearchResultCellHandler> handler;
    RecordingHandler* recording = nullptr; // owned by the handler
    UITableView* table = nullptr;          // owned by the host's view
};

TEST_F(FriendSearchRowsTest, AReusedRowShowsTheNewHitsAccountOrNone)
{
    show({QVariant::fromValue(hit(100002, 0, u"2020001"_s))});
    FriendSearchResultCell* first = row(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->accountIDLab()->text(), u"(2020001)"_s);
    EXPECT_EQ(first->reuseIdentifier(), u"SearchFriendlCell"_s);

    show({QVariant::fromValue(hit(100003, 7))});
    ASSERT_EQ(row(0), first) << "the same row, reused";
    EXPECT_EQ(first->uid(), 100003u);
    EXPECT_EQ(first->accountIDLab()->text(), QString()) << "neither work id nor student id";
}

TEST_F(FriendSearchRowsTest, TheGroupNameIsLookedUpOnceAndKeptOnTheHit)
{
    const auto known = hit(100003, 7);
    const auto unknown = hit(100004, 99);
    show({QVariant::fromValue(known), QVariant::fromValue(unknown)});
    EXPECT_EQ(row(0)->subGroupName()->text(), QString()) << "empty until the store answers";
    settle();
    EXPECT_EQ(row(0)->subGroupName()->text(), u"同学"_s);
    EXPECT_EQ(known->subgroup, u"同学"_s);
    EXPECT_EQ(row(1)->subGroupName()->text(), QString()) << "a group not stored";
    EXPECT_FALSE(unknown->subgroup.isNull()) << "its empty name is kept, so it is not looked up again";

    // Shown again: at once, from the hit, whatever the store holds now.
    storeGroups({group(7, u"改名了"_s, {100003})});
    show({QVariant::fromValue(known)});
    EXPECT_EQ(row(0)->subGroupName()->text(), u"同学"_s);
    settle();
    EXPECT_EQ(row(0)->subGroupName()->text(), u"同学"_s);
}

TEST_F(FriendSearchRowsTest, ALateNameStaysOutOfAReusedRowButIsKeptOnItsHit)
{
    const auto first = hit(100003, 7);
    show({QVariant::fromValue(first)});
    FriendSearchResultCell* cell = row(0);
    auto second = hit(100002, 0);
    second->subgroup = u"老师"_s;
    show({QVariant::fromValue(second)});
    ASSERT_EQ(row(0), cell);
    settle();
    EXPECT_EQ(cell->subGroupName()->text(), u"老师"_s);
    EXPECT_EQ(first->subgroup, u"同学"_s);
}

TEST_F(FriendSearchRowsTest, TheNameSitsInTheMiddleWithoutASignatureAndStaysNarrow)
{
    users->add(100002, u"王芳"_s, u"今天也要加油"_s);
    users->add(100003, u"一个非常非常非常非常长的名字"_s);
    show({QVariant::fromValue(hit(100002, 0, u"2020001"_s)), QVariant::fromValue(hit(100003, 7, u"2020002"_s))});
    settle();
    table->layoutIfNeeded();
    FriendSearchResultCell* signed_ = row(0);
    FriendSearchResultCell* longName = row(1);
    signed_->layoutIfNeeded();
    longName->layoutIfNeeded();
    EXPECT_EQ(signed_->lbMemo()->text(), u"今天也要加油"_s);
    EXPECT_EQ(signed_->lbName()->frame().y(), 8);
    EXPECT_EQ(longName->lbMemo()->text(), QString());
    EXPECT_EQ(longName->lbName()->frame().y(), 18) << "no signature: in the middle of the row";
    EXPECT_EQ(longName->lbName()->frame().width(), 100);
    EXPECT_EQ(longName->accountIDLab()->frame().x(), 158) << "right after the capped name";
    const qreal shortWidth = NSStringSizeWithFont(signed_->lbName()->text(), signed_->lbName()->font()).width();
    EXPECT_EQ(signed_->accountIDLab()->frame().x(), 58 + shortWidth);
    EXPECT_EQ(signed_->subGroupName()->frame(), QRectF(320 - 83, 8, 68, 19));
}

TEST_F(FriendSearchRowsTest, OtherRowsAndEverySelectionReachTheNextLink)
{
    const auto found = hit(100002, 0);
    show({QVariant::fromValue(found), QVariant(u"dept"_s)});
    const NSIndexPath hitPath = NSIndexPath::indexPathForRow(0, 0);
    const NSIndexPath otherPath = NSIndexPath::indexPathForRow(1, 0);
    EXPECT_EQ(handler->heightForRowAtIndexPath(table, hitPath, QVariant::fromValue(found)), 57);
    EXPECT_EQ(handler->heightForRowAtIndexPath(table, otherPath, QVariant(u"dept"_s)), 33);
    UITableViewCell* other = table->cellForRowAtIndexPath(otherPath);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->objectName(), u"dept"_s);

    handler->didSelectRowAtIndexPath(table, otherPath, QVariant(u"dept"_s));
    EXPECT_EQ(topTitle(), host->title()) << "not a hit: nothing opened here";
    handler->didSelectRowAtIndexPath(table, hitPath, QVariant::fromValue(found));
    settle();
    EXPECT_EQ(topTitle(), u"chat 100002 unit 0"_s);
    ASSERT_EQ(recording->selected.size(), 2);
    EXPECT_EQ(recording->selected.at(1).value<FriendSearchResultInfoPtr>(), found) << "a hit goes on too";
}

TEST_F(FriendSearchRowsTest, TheAvatarOpensTheHomePage)
{
    show({QVariant::fromValue(hit(100003, 7))});
    uikittest::tapView(row(0)->btnFaceContent());
    settle();
    EXPECT_EQ(topTitle(), u"home 100003 ''"_s);
}

} // namespace
