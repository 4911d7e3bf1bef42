// The friend circle's header: the scope title with its drop-down, the flower, new-post and message-box
// buttons and the unread badge.
#include "weibo/controller/FriendCircleViewController.h"

#include "weibo/controller/CircleWeiboViewController.h"

#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "platform/Analytics.h"
#include "platform/Bundle.h"
#include "platform/Services.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include <cmath>

namespace {

constexpr double kTitleFontSize = 20;
constexpr double kTitleLeft = 15;
const QString kSelectCellIdentifier = QStringLiteral("selectCell");

} // namespace

void FriendCircleViewController::createTopView()
{
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("messagebox_tag.png")),
                                             UIImage::imageNamed(QStringLiteral("messagebox_tag.png")));
    header->setupButtonBesideRightButton(UIImage::imageNamed(QStringLiteral("topnav_edit.png")),
                                         UIImage::imageNamed(QStringLiteral("topnav_edit.png")),
                                         [this](UIButton*) { OnAddNewWeibo(); });
    createFlowerButton();

    auto* line = new UIView(QRectF(216, gStatusBarOffset, 1, 44));
    line->setBackgroundColor(QColor(241, 241, 241));
    view()->addSubview(line);

    auto* titleButton = UIButton::buttonWithType(UIButtonType::Custom);
    titleButton->setFrame(QRectF(0, gStatusBarOffset, 140, gNavigationHeaderHeight - gStatusBarOffset - 1));
    titleButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl* sender, UIEvent*) { onShowSelectView(sender); });
    view()->addSubview(titleButton);

    m_titleNameLable = new UILabel(QRectF(kTitleLeft, gStatusBarOffset, 0, gNavigationHeaderHeight - gStatusBarOffset));
    m_titleNameLable->setTextColor(Qt::black);
    m_titleNameLable->setBackgroundColor(Qt::transparent);
    m_titleNameLable->setTextAlignment(NSTextAlignment::Center);
    m_titleNameLable->setFont(UIFont::systemFontOfSize(kTitleFontSize));
    view()->addSubview(m_titleNameLable);

    m_selectTipView = new UIImageView(UIImage::imageNamed(QStringLiteral("Friecnd_circle_down.png")));
    view()->addSubview(m_selectTipView);

    UIButton* messageBox = header->rightButton();
    m_ivMsgHint = new BadgeView(messageBox, BadgeViewAlignment::Center);
    m_ivMsgHint->setBadgePositionAdjustment(QPointF(10, -8));
    m_ivMsgHint->setBadgeTextFont(UIFont::boldSystemFontOfSize(11));
    m_ivMsgHint->setBadgeOverlayColor(QColor());
    m_ivMsgHint->setUserInteractionEnabled(false);
    updateFriendGroupNewMsgCount();
}

void FriendCircleViewController::createFlowerButton()
{
    // Dressed like its neighbour, the new-post button, and to its left.
    UIButton* newPost = navigationHeader()->buttonBesideRight();
    m_flowerButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_flowerButton->setFrame(newPost->frame().translated(-newPost->frame().width(), 0));
    m_flowerButton->setBackgroundColor(Qt::transparent);
    const UIImage flower = UIImage::imageNamed(QStringLiteral("flower.png"));
    m_flowerButton->setImage(flower, UIControlStateFlag::Normal);
    m_flowerButton->setImage(flower, UIControlStateFlag::Highlighted);
    m_flowerButton->setImageEdgeInsets(newPost->imageEdgeInsets());
    m_flowerButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onFlowersClick(); });
    newPost->superview()->addSubview(m_flowerButton);
}

void FriendCircleViewController::refreshTitleName()
{
    if (!m_titleNameLable)
        return;
    const QString title = platform::localizedString(m_bMyFriendTopic ? QStringLiteral("YbQXVwCtrlFriendCircleView_lb_Title_MyFriendTopic")
                                                                     : QStringLiteral("YbQXVwCtrlFriendCircleView_lb_Title_LastTopic"));
    m_titleNameLable->setText(title);
    QRectF frame = m_titleNameLable->frame();
    frame.setWidth(std::ceil(NSStringSizeWithFont(title, UIFont::systemFontOfSize(kTitleFontSize), QSizeF(1000, 21)).width()));
    m_titleNameLable->setFrame(frame);
    m_selectTipView->setFrame(QRectF(frame.right() + 5, gStatusBarOffset + 18, 15, 10));
}

