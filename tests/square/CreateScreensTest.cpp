// The community and team creation screens at the stand-in backend: the order of the checks,
// the tips that block submission, the request as sent, the submitted page, the taken name as
// the name tip, other failures as toasts, and the tips' effect on the form's layout.
#include "CommunityScreenEnvironment.h"

#include "square/LifeSquareInterface.h"
#include "square/controller/CommunityJionCommitSuccessViewController.h"
#include "square/controller/CreateCommunityViewController.h"
#include "square/controller/TeamCreateViewController.h"
#include "square/view/CommunityTagsView.h"
#include "square/view/form/CreateCommunityAndTeamTipView.h"

#include "ui_framework/hud/HUDPanelView.h"

#include "foundation/ProgressHUDExt.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/detail/Keyboard.h"

#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class CreateScreenToasts final : public ProgressHUDExt {
public:
    QStringList texts;

protected:
    void presentTextToast(bool, const QString& text) override { texts << text; }
};

// What sets the two screens apart.
struct CreateScreenKind {
    const char* what;
    std::function<CreateGroupScreen*()> make;
    QString emptyNameText;
    QString createPath;
    QString word; // on the submitted page
};

const CreateScreenKind kCreateCommunityKind{"community", [] { return ZqBaseViewController::create<CreateCommunityViewController>(); },
                            u"团体名称不可为空！"_s, u"/life/api/community/request"_s, u"团体"_s};
const CreateScreenKind kCreateTeamKind{"team", [] { return ZqBaseViewController::create<TeamCreateViewController>(); },
                       u"小组名称不可为空！"_s, u"/mg/api/aid/team_create"_s, u"小组"_s};

class CreateScreensTest : public CommunityScreenEnvironment {
protected:
    void SetUp() override
    {
        CommunityScreenEnvironment::SetUp();
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        ProgressHUDExt::registerInstance(toasts);
    }
    void TearDown() override
    {
        ProgressHUDExt::registerInstance(nullptr);
        UIImage::setSearchPaths({});
        CommunityScreenEnvironment::TearDown();
    }

    CreateGroupScreen* open(const CreateScreenKind& kind)
    {
        CreateGroupScreen* screen = kind.make();
        showPushed(screen);
        EXPECT_TRUE(testsupport::waitUntil([screen] { return !screen->scrollView()->typeView()->typeArray().isEmpty(); },
                                           testsupport::kBackendPatience));
        return screen;
    }
    static void fill(CreateGroupScreen* screen, const QString& name, const QString& intro)
    {
        screen->scrollView()->nameView()->nameTextField()->setText(name);
        screen->scrollView()->introView()->introTextView()->setText(intro);
    }
    // The submit button's action, as its touch-up-inside sends it.
    static void submit(CreateGroupScreen* screen)
    {
        screen->commitButton()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    }
    static bool tipShown(CreateCommunityAndTeamTipView* tip) { return !tip->isHidden(); }
    static CommunityJionCommitSuccessViewController* submittedPage(CreateGroupScreen* screen)
    {
        for (UIViewController* child : screen->childViewControllers())
            if (auto* page = dynamic_cast<CommunityJionCommitSuccessViewController*>(child))
                return page;
        return nullptr;
    }
    static bool waitOffset(CreateGroupScreen* screen, double top)
    {
        return testsupport::waitUntil([&] { return screen->scrollView()->scrollBaseView()->contentOffset().y() == top; });
    }
    bool waitAnswer(CreateGroupScreen* screen)
    {
        return testsupport::waitUntil([screen] { return screen->hub()->isHidden(); }, testsupport::kBackendPatience);
    }

    std::shared_ptr<CreateScreenToasts> toasts = std::make_shared<CreateScreenToasts>();
};

} // namespace

TEST_F(CreateScreensTest, TheSquareInterfaceMakesBothScreens)
{
    const std::unique_ptr<UIViewController> community(square->LifeSquareInterface::setCreateCommunityViewController());
    const std::unique_ptr<UIViewController> team(square->LifeSquareInterface::setCreateTeamViewController());
    EXPECT_NE(dynamic_cast<CreateCommunityViewController*>(community.get()), nullptr);
    EXPECT_NE(dynamic_cast<TeamCreateViewController*>(team.get()), nullptr);
}

