// The views of the login screen, the login types' texts, the captcha row, the saved-account
// drop-down and the wait view.
#include "login/controller/SchoolLoginViewController.h"

#include "login/agent/YbVexoSecurityCenterLoginAgent.h"
#include "login/view/LoginImages.h"
#include "login/view/LoginWaitView.h"

#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

namespace {

constexpr qreal kInputWidth = 298;
constexpr qreal kCaptchaRowHeight = 40;
constexpr qreal kLoginAreaGapWithoutCaptcha = 30;
constexpr double kCaptchaAnimationSeconds = 0.25;
const QColor kLinkBlue = QColor::fromRgbF(0.006f, 0.419f, 0.807f);
const QColor kSwitchGrey = QColor(0x67, 0x67, 0x67);

struct LoginTypeTexts {
    QString loginTitle;
    QString namePlaceholder;
    QString switchTitle; // empty: the switch button is hidden
};

std::optional<LoginTypeTexts> textsForLoginType(int type)
{
    switch (type) {
    case SchoolLoginViewController::JobNumberLogin:
        return LoginTypeTexts{QStringLiteral("学号登录"), QStringLiteral("学号"), QStringLiteral("Zelt通行证登录")};
    case SchoolLoginViewController::AccountLogin:
        return LoginTypeTexts{QStringLiteral("Zelt通行证登录"), QStringLiteral("Zelt通行证"), QStringLiteral("学号登录")};
    case SchoolLoginViewController::EitherLogin:
        return LoginTypeTexts{QStringLiteral("登录"), QStringLiteral("学号/Zelt通行证"), QString()};
    default:
        return std::nullopt;
    }
}

UITextField* loginTextField(const QRectF& frame, const QString& placeholder, UITextFieldDelegate* delegate)
{
    auto* field = new UITextField(frame);
    field->setPlaceholder(placeholder);
    field->setFont(UIFont::fontWithName(QStringLiteral("Helvetica"), 15));
    field->setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    field->setDelegate(delegate);
    return field;
}

// A text under a transparent button that runs `action`.
UILabel* linkLabel(UIView* parent, const QRectF& frame, const QString& text, const QColor& color, qreal fontSize,
                   UIButton** button)
{
    auto* label = new UILabel(frame);
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    parent->addSubview(label);
    *button = new UIButton(UIButtonType::Custom, frame);
    (*button)->setBackgroundColor(Qt::transparent);
    parent->addSubview(*button);
    return label;
}

} // namespace

void SchoolLoginViewController::showOwnPictures()
{
    m_ownPicturesShown = true;
    // The bar's background is the skin's, which every screen's bar shares: it stays once shown.
    navigationHeader()->showDefaultBackGround();
    m_clientBackground->setImage(login_images::background());
    // The input fields' picture is kept whole (one decode for the three): shrunk into the captcha
    // row's fields, a copy at the display's density would show borders that the whole one leaves out.
    const UIImage field = login_images::named(QStringLiteral("loginInputText_bkg.png"));
    for (UIImageView* background : {m_ivInputBackground, m_ivCaptchaTextBackground, m_ivCaptchaImageBackground})
        background->setImage(field);
    m_btnShowList->setImage(login_images::named(QStringLiteral("arrow_unfold-2.png")), UIControlStateFlag::Normal);
    m_userNamePwdDividingLine->setImage(login_images::named(QStringLiteral("loginLine.png")));
    m_btnLogin->setBackgroundImage(login_images::namedAtDisplayDensity(QStringLiteral("common_sure_button_bg.png")),
                                   UIControlStateFlag::Normal);
    // Only while these two are loaded do the grey backgrounds stretch by their caps.
    const UIEdgeInsets caps{16, 10, 16, 10};
    m_btnSwitchLogin->setBackgroundImage(login_images::stretchable(QStringLiteral("gray_normal_btn.png"), caps),
                                         UIControlStateFlag::Normal);
    m_btnSwitchLogin->setBackgroundImage(login_images::stretchable(QStringLiteral("gray_touch_btn.png"), caps),
                                         UIControlStateFlag::Highlighted);
}

