// The follow picker: users listed apart in section 0 and the follows in section 1, check boxes
// drawn from the host's answers, the login user reported at once without a change, fixed users
// neither toggled nor reported, the mention picker's single choice without buttons reporting
// every tap, and the selection strip's event redrawing the boxes; a PNG of the picker.
#include "FriendListsTest.h"

#include "sns/controller/FollowListForSelectViewController.h"

#include "org/view/SelectUserAvatarCollectionView.h"

#include "foundation/event/UiNotification.h"

#include "uikit/UIButton.h"
#include "uikit/UITableView.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kFollowOn = u"checkbox_on.png"_s;
const QString kFollowOff = u"checkbox_off.png"_s;
const QString kFollowFixed = u"checkbox_on_gray.png"_s;

class FollowPickerHost : public FollowListForSelectDelegate {
public:
    bool answersIsSelected() const override { return true; }
    bool isSelected(const SelectedUserInfoPtr& user) override { return chosen.contains(user->uid()); }
    bool answersIsSelectedOnInitData() const override { return true; }
    bool isSelectedOnInitData(const SelectedUserInfoPtr& user) override { return fixed.contains(user->uid()); }
    bool answersIsSelectedBeforeSelectOneUser() const override { return true; }
    bool isSelectedBeforeSelectOneUser(const SelectedUserInfoPtr& user) override
    {
        ++toggles;
        if (chosen.remove(user->uid()))
            return true;
        chosen.insert(user->uid());
        return false;
    }
    bool answersDidSelectWithUserInfo() const override { return true; }
    void followListForSelectViewDidSelectWithUserInfo(const SelectedUserInfoPtr& user) override
    {
        reported.append(u"%1 %2"_s.arg(user->uid()).arg(user->strName()));
    }

    QSet<quint64> chosen;
    QSet<quint64> fixed;
    int toggles = 0;
    QStringList reported;
};

class FollowPickerTest : public FriendListsTest {
protected:
    void SetUp() override
    {
        FriendListsTest::SetUp();
        for (const auto& [uid, name] : {std::pair{kZhangLei, u"张磊"_s}, std::pair{quint64(200001), u"王芳"_s},
                                        std::pair{quint64(200002), u"李雷"_s}, std::pair{quint64(200003), u"韩梅梅"_s}}) {
            auto entry = std::make_shared<DetailUserInfo>();
            entry->qwUid = uid;
            friends->follows.append(entry);
            users->add(uid, QString(), QString(), name);
        }
    }
    void TearDown() override
    {
        if (picker)
            picker->setDelegate(nullptr);
        FriendListsTest::TearDown();
    }
    void open(bool multiSelect, bool needBtnAdd, const QList<DetailUserInfoPtr>& apart = {})
    {
        picker = new FollowListForSelectViewController(QRectF(0, 0, 320, 504), multiSelect, needBtnAdd);
        picker->setDelegate(&chooser);
        picker->setAtSelectArray(apart);
        embed(picker);
    }
    UserCell* row(int r, int section = 1) const
    {
        return dynamic_cast<UserCell*>(picker->followTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(r, section)));
    }
    bool boxShows(int r, const QString& image, int section = 1) const
    {
        UserCell* cell = row(r, section);
        return cell && cell->btnAdd() && !cell->btnAdd()->isHidden()
               && cell->btnAdd()->imageForState(UIControlStateFlag::Normal).isSameImage(UIImage::imageNamed(image));
    }
    void tapRow(int r, int section = 1)
    {
        picker->didSelectRowAtIndexPath(picker->followTableView(), NSIndexPath::indexPathForRow(r, section));
        settle();
    }

    FollowPickerHost chooser;
    QPointer<FollowListForSelectViewController> picker; // owned by the host screen
};

TEST_F(FollowPickerTest, BoxesShowTheHostsAnswersAndTapsToggleAndReport)
{
    chooser.fixed = {200002};
    chooser.chosen = {200003};
    open(true, true, {users->userInfoFromMemoryWithUid(200001)});
    ASSERT_EQ(picker->followTableView()->numberOfSections(), 2);
    EXPECT_EQ(picker->followTableView()->numberOfRowsInSection(0), 1) << "the user listed apart";
    ASSERT_EQ(picker->followTableView()->numberOfRowsInSection(1), 3);
    EXPECT_TRUE(boxShows(0, kFollowOff, 0));
    EXPECT_TRUE(boxShows(0, kFollowFixed)) << "the login user";
    EXPECT_TRUE(boxShows(1, kFollowFixed)) << "fixed by the host";
    EXPECT_TRUE(boxShows(2, kFollowOn));
    uikittest::saveGalleryImage(u"sns_follow_picker.png"_s);

    tapRow(0);
    EXPECT_EQ(chooser.reported, QStringList{u"100001 张磊"_s}) << "the login user, reported at once";
    EXPECT_EQ(chooser.toggles, 0);
    EXPECT_TRUE(boxShows(0, kFollowFixed));
    tapRow(1);
    EXPECT_EQ(chooser.reported.size(), 1) << "a fixed user is not reported";
    EXPECT_EQ(chooser.toggles, 0);

    tapRow(0, 0);
    EXPECT_TRUE(boxShows(0, kFollowOn, 0));
    EXPECT_EQ(chooser.reported.last(), u"200001 王芳"_s);
    tapRow(2);
    EXPECT_TRUE(boxShows(2, kFollowOff));
    EXPECT_EQ(chooser.toggles, 2);
}

TEST_F(FollowPickerTest, TheStripsEventRedrawsTheBoxes)
{
    chooser.chosen = {200001, 200003};
    open(true, true);
    ASSERT_TRUE(boxShows(1, kFollowOn));
    chooser.chosen.remove(200001);
    UiNotification::initWithCode(SelectUserAvatarCollectionView::kSelectionChangedEvent, 200).postNotification();
    settle();
    EXPECT_TRUE(boxShows(1, kFollowOff)) << "removed from the strip";
    EXPECT_TRUE(boxShows(3, kFollowOn));
}

TEST_F(FollowPickerTest, ASingleChoiceWithoutButtonsReportsEveryTap)
{
    open(false, false);
    ASSERT_TRUE(row(1));
    EXPECT_TRUE(row(1)->btnAdd()->isHidden());
    tapRow(1);
    tapRow(1);
    tapRow(2);
    EXPECT_EQ(chooser.reported, (QStringList{u"200001 王芳"_s, u"200001 王芳"_s, u"200002 李雷"_s}));
}

} // namespace