void FriendCircleViewController::creatBackTapView()
{
    m_backTapView = new UIControl(view()->bounds());
    m_backTapView->setBackgroundColor(Qt::transparent);
    m_backTapView->setHidden(true);
    m_backTapView->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onTouchUpInside_MenuBlankSpace(); });
    view()->addSubview(m_backTapView);
}

void FriendCircleViewController::creatSelectView()
{
    m_selectView = new UIView(QRectF(0, gNavigationHeaderHeight - kSelectViewSize.height(), kSelectViewSize.width(), kSelectViewSize.height()));
    m_selectView->setHidden(true);
    auto* ground = new UIImageView(UIImage::imageNamed(QStringLiteral("set_dropdown_bottom.png")).stretchableImageWithLeftCapWidth(34, 6));
    ground->setFrame(kSelectViewSize);
    m_selectView->addSubview(ground);
    m_selectTableView = new UITableView(kSelectViewSize, UITableViewStyle::Plain);
    m_selectTableView->setBackgroundColor(Qt::black);
    m_selectTableView->setScrollEnabled(false);
    m_selectTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_selectTableView->setDataSource(this);
    m_selectTableView->setDelegate(this);
    m_selectView->addSubview(m_selectTableView);
    view()->addSubview(m_selectView);
}

bool FriendCircleViewController::isSelectViewOpen() const
{
    return m_selectView && m_selectView->frame().top() >= 0;
}

void FriendCircleViewController::onShowSelectView(UIControl* sender)
{
    if (!m_selectView)
        return;
    const bool open = isSelectViewOpen();
    if (!sender && !open)
        return;
    QRectF frame = m_selectView->frame();
    if (!open) {
        m_backTapView->setHidden(false);
        m_selectTipView->setImage(UIImage::imageNamed(QStringLiteral("Friecnd_circle_up.png")));
        m_selectView->setHidden(false);
        frame.moveTop(gNavigationHeaderHeight);
    } else {
        m_backTapView->setHidden(true);
        m_selectView->setHidden(true);
        m_selectTipView->setImage(UIImage::imageNamed(QStringLiteral("Friecnd_circle_down.png")));
        frame.moveTop(gNavigationHeaderHeight - frame.height());
    }
    m_selectView->setFrame(frame);
}

void FriendCircleViewController::onTouchUpInside_MenuBlankSpace()
{
    onShowSelectView(nullptr);
}

int FriendCircleViewController::numberOfRowsInSection(UITableView* tableView, int)
{
    return tableView == m_selectTableView ? int(m_weiboKindsArr.size()) : 0;
}

qreal FriendCircleViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath&)
{
    return tableView == m_selectTableView ? kSelectRowHeight : 0;
}

UITableViewCell* FriendCircleViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (tableView != m_selectTableView)
        return nullptr;
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kSelectCellIdentifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kSelectCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Qt::transparent);
        auto* label = new UILabel(QRectF(0, 0, kSelectViewSize.width(), kSelectRowHeight));
        label->setTag(kSelectLabelTag);
        label->setTextAlignment(NSTextAlignment::Center);
        label->setBackgroundColor(Qt::transparent);
        label->setFont(UIFont::systemFontOfSize(15));
        label->setTextColor(Qt::white);
        cell->contentView()->addSubview(label);
    }
    if (auto* label = dynamic_cast<UILabel*>(cell->contentView()->viewWithTag(kSelectLabelTag)))
        label->setText(m_weiboKindsArr.value(indexPath.row()));
    return cell;
}

void FriendCircleViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (tableView != m_selectTableView)
        return;
    onShowSelectView(nullptr);
    const bool toAttention = m_weiboKindsArr.value(indexPath.row())
                             == platform::localizedString(QStringLiteral("YbQXVwCtrlFriendCircleView_lb_Title_MyFriendTopic"));
    if (toAttention == m_bMyFriendTopic)
        return;
    // Cancelled, the running page no longer counts, so the new scope loads at once.
    if (m_contentVC && m_contentVC->hoWeiboTopic())
        m_contentVC->hoWeiboTopic()->cancel();
    recordEvent(toAttention ? QStringLiteral("朋友圈-我的关注") : QStringLiteral("朋友圈-微博广场"));
    m_bMyFriendTopic = toAttention;
    refreshTitleName();
    refreshContentView();
}

void FriendCircleViewController::refreshContentView()
{
    if (m_contentVC)
        m_contentVC->refreshContent(m_bMyFriendTopic);
}
