#include "sns/SnsScreens.h"

#include "sns/controller/FriendRecommendViewController.h"
#include "sns/core/FriendRecommendFactory.h"

namespace sns {

namespace {

class SnsFriendRecommendFactory final : public FriendRecommendFactory {
public:
    UIViewController* createFriendRecommendViewController() override
    {
        return ZqBaseViewController::create<FriendRecommendViewController>();
    }
};

} // namespace

void installSnsScreens()
{
    FriendRecommendFactory::install(std::make_shared<SnsFriendRecommendFactory>());
}

} // namespace sns
