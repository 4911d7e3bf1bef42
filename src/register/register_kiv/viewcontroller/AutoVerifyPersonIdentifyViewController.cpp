#include "register/register_kiv/viewcontroller/AutoVerifyPersonIdentifyViewController.h"

#include "register/register_kiv/net/VerifyKivIdentify.h"
#include "register/register_kiv/viewcontroller/PersonIdentifyAppealViewController.h"
#include "register/register_kiv/viewcontroller/RegZeltToPersonIdentifyViewController.h"

#include "ui_framework/alert/SimpleAlertController.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"

#include <QPointer>

#include <cmath>

namespace {

constexpr double kInputHeight = 100;

UITextField* inputField(const QRectF& frame, const QString& placeholder)
{
    auto* field = new UITextField(frame);
    field->setPlaceholder(placeholder);
    field->setFont(QFont(QStringLiteral("Helvetica"), 15));
    field->setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    return field;
}

} // namespace

LogoImage::LogoImage(const QPointF& origin)
    : UIView(QRectF(origin, QSizeF(45, 35)))
{
    auto* stamp = new UIImageView(bounds());
    stamp->setImage(UIImage::imageNamed(QStringLiteral("verify_logo")));
    addSubview(stamp);
    auto* name = new UILabel(QRectF(7, 6, 40, 20));
    name->setBackgroundColor(Qt::transparent);
    name->setFont(UIFont::systemFontOfSize(10));
    name->setTextColor(QColor(108, 182, 130));
    name->setText(register_screen::text("AutoVerifyPersonIdentifyViewController_LogoName"));
    name->setTransform(QTransform().rotateRadians(-M_PI / 10));
    addSubview(name);
}

AutoVerifyPersonIdentifyViewController::AutoVerifyPersonIdentifyViewController(bool canBack, bool canGoToLogin)
    : m_bBack(canBack)
    , m_bGotoLogin(canGoToLogin)
{
}

AutoVerifyPersonIdentifyViewController::~AutoVerifyPersonIdentifyViewController()
{
    if (m_scrollview)
        m_scrollview->setDelegate(nullptr);
}

QString AutoVerifyPersonIdentifyViewController::inputName() const
{
    return m_txtInputName ? m_txtInputName->text() : QString();
}

QString AutoVerifyPersonIdentifyViewController::inputIdNumber() const
{
    return m_txtInputNumber ? m_txtInputNumber->text() : QString();
}

void AutoVerifyPersonIdentifyViewController::setInputName(const QString& name)
{
    m_txtInputName->setText(name);
}

void AutoVerifyPersonIdentifyViewController::setInputIdNumber(const QString& number)
{
    m_txtInputNumber->setText(number);
}

void AutoVerifyPersonIdentifyViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    QPointer<AutoVerifyPersonIdentifyViewController> self(this);
    platform::NotificationCenter& centre = platform::NotificationCenter::defaultCenter();
    m_keyboardObservations.push_back(centre.addObserver(UIKeyboardWillShowNotification, [self](const platform::Notification&) {
        if (self && self->m_lblHaveAccount)
            self->m_lblHaveAccount->setHidden(true);
    }));
    m_keyboardObservations.push_back(centre.addObserver(UIKeyboardWillHideNotification, [self](const platform::Notification&) {
        if (self && self->m_lblHaveAccount)
            self->m_lblHaveAccount->setHidden(false);
    }));
    m_keyboardObservations.push_back(
        centre.addObserver(UIKeyboardWillChangeFrameNotification, [self](const platform::Notification& note) {
            if (self)
                self->keyboardWillChangeFrame(note);
        }));
}

void AutoVerifyPersonIdentifyViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    if (!m_bBack) {
        navigationHeader()->headerView()->setHidden(true);
        return;
    }
    navigationHeader()->setupTitle(QStringLiteral("验证"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void AutoVerifyPersonIdentifyViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const QRectF bounds = view()->bounds();
    const double width = bounds.width();
    const double top = m_bBack ? gNavigationHeaderHeight : 0;

    m_bgImageView = new UIImageView(QRectF(0, top, width, bounds.height() - top));
    m_bgImageView->setImage(UIImage::imageNamed(QStringLiteral("verify_identify-568h.jpg")));
    m_bgImageView->setUserInteractionEnabled(true);
    QPointer<AutoVerifyPersonIdentifyViewController> self(this);
    auto* tap = new UITapGestureRecognizer([self](UIGestureRecognizer*) {
        if (self)
            self->endEditing();
    });
    m_bgImageView->addGestureRecognizer(tap);
    view()->addSubview(m_bgImageView);

    m_viewInput = new UIView(QRectF(0, 0, width, kInputHeight));
    m_viewInput->setBackgroundColor(Qt::transparent);
    auto* inputBackground = new UIImageView(QRectF((width - 298) / 2, 9, 298, 90));
    inputBackground->setImage(UIImage::imageNamed(QStringLiteral("loginInputText_bg.png")).resizableImageWithCapInsets(UIEdgeInsets{1, 1, 1, 1}));
    m_viewInput->addSubview(inputBackground);
    auto* separator = new UIImageView(QRectF((width - 296) / 2, 54, 296, 1));
    separator->setImage(UIImage::imageNamed(QStringLiteral("loginLine.png")));
    m_viewInput->addSubview(separator);
    const double fieldX = (width - 276) / 2;
    m_txtInputName = inputField(QRectF(fieldX, 12, 251, 38), QStringLiteral("输入真实姓名"));
    m_viewInput->addSubview(m_txtInputName);
    m_txtInputNumber = inputField(QRectF(fieldX, 58, 276, 38), QStringLiteral("本人身份证号码"));
    m_txtInputNumber->setKeyboardType(UIKeyboardType::NumbersAndPunctuation);
    m_viewInput->addSubview(m_txtInputNumber);

    m_scrollview = new UIScrollView(m_bgImageView->bounds());
    m_scrollview->setBackgroundColor(Qt::transparent);
    m_scrollview->setContentSize(QSizeF(width, bounds.height() + 2));
    m_scrollview->setDelegate(this);
    m_bgImageView->addSubview(m_scrollview);

    m_imgTitle = new UIImageView(QRectF(35, 0, 103, 44));
    m_imgTitle->setImage(UIImage::imageNamed(QStringLiteral("verify_text.png")));
    m_scrollview->addSubview(m_imgTitle);
    m_scrollview->addSubview(m_viewInput);

    m_btnCheck = new UIButton(UIButtonType::Custom, QRectF(10, 0, width - 20, 42));
    m_btnCheck->setBackgroundImage(UIImage::imageNamed(QStringLiteral("common_sure_button_bg.png")), UIControlStateFlag::Normal);
    m_btnCheck->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_btnCheck->setTitleColor(Qt::white, UIControlStateFlag::Highlighted);
    m_btnCheck->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    m_btnCheck->setTitle(QStringLiteral("验证"), UIControlStateFlag::Normal);
    m_btnCheck->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (self)
            self->onCheck();
    });
    m_scrollview->addSubview(m_btnCheck);

    if (m_bGotoLogin) {
        m_lblHaveAccount = new UILabel(QRectF(width - 80, 0, 120, 40));
        m_lblHaveAccount->setBackgroundColor(Qt::transparent);
        m_lblHaveAccount->setFont(QFont(QStringLiteral("Helvetica"), 15));
        m_lblHaveAccount->setTextColor(Qt::gray);
        m_lblHaveAccount->setTextAlignment(NSTextAlignment::Left);
        m_lblHaveAccount->setText(QStringLiteral("已有帐号"));
        // 80 points hold the link in Helvetica; a wider fallback font moves it left so that it
        // stays whole on the screen.
        const qreal linkWidth = std::ceil(m_lblHaveAccount->sizeThatFits(QSizeF(width, 40)).width());
        m_lblHaveAccount->setFrame(QRectF(std::min(width - 80, width - linkWidth - 8), 0, std::max<qreal>(linkWidth, 80), 40));
        register_screen::underline(m_lblHaveAccount);
        m_lblHaveAccount->setUserInteractionEnabled(true);
        m_lblHaveAccount->addGestureRecognizer(new UITapGestureRecognizer([self](UIGestureRecognizer*) {
            if (self && self->m_goLogin)
                self->m_goLogin(self);
        }));
        m_scrollview->addSubview(m_lblHaveAccount);
    }
    m_imgLogo = new LogoImage(QPointF(134, 0));
    m_scrollview->addSubview(m_imgLogo);
    changeTopTo(adjustPoint());
}

double AutoVerifyPersonIdentifyViewController::adjustPoint()
{
    return gScreenHeight == 568 ? kOriginalY - 50 : kOriginalY - 90;
}

void AutoVerifyPersonIdentifyViewController::changeTopTo(double y)
{
    const auto moveTop = [](UIView* part, double top) {
        QRectF frame = part->frame();
        frame.moveTop(top);
        part->setFrame(frame);
    };
    moveTop(m_imgLogo, y + 20);
    moveTop(m_imgTitle, y);
    moveTop(m_viewInput, m_imgTitle->frame().bottom() + 20);
    moveTop(m_btnCheck, m_viewInput->frame().bottom() + 20);
    if (m_lblHaveAccount)
        moveTop(m_lblHaveAccount, m_btnCheck->frame().bottom());
}

void AutoVerifyPersonIdentifyViewController::keyboardWillChangeFrame(const platform::Notification& note)
{
    const QRectF end = note.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF();
    const double keyboardTop = end.top();
    const bool comesUp = keyboardTop != gScreenHeight;
    const double y = comesUp ? keyboardTop - (m_bBack ? 335 : 250) : adjustPoint();
    const double duration = note.userInfo.value(UIKeyboardAnimationDurationUserInfoKey).toDouble();
    QPointer<AutoVerifyPersonIdentifyViewController> self(this);
    UIView::animate(duration, [self, y] {
        if (!self)
            return;
        if (self->m_lblHaveAccount)
            self->m_lblHaveAccount->setHidden(false);
        self->changeTopTo(y);
    });
}

