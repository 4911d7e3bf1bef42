#include "sns/controller/NetworkCircleViewController.h"

#include "sns/controller/detail/PeopleLists.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "weibo/core/YbQXEntpWeiboV2User.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/image/UIImage_Tint.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/view/AvatarWithUid.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/network/HTTPRequestOperation.h"
#include "platform/Bundle.h"
#include "platform/Format.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

std::shared_ptr<YbQXEntpWeiboV2User> userOf(const QVariant& entry)
{
    return entry.toMap().value(QStringLiteral("user")).value<std::shared_ptr<YbQXEntpWeiboV2User>>();
}

} // namespace

NetworkCircleViewController::~NetworkCircleViewController()
{
    if (m_request)
        m_request->cancel();
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
}

void NetworkCircleViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(QStringLiteral("人脉圈"));
    header->setupLeftButtonWithDefaultImage();
    // The refresh artwork is white for the login screens' dark header: on this light one it takes
    // the grey of the header's icons, as the group settings' does.
    header->setupRightButtonNormalStateImage(
        imageWithTintColor(UIImage::imageNamed(QStringLiteral("topnav_fresh.png")), QColor(0x8a, 0x8a, 0x8a)),
        UIImage::imageNamed(QStringLiteral("topnav_fresh_click.png")));

    const QRectF bounds = view()->bounds();
    const QRectF below(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight);
    m_tableView = new UITableView(below, UITableViewStyle::Plain);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);

    m_emptyDataView = new UIView(below);
    m_emptyDataView->setBackgroundColor(sns_detail::listBackground());
    m_emptyDataView->setAlpha(0);
    const UIImage picture = UIImage::imageNamed(QStringLiteral("no_same_follow.png"));
    auto* image = new UIImageView(picture);
    image->setFrame(QRectF((bounds.width() - picture.size().width()) / 2, 60, picture.size().width(), picture.size().height()));
    m_emptyDataView->addSubview(image);
    auto* label = new UILabel(QRectF(0, image->frame().bottom() + 6, bounds.width(), 25));
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(16));
    label->setTextColor(QColor(144, 127, 111));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText(QStringLiteral("暂无共同关注的人"));
    m_emptyDataView->addSubview(label);
    view()->addSubview(m_emptyDataView);

    netRequestNetworkCircle();
}

void NetworkCircleViewController::rightHeaderButtonClick(UIButton*)
{
    netRequestNetworkCircle();
}

void NetworkCircleViewController::netRequestNetworkCircle()
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return;
    if (m_request)
        m_request->cancel(); // a refresh replaces the running request
    ProgressHUDExtOverlay::instance().show(true);
    const QPointer<NetworkCircleViewController> guard(this);
    m_request = sns->netReqEntpWbNetworkCircleWithOperationBlock(
        [guard](const std::shared_ptr<HTTPRequestOperation>&, const QString& errorText, bool success, const QVariant& result) {
            if (guard)
                guard->answered(errorText, success, result);
        });
}

void NetworkCircleViewController::answered(const QString& errorText, bool success, const QVariant& result)
{
    m_request.reset();
    ProgressHUDExtOverlay::instance().hide(true);
    if (success) {
        m_friendArray = result.toList();
        if (m_tableView)
            m_tableView->reloadData();
    } else {
        NotifyHUD::presentErrorNotify(YbCommonFunc::stringIsNullOrEmpty(errorText)
                                          ? platform::localizedString(QStringLiteral("YbQXWeiboEditorViewController_hub_Msg_NetError"))
                                          : errorText);
    }
    checkIsEmpty();
}

void NetworkCircleViewController::checkIsEmpty()
{
    const bool empty = m_friendArray.isEmpty();
    if (m_emptyDataView)
        m_emptyDataView->setAlpha(empty ? 1 : 0);
    if (m_tableView)
        m_tableView->setAlpha(empty ? 0 : 1);
}

int NetworkCircleViewController::numberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_friendArray.size());
}

qreal NetworkCircleViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kRowHeight;
}

UITableViewCell* NetworkCircleViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<FriendRecommendCell*>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = new FriendRecommendCell(UITableViewCellStyle::Default, kCellIdentifier);
        cell->setDelegate(this);
        cell->setBackgroundColor(Qt::transparent);
    }
    const QVariant entry = m_friendArray.value(indexPath.row());
    const auto user = userOf(entry);
    const std::uint64_t uid = user ? user->uid : 0;
    setAvatarWithUid(cell->avatarImageView(), uid);
    cell->nameLabel()->setText(user ? user->nickname : QString());
    cell->memoLabel()->setText(platform::format(u"%zd个共同关注的人", entry.toMap().value(QStringLiteral("number")).toLongLong()));
    cell->setUid(uid);
    return cell;
}

void NetworkCircleViewController::friendRecommendCellDoFollowWithUid(std::uint64_t uid)
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (UIViewController* chooser = sns ? sns->createSelectSubGroupViewControllerWithUid(uid, {}) : nullptr)
        zq_pushViewController(this, chooser, true);
}

void NetworkCircleViewController::friendRecommendCelDidClickAvatarWithUid(std::uint64_t uid)
{
    sns_detail::pushPeopleHome(this, uid, QStringLiteral(""));
}
