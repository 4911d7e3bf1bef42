#include "public_service/view/PublicSrvInfoViewController.h"

#include "public_service/db/PublicSrvDao.h"
#include "public_service/im/PublicSrvMsgNet.h"
#include "public_service/manager/PublicSrvManager.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "uikit/CALayer.h"
#include "uikit/NSStringDrawing.h"
#include "uikit/PopTipView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISwitch.h"
#include "uikit/UITableViewCell.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

namespace {

const QString kRowIdentifier = QStringLiteral("PublicSrvInfoIdentifier");
const QString kMoreRowIdentifier = QStringLiteral("moreTableViewIdentifier");
const QString kArrowImage = QStringLiteral("im_menu_arrow_right.png");
const QString kAvatarPlaceholder = QStringLiteral("public_default_avatar.png");
const QColor kLineColour(0xba, 0xba, 0xba, 128);
const QColor kMoreTextColour(0x33, 0x33, 0x33);
constexpr double kRowHeight = 44;
constexpr double kTitleWidth = 100;
constexpr double kTextX = 120;
constexpr unsigned kLogoSize = 40;
constexpr std::int64_t kFollowed = 1;
constexpr std::int64_t kNotFollowed = 2;
constexpr std::int64_t kCompulsory = 2;
// Row parts, found again by tag when a row is reused.
constexpr int kTitleTag = 1;
constexpr int kTextTag = 2;
constexpr int kArrowTag = 3;
constexpr int kSwitchTag = 4;
constexpr int kLineTag = 5;

QString text(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

double arrowWidth()
{
    return UIImage::imageNamed(kArrowImage).size().width();
}

UIView* taggedView(UITableViewCell* cell, int tag)
{
    for (UIView* view : cell->contentView()->subviews())
        if (view->tag() == tag)
            return view;
    return nullptr;
}

} // namespace

PublicSrvInfoViewController* PublicSrvInfoViewController::create(const PublicSrvInfo& info)
{
    auto* screen = ZqBaseViewController::create<PublicSrvInfoViewController>();
    screen->setPspInfo(info);
    return screen;
}

PublicSrvInfoViewController::~PublicSrvInfoViewController()
{
    m_observers.removeAllObservers();
    if (m_moreTableView) {
        m_moreTableView->setDataSource(nullptr);
        m_moreTableView->setDelegate(nullptr);
    }
    if (m_pspTableView) {
        m_pspTableView->setDataSource(nullptr);
        m_pspTableView->setDelegate(nullptr);
    }
    for (UIAlertView* alert : {m_clearAlert.data(), m_unsubscribeAlert.data()})
        if (alert)
            alert->setDelegate(nullptr);
    // The "more" table between two showings is this screen's.
    if (m_moreTableView && !m_moreTableView->superview())
        delete m_moreTableView;
}

void PublicSrvInfoViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(237, 237, 237));
    initCommonHeaderView();
    initSubViews();
    initHeadData();

    // Posted on any thread (the IM service's for 5002, 5013 and 5016); handled on the main one
    // without holding the poster.
    const QPointer<PublicSrvInfoViewController> guard(this);
    auto onMain = [guard](std::function<void(PublicSrvInfoViewController&, const UiNotification&)> handle) {
        return [guard, handle](const platform::Notification& notification) {
            const UiNotification* event = UiNotification::from(notification);
            if (!event)
                return;
            dispatch_async_counted(platform::DispatchQueue::main(), [guard, handle, event = *event] {
                if (guard)
                    handle(*guard, event);
            });
        };
    };
    m_observers.addObserverExt(QString::number(kSubscribedEvent),
                               onMain([](PublicSrvInfoViewController& screen, const UiNotification& event) {
                                   screen.handleSubscribeNotification(event.exData().toString());
                               }));
    for (const std::uint32_t code : {kUnsubscribedEvent, kUnsubscribedElsewhereEvent})
        m_observers.addObserverExt(QString::number(code),
                                   onMain([](PublicSrvInfoViewController& screen, const UiNotification& event) {
                                       screen.handleUnsubscribeNotification(event.exData().toString());
                                   }));
    m_observers.addObserverExt(QString::number(kUnsubscribeFailedEvent),
                               onMain([](PublicSrvInfoViewController& screen, const UiNotification&) {
                                   screen.handleUnsubScribeFailedNotification();
                               }));
    m_observers.addObserverExt(QString::number(kDataRefreshedEvent),
                               onMain([](PublicSrvInfoViewController& screen, const UiNotification&) {
                                   screen.handleDataChanged();
                               }));
    m_observers.addObserverExt(QString::number(kAvatarRefreshedEvent),
                               onMain([](PublicSrvInfoViewController& screen, const UiNotification&) {
                                   screen.handleAvatarChanged();
                               }));
}

