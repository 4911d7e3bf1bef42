#include "UIKitTestSupport.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UITextField.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace uikittest;

namespace {

struct AlertRecorder : UIAlertViewDelegate, UIActionSheetDelegate {
    QStringList calls;
    bool enableFirstOther = true;
    void clickedButtonAtIndex(UIAlertView*, int i) override { calls << QStringLiteral("clicked %1").arg(i); }
    using UIActionSheetDelegate::willDismissWithButtonIndex; // the sheet's stays the default
    void willDismissWithButtonIndex(UIAlertView*, int i) override { calls << QStringLiteral("willDismiss %1").arg(i); }
    void didDismissWithButtonIndex(UIAlertView*, int i) override { calls << QStringLiteral("didDismiss %1").arg(i); }
    void didPresentAlertView(UIAlertView*) override { calls << QStringLiteral("didPresent"); }
    bool alertViewShouldEnableFirstOtherButton(UIAlertView* alert) override
    {
        return enableFirstOther && !alert->textFieldAtIndex(0)->text().isEmpty();
    }
    void clickedButtonAtIndex(UIActionSheet*, int i) override { calls << QStringLiteral("sheet clicked %1").arg(i); }
    void didDismissWithButtonIndex(UIActionSheet*, int i) override { calls << QStringLiteral("sheet didDismiss %1").arg(i); }
};

class AlertTest : public UIKitTest {
protected:
    // The keyboard and the animation driver live for the process, and what they animate runs
    // on this case's clock. Left mid-way (a closing alert's keyboard still sliding down over
    // the screen's bottom), their frame timer would wait on a clock the next case no longer
    // moves. So the case's animations run out, and the alerts it dismissed go, as the main
    // queue's next turn would delete them, while this clock is still the shared one.
    void TearDown() override
    {
        advance(std::chrono::seconds(1));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UIKitTest::TearDown();
    }

    // The centre of the alert's button titled `title`, in screen points.
    QPointF buttonCenter(UIView* root, const QString& title)
    {
        for (UIButton* b : subviewsOfType<UIButton>(root)) {
            if (b->currentTitle() == title && !b->isHidden())
                return b->convertPointToView(b->bounds().center(), nullptr) + b->window()->frame().topLeft();
        }
        ADD_FAILURE() << "no button " << title.toStdString();
        return {};
    }
    AlertRecorder recorder;
};

TEST_F(AlertTest, ButtonsAreIndexedCancelFirstAndReportThroughTheDelegate)
{
    auto* alert = new UIAlertView(QStringLiteral("提示"), QStringLiteral("确定删除吗？"), &recorder, QStringLiteral("取消"),
                                  {QStringLiteral("删除"), QStringLiteral("稍后")});
    EXPECT_EQ(alert->numberOfButtons(), 3);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(2), QStringLiteral("稍后"));
    alert->show();
    advance(std::chrono::milliseconds(250));
    EXPECT_TRUE(UIApplication::sharedApplication()->keyWindow()->isAlertOverlay());
    tap(buttonCenter(alert, QStringLiteral("稍后")));
    advance(std::chrono::milliseconds(250));
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("didPresent"), QStringLiteral("clicked 2"), QStringLiteral("willDismiss 2"),
                                           QStringLiteral("didDismiss 2")}));
    EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), window.get());
}

TEST_F(AlertTest, ADelegateThatGoesBeforeItsAlertIsToldNothingMore)
{
    auto screen = std::make_unique<AlertRecorder>();
    // One alert the delegate outlives: never shown, deleted by its caller.
    delete new UIAlertView(QStringLiteral("一"), QString(), screen.get(), QStringLiteral("好"));
    auto* alert = new UIAlertView(QStringLiteral("提示"), QStringLiteral("移入黑名单？"), screen.get(), QStringLiteral("取消"),
                                  {QStringLiteral("确定")});
    alert->show();
    advance(std::chrono::milliseconds(250));
    tap(buttonCenter(alert, QStringLiteral("确定")));
    const QStringList heardBeforeGoing = screen->calls;
    // The screen goes while its alert is still sliding away; the alert finishes without it.
    screen.reset();
    EXPECT_EQ(alert->delegate(), nullptr);
    advance(std::chrono::milliseconds(250));
    EXPECT_EQ(heardBeforeGoing.first(), QStringLiteral("didPresent"));
    EXPECT_TRUE(heardBeforeGoing.contains(QStringLiteral("clicked 1")));
    EXPECT_FALSE(heardBeforeGoing.contains(QStringLiteral("didDismiss 1")));
    EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), window.get());
}

