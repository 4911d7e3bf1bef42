#include "weibo/core/WeiboHomePage.h"

WeiboHomePage::~WeiboHomePage() = default;
