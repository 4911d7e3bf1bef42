#pragma once

#include "foundation_sdk/model/ZEBModel.h"

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <memory>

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

// A picture of the newer microblog entries; the grid reads the same fields. Other modules make
// empty ones and fill them field by field.
struct YbQXEntpWeiboV2Image : WeiboImage {
    ~YbQXEntpWeiboV2Image() override;

    qint64 _id = 0;
    // The page a topic's only picture opens when it stands for a web page (type 1); read only
    // for that type.
    QString image_web_url;

    // From one entry of a topic's "image" list ("id", "image_width", "image_height",
    // "image_thumb", "image_original", "image_ext", "image_type", "image_web_url").
    static std::shared_ptr<YbQXEntpWeiboV2Image> initWithDictionary(const QVariantMap& dictionary);
};

using YbQXEntpWeiboV2ImagePtr = std::shared_ptr<YbQXEntpWeiboV2Image>;