void SchoolLoginViewController::releaseOwnPictures()
{
    m_ownPicturesShown = false;
    m_clientBackground->setImage(UIImage());
    login_images::releaseBackground();
    for (UIImageView* view : {m_ivInputBackground, m_ivCaptchaTextBackground, m_ivCaptchaImageBackground,
                              m_userNamePwdDividingLine})
        view->setImage(UIImage());
    m_btnShowList->setImage(UIImage(), UIControlStateFlag::Normal);
    m_btnLogin->setBackgroundImage(UIImage(), UIControlStateFlag::Normal);
    m_btnSwitchLogin->setBackgroundImage(UIImage(), UIControlStateFlag::Normal);
    m_btnSwitchLogin->setBackgroundImage(UIImage(), UIControlStateFlag::Highlighted);
}

void SchoolLoginViewController::createTopBarView()
{
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("LoginViewController_topbar_title")));
}

void SchoolLoginViewController::createLoginWaitView()
{
    const QRectF bounds = view()->bounds();
    m_loginWaitView = new LoginWaitView(QRectF(bounds.x(), 0, bounds.width(), bounds.height()));
    view()->addSubview(m_loginWaitView);
    m_loginWaitView->setHidden(true);
}

void SchoolLoginViewController::createLoginView()
{
    const qreal width = view()->bounds().width();
    const qreal top = gNavigationHeaderHeight;
    const qreal left = (width - kInputWidth) / 2;
    const auto background = [this](UIControl*, UIEvent*) { onPressClientAreaBackground(); };

    m_ctrlClientArea = new UIControl(QRectF(0, top, width, view()->bounds().height() - top));
    // The pictures of these views come from showOwnPictures.
    m_clientBackground = new UIImageView(QRectF(QPointF(0, 0), m_ctrlClientArea->bounds().size()));
    m_ctrlClientArea->addSubview(m_clientBackground);
    m_ctrlClientArea->addTarget(this, UIControlEvent::TouchUpInside, background);
    view()->addSubview(m_ctrlClientArea);

    m_ctrlInput = new UIControl(QRectF(0, 30, width, 101));
    m_ctrlInput->addTarget(this, UIControlEvent::TouchUpInside, background);
    m_ctrlClientArea->addSubview(m_ctrlInput);
    m_ivInputBackground = new UIImageView(QRectF(left, 9, kInputWidth, 90));
    m_ctrlInput->addSubview(m_ivInputBackground);

    m_btnShowList = new UIButton(UIButtonType::Custom, QRectF(left + 260, 14, 38, 38));
    m_btnShowList->setImageEdgeInsets(UIEdgeInsets{11, 11, 11, 11});
    m_btnShowList->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onShowList(); });
    m_btnShowList->setHidden(true);
    m_ctrlInput->addSubview(m_btnShowList);

    m_userNamePwdDividingLine = new UIImageView(QRectF((width - 296) / 2, 54, 296, 1));
    m_ctrlInput->addSubview(m_userNamePwdDividingLine);

    m_tfName = loginTextField(QRectF((width - 276) / 2, 12, 251, 38), QStringLiteral("学号/Zelt通行证"), this);
    m_ctrlInput->addSubview(m_tfName);
    m_tfPwd = loginTextField(QRectF((width - 276) / 2, 58, 276, 38), kPasswordPlaceholder, this);
    m_tfPwd->setSecureTextEntry(true);
    m_ctrlInput->addSubview(m_tfPwd);

    createCaptchaRow();

    const qreal loginTop = m_ctrlInput->frame().bottom();
    m_ctrlLogin = new UIControl(QRectF(0, loginTop, width, m_ctrlClientArea->bounds().height() - loginTop));
    m_ctrlLogin->addTarget(this, UIControlEvent::TouchUpInside, background);
    m_ctrlClientArea->addSubview(m_ctrlLogin);

    m_btnLogin = new UIButton(UIButtonType::Custom, QRectF(left, 9, kInputWidth, 44));
    m_btnLogin->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_btnLogin->setTitleColor(Qt::white, UIControlStateFlag::Highlighted);
    m_btnLogin->setTitle(platform::localizedString(QStringLiteral("LoginViewController_btn_Login2")), UIControlStateFlag::Normal);
    m_btnLogin->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    m_btnLogin->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onBtnLogin(); });
    m_ctrlLogin->addSubview(m_btnLogin);
}

