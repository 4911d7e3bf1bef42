// What five editors do with what 张磊 typed when he leaves them unsent, by the Escape key and by
// their back buttons, against the stand-in backend, each reached from the main tabs by taps: the
// microblog's comment, the signature, the feedback and a team's new post keep the text for the
// next opening on the same target; the deal editor asks before it lets a change go, and leaving
// it goes back to the deal it was opened from.
#include "AppLogin.h"
#include "BackendTest.h"
#include "DoorPaths.h"
#include "UIKitTestSupport.h"
#include "WalkSession.h"
#include "WalkSteps.h"

#include "personal_home/controller/EditInfoViewController.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "secondary/controller/DealDetailViewController.h"
#include "secondary/controller/DealEditViewController.h"
#include "secondary/controller/MarketViewController.h"
#include "secondary/feedback/controller/YbVwCtrlUserFeedback.h"
#include "secondary/view/DealListTableView.h"
#include "secondary/view/SecondaryDealCell.h"
#include "secondary/view/SecondaryHeaderView.h"
#include "secondary/view/SecondaryListView.h"
#include "shell/MainTabViewController.h"
#include "square/controller/post_editor/PostEditorViewController.h"
#include "ui_framework/view/PlaceholderTextView.h"
#include "user/core/CurUserInfo.h"
#include "weibo/controller/detail/WeiboDetailViewController.h"
#include "weibo/controller/editor/WeiboEditorViewController.h"
#include "weibo/view/WeiboBottomButton.h"
#include "weibo/view/WeiboBottomView.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBar.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

#include "testsupport/Wait.h"

#include <string>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace doorwalk;

namespace editor_leaving_test {

// How a person leaves the screen in front.
enum class Leaving { EscapeKey, BackButton };

std::string nameOf(Leaving way)
{
    return way == Leaving::EscapeKey ? "the Escape key" : "the back button";
}

std::string nameOf(UIViewController* screen)
{
    return screen ? typeid(*screen).name() : "none";
}

// An editor that keeps a text left unsent: the taps from its tab to it (the last one opens it
// again from the screen it goes back to), its text input, and whether its header's right button
// sends what was typed (the signature's saves it, and the next opening shows it as saved).
struct KeepingEditor {
    const char* name;
    int tab;
    std::vector<Step> path;
    std::function<UITextView*(UIViewController* editor)> field;
    bool sends = true;
};

template<typename Editor>
std::function<UITextView*(UIViewController*)> fieldOf(UITextView* (*field)(Editor*))
{
    return [field](UIViewController* editor) -> UITextView* {
        auto* typed = dynamic_cast<Editor*>(editor);
        return typed ? field(typed) : nullptr;
    };
}

std::vector<KeepingEditor> keepingEditors()
{
    return {
        {"the microblog's comment", MainTabViewController::FriendCircleTab,
         {anothersMicroblog(), tapOn<WeiboDetailViewController>(u"the detail's comment button"_s, [](WeiboDetailViewController* page) -> UIView* {
              return page->bottomButtonsView() ? page->bottomButtonsView()->commentBtn() : nullptr;
          })},
         fieldOf<WeiboEditorViewController>([](WeiboEditorViewController* editor) -> UITextView* { return editor->inputAreaView(); })},
        {"the signature", MainTabViewController::MeTab,
         {ownPage(), tapOn<PersonHomeViewController>(u"the home page's signature"_s, [](PersonHomeViewController* page) -> UIView* {
              return page->signatureLabel();
          })},
         fieldOf<EditInfoViewController>([](EditInfoViewController* editor) { return editor->textView(); }), false},
        {"the feedback", MainTabViewController::MeTab,
         {settings(), tapText(u"关于"_s), tapText(u"意见反馈"_s)},
         fieldOf<YbVwCtrlUserFeedback>([](YbVwCtrlUserFeedback* page) { return page->txt4Suggest(); })},
        {"a team's new post", MainTabViewController::SquareTab,
         {squarePage(0), moreOf(u"热门小组"_s), tapText(u"足球社"_s), tapHeaderBesideRight()},
         fieldOf<PostEditorViewController>([](PostEditorViewController* editor) -> UITextView* { return editor->inputAreaView(); })},
    };
}

// 张磊's own deal on the market's list, scrolled into sight.
Step ownDeal()
{
    return tapOn<MarketViewController>(u"his own deal's row"_s, [](MarketViewController* market) -> UIView* {
        SecondaryListView* list = market->listView();
        if (!list || list->dealTableView()->isRefreshing())
            return nullptr;
        const quint64 me = CurUserInfo::instance().getCurUid();
        const QList<DealItem>& deals = list->arrSecondaryList();
        for (qsizetype row = 0; row < deals.size(); ++row)
            if (deals.at(row).uid == me) {
                const NSIndexPath path = NSIndexPath::indexPathForRow(int(row), 0);
                list->dealTableView()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
                list->dealTableView()->layoutIfNeeded();
                auto* cell = dynamic_cast<SecondaryDealCell*>(list->dealTableView()->cellForRowAtIndexPath(path));
                return cell ? cell->ctrlRight() : nullptr;
            }
        return nullptr;
    });
}

class EditorLeavingEndToEndTest : public WalkSessionTest {
protected:
    void SetUp() override
    {
        WalkSessionTest::SetUp();
        ASSERT_TRUE(logIn());
    }

