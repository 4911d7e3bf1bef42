// Yes/no and confirm alerts: callbacks by button index, self-holding, and requests from
// worker threads shown on the main thread.
#include "UiFrameworkTest.h"

#include "ui_framework/alert/SimpleAlertController.h"

#include "testsupport/Wait.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"

#include <thread>

namespace {

using uiframeworktest::UiFrameworkTest;

QList<UIAlertView*> shownAlerts()
{
    QList<UIAlertView*> alerts;
    for (UIWindow* window : UIApplication::sharedApplication()->allWindows()) {
        for (UIAlertView* alert : uikittest::subviewsOfType<UIAlertView>(window)) {
            if (alert->isVisible())
                alerts << alert;
        }
    }
    return alerts;
}

void pressButton(UIAlertView* alert, const QString& title)
{
    for (UIButton* button : uikittest::subviewsOfType<UIButton>(alert)) {
        if (button->currentTitle() == title) {
            button->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
            return;
        }
    }
    ADD_FAILURE() << "no button " << title.toStdString();
}

class SimpleAlertControllerTest : public UiFrameworkTest {
protected:
    QStringList answers;
    SimpleAlertController::Event record(const QString& which)
    {
        return [this, which](const QVariant& param) { answers << which + u' ' + param.toString(); };
    }
};

TEST_F(SimpleAlertControllerTest, YesOrNoRunsTheBlockOfThePressedButtonWithTheParameter)
{
    struct Case {
        QString pressed;
        QString expected;
    };
    const Case cases[] = {{QStringLiteral("是"), QStringLiteral("yes 记录1")}, {QStringLiteral("否"), QStringLiteral("no 记录1")}};
    for (const Case& c : cases) {
        answers.clear();
        std::weak_ptr<SimpleAlertController> watch;
        {
            auto controller = SimpleAlertController::create();
            watch = controller;
            controller->openUserYesOrNoChoiceAlert(QStringLiteral("删除"), QStringLiteral("确定删除吗？"), QStringLiteral("是"),
                                                   QStringLiteral("否"), QStringLiteral("记录1"), record(QStringLiteral("yes")),
                                                   record(QStringLiteral("no")));
            // A second request while one is open changes nothing.
            controller->openUserYesOrNoChoiceAlert(QStringLiteral("另一个"), QString(), QStringLiteral("好"), QStringLiteral("不"),
                                                   QStringLiteral("记录2"), record(QStringLiteral("other")), {});
            EXPECT_TRUE(controller->alreadyOpenUserYesOrNoChoiceAlert());
        }
        ASSERT_EQ(shownAlerts().size(), 1);
        EXPECT_FALSE(watch.expired()) << "the open alert holds its controller";
        pressButton(shownAlerts().first(), c.pressed);
        EXPECT_EQ(answers, QStringList{c.expected});
        // The main queue turns while the alert fades out, and the alert tells its delegate when
        // it has gone: the controller must still be there then.
        EXPECT_FALSE(watch.expired()) << "held while the alert fades out";
        EXPECT_TRUE(waitAdvancing([&] { return shownAlerts().isEmpty() && watch.expired(); })) << "released once it has gone";
    }
}

TEST_F(SimpleAlertControllerTest, AYesOrNoAskedOffTheMainThreadIsShownOnIt)
{
    auto controller = SimpleAlertController::create();
    std::thread worker([&] {
        controller->openUserYesOrNoChoiceAlert(QStringLiteral("标题"), QStringLiteral("内容"), QStringLiteral("是"),
                                               QStringLiteral("否"), QStringLiteral("p"), record(QStringLiteral("yes")), {});
    });
    worker.join();
    ASSERT_TRUE(testsupport::waitUntil([] { return shownAlerts().size() == 1; }));
    pressButton(shownAlerts().first(), QStringLiteral("是"));
    EXPECT_EQ(answers, QStringList{QStringLiteral("yes p")});
    advance(std::chrono::milliseconds(500));
    EXPECT_TRUE(shownAlerts().isEmpty());
}

TEST_F(SimpleAlertControllerTest, ConfirmFromAWorkerDoesNotWaitAndReplaceClosesTheOpenOnes)
{
    auto controller = SimpleAlertController::create();
    controller->openUserConfirmAlert(QStringLiteral("一"), QString(), QStringLiteral("好"), false);
    controller->openUserConfirmAlert(QStringLiteral("二"), QString(), QStringLiteral("好"), false);
    QStringList titles;
    for (UIAlertView* alert : shownAlerts())
        titles << alert->title();
    ASSERT_EQ(titles, (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
    // The worker returns before the main thread has run anything.
    std::thread worker([&] { controller->openUserConfirmAlert(QStringLiteral("三"), QString(), QStringLiteral("好"), true); });
    worker.join();
    ASSERT_TRUE(testsupport::waitUntil([] {
        const QList<UIAlertView*> alerts = shownAlerts();
        return alerts.size() == 1 && alerts.first()->title() == QStringLiteral("三");
    }));
    // Its button only closes it, and with it goes the controller's last hold.
    std::weak_ptr<SimpleAlertController> watch = controller;
    controller.reset();
    pressButton(shownAlerts().first(), QStringLiteral("好"));
    EXPECT_TRUE(waitAdvancing([&] { return watch.expired(); })) << "released once the alert has faded out";
}

} // namespace
