#include "register/guide/view/QNSelectCityTableViewCell.h"

#include "register/guide/view/QNAutoGenerateTool.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr qreal kRowHeight = 46;
constexpr qreal kLabelWidth = 200;

} // namespace

QNSelectCityTableViewCell::QNSelectCityTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    m_placeLabel = QNAutoGenerateTool::createSpecifyLabelWithFrame(QRectF(20, 0, kLabelWidth, kRowHeight),
                                                                   QStringLiteral("daf"), 17, QColor(55, 55, 55),
                                                                   NSTextAlignment::Left);
    contentView()->addSubview(m_placeLabel);
    m_selectedImgV = QNAutoGenerateTool::createSpecifyImgViewWithFrame(
        QRectF(gScreenWidth - 44, 9.5, 27, 27), UIImage::imageNamed(QStringLiteral("guide_city_selected.png")), {},
        std::nullopt, false);
    m_selectedImgV->setHidden(true);
    contentView()->addSubview(m_selectedImgV);
    setBackgroundColor(QColor(230, 230, 230));
}

void QNSelectCityTableViewCell::ModifyShowValueWithString(const QString& name, qint32 level)
{
    m_placeLabel->setText(name);
    m_placeLabel->setFrame(QRectF(level * 30 - 10, 0, kLabelWidth, kRowHeight));
}

void QNSelectCityTableViewCell::modifyIconStatusWithCurrentIndexFlag(const QNIndexFlag& currentFlag,
                                                                     const QNIndexFlag& localFlag, bool isEndLeaf)
{
    if (!currentFlag.isEqualWithIndexFlag(localFlag) || !isEndLeaf) {
        m_selectedImgV->setHidden(true);
        return;
    }
    if (m_type != kToggle) {
        m_selectedImgV->setHidden(false);
        return;
    }
    const bool nowShown = m_selectedImgV->isHidden();
    m_selectedImgV->setHidden(!nowShown);
    if (m_delegate)
        m_delegate->SelectCityTableViewCell(this, nowShown);
}