void SchoolLoginViewController::createCaptchaRow()
{
    const qreal width = view()->bounds().width();
    const qreal left = (width - kInputWidth) / 2;
    m_ctrlCaptchaInput = new UIControl(QRectF(0, m_ctrlInput->frame().bottom(), width, kCaptchaRowHeight));
    m_ctrlCaptchaInput->addTarget(this, UIControlEvent::TouchUpInside,
                                  [this](UIControl*, UIEvent*) { onPressClientAreaBackground(); });
    m_ctrlClientArea->addSubview(m_ctrlCaptchaInput);

    const QRectF textFrame(left, 9, 139, 31);
    const QRectF imageFrame(left + 159, 9, 139, 31);
    m_ivCaptchaTextBackground = new UIImageView(textFrame);
    m_ctrlCaptchaInput->addSubview(m_ivCaptchaTextBackground);
    m_ivCaptchaImageBackground = new UIImageView(imageFrame);
    m_ctrlCaptchaInput->addSubview(m_ivCaptchaImageBackground);
    m_ivCaptcha = new UIImageView(imageFrame.adjusted(15, 5, -15, -5));
    m_ivCaptcha->setBackgroundColor(Qt::white);
    m_ctrlCaptchaInput->addSubview(m_ivCaptcha);
    m_tfCaptcha = new UITextField(textFrame.adjusted(5, 5, -5, -5));
    m_tfCaptcha->setPlaceholder(platform::localizedString(QStringLiteral("LoginViewController_txt_Captcha_Placeholder_WorkId")));
    m_tfCaptcha->setFont(UIFont::fontWithName(QStringLiteral("Helvetica"), 15));
    m_tfCaptcha->setDelegate(this);
    m_ctrlCaptchaInput->addSubview(m_tfCaptcha);
    m_btnUpdateCaptcha = new UIButton(UIButtonType::Custom, imageFrame);
    m_btnUpdateCaptcha->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onBtnChangeCaptcha(); });
    m_ctrlCaptchaInput->addSubview(m_btnUpdateCaptcha);
}

void SchoolLoginViewController::createLoginExtraView()
{
    const qreal width = view()->bounds().width();
    const qreal linkTop = m_btnLogin->frame().bottom() + 14;
    UIButton* forget = nullptr;
    linkLabel(m_ctrlLogin, QRectF((width + kInputWidth) / 2 - 75, linkTop, 75, 15),
              platform::localizedString(QStringLiteral("LoginViewController_btn_ForgetPassword")), kLinkBlue, 13, &forget);
    forget->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onForgetPassword(); });
    m_lblGoToVerify = linkLabel(m_ctrlLogin, QRectF((width - kInputWidth) / 2, linkTop, 75, 15), QStringLiteral("没有帐号"),
                                kLinkBlue, 13, &m_btnGoToVerify);
    m_btnGoToVerify->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onGoToVerify(); });

    m_btnSwitchLogin = new UIButton(UIButtonType::Custom, QRectF(width / 2 - 47, m_btnLogin->frame().bottom() + 9, 94, 32));
    m_btnSwitchLogin->setTitle(QStringLiteral("***"), UIControlStateFlag::Normal);
    m_btnSwitchLogin->setTitleColor(kSwitchGrey, UIControlStateFlag::Normal);
    m_btnSwitchLogin->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    m_btnSwitchLogin->setBackgroundColor(Qt::transparent);
    m_btnSwitchLogin->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onSwitchLogin(); });
    m_ctrlLogin->addSubview(m_btnSwitchLogin);

    const qreal telTop = m_btnLogin->frame().bottom() + (is4InchScreen() ? 206 : 146);
    const QString caption = platform::localizedString(QStringLiteral("LoginViewController_lb_ServiceTel"))
                            + kServiceTelephone;
    UILabel* tel = linkLabel(m_ctrlLogin, QRectF(width / 2 - 75, telTop, 150, 32), caption, Qt::gray, 15, &m_btnServiceTel);
    tel->setTextAlignment(NSTextAlignment::Center);
    // The caption and the number are wider than the row at 15 points: the font shrinks so the
    // whole number stays readable.
    tel->setAdjustsFontSizeToFitWidth(true);
    m_btnServiceTel->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onServiceTel(); });

    updateLoginViewForLoginType(m_eLoginType);
}

