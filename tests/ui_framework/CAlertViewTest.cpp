// The input alert: its card, the length limit, the callbacks by button and the keyboard.
#include "UiFrameworkTest.h"

#include "ui_framework/alert/CAlertView.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "testsupport/Wait.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class RecordingDelegate : public CAlertViewDelegate {
public:
    void alertCallBack(QVariantMap& result) override
    {
        calls << result;
        if (keepOpen)
            result.insert(QStringLiteral("bIsDismiss"), 1);
    }
    QList<QVariantMap> calls;
    bool keepOpen = false;
};

class CAlertViewTest : public uiframeworktest::UiFrameworkTest {
protected:
    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        uikittest::drawPhoneKeyboard();
    }

    // The alert as shown in the window; it belongs to the window.
    QPointer<CAlertView> showAlert(const QString& label, const QString& value)
    {
        auto* alert = new CAlertView(QStringLiteral("新建分组"), label, value);
        alert->setDelegate(&delegate);
        alert->setViewTag(7);
        alert->showWithBecomeFirstResponder(false);
        return alert;
    }
    static UIButton* button(CAlertView* alert, const QString& title)
    {
        for (UIButton* candidate : uikittest::subviewsOfType<UIButton>(alert)) {
            if (candidate->currentTitle() == title)
                return candidate;
        }
        return nullptr;
    }
    static bool shown(const QPointer<CAlertView>& alert) { return alert && alert->superview(); }

    RecordingDelegate delegate;
};

TEST_F(CAlertViewTest, TheCardMakesRoomForTheOptionalLabel)
{
    struct Case {
        QString label;
        double cardHeight;
        double inputY;
    };
    for (const Case& c : {Case{QString(), 155, 60}, Case{QStringLiteral("请输入分组名称"), 190, 95}}) {
        QPointer<CAlertView> alert = showAlert(c.label, QString());
        EXPECT_DOUBLE_EQ(alert->bkgView()->frame().height(), c.cardHeight);
        EXPECT_DOUBLE_EQ(alert->bkgView()->frame().width(), 280);
        EXPECT_DOUBLE_EQ(alert->bkgView()->frame().x(), 20);
        EXPECT_DOUBLE_EQ(alert->txtInput()->frame().y(), c.inputY);
        EXPECT_TRUE(button(alert, QStringLiteral("取消")));
        EXPECT_TRUE(button(alert, QStringLiteral("确定")));
        alert->dismissAlertView();
    }
}

TEST_F(CAlertViewTest, TheLimitRefusesLongerTextsWithAMessageAndNoCallback)
{
    struct Case {
        quint64 limit;
        int length;
        bool accepted;
    };
    for (const Case& c : {Case{0, 200, true}, Case{18, 18, true}, Case{18, 19, false}}) {
        delegate.calls.clear();
        QPointer<CAlertView> alert = showAlert(QString(), QString(c.length, u'字'));
        alert->setLimitedCount(c.limit);
        button(alert, QStringLiteral("确定"))->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
        EXPECT_FALSE(shown(alert)) << "closed either way";
        EXPECT_EQ(delegate.calls.size(), c.accepted ? 1 : 0);
        if (!c.accepted) {
            HUDPanelView* hud = ProgressHUDEx::findHud();
            EXPECT_EQ(hud->labelText(), QStringLiteral("输入内容不能超过18个字"));
            EXPECT_FALSE(hud->isHidden());
        }
    }
}

TEST_F(CAlertViewTest, TheButtonsReportTheirIndexTheTextAndTheTag)
{
    QPointer<CAlertView> alert = showAlert(QString(), QStringLiteral("同学"));
    button(alert, QStringLiteral("取消"))->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    ASSERT_EQ(delegate.calls.size(), 1);
    EXPECT_EQ(delegate.calls[0],
              (QVariantMap{{QStringLiteral("tag"), 7}, {QStringLiteral("clickIndex"), 1}, {QStringLiteral("strMsg"), QStringLiteral("同学")}}));
    EXPECT_FALSE(shown(alert));

    alert = showAlert(QString(), QStringLiteral("室友"));
    button(alert, QStringLiteral("确定"))->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    ASSERT_EQ(delegate.calls.size(), 2);
    EXPECT_EQ(delegate.calls[1].value(QStringLiteral("clickIndex")), 0);
    EXPECT_EQ(delegate.calls[1].value(QStringLiteral("bIsDismiss")), 0);
    EXPECT_EQ(delegate.calls[1].value(QStringLiteral("strMsg")), QStringLiteral("室友"));
}

TEST_F(CAlertViewTest, ADelegateCanKeepTheAlertOpen)
{
    delegate.keepOpen = true;
    QPointer<CAlertView> alert = showAlert(QString(), QStringLiteral("班级"));
    UIButton* confirm = button(alert, QStringLiteral("确定"));
    confirm->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_TRUE(shown(alert));
    confirm->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_EQ(delegate.calls.size(), 2);
    EXPECT_TRUE(shown(alert));
}

TEST_F(CAlertViewTest, ATapOnTheBackdropEndsEditingButKeepsTheAlert)
{
    auto* alert = new CAlertView(QStringLiteral("新建分组"), QString(), QString());
    QPointer<CAlertView> guard(alert);
    alert->show();
    advance(400ms);
    ASSERT_TRUE(alert->txtInput()->isFirstResponder()) << "focused 0.3 s after showing";
    advance(500ms); // the keyboard comes up
    const double raised = alert->bkgView()->frame().y();
    uikittest::tap(QPointF(160, 20));
    advance(500ms);
    EXPECT_FALSE(alert->txtInput()->isFirstResponder());
    EXPECT_TRUE(shown(guard));
    EXPECT_GT(alert->bkgView()->frame().y(), raised) << "the card goes back down with the keyboard";
    EXPECT_DOUBLE_EQ(alert->bkgView()->frame().y(), (568 - 155 - 20) / 2.0 + 20);
}

} // namespace
