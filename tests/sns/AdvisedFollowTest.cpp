// The advised-follow screen against a scripted relation service and photo wall: the advice asked
// once whether it fills a page or not, the search button disabled only while the advice loads,
// a schoolmate search of exactly one full page asking the next offset and ending without a toast,
// a blank search going back to the advice, the return key only hiding the keyboard, the login
// user and followed people without the add button, follows and unfollows from anywhere, and the
// follow overlay gone after backing out of the chooser; PNGs of both modes.
#include "FriendListsTest.h"
#include "ShownToasts.h"

#include "sns/controller/SelectSubGroupViewController.h"
#include "sns/controller/relation/PersonButtonCell.h"
#include "sns/controller/relation/YbQXVwCtrlAdvisedFollow.h"
#include "sns/model/YbQXPeopleAdvisedFollow.h"

#include "photowall/core/PhotoWallInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"

#include <mutex>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kFirstPerson = 300001;

// The schoolmate search: pages of `schoolmates`, recording the offsets asked.
class ScriptedWall : public PhotoWallInterfaceInstance {
public:
    QList<std::uint64_t> getSchoolmateDetailUserInfoWithSearchCondition(const YbQXPhotoWallSearchCondition& condition,
                                                                        bool) override
    {
        std::lock_guard lock(mutex);
        offsets.append(condition.offset);
        return schoolmates.mid(qsizetype(condition.offset), qsizetype(condition.amount));
    }

    std::mutex mutex;
    QList<std::uint64_t> schoolmates;
    QList<std::uint64_t> offsets;
};

class AdvisedFollowTest : public FriendListsTest {
protected:
    void SetUp() override
    {
        FriendListsTest::SetUp();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kPhotoWallInterface, [wall = wall] { return wall; });
    }
    // `count` advised people named after their number, each with a stored profile.
    static QVariantList people(int count, quint64 first = kFirstPerson)
    {
        QVariantList advised;
        for (int i = 0; i < count; ++i) {
            auto person = std::make_shared<YbQXPeopleAdvisedFollow>();
            person->_id = first + i;
            person->name = u"推荐%1"_s.arg(i);
            advised.append(QVariant::fromValue(person));
        }
        return advised;
    }
    YbQXVwCtrlAdvisedFollow* open()
    {
        screen = YbQXVwCtrlAdvisedFollow::initWithDefaultNibName();
        push(screen);
        settle();
        return screen;
    }
    int rows() const { return screen->tb()->numberOfRowsInSection(0); }
    PersonButtonCell* row(int r) const
    {
        return dynamic_cast<PersonButtonCell*>(screen->tb()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(r, 0)));
    }
    void search(const QString& keyword)
    {
        screen->searchTF()->setText(keyword);
        uikittest::tapView(screen->searchButton());
        settle();
        settle();
    }

    std::shared_ptr<ScriptedWall> wall = std::make_shared<ScriptedWall>();
    YbQXVwCtrlAdvisedFollow* screen = nullptr; // owned by the navigation stack
};

