// The identity choice: its rows, its refresh, the "no identity" alert and the delegate's
// decisions (no backend: every refresh fails, so the current user's identities stay).
#include "LoginScreenFixture.h"

#include "login/controller/SelectRoleViewController.h"
#include "login/session/LoginCurrentUser.h"
#include "login/view/RoleSelectCell.h"

#include "ui_framework/view/UIPanddingLabel.h"

#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace login_test {
namespace {

RoleInfo role(std::uint64_t uid, std::uint32_t unitId, const QString& unitName, std::uint32_t type)
{
    RoleInfo info;
    info.qwUid = uid;
    info.dwUnitId = unitId;
    info.strUnitName = unitName;
    info.strUserName = QStringLiteral("张子涵");
    info.dwType = type;
    return info;
}

class RecordingRoleDelegate final : public SelectRoleDelegate {
public:
    void dismissSelectRoleViewController(SelectRoleViewController*) override { events << QStringLiteral("dismiss"); }
    void pickRole(SelectRoleViewController*, const RoleInfo& picked) override
    {
        events << QStringLiteral("pick %1").arg(picked.qwUid);
    }
    bool shouldShowAsCurrentByRole(SelectRoleViewController*, const RoleInfo& shown) override
    {
        return shown.qwUid == currentUid;
    }
    void createRole(SelectRoleViewController*, const RoleInfo& created) override
    {
        events << QStringLiteral("create %1").arg(created.qwUid);
    }
    void gotoVerifyIndentifyAfterDismissSelectRoleViewController(SelectRoleViewController*) override
    {
        events << QStringLiteral("verify");
    }
    QStringList events;
    std::uint64_t currentUid = 0;
};

class SelectRoleScreenTest : public LoginScreenTest {
protected:
    // The choice pushed over a plain root screen, as the login screen pushes it.
    SelectRoleViewController* openChoice()
    {
        auto* root = ZqBaseViewController::create<ZqBaseViewController>();
        navigation = new UINavigationController(root);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        auto* choice = new SelectRoleViewController();
        choice->setDelegate(&delegate);
        navigation->pushViewController(choice, false);
        advance(100ms);
        return choice;
    }
    // Waits for the refresh that opening starts (it fails without a backend).
    void finishRefresh(SelectRoleViewController* choice)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return !choice->isRoleRefreshing(); }));
        advance(500ms);
    }

    RecordingRoleDelegate delegate;
};

TEST_F(SelectRoleScreenTest, RowsShowUnitNameUserAndTypeAndOnlyTheDelegatesCurrentMark)
{
    RoleInfo parent = role(300101, 1002, QStringLiteral("屿南附中"), 3);
    parent.dwSysAvatar = 6;
    LoginCurrentUser::current()->setRoles({role(200001, 1001, QStringLiteral("屿南大学"), 1), parent});
    delegate.currentUid = 300101;
    const auto avatars = std::make_shared<RecordingAvatarLoader>();
    LoginAvatarLoader::install(avatars);
    SelectRoleViewController* choice = openChoice();
    EXPECT_EQ(choice->rolesList().size(), 2) << "the current user's identities show at once";
    finishRefresh(choice);
    choice->tableView()->layoutIfNeeded();
    ASSERT_EQ(choice->tableView()->numberOfRowsInSection(0), 2);
    const struct {
        int row;
        QString name;
        QString memo;
        QString current;
    } rows[] = {{0, QStringLiteral("屿南大学"), QStringLiteral("张子涵 教职工"), QString()},
                {1, QStringLiteral("屿南附中"), QStringLiteral("张子涵 家长"), QStringLiteral("当前单位")}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(choice->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(r.row, 0)).height(), 57);
        auto* cell = dynamic_cast<RoleSelectCell*>(choice->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(r.row, 0)));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->lbName()->text(), r.name);
        EXPECT_EQ(cell->lbMemo()->text(), r.memo);
        EXPECT_EQ(cell->lbCurUser()->text(), r.current);
        EXPECT_EQ(cell->lbName()->frame(), QRectF(60, 10, 240, 19));
        EXPECT_EQ(cell->lbCurUser()->frame().x(), 269);
    }
    EXPECT_TRUE(avatars->requests.contains(RecordingAvatarLoader::Request{200001, 1}));
    EXPECT_TRUE(avatars->requests.contains(RecordingAvatarLoader::Request{300101, 6}))
        << "each row asks for its identity's uid and built-in avatar";
    uikittest::tapView(choice->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    EXPECT_EQ(delegate.events, QStringList({QStringLiteral("pick 300101")}));
    EXPECT_EQ(choice->nCurSelect(), 1);
    EXPECT_EQ(navigation->topViewController(), choice) << "a pick leaves the screen to the delegate";
}

TEST_F(SelectRoleScreenTest, WithoutAnyIdentityTheAlertOffersVerificationAndLaterCloses)
{
    LoginCurrentUser::current()->setRoles({});
    SelectRoleViewController* choice = openChoice();
    finishRefresh(choice);
    EXPECT_EQ(shownAlertMessages(), QStringList({QStringLiteral("抱歉|您的Zelt通行证尚未绑定任何学生身份")}));
    expectReadableTexts(choice->view());
    uikittest::saveGalleryImage(QStringLiteral("login_identity_choice_no_identity.png"));
    pressAlertButton(QStringLiteral("以后再说"));
    EXPECT_TRUE(delegate.events.isEmpty()) << "the delegate hears of the dismissal after the pop";
    advance(600ms);
    EXPECT_EQ(delegate.events, QStringList({QStringLiteral("dismiss")}));
    EXPECT_NE(navigation->topViewController(), choice);
}

TEST_F(SelectRoleScreenTest, TheVerificationAnswerPopsThenSendsTheUserToVerification)
{
    LoginCurrentUser::current()->setRoles({});
    SelectRoleViewController* choice = openChoice();
    finishRefresh(choice);
    pressAlertButton(QStringLiteral("进行身份验证"));
    advance(600ms);
    EXPECT_EQ(delegate.events, QStringList({QStringLiteral("verify")}));
}

struct NewRoleCase {
    const char* name;
    QList<RoleInfo> previous;
    QList<RoleInfo> refreshed;
    std::optional<std::uint64_t> created;
};

TEST_F(SelectRoleScreenTest, ANewIdentitySharesNeitherUnitNorUserWithThePreviousOnes)
{
    const RoleInfo school = role(200001, 1001, QStringLiteral("屿南大学"), 1);
    const NewRoleCase cases[] = {
        {"new unit and user", {school}, {school, role(400001, 1003, QStringLiteral("新单位"), 1)}, 400001},
        {"same unit", {school}, {school, role(400001, 1001, QStringLiteral("屿南大学"), 2)}, std::nullopt},
        {"same user", {school}, {school, role(200001, 1003, QStringLiteral("新单位"), 1)}, std::nullopt},
        {"no previous identity", {}, {school}, 200001},
    };
    for (const NewRoleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RoleInfo> created = SelectRoleViewController::newRoleAfterCreation(c.previous, c.refreshed);
        EXPECT_EQ(created ? std::optional<std::uint64_t>(created->qwUid) : std::nullopt, c.created);
    }
}

} // namespace
} // namespace login_test