TEST_F(CreateScreensTest, TheNameIsCheckedFirstThenTheIntroductionAndAShownTipBlocksSubmission)
{
    for (const CreateScreenKind& kind : {kCreateCommunityKind, kCreateTeamKind}) {
        SCOPED_TRACE(kind.what);
        CreateGroupScreen* screen = open(kind);
        CreateCommunityScrollView* form = screen->scrollView();

        // Neither a name nor an introduction: only the name tip.
        screen->scrollView()->scrollBaseView()->setContentOffset(QPointF(0, 300));
        submit(screen);
        EXPECT_TRUE(tipShown(screen->tipTextFiledView()));
        EXPECT_EQ(screen->tipTextFiledView()->tipMessageLabel()->text(), kind.emptyNameText);
        EXPECT_FALSE(tipShown(screen->tipTextViewView()));
        EXPECT_TRUE(form->nameView()->isShowTipView());
        EXPECT_FALSE(form->nameView()->nameFaileImageView()->isHidden());
        EXPECT_TRUE(waitOffset(screen, form->nameView()->frame().top()));

        // The tip blocks the next submissions, whatever the fields hold meanwhile.
        fill(screen, u"合格的名称"_s, u"简介"_s);
        submit(screen);
        EXPECT_TRUE(screen->hub()->isHidden());
        EXPECT_EQ(count(kind.createPath), 0);

        // Editing an acceptable name hides the tip; a blank introduction then gets its own.
        form->nameView()->nameTextField()->becomeFirstResponder();
        EXPECT_FALSE(tipShown(screen->tipTextFiledView()));
        EXPECT_FALSE(form->nameView()->isShowTipView());
        fill(screen, u"合格的名称"_s, u"  \n \t"_s);
        submit(screen);
        EXPECT_TRUE(tipShown(screen->tipTextViewView()));
        EXPECT_EQ(screen->tipTextViewView()->tipMessageLabel()->text(), text(u"CommunityAndTeam_Create_Intro_Empty"_s));
        EXPECT_TRUE(form->introView()->isShowIntroTipView());
        EXPECT_FALSE(form->introView()->introFaileImageView()->isHidden());
        EXPECT_FALSE(tipShown(screen->tipTextFiledView()));
        submit(screen);
        EXPECT_EQ(count(kind.createPath), 0);
        EXPECT_TRUE(toasts->texts.isEmpty());
        window->setRootViewController(nullptr);
    }
}

TEST_F(CreateScreensTest, TipsMoveWhatIsBelowThemAndGiveTheHeightBack)
{
    for (const CreateScreenKind& kind : {kCreateCommunityKind, kCreateTeamKind}) {
        SCOPED_TRACE(kind.what);
        CreateGroupScreen* screen = open(kind);
        CreateCommunityScrollView* form = screen->scrollView();
        UIScrollView* base = form->scrollBaseView();
        // The categories re-laid the form: the introduction tip sits under the introduction.
        EXPECT_EQ(screen->tipTextViewView()->frame(), QRectF(0, form->introView()->frame().bottom(), 320, 38));
        EXPECT_EQ(screen->tipTextFiledView()->frame(), QRectF(0, form->nameView()->frame().bottom(), 320, 38));
        const double height = base->contentSize().height();
        const QRectF type = form->typeView()->frame();
        const QRectF intro = form->introView()->frame();

        screen->showLimitMessage(u"名称不合法"_s);
        EXPECT_TRUE(testsupport::waitUntil([&] { return base->contentSize().height() == height + 38; }));
        EXPECT_EQ(form->typeView()->frame(), type.translated(0, 38));
        EXPECT_EQ(form->introView()->frame(), intro.translated(0, 38));
        EXPECT_EQ(screen->tipTextViewView()->frame().top(), intro.bottom() + 38);
        // A second text only replaces the first.
        screen->showLimitMessage(u"另一条"_s);
        EXPECT_EQ(screen->tipTextFiledView()->tipMessageLabel()->text(), u"另一条"_s);
        screen->showLimitMessage(std::nullopt);
        EXPECT_FALSE(tipShown(screen->tipTextFiledView()));
        EXPECT_TRUE(testsupport::waitUntil([&] { return base->contentSize().height() == height; }));
        EXPECT_EQ(form->introView()->frame(), intro);

        screen->showIntrosLimitMessage(u"超出长度"_s);
        EXPECT_TRUE(testsupport::waitUntil([&] { return base->contentSize().height() == height + 38; }));
        EXPECT_EQ(form->introView()->frame(), intro);
        screen->showIntrosLimitMessage(std::nullopt);
        EXPECT_TRUE(testsupport::waitUntil([&] { return base->contentSize().height() == height; }));
        EXPECT_FALSE(tipShown(screen->tipTextViewView()));
        EXPECT_FALSE(form->introView()->isShowIntroTipView());
        window->setRootViewController(nullptr);
    }
}

