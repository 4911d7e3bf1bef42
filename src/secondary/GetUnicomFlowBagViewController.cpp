#include "secondary/GetUnicomFlowBagViewController.h"

#include "secondary/core/UnicomFlowBagServiceManager.h"

#include "ui_framework/alert/SimpleAlertController.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"

#include <QPointer>
#include <QRegularExpression>

namespace {

const QColor kInputColour(0xff, 0x98, 0x46);
constexpr double kMessageSeconds = 1.5;

QFont helvetica(qreal size)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(size);
    return font;
}

UILabel* centredLine(const QRectF& frame, const QColor& colour)
{
    auto* label = new UILabel(frame);
    label->setFont(helvetica(10));
    label->setTextColor(colour);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

UIImageView* pictureView(const QString& name, const QRectF& frame)
{
    auto* view = new UIImageView(UIImage::imageNamed(name));
    view->setFrame(frame);
    return view;
}

} // namespace

GetUnicomFlowBagViewController::~GetUnicomFlowBagViewController()
{
    dropRequests();
    if (m_inputTextField)
        m_inputTextField->setPlaceholderFacade(nullptr);
}

bool GetUnicomFlowBagViewController::isMobileNumber(const QString& text)
{
    static const QRegularExpression pattern(kMobileNumberPattern);
    return pattern.match(text).hasMatch();
}

void GetUnicomFlowBagViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(QStringLiteral("沃在枫屿"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void GetUnicomFlowBagViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const qreal header = gNavigationHeaderHeight;
    const qreal width = view()->bounds().width();
    const QRectF area(0, header, gScreenWidth, view()->bounds().height() - header);

    m_myScrollView = new UIScrollView(area);
    m_myScrollView->setContentSize(QSizeF(320, 568));
    m_myScrollView->setShowsVerticalScrollIndicator(false);
    view()->addSubview(m_myScrollView);
    m_ctrlClientArea = new UIControl(QRectF(QPointF(0, 0), area.size()));
    m_ctrlClientArea->addTarget(this, UIControlEvent::TouchUpInside,
                                [this](UIControl*, UIEvent*) { onPressClientAreaBackground(); });
    m_myScrollView->addSubview(m_ctrlClientArea);

    m_myScrollView->addSubview(pictureView(QStringLiteral("FlowBagActivityBackgroundImage.png"), QRectF(0, 0, width, 256)));
    m_myScrollView->addSubview(pictureView(QStringLiteral("ActivityQRCode.png"), QRectF(80, 153 - header, 160, 160)));

    m_inputTextField = new CustomPlaceholderTextField(QRectF(50, 258, 220, 40));
    m_inputTextField->setBackground(UIImage::imageNamed(QStringLiteral("FlowBagActivityInputBox.png")));
    m_inputTextField->setBackgroundColor(Qt::transparent);
    m_inputTextField->setReturnKeyType(UIReturnKeyType::Done);
    m_inputTextField->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    m_inputTextField->setFont(UIFont::systemFontOfSize(17));
    m_inputTextField->setTextColor(kInputColour);
    m_inputTextField->setPlaceholder(QStringLiteral("请输入手机号"));
    m_inputTextField->setClipsToBounds(true);
    m_inputTextField->setKeyboardType(UIKeyboardType::NumberPad);
    m_inputTextField->setTextAlignment(NSTextAlignment::Center);
    m_inputTextField->setPlaceholderFacade(this);
    m_myScrollView->addSubview(m_inputTextField);

    m_lblErrorMsg = centredLine(QRectF(50, 303, 220, 20), QColor(0xf2, 0x38, 0x27));
    m_myScrollView->addSubview(m_lblErrorMsg);

    m_btnGotFlowBag = new UIButton(UIButtonType::Custom, QRectF(50, 323, 220, 40));
    m_btnGotFlowBag->titleLabel()->setFont(helvetica(19));
    m_btnGotFlowBag->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_btnGotFlowBag->setBackgroundImage(UIImage::imageNamed(QStringLiteral("GetFlowButton_normal.png")),
                                        UIControlStateFlag::Normal);
    m_btnGotFlowBag->setBackgroundImage(UIImage::imageNamed(QStringLiteral("GetFlowButton_selected.png")),
                                        UIControlStateFlag::Highlighted);
    m_btnGotFlowBag->setTitle(QStringLiteral("领 取 流 量"), UIControlStateFlag::Normal);
    m_btnGotFlowBag->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { getUnicomFlowBag(); });
    m_myScrollView->addSubview(m_btnGotFlowBag);

    UILabel* hint = centredLine(QRectF(50, 363, 220, 20), QColor(0xff, 0x96, 0x46));
    hint->setText(QStringLiteral("截图转发告诉更多的小伙伴哦!"));
    m_myScrollView->addSubview(hint);

    const bool smallScreen = gScreenHeight == 480;
    m_myScrollView->addSubview(
        pictureView(QStringLiteral("flowBagIntroduce.png"), QRectF(25, 388, width - 50, smallScreen ? 108 : 98)));
}

