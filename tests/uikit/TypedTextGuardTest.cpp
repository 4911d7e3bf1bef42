// Leaving a screen by a person's way back (its own back control tapped or pressed by Escape, the
// navigation bar's back button, Escape popping or dismissing it, the edge swipe) with text typed
// in it asks first: 取消 keeps the screen and its text, 放弃 goes back as the way back would. What
// the person did not type, a search query, a screen that keeps its text itself and a pop by the
// program after a send ask nothing.
#include "TextContrast.h"
#include "UIKitTestSupport.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/UIViewController.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>

using namespace uikittest;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kQuestion = u"确定放弃已输入的内容吗？"_s;

// An editor as the app's screens draw one: a field, a text view, a search bar and, when asked
// for, a back button of its own in place of the navigation bar's.
class EditorScreen : public UIViewController {
public:
    explicit EditorScreen(bool drawsOwnBack) : m_drawsOwnBack(drawsOwnBack) {}

    void viewDidLoad() override
    {
        view()->setBackgroundColor(Qt::white);
        field = new UITextField(QRectF(20, 120, 280, 36));
        view()->addSubview(field);
        textView = new UITextView(QRectF(20, 170, 280, 80));
        view()->addSubview(textView);
        searchBar = new UISearchBar(QRectF(0, 270, 320, 44));
        view()->addSubview(searchBar);
        if (m_drawsOwnBack) {
            back = new UIButton(UIButtonType::Custom, QRectF(10, 70, 44, 44));
            back->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
                ++backPresses;
                if (navigationController() && navigationController()->topViewController() == this)
                    navigationController()->popViewControllerAnimated(true);
                else
                    dismissViewControllerAnimated(true);
            });
            view()->addSubview(back);
        }
    }
    UIControl* backControl() const override { return back; }
    bool keepsTypedTextOnLeaving() const override { return keepsText; }

    UITextField* field = nullptr;  // owned by the view
    UITextView* textView = nullptr; // owned by the view
    UISearchBar* searchBar = nullptr; // owned by the view
    UIButton* back = nullptr;      // owned by the view
    int backPresses = 0;
    bool keepsText = false;

private:
    bool m_drawsOwnBack;
};

// Public: the ways back in the tables below reach the window's navigation.
class TypedTextGuardTest : public UIKitTest {
public:
    void SetUp() override
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIKitTest::SetUp();
        root = new UIViewController;
        nav = new UINavigationController(root);
        window->setRootViewController(nav);
        advance(50ms);
    }

    EditorScreen* pushEditor(bool drawsOwnBack)
    {
        auto* editor = new EditorScreen(drawsOwnBack);
        nav->pushViewController(editor, true);
        advance(600ms);
        return editor;
    }
    EditorScreen* presentEditor()
    {
        auto* editor = new EditorScreen(false);
        nav->presentViewController(editor, true);
        advance(600ms);
        return editor;
    }
    // Whether the editor is the screen in front: on top of the stack or presented over it.
    bool inFront(EditorScreen* editor) const
    {
        return editor && (nav->topViewController() == editor || nav->presentedViewController() == editor);
    }
    UIAlertView* question() const
    {
        const QList<UIAlertView*> alerts = shownAlerts();
        return alerts.size() == 1 && alerts.first()->message() == kQuestion ? alerts.first() : nullptr;
    }
    void answer(const QString& button)
    {
        ASSERT_TRUE(question());
        pressAlertButton(question(), button);
        advance(600ms);
    }
    void edgeSwipe()
    {
        QPointF at(4, 300);
        touchDown(at);
        for (int i = 0; i < 20; ++i) {
            clock->advance(50ms);
            at += QPointF(10, 0);
            touchMove(at);
        }
        clock->advance(200ms);
        touchUp(at);
        advance(600ms);
    }

    UIViewController* root = nullptr;    // owned by the navigation controller
    UINavigationController* nav = nullptr; // owned by the window
};

// A person's way back from an editor, and how the editor was shown.
struct WayBack {
    const char* name;
    bool drawsOwnBack;
    bool presented;
    std::function<void(TypedTextGuardTest&, EditorScreen*)> go;
};

class WayBackTest : public TypedTextGuardTest, public ::testing::WithParamInterface<WayBack> {
protected:
    EditorScreen* showEditor() { return GetParam().presented ? presentEditor() : pushEditor(GetParam().drawsOwnBack); }
    void goBack(EditorScreen* editor)
    {
        GetParam().go(*this, editor);
        advance(600ms);
    }
};

