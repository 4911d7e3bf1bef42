// The pop-up selection list as a finger uses it over a host that keeps it: which taps mark a
// row, what confirming reports, what cancelling restores, and marks that survive cell reuse.
#include "find_friend/controller/SelectInfoPopViewController.h"
#include "find_friend/view/SelectInfoTableViewCell.h"

#include "register/core/SchoolModel.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIViewController.h"

#include "uikittest/UIKitTestSupport.h"

#include <QPointer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The host keeps the list's entries and check state and lays a new list over itself at each
// showing (a list its host let go of is deleted).
class Host : public UIViewController, public SelectInfoViewDelegate {
public:
    void selectInfoWithData(const QVariant& data, qint64 type) override
    {
        heard << data;
        heardType = type;
    }

    void showList(qint64 type = SelectInfoPopViewController::kTypeGrade)
    {
        list = ZqBaseViewController::create<SelectInfoPopViewController>(choice);
        list->setDelegate(this);
        list->setTableViewOriginY(100);
        list->setNameString(u"选择年级"_s);
        list->setType(type);
        list->setDatas(entries);
        addChildViewController(list);
        list->view()->setFrame(view()->bounds());
        view()->addSubview(list->view());
        list->didMoveToParentViewController(this);
    }

    QVariantList entries{u"2016"_s, u"2015"_s, u"2014"_s, u"2013"_s};
    std::shared_ptr<SelectInfoChoice> choice = std::make_shared<SelectInfoChoice>();
    QPointer<SelectInfoPopViewController> list; // owned by this host while shown
    QVariantList heard;
    qint64 heardType = -1;
};

class SelectInfoPopScreenTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        host = new Host();
        window->setRootViewController(host);
        advance(100ms);
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        UIKitTest::TearDown();
    }

    SelectInfoTableViewCell* cellAt(int row)
    {
        return static_cast<SelectInfoTableViewCell*>(
            host->list->mainTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    void tapRow(int row)
    {
        host->list->mainTableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0),
                                                           UITableViewScrollPosition::Middle, false);
        advance(50ms);
        SelectInfoTableViewCell* cell = cellAt(row);
        ASSERT_TRUE(cell) << row;
        uikittest::tapView(cell);
        advance(100ms);
    }
    // The rows on screen whose mark shows.
    QList<qint64> markedRows()
    {
        UIApplication::sharedApplication()->layoutAllWindows(); // the reload's cells
        QList<qint64> rows;
        for (auto* cell : uikittest::subviewsOfType<SelectInfoTableViewCell>(host->list->mainTableView()))
            if (!cell->isHidden() && !cell->selectedImgV()->isHidden())
                rows << cell->index();
        return rows;
    }
    void confirm() { uikittest::tapView(host->list->sureBtn()), advance(100ms); }
    void cancel()
    {
        uikittest::tapView(uikittest::subviewsOfType<UIButton>(host->list->view()).at(1));
        advance(100ms);
    }

    Host* host = nullptr; // owned by the window
};

TEST_F(SelectInfoPopScreenTest, TapsMarkAndUnmarkARowAndConfirmReportsOnlyAShownMark)
{
    const struct {
        const char* what;
        QList<int> taps;
        QVariant reported;
    } cases[] = {
        {"no tap", {}, QVariant()},
        {"two taps on a row", {2, 2}, QVariant()},
        {"three taps on a row", {2, 2, 2}, u"2014"_s},
        {"a tap on another row", {2, 1}, u"2015"_s},
    };
    for (const auto& c : cases) {
        host->choice = std::make_shared<SelectInfoChoice>(); // a fresh state per case
        host->heard.clear();
        host->showList();
        advance(100ms);
        for (int row : c.taps)
            tapRow(row);
        confirm();
        ASSERT_EQ(host->heard.size(), 1) << c.what;
        EXPECT_EQ(host->heard.first(), c.reported) << c.what;
        EXPECT_EQ(host->heardType, SelectInfoPopViewController::kTypeGrade);
        EXPECT_TRUE(host->childViewControllers().isEmpty()) << "the list leaves its host: " << c.what;
    }
}

TEST_F(SelectInfoPopScreenTest, AKeptListReopensWithTheConfirmedMarkAndCancelRestoresIt)
{
    host->showList();
    advance(100ms);
    EXPECT_EQ(host->list->titleLable()->text(), u"选择年级"_s);
    EXPECT_EQ(host->list->mainTableView()->frame(), QRectF(0, 145, 320, 568 - 100 - 90));
    EXPECT_EQ(cellAt(2)->placeLabel()->text(), u"2014级"_s);
    tapRow(1);
    uikittest::saveGalleryImage(u"find_friend_pop_list.png"_s);
    confirm();

    host->showList();
    advance(100ms);
    EXPECT_EQ(markedRows(), QList<qint64>{1});
    tapRow(3);
    EXPECT_EQ(markedRows(), QList<qint64>{3});
    cancel();
    EXPECT_EQ(host->heard.size(), 1) << "cancelling reports nothing";
    host->showList();
    advance(100ms);
    EXPECT_EQ(markedRows(), QList<qint64>{1});
    tapRow(1);
    cancel();
    host->showList();
    advance(100ms);
    EXPECT_EQ(markedRows(), QList<qint64>{1}) << "an unmarking tap is cancelled too";
    cancel();
}

TEST_F(SelectInfoPopScreenTest, AMarkStaysOnItsRowWhileReusedCellsScrollPast)
{
    host->entries.clear();
    for (int year = 2030; year > 1990; --year)
        host->entries << QString::number(year);
    host->showList();
    advance(100ms);
    tapRow(1);
    tapRow(39);
    EXPECT_EQ(markedRows(), QList<qint64>{39});
    host->list->mainTableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0),
                                                       UITableViewScrollPosition::Top, false);
    advance(100ms);
    EXPECT_TRUE(markedRows().isEmpty()) << "no reused cell at the top carries the mark";
    host->list->mainTableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(39, 0),
                                                       UITableViewScrollPosition::Bottom, false);
    advance(100ms);
    EXPECT_EQ(markedRows(), QList<qint64>{39});
    confirm();
    EXPECT_EQ(host->heard, QVariantList{u"1991"_s});
}

TEST_F(SelectInfoPopScreenTest, CollegesShowTheirNamesAndAreReportedWhole)
{
    const SchoolModel college = SchoolModel::initWithCode(u"0301"_s, u"计算机学院"_s);
    host->entries = {QVariant::fromValue(SchoolModel::initWithCode(u"0201"_s, u"外国语学院"_s)),
                     QVariant::fromValue(college)};
    host->showList(SelectInfoPopViewController::kTypeCollege);
    advance(100ms);
    EXPECT_EQ(cellAt(1)->placeLabel()->text(), u"计算机学院"_s);
    tapRow(1);
    confirm();
    ASSERT_EQ(host->heard.size(), 1);
    EXPECT_EQ(host->heard.first().value<SchoolModel>(), college);
    EXPECT_EQ(host->heardType, SelectInfoPopViewController::kTypeCollege);
}

} // namespace
