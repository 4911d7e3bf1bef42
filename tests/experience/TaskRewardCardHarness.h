#pragma once
// The task reward card laid over a host screen the way the task home lays it: a child screen
// whose view covers the host's, given its inputs first.
#include "experience/controller/TaskGetViewController.h"
#include "experience/core/IntegralItem2.h"
#include "experience/core/UserLevelInfo.h"
#include "experience/model/MyRewardInfo.h"
#include "experience/view/TaskExpCell.h"

#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

#include <QList>

#include <memory>
#include <optional>

namespace task_test {

class RecordingCardDelegate : public TaskGetViewControllerDelegate {
public:
    void getTaskListData() override { ++reloads; }
    int reloads = 0;
};

struct CardInputs {
    std::shared_ptr<RequestResult> level;
    std::shared_ptr<RequestResult> list;
    std::shared_ptr<MyRewardInfo> reward = std::make_shared<MyRewardInfo>();
    std::optional<QString> error;
};

inline CardInputs cardInputs(std::shared_ptr<RequestResult> level, std::shared_ptr<RequestResult> list,
                             std::shared_ptr<MyRewardInfo> reward = std::make_shared<MyRewardInfo>(),
                             std::optional<QString> error = std::nullopt)
{
    CardInputs inputs;
    inputs.level = std::move(level);
    inputs.list = std::move(list);
    inputs.reward = std::move(reward);
    inputs.error = std::move(error);
    return inputs;
}

inline std::shared_ptr<RequestResult> levelResult(std::int16_t level, std::uint64_t minimum, std::uint64_t maximum,
                                                  std::uint64_t total)
{
    UserLevelInfo info;
    info.swResultCode = 200;
    info.qwTotalExp = total;
    info.levelInfo = IntegralILevel(level, minimum, maximum);
    return RequestResult::requestResultWithResponsCode(200, QVariant::fromValue(info));
}

inline ActionItem action(const QString& code, std::uint64_t exp, std::int16_t status, std::uint32_t id = 0)
{
    ActionItem made;
    made.strItemCode = code;
    made.strItemName = code;
    made.qwExp = exp;
    made.qwMoney = exp / 5;
    made.swStatus = status;
    made.swActionId = id;
    return made;
}

inline std::shared_ptr<RequestResult> listResult(const QList<ActionItem>& actions)
{
    return RequestResult::requestResultWithResponsCode(200, QVariant::fromValue(actions));
}

// A host on a navigation controller in the window, under which the card is laid.
class CardHost {
public:
    explicit CardHost(UIWindow* window)
    {
        host = new UIViewController;
        navigation = new UINavigationController(host);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        host->view()->setBackgroundColor(QColor(0xf2, 0xf2, 0xf2)); // the task list's colour under the card
        window->layoutIfNeeded();
    }

    TaskGetViewController* cover(const CardInputs& inputs)
    {
        auto* card = ZqBaseViewController::create<TaskGetViewController>();
        card->setDelegate(&delegate);
        card->setUserLevelResult(inputs.level);
        card->setExpListResult(inputs.list);
        card->setRewardInfo(inputs.reward);
        card->setErrorString(inputs.error);
        host->addChildViewController(card);
        card->view()->setFrame(host->view()->bounds());
        host->view()->addSubview(card->view());
        card->didMoveToParentViewController(host);
        card->view()->layoutIfNeeded();
        return card;
    }

    static TaskExpCell* cellAt(TaskGetViewController* card, int row)
    {
        card->taskExpTableview()->layoutIfNeeded();
        return dynamic_cast<TaskExpCell*>(
            card->taskExpTableview()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }

    static QStringList codes(const QList<ActionItem>& rows)
    {
        QStringList shown;
        for (const ActionItem& row : rows)
            shown.append(row.strItemCode);
        return shown;
    }

    RecordingCardDelegate delegate;
    UIViewController* host = nullptr;             // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
};

} // namespace task_test
