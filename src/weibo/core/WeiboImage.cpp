#include "weibo/core/WeiboImage.h"

WeiboImage::~WeiboImage() = default;
YbQXEntpWeiboV2Image::~YbQXEntpWeiboV2Image() = default;
