#pragma once

#include "foundation_sdk/model/ZEBModel.h"

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <memory>

// One picture of a microblog entry: its id, its pixel size, the URLs of its thumbnail and its
// large picture, its file extension ("gif" for an animated picture) and its kind (1 = panorama).
struct WeiboImage : ZEBModel {
    ~WeiboImage() override; // out of line: the vtable lives in this library

    static constexpr qint64 kTypePanorama = 1;

    qint64 _id = 0;
    double image_width = 0;
    double image_height = 0;
    QString image_small;
    QString image_big;
    QString image_ext;
    qint64 image_type = 0;
    // The page a topic's only picture opens when it stands for a web page (type 1).
    QString image_web_url;

    // The plain record of one entry of a topic's "image" list: "id", "image_width",
    // "image_height", "image_thumb", "image_original" and "image_ext"; the kind and the web page
    // stay unset.
    static std::shared_ptr<WeiboImage> initWithDictionary(const QVariantMap& dictionary);

protected:
    // The fields both picture records read alike.
    void readCommonFields(const QVariantMap& dictionary);
};

// A picture of the newer microblog entries; the grid reads the same fields. Other modules make
// empty ones and fill them field by field.
struct YbQXEntpWeiboV2Image : WeiboImage {
    ~YbQXEntpWeiboV2Image() override;

    // From one entry of a topic's "image" list: the plain record's fields, "image_type", and
    // "image_web_url" for a picture of type 1 only.
    static std::shared_ptr<YbQXEntpWeiboV2Image> initWithDictionary(const QVariantMap& dictionary);
};

using YbQXEntpWeiboV2ImagePtr = std::shared_ptr<YbQXEntpWeiboV2Image>;
