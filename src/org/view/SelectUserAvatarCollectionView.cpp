#include "org/view/SelectUserAvatarCollectionView.h"

#include "foundation/event/UiNotification.h"
#include "platform/Bundle.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

namespace {

constexpr qreal kDoneWidth = 62;
constexpr qreal kDoneHeight = 36;
constexpr qreal kDoneArea = 68; // the button and its 6-point margin to the right edge
constexpr qreal kFirstTileX = 6;

QString doneText()
{
    return platform::localizedString(QStringLiteral("Common_msg_Done"));
}

} // namespace

SelectUserAvatarCollectionView::SelectUserAvatarCollectionView(const QRectF& frame,
                                                               SelectedUserCollentionPtr initialSelectedUsers)
    : UIView(frame)
    , m_collention(initialSelectedUsers ? std::move(initialSelectedUsers) : std::make_shared<SelectedUserCollention>())
{
    setBackgroundColor(Qt::gray);
    const qreal width = frame.width();
    const qreal height = frame.height();

    m_btnComplete = new UIButton(UIButtonType::Custom,
                                 QRectF(width - kDoneArea, (height - kDoneHeight) / 2, kDoneWidth, kDoneHeight));
    m_btnComplete->layer()->setCornerRadius(6);
    m_btnComplete->setClipsToBounds(true);
    m_btnComplete->setBackgroundImage(UIImage::imageNamed(QStringLiteral("loginButton.png")), UIControlStateFlag::Normal);
    m_btnComplete->setBackgroundImage(UIImage::imageNamed(QStringLiteral("loginButton_clicked.png")),
                                      UIControlStateFlag::Highlighted);
    m_btnComplete->setEnabled(false);
    m_btnComplete->setTitle(doneText(), UIControlStateFlag::Normal);
    m_btnComplete->titleLabel()->setFont(UIFont::fontWithName(QStringLiteral("Helvetica"), 12));
    m_btnComplete->addAction(UIControlEvent::TouchUpInside, [this](UIControl* sender, UIEvent*) { actionButton(sender); });
    addSubview(m_btnComplete);

    m_scrollPanel = new UIScrollView(QRectF(0, 0, width - kDoneArea, height));
    m_scrollPanel->setBackgroundColor(Qt::transparent);
    m_scrollPanel->setContentSize(m_scrollPanel->frame().size());
    addSubview(m_scrollPanel);

    initSubViews();
}

void SelectUserAvatarCollectionView::initSubViews()
{
    for (qint64 index = 0; index < m_collention->count(); ++index)
        makeTile(m_collention->selectUserInfoAtIndex(index), index);
    updateForCount();
}

QRectF SelectUserAvatarCollectionView::slotFrame(qint64 index) const
{
    return QRectF(kFirstTileX + kTileStep * index, (frame().height() - kTileSide) / 2, kTileSide, kTileSide);
}

SelectedUserAvatarView* SelectUserAvatarCollectionView::makeTile(const SelectedUserInfoPtr& user, qint64 slot)
{
    auto* tile = new SelectedUserAvatarView(slotFrame(slot));
    tile->setDelegate(this);
    tile->setIsEditStatus(false);
    tile->drawWithUserInfo(user);
    tile->setUserTag(getTagWithUid(user ? user->uid() : 0));
    m_scrollPanel->addSubview(tile);
    return tile;
}

void SelectUserAvatarCollectionView::updateForCount()
{
    const qint64 count = m_collention->count();
    m_btnComplete->setEnabled(count > 0);
    m_btnComplete->setTitle(count > 0 ? QStringLiteral("%1(%2)").arg(doneText()).arg(count) : doneText(),
                            UIControlStateFlag::Normal);
    const qreal panelHeight = m_scrollPanel->frame().height();
    m_scrollPanel->setContentSize(QSizeF(kTileStep * count + kFirstTileX, panelHeight));
}

bool SelectUserAvatarCollectionView::isHasOneUserAvatar(const SelectedUserInfoPtr& user) const
{
    return m_collention->isHasUser(user);
}

void SelectUserAvatarCollectionView::addOneUserAvatar(const SelectedUserInfoPtr& user)
{
    if (!user)
        return;
    m_collention->addSelectUserInfo(user);
    makeTile(user, m_collention->count() - 1);
    updateForCount();
    // The newest tile shows at the right edge.
    const qreal contentWidth = m_scrollPanel->contentSize().width();
    const qreal boundsWidth = m_scrollPanel->bounds().width();
    if (contentWidth > boundsWidth)
        m_scrollPanel->setContentOffset(QPointF(contentWidth - boundsWidth, m_scrollPanel->contentOffset().y()), false);
    notifyToUI(user, kSelectionChangedEvent);
}

void SelectUserAvatarCollectionView::removeOneUserAvatar(const SelectedUserInfoPtr& user)
{
    const qint64 index = m_collention->indexOfUser(user);
    if (index < 0)
        return;
    for (qint64 later = index + 1; later < m_collention->count(); ++later) {
        const SelectedUserInfoPtr moved = m_collention->selectUserInfoAtIndex(later);
        if (SelectedUserAvatarView* tile = tileForUid(moved ? moved->uid() : 0))
            tile->setFrame(slotFrame(later - 1));
    }
    m_collention->removeSelectUserInfo(user);
    if (SelectedUserAvatarView* tile = tileForUid(user->uid())) {
        // The tap that removes the tile may still be running inside it.
        tile->removeFromSuperview();
        tile->deleteLater();
    }
    updateForCount();
    const qreal contentWidth = m_scrollPanel->contentSize().width();
    const qreal boundsWidth = m_scrollPanel->bounds().width();
    if (contentWidth > boundsWidth)
        m_scrollPanel->setContentOffset(QPointF(contentWidth - boundsWidth, m_scrollPanel->contentOffset().y()), false);
    notifyToUI(user, kSelectionChangedEvent);
}

SelectedUserAvatarView* SelectUserAvatarCollectionView::tileForUid(std::uint64_t uid) const
{
    const qint64 tag = getTagWithUid(uid);
    for (UIView* view : m_scrollPanel->subviews()) {
        auto* tile = dynamic_cast<SelectedUserAvatarView*>(view);
        if (tile && tile->userTag() == tag)
            return tile;
    }
    return nullptr;
}

void SelectUserAvatarCollectionView::actionButton(UIControl* /*sender*/)
{
    if (m_delegate)
        m_delegate->didClickConfirmBtn(m_collention);
}

qint64 SelectUserAvatarCollectionView::getTagWithUid(std::uint64_t uid)
{
    return uid == 0 ? -1 : qint64(uid);
}

void SelectUserAvatarCollectionView::notifyToUI(const SelectedUserInfoPtr& user, std::uint32_t typeCode)
{
    UiNotification event = UiNotification::initWithCode(typeCode, 200);
    event.setExData(QVariant::fromValue(user));
    event.postNotification();
}

void SelectUserAvatarCollectionView::didClickedAvatar(const SelectedUserInfoPtr& user)
{
    removeOneUserAvatar(user);
}
