#include "org/view/TreeLeafCell.h"

#include "org/view/AddressBookRows.h"
#include "org/view/CheckImages.h"

#include "org/view/AddressBookColors.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/TableCellSelectColor.h"
#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPointer>

namespace {

const QColor kLeafNameColor(94, 80, 67);
const QColor kLeafSignColor(144, 127, 111);
constexpr qreal kLeafIndent = 10;
constexpr qreal kLeafCheckSide = 23;
constexpr qreal kCheckInset = 18;
constexpr qint64 kLeafSignatureStyle = 1;

} // namespace

TreeLeafCell::TreeLeafCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setBackgroundColor(addressBookColors().cell);
    auto* selected = new UIView;
    selected->setBackgroundColor(tableCellSelectColor());
    setSelectedBackgroundView(selected);

    m_ivAvatar = new CircleAvatarView;
    contentView()->addSubview(m_ivAvatar);
    m_faceContentButton = new UIButton(UIButtonType::Custom);
    m_faceContentButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onFaceClick(); });
    contentView()->addSubview(m_faceContentButton);
    m_nameLabel = makeRowLabel(17, kLeafNameColor);
    contentView()->addSubview(m_nameLabel);
    m_userSignLabel = makeRowLabel(13, kLeafSignColor);
    m_userSignLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    setTextStyle(m_userSignLabel, kLeafSignatureStyle);
    contentView()->addSubview(m_userSignLabel);
}

void TreeLeafCell::setTreeNode(const TreeNodePtr& node)
{
    if (!node || !node->bIsLeaf())
        return;
    const std::uint64_t uid = node->nodeKey().qwUserId;
    const qreal indent = kLeafIndent * node->deep();
    const qreal width = frame().width();

    const QString title = node->strTitle();
    if (title.isEmpty())
        setTextWithUid(m_nameLabel, uid);
    else {
        cancelCurrentTextLoad(m_nameLabel);
        m_nameLabel->setText(title);
    }
    m_nameLabel->setFrame(QRectF(indent + 50, 8, width - 70 - indent, 19));

    // Without a signature the name moves to the middle of the row once the load says so.
    const QPointer<TreeLeafCell> cell(this);
    setTextWithUid(m_userSignLabel, uid, [cell](const DetailUserInfoPtr&) {
        if (!cell)
            return;
        QRectF name = cell->m_nameLabel->frame();
        name.moveTop(cell->m_userSignLabel->text().isEmpty() ? 18 : 8);
        cell->m_nameLabel->setFrame(name);
    });

    m_ivAvatar->setFrame(QRectF(indent, 8, 40, 40));
    setAvatarWithUid(m_ivAvatar, uid);
    m_faceContentButton->setFrame(QRectF(indent + 2, 10, 36, 36));
    m_userSignLabel->setFrame(QRectF(indent + 50, 27, width - 70 - indent, 19));
}

void TreeLeafCell::onFaceClick()
{
    if (m_delegate && m_indexPath.isValid())
        m_delegate->treeLeafDidClickUserfaceWithIndexPath(m_indexPath);
}

CheckedTreeLeafCell::CheckedTreeLeafCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : TreeLeafCell(style, reuseIdentifier)
{
    m_checkedImageView = new UIImageView;
    contentView()->addSubview(m_checkedImageView);
}

void CheckedTreeLeafCell::setEbuttonStyle(qint32 style)
{
    m_ebuttonStyle = style;
    if (const auto kind = leafCheckKind(style))
        m_checkedImageView->setImage(UIImage::imageNamed(checkImageName(*kind, CheckState::NotChecked)));
    else if (style == 0)
        m_checkedImageView->setImage(UIImage());
}

void CheckedTreeLeafCell::doSelect(bool selected)
{
    const auto kind = leafCheckKind(m_ebuttonStyle);
    m_checkedImageView->setImage(
        kind ? UIImage::imageNamed(checkImageName(*kind, selected ? CheckState::Checked : CheckState::NotChecked))
             : UIImage());
}

void CheckedTreeLeafCell::doInitialSelect(bool selected)
{
    m_checkedImageView->setImage(UIImage::imageNamed(
        checkImageName(CheckKind::CheckBox, selected ? CheckState::PreSelected : CheckState::NotChecked)));
}

void CheckedTreeLeafCell::setTreeNode(const TreeNodePtr& node)
{
    TreeLeafCell::setTreeNode(node);
    if (!node || !node->bIsLeaf())
        return;
    for (UILabel* label : {nameLabel(), userSignLabel()}) {
        QRectF frame = label->frame();
        frame.setWidth(frame.width() - kCheckInset);
        label->setFrame(frame);
    }
    m_checkedImageView->setFrame(QRectF(frame().width() - 12 - kLeafCheckSide, 17, kLeafCheckSide, kLeafCheckSide));
}
