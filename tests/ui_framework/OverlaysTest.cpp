// The message overlay, the loading panel, the queue of toasts and the icon toasts, on the
// virtual clock.
#include "UiFrameworkTest.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/NotifyHUDExt.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"

#include "testsupport/Wait.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <thread>

using namespace std::chrono_literals;

namespace {

class OverlaysTest : public uiframeworktest::UiFrameworkTest {
protected:
    QList<HUDPanelView*> panelsInWindow() const { return uikittest::subviewsOfType<HUDPanelView>(window.get()); }
    static bool onScreen(const UIView* view) { return view && !view->isHidden() && view->alpha() > 0.99; }
};

TEST_F(OverlaysTest, TheMessageOverlayIsOnePanelReusedAndHiddenAfterItsDelay)
{
    ProgressHUDEx::instance().showMsg(QStringLiteral("删除成功"), 1.5);
    HUDPanelView* hud = ProgressHUDEx::findHud();
    ASSERT_TRUE(hud);
    ProgressHUDEx::instance().showMsg(QStringLiteral("请求超时"), 1.5);
    EXPECT_EQ(panelsInWindow().size(), 1);
    EXPECT_EQ(hud->labelText(), QStringLiteral("请求超时"));
    advance(1400ms);
    EXPECT_TRUE(onScreen(hud));
    advance(500ms);
    EXPECT_TRUE(hud->isHidden()) << "hidden after 1.5 s and the fade";
    EXPECT_EQ(hud->superview(), window.get()) << "kept for the next message";

    ProgressHUDEx::instance().showMsg(QStringLiteral("加载中"), 0);
    advance(10s);
    EXPECT_TRUE(onScreen(hud)) << "a delay of 0 leaves it up";

    ProgressHUDEx::instance().showDetailMsg(QStringLiteral("服务器错误"), 0.5);
    EXPECT_TRUE(hud->labelText().isEmpty());
    EXPECT_EQ(hud->detailsLabel()->font().pointSizeF(), UIFont::boldSystemFontOfSize(14).pointSizeF());
    EXPECT_TRUE(hud->detailsLabel()->font().bold());
}

TEST_F(OverlaysTest, TheMessageOverlayReusesALoadingPanelAddedFirst)
{
    ProgressHUDExtOverlay& overlay = ProgressHUDExtOverlay::instance();
    overlay.showWithLabel(true, QStringLiteral("正在加载"), QString());
    EXPECT_EQ(ProgressHUDEx::findHud(), overlay.loadingView());
}

TEST_F(OverlaysTest, TheLoadingPanelHidesOnlyWhenShown)
{
    ProgressHUDExtOverlay& overlay = ProgressHUDExtOverlay::instance();
    overlay.hide(true);
    EXPECT_TRUE(panelsInWindow().isEmpty()) << "hiding a panel never shown makes none";

    overlay.showWithLabel(true, QStringLiteral("正在提交"), QStringLiteral("请稍候"));
    HUDPanelView* panel = overlay.loadingView();
    advance(400ms);
    EXPECT_TRUE(onScreen(panel));
    overlay.show(true); // no texts given: the present ones stay
    EXPECT_EQ(panel->labelText(), QStringLiteral("正在提交"));
    overlay.hide(true, 1.0);
    EXPECT_TRUE(overlay.isLoadingShown()) << "a delayed hide still counts it as shown";
    advance(1500ms);
    EXPECT_TRUE(panel->isHidden());
    overlay.hide(true);
    EXPECT_FALSE(overlay.isLoadingShown());
}

TEST_F(OverlaysTest, QueuedToastsPlayOneAfterAnotherForTwoSecondsWithAGap)
{
    ProgressHUDExtOverlay& overlay = ProgressHUDExtOverlay::instance();
    ASSERT_EQ(&ProgressHUDExt::instance(), &overlay) << "the real toast is registered";
    std::thread worker([] {
        for (const QString& text : {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QString()})
            ProgressHUDExt::instance().show(true, text);
    });
    worker.join();
    ASSERT_TRUE(testsupport::waitUntil([&] { return overlay.queuedToastCount() == 3; }));

    // (time from the first toast, the text on screen; empty for none)
    struct Moment {
        std::chrono::milliseconds at;
        QString shown;
    };
    const Moment moments[] = {{1900ms, QStringLiteral("一")}, {2250ms, QString()}, {2700ms, QStringLiteral("二")},
                              {4500ms, QString()},           {5000ms, QStringLiteral("三")}, {6950ms, QString()}};
    std::chrono::milliseconds now(0);
    for (const Moment& m : moments) {
        advance(m.at - now);
        now = m.at;
        QString shown;
        for (HUDPanelView* panel : panelsInWindow()) {
            if (onScreen(panel))
                shown = panel->labelText();
        }
        EXPECT_EQ(shown, m.shown) << "at " << m.at.count() << " ms";
    }
    EXPECT_EQ(overlay.queuedToastCount(), 0);
    EXPECT_TRUE(testsupport::waitUntil([&] { return panelsInWindow().isEmpty(); })) << "toasts leave when done";
}

TEST_F(OverlaysTest, TextToastsSitBelowTheCentreAndLetTouchesThrough)
{
    ProgressHUDExtOverlay& overlay = ProgressHUDExtOverlay::instance();
    ProgressHUDExt::instance().show(true, QStringLiteral("已复制"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return overlay.shownToast(); }));
    HUDPanelView* toast = overlay.shownToast();
    toast->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(toast->yOffset(), 200) << "the 640 by 1136 screen";
    EXPECT_DOUBLE_EQ(toast->margin(), 10);
    EXPECT_FALSE(toast->isUserInteractionEnabled());
    EXPECT_NEAR(toast->panel()->frame().center().y(), 284 + 200, 1);
}

