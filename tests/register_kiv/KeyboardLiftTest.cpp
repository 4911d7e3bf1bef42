// The forms of the new account, both appeals and the existing account keep the edited field's
// line above an injected keyboard and slide back to rest when it goes; the existing account
// moves for its captcha only.
#include "ExistingAccountFixture.h"
#include "RegisterBackendFixture.h"

#include "register/register_kiv/viewcontroller/BindZeltToPersonIdentifyViewController.h"
#include "register/register_kiv/viewcontroller/InputTextField.h"
#include "register/register_kiv/viewcontroller/PersonIdentifyAppealViewController.h"
#include "register/register_kiv/viewcontroller/RegZeltToPersonIdentifyViewController.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIWindow.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace register_test;

namespace {

// The existing-account screen needs the security centre's captcha before its captcha field shows.
class KeyboardLiftTest : public ExistingAccountTest {
protected:
    static void keyboardTo(double top)
    {
        platform::NotificationCenter::defaultCenter().post(
            UIKeyboardWillChangeFrameNotification, {},
            {{UIKeyboardFrameEndUserInfoKey, QRectF(0, top, gScreenWidth, gScreenHeight - top)},
             {UIKeyboardAnimationDurationUserInfoKey, 0.25}});
    }
};

// The screen under test, the field being edited, and the line that must stay above the
// keyboard: a view's lower edge plus a margin.
struct Edited {
    UIViewController* screen;
    UITextField* field;
    UIView* line;
    double margin;
};

TEST_F(KeyboardLiftTest, EditedFieldsLineStaysAboveTheKeyboardAndTheFormRestsWhenItGoes)
{
    struct Row {
        const char* name;
        std::function<UIViewController*()> make;
        std::function<Edited(UIViewController*)> edited;
        double keyboardTop;
    };
    using Reg = RegZeltToPersonIdentifyViewController;
    using Appeal = PersonIdentifyAppealViewController;
    using Bind = BindZeltToPersonIdentifyViewController;
    const auto reg = [] { return ZqBaseViewController::create<Reg>(kFreeName, kFreeIdCard); };
    const auto complain = [] { return ZqBaseViewController::create<ComplainPersonIdentifyViewController>(kBoundName, kBoundIdCard); };
    const auto review = [] { return ZqBaseViewController::create<ManualVerifyPersonIdentifyViewController>(kBoundName, kBoundIdCard); };
    const auto existing = [this]() -> UIViewController* { return makeBinding(true); };
    // Editing `field` of a screen of type S must keep `line`'s lower edge plus `margin` in sight.
    const auto editing = []<typename S>(S*, auto field, auto line, double margin) {
        return std::function<Edited(UIViewController*)>([=](UIViewController* made) {
            auto* screen = static_cast<S*>(made);
            return Edited{screen, field(screen), line(screen), margin};
        });
    };
    const auto account = [](Reg* s) { return s->accountField(); };
    const auto password = [](Reg* s) { return s->passwordField(); };
    const auto repeat = [](Reg* s) { return s->repeatField(); };
    const auto name = [](Appeal* s) { return s->nameField(); };
    const auto number = [](Appeal* s) { return s->idCardField(); };
    const auto mobile = [](Appeal* s) { return s->mobileField(); };
    const auto specialty = [](Appeal* s) { return s->specialtyField(); };
    const auto captcha = [](Bind* s) { return s->captchaField(); };
    Reg* const asReg = nullptr;
    Appeal* const asAppeal = nullptr;
    Bind* const asBind = nullptr;
    // The agreement line sits 5 points under the password box and is 16 points high.
    const QList<Row> rows = {
        {"account keeps the password in sight", reg, editing(asReg, account, password, 0), 150},
        {"repeat keeps the agreement in sight", reg, editing(asReg, repeat, repeat, 21), 200},
        {"appeal name keeps the number in sight", complain, editing(asAppeal, name, number, 0), 300},
        {"appeal mobile keeps the speciality in sight", complain, editing(asAppeal, mobile, specialty, 0), 300},
        {"appeal speciality keeps itself in sight", complain, editing(asAppeal, specialty, specialty, 0), 300},
        {"review number with a margin of 70", review, editing(asAppeal, number, number, 70), 250},
        {"review major with a margin of 20", review, editing(asAppeal, specialty, specialty, 20), 300},
        {"review name left where it is by a low keyboard", review, editing(asAppeal, name, name, 70), 400},
        {"existing account's captcha keeps its bottom in sight", existing, editing(asBind, captcha, captcha, 0), 200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UIViewController* made = row.make();
        push(made);
        const Edited edited = row.edited(made);
        // The existing account's captcha field shows once the security centre asked for one.
        ASSERT_TRUE(waitFor([&edited] { return !edited.field->isHidden(); }));
        UIView* content = edited.field;
        while (content->superview() != made->view())
            content = content->superview();
        const QRectF rest = content->frame();
        const double line = edited.line->convertRectToView(edited.line->bounds(), made->view()).bottom() + edited.margin;
        const double lift = std::max(0.0, line - row.keyboardTop);

        edited.field->becomeFirstResponder();
        keyboardTo(row.keyboardTop);
        settle();
        EXPECT_EQ(content->frame(), rest.translated(0, -lift));
        if (lift > 0)
            EXPECT_EQ(edited.line->convertRectToView(edited.line->bounds(), made->view()).bottom() + edited.margin,
                      row.keyboardTop);

        keyboardTo(gScreenHeight);
        settle();
        EXPECT_EQ(content->frame(), rest);
        edited.field->resignFirstResponder();
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

// The existing account moves for its shown captcha only: never while the account or the password
// is typed; an edit that ends brings the captcha's bottom onto the keyboard; a keyboard between
// that bottom and 480 leaves the form where it is, one from 480 down sends it back to rest.
TEST_F(KeyboardLiftTest, ExistingAccountMovesForItsShownCaptchaOnly)
{
    using Bind = BindZeltToPersonIdentifyViewController;
    const auto captchaBottom = [](Bind* screen) {
        return screen->captchaField()->convertRectToView(screen->captchaField()->bounds(), screen->view()).bottom();
    };
    {
        SCOPED_TRACE("captcha hidden");
        Bind* screen = openBinding(false);
        const double rest = captchaBottom(screen);
        screen->accountField()->becomeFirstResponder();
        keyboardTo(150);
        screen->accountField()->resignFirstResponder();
        settle();
        EXPECT_EQ(captchaBottom(screen), rest);
        navigation->popViewControllerAnimated(false);
        settle();
    }

    Bind* screen = openBinding(true);
    ASSERT_TRUE(waitFor([screen] { return !screen->captchaField()->isHidden(); }));
    const double rest = captchaBottom(screen);
    struct Step {
        const char* name;
        std::function<void()> act;
        double captchaBottom;
    };
    const auto returnKey = [] { uikittest::pressKey(Qt::Key_Return); };
    const QList<Step> steps = {
        {"the account typed under a keyboard at 150", [screen] { screen->accountField()->becomeFirstResponder(); keyboardTo(150); }, rest},
        {"the account's return key ends its edit", returnKey, 150},
        {"a keyboard at 100 while the password is typed", [] { keyboardTo(100); }, 150},
        {"the password's return key moves on to the captcha", returnKey, 100},
        {"a keyboard at 300, below the captcha and above 480", [] { keyboardTo(300); }, 100},
        {"a keyboard at 480", [] { keyboardTo(480); }, rest},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        settle();
        EXPECT_EQ(captchaBottom(screen), step.captchaBottom);
    }
    EXPECT_TRUE(screen->captchaField()->isFirstResponder());
}

} // namespace
