#pragma once

#include "foundation_sdk/model/ZEBModel.h"

#include <QString>
#include <QtGlobal>

// One picture of a microblog entry: its pixel size, the URLs of its thumbnail and its large
// picture, its file extension ("gif" for an animated picture) and its kind (1 = panorama).
struct WeiboImage : ZEBModel {
    ~WeiboImage() override; // out of line: the vtable lives in this library

    static constexpr qint64 kTypePanorama = 1;

    double image_width = 0;
    double image_height = 0;
    QString image_small;
    QString image_big;
    QString image_ext;
    qint64 image_type = 0;
};

// A picture of the newer microblog entries; the grid reads the same fields.
struct YbQXEntpWeiboV2Image : WeiboImage {
    ~YbQXEntpWeiboV2Image() override;
};
