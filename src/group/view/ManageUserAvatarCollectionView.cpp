#include "group/view/ManageUserAvatarCollectionView.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIViewController.h"

#include <cmath>

void ManageUserAvatarCollectionViewDelegate::pushViewController(UIViewController* screen, bool)
{
    delete screen;
}

ManageUserAvatarCollectionView::ManageUserAvatarCollectionView(const QRectF& frame) : UIView(frame)
{
    setBackgroundColor(QColor(178, 165, 153));
    layer()->setCornerRadius(2);
    setClipsToBounds(true);
}

ManageUserAvatarCollectionView::GridRow ManageUserAvatarCollectionView::dequeueGridRow(UITableView* tableView, qreal height)
{
    static const QString identifier = QStringLiteral("avatarCell");
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Qt::transparent);
        cell->setBackgroundView(new ManageUserAvatarCollectionView(QRectF(0, 0, tableView->bounds().width(), height)));
    }
    auto* grid = dynamic_cast<ManageUserAvatarCollectionView*>(cell->backgroundView());
    if (grid)
        cell->bringSubviewToFront(grid);
    return {cell, grid};
}

qreal ManageUserAvatarCollectionView::heightForSelUserInfosCount(qint64 count, int manageUserAvatarType, bool isEditStatus)
{
    qint64 add = 0;
    if (!isEditStatus) {
        if (manageUserAvatarType == kPersonChatType || manageUserAvatarType == kGroupType
            || manageUserAvatarType == kDeptGroupType)
            add = 1;
        else if (manageUserAvatarType == kDiscussionType && count < kDiscussionAddLimit)
            add = 1;
    }
    const qint64 lines = (count + add + kCellsPerLine - 1) / kCellsPerLine;
    return static_cast<qreal>(lines) * kLineHeight;
}

QRectF ManageUserAvatarCollectionView::slotFrame(qint64 index, qreal height) const
{
    const qreal left = (bounds().width() - (kColumnPitch * (kCellsPerLine - 1) + kTileWidth)) / 2;
    return QRectF(left + static_cast<qreal>(index % kCellsPerLine) * kColumnPitch,
                  static_cast<qreal>(index / kCellsPerLine) * kLineHeight + kTopMargin, kTileWidth, height);
}

QList<SelectedUserInfoPtr> ManageUserAvatarCollectionView::users() const
{
    return m_collention ? m_collention->selectAsset() : QList<SelectedUserInfoPtr>();
}

SelectedUserAvatarView* ManageUserAvatarCollectionView::makeTile(qint64 index, const SelectedUserInfoPtr& user)
{
    auto* tile = new SelectedUserAvatarView(QRectF(0, 0, kTileWidth, kTileWidth));
    tile->setFrame(slotFrame(index));
    tile->setDelegate(this);
    tile->setIsEditStatus(m_isEditStatus);
    tile->drawWithUserInfo(user);
    tile->setUserTag(user ? static_cast<qint64>(user->uid()) : 0);
    addSubview(tile);
    return tile;
}

SelectedUserAvatarView* ManageUserAvatarCollectionView::tileForUid(std::uint64_t uid) const
{
    for (UIView* view : subviews()) {
        auto* tile = dynamic_cast<SelectedUserAvatarView*>(view);
        if (tile && tile->userTag() == static_cast<qint64>(uid))
            return tile;
    }
    return nullptr;
}

void ManageUserAvatarCollectionView::drawWithSelectedUserCollection(const SelectedUserCollentionPtr& collection,
                                                                    int manageUserAvatarType)
{
    const QList<UIView*> old = subviews();
    for (UIView* view : old) {
        view->removeFromSuperview();
        delete view;
    }
    m_collention = collection;
    m_manageUserAvatarType = manageUserAvatarType;
    const QList<SelectedUserInfoPtr> shown = users();
    for (qint64 index = 0; index < shown.size(); ++index)
        makeTile(index, shown.at(index));
}

void ManageUserAvatarCollectionView::layoutSubviews()
{
    UIView::layoutSubviews();
    const QList<SelectedUserInfoPtr> shown = users();
    for (qint64 index = 0; index < shown.size(); ++index) {
        const SelectedUserInfoPtr& user = shown.at(index);
        SelectedUserAvatarView* tile = tileForUid(user ? user->uid() : 0);
        if (!tile) {
            makeTile(index, user);
            continue;
        }
        tile->setFrame(slotFrame(index));
        tile->setIsEditStatus(m_isEditStatus);
        tile->drawWithUserInfo(user);
    }

    const qint64 count = shown.size();
    const bool offersAdd = m_manageUserAvatarType == kPersonChatType
                           || (m_manageUserAvatarType == kDiscussionType && count < kDiscussionAddLimit);
    if (!offersAdd)
        return;
    UIButton* add = addButton();
    if (!add) {
        add = new UIButton(UIButtonType::Custom, slotFrame(count, kTileWidth));
        add->setBackgroundColor(Qt::transparent);
        add->setBackgroundImage(UIImage::imageNamed(QStringLiteral("chat_addpeople_normal.png")),
                                UIControlStateFlag::Normal);
        add->setBackgroundImage(UIImage::imageNamed(QStringLiteral("chat_addpeople_touch.png")),
                                UIControlStateFlag::Highlighted);
        add->setTag(kAddButtonTag);
        add->addAction(UIControlEvent::TouchUpInside, [this](UIControl* sender, UIEvent*) { actionButton(sender); });
        addSubview(add);
    }
    add->setHidden(m_isEditStatus);
    if (!m_isEditStatus)
        add->setFrame(slotFrame(count, kTileWidth));
}

QList<SelectedUserAvatarView*> ManageUserAvatarCollectionView::tiles() const
{
    QList<SelectedUserAvatarView*> found;
    for (UIView* view : subviews())
        if (auto* tile = dynamic_cast<SelectedUserAvatarView*>(view))
            found.append(tile);
    return found;
}

UIButton* ManageUserAvatarCollectionView::addButton() const
{
    for (UIView* view : subviews())
        if (view->tag() == kAddButtonTag)
            if (auto* button = dynamic_cast<UIButton*>(view))
                return button;
    return nullptr;
}

void ManageUserAvatarCollectionView::actionButton(UIControl* sender)
{
    if (sender && m_delegate)
        m_delegate->onClickUserAvatarButton(sender->tag());
}

void ManageUserAvatarCollectionView::didClickedAvatar(const SelectedUserInfoPtr& user)
{
    if (m_isEditStatus || !user || !m_delegate)
        return;
    const auto users = UserInterface::singleton();
    const DetailUserInfoPtr info = users ? users->userInfoFromMemoryWithUid(user->uid()) : nullptr;
    const auto homes = InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(
        InterfaceFactory::kPersonalHomeInterface);
    if (!homes)
        return;
    if (UIViewController* home = homes->createYbQXVwCtrlPeopleHome(user->uid(), info ? info->name() : QString()))
        m_delegate->pushViewController(home, true);
}
