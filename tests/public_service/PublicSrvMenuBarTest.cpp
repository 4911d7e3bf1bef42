// The account chat's menu bar: the keys' geometry, the sub-menu pop-ups, a key's page or event,
// the switch between the bar and the input panel, and the account's menu changes.
#include "PublicSrvChatTest.h"

#include "chat/controller/PublicSrvMenuDecorator.h"

#include "richtext/input/InputCustomToolPanel.h"
#include "richtext/input/InputPanel.h"
#include "shell/browser/ZqBrowsableLink.h"
#include "shell/browser/ZqWebViewController.h"

#include "uikit/PopTipView.h"
#include "uikit/UIButton.h"

using namespace chattest;
using namespace pstest;

namespace {

PublicSrvMenuModel menu(const QString& name, const QString& key = {}, const QString& url = {},
                        const QList<PublicSrvMenuModel>& subButtons = {})
{
    return {u"click"_s, name, key, url, subButtons};
}

PublicSrvMenuList subMenus(int count)
{
    PublicSrvMenuList items;
    for (int i = 0; i < count; ++i)
        items.append(menu(u"子菜单%1"_s.arg(i), u"sub%1"_s.arg(i)));
    return items;
}

class PublicSrvMenuBarTest : public PublicSrvChatTest {
protected:
    // Opens the account's chat with `menus` as the account's cached menu; waits for the switch.
    PublicSrvMenuDecorator* openWithMenus(const PublicSrvMenuList& menus)
    {
        if (!menus.isEmpty())
            PublicSrvManager::instance()->setPublicMenuCache(menus, kAccount);
        openAccount();
        advance(std::chrono::milliseconds(400));
        return bar();
    }
    PublicSrvMenuDecorator* bar() const
    {
        return dynamic_cast<PublicSrvMenuDecorator*>(screen->imDecoratorController()->previousDecorator());
    }
    static void postMenus(const QString& pspid, const PublicSrvMenuList& menus)
    {
        UiNotification event = UiNotification::initWithCode(PublicSrvMenuDecorator::kMenuChangedEvent, 200);
        event.setExData(QVariantMap{{u"pspid"_s, pspid}, {u"list"_s, QVariant::fromValue(menus)}});
        event.postNotification();
    }
    QUrl openedAddress() const
    {
        auto* browser = dynamic_cast<ZqWebViewController*>(navigation->topViewController());
        return browser ? browser->url() : QUrl();
    }
    void tapKey(int index)
    {
        uikittest::tapView(bar()->menuButtons().at(index));
        advance(std::chrono::milliseconds(400));
    }
};

} // namespace

TEST_F(PublicSrvMenuBarTest, KeysShareTheBarWidthRightOfTheSwitch)
{
    struct Case {
        int menus;
        double width;
        QList<double> keyX;
        QList<double> separatorX;
    };
    const Case cases[] = {
        {1, 275, {45}, {44}},
        {4, 68, {45, 114, 183, 252}, {44, 113, 182, 251}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menus);
        PublicSrvMenuList menus;
        for (int i = 0; i < c.menus; ++i)
            menus.append(menu(u"菜单%1"_s.arg(i), u"k%1"_s.arg(i)));
        PublicSrvMenuDecorator* decorator = openWithMenus(menus);
        ASSERT_TRUE(decorator);
        ASSERT_EQ(screen->view()->bounds().width(), 320);
        const QList<UIButton*> keys = decorator->menuButtons();
        ASSERT_EQ(keys.size(), c.menus);
        for (int i = 0; i < c.menus; ++i) {
            EXPECT_EQ(keys[i]->frame(), QRectF(c.keyX[i], 0, c.width, 44)) << i;
            EXPECT_EQ(keys[i]->titleForState(UIControlStateFlag::Normal), menus[i].name);
        }
        EXPECT_EQ(keys.last()->frame().right(), 320) << "the last key ends at the bar's edge";
        QList<double> separators;
        for (UIView* view : decorator->menuView()->subviews())
            if (view->frame().width() == 1)
                separators.append(view->frame().x());
        EXPECT_EQ(separators, c.separatorX);
        // An account with menus opens with the bar in place of the input panel.
        EXPECT_TRUE(decorator->isMenuBarShown());
        EXPECT_EQ(decorator->menuView()->frame().y(), screen->view()->bounds().height() - 44);
        EXPECT_TRUE(dynamic_cast<InputPublicSrvToolPanel*>(decorator->customToolPanel()));
        closeChatScreen(*window);
        PublicSrvManager::instance()->removeAllPublicCache();
    }
    // Without menus: the plain input panel and no bar.
    PublicSrvMenuDecorator* plain = openWithMenus({});
    EXPECT_FALSE(plain->menuView());
    EXPECT_FALSE(plain->inputPanel()->isHidden());
    EXPECT_FALSE(dynamic_cast<InputPublicSrvToolPanel*>(plain->customToolPanel()));
}

