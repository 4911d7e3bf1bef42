#pragma once

#include "weibo/core/WeiboImage.h"

#include "foundation_sdk/model/ZEBModel.h"

#include <QStringList>
#include <QVariantList>

#include <memory>

namespace post_picture_records {

// The picture grid's records of the addresses, in order: small and big picture both the
// address, `side` by `side` points.
inline QVariantList squarePictures(const QStringList& urls, double side)
{
    QVariantList pictures;
    pictures.reserve(urls.size());
    for (const QString& url : urls) {
        auto picture = std::make_shared<YbQXEntpWeiboV2Image>();
        picture->image_small = url;
        picture->image_big = url;
        picture->image_width = side;
        picture->image_height = side;
        pictures.append(QVariant::fromValue(ZEBModelPtr(std::move(picture))));
    }
    return pictures;
}

} // namespace post_picture_records
