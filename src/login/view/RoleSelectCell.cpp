#include "login/view/RoleSelectCell.h"

#include "login/view/LoginImages.h"

#include "ui_framework/view/TableCellSelectColor.h"
#include "ui_framework/view/UIPanddingLabel.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

UILabel* roleCellLabel(UILabel* label, const QColor& color, qreal fontSize)
{
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(color);
    label->setHighlightedTextColor(Qt::white);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextAlignment(NSTextAlignment::Left);
    return label;
}

} // namespace

RoleSelectCell::RoleSelectCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
    , m_ivFaceBg(new UIImageView(login_images::named(QStringLiteral("avater.png"))))
    , m_ivFaceContent(new UIImageView())
    , m_ivStatus(new UIImageView())
    , m_lbName(new UIPanddingLabel(QRectF(), UIEdgeInsets{0, 0, 0, 25}))
    , m_lbMemo(new UILabel())
    , m_lbCurUser(new UILabel())
    , m_ivCellIcon(new UIImageView(login_images::named(QStringLiteral("收起箭头2.png"))))
{
    setBackgroundColor(Qt::transparent);
    auto* selected = new UIView();
    selected->setBackgroundColor(tableCellSelectColor());
    setSelectedBackgroundView(selected);

    roleCellLabel(m_lbName, Qt::black, 18);
    roleCellLabel(m_lbMemo, Qt::gray, 13)->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    roleCellLabel(m_lbCurUser, Qt::blue, 10);
    for (UIView* view : {static_cast<UIView*>(m_ivFaceBg), static_cast<UIView*>(m_ivFaceContent),
                         static_cast<UIView*>(m_ivStatus), static_cast<UIView*>(m_lbName), static_cast<UIView*>(m_lbMemo),
                         static_cast<UIView*>(m_lbCurUser), static_cast<UIView*>(m_ivCellIcon)})
        contentView()->addSubview(view);
}

void RoleSelectCell::setCellType(int type)
{
    m_cellType = type;
    setNeedsLayout();
}

void RoleSelectCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    const qreal width = bounds().width();
    m_ivFaceBg->setFrame(QRectF(10, 8, 40, 40));
    m_ivCellIcon->setFrame(QRectF(width - 26, 20, 16, 16));
    if (m_cellType == 0) {
        m_ivFaceContent->setFrame(QRectF(12, 10, 36, 36));
        m_ivStatus->setFrame(QRectF(33, 31, 15, 15));
        m_lbName->setFrame(QRectF(60, 10, width - 80, 19));
        m_lbMemo->setFrame(QRectF(60, 29, width - 100, 19));
        m_lbCurUser->setFrame(QRectF(width - 51, 0, 80, 57));
    } else {
        m_ivFaceContent->setFrame(QRectF());
        m_ivStatus->setFrame(QRectF());
        m_lbName->setFrame(QRectF(60, 8, width - 80, 40));
        m_lbMemo->setFrame(QRectF());
        m_lbCurUser->setFrame(QRectF());
    }
}
