#include "weibo/core/WeiboImage.h"

#include "weibo/core/detail/WeiboJsonRead.h"

using namespace Qt::StringLiterals;
using namespace weibo_detail;

WeiboImage::~WeiboImage() = default;
YbQXEntpWeiboV2Image::~YbQXEntpWeiboV2Image() = default;

std::shared_ptr<YbQXEntpWeiboV2Image> YbQXEntpWeiboV2Image::initWithDictionary(const QVariantMap& dictionary)
{
    auto image = std::make_shared<YbQXEntpWeiboV2Image>();
    image->_id = integerOf(dictionary, u"id"_s);
    image->image_width = floatOf(dictionary, u"image_width"_s);
    image->image_height = floatOf(dictionary, u"image_height"_s);
    image->image_small = textOf(dictionary, u"image_thumb"_s);
    image->image_big = textOf(dictionary, u"image_original"_s);
    image->image_ext = textOf(dictionary, u"image_ext"_s);
    image->image_type = int32Of(dictionary, u"image_type"_s);
    if (image->image_type == kTypePanorama)
        image->image_web_url = textOf(dictionary, u"image_web_url"_s);
    return image;
}
