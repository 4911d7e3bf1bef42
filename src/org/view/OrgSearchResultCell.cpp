#include "org/view/OrgSearchResultCell.h"

#include "org/view/AddressBookRows.h"

#include "org/view/AddressBookColors.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include <algorithm>

namespace {

constexpr qreal kTextX = 58;
constexpr qreal kNameWidth = 100;
constexpr qreal kLineHeight = 19;
constexpr qreal kMemoWidth = 170;

} // namespace

void OrgSearchResultCell::initSubViews()
{
    const AddressBookColors theme = addressBookColors();
    setBackgroundColor(Qt::transparent);
    m_ivAvatar = new CircleAvatarView;
    contentView()->addSubview(m_ivAvatar);
    m_btnFaceContent = new UIButton(UIButtonType::Custom);
    m_btnFaceContent->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onAvatarClick(); });
    contentView()->addSubview(m_btnFaceContent);
    m_lbName = makeRowLabel(17, theme.name, NSTextAlignment::Left);
    contentView()->addSubview(m_lbName);
    m_lbMemo = makeRowLabel(13, theme.memo, NSTextAlignment::Left);
    m_lbMemo->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    contentView()->addSubview(m_lbMemo);
    m_accountIDLab = makeRowLabel(13, theme.memo, NSTextAlignment::Left);
    m_accountIDLab->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    contentView()->addSubview(m_accountIDLab);
    m_orgNodeName = makeRowLabel(13, theme.memo, NSTextAlignment::Right);
    contentView()->addSubview(m_orgNodeName);
}

void OrgSearchResultCell::onAvatarClick()
{
    if (m_delegate)
        m_delegate->avatarDidClickWithUid(m_uid);
}

void OrgSearchResultCell::layoutSubviews()
{
    ZqBaseTableViewCell::layoutSubviews();
    if (!m_lbName)
        return;
    // A name without a signature sits at the middle of the row; the account number follows the
    // name's text directly.
    const qreal top = m_lbMemo->text().isEmpty() ? 18 : 8;
    const qreal nameWidth = std::min(NSStringSizeWithFont(m_lbName->text(), m_lbName->font()).width(), kNameWidth);
    m_ivAvatar->setFrame(QRectF(12, 8, 40, 40));
    m_btnFaceContent->setFrame(QRectF(14, 10, 36, 36));
    m_lbName->setFrame(QRectF(kTextX, top, kNameWidth, kLineHeight));
    m_accountIDLab->setFrame(QRectF(kTextX + nameWidth, top, kMemoWidth - nameWidth, kLineHeight));
    m_lbMemo->setFrame(QRectF(kTextX, 30, kMemoWidth, kLineHeight));
    m_orgNodeName->setFrame(QRectF(frame().width() - 83, top, 68, kLineHeight));
}

void OrgSearchResultCell::drawRect(QPainter& painter, const QRectF& rect)
{
    drawAddressBookRow(painter, rect);
}
