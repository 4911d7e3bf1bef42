#include "weibo/core/WeiboImage.h"

#include "weibo/core/detail/WeiboJsonRead.h"

using namespace Qt::StringLiterals;
using namespace weibo_detail;

WeiboImage::~WeiboImage() = default;
YbQXEntpWeiboV2Image::~YbQXEntpWeiboV2Image() = default;

void WeiboImage::readCommonFields(const QVariantMap& dictionary)
{
    _id = integerOf(dictionary, u"id"_s);
    image_width = floatOf(dictionary, u"image_width"_s);
    image_height = floatOf(dictionary, u"image_height"_s);
    image_small = textOf(dictionary, u"image_thumb"_s);
    image_big = textOf(dictionary, u"image_original"_s);
    image_ext = textOf(dictionary, u"image_ext"_s);
}

std::shared_ptr<WeiboImage> WeiboImage::initWithDictionary(const QVariantMap& dictionary)
{
    auto image = std::make_shared<WeiboImage>();
    image->readCommonFields(dictionary);
    return image;
}

std::shared_ptr<YbQXEntpWeiboV2Image> YbQXEntpWeiboV2Image::initWithDictionary(const QVariantMap& dictionary)
{
    auto image = std::make_shared<YbQXEntpWeiboV2Image>();
    image->readCommonFields(dictionary);
    image->image_type = int32Of(dictionary, u"image_type"_s);
    if (image->image_type == kTypePanorama)
        image->image_web_url = textOf(dictionary, u"image_web_url"_s);
    return image;
}
