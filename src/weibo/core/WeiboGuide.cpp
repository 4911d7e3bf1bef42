#include "weibo/core/WeiboGuide.h"

WeiboGuide::~WeiboGuide() = default;
