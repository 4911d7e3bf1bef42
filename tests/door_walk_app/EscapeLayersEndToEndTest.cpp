// One press of the back key closes the topmost layer and nothing under it. Each kind of layer the
// code lays over a window, or over a screen outside its navigation stack, is opened over a screen
// as a person opens it from the main tabs (from a door of the door walk), then one Escape: the
// layer is gone and the screen beneath it is still in front. An alert or sheet of the system's
// window is answered with its cancel button, the square's side panel is closed by its screen.
// The kinds come from the code: the uikit layer records every kind of view laid over a window or
// given a back-key close (detail::layerKindsMet), and a kind met in this walk without a row
// fails, so a new layer is seen.
#include "AppLogin.h"
#include "BackendTest.h"
#include "DoorPaths.h"
#include "Doors.h"
#include "WalkSession.h"
#include "UIKitTestSupport.h"
#include "WalkSteps.h"

#include "testsupport/Wait.h"

#include "find_friend/controller/FindFriendMainViewController.h"
#include "personal_home/controller/PersonHomeOwnEntries.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "register/guide/view/QNInputTextFieldView.h"
#include "richtext/input/InputCustomToolPanel.h"
#include "richtext/input/InputPanel.h"
#include "shell/MainTabViewController.h"
#include "square/controller/DrawerContainerViewController.h"

#include "uikit/UIApplication.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"
#include "uikit/detail/LayerKinds.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <map>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace doorwalk;

