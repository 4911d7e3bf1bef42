// The send-flower sheet's openers, its panel and its column of counts.
#include "backpack/flower/SendFlowerViewController.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/flower/SendFlowerNotify.h"
#include "backpack/flower/SendFlowerViewControllerDelegate.h"
#include "backpack/gift/BackpackStrings.h"

#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/UserInterface.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

namespace {

const QColor kOrange(0xf9, 0xb2, 0x2d);
const QColor kBrownGrey(144, 137, 129);
const QColor kRuleGrey(0xc5, 0xc5, 0xc5);
const QColor kButtonBlue(0x3e, 0x8e, 0xd8);
constexpr qreal kPanelButtonHeight = 33;
constexpr qreal kSelectorWidth = 100;
constexpr qreal kSelectorTop = 45;
constexpr qreal kSelectorHeight = SendFlowerViewController::kPanelHeight - 45 - 20 - 33 - 10;

UIView* addRule(UIView* parent, const QRectF& frame, const QColor& color)
{
    auto* rule = new UIView(frame);
    rule->setBackgroundColor(color);
    parent->addSubview(rule);
    return rule;
}

UIButton* addButton(UIView* parent, const QRectF& frame, const QString& title)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setBackgroundColor(Qt::transparent);
    button->setTitle(title, UIControlStateFlag::Normal);
    button->setTitleColor(kButtonBlue, UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    parent->addSubview(button);
    return button;
}

} // namespace

void SendFlowerViewController::sendFlowerWithUid(std::uint64_t uid, const QString& name, UIViewController* parent,
                                                 SendFlowerViewControllerDelegate* delegate)
{
    sendFlowerWithUid(uid, name, QString(), parent, delegate, {});
}

void SendFlowerViewController::sendFlowerWithUid(std::uint64_t uid, const QString& name,
                                                 const QString& titleForSendButton, UIViewController* parent,
                                                 std::function<void()> sendFlowerSuccess)
{
    sendFlowerWithUid(uid, name, titleForSendButton, parent, nullptr, std::move(sendFlowerSuccess));
}

void SendFlowerViewController::sendFlowerWithUid(std::uint64_t uid, const QString& name,
                                                 const QString& titleForSendButton, UIViewController* parent,
                                                 SendFlowerViewControllerDelegate* delegate,
                                                 std::function<void()> sendFlowerSuccess)
{
    const auto users = UserInterface::singleton();
    if (users && users->isRobotUid(uid)) {
        NotifyHUD::presentErrorNotify(appText(QStringLiteral("SendFlowerViewController_alert_msg_CannotSendFlowerToRobot")));
        return;
    }
    const std::int64_t cached = BackpackCache::instance().flowerLeftNum();
    if (cached > 0) {
        sendFlowerWithFlowerLeft(cached, uid, name, titleForSendButton, parent, delegate, std::move(sendFlowerSuccess));
        return;
    }
    ProgressHUDExtOverlay::instance().showWithLabel(
        true, appText(QStringLiteral("SendFlowerChatInletView_hub_msg_FlowerLeftRequest")), QString());
    // The sheet opens over the parent only while the parent is still there to hold it.
    const QPointer<UIViewController> host(parent);
    BackpackNetRequest::netReqGetItemCountByType(
        kFlowerItemType, [host, uid, name, titleForSendButton, delegate, done = std::move(sendFlowerSuccess)](
                             const BackpackNetRequest::OperationPtr&, const QString& error, bool success,
                             const QVariant& count) {
            ProgressHUDExtOverlay::instance().hide(false);
            if (!success) {
                if (!error.isEmpty())
                    NotifyHUD::presentErrorNotify(error);
                return;
            }
            if (host)
                sendFlowerWithFlowerLeft(count.toLongLong(), uid, name, titleForSendButton, host, delegate, done);
        });
}

SendFlowerViewController* SendFlowerViewController::sendFlowerWithFlowerLeft(
    std::int64_t flowerLeft, std::uint64_t uid, const QString& name, const QString& titleForSendButton,
    UIViewController* parent, SendFlowerViewControllerDelegate* delegate, std::function<void()> sendFlowerSuccess)
{
    if (flowerLeft <= 0) {
        SendFlowerNotify::presentSendFlowerCountLackNotify(appText(QStringLiteral("SendFlowerViewController_alert_msg_NoFlower")));
        return nullptr;
    }
    if (!parent)
        return nullptr;
    auto* sheet = new SendFlowerViewController(flowerLeft);
    sheet->qwSendToId = uid;
    sheet->sendToName = name;
    sheet->titleForSendButton = titleForSendButton;
    sheet->parentController = parent;
    sheet->delegate = delegate;
    sheet->sendFlowerSuccessBlock = std::move(sendFlowerSuccess);
    parent->addChildViewController(sheet);
    UIView* host = parent->view();
    host->addSubview(sheet->view());
    sheet->didMoveToParentViewController(parent);
    sheet->view()->setFrame(QRectF(0, 0, host->bounds().width(), host->bounds().height()));
    return sheet;
}

SendFlowerViewController::SendFlowerViewController(std::int64_t flowerNumber)
    : m_flowerNumber(flowerNumber)
{
    for (std::int64_t count = 1; count <= flowerNumber; ++count)
        m_arrFlowerData << platform::format("%d", count);
}