TEST_F(AdvisedFollowTest, TheAdviceIsAskedOnceWhetherItFillsAPageOrNot)
{
    for (const int count : {20, 19}) {
        friends->advicePages.clear();
        friends->advice = people(count);
        friends->holdAdvice = true;
        open();
        ASSERT_EQ(friends->advicePages, QList<std::uint64_t>{1}) << count << ": the loading row asks";
        EXPECT_FALSE(screen->searchButton()->isEnabled()) << "while the advice loads";
        friends->holdAdvice = false;
        friends->answerAdvice(std::exchange(friends->heldAdvice, {}));
        settle();
        EXPECT_TRUE(screen->searchButton()->isEnabled());
        EXPECT_EQ(rows(), count) << "no loading row after the answer";
        screen->tb()->reloadData();
        settle();
        EXPECT_EQ(friends->advicePages, QList<std::uint64_t>{1}) << count << ": asked once";
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(AdvisedFollowTest, ASearchOfExactlyOnePageAsksTheNextOffsetAndEndsQuietly)
{
    friends->advice = people(2);
    open();
    for (int i = 0; i < 20; ++i) {
        wall->schoolmates.append(400000 + i);
        users->add(400000 + i, u"同学%1"_s.arg(i));
    }
    search(u" 同学 "_s);
    EXPECT_EQ(wall->offsets, QList<std::uint64_t>{0});
    // Scrolled to the end, the loading row asks for the next page.
    screen->tb()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(20, 0), UITableViewScrollPosition::Bottom, false);
    screen->tb()->layoutIfNeeded();
    settle();
    EXPECT_FALSE(screen->bsearchByGuess());
    EXPECT_TRUE(screen->guessViewBkg()->isHidden());
    EXPECT_TRUE(screen->searchButton()->isEnabled()) << "a schoolmate search leaves the button alone";
    EXPECT_EQ(wall->offsets, (QList<std::uint64_t>{0, 20}));
    EXPECT_EQ(screen->arrPeople().size(), 20);
    EXPECT_EQ(rows(), 20);
    EXPECT_TRUE(screen->bReqOver());
    EXPECT_TRUE(shownToasts().isEmpty()) << "the list is not empty";
    uikittest::saveGalleryImage(u"sns_advised_follow_search.png"_s);

    friends->advicePages.clear();
    search(u"   "_s);
    EXPECT_TRUE(screen->bsearchByGuess()) << "blanks only: the advice again";
    EXPECT_FALSE(screen->guessViewBkg()->isHidden());
    EXPECT_EQ(friends->advicePages, QList<std::uint64_t>{1});
    EXPECT_EQ(screen->arrPeople().size(), 2);
}

TEST_F(AdvisedFollowTest, TheReturnKeyPutsTheKeyboardAwayWithoutSearching)
{
    friends->advice = people(2);
    open();
    wall->schoolmates.append(400000);
    users->add(400000, u"同学0"_s);
    UITextField* field = screen->searchTF();
    EXPECT_EQ(field->returnKeyType(), UIReturnKeyType::Done);
    uikittest::tapView(field);
    ASSERT_TRUE(field->isFirstResponder());
    uikittest::typeInto(field, u"同学"_s);
    uikittest::pressKey(Qt::Key_Return);
    settle();
    EXPECT_FALSE(field->isFirstResponder()) << "the keyboard went away";
    EXPECT_EQ(field->text(), u"同学"_s);
    EXPECT_TRUE(wall->offsets.isEmpty()) << "only the search button searches";
    EXPECT_TRUE(screen->bsearchByGuess());
    EXPECT_EQ(screen->arrPeople().size(), 2);
}

TEST_F(AdvisedFollowTest, AnEmptyAnswerSaysNobodyWasFound)
{
    friends->advice = QVariantList();
    open();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(shownToasts(), QStringList{u"没有找到好友哦，请再试试"_s});
}

TEST_F(AdvisedFollowTest, FollowsAndUnfollowsChangeTheRowsAndButtons)
{
    QVariantList advised = people(2, 100002);
    auto me = std::make_shared<YbQXPeopleAdvisedFollow>();
    me->_id = kZhangLei;
    me->name = u"张磊"_s;
    advised.prepend(QVariant::fromValue(me));
    friends->advice = advised;
    friends->setFollowing({100002});
    open();
    ASSERT_EQ(rows(), 3);
    EXPECT_TRUE(row(0)->removeButton()->isHidden()) << "the login user";
    EXPECT_TRUE(row(1)->removeButton()->isHidden()) << "followed already";
    EXPECT_FALSE(row(2)->removeButton()->isHidden());
    uikittest::saveGalleryImage(u"sns_advised_follow_guess.png"_s);

    friends->setFollowing({});
    SNSInterfaceInstance::notifyFollowRemovedWithUid(100002);
    settle();
    EXPECT_FALSE(row(1)->removeButton()->isHidden()) << "unfollowed elsewhere";

    SNSInterfaceInstance::notifyFollowAddedWithUid(100003);
    settle();
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(screen->arrPeople().last()._id, 100002u) << "the followed person's row goes";
}

TEST_F(AdvisedFollowTest, TheFollowOverlayGoesWhenTheUserBacksOutOfTheChooser)
{
    friends->advice = people(1, 100002);
    open();
    uikittest::tapView(row(0)->removeButton());
    settle();
    EXPECT_TRUE(screen->maskViewLoad());
    auto* chooser = dynamic_cast<SelectSubGroupViewController*>(navigation->topViewController());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->uid(), 100002u);
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_FALSE(screen->maskViewLoad());
}

} // namespace
