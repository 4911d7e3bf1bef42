// The community and team forms at the stand-in backend: the category chooser (its list, its
// mark and the chosen id), the re-layout when the categories arrive, the keyboard shift, the
// taps that close the keyboard, the Next key, and the tip bar.
#include "CommunityScreenEnvironment.h"

#include "square/model/CommunityRecords.h"
#include "square/view/CommunityAndTeamCategoryCell.h"
#include "square/view/CommunityTagsView.h"
#include "square/view/form/CreateCommunityAndTeamSeperatorLineView.h"
#include "square/view/form/CreateCommunityAndTeamTipView.h"
#include "square/view/form/CreateCommunityScrollView.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/detail/Keyboard.h"

#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kCreateFormCommunityCategories = u"/life/api/community/categories/page/1/size/1"_s;

QJsonObject createFormCategoryPage(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{u"id"_s, 40 + i}, {u"name"_s, u"类别%1"_s.arg(i + 1)}, {u"intro"_s, u""_s}, {u"avatar"_s, u""_s}});
    return QJsonObject{{u"total"_s, count}, {u"list"_s, list}};
}

class CreateFormOwner : public CreateCommunityScrollViewDelegate {
public:
    int relayouts = 0;
    std::vector<UIScrollView*> avatarTaps;
    void resetTipTextViewFrame() override { ++relayouts; }
    void onclickAvatar(UIScrollView* scrollView) override { avatarTaps.push_back(scrollView); }
};

// Counts the ends of the form's animated scrolls: the last frames of an ease come within
// QPointF's fuzzy equality of the target before the animation is over.
class ScrollAnimationEnds : public UIScrollViewDelegate {
public:
    int ended = 0;
    void scrollViewDidEndScrollingAnimation(UIScrollView*) override { ++ended; }
};

class CreateFormTest : public CommunityScreenEnvironment {
protected:
    void SetUp() override
    {
        CommunityScreenEnvironment::SetUp();
        uikittest::drawPhoneKeyboard();
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    }
    void TearDown() override
    {
        if (form)
            form->setDelegate(nullptr);
        UIImage::setSearchPaths({});
        CommunityScreenEnvironment::TearDown();
    }

    template<typename Form = CreateCommunityScrollView>
    Form* makeForm()
    {
        auto* made = new Form(QRectF(0, 64, 320, 568 - 128));
        made->setDelegate(&owner);
        window->addSubview(made);
        form = made;
        return made;
    }
    bool waitCategories()
    {
        return testsupport::waitUntil([this] { return owner.relayouts > 0; }, testsupport::kBackendPatience);
    }
    CommunityAndTeamCategoryCell* row(int index) const
    {
        return dynamic_cast<CommunityAndTeamCategoryCell*>(
            form->typeView()->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    }
    QList<int> markedRows() const
    {
        QList<int> marked;
        for (int i = 0; i < int(form->typeView()->typeArray().size()); ++i)
            if (row(i) && !row(i)->markImageView()->isHidden())
                marked << i;
        return marked;
    }
    void tapRow(int index)
    {
        uikittest::tapView(row(index));
        QCoreApplication::processEvents();
    }

    CreateFormOwner owner;
    ScrollAnimationEnds animations; // outlives the form, whose scroll view may report to it
    CreateCommunityScrollView* form = nullptr; // owned by the window
};

} // namespace

TEST_F(CreateFormTest, FiveCategoriesGrowTheCategoryFieldAndMoveEverythingBelowIt)
{
    script(kCreateFormCommunityCategories, 200, createFormCategoryPage(5));
    makeForm();
    const CreateCommunityScrollView& f = *form;
    EXPECT_EQ(f.avatarView()->frame(), QRectF(0, 5, 320, 145));
    EXPECT_EQ(f.nameView()->frame(), QRectF(0, 150, 320, 70));
    EXPECT_EQ(f.typeView()->frame(), QRectF(0, 220, 320, 158));
    EXPECT_EQ(f.tagLineView()->frame(), QRectF(0, 378, 320, 32));
    EXPECT_EQ(f.tagsView()->frame(), QRectF(0, 410, 320, 176));
    EXPECT_EQ(f.introView()->frame(), QRectF(0, 586, 320, 162));
    EXPECT_EQ(f.scrollBaseView()->contentSize().height(), 586 + 162 + 10);
    EXPECT_EQ(f.tagLineView()->titleLabel()->text(), text(u"CreateCommunityViewController_lb_Tags_Normal"_s));

    ASSERT_TRUE(waitCategories());
    EXPECT_EQ(owner.relayouts, 1);
    EXPECT_EQ(f.typeView()->frame(), QRectF(0, 220, 320, 242));
    EXPECT_EQ(f.tagLineView()->frame().top(), 378 + 84);
    EXPECT_EQ(f.tagsView()->frame().top(), 410 + 84);
    EXPECT_EQ(f.introView()->frame().top(), 586 + 84);
    EXPECT_EQ(f.scrollBaseView()->contentSize().height(), 586 + 84 + 162 + 10);
    EXPECT_EQ(f.typeView()->tableView()->frame(), QRectF(0, 32, 320, 210));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.typeView()->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(i, 0)).height(), 42);
}