// The standard fade of a toast, in steps on the clock.
TEST_F(OverlaysTest, AnErrorToastFadesInStepsAndRemovesItselfAtTwoSeconds)
{
    NotifyHUD::presentErrorNotify(QStringLiteral("发送失败"));
    const QList<NotifyHUD*> toasts = uikittest::subviewsOfType<NotifyHUD>(window.get());
    ASSERT_EQ(toasts.size(), 1);
    QPointer<NotifyHUD> toast = toasts.first();
    EXPECT_DOUBLE_EQ(toast->backgroundView()->frame().width(), 130);
    EXPECT_DOUBLE_EQ(toast->frame().height(), 100);
    EXPECT_EQ(toast->center(), QPointF(160, 284 - 20));
    EXPECT_FALSE(toast->imageView()->image().isNull()) << "the cross";

    struct Moment {
        std::chrono::milliseconds at;
        double opacity;
    };
    const Moment moments[] = {{150ms, 0}, {450ms, 0.495}, {550ms, 0.75}, {1650ms, 0.75}, {1850ms, 0.495}, {1950ms, 0.2475}};
    std::chrono::milliseconds now(0);
    for (const Moment& m : moments) {
        clock->advance(m.at - now);
        now = m.at;
        ASSERT_TRUE(toast);
        EXPECT_DOUBLE_EQ(toast->currentOpacity(), m.opacity) << "at " << m.at.count() << " ms";
        EXPECT_EQ(toast->textLabel()->alpha(), m.opacity > 0 ? 1 : 0);
    }
    clock->advance(100ms);
    EXPECT_TRUE(uikittest::subviewsOfType<NotifyHUD>(window.get()).isEmpty());
}

// The alert window is made by the first alert and stays, hidden, after the last: a toast shown
// while an alert closes, or afterwards, is in the window the user sees, not in that one.
TEST_F(OverlaysTest, AToastWhileOrAfterAnAlertShowsInTheVisibleWindow)
{
    for (const bool whileTheAlertShows : {true, false}) {
        SCOPED_TRACE(whileTheAlertShows ? "shown while the alert shows" : "shown after the alert has gone");
        auto* alert = new UIAlertView(QStringLiteral("提示"), QStringLiteral("钥匙串不可用"), nullptr, QStringLiteral("确定"));
        alert->show();
        clock->advance(1s);
        ASSERT_EQ(uikittest::shownAlerts().size(), 1);
        const auto showToasts = [] {
            NotifyHUD::presentHintNotify(QStringLiteral("请你先设置你的宣言"));
            NotifyHUDExt::presentNotifyWithDuration(2.5, UIImage(), QStringLiteral("提示"), QStringLiteral("已保存"),
                                                    std::nullopt, nullptr);
        };
        if (whileTheAlertShows)
            showToasts();
        uikittest::pressAlertButton(uikittest::shownAlerts().first(), QStringLiteral("确定"));
        clock->advance(1s);
        ASSERT_TRUE(uikittest::shownAlerts().isEmpty());
        if (!whileTheAlertShows)
            showToasts();

        QStringList shown;
        for (NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(window.get()))
            shown << toast->text();
        EXPECT_TRUE(shown.contains(QStringLiteral("请你先设置你的宣言"))) << shown.join(u' ').toStdString();
        EXPECT_EQ(uikittest::subviewsOfType<NotifyHUDExt>(window.get()).size(), 1);
        EXPECT_EQ(UIApplication::sharedApplication()->windows(), QList<UIWindow*>{window.get()});
        clock->advance(5s);
    }
}

