#pragma once

#include "ui_framework/assets/ZqAssetsLibrary.h"

#include "uikit/UITableViewCell.h"

class UILabel;
class ZqImagePickerThumbnailView;

// One row of the picker's album list (86 points high): the album's newest photos stacked, its
// name and its number of photos, and a disclosure arrow.
class ZqImagePickerGroupCell : public UITableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("Cell");

    ZqImagePickerGroupCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    const ZqAssetsGroup& assetsGroup() const { return m_assetsGroup; }
    void setAssetsGroup(const ZqAssetsGroup& group);
    ZqImagePickerThumbnailView* thumbnailView() const { return m_thumbnailView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* countLabel() const { return m_countLabel; }

private:
    ZqAssetsGroup m_assetsGroup;
    ZqImagePickerThumbnailView* m_thumbnailView; // owned by the content view
    UILabel* m_nameLabel;                        // owned by the content view
    UILabel* m_countLabel;                       // owned by the content view
};
