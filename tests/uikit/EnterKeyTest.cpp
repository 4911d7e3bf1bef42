// The desktop's Enter key: an alert answered with its default button (its only one, else the
// first that is not the cancel button, while enabled) and a sheet's choice left to the user; on a
// screen, the control the screen names as its default, pressed as a tap would once a one-line
// input has had the key, never where a multi-line input takes the line break, nor while the
// control is disabled or covered.
#include "ControllerTestSupport.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace uikittest;
using namespace std::chrono_literals;

namespace enter_key_test {

struct ClickRecorder : UIAlertViewDelegate, UIActionSheetDelegate {
    QList<int> clicked;
    bool enableFirstOther = true;
    void clickedButtonAtIndex(UIAlertView*, int index) override { clicked << index; }
    void clickedButtonAtIndex(UIActionSheet*, int index) override { clicked << index; }
    bool alertViewShouldEnableFirstOtherButton(UIAlertView*) override { return enableFirstOther; }
};

// A form: a one-line field, a multi-line note and its one action, which Enter takes; the log
// tells in which order the field and the action heard of the key.
class FormScreen : public UIViewController, public UITextFieldDelegate {
public:
    void viewDidLoad() override
    {
        view()->setBackgroundColor(Qt::white);
        field = new UITextField(QRectF(20, 100, 280, 40));
        field->setDelegate(this);
        view()->addSubview(field);
        note = new UITextView(QRectF(20, 160, 280, 80));
        view()->addSubview(note);
        submit = new UIButton(UIButtonType::Custom, QRectF(20, 260, 280, 44));
        submit->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { log << QStringLiteral("submit"); });
        view()->addSubview(submit);
    }
    UIControl* defaultControl() const override { return submit; }
    bool textFieldShouldReturn(UITextField*) override
    {
        log << QStringLiteral("field return");
        return true;
    }

    UITextField* field = nullptr; // owned by the view
    UITextView* note = nullptr;   // owned by the view
    UIButton* submit = nullptr;   // owned by the view
    QStringList log;
};

class EnterKeyTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        form = new FormScreen;
        window->setRootViewController(new UINavigationController(form));
        advance(50ms);
    }
    void TearDown() override
    {
        advance(1s);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UIKitTest::TearDown();
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        pressKey(key, modifiers);
        advance(600ms);
    }

    FormScreen* form = nullptr; // owned by its navigation controller
};

