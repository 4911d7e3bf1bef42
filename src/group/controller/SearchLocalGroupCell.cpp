#include "group/controller/SearchLocalGroupCell.h"

#include "org/view/AddressBookColors.h"
#include "org/view/AddressBookRows.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

void SearchLocalGroupCell::initSubViews()
{
    const AddressBookColors theme = addressBookColors();
    const qreal height = defaultHeight();
    setBackgroundColor(Qt::transparent);
    // Everything is centred on y 28.
    const QRectF avatar(12, 28 - 20, 40, 40);
    m_avatarView = new CircleAvatarView(avatar);
    contentView()->addSubview(m_avatarView);
    m_btnFaceContent = new UIButton(UIButtonType::Custom, avatar);
    m_btnFaceContent->setBackgroundColor(Qt::transparent);
    m_btnFaceContent->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onAvatarClick(); });
    contentView()->addSubview(m_btnFaceContent);
    m_nameLabel = makeRowLabel(17, theme.name, NSTextAlignment::Left);
    m_nameLabel->setFrame(QRectF(avatar.width() + 18, 28 - height / 2, 170, height));
    contentView()->addSubview(m_nameLabel);
    // Placed from the width the cell has when it is made, as the rows always have.
    m_groupTypeName = makeRowLabel(13, theme.memo, NSTextAlignment::Right);
    m_groupTypeName->setFrame(QRectF(frame().width() - 83, 28 - height / 2, 68, height));
    contentView()->addSubview(m_groupTypeName);
}

void SearchLocalGroupCell::onAvatarClick()
{
    if (m_delegate && !m_gidString.isNull())
        m_delegate->avatarDidClickWithStringGid(m_gidString, m_dispType);
}

void SearchLocalGroupCell::drawRect(QPainter& painter, const QRectF& rect)
{
    drawAddressBookRow(painter, rect);
}
