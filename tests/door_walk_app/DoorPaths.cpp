#include "DoorPaths.h"

#include "UIKitTestSupport.h"

#include "app_center/controller/AppListViewController.h"
#include "app_center/view/AppUnit.h"
#include "personal_home/controller/MineViewController.h"
#include "square/controller/LifeSquareContainerViewController.h"
#include "ui_framework/view/CustomSegmentControl.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"
#include "user/core/CurUserInfo.h"
#include "weibo/controller/CircleWeiboViewController.h"
#include "weibo/controller/FriendCircleViewController.h"

#include "uikit/UIButton.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

using namespace Qt::StringLiterals;

namespace doorwalk {

Step ownPage()
{
    return tapOn<MineViewController>(u"the me tab's header"_s, [](MineViewController* mine) -> UIView* { return mine->userHeader(); });
}

Step settings()
{
    return tapOn<MineViewController>(u"the me tab's settings button"_s,
                                     [](MineViewController* mine) -> UIView* { return mine->navigationHeader()->rightButton(); });
}

Step appCentre()
{
    return tapOn<MineViewController>(u"the application centre entry"_s, [](MineViewController* m) -> UIView* { return m->appCenterEntry(); });
}

Step squarePage(int page)
{
    return tapOn<LifeSquareContainerViewController>(u"the square tab's page %1"_s.arg(page), [page](LifeSquareContainerViewController* c) -> UIView* {
        return c->titlebarView()->segmentControl()->segmentArray().value(page);
    }, true);
}

Step appTile(const QString& name)
{
    return tapOn<AppListViewController>(u"the application tile "_s + name, [name](AppListViewController* list) -> UIView* {
        UIView* label = shownText(list, name);
        for (UIView* up = label; up; up = up->superview())
            if (auto* tile = dynamic_cast<AppUnit*>(up))
                return tile->openAppButton();
        return nullptr;
    });
}

Step stay(Step step)
{
    step.staysOnScreen = true;
    return step;
}

Step moreOf(const QString& title)
{
    return Step{u"the more button of "_s + title,
                [title](UIViewController* front) -> UIView* {
                    UIView* label = shownText(front, title);
                    for (UIView* up = label; up; up = up->superview())
                        if (dynamic_cast<UITableViewCell*>(up)) {
                            for (UIButton* button : uikittest::subviewsOfType<UIButton>(up))
                                if (reachable(button))
                                    return button;
                            return nullptr;
                        }
                    return nullptr;
                },
                false, {}};
}

Step anothersMicroblog()
{
    return tapOn<FriendCircleViewController>(u"someone else's microblog"_s, [](FriendCircleViewController* circle) -> UIView* {
        const quint64 me = CurUserInfo::instance().getCurUid();
        CircleWeiboViewController* timeline = circle->contentVC();
        const QList<QVariant> entries = timeline ? timeline->weiboTopicEntries() : QList<QVariant>();
        for (qsizetype row = 0; row < entries.size(); ++row) {
            const YbQXEntpWeiboV2TopicPtr topic = entries.at(row).value<YbQXEntpWeiboV2TopicPtr>();
            if (!topic || !topic->user || topic->user->uid == me || topic->type != YbQXEntpWeiboV2Topic::kTypeFirst)
                continue;
            const NSIndexPath path = NSIndexPath::indexPathForRow(int(row), 0);
            timeline->tableView()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
            timeline->tableView()->layoutIfNeeded();
            return timeline->tableView()->cellForRowAtIndexPath(path);
        }
        return nullptr;
    });
}

} // namespace doorwalk
