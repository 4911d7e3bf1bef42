#pragma once

#include "ui_framework/assets/ZqAssetsLibrary.h"

#include "uikit/UIImage.h"

#include <QString>

#include <memory>
#include <optional>

// One picture the user picked for a microblog: what the editor's grid shows, what is uploaded
// and saved into a draft, and its 3D flag, which the upload sends as the picture's type.
struct PickAsset {
    // The `url` of a shared picture or of one read back from a draft.
    static inline const QString kNoAssetURL = QStringLiteral("sharedPhotoImagesNoAssets");

    // The photo-library asset it came from; none for a shared picture or a draft's.
    std::optional<ZqAsset> asset;
    QString url;
    UIImage thumbImg;
    UIImage fullScreenImg;
    QString uploadImgID;
    // 1 for a 3D picture (a re-edited draft's flag), 0 for a newly picked one.
    qint64 is3dPicture = 0;
};

using PickAssetPtr = std::shared_ptr<PickAsset>;