void SchoolLoginViewController::hideBackButton(bool hide)
{
    m_bCanBack = !hide;
    if (hide) {
        if (UIButton* left = navigationHeader()->leftButton())
            left->setHidden(true);
    } else {
        navigationHeader()->setupLeftButtonWithDefaultImage()->setHidden(false);
    }
}

void SchoolLoginViewController::hideVerifyButton(bool hide)
{
    m_btnGoToVerify->setHidden(hide);
    m_lblGoToVerify->setHidden(hide);
    m_bCanGoToVerify = !hide;
}

void SchoolLoginViewController::updateLoginViewForLoginType(int type)
{
    m_eLoginType = type;
    const std::optional<LoginTypeTexts> texts = textsForLoginType(type);
    if (!texts || !m_btnLogin)
        return;
    m_btnLogin->setTitle(texts->loginTitle, UIControlStateFlag::Normal);
    m_tfName->setPlaceholder(texts->namePlaceholder);
    if (!m_btnSwitchLogin)
        return;
    m_btnSwitchLogin->setHidden(texts->switchTitle.isEmpty());
    if (!texts->switchTitle.isEmpty())
        m_btnSwitchLogin->setTitle(texts->switchTitle, UIControlStateFlag::Normal);
}

void SchoolLoginViewController::moveLoginAreaBelow(qreal y)
{
    QRectF frame = m_ctrlLogin->frame();
    frame.moveTop(y);
    m_ctrlLogin->setFrame(frame);
}

void SchoolLoginViewController::hideCaptchaInputAreaAnimated(bool animated)
{
    if (m_bCaptchaInputHidden || !m_ctrlCaptchaInput)
        return;
    m_bCaptchaInputHidden = true;
    removeCaptchaImage();
    m_strCookieFromCaptcha = QStringLiteral("");
    const auto change = [this] {
        moveLoginAreaBelow(m_ctrlInput->frame().bottom() + kLoginAreaGapWithoutCaptcha);
        m_ctrlCaptchaInput->setAlpha(0);
    };
    if (animated)
        UIView::animate(kCaptchaAnimationSeconds, 0, UIViewAnimationOption::CurveEaseInOut, change);
    else
        change();
}

void SchoolLoginViewController::showCaptchaInputAreaAnimated(bool animated)
{
    if (!m_bCaptchaInputHidden || !m_ctrlCaptchaInput)
        return;
    m_bCaptchaInputHidden = false;
    const auto change = [this] {
        moveLoginAreaBelow(m_ctrlCaptchaInput->frame().bottom());
        m_ctrlCaptchaInput->setAlpha(1);
    };
    if (animated)
        UIView::animate(kCaptchaAnimationSeconds, 0, UIViewAnimationOption::CurveEaseInOut, change);
    else
        change();
}

void SchoolLoginViewController::tryHideCaptcha(int captchaKind, bool animated)
{
    if (captchaKind == JobNumberCaptchaKind) {
        if (m_eCaptchaStatus == AccountCaptcha)
            m_strCookieFromCaptcha = QStringLiteral("");
        else
            hideCaptchaInputAreaAnimated(animated);
    } else if (captchaKind == AccountCaptchaKind) {
        if (m_eCaptchaStatus != JobNumberCaptcha)
            hideCaptchaInputAreaAnimated(animated);
    }
}

void SchoolLoginViewController::removeCaptchaImage()
{
    if (m_ivCaptcha)
        m_ivCaptcha->setImage(UIImage());
}

bool SchoolLoginViewController::showCaptchaData(const QByteArray& captcha)
{
    const UIImage image = UIImage::imageWithData(captcha);
    if (image.isNull()) {
        removeCaptchaImage();
        return false;
    }
    m_ivCaptcha->setImage(image);
    return true;
}

