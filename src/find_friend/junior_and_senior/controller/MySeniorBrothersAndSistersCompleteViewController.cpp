#include "find_friend/junior_and_senior/controller/MySeniorBrothersAndSistersCompleteViewController.h"

#include "find_friend/junior_and_senior/service/MySeniorListService.h"
#include "find_friend/junior_and_senior/view/MySeniorCellHandler.h"

MySeniorBrothersAndSistersCompleteViewController::MySeniorBrothersAndSistersCompleteViewController() = default;
MySeniorBrothersAndSistersCompleteViewController::~MySeniorBrothersAndSistersCompleteViewController() = default;

void MySeniorBrothersAndSistersCompleteViewController::initNavigationHeader()
{
    WelcomePagedListViewController::initNavigationHeader();
    navigationHeader()->setupTitle(QStringLiteral("我的学长学姐"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

MySeniorListService& MySeniorBrothersAndSistersCompleteViewController::myService()
{
    if (!m_myService)
        m_myService = std::make_unique<MySeniorListService>();
    return *m_myService;
}

std::unique_ptr<ZqBaseCellHandler> MySeniorBrothersAndSistersCompleteViewController::makeCellHandler()
{
    return std::make_unique<MySeniorCellHandler>(this, nullptr);
}

void MySeniorBrothersAndSistersCompleteViewController::readStoredRecords(std::function<void(const Page& records)> done)
{
    myService().getAppliedSeniorsFromLocalWithSuccessBlock(std::move(done));
}

void MySeniorBrothersAndSistersCompleteViewController::storeRecords(const Page& page)
{
    myService().saveAppliedSeniorsToLocal(page);
}

void MySeniorBrothersAndSistersCompleteViewController::requestFirstPage(PageSuccess success, PageFailure failure)
{
    myService().getSeniorsWithSuccess(std::move(success), std::move(failure));
}

void MySeniorBrothersAndSistersCompleteViewController::requestNextPage(PageSuccess success, PageFailure failure)
{
    myService().getMoreSeniorsWithSuccess(std::move(success), std::move(failure));
}
