#include "HomePageSteps.h"

#include "personal_home/controller/PersonHomeViewController.h"
#include "sns/controller/relation/PeoplePageListViewController.h"

#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

using namespace std::chrono_literals;

namespace personal_home_app {

bool backTo(UINavigationController* stack, UIViewController* screen, std::chrono::milliseconds patience)
{
    stack->popToViewController(screen, false);
    return testsupport::waitUntil([&] { return stack->topViewController() == screen && uikittest::takesTouches(screen->view()); },
                                  patience);
}

UITableViewCell* personRowInSight(PeoplePageListViewController* list, quint64 uid, std::chrono::milliseconds patience)
{
    UITableView* table = list->tableView();
    const QPointF over = table->convertPointToView(table->bounds().center(), nullptr);
    const auto rowInSight = [&]() -> UITableViewCell* {
        for (qsizetype i = 0; i < list->records().size(); ++i) {
            if (list->records().at(i)->_id != uid)
                continue;
            UITableViewCell* cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(int(i), 0));
            return cell && uikittest::takesTouches(cell) ? cell : nullptr;
        }
        return nullptr;
    };
    // Each notch moves the list by less than its height, so no row passes unseen. A list the
    // wheel has not moved for a second, with no page on its way, has its end in sight.
    constexpr int kStillTurns = 20;
    qreal lastOffset = -1;
    for (int still = 0; still < kStillTurns;) {
        if (list->isRequestingPage() && !testsupport::waitUntil([&] { return !list->isRequestingPage(); }, patience))
            return nullptr;
        if (UITableViewCell* cell = rowInSight())
            return cell;
        const qreal offset = table->contentOffset().y();
        still = offset == lastOffset ? still + 1 : 0;
        lastOffset = offset;
        uikittest::wheelNotches(over, -1);
        testsupport::spinFor(50ms);
    }
    return nullptr;
}

bool wheelIntoSight(PersonHomeViewController* page, UIView* view, bool up)
{
    const QPointF over = page->weiboList()->convertPointToView(page->weiboList()->bounds().center(), nullptr);
    for (int notch = 0; notch < 200 && !uikittest::takesTouches(view); ++notch) {
        uikittest::wheelNotches(over, up ? 1 : -1);
        testsupport::spinFor(50ms);
    }
    return uikittest::takesTouches(view);
}

} // namespace personal_home_app
