#include "sns/SnsScreens.h"

#include "sns/controller/FriendRecommendViewController.h"
#include "sns/core/FriendRecommendFactory.h"
#include "sns/core/FriendSearchCellHandlerFactory.h"
#include "sns/view/FriendSearchResultCellHandler.h"

namespace sns {

namespace {

class SnsFriendRecommendFactory final : public FriendRecommendFactory {
public:
    UIViewController* createFriendRecommendViewController() override
    {
        return ZqBaseViewController::create<FriendRecommendViewController>();
    }
};

class SnsFriendSearchCellHandlerFactory final : public FriendSearchCellHandlerFactory {
public:
    ZqBaseCellHandler* createFriendSearchCellHandler(UIViewController* controller) override
    {
        return new FriendSearchResultCellHandler(controller, nullptr);
    }
};

} // namespace

void installSnsScreens()
{
    FriendRecommendFactory::install(std::make_shared<SnsFriendRecommendFactory>());
    FriendSearchCellHandlerFactory::install(std::make_shared<SnsFriendSearchCellHandlerFactory>());
}

} // namespace sns
