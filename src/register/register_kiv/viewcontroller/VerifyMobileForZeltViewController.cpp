#include "register/register_kiv/viewcontroller/VerifyMobileForZeltViewController.h"

#include "register/register_kiv/net/VerifyKivIdentify.h"
#include "register/register_kiv/viewcontroller/InputTextField.h"
#include "register/register_kiv/viewcontroller/RegisterScreenParts.h"

#include "ui_framework/alert/SimpleAlertController.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/DispatchQueue.h"
#include "platform/Format.h"

#include <QPointer>

void VerifyMobileForZeltViewController::viewDidLoad()
{
    UserModuleViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(230, 230, 230));
}

void VerifyMobileForZeltViewController::initNavigationHeader()
{
    UserModuleViewController::initNavigationHeader();
    navigationHeader()->setupTitle(QStringLiteral("绑定手机"));
    QPointer<VerifyMobileForZeltViewController> self(this);
    m_doneButton = register_screen::addHeaderTextButton(this, QStringLiteral("完成"), [self] {
        if (self)
            self->onSubmit();
    });
}

void VerifyMobileForZeltViewController::initContentView()
{
    UserModuleViewController::initContentView();
    const double width = gScreenWidth - 20;
    m_verifyCodeTextField = new InputTextField(QRectF(10, gNavigationHeaderHeight + 20, width, 40));
    m_verifyCodeTextField->setFont(UIFont::systemFontOfSize(16));
    m_verifyCodeTextField->setPlaceholder(QStringLiteral("请输入验证码"));
    m_verifyCodeTextField->setKeyboardType(UIKeyboardType::NumberPad);
    view()->addSubview(m_verifyCodeTextField);
    m_verifyCodeTextField->becomeFirstResponder();

    m_tipLabel = new UILabel(QRectF(10, gNavigationHeaderHeight + 70, width, 15));
    m_tipLabel->setBackgroundColor(Qt::transparent);
    m_tipLabel->setTextColor(register_screen::kHintGrey);
    m_tipLabel->setFont(UIFont::systemFontOfSize(14));
    m_tipLabel->setNumberOfLines(0);
    view()->addSubview(m_tipLabel);
    showCount();

    m_resendBtn = new UIButton(UIButtonType::Custom, QRectF(10, gNavigationHeaderHeight + 70, 98, 15));
    m_resendBtn->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_resendBtn->setTitle(QStringLiteral("重新发送验证码"), UIControlStateFlag::Normal);
    m_resendBtn->setTitleColor(register_screen::kHintGrey, UIControlStateFlag::Normal);
    auto* underline = new UIView(QRectF(0, 14, 98, 1));
    underline->setBackgroundColor(register_screen::kHintGrey);
    m_resendBtn->addSubview(underline);
    m_resendBtn->setHidden(true);
    QPointer<VerifyMobileForZeltViewController> self(this);
    m_resendBtn->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (self)
            self->resendVerifyCode();
    });
    view()->addSubview(m_resendBtn);
}

void VerifyMobileForZeltViewController::viewDidAppear(bool animated)
{
    UserModuleViewController::viewDidAppear(animated);
    beginTimer();
}

void VerifyMobileForZeltViewController::viewDidDisappear(bool animated)
{
    m_countdownTimer.stop();
    UserModuleViewController::viewDidDisappear(animated);
}

void VerifyMobileForZeltViewController::touchesEnded(const QList<UITouch*>& touches, UIEvent* event)
{
    m_verifyCodeTextField->resignFirstResponder();
    UserModuleViewController::touchesEnded(touches, event);
}

void VerifyMobileForZeltViewController::showCount()
{
    m_tipLabel->setText(platform::format(u"已发送短信验证码，接收短信大约需要%d秒钟", m_timeCount));
}

void VerifyMobileForZeltViewController::beginTimer()
{
    m_timeCount = kCountdownSeconds;
    showCount();
    m_resendBtn->setHidden(true);
    m_tipLabel->setHidden(false);
    QPointer<VerifyMobileForZeltViewController> self(this);
    m_countdownTimer.start(platform::DispatchQueue::main(), std::chrono::seconds(1), true, [self] {
        if (self)
            self->timerFlow();
    });
}

void VerifyMobileForZeltViewController::timerFlow()
{
    if (m_timeCount-- > 0) {
        showCount();
        return;
    }
    m_countdownTimer.stop();
    m_tipLabel->setHidden(true);
    m_resendBtn->setHidden(false);
}

void VerifyMobileForZeltViewController::resendVerifyCode()
{
    m_resendBtn->setEnabled(false);
    m_loadingView.show(view(), QStringLiteral("正在发送验证短信"));
    QPointer<VerifyMobileForZeltViewController> self(this);
    VerifyKivIdentify::sendcodeWithPhoneNumber(
        m_phoneNumber, [self](const HTTPRequestOperation::Ptr&, const QString& message, bool success, const QVariant&) {
            if (!self)
                return;
            self->m_resendBtn->setEnabled(true);
            self->m_loadingView.hide(false);
            if (!success) {
                NotifyHUD::presentErrorNotify(message);
                return;
            }
            NotifyHUD::presentCorrectNotify(message);
            self->beginTimer();
        });
}

void VerifyMobileForZeltViewController::onSubmit()
{
    m_verifyCodeTextField->resignFirstResponder();
    const QString code = m_verifyCodeTextField->text();
    if (code.isEmpty()) {
        if (m_bindCancel)
            m_bindCancel(this);
        return;
    }
    m_doneButton->setEnabled(false);
    m_loadingView.show(view(), QStringLiteral("正在绑定"));
    QPointer<VerifyMobileForZeltViewController> self(this);
    VerifyKivIdentify::bindPhoneWithUid(
        m_uid, m_phoneNumber, code,
        [self](const HTTPRequestOperation::Ptr&, const QString& message, bool success, const QVariant&) {
            if (self)
                self->bindAnswered(success, message);
        });
}

void VerifyMobileForZeltViewController::bindAnswered(bool success, const QString& message)
{
    m_doneButton->setEnabled(true);
    m_loadingView.hide(false);
    if (success && m_bindSuccess) {
        NotifyHUD::presentCorrectNotify(message);
        m_bindSuccess(this);
        return;
    }
    QPointer<VerifyMobileForZeltViewController> self(this);
    SimpleAlertController::create()->openUserYesOrNoChoiceAlert(
        QStringLiteral("验证"), message, QStringLiteral("重新输入"), QStringLiteral("放弃验证"), QVariant(),
        [self](const QVariant&) {
            if (!self)
                return;
            self->m_verifyCodeTextField->setText(QString());
            self->m_verifyCodeTextField->becomeFirstResponder();
        },
        [self](const QVariant&) {
            if (self && self->m_bindCancel)
                self->m_bindCancel(self);
        });
}
