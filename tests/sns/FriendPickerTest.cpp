// The friend picker embedded like the group screens' member picker: every row and every found
// friend is a check box drawn from the host's answers, the login user and the host's fixed users
// grey-ticked and untouchable, a tap toggling through the host (or always ticking for a host
// that does not answer), and the selection strip's event redrawing the boxes; a PNG of the
// picker with its boxes.
#include "FriendListsTest.h"

#include "sns/controller/FriendListForSelectViewController.h"

#include "org/view/SelectUserAvatarCollectionView.h"
#include "user/core/CurUserInfo.h"

#include "foundation/event/UiNotification.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kOn = u"checkbox_on.png"_s;
const QString kOff = u"checkbox_off.png"_s;
const QString kFixed = u"checkbox_on_gray.png"_s;

// A member picker's host: the chosen users, the members already in (fixed), and whether it
// answers the toggle at all.
class PickerHost : public FriendListForSelectDelegate {
public:
    bool answersIsSelected() const override { return true; }
    bool isSelected(const SelectedUserInfoPtr& user) override { return chosen.contains(user->uid()); }
    bool answersIsSelectedOnInitData() const override { return true; }
    bool isSelectedOnInitData(const SelectedUserInfoPtr& user) override { return fixed.contains(user->uid()); }
    bool answersIsSelectedBeforeSelectOneUser() const override { return toggles; }
    bool isSelectedBeforeSelectOneUser(const SelectedUserInfoPtr& user) override
    {
        asked.append(u"%1 %2"_s.arg(user->uid()).arg(user->strName()));
        if (chosen.remove(user->uid()))
            return true;
        chosen.insert(user->uid());
        return false;
    }

    QSet<quint64> chosen;
    QSet<quint64> fixed;
    bool toggles = true;
    QStringList asked;
};

class FriendPickerTest : public FriendListsTest {
protected:
    void SetUp() override
    {
        FriendListsTest::SetUp();
        users->add(100002, u"王芳"_s);
        storeGroups({group(0, u"我的好友"_s, {kZhangLei, 100002, 100003, 100004})});
    }
    void TearDown() override
    {
        if (picker)
            picker->setDelegate(nullptr);
        FriendListsTest::TearDown();
    }
    void open()
    {
        picker = FriendListForSelectViewController::initWithFrame(QRectF(0, 0, 320, 504));
        picker->setDelegate(&chooser);
        embed(picker);
        uikittest::tapView(picker->friendTableView()->headerViewForSection(0));
        settle();
    }
    UITableView* table() const { return picker->friendTableView(); }
    UserCell* row(UITableView* in, int r) const
    {
        return dynamic_cast<UserCell*>(in->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(r, 0)));
    }
    bool boxShows(UITableView* in, int r, const QString& image) const
    {
        UserCell* cell = row(in, r);
        const UIImage expected = UIImage::imageNamed(image);
        return cell && cell->btnAdd() && !cell->btnAdd()->isHidden()
               && cell->btnAdd()->imageForState(UIControlStateFlag::Normal).isSameImage(expected);
    }
    void tapRow(UITableView* in, int r)
    {
        picker->didSelectRowAtIndexPath(in, NSIndexPath::indexPathForRow(r, 0));
        settle();
    }

    PickerHost chooser;
    QPointer<FriendListForSelectViewController> picker; // owned by the host screen
};

TEST_F(FriendPickerTest, RowsShowTheHostsAnswersAndTheLoginUserAndFixedOnesStayGrey)
{
    chooser.fixed = {100003};
    chooser.chosen = {100004};
    open();
    struct Row {
        int row;
        QString box;
    };
    for (const Row& expected : {Row{0, kFixed}, Row{1, kOff}, Row{2, kFixed}, Row{3, kOn}})
        EXPECT_TRUE(boxShows(table(), expected.row, expected.box)) << expected.row;
    uikittest::saveGalleryImage(u"sns_friend_picker.png"_s);

    tapRow(table(), 0);
    tapRow(table(), 2);
    EXPECT_TRUE(chooser.asked.isEmpty()) << "the login user and a fixed member are not toggled";
    EXPECT_TRUE(boxShows(table(), 0, kFixed));
    EXPECT_TRUE(boxShows(table(), 2, kFixed));

    tapRow(table(), 1);
    EXPECT_EQ(chooser.asked, QStringList{u"100002 王芳"_s}) << "with the name the row shows";
    EXPECT_TRUE(boxShows(table(), 1, kOn));
    tapRow(table(), 1);
    EXPECT_TRUE(boxShows(table(), 1, kOff));
    EXPECT_EQ(topTitle(), host->title()) << "a picker opens no chat";
}

TEST_F(FriendPickerTest, AHostThatDoesNotToggleGetsEveryTapTicked)
{
    chooser.toggles = false;
    open();
    tapRow(table(), 1);
    EXPECT_TRUE(boxShows(table(), 1, kOn));
    tapRow(table(), 1);
    EXPECT_TRUE(boxShows(table(), 1, kOn)) << "no way to clear it from the list";
}

TEST_F(FriendPickerTest, TheStripsEventRedrawsTheBoxes)
{
    chooser.chosen = {100002, 100004};
    open();
    ASSERT_TRUE(boxShows(table(), 1, kOn));
    chooser.chosen.remove(100002);
    UiNotification::initWithCode(SelectUserAvatarCollectionView::kSelectionChangedEvent, 200).postNotification();
    settle();
    EXPECT_TRUE(boxShows(table(), 1, kOff)) << "removed from the strip";
    EXPECT_TRUE(boxShows(table(), 3, kOn));
}

TEST_F(FriendPickerTest, AFoundFriendIsACheckBoxThatTogglesLikeItsRow)
{
    open();
    picker->searchFriendBar()->becomeFirstResponder();
    uikittest::typeInto(picker->searchFriendBar()->searchField(), u"王"_s);
    ASSERT_EQ(friends->searches.size(), 1);
    auto found = std::make_shared<FriendSearchResultInfo>();
    found->uid = 100002;
    friends->searches.first().second(QList<FriendSearchResultInfoPtr>{found});
    settle();
    UITableView* results = picker->searchFriendController()->searchResultsTableView();
    EXPECT_EQ(results->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), 57);
    EXPECT_TRUE(boxShows(results, 0, kOff));
    tapRow(results, 0);
    EXPECT_TRUE(boxShows(results, 0, kOn));
    EXPECT_EQ(chooser.asked, QStringList{u"100002 王芳"_s});
    EXPECT_TRUE(chooser.chosen.contains(100002));
    picker->selectButtonDidClickWithIndexPath(NSIndexPath::indexPathForRow(0, 0));
    settle();
    EXPECT_FALSE(chooser.chosen.contains(100002)) << "the row's button is a tap on the hit while searching";
}

} // namespace
