#include "register/register_kiv/viewcontroller/BindZeltToPersonIdentifyViewController.h"

#include "register/register_kiv/net/VerifyKivIdentify.h"
#include "register/register_kiv/viewcontroller/InputTextField.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/agent/YbSecurityCenterLoginClient.h"
#include "login/agent/YbVexoSecurityCenterLoginAgent.h"
#include "login/component/LoginComponentInterfaceInstance.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "shell/browser/ZqWebViewController.h"
#include "shell/browser/ZqWebViewControllerFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include <QPointer>
#include <QUrl>

namespace {

const QColor kFieldGrey(147, 147, 147);
// A keyboard whose top is this low covers nothing of the form: the form goes back to rest.
constexpr double kKeyboardRestTop = 480;

QString text(const char* key)
{
    return register_screen::text(key);
}

// A text of the login's string table used as a format with one argument.
QString loginText(const char* key, const QString& argument)
{
    return platform::format(platform::localizedString(QString::fromUtf8(key)), argument);
}

void toast(const QString& message)
{
    if (!message.isEmpty())
        ProgressHUDExt::instance().show(true, message);
}

std::uint64_t bindingUnitId()
{
    return zq_fileConfigUnitID(ZqBaseFileConfigManager::shareManager().organizationConfigAttributes());
}

} // namespace

// The screen as the agent's client: the agent holds its client weakly, and a screen belongs to
// its container, so the screen owns this object that answers for it. A screen that is gone
// answers empty texts and hears nothing.
class BindZeltSecurityCenterClient final : public YbSecurityCenterLoginClient {
public:
    explicit BindZeltSecurityCenterClient(BindZeltToPersonIdentifyViewController* screen) : m_screen(screen) {}

    std::uint32_t appIdForSecurityCenter(YbVexoSecurityCenterLoginAgent&) override
    {
        return static_cast<std::uint32_t>(
            zq_fileConfigProductLoginVexoAppID(ZqBaseFileConfigManager::shareManager().productConfigAttributes()) & 0xFFFF);
    }
    QString accountNameForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent&) override
    {
        return m_screen ? m_screen->m_accountTF->text() : QString();
    }
    QString passwordForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent&) override
    {
        return m_screen ? m_screen->m_secretTF->text() : QString();
    }
    QString captchaForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent&) override
    {
        return m_screen ? m_screen->m_captchaTF->text() : QString();
    }
    void didInitWithCaptchaData(YbVexoSecurityCenterLoginAgent&, const std::optional<QByteArray>& captcha) override
    {
        if (m_screen)
            m_screen->didInitWithCaptchaData(captcha);
    }
    void loginToSecurityCenterDidFailToInit(YbVexoSecurityCenterLoginAgent&, const QString& reason) override
    {
        if (m_screen)
            m_screen->didFailToInit(reason);
    }
    void didManualGetCaptchaData(YbVexoSecurityCenterLoginAgent&, const QByteArray& captcha) override
    {
        if (m_screen)
            m_screen->didManualGetCaptchaData(captcha);
    }
    void didFailToManualGetCaptchaDataWithReason(YbVexoSecurityCenterLoginAgent&, const QString& reason, bool) override
    {
        if (m_screen)
            m_screen->didFailToManualGetCaptcha(reason);
    }
    void didLoginAndGetCookie(YbVexoSecurityCenterLoginAgent&, const QString& cookie) override
    {
        if (m_screen)
            m_screen->didLoginAndGetCookie(cookie);
    }
    void didFailToLoginWithReason(YbVexoSecurityCenterLoginAgent&, const QString& reason, bool, bool passwordError, bool,
                                  const std::optional<QByteArray>& captcha) override
    {
        if (m_screen)
            m_screen->didFailToLogin(reason, passwordError, captcha);
    }
    void didInterruptLoginWithCaptchaData(YbVexoSecurityCenterLoginAgent&, const QByteArray& captcha) override
    {
        if (m_screen)
            m_screen->didInterruptLoginWithCaptchaData(captcha);
    }
    void loginToSecurityCenterDidFailToInitForLogin(YbVexoSecurityCenterLoginAgent&, const QString& reason) override
    {
        if (m_screen)
            m_screen->didFailToInitForLogin(reason);
    }