    UIViewController* front() const { return frontScreen(m_tabs); }
    UINavigationController* tabStackOf(int tab) const
    {
        return dynamic_cast<UINavigationController*>(m_tabs->viewControllers().value(tab));
    }

    // A finger on the tab's item, then the tab's root in front and taking touches.
    bool showTab(int tab)
    {
        UINavigationController* stack = tabStackOf(tab);
        if (!stack)
            return false;
        if (int(m_tabs->selectedIndex()) != tab
            && !uikittest::tapWhenTouchable(m_tabs->tabBar()->viewForItem(stack->tabBarItem().get()), kPatience))
            return false;
        return testsupport::waitUntil([&] {
            return front() == stack->viewControllers().value(0) && uikittest::takesTouches(front()->view());
        }, kPatience);
    }

    // The step's door, once the screen in front has come to rest and shows it, tapped; then,
    // unless the step stays on its screen, the next screen in front and taking touches.
    bool take(const Step& step)
    {
        UIViewController* before = front();
        UIView* door = nullptr;
        if (!testsupport::waitUntil([&] {
                UIViewController* shown = front();
                return shown && shown->isViewLoaded() && (step.onPanel || uikittest::takesTouches(shown->view()))
                       && (door = step.door(shown)) && reachable(door);
            }, kPatience)) {
            ADD_FAILURE() << "no " << step.what.toStdString() << " on " << nameOf(front());
            return false;
        }
        if (step.act)
            step.act(front(), door);
        else
            uikittest::tapView(door);
        if (step.staysOnScreen)
            return true;
        const bool came = testsupport::waitUntil([&] {
            UIViewController* shown = front();
            return shown != before && shown && shown->isViewLoaded() && uikittest::takesTouches(shown->view());
        }, kPatience);
        EXPECT_TRUE(came) << step.what.toStdString() << " opened nothing over " << nameOf(before);
        return came;
    }

    bool walk(const std::vector<Step>& path)
    {
        for (const Step& step : path)
            if (!take(step))
                return false;
        return true;
    }

    // The editor's text typed in, once its view takes a finger.
    static QString typeInto(UITextView* field, const QString& text)
    {
        uikittest::typeInto(field, text);
        EXPECT_TRUE(field->text().contains(text));
        return field->text();
    }

    // The way out of the screen in front: the key, or a finger on its back button.
    void leave(Leaving way)
    {
        if (way == Leaving::EscapeKey) {
            uikittest::pressKey(Qt::Key_Escape);
            return;
        }
        UIView* back = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] { return (back = backButton(front())) && reachable(back); }, kPatience))
            << "a back button on " << nameOf(front());
        uikittest::tapView(back);
    }

    // The alert showing the title, once it takes a finger.
    static UIAlertView* alertTitled(const QString& title)
    {
        UIAlertView* found = nullptr;
        testsupport::waitUntil([&] {
            for (UIAlertView* alert : uikittest::shownAlerts())
                if (alert->title() == title && uikittest::takesTouches(alert))
                    found = alert;
            return found != nullptr;
        }, kPatience);
        return found;
    }
};

TEST_F(EditorLeavingEndToEndTest, AnEditorLeftUnsentShowsItsTextAtTheNextOpeningOnTheSameTarget)
{
    for (const KeepingEditor& row : keepingEditors())
        for (const Leaving way : {Leaving::EscapeKey, Leaving::BackButton}) {
            SCOPED_TRACE(std::string(row.name) + ", left by " + nameOf(way));
            ASSERT_TRUE(showTab(row.tab));
            ASSERT_TRUE(walk(row.path));
            UIViewController* editor = front();
            UITextView* field = row.field(editor);
            ASSERT_TRUE(field) << nameOf(editor) << " in front";
            const QString left = typeInto(field, way == Leaving::EscapeKey ? u"按了Esc也还在"_s : u"点了返回也还在"_s);

            const QPointer<UIViewController> leaving(editor);
            leave(way);
            ASSERT_TRUE(testsupport::waitUntil([&] { return front() != leaving && uikittest::takesTouches(front()->view()); },
                                               kPatience))
                << nameOf(leaving) << " stays in front";
            EXPECT_TRUE(uikittest::shownAlerts().isEmpty() && uikittest::shownSheets().isEmpty()) << "nothing is asked";

            ASSERT_TRUE(take(row.path.back())) << "opened again";
            UITextView* again = row.field(front());
            ASSERT_TRUE(again) << nameOf(front()) << " in front";
            EXPECT_EQ(again->text(), left);
            // Back to the tab's root for the next row: the text stays kept as it was.
            tabStackOf(row.tab)->popToRootViewControllerAnimated(false);
        }
}

