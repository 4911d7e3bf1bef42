#include "app_center/view/NineBoxCell.h"

#include "app_center/view/AppUnit.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr int kColumns = 4;
constexpr qreal kLineHeight = 78;
constexpr qreal kColumnWidth = 76;
constexpr QSizeF kTileSize(62, 72);

} // namespace

NineBoxCell::NineBoxCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier), m_bottomView(new UIImageView(UIImage::imageNamed(QStringLiteral("dividingLine.png"))))
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    addSubview(m_bottomView);
}

void NineBoxCell::setupBox(const QList<AppUnit*>& units)
{
    for (AppUnit* old : std::as_const(m_appUnitArray)) {
        old->removeFromSuperview();
        old->deleteLater();
    }
    m_appUnitArray = units;
    for (AppUnit* unit : units)
        contentView()->addSubview(unit);
    setNeedsLayout();
}

qreal NineBoxCell::heightForCount(qsizetype count)
{
    if (count == 0)
        return 0;
    const qsizetype lines = (count + kColumns - 1) / kColumns;
    return kLineHeight * qreal(lines) + 16;
}

void NineBoxCell::layoutSubviews()
{
    const QRectF current = frame();
    setFrame(QRectF(current.topLeft(), QSizeF(current.width(), heightForSelf())));
    UITableViewCell::layoutSubviews();
    if (frame().width() == 0 || frame().height() == 0)
        return;
    layoutBox();
}

void NineBoxCell::layoutBox()
{
    for (qsizetype i = 0; i < m_appUnitArray.size(); ++i) {
        const qsizetype column = i % kColumns;
        const qsizetype line = i / kColumns;
        AppUnit* unit = m_appUnitArray.at(i);
        unit->setFrame(QRectF(QPointF(14 + kColumnWidth * qreal(column), 10 + kLineHeight * qreal(line)), kTileSize));
        unit->appNameLabel()->setFont(UIFont::systemFontOfSize(12));
        unit->appNameLabel()->setTextColor(QColor(115, 115, 115));
    }
    const qreal height = frame().height();
    m_bottomView->setFrame(QRectF(0, height - 6, frame().width(), 6));
}
