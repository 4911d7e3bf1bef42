#include "register/register_kiv/viewcontroller/RegZeltToPersonIdentifyViewController.h"

#include "register/register_kiv/RegisterKivInterfaceInstance.h"
#include "register/register_kiv/net/VerifyKivIdentify.h"
#include "register/register_kiv/viewcontroller/BindZeltToPersonIdentifyViewController.h"
#include "register/register_kiv/viewcontroller/InputTextField.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "shell/browser/ZqWebViewController.h"
#include "shell/browser/ZqWebViewControllerFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QHash>
#include <QPointer>

namespace {

constexpr double kFieldHeight = 45;
const QColor kLinkGrey(147, 147, 147);

// The account platform's refusals of a new account ("code" 420) by its "wem_error".
QString wemErrorText(int wemError)
{
    static const QHash<int, QString> texts = {
        {50000, QStringLiteral("帐号应为4-70个小写字母或者数字！")},
        {50001, QStringLiteral("用户名可能含有非法关键字或者格式不正确，请更换用户名重新尝试注册")},
        {50002, QStringLiteral("帐号已经被使用！")},
        {50011, QStringLiteral("密码应为6-12个字符串！")},
        {50013, QStringLiteral("密码应为6-12个字符串！")},
        {50016, QStringLiteral("不存在该名字！")},
    };
    return texts.value(wemError);
}

UITextField* boxField(const QRectF& frame, const QString& placeholder)
{
    auto* field = new UITextField(frame);
    field->setPlaceholder(placeholder);
    field->setKeyboardType(UIKeyboardType::ASCIICapable);
    field->setSecureTextEntry(true);
    field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    field->setReturnKeyType(UIReturnKeyType::Done);
    field->setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    field->setFont(UIFont::systemFontOfSize(15));
    return field;
}

// A link: an underlined label with a clear button over it.
UIView* linkLabel(UIView* content, const QRectF& frame, const QString& text, const QFont& font, const QColor& color,
                  std::function<void()> action)
{
    auto* label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(font);
    label->setTextColor(color);
    label->setText(text);
    register_screen::underline(label);
    content->addSubview(label);
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->addAction(UIControlEvent::TouchUpInside, [action = std::move(action)](UIControl*, UIEvent*) { action(); });
    content->addSubview(button);
    return button;
}

double widthOf(const QString& text, const QFont& font)
{
    return NSStringSizeWithFont(text, font).width();
}

} // namespace

RegZeltToPersonIdentifyViewController::RegZeltToPersonIdentifyViewController(const QString& userName,
                                                                             const QString& personId)
    : m_dictionaryResult{{QStringLiteral("name"), userName},
                         {QStringLiteral("idcardno"), personId},
                         {QStringLiteral("blowfish"), YbCommonFunc::generateGUID()}}
{
}

RegZeltToPersonIdentifyViewController::~RegZeltToPersonIdentifyViewController()
{
    for (UITextField* field : {static_cast<UITextField*>(m_accountField), m_passwordField, m_repeatField})
        if (field)
            field->setDelegate(nullptr);
}

void RegZeltToPersonIdentifyViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(230, 230, 230));
}

void RegZeltToPersonIdentifyViewController::viewWillDisappear(bool animated)
{
    if ((isMovingFromParentViewController() || isBeingDismissed()) && m_hoRegToIdentify) {
        m_hoRegToIdentify->cancel();
        m_hoRegToIdentify.reset();
    }
    endEditing();
    ZqBaseViewController::viewWillDisappear(animated);
}

void RegZeltToPersonIdentifyViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(QStringLiteral("帐号设置"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
    QPointer<RegZeltToPersonIdentifyViewController> self(this);
    register_screen::addHeaderTextButton(this, QStringLiteral("完成"), [self] {
        if (self)
            self->onSubmit();
    });
}

void RegZeltToPersonIdentifyViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const double width = gScreenWidth - 20;
    auto* content = new UIView(QRectF(0, gNavigationHeaderHeight, gScreenWidth, gContentHeight));
    content->setBackgroundColor(Qt::transparent);
    view()->addSubview(content);
    QPointer<RegZeltToPersonIdentifyViewController> self(this);

    auto* firstTip = new UILabel(QRectF(10, 10, width, 16));
    firstTip->setBackgroundColor(Qt::transparent);
    firstTip->setFont(UIFont::systemFontOfSize(14));
    firstTip->setTextColor(QColor(129, 119, 109));
    firstTip->setText(register_screen::text("RegZeltToPersonIdentifyViewController_firstTipLabel"));
    content->addSubview(firstTip);

    m_accountField = new InputTextField(QRectF(10, firstTip->frame().bottom() + 10, width, kFieldHeight));
    m_accountField->setKeyboardType(UIKeyboardType::ASCIICapable);
    m_accountField->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    m_accountField->setPlaceholder(QStringLiteral("设置Zelt通行证名（小写字母或者数字）"));
    m_accountField->setFont(UIFont::systemFontOfSize(15));
    m_accountField->setDelegate(this);
    content->addSubview(m_accountField);

    const double tipTop = m_accountField->frame().bottom() + 5;
    m_takenTip = new UILabel(QRectF(10, tipTop, width, 16));
    m_takenTip->setBackgroundColor(Qt::transparent);
    m_takenTip->setFont(UIFont::systemFontOfSize(14));
    m_takenTip->setTextColor(QColor(230, 98, 60));
    m_takenTip->setText(QStringLiteral("你输入的帐号已被注册，换个帐号试试吧！"));
    m_takenTip->setHidden(true);
    content->addSubview(m_takenTip);

    const QFont linkFont = UIFont::systemFontOfSize(14);
    const QString haveAccount = QStringLiteral("已有帐号");
    const double linkWidth = widthOf(haveAccount, linkFont);
    m_existAccountLink = new UIView(QRectF(m_accountField->frame().right() - 8 - linkWidth, tipTop, linkWidth, 16));
    m_existAccountLink->setBackgroundColor(Qt::transparent);
    content->addSubview(m_existAccountLink);
    linkLabel(m_existAccountLink, QRectF(0, 0, linkWidth, 16), haveAccount, linkFont, kLinkGrey, [self] {
        if (self)
            self->onExistAccountClick();
    });

    const double boxTop = tipTop + 16 + 5;
    auto* box = new UIImageView(QRectF(10, boxTop, width, 2 * kFieldHeight + 1));
    box->setImage(UIImage::imageNamed(QStringLiteral("check_box_rect.png")).stretchableImageWithLeftCapWidth(10, 10));
    box->setUserInteractionEnabled(true);
    content->addSubview(box);
    m_passwordField = boxField(QRectF(10, 0, width - 20, kFieldHeight), QStringLiteral("输入密码"));
    m_passwordField->setDelegate(this);
    box->addSubview(m_passwordField);
    auto* divider = new UIImageView(QRectF(0, kFieldHeight, width, 1));
    divider->setImage(UIImage::imageNamed(QStringLiteral("loginLine.png")));
    box->addSubview(divider);
    m_repeatField = boxField(QRectF(10, kFieldHeight + 1, width - 20, kFieldHeight), QStringLiteral("重复密码"));
    m_repeatField->setDelegate(this);
    box->addSubview(m_repeatField);

    const double agreementTop = box->frame().bottom() + 5;
    const QString consent = QStringLiteral("点击 “完成”，即表示你同意");
    const double consentWidth = widthOf(consent, linkFont);
    auto* consentLabel = new UILabel(QRectF(10, agreementTop, consentWidth, 16));
    consentLabel->setBackgroundColor(Qt::transparent);
    consentLabel->setFont(linkFont);
    consentLabel->setTextColor(kLinkGrey);
    consentLabel->setText(consent);
    content->addSubview(consentLabel);
    const QString provision = register_screen::text("RegZeltToPersonIdentifyViewController_provisionLabel");
    const QFont provisionFont = UIFont::boldSystemFontOfSize(14);
    linkLabel(content, QRectF(consentLabel->frame().right(), agreementTop, widthOf(provision, provisionFont), 16),
              provision, provisionFont, QColor(59, 114, 179), [self] {
                  if (self)
                      self->onProvisionClick();
              });

    // The account keeps the password in sight, the passwords the agreement under them.
    m_keyboardLift = std::make_unique<RegisterKeyboardLift>(view(), content);
    m_keyboardLift->follow(m_accountField, gNavigationHeaderHeight + boxTop + m_passwordField->frame().bottom());
    for (UITextField* field : {m_passwordField, m_repeatField})
        m_keyboardLift->follow(field, gNavigationHeaderHeight + agreementTop + 16);
}

void RegZeltToPersonIdentifyViewController::touchesEnded(const QList<UITouch*>& touches, UIEvent* event)
{
    endEditing();
    ZqBaseViewController::touchesEnded(touches, event);
}

void RegZeltToPersonIdentifyViewController::endEditing()
{
    if (isViewLoaded())
        view()->endEditing(true);
}