TEST_F(CreateFormTest, TheFirstCategoryIsChosenUntilAnotherRowIsTouched)
{
    script(kCreateFormCommunityCategories, 200, createFormCategoryPage(4));
    makeForm();
    // Nothing has arrived yet: no rows and no choice.
    EXPECT_TRUE(form->typeView()->communityCategoryArray().isEmpty());
    ASSERT_TRUE(waitCategories());
    QCoreApplication::processEvents();
    EXPECT_EQ(count(kCreateFormCommunityCategories), 1);
    EXPECT_EQ(form->typeView()->tableView()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(row(0)->categoryLabel()->text(), u"类别1"_s);
    EXPECT_EQ(markedRows(), QList<int>{0});
    EXPECT_EQ(form->typeView()->communityCategoryArray(), QList<quint64>{40});

    struct Step {
        int touched;
        QList<int> marked;
        quint64 chosen;
    } steps[] = {{2, {2}, 42}, {2, {2}, 42}, {0, {0}, 40}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.touched);
        tapRow(step.touched);
        EXPECT_EQ(markedRows(), step.marked);
        EXPECT_EQ(form->typeView()->rowSelected(), step.touched);
        EXPECT_EQ(form->typeView()->communityCategoryArray(), QList<quint64>{step.chosen});
        EXPECT_FALSE(form->typeView()->tableView()->indexPathForSelectedRow().isValid());
    }
}

TEST_F(CreateFormTest, TheTeamFormAsksForTeamCategoriesAndHasNoTags)
{
    auto* team = makeForm<CreateTeamScrollView>();
    EXPECT_EQ(team->tagsView(), nullptr);
    EXPECT_EQ(team->tagLineView(), nullptr);
    EXPECT_EQ(team->typeView()->frame(), QRectF(0, 220, 320, 200));
    EXPECT_EQ(team->introView()->frame().top(), 420);
    EXPECT_EQ(team->avatarView()->captionLabel()->text(), u"上传小组头像"_s);
    EXPECT_EQ(team->nameView()->nameLineView()->titleLabel()->text(), text(u"TeamCreateViewController_lb_Name_Normal"_s));
    ASSERT_TRUE(waitCategories());
    EXPECT_EQ(count(kCreateFormCommunityCategories), 0);
    const auto& categories = team->typeView()->typeArray();
    ASSERT_FALSE(categories.isEmpty());
    EXPECT_EQ(categories.first()->name, u"学术科研"_s); // the forum's first team category
    const double typeHeight = double(categories.size()) * 42 + 32;
    EXPECT_EQ(team->typeView()->frame().height(), typeHeight);
    EXPECT_EQ(team->introView()->frame().top(), 220 + typeHeight);
    EXPECT_EQ(team->scrollBaseView()->contentSize().height(), 220 + typeHeight + 162 + 10);
    EXPECT_EQ(team->typeView()->communityCategoryArray(), QList<quint64>{categories.first()->categoryId});
}

TEST_F(CreateFormTest, AFailedCategoryRequestLeavesTheChooserEmpty)
{
    script(kCreateFormCommunityCategories, 500, QJsonObject{{u"message"_s, u"busy"_s}});
    makeForm();
    ASSERT_TRUE(testsupport::waitUntil([this] { return count(kCreateFormCommunityCategories) == 1; }, testsupport::kBackendPatience));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(owner.relayouts, 0);
    EXPECT_EQ(form->typeView()->frame().height(), 158);
    EXPECT_TRUE(form->typeView()->communityCategoryArray().isEmpty());
}