namespace escape_layers_test {

using door_walk_test::Door;
using door_walk_test::doors;

// A kind of layer and how a person opens it over a screen: the door walk's row whose screen it
// lies over, then the taps from that screen whose last shows the layer.
struct LayerRow {
    const char* kind; // as the uikit layer records it (detail::layerKindOf)
    const char* overDoor;
    std::vector<Step> opening;
    // How the layer is found once shown, and told gone: by its kind, else (an alert or sheet of
    // the system's window, the side panel of a drawer) by this.
    std::function<bool(UIViewController* front)> shows = {};
    // Why this program does not open it, and where it is opened instead.
    const char* elsewhere = nullptr;
    // A wait's panel shows while the backend holds back its answers to this path.
    const char* heldPath = nullptr;
    // The opening's last tap shows the layer again after the Escape: its owner heard it close.
    bool reopens = false;
};

// The views of the kind on show in the application's windows.
QList<UIView*> shownOfKind(const QString& kind)
{
    QList<UIView*> shown;
    for (UIWindow* window : UIApplication::sharedApplication()->windows())
        for (UIView* view : uikittest::subviewsOfType<UIView>(window))
            if (view->isVisible() && detail::layerKindOf(view) == kind)
                shown << view;
    return shown;
}

// The first view of type T in the screen's view.
template<typename T>
T* shownIn(UIViewController* screen)
{
    return screen && screen->isViewLoaded() ? uikittest::subviewsOfType<T>(screen->view()).value(0) : nullptr;
}

Step field(const QString& what, QNInputTextFieldView* (FindFriendMainViewController::*view)() const)
{
    return tapOn<FindFriendMainViewController>(what, [view](FindFriendMainViewController* form) -> UIView* {
        // The field's cover button takes the finger and opens the field's list.
        return (form->*view)();
    }, true);
}

Step sendFlowerEntry()
{
    return tapOn<PersonHomeViewController>(u"the 送花 entry"_s, [](PersonHomeViewController* page) -> UIView* {
        return page->ownEntries() ? page->ownEntries()->sendFlowerEntry() : nullptr;
    }, true);
}

std::vector<LayerRow> layerRows()
{
    const auto drawerOpen = [](UIViewController* front) {
        auto* drawer = dynamic_cast<DrawerContainerViewController*>(findHeld(front, [](UIViewController* c) {
            return dynamic_cast<DrawerContainerViewController*>(c) != nullptr;
        }));
        return drawer && !drawer->isClosed();
    };
    const auto alertUp = [](UIViewController*) { return !uikittest::shownAlerts().isEmpty() || !uikittest::shownSheets().isEmpty(); };
    return {
        // Another person's large avatar, over his home page.
        {"YbQXVwShowAvatarPortrait", "orgPersonHomeScreen",
         {tapOn<PersonHomeViewController>(u"his avatar"_s, [](PersonHomeViewController* page) -> UIView* {
             uikittest::scrollIntoSight(page->avatarView());
             return page->avatarView();
         }, true)}},
        // The search by conditions' 学院 and 家乡 lists, over the form.
        {"SelectInfoPopViewController", "createAddFriendMainViewController",
         {tapText(u"按条件查找好友"_s), field(u"the 学院 field"_s, &FindFriendMainViewController::academyView)}},
        {"QNSelectRegionViewController", "createAddFriendMainViewController",
         {tapText(u"按条件查找好友"_s), field(u"the 家乡 field"_s, &FindFriendMainViewController::hometownView)}},
        // The wait's panel while the flowers he has left are asked for, over the person's home
        // page (before the flower sheet's row, which keeps the count).
        {"HUDPanelView", "orgPersonHomeScreen", {sendFlowerEntry()}, {}, nullptr, "/itemc/getitembytype"},
        // The flower count sheet, over the person's home page.
        {"SendFlowerViewController", "orgPersonHomeScreen",
         {sendFlowerEntry()}},
        // The home-town picker of his own information, over it.
        {"ActionSheetPicker", "createYbQXVwCtrlPeopleHome",
         {tapOn<PersonHomeViewController>(u"his name"_s, [](PersonHomeViewController* page) -> UIView* { return page->nameLabel(); }),
          stay(tapText(u"籍贯"_s))}},
        // The square's side panel, over the team's home in its drawer: closed by its screen.
        {"the side panel of DrawerContainerViewController", "createSideViewControllerWithCommunityID", {stay(tapHeaderRight())},
         drawerOpen},
        // An action sheet and an alert of the system's window, over the screens that ask.
        {"an action sheet", "createMyTeamAndCommunityViewController", {stay(tapHeaderRight())}, alertUp},
        {"an alert", "createAddFriendMainViewController", {stay(tapText(u"扫一扫"_s))}, alertUp},
        // The smiley board of a chat's composer, over the chat: the composer's tool bar stays.
        {"InputPanel", "createChatController",
         {Step{u"the composer's smiley button"_s, [](UIViewController* front) -> UIView* {
                   InputCustomToolPanel* tools = shownIn<InputCustomToolPanel>(front);
                   return tools ? tools->smileyNode().smileyButton() : nullptr;
               }, true, {}}},
         [](UIViewController* front) {
             InputPanel* composer = shownIn<InputPanel>(front);
             return composer && composer->mainPanel() && composer->toolPanel()->isVisible();
         }},
        // The edit menu of a friend group, over the address book.
        {"(anonymous namespace)::MenuCatcherView", "MessageContainerViewController",
         {door_walk_test::chatPage(1), door_walk_test::holdFriendGroupHeader()}},
        // The account information's "more" bubble, over the information of the account whose
        // chat it is.
        {.kind = "PopTipView", .overDoor = "createPublicMessageController",
         .opening = {tapHeaderRight(), stay(tapHeaderRight())}, .reopens = true},
        // A chat menu's bubble of sub-menus, over the chat of an account that has one (教务处 has
        // no menu).
        {.kind = "PopTipView", .overDoor = "MessageContainerViewController",
         .opening = door_walk_test::then(door_walk_test::publicAccountList(), tapText(u"图书馆"_s), stay(tapText(u"我的借阅"_s))),
         .reopens = true},
        // The input alert that names a new friend group, over the group management.
        {"CAlertView", "createGroupManagerViewController", {stay(tapText(u"添加分组"_s))}},
        {"ZqActivityViewController", "", {}, {},
         "the web page's share sheet needs the web engine, which this program does not run: tests/app_center_app "
         "(WebAppEndToEndTest) opens it over the browser and closes it with one Escape"},
    };
}

class EscapeLayersEndToEndTest : public WalkSessionTest {
protected:

    UIViewController* front() const { return frontScreen(m_tabs); }
    UINavigationController* tabStack(int tab) const
    {
        return dynamic_cast<UINavigationController*>(m_tabs->viewControllers().value(tab));
    }

    // Walks to the row's screen from its tab and opens the layer; answers the screen beneath.
    UIViewController* openOverScreen(const LayerRow& row, const Door& door)
    {
        if (!showTab(m_tabs, door.tab)) {
            ADD_FAILURE() << row.kind << ": tab " << door.tab;
            return nullptr;
        }
        if (const std::optional<std::string> failure = walkPath(m_tabs, door.path)) {
            ADD_FAILURE() << row.kind << " over " << door.factory << ": " << *failure;
            return nullptr;
        }
        std::vector<Step> toScreen(row.opening.begin(), row.opening.end() - 1);
        if (const std::optional<std::string> failure = walkPath(m_tabs, toScreen)) {
            ADD_FAILURE() << row.kind << ": " << *failure;
            return nullptr;
        }
        UIViewController* beneath = front();
        if (const std::optional<std::string> failure = walkPath(m_tabs, {row.opening.back()})) {
            ADD_FAILURE() << row.kind << ": " << *failure;
            return nullptr;
        }
        return beneath;
    }