TEST_F(AlertTest, TwoButtonsSitSideBySideWithCancelOnTheLeft)
{
    auto* alert = new UIAlertView(QStringLiteral("标题"), QString(), &recorder, QStringLiteral("否"), {QStringLiteral("是")});
    alert->show();
    advance(std::chrono::milliseconds(250));
    const QPointF no = buttonCenter(alert, QStringLiteral("否"));
    const QPointF yes = buttonCenter(alert, QStringLiteral("是"));
    EXPECT_LT(no.x(), yes.x());
    EXPECT_EQ(no.y(), yes.y());
    // Programmatic dismissal sends no press callback.
    alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    EXPECT_FALSE(recorder.calls.contains(QStringLiteral("clicked 0")));
    EXPECT_TRUE(recorder.calls.contains(QStringLiteral("didDismiss 0")));
}

TEST_F(AlertTest, NewerAlertsCoverOlderOnesUntilDismissed)
{
    auto* first = new UIAlertView(QStringLiteral("一"), QString(), nullptr, QStringLiteral("好"));
    auto* second = new UIAlertView(QStringLiteral("二"), QString(), nullptr, QStringLiteral("好"));
    QPointer<UIAlertView> firstGuard(first), secondGuard(second);
    first->show();
    second->show();
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isHidden());
    EXPECT_FALSE(second->isHidden());
    second->dismissWithClickedButtonIndex(0, false);
    EXPECT_FALSE(first->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(secondGuard.isNull()) << "a dismissed alert goes away";
    first->dismissWithClickedButtonIndex(0, false);
}

TEST_F(AlertTest, TextInputStyleFocusesTheFieldAndGatesTheFirstOtherButton)
{
    auto* alert = new UIAlertView(QStringLiteral("登录"), QString(), &recorder, QStringLiteral("取消"), {QStringLiteral("确定")});
    alert->setAlertViewStyle(UIAlertViewStyle::LoginAndPasswordInput);
    alert->show();
    ASSERT_NE(alert->textFieldAtIndex(0), nullptr);
    EXPECT_TRUE(alert->textFieldAtIndex(0)->isFirstResponder());
    EXPECT_TRUE(alert->textFieldAtIndex(1)->isSecureTextEntry());
    EXPECT_EQ(alert->textFieldAtIndex(2), nullptr);
    UIButton* ok = nullptr;
    for (UIButton* b : subviewsOfType<UIButton>(alert)) {
        if (b->currentTitle() == QStringLiteral("确定"))
            ok = b;
    }
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isEnabled());
    alert->textFieldAtIndex(0)->setText(QStringLiteral("user"));
    alert->textFieldAtIndex(0)->sendActionsForControlEvents(UIControlEvent::EditingChanged);
    EXPECT_TRUE(ok->isEnabled());
    alert->dismissWithClickedButtonIndex(0, false);
}

TEST_F(AlertTest, ActionSheetOrdersDestructiveOthersCancelAndOutsideTapCancels)
{
    auto* sheet = new UIActionSheet(QStringLiteral("选择照片"), &recorder, QStringLiteral("取消"), QStringLiteral("删除"),
                                    {QStringLiteral("拍照"), QStringLiteral("从相册选择")});
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    sheet->showInView(window.get());
    advance(std::chrono::milliseconds(350));
    EXPECT_GT(sheet->panelFrame().top(), 568 / 2);
    EXPECT_NEAR(sheet->panelFrame().bottom(), 560, 1);
    tap(buttonCenter(sheet, QStringLiteral("拍照")));
    advance(std::chrono::milliseconds(350));
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("sheet clicked 1"), QStringLiteral("sheet didDismiss 1")}));
    recorder.calls.clear();
    auto* again = new UIActionSheet(QString(), &recorder, QStringLiteral("取消"), QString(), {QStringLiteral("分享")});
    again->showInView(window.get());
    advance(std::chrono::milliseconds(350));
    tap({160, 100});
    advance(std::chrono::milliseconds(350));
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("sheet clicked 1"), QStringLiteral("sheet didDismiss 1")}));
}

TEST_F(AlertTest, ActionSheetMovesItsDestructiveStyleToAnotherButton)
{
    auto* sheet = new UIActionSheet(QString(), &recorder, QStringLiteral("取消"), QStringLiteral("回复"), {QStringLiteral("复制")});
    sheet->setDestructiveButtonIndex(2);
    EXPECT_EQ(sheet->destructiveButtonIndex(), 2);
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 0) << "the first button is an ordinary one now";
    sheet->showInView(window.get());
    advance(std::chrono::milliseconds(350));
    QColor cancelColour;
    QColor replyColour;
    for (UIButton* b : subviewsOfType<UIButton>(sheet)) {
        if (b->currentTitle() == QStringLiteral("取消"))
            cancelColour = b->titleColorForState(UIControlStateFlag::Normal);
        if (b->currentTitle() == QStringLiteral("回复"))
            replyColour = b->titleColorForState(UIControlStateFlag::Normal);
    }
    EXPECT_EQ(cancelColour, QColor(255, 59, 48)) << "the destructive red";
    EXPECT_NE(replyColour, QColor(255, 59, 48));
    sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
}

} // namespace
