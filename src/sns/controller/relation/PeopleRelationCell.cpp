#include "sns/controller/relation/PeopleRelationCell.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

const QColor kNameColour(0x58, 0x49, 0x3c);
const QColor kCountColour(0x9d, 0x8e, 0x80);

UILabel* addLabel(UIView* parent, const QRectF& frame, qreal fontSize, const QColor& colour)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(colour);
    label->setBackgroundColor(Qt::transparent);
    parent->addSubview(label);
    return label;
}

} // namespace

PeopleRelationCell::PeopleRelationCell(const QString& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    auto* ring = new UIImageView(QRectF(4, -1, 64, 64));
    ring->setImage(UIImage::imageNamed(QStringLiteral("set_picture.png")));
    contentView()->addSubview(ring);
    m_avatar = new UIImageView(QRectF(13, 8, 46, 46));
    contentView()->addSubview(m_avatar);
    m_name = addLabel(contentView(), QRectF(70, 11, 200, 15), 15, kNameColour);
    m_fansCount = addLabel(contentView(), QRectF(100, 40, 60, 13), 13, kCountColour);
    m_followCount = addLabel(contentView(), QRectF(180, 40, 60, 13), 13, kCountColour);
    m_relationTag = addLabel(contentView(), QRectF(240, 40, 150, 11), 11, kCountColour);
}