TEST_F(EnterKeyTest, AnAlertAnswersEnterWithItsDefaultButtonAndEscapeWithItsCancel)
{
    struct Case {
        const char* name;
        QString cancel;
        QStringList others;
        UIAlertViewStyle style;
        bool firstOtherEnabled;
        int key;
        Qt::KeyboardModifiers modifiers;
        QList<int> clicked;
    };
    const QString ok = QStringLiteral("确定");
    const QString cancel = QStringLiteral("取消");
    const QList<Case> cases{
        {"a notice's one button", QString(), {ok}, UIAlertViewStyle::Default, true, Qt::Key_Return, Qt::NoModifier, {0}},
        {"the keypad's Enter", QString(), {ok}, UIAlertViewStyle::Default, true, Qt::Key_Enter, Qt::KeypadModifier, {0}},
        {"cancel and another: the other", cancel, {QStringLiteral("删除")}, UIAlertViewStyle::Default, true, Qt::Key_Return,
         Qt::NoModifier, {1}},
        {"cancel and another, by Escape: the cancel", cancel, {QStringLiteral("删除")}, UIAlertViewStyle::Default, true,
         Qt::Key_Escape, Qt::NoModifier, {0}},
        {"cancel and two others: the first other", cancel, {QStringLiteral("拍照"), QStringLiteral("相册")},
         UIAlertViewStyle::Default, true, Qt::Key_Return, Qt::NoModifier, {1}},
        {"two choices and no cancel: the first", QString(), {QStringLiteral("是"), QStringLiteral("否")},
         UIAlertViewStyle::Default, true, Qt::Key_Return, Qt::NoModifier, {0}},
        {"typing in its password field: its confirm", cancel, {ok}, UIAlertViewStyle::SecureTextInput, true,
         Qt::Key_Return, Qt::NoModifier, {1}},
        {"its confirm disabled: nothing", cancel, {ok}, UIAlertViewStyle::SecureTextInput, false, Qt::Key_Return,
         Qt::NoModifier, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickRecorder recorder;
        recorder.enableFirstOther = c.firstOtherEnabled;
        auto* alert = new UIAlertView(QStringLiteral("标题"), QString(), &recorder, c.cancel, c.others);
        alert->setAlertViewStyle(c.style);
        alert->show();
        advance(400ms);
        if (c.style != UIAlertViewStyle::Default) {
            ASSERT_TRUE(alert->textFieldAtIndex(0)->isFirstResponder());
            typeInto(alert->textFieldAtIndex(0), QStringLiteral("secret"));
        }
        press(c.key, c.modifiers);
        EXPECT_EQ(recorder.clicked, c.clicked);
        EXPECT_EQ(shownAlerts().size(), c.clicked.isEmpty() ? 1 : 0);
        EXPECT_TRUE(form->log.isEmpty()) << "the screen under the alert heard nothing";
        if (c.clicked.isEmpty()) {
            alert->setDelegate(nullptr);
            alert->dismissWithClickedButtonIndex(0, false);
            advance(50ms);
        }
    }
}

TEST_F(EnterKeyTest, ASheetLeavesItsChoiceToTheUser)
{
    ClickRecorder recorder;
    auto* sheet = new UIActionSheet(QString(), &recorder, QStringLiteral("取消"), QString(),
                                    {QStringLiteral("拍照"), QStringLiteral("从相册选择")});
    sheet->showInView(window.get());
    advance(400ms);
    press(Qt::Key_Return);
    EXPECT_TRUE(recorder.clicked.isEmpty());
    EXPECT_EQ(shownSheets().size(), 1);
    EXPECT_TRUE(form->log.isEmpty()) << "nor does the screen under it take the key";
    press(Qt::Key_Escape);
    EXPECT_EQ(recorder.clicked, QList<int>{2});
}

TEST_F(EnterKeyTest, EnterTakesTheScreensDefaultControlOnceAOneLineInputHadIt)
{
    typeInto(form->field, QStringLiteral("张磊"));
    ASSERT_TRUE(form->field->isFirstResponder());
    press(Qt::Key_Return);
    EXPECT_EQ(form->log, QStringList({QStringLiteral("field return"), QStringLiteral("submit")}));
    form->log.clear();

    form->field->resignFirstResponder();
    press(Qt::Key_Return);
    EXPECT_EQ(form->log, QStringList{QStringLiteral("submit")}) << "with no input focused";
    form->log.clear();

    typeInto(form->note, QStringLiteral("第一行"));
    press(Qt::Key_Return);
    EXPECT_TRUE(form->log.isEmpty()) << "a multi-line input keeps Enter";
    EXPECT_EQ(form->note->text(), QStringLiteral("第一行\n"));
    form->note->resignFirstResponder();

    form->submit->setEnabled(false);
    press(Qt::Key_Return);
    EXPECT_TRUE(form->log.isEmpty()) << "a disabled action";
    form->submit->setEnabled(true);

    auto* overlay = new UIView(form->view()->bounds());
    form->view()->addSubview(overlay);
    press(Qt::Key_Return);
    EXPECT_TRUE(form->log.isEmpty()) << "an action a finger could not reach";
    overlay->removeFromSuperview();
    delete overlay;
    press(Qt::Key_Return);
    EXPECT_EQ(form->log, QStringList{QStringLiteral("submit")});
}

} // namespace enter_key_test