void PublicSrvInfoViewController::initCommonHeaderView()
{
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupLeftButtonWithDefaultImage();
    header->setupTitle(kTitle);
    if (m_pspInfo.status == kFollowed)
        header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("topnav_more@2x.png")), UIImage());
}

void PublicSrvInfoViewController::initSubViews()
{
    const QRectF bounds = view()->bounds();
    const double width = bounds.width();
    m_pspTableView = new UITableView(QRectF(0, gNavigationHeaderHeight, width, bounds.height() - gNavigationHeaderHeight),
                                     UITableViewStyle::Plain);
    m_pspTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_pspTableView->setBackgroundColor(Qt::transparent);
    m_pspTableView->setDataSource(this);
    m_pspTableView->setDelegate(this);
    view()->addSubview(m_pspTableView);

    auto* header = new UIView(QRectF(0, 0, width, 80));
    header->setBackgroundColor(Qt::transparent);
    m_pspAvatarView = new CircleAvatarView(QRectF(20, 10, 60, 60));
    m_pspAvatarView->setBorderWith(5);
    m_pspAvatarView->setBorderColor(Qt::white);
    header->addSubview(m_pspAvatarView);
    m_pspNameLabel = new UILabel(QRectF(100, 10, 180, 25));
    m_pspNameLabel->setFont(UIFont::systemFontOfSize(14));
    m_pspNameLabel->setTextColor(Qt::black);
    m_pspNameLabel->setBackgroundColor(Qt::transparent);
    header->addSubview(m_pspNameLabel);
    m_countLabel = new UILabel(QRectF(100, 40, 200, 25));
    m_countLabel->setFont(UIFont::systemFontOfSize(13));
    m_countLabel->setTextColor(Qt::gray);
    m_countLabel->setBackgroundColor(Qt::transparent);
    header->addSubview(m_countLabel);
    m_authImageView = new UIImageView(UIImage::imageNamed(QStringLiteral("chat_public_auth.png")));
    m_authImageView->setFrame(QRectF());
    m_authImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleRightMargin);
    header->addSubview(m_authImageView);
    m_pspTableView->setTableHeaderView(header);

    if (m_pspInfo.subway != kCompulsory) {
        auto* footer = new UIView(QRectF(0, 0, width, 80));
        footer->setBackgroundColor(Qt::transparent);
        m_footerButton = new UIButton(UIButtonType::Custom, QRectF(15, 30, width - 30, 40));
        m_footerButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
        m_footerButton->titleLabel()->setFont(UIFont::systemFontOfSize(15));
        const QPointer<PublicSrvInfoViewController> guard(this);
        // One action that follows the state: the state decides what a tap does.
        m_footerButton->addAction(UIControlEvent::TouchUpInside, [guard](UIControl*, UIEvent*) {
            if (!guard)
                return;
            if (guard->m_pspInfo.status == kFollowed)
                guard->unsubscribeButtonClicked();
            else
                guard->subscribeButtonClicked();
        });
        showFollowButton(m_pspInfo.status == kFollowed);
        footer->addSubview(m_footerButton);
        m_pspTableView->setTableFooterView(footer);
    }

    if (m_pspInfo.status == kFollowed) {
        m_moreTableView = new UITableView(QRectF(0, 0, 100, 30), UITableViewStyle::Plain);
        m_moreTableView->setBackgroundColor(Qt::white);
        m_moreTableView->layer()->setCornerRadius(5);
        m_moreTableView->setClipsToBounds(true);
        m_moreTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        m_moreTableView->setScrollEnabled(false);
        m_moreTableView->setDataSource(this);
        m_moreTableView->setDelegate(this);
    }
}

