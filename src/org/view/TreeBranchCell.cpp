#include "org/view/TreeBranchCell.h"

#include "org/view/CheckImages.h"

#include "org/view/AddressBookColors.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

const QColor kBranchTitleColor(94, 80, 67);
constexpr qreal kBranchIndent = 10;
constexpr qreal kArrowSide = 12;
constexpr qreal kBranchCheckSide = 23;

} // namespace

TreeBranchCell::TreeBranchCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setBackgroundColor(addressBookColors().section);
    m_expandImageView = new UIImageView;
    contentView()->addSubview(m_expandImageView);
    m_titleLabel = new UILabel;
    m_titleLabel->setFont(UIFont::systemFontOfSize(15));
    m_titleLabel->setTextColor(kBranchTitleColor);
    m_titleLabel->setTextAlignment(NSTextAlignment::Left);
    m_titleLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingMiddle);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_titleLabel);
}

void TreeBranchCell::setTreeNode(const TreeNodePtr& node)
{
    m_treeNode = node;
    if (!node || node->bIsLeaf())
        return;
    updateExpandIcon();
    const qreal depth = node->deep();
    const QRectF frame = this->frame();
    m_expandImageView->setFrame(QRectF(kBranchIndent * depth - kBranchIndent, (frame.height() - kArrowSide) / 2, kArrowSide, kArrowSide));
    m_expandImageView->setAlpha(1);
    m_titleLabel->setText(QStringLiteral("%1 [%2]").arg(node->strTitle()).arg(node->iUserCount()));
    m_titleLabel->setFrame(QRectF(kBranchIndent * depth + 10, 0, frame.width() - (kBranchIndent * depth + 20), frame.height()));
}

void TreeBranchCell::updateExpandIcon()
{
    const bool expanded = m_treeNode && m_treeNode->bExpanded();
    m_expandImageView->setImage(
        UIImage::imageNamed(expanded ? QStringLiteral("addr_arrow_unfold.png") : QStringLiteral("addr_arrow_stowed.png")));
}

CheckedTreeBranchCell::CheckedTreeBranchCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : TreeBranchCell(style, reuseIdentifier)
{
    m_checkedImageView = new UIImageView;
    contentView()->addSubview(m_checkedImageView);
}

void CheckedTreeBranchCell::setEbuttonStyle(qint32 style)
{
    m_ebuttonStyle = style;
    if (const auto kind = branchCheckKind(style))
        m_checkedImageView->setImage(UIImage::imageNamed(checkImageName(*kind, CheckState::NotChecked)));
}

void CheckedTreeBranchCell::doSelect(bool selected)
{
    const auto kind = branchCheckKind(m_ebuttonStyle);
    m_checkedImageView->setImage(
        kind ? UIImage::imageNamed(checkImageName(*kind, selected ? CheckState::Checked : CheckState::NotChecked))
             : UIImage());
}

void CheckedTreeBranchCell::setTreeNode(const TreeNodePtr& node)
{
    TreeBranchCell::setTreeNode(node);
    m_checkedImageView->setFrame(QRectF(frame().width() - 6 - kBranchCheckSide, 10.5, kBranchCheckSide, kBranchCheckSide));
}