TEST_F(CreateFormTest, TheKeyboardShiftsTheFormOnceAndOnlyForAFocusedInputItWouldCover)
{
    script(kCreateFormCommunityCategories, 200, createFormCategoryPage(5));
    makeForm();
    ASSERT_TRUE(waitCategories());
    UIScrollView* scroll = form->scrollBaseView();
    scroll->setDelegate(&animations);

    // A rising keyboard with nothing focused.
    platform::NotificationCenter::defaultCenter().post(
        UIKeyboardWillChangeFrameNotification, {},
        {{UIKeyboardFrameBeginUserInfoKey, QRectF(0, 568, 320, 216)}, {UIKeyboardFrameEndUserInfoKey, QRectF(0, 352, 320, 216)}});
    EXPECT_FALSE(form->isScroll());
    EXPECT_EQ(scroll->contentInset().bottom, 0);

    // The name field sits high enough: no shift.
    form->nameView()->nameTextField()->becomeFirstResponder();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isScroll());
    form->hideKeyboard();
    ASSERT_TRUE(testsupport::waitUntil([] { return !detail::Keyboard::instance().isVisible(); }));

    // The introduction would be covered: the form shifts by the keyboard's height.
    scroll->setContentOffset(QPointF(0, 0));
    form->introView()->introTextView()->becomeFirstResponder();
    EXPECT_TRUE(form->isScroll());
    EXPECT_EQ(scroll->contentInset().bottom, 216);
    EXPECT_EQ(scroll->scrollIndicatorInsets().bottom, 216);
    const QPointF shifted(0, form->introView()->frame().bottom() - 216);
    ASSERT_TRUE(testsupport::waitUntil([&] { return animations.ended == 1; }));
    EXPECT_EQ(scroll->contentOffset(), shifted);

    // Focus moving to the name with the keyboard up shifts nothing again.
    scroll->setContentOffset(QPointF(0, 10));
    form->nameView()->nameTextField()->becomeFirstResponder();
    platform::NotificationCenter::defaultCenter().post(
        UIKeyboardWillChangeFrameNotification, {},
        {{UIKeyboardFrameBeginUserInfoKey, QRectF(0, 568, 320, 216)}, {UIKeyboardFrameEndUserInfoKey, QRectF(0, 352, 320, 216)}});
    testsupport::spinFor(std::chrono::milliseconds(400));
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 10));

    form->hideKeyboard();
    EXPECT_FALSE(form->isScroll());
    EXPECT_TRUE(testsupport::waitUntil([&] { return scroll->contentInset().bottom == 0; }));
    testsupport::spinFor(std::chrono::milliseconds(400));
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 10)); // left where it was
    EXPECT_EQ(animations.ended, 1);
}

TEST_F(CreateFormTest, TheNextKeyHidesTheKeyboardAndBringsTheCategoryFieldToTheTop)
{
    script(kCreateFormCommunityCategories, 200, createFormCategoryPage(5));
    makeForm();
    ASSERT_TRUE(waitCategories());
    uikittest::typeInto(form->nameView()->nameTextField(), u"校园"_s);
    ASSERT_TRUE(form->nameView()->nameTextField()->isFirstResponder());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(form->nameView()->nameTextField()->findChild<QLineEdit*>(), &press);
    EXPECT_FALSE(form->nameView()->nameTextField()->isFirstResponder());
    const QPointF categoryOnTop(0, form->typeView()->frame().top());
    EXPECT_TRUE(testsupport::waitUntil([&] { return form->scrollBaseView()->contentOffset() == categoryOnTop; }));
}

TEST_F(CreateFormTest, ATapOnACategoryWhileTypingOnlyClosesTheKeyboard)
{
    script(kCreateFormCommunityCategories, 200, createFormCategoryPage(4));
    makeForm();
    ASSERT_TRUE(waitCategories());
    QCoreApplication::processEvents();
    uikittest::typeInto(form->nameView()->nameTextField(), u"校园"_s);
    ASSERT_TRUE(form->nameView()->nameTextField()->isFirstResponder());

    tapRow(1);
    EXPECT_FALSE(form->nameView()->nameTextField()->isFirstResponder());
    EXPECT_EQ(markedRows(), QList<int>{0});
    EXPECT_EQ(form->typeView()->communityCategoryArray(), QList<quint64>{40});

    // With the keyboard down the same tap reaches the list.
    tapRow(1);
    EXPECT_EQ(markedRows(), QList<int>{1});
    EXPECT_EQ(form->typeView()->communityCategoryArray(), QList<quint64>{41});
}

TEST_F(CreateFormTest, TheAvatarTapReachesTheOwnerWithTheFormsScrollView)
{
    makeForm();
    uikittest::tapView(form->avatarView()->avatarButton());
    ASSERT_EQ(owner.avatarTaps.size(), 1u);
    EXPECT_EQ(owner.avatarTaps.front(), form->scrollBaseView());
}

TEST_F(CreateFormTest, ANewTipBarStaysHiddenWhenItsTextChanges)
{
    auto* tip = new CreateCommunityAndTeamTipView(QRectF(0, 100, 320, 38));
    window->addSubview(tip);
    EXPECT_TRUE(tip->isHidden());
    EXPECT_EQ(tip->backgroundImageView()->frame(), QRectF(0, 0, 320, 38));
    tip->drawTipViewWithMessage(u"团体名称不可为空！"_s);
    EXPECT_EQ(tip->tipMessageLabel()->text(), u"团体名称不可为空！"_s);
    EXPECT_TRUE(tip->isHidden());
}