private:
    QPointer<BindZeltToPersonIdentifyViewController> m_screen;
};

BindZeltToPersonIdentifyViewController::BindZeltToPersonIdentifyViewController(const QString& userName,
                                                                               const QString& idCardno)
    : m_dictionaryResult{{QStringLiteral("name"), userName}, {QStringLiteral("idcardno"), idCardno}}
    , m_client(std::make_shared<BindZeltSecurityCenterClient>(this))
{
}

BindZeltToPersonIdentifyViewController::~BindZeltToPersonIdentifyViewController()
{
    if (m_agentForVexoLogin)
        m_agentForVexoLogin->shutdown();
    for (UITextField* field : {m_accountTF, m_secretTF, m_captchaTF})
        if (field)
            field->setDelegate(nullptr);
}

void BindZeltToPersonIdentifyViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(230, 230, 230));
    if (const auto component = LoginComponentInterfaceInstance::singleton())
        m_agentForVexoLogin = component->securityCenterLoginAgent(m_client);
    if (m_agentForVexoLogin)
        m_agentForVexoLogin->startup();
    QPointer<BindZeltToPersonIdentifyViewController> self(this);
    m_keyboardObservation = platform::NotificationCenter::defaultCenter().addObserver(
        UIKeyboardWillChangeFrameNotification, [self](const platform::Notification& note) {
            if (self)
                self->keyboardWillChangeFrame(note.userInfo);
        });
}

void BindZeltToPersonIdentifyViewController::viewWillDisappear(bool animated)
{
    if ((isMovingFromParentViewController() || isBeingDismissed()) && m_agentForVexoLogin)
        m_agentForVexoLogin->shutdown();
    ZqBaseViewController::viewWillDisappear(animated);
}

void BindZeltToPersonIdentifyViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(QStringLiteral("帐号设置"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
    QPointer<BindZeltToPersonIdentifyViewController> self(this);
    register_screen::addHeaderTextButton(this, QStringLiteral("完成"), [self] {
        if (self)
            self->onSubmit();
    });
}

void BindZeltToPersonIdentifyViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const double width = gScreenWidth - 20;
    m_contentView = new UIView(QRectF(0, gNavigationHeaderHeight, gScreenWidth, gScreenHeight - gNavigationHeaderHeight));
    m_contentView->setBackgroundColor(Qt::transparent);
    view()->insertSubview(m_contentView, 0);

    auto* label = new UILabel(QRectF(10, 8, width, 14));
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(QColor(129, 119, 109));
    label->setText(text("BindZeltToPersonIdentifyViewController_login_exist_account"));
    m_contentView->addSubview(label);

    const auto field = [this](const QRectF& frame, const QString& placeholder, UIReturnKeyType returnKey) {
        auto* made = new InputTextField(frame);
        made->setPlaceholder(placeholder);
        made->setTextColor(kFieldGrey);
        made->setReturnKeyType(returnKey);
        made->setClearButtonMode(UITextFieldViewMode::WhileEditing);
        made->setFont(UIFont::systemFontOfSize(15));
        made->setDelegate(this);
        m_contentView->addSubview(made);
        return made;
    };
    m_accountTF = field(QRectF(10, label->frame().bottom() + 10, width, 45),
                        text("LoginViewController_lb_UserName_Default"), UIReturnKeyType::Next);
    m_accountTF->setKeyboardType(UIKeyboardType::ASCIICapable);
    m_secretTF = field(QRectF(10, m_accountTF->frame().bottom() + 10.5, width, 45), text("LoginPassportView_password_tip"),
                       UIReturnKeyType::Done);
    m_secretTF->setSecureTextEntry(true);

    const QString forget = text("LoginPassportView_password_forget");
    const QFont linkFont = UIFont::systemFontOfSize(14);
    const double linkWidth = NSStringSizeWithFont(forget, linkFont).width();
    const QRectF linkFrame(gScreenWidth - 10 - linkWidth, m_secretTF->frame().bottom() + 4, linkWidth, 16);
    auto* link = new UILabel(linkFrame);
    link->setBackgroundColor(Qt::transparent);
    link->setFont(linkFont);
    link->setTextColor(kFieldGrey);
    link->setTextAlignment(NSTextAlignment::Right);
    link->setText(forget);
    register_screen::underline(link);
    m_contentView->addSubview(link);
    auto* linkButton = new UIButton(UIButtonType::Custom, linkFrame);
    QPointer<BindZeltToPersonIdentifyViewController> self(this);
    linkButton->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (self)
            self->onForgetPassword();
    });
    m_contentView->addSubview(linkButton);

    const double captchaWidth = width / 2 - 6;
    m_captchaTF = field(QRectF(10, linkFrame.bottom() + 14.5, captchaWidth, 40),
                        text("BindZeltToPersonIdentifyViewController_captcha_placeholder"), UIReturnKeyType::Done);
    m_captchaTF->setKeyboardType(UIKeyboardType::ASCIICapable);
    m_captchaTF->setHidden(true);
    m_captchaButton = new UIButton(UIButtonType::Custom, m_captchaTF->frame().translated(captchaWidth + 6, 0));
    m_captchaButton->setBackgroundImage(
        UIImage::imageNamed(QStringLiteral("check_box_rect.png")).stretchableImageWithLeftCapWidth(10, 10),
        UIControlStateFlag::Normal);
    m_captchaButton->setImageEdgeInsets(UIEdgeInsets{5, 10, 5, 10});
    m_captchaButton->setHidden(true);
    m_captchaButton->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (self && self->m_agentForVexoLogin)
            self->m_agentForVexoLogin->startReqCaptcha();
    });
    m_contentView->addSubview(m_captchaButton);
    m_keyboardLift = std::make_unique<RegisterKeyboardLift>(view(), m_contentView, RegisterKeyboardLift::Keyboard::ToldByScreen);
}