void GetUnicomFlowBagViewController::initServiceData()
{
    ZqBaseViewController::initServiceData();
    view()->setBackgroundColor(QColor(0xf9, 0xf4, 0xd9));
    const CurUserInfo& user = CurUserInfo::instance();
    QPointer<GetUnicomFlowBagViewController> guard(this);
    m_judgeOperation = UnicomFlowBagNetRequest::netRequestJudgeHaveGotWOFlowBagWithUserID(
        user.qwUid(), user.dwUnitId(),
        [guard](bool received) {
            if (!guard)
                return;
            guard->m_judgeOperation.reset();
            guard->m_isReceivedFlowBag = guard->m_isReceivedFlowBag || received;
            guard->changeBtnState();
        },
        [guard](const QString&) {
            if (guard)
                guard->m_judgeOperation.reset();
        });
    addObserverForUIKeyboard();
}

void GetUnicomFlowBagViewController::removeObjectsBeforeClose()
{
    ZqBaseViewController::removeObjectsBeforeClose();
    dropRequests();
}

void GetUnicomFlowBagViewController::dropRequests()
{
    removeObserverForUIKeyboard();
    if (m_judgeOperation)
        m_judgeOperation->cancel();
    if (m_applyOperation)
        m_applyOperation->cancel();
    m_judgeOperation.reset();
    m_applyOperation.reset();
    UnicomFlowBagServiceManager::destoryNetManager();
}

void GetUnicomFlowBagViewController::changeBtnState()
{
    m_btnGotFlowBag->setTitle(m_isReceivedFlowBag ? QStringLiteral("流 量 已 领 取") : QStringLiteral("领 取 流 量"),
                              UIControlStateFlag::Normal);
    m_btnGotFlowBag->setUserInteractionEnabled(!m_isReceivedFlowBag);
}

void GetUnicomFlowBagViewController::addObserverForUIKeyboard()
{
    m_keyboardObservers.addObserverExt(UIKeyboardWillChangeFrameNotification,
                                       [this](const platform::Notification& note) { keyboardWillChange(note); });
}

void GetUnicomFlowBagViewController::removeObserverForUIKeyboard()
{
    m_keyboardObservers.removeObserver(UIKeyboardWillChangeFrameNotification);
}

void GetUnicomFlowBagViewController::keyboardWillChange(const platform::Notification& notification)
{
    const QRectF keyboard = notification.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF();
    const qreal x = m_myScrollView->contentOffset().x();
    if (keyboard.top() >= gScreenHeight)
        m_myScrollView->setContentOffset(QPointF(x, 0), true);
    else
        m_myScrollView->setContentOffset(QPointF(x, gScreenHeight == 568 ? 20 : 90), true);
}

void GetUnicomFlowBagViewController::getUnicomFlowBag()
{
    m_lblErrorMsg->setText(QString());
    if (!CommonMethods::isNetworkAvaible(true)) {
        m_inputTextField->endEditing(true);
        return;
    }
    const QString number = m_inputTextField->text();
    if (number.isEmpty()) {
        ProgressHUDEx::instance().showMsg(QStringLiteral("请输入手机号码"), kMessageSeconds);
        return;
    }
    if (number.size() > kMaxMobileNumberLength) {
        ProgressHUDEx::instance().showMsg(QStringLiteral("输入的手机号码超过11位"), kMessageSeconds);
        return;
    }
    if (!isMobileNumber(number)) {
        ProgressHUDEx::instance().showMsg(QStringLiteral("常用手机号码错误"), false, kMessageSeconds);
        return;
    }
    if (m_applyOperation)
        m_applyOperation->cancel();
    const CurUserInfo& user = CurUserInfo::instance();
    const QVariantMap personInfo{
        {QStringLiteral("uuid"), QVariant::fromValue<quint64>(user.qwUid())},
        {QStringLiteral("imei"), number},
        {QStringLiteral("unitID"), QVariant::fromValue<quint32>(user.dwUnitId())},
    };
    QPointer<GetUnicomFlowBagViewController> guard(this);
    m_applyOperation = UnicomFlowBagNetRequest::netRequestApplyWOFlowBagWithPersonInfo(
        personInfo,
        [guard] {
            if (!guard)
                return;
            guard->m_applyOperation.reset();
            SimpleAlertController::create()->openUserConfirmAlert(
                QString(), QStringLiteral("您好，您已经成功领取，红包将通过短信发到您的手机。"),
                platform::localizedString(QStringLiteral("Common_msg_Confirm")), false);
            guard->m_isReceivedFlowBag = true;
            guard->changeBtnState();
        },
        [guard](const QString& message) {
            if (!guard)
                return;
            guard->m_applyOperation.reset();
            guard->m_lblErrorMsg->setText(message);
        });
}

void GetUnicomFlowBagViewController::onPressClientAreaBackground()
{
    m_inputTextField->endEditing(true);
}

std::optional<QColor> GetUnicomFlowBagViewController::placeholderTextColorOfCustomPlaceholderTextField(
    CustomPlaceholderTextField*)
{
    return kInputColour;
}

std::optional<QFont> GetUnicomFlowBagViewController::placeholderFontOfCustomPlaceholderTextField(CustomPlaceholderTextField*)
{
    return helvetica(19);
}

std::optional<QRectF> GetUnicomFlowBagViewController::placeholderRectForBounds(const QRectF& bounds,
                                                                               CustomPlaceholderTextField* field)
{
    // Where the number will stand, centred in the field: moved right and down by the field's
    // own margins, the hint ran past the field's clipped edges and showed cut.
    return field ? field->textRectForBounds(bounds) : bounds;
}
