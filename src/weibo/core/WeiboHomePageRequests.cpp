#include "weibo/core/WeiboHomePageRequests.h"

WeiboHomePageRequests::~WeiboHomePageRequests() = default;
