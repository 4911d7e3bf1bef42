#include "group/controller/ValidationViewController.h"

#include "group/controller/detail/GroupScreens.h"
#include "group/net/GroupInfoMsgNet.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/event/UiNotification.h"
#include "platform/DispatchQueue.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

namespace {

using group_detail::text;

const QString kRequestAnswerName = QStringLiteral("2605");

} // namespace

ValidationViewController::~ValidationViewController()
{
    cancelTimeout();
    if (m_leave)
        platform::Clock::shared().cancel(m_leave);
    m_observers.removeAllObservers();
    if (m_validationTextView)
        m_validationTextView->setDelegate(nullptr);
}

void ValidationViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    m_observers.addObserverExt(kRequestAnswerName, [this](const platform::Notification& note) { handleNotify(note); });
}

void ValidationViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(QStringLiteral("验证消息"));
    header->setupLeftButtonWithDefaultImage();
    header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("weibosend.png")),
                                             UIImage::imageNamed(QStringLiteral("weibosend_click.png")));
}

void ValidationViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const QRectF bounds = view()->bounds();
    m_validationTextView = new GroupVerifyTextView(QRectF(5, gNavigationHeaderHeight + 8, bounds.width() - 10, 170));
    m_validationTextView->setFont(UIFont::systemFontOfSize(13));
    m_validationTextView->setDelegate(this);
    m_validationTextView->setPlaceholder(QStringLiteral("管理员需要你填写验证信息"));
    // The field keeps its height; a longer text scrolls inside it.
    m_validationTextView->setMaxHeight(170);
    view()->addSubview(m_validationTextView);

    m_countLabel = new UILabel(QRectF(bounds.width() - 105, m_validationTextView->frame().bottom() - 20, 90, 20));
    m_countLabel->setTextColor(QColor(0x86, 0x86, 0x86));
    m_countLabel->setFont(UIFont::systemFontOfSize(12));
    m_countLabel->setTextAlignment(NSTextAlignment::Right);
    m_countLabel->setBackgroundColor(Qt::transparent);
    m_countLabel->setAttributedText(settingCountWithNum(0, 0));
    view()->addSubview(m_countLabel);

    m_processHUD = new HUDPanelView(view());
    view()->addSubview(m_processHUD);
    view()->bringSubviewToFront(m_processHUD);
}

NSAttributedString ValidationViewController::settingCountWithNum(qint64 count, qint64 overLimit)
{
    const QString number = QString::number(count);
    NSAttributedString countText(number + QStringLiteral("/%1").arg(kMaxLength));
    const NSRange head{0, number.size()};
    countText.addFont(UIFont::systemFontOfSize(15), head);
    countText.addForegroundColor(overLimit ? QColor(Qt::red) : QColor(0xf8, 0xb4, 0x2c), head);
    return countText;
}

void ValidationViewController::growingTextViewDidChange(GrowingTextView*)
{
    if (!m_validationTextView || !m_countLabel)
        return;
    const QString typed = m_validationTextView->text();
    const bool over = m_validationTextView->markedText().isEmpty() && typed.size() > kMaxLength;
    m_countLabel->setAttributedText(settingCountWithNum(typed.size(), over ? 1 : 0));
}

void ValidationViewController::rightHeaderButtonClick(UIButton*)
{
    if (!m_validationTextView)
        return;
    const QString typed = m_validationTextView->text();
    if (m_validationTextView->markedText().isEmpty() && typed.size() > kMaxLength) {
        ProgressHUDEx::instance().showMsg(text("CommunityAndTeam_Create_Input_Length_Is_Over"), false, 1);
        return;
    }
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    if (m_processHUD) {
        m_processHUD->setLabelText(QStringLiteral("正在发送验证信息"));
        m_processHUD->show(true);
    }
    if (const auto messages = GroupInfoMsgNet::instance())
        messages->joinGroup(m_groupId, 0, typed);
    cancelTimeout();
    const QPointer<ValidationViewController> guard(this);
    m_timeout = platform::Clock::shared().schedule(platform::DispatchQueue::main(), kTimeout, [guard] {
        if (!guard)
            return;
        guard->m_timeout = 0;
        guard->errorMsg();
    });
}

void ValidationViewController::errorMsg()
{
    if (m_processHUD)
        m_processHUD->hide(true);
    ProgressHUDEx::instance().showMsg(QStringLiteral("请求超时"), false, kMessageSeconds);
}

void ValidationViewController::cancelTimeout()
{
    if (m_timeout)
        platform::Clock::shared().cancel(m_timeout);
    m_timeout = 0;
}

void ValidationViewController::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event)
        return;
    // Posted on the IM service's queue; handled on the main one while the screen lives.
    const QPointer<ValidationViewController> guard(this);
    platform::DispatchQueue::main()->async(
        [guard, code = event->dwTypeCode(), status = event->dwStatusCode(), message = event->strMsg()] {
            if (guard)
                guard->onAnswer(code, status, message);
        });
}

void ValidationViewController::onAnswer(std::uint32_t code, std::int64_t status, const QString& message)
{
    if (m_processHUD)
        m_processHUD->hide(true);
    cancelTimeout();
    if (code != 2605)
        return;
    if (status == 200) {
        const QPointer<ValidationViewController> guard(this);
        m_leave = platform::Clock::shared().schedule(platform::DispatchQueue::main(), std::chrono::milliseconds(1500),
                                                     [guard] {
                                                         if (!guard)
                                                             return;
                                                         guard->m_leave = 0;
                                                         guard->gotoPrePage();
                                                     });
        ProgressHUDEx::instance().showMsg(QStringLiteral("发送成功，等待验证"), false, kMessageSeconds);
        return;
    }
    ProgressHUDEx::instance().showMsg(message, false, kMessageSeconds);
}

void ValidationViewController::gotoPrePage()
{
    zq_popViewControllerAnimated(this, true);
}
