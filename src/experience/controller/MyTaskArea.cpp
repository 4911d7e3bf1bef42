#include "experience/controller/MyTaskArea.h"

#include "experience/model/MyTaskInfo.h"
#include "experience/service/TaskSystemService.h"
#include "experience/view/MyTaskCellHandler.h"
#include "experience/view/TasksListCellHandler.h"

namespace {

class MyTaskLoader final : public MineTaskArea::Loader {
public:
    MyTaskLoader() : m_service(ZqBaseService::create<TaskSystemService>()) {}
    // A running request holds its service: cancelling is what keeps it from calling back.
    ~MyTaskLoader() override { m_service->cancelAllNetRequestOperations(); }

    void getMyTaskInfo(std::function<void(const QVariant&)> success, std::function<void(const QString&)> failure) override
    {
        m_service->getMyTaskInfoWhileSuccess(
            [success = std::move(success)](const std::shared_ptr<MyTaskInfo>& record) {
                if (success)
                    success(QVariant::fromValue(record));
            },
            std::move(failure));
    }

private:
    std::shared_ptr<TaskSystemService> m_service;
};

} // namespace

std::unique_ptr<ZqBaseCellHandler> MyTaskArea::createCellHandler(UIViewController* mine)
{
    return std::make_unique<TasksListCellHandler>(mine, std::make_unique<MyTaskCellHandler>(mine, nullptr));
}

std::unique_ptr<MineTaskArea::Loader> MyTaskArea::createLoader()
{
    return std::make_unique<MyTaskLoader>();
}