void AutoVerifyPersonIdentifyViewController::scrollViewWillBeginDragging(UIScrollView*)
{
    endEditing();
}

void AutoVerifyPersonIdentifyViewController::endEditing()
{
    if (isViewLoaded())
        view()->endEditing(true);
}

void AutoVerifyPersonIdentifyViewController::onCheck()
{
    const QString name = inputName();
    const QString number = inputIdNumber();
    if (register_screen::isBlank(name)) {
        NotifyHUD::presentErrorNotify(QStringLiteral("姓名不能为空！"));
        return;
    }
    if (register_screen::isBlank(number)) {
        NotifyHUD::presentErrorNotify(QStringLiteral("身份证不能为空！"));
        return;
    }
    endEditing();
    m_loadingView.show(m_bgImageView, QStringLiteral("正在提交..."));
    QPointer<AutoVerifyPersonIdentifyViewController> self(this);
    m_netCheck = VerifyKivIdentify::netPostCheckUserInfo(
        [self](const HTTPRequestOperation::Ptr&, const QString& message, bool success, const QVariant& result) {
            if (self)
                self->checkAnswered(success, message, result.toMap());
        },
        name, number);
}

void AutoVerifyPersonIdentifyViewController::checkAnswered(bool success, const QString& message, const QVariantMap& reply)
{
    m_loadingView.hide(false);
    endEditing();
    if (!success) {
        NotifyHUD::presentErrorNotify(message);
        return;
    }
    switch (reply.value(QStringLiteral("code")).toInt()) {
    case 418:
        bindAlready(reply.value(QStringLiteral("wem_account")).toString());
        break;
    case 417:
        bindFail();
        break;
    case 200:
        gotoReg();
        break;
    default:
        NotifyHUD::presentErrorNotify(message);
        break;
    }
}

void AutoVerifyPersonIdentifyViewController::bindAlready(const QString& account)
{
    QPointer<AutoVerifyPersonIdentifyViewController> self(this);
    SimpleAlertController::create()->openUserYesOrNoChoiceAlert(
        QStringLiteral("身份已被以下Zelt通行证绑定"), account, QStringLiteral("用该帐号登录"), QStringLiteral("不是我的帐号"),
        QVariant(),
        [self, account](const QVariant&) {
            if (!self || !self->m_goLoginWithName)
                return;
            self->m_goBack = nullptr;
            self->m_goLoginWithName(self, account);
        },
        [self](const QVariant&) {
            if (!self)
                return;
            zq_pushViewController(self, ZqBaseViewController::create<ComplainPersonIdentifyViewController>(self->inputName(), self->inputIdNumber()),
                                  true);
        });
}

void AutoVerifyPersonIdentifyViewController::bindFail()
{
    QPointer<AutoVerifyPersonIdentifyViewController> self(this);
    SimpleAlertController::create()->openUserYesOrNoChoiceAlert(
        QString(), QStringLiteral("啊哦，我们找不到匹配的姓名/身份证信息"), QStringLiteral("申请人工审核"),
        QStringLiteral("重新填写"), QVariant(),
        [self](const QVariant&) {
            if (!self)
                return;
            zq_pushViewController(
                self, ZqBaseViewController::create<ManualVerifyPersonIdentifyViewController>(self->inputName(), self->inputIdNumber()), true);
        },
        [](const QVariant&) {});
}

void AutoVerifyPersonIdentifyViewController::gotoReg()
{
    auto* reg = ZqBaseViewController::create<RegZeltToPersonIdentifyViewController>(inputName(), inputIdNumber());
    QPointer<AutoVerifyPersonIdentifyViewController> self(this);
    reg->setCompleteRegZelt([self](RegZeltToPersonIdentifyViewController* screen, const QVariantMap& result) {
        zq_popViewControllerAnimated(screen, false);
        if (!self || !self->m_completeBindZelt)
            return;
        self->m_goBack = nullptr;
        self->m_completeBindZelt(self, result);
    });
    reg->setCancelRegZelt([](RegZeltToPersonIdentifyViewController* screen) { zq_popViewControllerAnimated(screen, true); });
    zq_pushViewController(this, reg, true);
}

void AutoVerifyPersonIdentifyViewController::leftHeaderButtonClick(UIButton* button)
{
    ZqBaseViewController::leftHeaderButtonClick(button);
    takeGoBack(this);
}

void AutoVerifyPersonIdentifyViewController::viewDidDisappear(bool animated)
{
    if (isMovingFromParentViewController() || isBeingDismissed())
        takeGoBack(nullptr);
    ZqBaseViewController::viewDidDisappear(animated);
}

void AutoVerifyPersonIdentifyViewController::takeGoBack(UIViewController* screenOrNothing)
{
    const RegisterKivControllerInterface::GoBackBlock goBack = std::move(m_goBack);
    m_goBack = nullptr;
    if (goBack)
        goBack(screenOrNothing);
}