TEST_F(EditorLeavingEndToEndTest, WhatAnEditorSentIsNotShownAgainAtTheNextOpening)
{
    for (const KeepingEditor& row : keepingEditors()) {
        if (!row.sends)
            continue;
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(showTab(row.tab));
        ASSERT_TRUE(walk(row.path));
        const QPointer<UIViewController> editor(front());
        const QPointer<UITextView> field(row.field(editor));
        ASSERT_TRUE(field) << nameOf(editor) << " in front";
        const QString sent = u"这条发出去了"_s;
        typeInto(field, sent);
        UIView* send = tapHeaderRight().door(editor);
        ASSERT_TRUE(send && reachable(send)) << "a send button on " << nameOf(editor);
        uikittest::tapView(send);
        // A comment or a post closes once the server took it; the feedback page empties its box.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !editor || front() != editor || (field && field->text().isEmpty()); },
                                           kPatience))
            << "the send ended";
        if (editor && front() == editor) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(editor->view()); }, kPatience));
            leave(Leaving::BackButton);
            ASSERT_TRUE(testsupport::waitUntil([&] { return front() != editor && uikittest::takesTouches(front()->view()); },
                                               kPatience));
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(front()->view()); }, kPatience));
        ASSERT_TRUE(take(row.path.back())) << "opened again";
        UITextView* again = row.field(front());
        ASSERT_TRUE(again) << nameOf(front()) << " in front";
        EXPECT_FALSE(again->text().contains(sent)) << again->text().toStdString();
        tabStackOf(row.tab)->popToRootViewControllerAnimated(false);
    }
}

TEST_F(EditorLeavingEndToEndTest, TheDealEditorAsksBeforeItDropsAChangedPriceAndGoesBackToTheDeal)
{
    const QString title = u"修改宝贝"_s;
    for (const Leaving way : {Leaving::EscapeKey, Leaving::BackButton}) {
        SCOPED_TRACE("left by " + nameOf(way));
        ASSERT_TRUE(showTab(MainTabViewController::MeTab));
        ASSERT_TRUE(walk({appCentre(), appTile(u"二手市场"_s), ownDeal()}));
        const QPointer<UIViewController> detail(dynamic_cast<DealDetailViewController*>(front()));
        ASSERT_TRUE(detail) << nameOf(front()) << " in front";
        ASSERT_TRUE(walk({stay(tapOn<DealDetailViewController>(u"the deal's action button"_s, [](DealDetailViewController* page) -> UIView* {
                              return page->header() && !page->maskViewLoad() ? page->header()->btnRight() : nullptr;
                          })),
                          tapText(u"修改"_s)}));
        auto* editor = dynamic_cast<DealEditViewController*>(front());
        ASSERT_TRUE(editor) << nameOf(front()) << " in front";
        ASSERT_TRUE(testsupport::waitUntil([&] { return !editor->prictField()->text().isEmpty(); }, kPatience));
        uikittest::typeInto(editor->prictField(), u"5"_s);
        const QString price = editor->prictField()->text();

        // The first question is taken back by a second Escape: the change stays.
        leave(way);
        UIAlertView* asked = alertTitled(title);
        ASSERT_TRUE(asked) << "the editor asks before it goes";
        uikittest::pressKey(Qt::Key_Escape);
        ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::shownAlerts().isEmpty(); }, kPatience)) << "Escape cancels";
        EXPECT_EQ(front(), editor);
        EXPECT_EQ(editor->prictField()->text(), price);

        // Asked again and answered, the editor goes back to the deal's page.
        leave(way);
        asked = alertTitled(title);
        ASSERT_TRUE(asked);
        ASSERT_TRUE(uikittest::pressButtonWhenTouchable(asked, u"确定"_s, kPatience));
        ASSERT_TRUE(testsupport::waitUntil([&] { return detail && front() == detail && uikittest::takesTouches(detail->view()); },
                                           kPatience))
            << nameOf(front()) << " in front, not the deal's page";
        tabStackOf(MainTabViewController::MeTab)->popToRootViewControllerAnimated(false);
    }
}

} // namespace editor_leaving_test