void BindZeltToPersonIdentifyViewController::leftHeaderButtonClick(UIButton* button)
{
    if (m_cancelBindZelt && !m_cancelBindZelt(this))
        return;
    ZqBaseViewController::leftHeaderButtonClick(button);
}

void BindZeltToPersonIdentifyViewController::touchesEnded(const QList<UITouch*>& touches, UIEvent* event)
{
    resignFirstResponderAll();
    ZqBaseViewController::touchesEnded(touches, event);
}

void BindZeltToPersonIdentifyViewController::resignFirstResponderAll()
{
    if (isViewLoaded())
        view()->endEditing(true);
    m_keyboardEndBounds.reset();
}

void BindZeltToPersonIdentifyViewController::keyboardWillChangeFrame(const QVariantMap& info)
{
    m_keyboardEndBounds = info.value(UIKeyboardFrameEndUserInfoKey).toRectF();
    m_keyboardDuaration = info.value(UIKeyboardAnimationDurationUserInfoKey).toDouble();
    m_keyboardAnimationCurve = UIViewAnimationOptions::fromInt(info.value(UIKeyboardAnimationCurveUserInfoKey).toInt() << 16);
    // While the account or the password is typed the form stays put: the captcha is what moves it.
    if (!m_accountTF->isEditing() && !m_secretTF->isEditing())
        changeHeight();
}

void BindZeltToPersonIdentifyViewController::changeHeight()
{
    if (!m_keyboardEndBounds || m_captchaTF->isHidden())
        return;
    const double captchaBottom = m_captchaTF->convertRectToView(m_captchaTF->bounds(), view()).bottom();
    const double keyboardTop = m_keyboardEndBounds->top();
    if (keyboardTop >= kKeyboardRestTop)
        m_keyboardLift->slideToRest(m_keyboardDuaration, m_keyboardAnimationCurve);
    else if (keyboardTop < captchaBottom)
        m_keyboardLift->slideBy(captchaBottom - keyboardTop, m_keyboardDuaration, m_keyboardAnimationCurve);
}

void BindZeltToPersonIdentifyViewController::textFieldDidBeginEditing(UITextField* field)
{
    if (field == m_captchaTF)
        changeHeight();
}

void BindZeltToPersonIdentifyViewController::textFieldDidEndEditing(UITextField*)
{
    changeHeight();
}

QString BindZeltToPersonIdentifyViewController::trimmed(const QString& text)
{
    return text.trimmed();
}

bool BindZeltToPersonIdentifyViewController::textFieldShouldReturn(UITextField* field)
{
    if (field == m_accountTF)
        m_secretTF->becomeFirstResponder();
    else if (field == m_secretTF && !m_captchaTF->isHidden())
        m_captchaTF->becomeFirstResponder();
    else
        onSubmit();
    return true;
}