void PublicSrvInfoViewController::showFollowButton(bool followed)
{
    if (!m_footerButton)
        return;
    if (followed) {
        m_footerButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("buttonDelete2.png")), UIControlStateFlag::Normal);
        m_footerButton->setTitle(text("Public_unsubscribe_title"), UIControlStateFlag::Normal);
    } else {
        m_footerButton->setBackgroundImage(
            UIImage::imageNamed(QStringLiteral("signIn_normal.png")).stretchableImageWithLeftCapWidth(20, 0),
            UIControlStateFlag::Normal);
        m_footerButton->setTitle(text("Public_subscribe_title"), UIControlStateFlag::Normal);
    }
}

void PublicSrvInfoViewController::initHeadData()
{
    loadAvatar();
    m_pspNameLabel->setText(m_pspInfo.name);
    showCount();
    if (m_pspInfo.auth == 1) {
        const QRectF label = m_pspNameLabel->frame();
        const double nameWidth = NSStringSizeWithFont(m_pspInfo.name, m_pspNameLabel->font(), label.size(),
                                                      NSLineBreakMode::ByTruncatingTail)
                                     .width();
        const QSizeF size = m_authImageView->image().size();
        m_authImageView->setFrame(QRectF(nameWidth + label.x() + 5, 15, size.width(), size.height()));
    }
}

void PublicSrvInfoViewController::loadAvatar()
{
    const QString url = PublicSrvManager::instance()->getAvatarUrlWithPSPid(m_pspInfo.pspid, kLogoSize);
    m_pspAvatarView->setRemoteImageWithURL(QUrl(url), UIImage::imageNamed(kAvatarPlaceholder));
}

void PublicSrvInfoViewController::showCount()
{
    m_countLabel->setText(platform::format(text("Public_subscribe_count"), convertToSeperateString(m_pspInfo.subcount)));
}

QString PublicSrvInfoViewController::convertToSeperateString(qint64 count)
{
    if (count == 0)
        return QStringLiteral("0");
    const bool negative = count < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(count) : quint64(count);
    QString digits = QString::number(magnitude);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return negative ? u'-' + digits : digits;
}

void PublicSrvInfoViewController::rightHeaderButtonClick(UIButton*)
{
    onSetting();
}

void PublicSrvInfoViewController::onSetting()
{
    if (!m_moreTableView)
        return;
    if (m_isPopTipViewShow) {
        hidePopTip();
        return;
    }
    m_popTipView = new PopTipView(m_moreTableView);
    m_popTipView->setBackgroundColour(Qt::white);
    const QPointer<PublicSrvInfoViewController> guard(this);
    m_popTipView->setDismissedByUser([guard](PopTipView*) {
        if (guard)
            guard->hidePopTip();
    });
    if (UIButton* anchor = navigationHeader()->rightButton())
        m_popTipView->presentPointingAtView(anchor, view(), true);
    m_isPopTipViewShow = true;
}

void PublicSrvInfoViewController::hidePopTip()
{
    m_isPopTipViewShow = false;
    if (!m_popTipView)
        return;
    // The "more" table stays this screen's for the next time.
    if (m_moreTableView) {
        m_moreTableView->removeFromSuperview();
        m_moreTableView->setParent(nullptr);
    }
    m_popTipView->dismissAnimated(true);
    m_popTipView = nullptr;
}

int PublicSrvInfoViewController::numberOfRowsInSection(UITableView* tableView, int)
{
    if (tableView == m_moreTableView)
        return 1;
    return m_pspInfo.status == kFollowed ? 3 : 1;
}

qreal PublicSrvInfoViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (tableView == m_moreTableView)
        return 30;
    if (indexPath.row() != 0)
        return kRowHeight;
    const double width = view()->bounds().width() - kTextX - arrowWidth() - 10;
    const double description = NSStringSizeWithFont(m_pspInfo.desc, UIFont::systemFontOfSize(14), QSizeF(width, 1000)).height();
    return std::max(kRowHeight, 10 + description);
}