void RegZeltToPersonIdentifyViewController::onSubmit()
{
    endEditing();
    const QString account = m_accountField->text().toLower();
    m_accountField->setText(account);
    const QString password = m_passwordField->text();
    const QString repeat = m_repeatField->text();
    const struct {
        bool failed;
        QString text;
    } checks[] = {
        {register_screen::isBlank(account), QStringLiteral("帐号名不能为空！")},
        {register_screen::isBlank(password), QStringLiteral("密码不能为空！")},
        {register_screen::isBlank(repeat), QStringLiteral("重复密码不能为空！")},
        {account.size() < 4 || account.size() > 70, QStringLiteral("帐号应为4-70个小写字母或者数字！")},
        {password.size() < 6 || password.size() > 12, QStringLiteral("密码应为6-12个字符串！")},
        {repeat != password, QStringLiteral("密码输入不一致！")},
    };
    for (const auto& check : checks) {
        if (check.failed) {
            NotifyHUD::presentErrorNotify(check.text);
            return;
        }
    }
    m_loadingView.show(view(), QStringLiteral("注册中..."));
    QPointer<RegZeltToPersonIdentifyViewController> self(this);
    m_hoRegToIdentify = VerifyKivIdentify::netPostRegToPersonIdentify(
        [self, account, password](const HTTPRequestOperation::Ptr&, const QString& message, bool success,
                                  const QVariant& result) {
            if (!self)
                return;
            QVariantMap reply = result.toMap();
            reply.insert(QStringLiteral("username"), account);
            reply.insert(QStringLiteral("password"), password);
            self->registrationAnswered(success, message, reply);
        },
        m_dictionaryResult.value(QStringLiteral("name")).toString(),
        m_dictionaryResult.value(QStringLiteral("idcardno")).toString(), account, password,
        m_dictionaryResult.value(QStringLiteral("blowfish")).toString());
}

void RegZeltToPersonIdentifyViewController::registrationAnswered(bool success, const QString& message,
                                                                 const QVariantMap& reply)
{
    m_hoRegToIdentify.reset();
    m_loadingView.hide();
    const int code = success ? reply.value(QStringLiteral("code")).toInt() : 0;
    if (code == 200) {
        for (const char* key : {"username", "password", "kiv_uid", "wem_uid", "ticket"})
            m_dictionaryResult.insert(QString::fromLatin1(key), reply.value(QString::fromLatin1(key)));
        // The reply's session is not handed on: the login logs in with the name and password.
        m_dictionaryResult.insert(QStringLiteral("sid"), QStringLiteral(""));
        if (m_completeRegZelt)
            m_completeRegZelt(this, m_dictionaryResult);
        return;
    }
    if (code == 419) {
        showNameTaken(true);
        return;
    }
    if (code == 420) {
        const QString text = wemErrorText(reply.value(QStringLiteral("wem_error")).toInt());
        NotifyHUD::presentErrorNotify(text.isEmpty() ? message : text);
        return;
    }
    NotifyHUD::presentErrorNotify(message.isEmpty() ? register_screen::text("YbQXWeiboEditorViewController_hub_Msg_NetError")
                                                    : message);
}

void RegZeltToPersonIdentifyViewController::showNameTaken(bool taken)
{
    m_takenTip->setHidden(!taken);
    m_existAccountLink->setHidden(taken);
}

bool RegZeltToPersonIdentifyViewController::shouldChangeCharactersInRange(UITextField* field, NSRange, const QString&)
{
    if (field == m_accountField)
        showNameTaken(false);
    return true;
}

bool RegZeltToPersonIdentifyViewController::textFieldShouldClear(UITextField* field)
{
    if (field == m_accountField)
        showNameTaken(false);
    return true;
}

bool RegZeltToPersonIdentifyViewController::textFieldShouldReturn(UITextField*)
{
    endEditing();
    return true;
}

void RegZeltToPersonIdentifyViewController::onExistAccountClick()
{
    endEditing();
    auto* bind = ZqBaseViewController::create<BindZeltToPersonIdentifyViewController>(
        m_dictionaryResult.value(QStringLiteral("name")).toString(),
        m_dictionaryResult.value(QStringLiteral("idcardno")).toString());
    QPointer<RegZeltToPersonIdentifyViewController> self(this);
    bind->setCompleteBindZelt([self](BindZeltToPersonIdentifyViewController* screen, const QVariantMap& result) {
        zq_popViewControllerAnimated(screen, false);
        if (self && self->m_completeRegZelt)
            self->m_completeRegZelt(self, result);
    });
    zq_pushViewController(this, bind, true);
}

void RegZeltToPersonIdentifyViewController::onProvisionClick()
{
    const std::shared_ptr<RegisterKivInterfaceInstance> module = RegisterKivInterfaceInstance::singleton();
    if (!module)
        return;
    QUrl agreement = module->regWemOperationMgr().baseURL();
    agreement.setPath(QStringLiteral("/feedback/protocol"));
    ZqWebViewController* browser = ZqWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL(agreement);
    presentViewControllerEx(this, browser, true);
}