void BindZeltToPersonIdentifyViewController::onSubmit()
{
    resignFirstResponderAll();
    const QString account = trimmed(m_accountTF->text());
    if (account.isEmpty()) {
        toast(text("BindZeltToPersonIdentifyViewController_account_empty"));
        m_accountTF->setText(QString());
        return;
    }
    if (trimmed(m_secretTF->text()).isEmpty()) {
        toast(text("BindZeltToPersonIdentifyViewController_password_empty"));
        m_secretTF->setText(QString());
        return;
    }
    m_accountTF->setText(account.toLower());
    m_hud.show(view(), text("SelectRoleViewController_hub_Msg_InProcessing"));
    if (m_agentForVexoLogin)
        m_agentForVexoLogin->startLogin();
}

void BindZeltToPersonIdentifyViewController::setCaptchaImage(const UIImage& image)
{
    m_captchaImage = image;
    hiddenCaptchaAera(image.isNull());
    m_captchaButton->setImage(image, UIControlStateFlag::Normal);
}

void BindZeltToPersonIdentifyViewController::hiddenCaptchaAera(bool hidden)
{
    m_captchaTF->setHidden(hidden);
    m_captchaButton->setHidden(hidden);
    m_secretTF->setReturnKeyType(hidden ? UIReturnKeyType::Done : UIReturnKeyType::Next);
}

void BindZeltToPersonIdentifyViewController::didInitWithCaptchaData(const std::optional<QByteArray>& captcha)
{
    m_cookieVexoLogin.clear();
    const UIImage image = captcha ? UIImage::imageWithData(*captcha) : UIImage();
    setCaptchaImage(image);
    if (captcha && image.isNull())
        toast(platform::localizedString(QStringLiteral("YbVwCtrlKivLoginInternal_alert_Msg_GenerateCodeFailed")));
}

void BindZeltToPersonIdentifyViewController::didFailToInit(const QString& reason)
{
    m_cookieVexoLogin.clear();
    toast(loginText("YbVwCtrlKivLoginInternal_alert_Msg_FristLoginError", reason));
}

void BindZeltToPersonIdentifyViewController::didManualGetCaptchaData(const QByteArray& captcha)
{
    m_cookieVexoLogin.clear();
    if (captcha.isEmpty()) {
        LOG_WARN("没有发现新验证码");
        setCaptchaImage(UIImage());
        return;
    }
    const UIImage image = UIImage::imageWithData(captcha);
    setCaptchaImage(image);
    if (image.isNull()) {
        LOG_WARN("无法生成验证码图像");
        toast(platform::localizedString(QStringLiteral("YbVwCtrlKivLoginInternal_alert_Msg_GenerateCodeFailed")));
    }
}

void BindZeltToPersonIdentifyViewController::didFailToManualGetCaptcha(const QString& reason)
{
    m_cookieVexoLogin.clear();
    setCaptchaImage(UIImage());
    toast(loginText("YbVwCtrlKivLoginInternal_alert_Msg_RefreshCodeError", reason));
}

void BindZeltToPersonIdentifyViewController::didLoginAndGetCookie(const QString& cookie)
{
    // The cookie is a secret: only its arrival is logged.
    LOG_INFO("the security centre's login cookie arrived");
    m_cookieVexoLogin = cookie;
    hiddenCaptchaAera(true);
    if (m_agentForVexoLogin)
        m_agentForVexoLogin->shutdown();
    bindAccount(cookie);
}

void BindZeltToPersonIdentifyViewController::didFailToLogin(const QString& reason, bool passwordError,
                                                           const std::optional<QByteArray>& captcha)
{
    m_cookieVexoLogin.clear();
    m_hud.hide();
    toast(loginText("YbVwCtrlKivLoginInternal_alert_Msg_LoginFailed", reason));
    if (passwordError)
        m_secretTF->setText(QString());
    if (captcha)
        didInterruptLoginWithCaptchaData(*captcha);
}

void BindZeltToPersonIdentifyViewController::didInterruptLoginWithCaptchaData(const QByteArray& captcha)
{
    m_cookieVexoLogin.clear();
    m_hud.hide();
    const UIImage image = UIImage::imageWithData(captcha);
    setCaptchaImage(image);
    if (image.isNull())
        toast(loginText("YbVwCtrlKivLoginInternal_alert_Msg_LoginFailed",
                        platform::localizedString(QStringLiteral("YbVwCtrlKivLoginInternal_alert_Msg_CantGenerateCode"))));
}