SendFlowerViewController::~SendFlowerViewController()
{
    if (m_flowerNumSelectorView)
        m_flowerNumSelectorView->setDelegate(nullptr);
}

void SendFlowerViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView* root = view();
    const qreal width = root->bounds().width();
    root->setBackgroundColor(Qt::transparent);
    auto* dim = new UIView(root->bounds());
    dim->setBackgroundColor(Qt::black);
    dim->setAlpha(0.8);
    dim->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    root->addSubview(dim);

    auto* panel = new UIView(QRectF(28, gNavigationHeaderHeight + 60, width - 56, kPanelHeight));
    panel->setBackgroundColor(Qt::white);
    panel->layer()->setCornerRadius(5);
    panel->setClipsToBounds(true);
    root->addSubview(panel);
    buildPanel(panel);
}

void SendFlowerViewController::buildPanel(UIView* panel)
{
    const qreal width = panel->bounds().width();
    addRule(panel, QRectF(15, 28, width - 30, 2), kOrange);

    m_sendToLabel = new UILabel(QRectF(20, 0, width - 30, 30));
    m_sendToLabel->setFont(UIFont::systemFontOfSize(11));
    m_sendToLabel->setTextColor(kOrange);
    m_sendToLabel->setBackgroundColor(Qt::transparent);
    panel->addSubview(m_sendToLabel);
    fillSendToName();

    m_flowerNumSelectorView =
        new ValueSelectorView(QRectF((width - kSelectorWidth) / 2, kSelectorTop, kSelectorWidth, kSelectorHeight));
    panel->addSubview(m_flowerNumSelectorView);
    m_flowerNumSelectorView->setDelegate(this);
    m_flowerNumSelectorView->reloadData();

    // The flower lies over the column, 15 points below the rule.
    auto* flower = new UIImageView(QRectF((width - 40) / 2, kSelectorTop, 40, 40));
    flower->setImage(UIImage::imageNamed(QStringLiteral("send_flower.png")));
    flower->setUserInteractionEnabled(false);
    panel->addSubview(flower);

    const qreal ruleY = kPanelHeight - kPanelButtonHeight - 1;
    m_flowerLeftLabel = new UILabel(QRectF(5, ruleY - 25, width - 10, 20));
    m_flowerLeftLabel->setFont(UIFont::systemFontOfSize(10));
    m_flowerLeftLabel->setTextColor(kBrownGrey);
    m_flowerLeftLabel->setTextAlignment(NSTextAlignment::Right);
    m_flowerLeftLabel->setBackgroundColor(Qt::transparent);
    m_flowerLeftLabel->setText(
        platform::format(appText(QStringLiteral("SendFlowerViewController_lb_text_FlowerLeft")), m_flowerNumber));
    panel->addSubview(m_flowerLeftLabel);

    addRule(panel, QRectF(0, ruleY, width, 1), kRuleGrey);
    const qreal half = width / 2;
    m_cancelButton = addButton(panel, QRectF(0, ruleY + 1, half, kPanelButtonHeight),
                               appText(QStringLiteral("SendFlowerViewController_btn_title_Cancel")));
    m_cancelButton->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onCancel(); });
    // Laid over its caller's screen, the sheet is answered by the back key as by its cancel button.
    view()->setBackKeyClose([this] { onCancel(); });
    m_sendButton = addButton(panel, QRectF(half, ruleY + 1, half, kPanelButtonHeight),
                             titleForSendButton.isEmpty() ? appText(QStringLiteral("SendFlowerViewController_btn_title_Send"))
                                                          : titleForSendButton);
    m_sendButton->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onSend(); });
    addRule(panel, QRectF(half, ruleY + 1, 1, kPanelButtonHeight), kRuleGrey);
}

void SendFlowerViewController::fillSendToName()
{
    const QString format = appText(QStringLiteral("SendFlowerViewController_lb_text_SendToWho"));
    m_sendToLabel->setText(platform::format(format, sendToName));
    const auto users = UserInterface::singleton();
    if (!sendToName.isEmpty() || !users)
        return;
    const QPointer<UILabel> label(m_sendToLabel);
    users->userInfoWithUid(qwSendToId, [label, format](const DetailUserInfoPtr& info, UserInfoCacheType,
                                                       const std::optional<platform::Error>&) {
        if (label)
            label->setText(platform::format(format, info ? info->name() : QString()));
    });
}

int SendFlowerViewController::numberOfRowsInSelector(ValueSelectorView*)
{
    return int(m_arrFlowerData.size());
}

UIView* SendFlowerViewController::viewForRowAtIndex(ValueSelectorView* selector, int index)
{
    auto* label = new UILabel(QRectF(0, 0, selector->bounds().width(), kRowHeight));
    label->setText(m_arrFlowerData.value(index));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(kBrownGrey);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

qreal SendFlowerViewController::rowWidthInSelector(ValueSelectorView* selector)
{
    return selector->bounds().width();
}

void SendFlowerViewController::beginDragging(ValueSelectorView*)
{
    if (m_sendButton)
        m_sendButton->setEnabled(false);
}

void SendFlowerViewController::endDragging(ValueSelectorView*)
{
    if (m_sendButton)
        m_sendButton->setEnabled(true);
}
