// The header's drop-down menu: placement by type, rows, scrolling, and closing by a choice or a
// tap outside.
#include "UiFrameworkTest.h"

#include "ui_framework/view/DropDownList.h"

#include "testsupport/Wait.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include <gtest/gtest.h>

#include <QPointer>

using namespace uikittest;
using namespace std::chrono_literals;

namespace {

struct RecordingDropDownDelegate : DropDownListDelegate {
    void didSelectRowAtIndexPath(DropDownList* list, const NSIndexPath& indexPath) override
    {
        events << QStringLiteral("select %1").arg(indexPath.row());
        EXPECT_NE(list->superview(), nullptr) << "the choice arrives before the list goes";
    }
    void dropDownListDidFinishDropDown(DropDownList*) override { events << QStringLiteral("finish"); }
    QStringList events;
};

class DropDownListTest : public uiframeworktest::UiFrameworkTest {
protected:
    DropDownList* show(qint64 type, int titles, const QStringList& images = {})
    {
        QStringList list;
        for (int i = 0; i < titles; ++i)
            list << QStringLiteral("选项%1").arg(i + 1);
        auto* dropDown = new DropDownList(type, list, images);
        dropDown->setDelegate(&delegate);
        window->addSubview(dropDown);
        window->layoutIfNeeded();
        return dropDown;
    }

    RecordingDropDownDelegate delegate;
};

TEST_F(DropDownListTest, PlacementByType)
{
    struct Case {
        qint64 type;
        QRectF background;
        QRectF table;
    };
    const Case cases[] = {
        {DropDownList::Left, QRectF(0, 64, 142, 176), QRectF(9, 64, 124, 176)},
        {DropDownList::Right, QRectF(180, 59, 142, 176), QRectF(189, 64, 124, 176)},
        {DropDownList::Centre, QRectF(90, 64, 142, 176), QRectF(99, 69, 124, 176)},
        {7, QRectF(), QRectF()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        DropDownList* list = show(c.type, 4);
        EXPECT_EQ(list->frame(), QRectF(0, 0, 320, 568));
        EXPECT_EQ(list->backTapView()->frame(), list->bounds());
        EXPECT_EQ(list->tableBackView()->frame(), c.background);
        EXPECT_EQ(list->tableView()->frame(), c.table);
        EXPECT_FALSE(list->tableBackView()->image().isNull());
        delete list;
    }
}

TEST_F(DropDownListTest, OlderSystemsHangItUnderTheShorterHeader)
{
    initialUIScreenParam(false);
    DropDownList* list = show(DropDownList::Right, 2);
    EXPECT_EQ(list->tableBackView()->frame(), QRectF(180, 39, 142, 88));
    EXPECT_EQ(list->tableView()->frame(), QRectF(189, 44, 124, 88));
}

TEST_F(DropDownListTest, ShowsUpToTheMaximumRowsAndScrollsBeyond)
{
    DropDownList* eight = show(DropDownList::Left, 8);
    EXPECT_EQ(eight->maximumCellNumber(), 6u);
    EXPECT_EQ(eight->tableView()->frame().height(), 264);
    EXPECT_TRUE(eight->tableView()->isScrollEnabled());
    EXPECT_EQ(eight->tableView()->visibleCells().size(), 6);

    DropDownList* four = show(DropDownList::Left, 4);
    EXPECT_EQ(four->tableView()->frame().height(), 176);
    EXPECT_FALSE(four->tableView()->isScrollEnabled());
}

TEST_F(DropDownListTest, RowsShowTitlesAndIconsWhenGiven)
{
    DropDownList* plain = show(DropDownList::Centre, 3);
    const QList<UITableViewCell*> rows = plain->tableView()->visibleCells();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.first()->reuseIdentifier(), QStringLiteral("UserSelectCell"));
    EXPECT_EQ(rows.first()->textLabel()->text(), QStringLiteral("选项1"));
    EXPECT_EQ(rows.first()->textLabel()->textAlignment(), NSTextAlignment::Center);
    EXPECT_EQ(rows.first()->frame().height(), 44);
    EXPECT_TRUE(rows.first()->imageView()->image().isNull());
    delete plain;

    DropDownList* icons = show(DropDownList::Right, 2,
                               {QStringLiteral("checkbox_on.png"), QStringLiteral("checkbox_off.png")});
    const QList<UITableViewCell*> iconRows = icons->tableView()->visibleCells();
    ASSERT_EQ(iconRows.size(), 2);
    EXPECT_FALSE(iconRows.last()->imageView()->image().isNull());
}

TEST_F(DropDownListTest, ChoosingARowSendsBothCallbacksThenTheListGoes)
{
    QPointer<DropDownList> list = show(DropDownList::Left, 4);
    tap(list->tableView()->convertPointToView(QPointF(60, 44 + 22), nullptr));
    EXPECT_EQ(delegate.events, QStringList({QStringLiteral("select 1"), QStringLiteral("finish")}));
    EXPECT_EQ(list->superview(), nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return list.isNull(); }));
}

TEST_F(DropDownListTest, TappingOutsideSendsOnlyTheClose)
{
    QPointer<DropDownList> list = show(DropDownList::Left, 4);
    tap(QPointF(260, 400));
    EXPECT_EQ(delegate.events, QStringList({QStringLiteral("finish")}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return list.isNull(); }));
}

TEST_F(DropDownListTest, ADelegateThatAnswersNothingStillSeesItClose)
{
    DropDownListDelegate silent;
    QPointer<DropDownList> list = show(DropDownList::Left, 2);
    list->setDelegate(&silent);
    tap(QPointF(60, 64 + 22));
    ASSERT_TRUE(testsupport::waitUntil([&] { return list.isNull(); }));

    QPointer<DropDownList> orphan = show(DropDownList::Left, 2);
    orphan->setDelegate(nullptr);
    tap(QPointF(260, 400));
    ASSERT_TRUE(testsupport::waitUntil([&] { return orphan.isNull(); }));
}

} // namespace