TEST_P(WayBackTest, TypedTextIsDroppedOnlyOnThePersonsWord)
{
    EditorScreen* editor = showEditor();
    typeInto(editor->field, u"明天见"_s);
    goBack(editor);
    ASSERT_TRUE(question()) << "no question; alerts shown: " << shownAlerts().size();
    EXPECT_EQ(question()->title(), u"提示"_s);
    saveGalleryImage(u"uikit_typed_text_question.png"_s);
    expectDrawingsReadable(u"the typed-text question over its editor"_s);
    EXPECT_TRUE(inFront(editor)) << "the screen stays while the person is asked";
    EXPECT_EQ(editor->backPresses, 0) << "its back control waits for the answer";

    answer(u"取消"_s);
    EXPECT_FALSE(question());
    ASSERT_TRUE(inFront(editor));
    EXPECT_EQ(editor->field->text(), u"明天见"_s);

    // Asked again on the next way back; 放弃 goes back as the way back does.
    QPointer<EditorScreen> asked(editor);
    goBack(editor);
    answer(u"放弃"_s);
    EXPECT_FALSE(question());
    EXPECT_FALSE(inFront(asked));
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    if (asked && GetParam().drawsOwnBack)
        EXPECT_EQ(asked->backPresses, 1);

    // With nothing typed the way back leaves at once.
    EditorScreen* untouched = showEditor();
    goBack(untouched);
    EXPECT_FALSE(question());
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    TypedText, WayBackTest,
    ::testing::Values(
        WayBack{"its_back_control_tapped", true, false, [](TypedTextGuardTest&, EditorScreen* e) { tapView(e->back); }},
        WayBack{"escape_pressing_its_back_control", true, false, [](TypedTextGuardTest&, EditorScreen*) { pressKey(Qt::Key_Escape); }},
        WayBack{"the_navigation_bars_back_button", false, false,
                [](TypedTextGuardTest& t, EditorScreen*) { tapView(t.nav->navigationBar()->backButton()); }},
        WayBack{"escape_popping_the_screen", false, false, [](TypedTextGuardTest&, EditorScreen*) { pressKey(Qt::Key_Escape); }},
        WayBack{"the_edge_swipe", false, false, [](TypedTextGuardTest& t, EditorScreen*) { t.edgeSwipe(); }},
        WayBack{"escape_dismissing_a_presented_screen", false, true, [](TypedTextGuardTest&, EditorScreen*) { pressKey(Qt::Key_Escape); }}),
    [](const auto& info) { return std::string(info.param.name); });

// What the editor holds as the person leaves it, and whether that asks.
struct Holding {
    const char* name;
    std::function<void(EditorScreen*)> make;
    bool asks;
};

class HoldingTest : public TypedTextGuardTest, public ::testing::WithParamInterface<Holding> {};

TEST_P(HoldingTest, OnlyWhatThePersonTypedAndWouldLoseAsks)
{
    EditorScreen* editor = pushEditor(true);
    GetParam().make(editor);
    pressKey(Qt::Key_Escape);
    advance(600ms);
    EXPECT_EQ(question() != nullptr, GetParam().asks);
    EXPECT_EQ(inFront(editor), GetParam().asks);
    if (GetParam().asks)
        answer(u"取消"_s);
}

INSTANTIATE_TEST_SUITE_P(
    TypedText, HoldingTest,
    ::testing::Values(
        Holding{"text_typed_in_a_text_view", [](EditorScreen* e) { typeInto(e->textView, u"第一行\n第二行"_s); }, true},
        Holding{"a_field_the_screen_filled_in_then_changed",
                [](EditorScreen* e) {
                    e->field->setText(u"张"_s);
                    typeInto(e->field, u"三"_s);
                },
                true},
        Holding{"an_input_added_after_the_screen_appeared",
                [](EditorScreen* e) {
                    auto* late = new UITextField(QRectF(20, 330, 280, 36));
                    e->view()->addSubview(late);
                    typeInto(late, u"后来"_s);
                },
                true},
        Holding{"a_field_the_screen_filled_in_never_edited", [](EditorScreen* e) { e->field->setText(u"已填好"_s); }, false},
        Holding{"text_typed_then_erased",
                [](EditorScreen* e) {
                    typeInto(e->field, u"ab"_s);
                    e->field->becomeFirstResponder();
                    pressKey(Qt::Key_Backspace);
                    pressKey(Qt::Key_Backspace);
                },
                false},
        Holding{"a_search_query", [](EditorScreen* e) { typeInto(e->searchBar->searchField(), u"张"_s); }, false},
        Holding{"a_screen_that_keeps_its_text_itself",
                [](EditorScreen* e) {
                    e->keepsText = true;
                    typeInto(e->field, u"草稿"_s);
                },
                false},
        Holding{"an_input_made_uneditable", [](EditorScreen* e) {
                    typeInto(e->textView, u"只读"_s);
                    e->textView->setEditable(false);
                },
                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TypedTextGuardTest, AChildScreensInputAsksUnlessTheChildKeepsItsText)
{
    for (const bool childKeeps : {true, false}) {
        SCOPED_TRACE(childKeeps ? "the child keeps its text" : "the child leaves its text to the way back");
        EditorScreen* container = pushEditor(true);
        auto* child = new EditorScreen(false);
        child->keepsText = childKeeps;
        container->addChildViewController(child);
        child->view()->setFrame(QRectF(0, 330, 320, 200));
        container->view()->addSubview(child->view());
        child->didMoveToParentViewController(container);
        advance(50ms);
        typeInto(child->field, u"子页"_s);
        pressKey(Qt::Key_Escape);
        advance(600ms);
        EXPECT_EQ(question() != nullptr, !childKeeps);
        EXPECT_EQ(nav->topViewController(), childKeeps ? root : container);
        if (!childKeeps)
            answer(u"放弃"_s);
    }
}

TEST_F(TypedTextGuardTest, EscapeOnTheQuestionKeepsTheTextAndAPopAfterASendAsksNothing)
{
    EditorScreen* editor = pushEditor(true);
    typeInto(editor->field, u"回复"_s);
    pressKey(Qt::Key_Escape);
    advance(600ms);
    ASSERT_TRUE(question());
    // One Escape, one layer: the question is answered 取消.
    pressKey(Qt::Key_Escape);
    advance(600ms);
    EXPECT_FALSE(question());
    ASSERT_EQ(nav->topViewController(), editor);
    EXPECT_EQ(editor->field->text(), u"回复"_s);

    // The screen's own pop once the text is sent is no way back of the person's.
    nav->popViewControllerAnimated(true);
    advance(600ms);
    EXPECT_FALSE(question());
    EXPECT_EQ(nav->topViewController(), root);
}

} // namespace
