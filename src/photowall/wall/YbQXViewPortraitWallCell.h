#pragma once

#include "photowall/core/YbQXPeoplePortrait.h"
#include "photowall/wall/YbQXViewPhotoWallCell.h"

#include "uikit/UIImage.h"

#include <memory>

class ImageLoadOperation;
class UIImageView;
class UILabel;

// A portrait wall's card: the person's picture (a square avatar, or a portrait a third taller
// than wide; every picture square on a grid) over the person's name. Until the picture comes
// it shows the wall's placeholder, and a person with no picture to load the default avatar.
// Main thread.
class YbQXViewPortraitWallCell : public YbQXViewPhotoWallCell {
public:
    static constexpr qreal kNameHeight = 22;

    YbQXViewPortraitWallCell(const QString& reuseIdentifier, const UIImage& placeholder, const UIImage& defaultAvatar,
                             bool squarePictures);
    ~YbQXViewPortraitWallCell() override;

    void setPortrait(YbQXPeoplePortraitPtr portrait);
    const YbQXPeoplePortraitPtr& portrait() const { return m_portrait; }
    UIImageView* pictureView() const { return m_picture; }
    UILabel* nameLabel() const { return m_name; }

    void drawPhotoWallCell() override;
    void setImageOfPhotoWallCellToDefault() override;
    void startLoadImageOfPhotoWallCellWithCompletion(LoadCompletion completion) override;
    void stopLoadingImageOfPhotoWallCell() override;
    bool isLoadedThatImageOfPhotoWallCell() const override { return m_loaded; }
    void clearImageOfPhotoWallCell() override;

private:
    UIImage m_placeholder;
    UIImage m_defaultAvatar;
    bool m_squarePictures;
    YbQXPeoplePortraitPtr m_portrait;
    UIImageView* m_picture = nullptr; // owned by the view
    UILabel* m_name = nullptr;        // owned by the view
    std::shared_ptr<ImageLoadOperation> m_load;
    bool m_loaded = false;
};
