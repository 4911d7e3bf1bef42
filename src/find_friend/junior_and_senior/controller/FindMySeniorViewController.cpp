#include "find_friend/junior_and_senior/controller/FindMySeniorViewController.h"

#include "find_friend/junior_and_senior/service/FindMySeniorsListService.h"
#include "find_friend/junior_and_senior/view/FindMySeniorsCellHandler.h"

FindMySeniorViewController::FindMySeniorViewController() = default;
FindMySeniorViewController::~FindMySeniorViewController() = default;

void FindMySeniorViewController::initNavigationHeader()
{
    WelcomePagedListViewController::initNavigationHeader();
    navigationHeader()->setupTitle(QStringLiteral("发现学长学姐"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

FindMySeniorsListService& FindMySeniorViewController::myService()
{
    if (!m_myService)
        m_myService = std::make_unique<FindMySeniorsListService>();
    return *m_myService;
}

std::unique_ptr<ZqBaseCellHandler> FindMySeniorViewController::makeCellHandler()
{
    return std::make_unique<FindMySeniorsCellHandler>(this, nullptr);
}

void FindMySeniorViewController::readStoredRecords(std::function<void(const Page& records)> done)
{
    myService().getCanApplySeniorsFromLocalWithSuccessBlock(std::move(done));
}

void FindMySeniorViewController::storeRecords(const Page& page)
{
    myService().saveApplySeniorsToLocal(page);
}

void FindMySeniorViewController::requestFirstPage(PageSuccess success, PageFailure failure)
{
    myService().getCanApplySeniorsFromNetWithSuccess(std::move(success), std::move(failure));
}

void FindMySeniorViewController::requestNextPage(PageSuccess success, PageFailure failure)
{
    myService().getMoreCanApplySeniorsWithSuccess(std::move(success), std::move(failure));
}