    bool layerShows(const LayerRow& row) const
    {
        return row.shows ? row.shows(front()) : !shownOfKind(QString::fromLatin1(row.kind)).isEmpty();
    }
};

TEST_F(EscapeLayersEndToEndTest, OneEscapeClosesEachKindOfLayerAndLeavesTheScreenBeneathInFront)
{
    ASSERT_TRUE(logIn());
    const std::vector<Door> table = doors();
    QStringList rowKinds;
    std::map<QString, std::string> metAt; // a kind, and the row whose walk first met it
    const auto noteMet = [&](const char* row) {
        for (const QString& kind : detail::layerKindsMet())
            metAt.emplace(kind, row);
    };
    noteMet("the login");
    for (const LayerRow& row : layerRows()) {
        const auto noted = qScopeGuard([&] { noteMet(row.kind); });
        rowKinds << QString::fromLatin1(row.kind);
        if (row.elsewhere)
            continue;
        SCOPED_TRACE(std::string(row.kind) + " over " + row.overDoor);
        const auto door = std::find_if(table.begin(), table.end(), [&](const Door& d) { return qstrcmp(d.factory, row.overDoor) == 0; });
        ASSERT_NE(door, table.end()) << "no door " << row.overDoor;
        const QJsonObject held{{u"path"_s, QString::fromLatin1(row.heldPath)}};
        if (row.heldPath)
            control(u"/control/hold"_s, held);
        const auto letGo = qScopeGuard([&] {
            if (!row.heldPath)
                return;
            QJsonObject release = held;
            release.insert(u"held"_s, false);
            control(u"/control/hold"_s, release);
        });
        const QPointer<UIViewController> beneath = openOverScreen(row, *door);
        if (!beneath) {
            tabStack(door->tab)->popToRootViewControllerAnimated(false);
            continue;
        }
        const qsizetype depth = tabStack(door->tab)->viewControllers().size();
        UIWindow* window = beneath->view()->window();
        if (!testsupport::waitUntil([&] { return layerShows(row) && !uikittest::animatesAnything(window); }, kPatience)) {
            ADD_FAILURE() << row.kind << " does not show over " << nameOf(beneath) << ": " << shownTexts(front()).toStdString();
        } else {
            uikittest::pressKey(Qt::Key_Escape);
            EXPECT_TRUE(testsupport::waitUntil([&] { return !layerShows(row); }, kPatience)) << row.kind << " still shows";
            EXPECT_TRUE(testsupport::waitUntil([&] { return !uikittest::animatesAnything(window); }, kPatience));
            EXPECT_EQ(front(), beneath.data()) << row.kind << ": " << nameOf(front()) << " is in front instead of " << nameOf(beneath);
            EXPECT_EQ(tabStack(door->tab)->viewControllers().size(), depth) << row.kind << ": the stack beneath changed";
            EXPECT_TRUE(beneath && beneath->isViewLoaded() && beneath->view()->window()) << row.kind;
            if (row.reopens) {
                const std::optional<std::string> failure = walkPath(m_tabs, {row.opening.back()});
                EXPECT_FALSE(failure) << row.kind << ": " << failure.value_or("");
                EXPECT_TRUE(testsupport::waitUntil([&] { return layerShows(row); }, kPatience))
                    << row.kind << " does not show again at one tap after the Escape";
            }
        }
        // Cleared without a finger, so the next row starts from its tab: a layer left behind
        // by a failure goes too.
        tabStack(door->tab)->popToRootViewControllerAnimated(false);
        for (UIView* left : shownOfKind(QString::fromLatin1(row.kind))) {
            left->removeFromSuperview();
            left->deleteLater();
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return !layerShows(row) && front() == tabStack(door->tab)->viewControllers().first(); },
                                           kPatience));
    }

    // Every kind of layer the walk met has a row.
    for (const auto& [kind, row] : metAt)
        EXPECT_TRUE(rowKinds.contains(kind)) << kind.toStdString() << " was shown (walking the row of " << row
                                             << ") and has no row: open it over a screen here";
}

} // namespace escape_layers_test
