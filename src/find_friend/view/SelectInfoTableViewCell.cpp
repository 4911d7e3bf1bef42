#include "find_friend/view/SelectInfoTableViewCell.h"

#include "register/guide/view/QNAutoGenerateTool.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

SelectInfoTableViewCell::SelectInfoTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    m_placeLabel = QNAutoGenerateTool::createSpecifyLabelWithFrame(QRectF(20, 0, 200, kRowHeight), QStringLiteral("daf"),
                                                                   17, Qt::black, NSTextAlignment::Left);
    contentView()->addSubview(m_placeLabel);
    m_selectedImgV = QNAutoGenerateTool::createSpecifyImgViewWithFrame(
        QRectF(gScreenWidth - 44, 6.5, 27, 27), UIImage::imageNamed(QStringLiteral("guide_city_selected.png")), {},
        std::nullopt, false);
    m_selectedImgV->setHidden(true);
    contentView()->addSubview(m_selectedImgV);
    setBackgroundColor(QColor(230, 230, 230));
}

void SelectInfoTableViewCell::modifyIconStatusWithRow(qint64 currentSelectedRow, bool isGouShow)
{
    m_selectedImgV->setHidden(!(isGouShow && currentSelectedRow == m_index));
}
