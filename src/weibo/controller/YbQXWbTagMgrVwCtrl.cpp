#include "weibo/controller/YbQXWbTagMgrVwCtrl.h"

#include "weibo/detail/WeiboScreens.h"

#include "ui_framework/category/UIViewController_Navigation.h"

void YbQXWbTagMgrVwCtrl::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const QString topic = topicAt(indexPath);
    if (topic.isEmpty())
        return;
    // Without the topic page's maker nothing opens (the screens say so in the log).
    if (UIViewController* page = WeiboScreens::shared().topicPage(topic, true))
        zq_pushViewController(this, page, true);
}