TEST_F(PublicSrvMenuBarTest, SubMenusOpenInAPopUpOfThirtyFivePointRowsAndASecondTapClosesIt)
{
    PublicSrvMenuDecorator* decorator =
        openWithMenus({menu(u"服务"_s, {}, {}, subMenus(5)), menu(u"活动"_s, {}, {}, subMenus(2)), menu(u"关于"_s, u"about"_s)});
    tapKey(0);
    ASSERT_EQ(decorator->visiblePopTipViews().size(), 1);
    PopTipView* popTip = decorator->visiblePopTipViews().first();
    auto* table = dynamic_cast<UITableView*>(popTip->customView());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->frame().height(), 175);
    EXPECT_EQ(table->frame().width(), PublicSrvMenuDecorator::widthOfSubMenuTableView(menu(u"x"_s, {}, {}, subMenus(5))) + 20);
    EXPECT_FALSE(table->isScrollEnabled());
    EXPECT_EQ(table->numberOfRowsInSection(0), 5);
    EXPECT_TRUE(decorator->menuButtons()[0]->isSelected());
    EXPECT_LT(popTip->frame().bottom(), decorator->menuView()->frame().top() + 1) << "above the bar, pointing at the key";

    // Another key with a sub-menu: the first pop-up closes, the second opens.
    tapKey(1);
    ASSERT_EQ(decorator->visiblePopTipViews().size(), 1);
    EXPECT_NE(decorator->visiblePopTipViews().first(), popTip);
    EXPECT_FALSE(decorator->menuButtons()[0]->isSelected());
    EXPECT_TRUE(decorator->menuButtons()[1]->isSelected());
    auto* second = dynamic_cast<UITableView*>(decorator->visiblePopTipViews().first()->customView());
    EXPECT_EQ(second->frame().height(), 70);

    // The same key again: closed and deselected.
    tapKey(1);
    EXPECT_TRUE(decorator->visiblePopTipViews().isEmpty());
    EXPECT_FALSE(decorator->menuButtons()[1]->isSelected());
    EXPECT_EQ(decorator->currentSelectMenuBtn(), nullptr);
}

TEST_F(PublicSrvMenuBarTest, AKeyOpensItsPageBeforeAnyEventAndAnEventShowsTheWaitingHintForTwoSeconds)
{
    const QString page = u"https://www.example.edu.cn/library/hours"_s;
    const QString foreign = u"https://other.example.com/p?sid={sid}"_s;
    PublicSrvMenuDecorator* decorator = openWithMenus(
        {menu(u"开放时间"_s, u"hours"_s, page), menu(u"借阅"_s, u"borrow"_s), menu(u"外链"_s, {}, foreign)});

    tapKey(0);
    EXPECT_EQ(openedAddress(), QUrl(page)) << "the page, not the event";
    EXPECT_TRUE(decorator->waitingView()->isHidden());
    navigation->popViewControllerAnimated(false);
    advance(std::chrono::milliseconds(400));

    // A page whose placeholders are not filled there opens as the account gave it.
    tapKey(2);
    EXPECT_EQ(openedAddress(), zq_browsable_link::browsableURL(foreign).value());
    navigation->popViewControllerAnimated(false);
    advance(std::chrono::milliseconds(400));

    tapKey(1);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_FALSE(decorator->waitingView()->isHidden());
    advance(std::chrono::milliseconds(1700));
    EXPECT_TRUE(decorator->waitingView()->isHidden());
}

TEST_F(PublicSrvMenuBarTest, TwoMenusOfOneNameEachActAsThemselves)
{
    const QString first = u"https://www.example.edu.cn/a"_s;
    const QString second = u"https://www.example.edu.cn/b"_s;
    PublicSrvMenuDecorator* decorator = openWithMenus({menu(u"同名"_s, {}, first), menu(u"同名"_s, {}, second)});
    EXPECT_EQ(decorator->indexOfMenuBtnClicked(decorator->menuButtons()[1]), 1);
    EXPECT_EQ(decorator->indexOfMenuBtnClicked(nullptr), -1);
    tapKey(1);
    EXPECT_EQ(openedAddress(), QUrl(second));
}

TEST_F(PublicSrvMenuBarTest, TheSwitchTogglesBetweenTheBarAndTheInputPanel)
{
    PublicSrvMenuDecorator* decorator = openWithMenus({menu(u"菜单"_s, u"k"_s)});
    const double height = screen->view()->bounds().height();
    ASSERT_TRUE(decorator->isMenuBarShown());
    decorator->switchChatInput();
    advance(std::chrono::milliseconds(400));
    EXPECT_FALSE(decorator->isMenuBarShown());
    EXPECT_TRUE(decorator->menuView()->isHidden());
    EXPECT_EQ(decorator->inputPanel()->frame().y(), height - 44);
    uikittest::tapView(static_cast<InputPublicSrvToolPanel*>(decorator->customToolPanel())->menuBtn());
    advance(std::chrono::milliseconds(400));
    EXPECT_TRUE(decorator->isMenuBarShown());
    EXPECT_EQ(decorator->inputPanel()->frame().y(), height);
}

TEST_F(PublicSrvMenuBarTest, MenuChangesOfThisAccountApplyAndAnEmptyOneBringsBackTheInputPanel)
{
    PublicSrvMenuDecorator* decorator = openWithMenus({menu(u"旧菜单"_s, u"old"_s)});
    ASSERT_TRUE(decorator->isMenuBarShown());

    postMenus(kOtherAccount, {});
    processMain();
    EXPECT_TRUE(decorator->isMenuBarShown()) << "another account's menu is not this chat's";
    EXPECT_EQ(decorator->menuArray().first().name, u"旧菜单"_s);

    postMenus(kAccount, {menu(u"新一"_s, u"a"_s), menu(u"新二"_s, u"b"_s)});
    processMain();
    ASSERT_EQ(decorator->menuButtons().size(), 2);
    EXPECT_EQ(decorator->menuButtons()[1]->titleForState(UIControlStateFlag::Normal), u"新二"_s);
    EXPECT_TRUE(decorator->isMenuBarShown());

    postMenus(kAccount, {});
    processMain();
    EXPECT_FALSE(decorator->menuView());
    EXPECT_FALSE(decorator->inputPanel()->isHidden());
    EXPECT_EQ(decorator->inputPanel()->frame().y(), screen->view()->bounds().height() - 44);
    EXPECT_FALSE(dynamic_cast<InputPublicSrvToolPanel*>(decorator->customToolPanel()));
}