void SchoolLoginViewController::clearInputAsEmptyJobNumberLogin()
{
    m_tfName->setText(QString());
    m_tfPwd->setText(QString());
    clearUnseenJobNumberLoginInputInfo();
}

void SchoolLoginViewController::clearInputAsEmptyAccountLogin()
{
    m_tfName->setText(QString());
    m_tfPwd->setText(QString());
    clearUnseenAccountLoginInputInfo();
}

void SchoolLoginViewController::resignFirstResponderForAllInput()
{
    for (UITextField* field : {m_tfName, m_tfPwd, m_tfCaptcha})
        if (field)
            field->resignFirstResponder();
}

QList<SchoolLoginViewController::UserConfigPtr> SchoolLoginViewController::listEntriesForLoginType() const
{
    QList<UserConfigPtr> entries;
    if (m_eLoginType == AccountLogin || m_eLoginType == EitherLogin)
        entries << m_arrAccount;
    if (m_eLoginType == JobNumberLogin || m_eLoginType == EitherLogin)
        for (const JobNumberConfigPtr& jobNumber : m_arrJobNumber)
            entries << jobNumber;
    return entries;
}

void SchoolLoginViewController::closeLoginUserListView()
{
    if (!m_loginUserListView)
        return;
    LoginUserListView* list = m_loginUserListView;
    m_loginUserListView = nullptr;
    list->setDelegate(nullptr);
    list->removeFromSuperview();
    list->deleteLater();
}

void SchoolLoginViewController::showLoginUserListView()
{
    const QList<UserConfigPtr> entries = listEntriesForLoginType();
    const qint64 rows = std::min<qint64>(entries.size(), kMaxListRows);
    const QString name = reviseResultOfName(m_tfName->text());
    qint64 current = -1;
    if (!name.isEmpty())
        for (qint64 i = 0; i < entries.size() && current < 0; ++i)
            if (entries.at(i)->strAccount() == name)
                current = i;
    const QRectF line = m_userNamePwdDividingLine->frame();
    auto* list = new LoginUserListView(
        QRectF(line.x() - 1, line.y() + 1 + m_ctrlInput->frame().y(), line.width() + 2, 0), rows);
    list->setDelegate(this);
    list->setArrUser(entries);
    list->setNCurSelect(current);
    m_ctrlClientArea->addSubview(list);
    m_loginUserListView = list;
}

void SchoolLoginViewController::updateShowUserListButton()
{
    if (m_btnShowList)
        m_btnShowList->setHidden(listEntriesForLoginType().isEmpty());
}

void SchoolLoginViewController::simulateManualInputName(const QString& name, const QString& password)
{
    m_tfName->setText(name);
    m_tfPwd->setText(password);
    clearUnseenAccountLoginInputInfo();
    clearUnseenJobNumberLoginInputInfo();
    m_agentForVexoSCLogin->startup();
}

bool SchoolLoginViewController::isShowedLoginProcessView() const
{
    return m_loginWaitView && !m_loginWaitView->isHidden();
}

void SchoolLoginViewController::showLoginProcessView()
{
    m_loginWaitView->setHidden(false);
    m_loginWaitView->ivLoading()->startAnimating();
    m_loginWaitView->setLoginStatusWithString(platform::localizedString(QStringLiteral("LoginViewController_lb_Loading")));
    view()->bringSubviewToFront(m_loginWaitView);
}

void SchoolLoginViewController::hideLoginProcessView()
{
    if (platform::DispatchQueue::main()->isCurrent()) {
        hideLoginProcessViewDirectly();
        return;
    }
    platform::DispatchQueue::main()->async([self = QPointer<SchoolLoginViewController>(this)] {
        if (self)
            self->hideLoginProcessViewDirectly();
    });
}

void SchoolLoginViewController::hideLoginProcessViewDirectly()
{
    m_loginWaitView->setHidden(true);
}

bool SchoolLoginViewController::is4InchScreen()
{
    return gScreenHeight > 480;
}
