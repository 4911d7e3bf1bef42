#include "backpack/flower/FlowerInfoListViewController.h"

#include "backpack/core/FlowerNotifications.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "user/view/AvatarWithUid.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

namespace {

constexpr qreal kNameMaxWidth = 165;
constexpr qreal kNameMaxHeight = 20;
constexpr qreal kCountGap = 5;

// The direct subview of the row's content with the tag (the content itself has tag 0 too).
template <typename View>
View* taggedSubview(UITableViewCell* cell, int tag)
{
    for (UIView* subview : cell->contentView()->subviews()) {
        if (subview->tag() == tag)
            return dynamic_cast<View*>(subview);
    }
    return nullptr;
}

} // namespace

FlowerInfoListViewController::FlowerInfoListViewController() = default;

FlowerInfoListViewController::~FlowerInfoListViewController()
{
    removeNotification();
    if (m_pager)
        m_pager->detach();
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
}

void FlowerInfoListViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    FlowerListPager::Options options;
    options.flowerInfoType = int(m_flowerInfoType);
    m_pager = std::make_shared<FlowerListPager>(
        options, [this] { return m_flowerInfoArray.size(); },
        [this](const QList<PersonFlowerList>& rows, bool replace) {
            if (replace)
                m_flowerInfoArray.clear();
            m_flowerInfoArray.append(rows);
            return m_flowerInfoArray.size();
        });
    m_pager->setQwUid(m_qwUid);
    view()->setBackgroundColor(Qt::transparent);
    m_tableView = new UITableView(view()->bounds(), UITableViewStyle::Plain);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);
    m_pager->attach(m_tableView, QSizeF(m_tableView->frame().width(), m_tableView->bounds().height()), this);
    if (m_flowerInfoType == PersonFlowerList::kSentList)
        m_observers.addObserverExt(kSendFlowerNotifyPersonSendFlowerInfoUpdated,
                                   [this](const platform::Notification&) { handleNotify_personSendFlowerInfoUpdated(); });
    m_pager->setFirstLoading(true);
    refreshData();
}

void FlowerInfoListViewController::refreshData()
{
    if (m_pager)
        m_pager->refreshData();
}

void FlowerInfoListViewController::handleNotify_personSendFlowerInfoUpdated()
{
    refreshData();
}

void FlowerInfoListViewController::removeNotification()
{
    m_observers.removeAllObservers();
}

void FlowerInfoListViewController::zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView*)
{
    if (m_pager)
        m_pager->refreshTriggered();
}

bool FlowerInfoListViewController::zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView*)
{
    return m_pager && m_pager->bRefreshLoading();
}

int FlowerInfoListViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_flowerInfoArray.size());
}

qreal FlowerInfoListViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kRowHeight;
}

qreal FlowerInfoListViewController::heightForHeaderInSection(UITableView*, int)
{
    return 0;
}

UITableViewCell* FlowerInfoListViewController::makeCell()
{
    auto* cell = new UITableViewCell(UITableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Qt::transparent);
    UIView* content = cell->contentView();
    auto* background = new UIImageView(QRectF(0, 0, 320, kRowHeight));
    background->setImage(UIImage::imageNamed(QStringLiteral("chat_list_normal.png")).stretchableImageWithLeftCapWidth(2, 2));
    background->setTag(kBackgroundTag);
    content->addSubview(background);
    auto* avatarFrame = new UIImageView(QRectF(4, -1, 64, 64));
    avatarFrame->setImage(UIImage::imageNamed(QStringLiteral("set_picture.png")));
    avatarFrame->setTag(-1);
    content->addSubview(avatarFrame);
    auto* avatar = new UIImageView(QRectF(13, 8, 46, 46));
    avatar->setTag(kAvatarTag);
    content->addSubview(avatar);
    auto* name = new UILabel(QRectF(74, 20, 0, 24));
    name->setTag(kNameTag);
    name->setTextAlignment(NSTextAlignment::Left);
    name->setBackgroundColor(Qt::transparent);
    name->setTextColor(QColor(94, 80, 67));
    name->setFont(UIFont::systemFontOfSize(15));
    content->addSubview(name);
    auto* countBackground = new UIImageView(QRectF(0, 22, 35, 20));
    countBackground->setImage(UIImage::imageNamed(QStringLiteral("set_male_bkg.png")));
    countBackground->setTag(kCountBackgroundTag);
    content->addSubview(countBackground);
    auto* count = new UILabel(countBackground->frame());
    count->setTag(kCountTag);
    count->setTextAlignment(NSTextAlignment::Center);
    count->setTextColor(Qt::white);
    count->setBackgroundColor(Qt::transparent);
    count->setFont(UIFont::systemFontOfSize(15));
    content->addSubview(count);
    auto* arrow = new UIImageView(QRectF(290, 20, 24, 24));
    arrow->setImage(UIImage::imageNamed(QStringLiteral("set_arrow_normal.png")));
    arrow->setTag(kArrowTag);
    content->addSubview(arrow);
    return cell;
}

void FlowerInfoListViewController::fillCell(UITableViewCell* cell, const PersonFlowerList& row)
{
    auto* avatar = taggedSubview<UIImageView>(cell, kAvatarTag);
    auto* name = taggedSubview<UILabel>(cell, kNameTag);
    auto* count = taggedSubview<UILabel>(cell, kCountTag);
    auto* countBackground = taggedSubview<UIImageView>(cell, kCountBackgroundTag);
    if (!avatar || !name || !count || !countBackground)
        return;
    setAvatarWithUid(avatar, row.qwUid, avatar_with_uid::kUnknownSysAvatar, UIImage::imageNamed(QStringLiteral("SystemAvatar/1.png")));
    name->setText(row.name);
    QRectF nameFrame = name->frame();
    nameFrame.setWidth(name->sizeThatFits(QSizeF(kNameMaxWidth, kNameMaxHeight)).width());
    name->setFrame(nameFrame);
    count->setText(QString::number(row.count));
    for (UIView* badge : {static_cast<UIView*>(countBackground), static_cast<UIView*>(count)}) {
        QRectF frame = badge->frame();
        frame.moveLeft(nameFrame.x() + nameFrame.width() + kCountGap);
        badge->setFrame(frame);
    }
}

UITableViewCell* FlowerInfoListViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = makeCell();
    const int row = indexPath.row();
    if (row >= 0 && row < m_flowerInfoArray.size())
        fillCell(cell, m_flowerInfoArray.at(row));
    return cell;
}

void FlowerInfoListViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const int row = indexPath.row();
    if (row < 0 || row >= m_flowerInfoArray.size())
        return;
    const PersonFlowerList& person = m_flowerInfoArray.at(row);
    const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
    if (!home)
        return;
    if (UIViewController* page = home->createYbQXVwCtrlPeopleHome(person.qwUid, person.name))
        zq_pushViewController(this, page, true);
}

void FlowerInfoListViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    if (m_pager)
        m_pager->scrolled(scrollView);
}

void FlowerInfoListViewController::scrollViewDidEndDragging(UIScrollView* scrollView, bool)
{
    if (m_pager)
        m_pager->endedDragging(scrollView);
}