UITableViewCell* PublicSrvInfoViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (tableView == m_moreTableView) {
        UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kMoreRowIdentifier);
        if (!cell) {
            cell = new UITableViewCell(UITableViewCellStyle::Default, kMoreRowIdentifier);
            auto* label = new UILabel(QRectF(0, 0, 100, 30));
            label->setTextAlignment(NSTextAlignment::Center);
            label->setFont(UIFont::systemFontOfSize(15));
            label->setTextColor(kMoreTextColour);
            label->setText(kClearHistoryTitle);
            cell->contentView()->addSubview(label);
        }
        return cell;
    }
    const double width = view()->bounds().width();
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kRowIdentifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kRowIdentifier);
        cell->setBackgroundColor(Qt::white);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        auto* title = new UILabel(QRectF(10, 0, kTitleWidth, kRowHeight));
        title->setTag(kTitleTag);
        title->setTextColor(Qt::black);
        title->setFont(UIFont::systemFontOfSize(14));
        cell->contentView()->addSubview(title);
        auto* description = new UILabel(QRectF(kTextX, 0, width - kTextX - arrowWidth() - 10, kRowHeight));
        description->setTag(kTextTag);
        description->setTextColor(Qt::darkGray);
        description->setFont(UIFont::systemFontOfSize(14));
        description->setNumberOfLines(0);
        cell->contentView()->addSubview(description);
        const UIImage arrowImage = UIImage::imageNamed(kArrowImage);
        auto* arrow = new UIImageView(arrowImage);
        arrow->setTag(kArrowTag);
        arrow->setFrame(QRectF(width - 10 - arrowImage.size().width(), (kRowHeight - arrowImage.size().height()) / 2,
                               arrowImage.size().width(), arrowImage.size().height()));
        cell->contentView()->addSubview(arrow);
        auto* receive = new UISwitch();
        receive->setTag(kSwitchTag);
        const QSizeF size = receive->frame().size();
        receive->setFrame(QRectF(width - 10 - size.width(), (kRowHeight - size.height()) / 2, size.width(), size.height()));
        const QPointer<PublicSrvInfoViewController> guard(this);
        receive->addAction(UIControlEvent::ValueChanged, [guard](UIControl* control, UIEvent*) {
            if (guard)
                guard->msgSwitchChange(static_cast<UISwitch*>(control));
        });
        cell->contentView()->addSubview(receive);
        auto* line = new UIView(QRectF(10, kRowHeight - 1, width - 20, 1));
        line->setTag(kLineTag);
        line->setBackgroundColor(kLineColour);
        cell->contentView()->addSubview(line);
    }
    const int row = indexPath.row();
    const double height = heightForRowAtIndexPath(tableView, indexPath);
    auto* title = static_cast<UILabel*>(taggedView(cell, kTitleTag));
    auto* description = static_cast<UILabel*>(taggedView(cell, kTextTag));
    UIView* arrow = taggedView(cell, kArrowTag);
    auto* receive = static_cast<UISwitch*>(taggedView(cell, kSwitchTag));
    UIView* line = taggedView(cell, kLineTag);
    title->setText(row == 0 ? kIntroTitle : row == 1 ? kReceiveTitle : kViewMessagesTitle);
    QRectF textFrame = description->frame();
    textFrame.setHeight(height);
    description->setFrame(textFrame);
    description->setText(row == 0 ? m_pspInfo.desc : QString());
    description->setHidden(row != 0);
    arrow->setHidden(row != 2);
    receive->setHidden(row != 1);
    receive->setOn(m_pspInfo.needReceiveMsg);
    line->setFrame(QRectF(10, height - 1, width - 20, 1));
    line->setHidden(row == numberOfRowsInSection(tableView, 0) - 1);
    return cell;
}

void PublicSrvInfoViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    hidePopTip();
    if (tableView == m_moreTableView) {
        tableView->deselectRowAtIndexPath(indexPath, true);
        m_clearAlert = new UIAlertView(QString(), kClearConfirm, this, QString(),
                                       {QStringLiteral("确定"), QStringLiteral("取消")});
        m_clearAlert->show();
        return;
    }
    if (indexPath.row() != 2)
        return;
    if (UINavigationController* navigation = navigationController()) {
        for (UIViewController* screen : navigation->viewControllers()) {
            if (screen->objectName() == kChatScreenName) {
                navigation->popToViewController(screen, true);
                return;
            }
        }
    }
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    if (UIViewController* chat = im ? im->createPublicMessageController(m_pspInfo.pspidNumber()) : nullptr)
        zq_pushViewController(this, chat, true);
}

