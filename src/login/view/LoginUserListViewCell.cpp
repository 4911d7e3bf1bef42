#include "login/view/LoginUserListViewCell.h"

#include "login/view/LoginImages.h"

#include "ui_framework/view/TableCellSelectColor.h"
#include "ui_framework/view/UIPanddingLabel.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"

namespace {

constexpr qreal kRowHeight = 45;

} // namespace

LoginUserListViewCell::LoginUserListViewCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
    , m_ivAvatar(new UIImageView())
    , m_lbText(new UIPanddingLabel(QRectF(), UIEdgeInsets{0, 0, 0, 15}))
    , m_btnDel(new UIButton(UIButtonType::Custom))
{
    auto* selected = new UIView();
    selected->setBackgroundColor(tableCellSelectColor());
    setSelectedBackgroundView(selected);
    setBackgroundColor(QColor(241, 239, 239));
    setBackgroundView(new UIImageView(login_images::named(QStringLiteral("状态背景.png")).stretchableImageWithLeftCapWidth(1, 10)));

    m_ivAvatar->layer()->setCornerRadius(2);
    m_ivAvatar->setClipsToBounds(true);
    contentView()->addSubview(m_ivAvatar);

    m_lbText->setBackgroundColor(Qt::transparent);
    m_lbText->setTextColor(QColor(0x67, 0x67, 0x67));
    m_lbText->setHighlightedTextColor(Qt::white);
    m_lbText->setFont(UIFont::systemFontOfSize(20));
    m_lbText->setTextAlignment(NSTextAlignment::Left);
    contentView()->addSubview(m_lbText);

    m_btnDel->setBackgroundImage(login_images::named(QStringLiteral("btn_clear_tf.png")), UIControlStateFlag::Normal);
    contentView()->addSubview(m_btnDel);
}

void LoginUserListViewCell::setShowUserAvatar(bool show)
{
    m_showUserAvatar = show;
    setNeedsLayout();
}

void LoginUserListViewCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    const qreal width = bounds().width();
    m_ivAvatar->setHidden(!m_showUserAvatar);
    if (m_showUserAvatar) {
        m_ivAvatar->setFrame(QRectF(20, 4, 37, 37));
        m_lbText->setFrame(QRectF(67, 0, width - 97, kRowHeight));
    } else {
        m_lbText->setFrame(QRectF(30, 0, width - 60, kRowHeight));
    }
    m_btnDel->setFrame(QRectF(width - 50, 12, 20, 20));
}
