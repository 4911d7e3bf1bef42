// Joining a community at the stand-in backend: the opener embeds the home that fits the user's
// role, the application form sends a reason of at most 75 units (the refusal form sends
// nothing), and the submitted page names a community or a team.
#include "CommunityScreenEnvironment.h"

#include "square/controller/CommunityHomeViewController.h"
#include "square/controller/CommunityJionApplicationViewController.h"
#include "square/controller/CommunityJionCommitSuccessViewController.h"
#include "square/controller/DrawerContainerViewController.h"
#include "square/controller/JumpToCommunityHomeViewController.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "uikittest/UIKitTestSupport.h"
#include "testsupport/FakeServices.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace community_test;

namespace {

constexpr quint64 kJoinCommunity = 101;
const QString kJoinDetailPath = u"/life/api/communities/101"_s;

class CommunityJoiningTest : public CommunityScreenEnvironment {
protected:
    CommunityJionApplicationViewController* showForm(bool apply)
    {
        auto info = std::make_shared<CommunityInfo>();
        info->communityId = kJoinCommunity;
        info->name = u"数学圈"_s;
        auto* form = dynamic_cast<CommunityJionApplicationViewController*>(
            square->LifeSquareInterface::CreateApplyToJionCommunityViewControllerWithCommunityInfo(info, apply));
        EXPECT_NE(form, nullptr);
        showPushed(form);
        return form;
    }
    static QString hudText()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() ? hud->labelText() : QString();
    }
    static void clearHud() { ProgressHUDEx::instance().hide(false); }
    QString requestPath() const
    {
        return u"/life/api/users/%1/communities/101/request"_s.arg(testsupport::kSeedTeacherUid);
    }
};

TEST_F(CommunityJoiningTest, TheOpenerEmbedsTheHomeThatFitsTheRole)
{
    struct Case {
        const char* what;
        bool online;
        qint64 role;
        bool joinedScreen;
    };
    for (const Case& c : {Case{"offline", false, 0, false}, Case{"not a member", true, 0, false}, Case{"member", true, 1, true},
                          Case{"creator", true, 2, true}, Case{"manager", true, 3, true}}) {
        SCOPED_TRACE(c.what);
        m_services.reachability->setStatus(c.online ? platform::NetworkStatus::ReachableViaWiFi
                                                    : platform::NetworkStatus::NotReachable);
        if (c.online)
            script(kJoinDetailPath, 200, communityDetailReply(kJoinCommunity, c.role));
        auto* opener = dynamic_cast<JumpToCommunityHomeViewController*>(
            square->CreateJumpToCommunityHomeViewControllerWithCommunityID(kJoinCommunity, u"数学圈"_s));
        ASSERT_NE(opener, nullptr);
        showPushed(opener);
        EXPECT_EQ(opener->navigationHeader()->centerTitleLabel()->text(), u"数学圈"_s);
        if (!c.online) {
            settle();
            QCoreApplication::processEvents();
            EXPECT_EQ(opener->embeddedHome(), nullptr);
            EXPECT_TRUE(opener->childViewControllers().isEmpty());
            continue;
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return opener->embeddedHome() != nullptr; }, testsupport::kBackendPatience));
        UIViewController* home = opener->embeddedHome();
        EXPECT_EQ(home->parentViewController(), opener);
        EXPECT_EQ(home->view()->superview(), opener->view());
        EXPECT_EQ(dynamic_cast<DrawerContainerViewController*>(home) != nullptr, c.joinedScreen);
        if (!c.joinedScreen) {
            auto* outside = dynamic_cast<CommunityHomeViewController*>(home);
            ASSERT_NE(outside, nullptr);
            EXPECT_FALSE(outside->isInvited());
        }
        window->setRootViewController(nullptr);
    }
}

TEST_F(CommunityJoiningTest, TheFormSendsAReasonOfAtMost75Units)
{
    struct Case {
        const char* what;
        QString reason;
        bool sent;
    };
    for (const Case& c : {Case{"75 units", QString(75, u'理'), true}, Case{"76 units", QString(76, u'理'), false},
                          Case{"empty", QString(), true}}) {
        SCOPED_TRACE(c.what);
        script(requestPath(), 200, QJsonObject{});
        const int before = count(requestPath());
        CommunityJionApplicationViewController* form = showForm(true);
        EXPECT_EQ(form->communityNameLabel()->text(), u"数学圈"_s);
        clearHud();
        form->applyReasonTextView()->setText(c.reason);
        EXPECT_EQ(hudText().isEmpty(), c.sent) << "the length text while typing past 75";
        EXPECT_EQ(form->applyReasonTextView()->text(), c.reason) << "the text is kept";
        clearHud();
        form->commitButton()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
        if (c.sent) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() != form; },
                                               testsupport::kBackendPatience));
            EXPECT_EQ(count(requestPath()), before + 1);
            EXPECT_EQ(hudText(), u"申请已提交，请耐心等待审批！"_s);
        } else {
            settle();
            EXPECT_EQ(count(requestPath()), before);
            EXPECT_EQ(hudText(), platform::localizedString(u"CommunityAndTeam_Create_Input_Length_Is_Over"_s));
            EXPECT_EQ(navigation->topViewController(), form);
            EXPECT_TRUE(form->commitButton()->isUserInteractionEnabled());
        }
        window->setRootViewController(nullptr);
    }
}

TEST_F(CommunityJoiningTest, TheRefusalFormSendsNothingAndCloses)
{
    const int before = count(requestPath());
    CommunityJionApplicationViewController* form = showForm(false);
    EXPECT_EQ(form->applyMessageLabel()->text(), platform::localizedString(u"CommunityJionApplicationViewController_Refuse"_s));
    form->applyReasonTextView()->setText(u"不去了"_s);
    form->commitButton()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() != form; }, testsupport::kBackendPatience));
    settle();
    EXPECT_EQ(count(requestPath()), before);
}

TEST_F(CommunityJoiningTest, TheSubmittedPageNamesACommunityOrATeam)
{
    for (const bool community : {true, false}) {
        auto* page = ZqBaseViewController::create<CommunityJionCommitSuccessViewController>();
        page->navigationHeader()->setupTitle(u"创建"_s);
        page->setIsCommunity(community);
        const QString message = page->messageLabel()->text();
        EXPECT_TRUE(message.contains(community ? u"团体"_s : u"小组"_s)) << message.toStdString();
        EXPECT_FALSE(message.contains(community ? u"小组"_s : u"团体"_s));
        delete page;
    }
}

} // namespace