TEST_F(CreateScreensTest, ASubmittedRequestShowsTheSubmittedPageAndTheSameNameAgainTheTip)
{
    for (const CreateScreenKind& kind : {kCreateCommunityKind, kCreateTeamKind}) {
        SCOPED_TRACE(kind.what);
        const QString name = kind.word + u"新成员之家"_s;
        const QString intro = u"  欢迎大家\n"_s;
        CreateGroupScreen* screen = open(kind);
        QImage picture(320, 320, QImage::Format_RGB32);
        picture.fill(QColor(30, 120, 200));
        screen->scrollView()->avatarView()->setAvatarImage(UIImage(picture));
        fill(screen, name, intro);
        submit(screen);
        EXPECT_FALSE(screen->hub()->isHidden());
        EXPECT_EQ(screen->hub()->detailsLabelText(), u"正在提交..."_s);
        ASSERT_TRUE(waitAnswer(screen));
        CommunityJionCommitSuccessViewController* page = submittedPage(screen);
        ASSERT_NE(page, nullptr) << toasts->texts.join(u" / "_s).toStdString();
        EXPECT_TRUE(page->messageLabel()->text().contains(kind.word));
        EXPECT_EQ(page->view()->frame(), screen->view()->bounds());
        EXPECT_FALSE(uikittest::saveGalleryImage(u"create_%1_submitted.png"_s.arg(QString::fromLatin1(kind.what))).isNull());
        EXPECT_EQ(count(kind.createPath), 1);
        if (auto* community = dynamic_cast<CreateCommunityViewController*>(screen)) {
            EXPECT_EQ(community->editCommunityInfo().intro, intro); // untrimmed
            EXPECT_EQ(community->editCommunityInfo().categoryIds,
                      std::optional(QList<quint64>{screen->scrollView()->typeView()->typeArray().first()->categoryId}));
            EXPECT_GE(count(u"/life/api/community/request/avatars"_s), 1);
        } else {
            auto* team = dynamic_cast<TeamCreateViewController*>(screen);
            EXPECT_EQ(team->editTeamInfo().intro, intro);
            EXPECT_TRUE(team->editTeamInfo().tagIds.isEmpty());
            EXPECT_EQ(team->editTeamInfo().categoryIds.size(), 1);
        }

        // The same name once more: the name tip, and the form back at the top.
        CreateGroupScreen* again = open(kind);
        fill(again, name, u"再来一次"_s);
        again->scrollView()->scrollBaseView()->setContentOffset(QPointF(0, 200));
        submit(again);
        ASSERT_TRUE(waitAnswer(again));
        EXPECT_EQ(submittedPage(again), nullptr);
        EXPECT_TRUE(tipShown(again->tipTextFiledView()));
        EXPECT_EQ(again->tipTextFiledView()->tipMessageLabel()->text(), text(u"CommunityAndTeam_Create_Name_Not_Only"_s));
        EXPECT_TRUE(again->scrollView()->nameView()->isShowTipView());
        EXPECT_TRUE(waitOffset(again, 0));
        EXPECT_TRUE(toasts->texts.isEmpty());
        EXPECT_EQ(again->scrollView()->nameView()->nameTextField()->text(), name); // the form keeps its values
        window->setRootViewController(nullptr);
    }
}

TEST_F(CreateScreensTest, AnyOtherFailureIsAToastAndTheFormCanBeSentAgain)
{
    for (const CreateScreenKind& kind : {kCreateCommunityKind, kCreateTeamKind}) {
        SCOPED_TRACE(kind.what);
        toasts->texts.clear();
        CreateGroupScreen* screen = open(kind);
        script(kind.createPath, 500, QJsonObject{{u"message"_s, u"busy"_s}});
        fill(screen, kind.word + u"失败一次"_s, u"简介"_s);
        submit(screen);
        ASSERT_TRUE(waitAnswer(screen));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !toasts->texts.isEmpty(); }));
        EXPECT_FALSE(tipShown(screen->tipTextFiledView()));
        EXPECT_EQ(submittedPage(screen), nullptr);
        submit(screen);
        ASSERT_TRUE(waitAnswer(screen));
        ASSERT_TRUE(testsupport::waitUntil([&] { return submittedPage(screen) != nullptr; }, testsupport::kBackendPatience));
        window->setRootViewController(nullptr);
    }
}

TEST_F(CreateScreensTest, TheFormsAsTheUserSeesThem)
{
    CreateGroupScreen* screen = open(kCreateCommunityKind);
    CommunityTagsView* tags = screen->scrollView()->tagsView();
    ASSERT_TRUE(testsupport::waitUntil([tags] { return tags->offeredButtons().size() >= 5; }, testsupport::kBackendPatience));
    for (int i = 0; i < 5; ++i)
        tags->onclickselectTagButton(tags->offeredButtons().at(i));
    EXPECT_EQ(tags->saveTagIdsArray().size(), 5);
    fill(screen, u"星空摄影社"_s, u"一起拍星星，一起看银河。"_s);
    screen->scrollView()->scrollBaseView()->setContentOffset(QPointF(0, 200));
    EXPECT_FALSE(uikittest::saveGalleryImage(u"create_community_form.png"_s).isNull());

    screen->scrollView()->scrollBaseView()->setContentOffset(QPointF(0, 0));
    uikittest::typeInto(screen->scrollView()->nameView()->nameTextField(), u"-"_s);
    EXPECT_TRUE(tipShown(screen->tipTextFiledView()));
    EXPECT_EQ(screen->tipTextFiledView()->tipMessageLabel()->text(), text(u"CommunityAndTeam_Create_Name_Illegal"_s));
    ASSERT_TRUE(testsupport::waitUntil([screen] { return screen->tipTextFiledView()->alpha() == 1; }));
    screen->scrollView()->hideKeyboard();
    ASSERT_TRUE(testsupport::waitUntil([] { return !detail::Keyboard::instance().isVisible(); }));
    EXPECT_FALSE(uikittest::saveGalleryImage(u"create_community_name_tip.png"_s).isNull());
    window->setRootViewController(nullptr);

    open(kCreateTeamKind);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"create_team_form.png"_s).isNull());
}
