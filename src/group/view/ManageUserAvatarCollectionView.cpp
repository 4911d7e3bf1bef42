#include "group/view/ManageUserAvatarCollectionView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

namespace {

// The avatar's distance from the top of its line.
constexpr qreal kTopMargin = 12;

} // namespace

ManageUserAvatarCollectionView::ManageUserAvatarCollectionView(const QRectF& frame) : UIView(frame)
{
    m_addButton = new UIButton(UIButtonType::Custom, QRectF(0, 0, kAvatarSide, kAvatarSide));
    m_addButton->setTag(kAddButtonTag);
    m_addButton->setImage(UIImage::imageNamed(QStringLiteral("chat_addpeople_normal.png")), UIControlStateFlag::Normal);
    m_addButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl* sender, UIEvent*) { actionButton(sender); });
    m_addButton->setHidden(true);
    addSubview(m_addButton);
}

bool ManageUserAvatarCollectionView::showsAddCell(qint64 count, int manageUserAvatarType, bool isEditStatus)
{
    if (isEditStatus)
        return false;
    if (manageUserAvatarType >= kPersonChatType && manageUserAvatarType <= kLastAddableType)
        return true;
    // A limited group takes no more members once it has 20.
    return manageUserAvatarType == kLimitedAddType && count < 20;
}

qreal ManageUserAvatarCollectionView::heightForSelUserInfosCount(qint64 count, int manageUserAvatarType, bool isEditStatus)
{
    const qint64 cells = count + (showsAddCell(count, manageUserAvatarType, isEditStatus) ? 1 : 0);
    const qint64 lines = (cells + kCellsPerLine - 1) / kCellsPerLine;
    return static_cast<qreal>(lines) * kLineHeight;
}

QRectF ManageUserAvatarCollectionView::cellFrame(qint64 index) const
{
    const qreal cellWidth = bounds().width() / kCellsPerLine;
    const qint64 line = index / kCellsPerLine;
    const qint64 column = index % kCellsPerLine;
    return QRectF(static_cast<qreal>(column) * cellWidth + (cellWidth - kAvatarSide) / 2,
                  static_cast<qreal>(line) * kLineHeight + kTopMargin, kAvatarSide, kAvatarSide);
}

void ManageUserAvatarCollectionView::layoutSubviews()
{
    const QList<SelectedUserInfoPtr> users = m_collention ? m_collention->selectAsset() : QList<SelectedUserInfoPtr>();
    while (m_tiles.size() > users.size())
        delete m_tiles.takeLast();
    while (m_tiles.size() < users.size()) {
        auto* tile = new SelectedUserAvatarView(QRectF(0, 0, kAvatarSide, kAvatarSide));
        tile->setDelegate(this);
        tile->lbName()->setTextColor(QColor(0x33, 0x33, 0x33));
        tile->lbName()->setFont(UIFont::systemFontOfSize(13));
        addSubview(tile);
        m_tiles.append(tile);
    }
    for (qint64 index = 0; index < users.size(); ++index) {
        SelectedUserAvatarView* tile = m_tiles.at(index);
        tile->setFrame(cellFrame(index));
        tile->setIsEditStatus(m_isEditStatus);
        tile->drawWithUserInfo(users.at(index));
    }
    const bool offered = showsAddCell(users.size(), m_manageUserAvatarType, m_isEditStatus);
    m_addButton->setHidden(!offered);
    if (offered)
        m_addButton->setFrame(cellFrame(users.size()));
}

void ManageUserAvatarCollectionView::didClickedAvatar(const SelectedUserInfoPtr&)
{
    if (m_delegate)
        m_delegate->onClickUserAvatarButton(SelectedUserAvatarView::kAvatarButtonTag);
}

void ManageUserAvatarCollectionView::actionButton(UIControl* sender)
{
    if (sender && m_delegate)
        m_delegate->onClickUserAvatarButton(sender->tag());
}