// A toast lies over the middle of the window, where forms keep their buttons: a tap on it goes to
// the button beneath.
TEST_F(OverlaysTest, ATapOnAToastReachesTheButtonBeneath)
{
    auto* button = new UIButton(UIButtonType::Custom);
    button->setFrame(QRectF(20, 180, 280, 160));
    int taps = 0;
    button->addAction(UIControlEvent::TouchUpInside, [&](UIControl*, UIEvent*) { ++taps; });
    window->addSubview(button);
    NotifyHUD::presentHintNotify(QStringLiteral("请你先设置你的宣言"));
    NotifyHUDExt::presentNotifyWithDuration(2.5, UIImage(), QStringLiteral("提示"), QStringLiteral("已保存"), std::nullopt, nullptr);
    const QList<NotifyHUDExt*> toasts = uikittest::subviewsOfType<NotifyHUDExt>(window.get());
    ASSERT_EQ(toasts.size(), 1);
    uikittest::tap(toasts.first()->convertPointToView(toasts.first()->bounds().center(), nullptr));
    EXPECT_EQ(taps, 1);
    clock->advance(5s);
}

TEST_F(OverlaysTest, TheSquareFitsItsTextAndWidth)
{
    NotifyHUD* plain = NotifyHUD::createNotifyWithImage(UIImage(), QStringLiteral("提示"), std::nullopt, window.get());
    EXPECT_DOUBLE_EQ(plain->textLabel()->frame().y(), 6) << "no icon: the text starts 6 points down";

    NotifyHUD* wide = NotifyHUD::createNotifyWithImage(UIImage::imageNamed(QStringLiteral("qx_nhud_lightBulb.png")),
                                                       QStringLiteral("提示"), 240.0, window.get());
    EXPECT_DOUBLE_EQ(wide->backgroundView()->frame().width(), 240);

    NotifyHUD* longText = NotifyHUD::createNotifyWithImage(
        UIImage::imageNamed(QStringLiteral("qx_nhud_Checkmark.png")),
        QStringLiteral("这是一条很长的提示文字，需要换行才能放下"), std::nullopt, window.get());
    longText->layoutIfNeeded();
    EXPECT_LE(longText->textLabel()->frame().width(), 130);
    EXPECT_GT(longText->textLabel()->frame().height(), longText->textLabel()->font().pointSizeF() * 2);
    EXPECT_DOUBLE_EQ(longText->backgroundView()->frame().height(), longText->textLabel()->frame().bottom() + 10);
    EXPECT_DOUBLE_EQ(longText->frame().height(), 100);
}

TEST_F(OverlaysTest, ATitledToastFadesInStaysAndFadesOut)
{
    NotifyHUDExt::presentNotifyWithDuration(2.5, UIImage::imageNamed(QStringLiteral("qx_nhud_Checkmark.png")),
                                            QStringLiteral("送花成功"), QStringLiteral("经验 +5"), 200.0, window.get());
    const QList<NotifyHUDExt*> toasts = uikittest::subviewsOfType<NotifyHUDExt>(window.get());
    ASSERT_EQ(toasts.size(), 1);
    QPointer<NotifyHUDExt> toast = toasts.first();
    EXPECT_TRUE(toast->isAnimating());
    advance(600ms);
    toast->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(toast->currentOpacity(), 0.75);
    EXPECT_EQ(toast->titleLabel()->alpha(), 1);
    EXPECT_DOUBLE_EQ(toast->imageView()->frame().y(), 60);
    advance(2500ms);
    ASSERT_TRUE(toast);
    advance(600ms);
    ASSERT_TRUE(toast);
    EXPECT_FALSE(toast->superview()) << "removed after fading out";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(toast) << "and deleted";
}

} // namespace
