#include "ui_framework/photo_picker/ZqImagePickerGroupCell.h"

#include "ui_framework/photo_picker/ZqImagePickerControllerDefines.h"
#include "ui_framework/photo_picker/ZqImagePickerThumbnailView.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

namespace {

UILabel* rowLabel(const QRectF& frame, qreal fontSize)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(Qt::black);
    label->setBackgroundColor(ZqImagePickerControllerDefines::shareDefines().defaultBackgroundColor());
    label->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleBottomMargin);
    return label;
}

} // namespace

ZqImagePickerGroupCell::ZqImagePickerGroupCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
    , m_thumbnailView(new ZqImagePickerThumbnailView(QRectF(8, 4, 70, 74)))
    , m_nameLabel(rowLabel(QRectF(96, 22, 180, 21), 17))
    , m_countLabel(rowLabel(QRectF(96, 46, 180, 15), 12))
{
    setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    m_thumbnailView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleRightMargin | UIViewAutoresizingFlag::FlexibleBottomMargin);
    contentView()->addSubview(m_thumbnailView);
    contentView()->addSubview(m_nameLabel);
    contentView()->addSubview(m_countLabel);
}

void ZqImagePickerGroupCell::setAssetsGroup(const ZqAssetsGroup& group)
{
    m_assetsGroup = group;
    m_thumbnailView->setAssetsGroup(group);
    m_nameLabel->setText(group.name);
    m_countLabel->setText(platform::format("%ld", qint64(group.assets().size())));
    setNeedsDisplay();
}
