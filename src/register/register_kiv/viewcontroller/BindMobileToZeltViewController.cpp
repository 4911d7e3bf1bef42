#include "register/register_kiv/viewcontroller/BindMobileToZeltViewController.h"

#include "register/register_kiv/net/VerifyKivIdentify.h"
#include "register/register_kiv/viewcontroller/InputTextField.h"
#include "register/register_kiv/viewcontroller/RegisterScreenParts.h"
#include "register/register_kiv/viewcontroller/VerifyMobileForZeltViewController.h"

#include "foundation/category/PubFunction.h"
#include "ui_framework/alert/SimpleAlertController.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include <QPointer>

BindMobileToZeltViewController::BindMobileToZeltViewController(std::uint64_t uid, ScreenBlock bindSuccess,
                                                               ScreenBlock bindCancel)
    : m_uid(uid)
    , m_bindSuccess(std::move(bindSuccess))
    , m_bindCancel(std::move(bindCancel))
{
}

void BindMobileToZeltViewController::viewDidLoad()
{
    UserModuleViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(230, 230, 230));
}

void BindMobileToZeltViewController::initNavigationHeader()
{
    UserModuleViewController::initNavigationHeader();
    navigationHeader()->setupTitle(QStringLiteral("绑定手机"));
    // The step has no way back: "下一步" with an empty number skips it.
    if (UIButton* back = navigationHeader()->leftButton())
        back->setHidden(true);
    QPointer<BindMobileToZeltViewController> self(this);
    m_nextButton = register_screen::addHeaderTextButton(this, QStringLiteral("下一步"), [self] {
        if (self)
            self->onSubmit();
    });
}

void BindMobileToZeltViewController::initContentView()
{
    UserModuleViewController::initContentView();
    const double width = gScreenWidth - 20;
    m_phoneTextField = new InputTextField(QRectF(10, gNavigationHeaderHeight + 20, width, 40));
    m_phoneTextField->setFont(UIFont::systemFontOfSize(16));
    m_phoneTextField->setPlaceholder(QStringLiteral("请输入手机号码"));
    m_phoneTextField->setKeyboardType(UIKeyboardType::NumberPad);
    view()->addSubview(m_phoneTextField);
    m_phoneTextField->becomeFirstResponder();

    auto* hint = new UILabel(QRectF(10, gNavigationHeaderHeight + 50, width, 70));
    hint->setBackgroundColor(Qt::transparent);
    hint->setTextColor(register_screen::kHintGrey);
    hint->setFont(UIFont::systemFontOfSize(14));
    hint->setNumberOfLines(0);
    hint->setText(QStringLiteral("未绑定手机会增加帐号被盗风险\n手机绑定后可用于密码寻回"));
    view()->addSubview(hint);
}

void BindMobileToZeltViewController::touchesEnded(const QList<UITouch*>& touches, UIEvent* event)
{
    view()->endEditing(true);
    UserModuleViewController::touchesEnded(touches, event);
}

void BindMobileToZeltViewController::onClose()
{
    if (m_bindCancel)
        m_bindCancel(this);
}

bool BindMobileToZeltViewController::closeForBackKey()
{
    // Only the creator's blocks may close the screen: the login waits for one of them to go on
    // to the main tabs, and a screen gone without them would leave it waiting for good.
    if (!m_loadingView.isShown())
        onClose();
    return true;
}

void BindMobileToZeltViewController::onSubmit()
{
    view()->endEditing(true);
    const QString phone = m_phoneTextField->text();
    if (phone.isEmpty()) {
        onClose();
        return;
    }
    QPointer<BindMobileToZeltViewController> self(this);
    if (!PubFunction::isValidateMobile(phone)) {
        SimpleAlertController::create()->openUserYesOrNoChoiceAlert(
            QStringLiteral("绑定"), QStringLiteral("请输入正确的11位手机号码"), QStringLiteral("重新输入"),
            QStringLiteral("放弃绑定"), QVariant(),
            [self](const QVariant&) {
                if (self)
                    self->m_phoneTextField->becomeFirstResponder();
            },
            [self](const QVariant&) {
                if (self)
                    self->onClose();
            });
        return;
    }
    m_nextButton->setEnabled(false);
    m_loadingView.show(view(), QStringLiteral("正在发送验证短信"));
    VerifyKivIdentify::sendcodeWithPhoneNumber(
        phone, [self, phone](const HTTPRequestOperation::Ptr&, const QString& message, bool success, const QVariant&) {
            if (self)
                self->codeSent(success, message, phone);
        });
}

void BindMobileToZeltViewController::codeSent(bool success, const QString& message, const QString& phone)
{
    m_nextButton->setEnabled(true);
    m_loadingView.hide(false);
    if (!success) {
        NotifyHUD::presentErrorNotify(message);
        return;
    }
    auto* code = ZqBaseViewController::create<VerifyMobileForZeltViewController>();
    code->setUid(m_uid);
    code->setPhoneNumber(phone);
    QPointer<BindMobileToZeltViewController> self(this);
    const auto closeThen = [self](const ScreenBlock BindMobileToZeltViewController::*report) {
        return [self, report](VerifyMobileForZeltViewController* screen) {
            zq_popViewControllerAnimated(screen, false, [self, report] {
                if (self && (self->*report))
                    (self->*report)(self);
            });
        };
    };
    code->setBindSuccess(closeThen(&BindMobileToZeltViewController::m_bindSuccess));
    code->setBindCancel(closeThen(&BindMobileToZeltViewController::m_bindCancel));
    // The prompt stands alone, so the code screen is presented over it.
    zq_pushViewController(this, code, true);
}