void BindZeltToPersonIdentifyViewController::didFailToInitForLogin(const QString& reason)
{
    m_cookieVexoLogin.clear();
    m_hud.hide();
    toast(loginText("YbVwCtrlKivLoginInternal_alert_Msg_FristLoginError", reason));
}

void BindZeltToPersonIdentifyViewController::bindAccount(const QString& cookie)
{
    const std::shared_ptr<LoginKivInterfaceInstance> login = LoginKivInterfaceInstance::singleton();
    if (!login) {
        failAttempt(QString());
        return;
    }
    YbKivAccountCookieLoginParam param;
    param.strAccount = trimmed(m_accountTF->text());
    param.strCookie = cookie;
    param.kivUnitId = bindingUnitId();
    QPointer<BindZeltToPersonIdentifyViewController> self(this);
    login->loginWithAccountCookie(param, [self](const HTTPRequestOperation::Ptr&, const QString& message, bool success,
                                                const std::optional<QVariantMap>& info) {
        if (self)
            self->cookieLoginAnswered(success, message, info.value_or(QVariantMap()));
    });
}

void BindZeltToPersonIdentifyViewController::cookieLoginAnswered(bool success, const QString& message,
                                                                 const QVariantMap& info)
{
    m_cookieVexoLogin.clear();
    if (!success || info.value(QStringLiteral("httpCode")).toInt() != 200) {
        failAttempt(message);
        return;
    }
    m_dictionaryResult.insert(QStringLiteral("username"), info.value(QStringLiteral("account")));
    m_dictionaryResult.insert(QStringLiteral("password"), trimmed(m_secretTF->text()));
    m_dictionaryResult.insert(QStringLiteral("blowfish"), info.value(QStringLiteral("blowfish")));
    m_dictionaryResult.insert(QStringLiteral("ticket"), info.value(QStringLiteral("ticket")));
    const QString session = info.value(QStringLiteral("wem_sid")).toString();
    m_dictionaryResult.insert(QStringLiteral("sid"), session);
    QPointer<BindZeltToPersonIdentifyViewController> self(this);
    VerifyKivIdentify::netPostBindToPersonIdentify(
        [self](const HTTPRequestOperation::Ptr&, const QString& reply, bool bound, const QVariant& result) {
            if (self)
                self->bindAnswered(bound, reply, result.toMap());
        },
        bindingUnitId(), m_dictionaryResult.value(QStringLiteral("name")).toString(),
        m_dictionaryResult.value(QStringLiteral("idcardno")).toString(), session);
}

void BindZeltToPersonIdentifyViewController::bindAnswered(bool success, const QString& message, const QVariantMap& reply)
{
    if (!success || reply.value(QStringLiteral("code")).toInt() != 200) {
        failAttempt(message);
        return;
    }
    m_dictionaryResult.insert(QStringLiteral("kiv_uid"), reply.value(QStringLiteral("kiv_uid")));
    m_dictionaryResult.insert(QStringLiteral("wem_uid"), reply.value(QStringLiteral("wem_uid")));
    if (!m_completeBindZelt)
        return;
    // The login logs in with the name and password; the session stays behind.
    m_dictionaryResult.insert(QStringLiteral("sid"), QStringLiteral(""));
    m_completeBindZelt(this, m_dictionaryResult);
}

void BindZeltToPersonIdentifyViewController::failAttempt(const QString& message)
{
    if (m_agentForVexoLogin)
        m_agentForVexoLogin->startup();
    m_hud.hide(true);
    toast(message);
}

void BindZeltToPersonIdentifyViewController::onForgetPassword()
{
    QString address = zq_fileConfigFindPasswordURL(ZqBaseFileConfigManager::shareManager().accountApiAttributes()).toString();
    const QString account = trimmed(m_accountTF->text());
    if (!account.isEmpty())
        address += QStringLiteral("&username=") + QString::fromUtf8(QUrl::toPercentEncoding(account));
    ZqWebViewController* browser = ZqWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL(QUrl(address));
    zq_pushViewController(this, browser, true);
}