void PublicSrvInfoViewController::clickedButtonAtIndex(UIAlertView* alert, int buttonIndex)
{
    if (alert == m_clearAlert) {
        if (buttonIndex == 0)
            clearHistory();
        return;
    }
    if (alert == m_unsubscribeAlert && buttonIndex == 1 && CommonMethods::isNetworkAvaible(true)) {
        PublicSrvMsgNet::instance()->unsubscribePublicService(m_pspInfo.pspid, kAccountGroupType);
        ProgressHUDExtOverlay::instance().hide(false);
        ProgressHUDExtOverlay::instance().showWithLabel(true, kUnsubscribing, QString());
    }
}

void PublicSrvInfoViewController::clearHistory()
{
    // The values of the moment the user confirmed: the deletion runs whether or not the screen
    // is still there, and its outcome is told only once the store answered.
    const QString pspid = m_pspInfo.pspid;
    const auto type = static_cast<quint32>(m_pspInfo.type);
    ProgressHUDExtOverlay::instance().hide(false);
    dispatch_async_counted(platform::DispatchQueue::global(), [pspid, type] {
        const bool deleted = PublicSrvDao::instance().deleteAllMsgWithPspid(pspid, type);
        ProgressHUDExt::instance().show(true, deleted ? kClearDone : kClearFailed);
    });
}

void PublicSrvInfoViewController::msgSwitchChange(UISwitch* control)
{
    if (!control)
        return;
    if (!CommonMethods::isNetworkAvaible(true)) {
        // Nothing stored: the switch shows what is stored.
        control->setOn(m_pspInfo.needReceiveMsg, true);
        return;
    }
    PublicSrvManager::instance()->setPublic(m_pspInfo.pspid, control->isOn());
    m_pspInfo.needReceiveMsg = control->isOn();
}

void PublicSrvInfoViewController::subscribeButtonClicked()
{
    if (CommonMethods::isNetworkAvaible(true))
        PublicSrvMsgNet::instance()->subscribePublicService(m_pspInfo.pspid, kAccountGroupType);
}

void PublicSrvInfoViewController::unsubscribeButtonClicked()
{
    m_unsubscribeAlert = new UIAlertView(QStringLiteral("提示"),
                                         platform::format("取消关注“%@”后将无法接受其提供的服务", m_pspInfo.name), this,
                                         QStringLiteral("不，我再想想"), {QStringLiteral("是，我要取消")});
    m_unsubscribeAlert->show();
}

void PublicSrvInfoViewController::handleSubscribeNotification(const QString& pspid)
{
    if (pspid != m_pspInfo.pspid || m_pspInfo.status == kFollowed)
        return;
    m_pspInfo.status = kFollowed;
    m_pspInfo.subcount += 1;
    showFollowButton(true);
    showCount();
    m_pspTableView->reloadData();
}

void PublicSrvInfoViewController::handleUnsubscribeNotification(const QString& pspid)
{
    if (pspid != m_pspInfo.pspid)
        return;
    ProgressHUDExtOverlay::instance().hide(false);
    m_pspInfo.status = kNotFollowed;
    m_pspInfo.subcount -= 1;
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    const QList<UIViewController*> stack = navigation->viewControllers();
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        if ((*it)->objectName() == kSearchScreenName || (*it)->objectName() == kListScreenName) {
            navigation->popToViewController(*it, true);
            return;
        }
    }
}

void PublicSrvInfoViewController::handleUnsubScribeFailedNotification()
{
    ProgressHUDExtOverlay::instance().hide(false);
    showToast(kUnsubscribeFailed);
}

void PublicSrvInfoViewController::handleDataChanged()
{
    const QPointer<PublicSrvInfoViewController> guard(this);
    PublicSrvManager::instance()->getPublicInfoWithPSPid(m_pspInfo.pspid, [guard](const PublicSrvInfo& info) {
        if (!guard)
            return;
        guard->m_pspInfo = info;
        guard->m_pspTableView->reloadData();
    });
}

void PublicSrvInfoViewController::handleAvatarChanged()
{
    loadAvatar();
}

void PublicSrvInfoViewController::showToast(const QString& message)
{
    ProgressHUDExt::instance().show(true, message);
}
