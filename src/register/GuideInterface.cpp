#include "register/GuideInterface.h"

#include "register/guide/GuidingDataSingleton.h"
#include "register/guide/controller/QNJoiningStartViewController.h"
#include "register/guide/older/YbQXVwGuideAttentionFriends.h"

#include "register/core/RegionDao.h"

#include "personal_home/GuideAttentionFriendsScreen.h"

#include "login/session/LoginFirstRunSteps.h"

#include "shell/core/InterfaceFactory.h"

#include <algorithm>
#include <climits>

namespace {

// The older guide's wall for the personal home's avatar screen, which cannot link this module.
class GuideAttentionFriendsMaker : public GuideAttentionFriendsScreen {
public:
    UIViewController* createGuideAttentionFriends() override { return new YbQXVwGuideAttentionFriends(); }
};

} // namespace

void GuideInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kGuideInterface, [] {
        auto guide = std::make_shared<GuideInterface>();
        GuideAttentionFriendsScreen::install(std::make_shared<GuideAttentionFriendsMaker>());
        LoginFirstRunSteps::installGuideScreen([weak = std::weak_ptr<GuideInterface>(guide)](
                                                   LoginFirstRunSteps::FinishBlock finish) -> UIViewController* {
            const auto alive = weak.lock();
            return alive ? alive->createGuidingViewControllerWithFinishGuide(std::move(finish)) : nullptr;
        });
        return guide;
    });
}

UIViewController* GuideInterface::createGuidingViewController()
{
    return ZqBaseViewController::create<QNJoiningStartViewController>();
}

UIViewController* GuideInterface::createGuidingViewControllerWithFinishGuide(FinishGuideBlock finish)
{
    return ZqBaseViewController::create<QNJoiningStartViewController>(std::move(finish));
}

bool GuideInterface::databaseUpdate(std::int64_t localVersion)
{
    return RegionDao::doUpdateDb(int(std::clamp<std::int64_t>(localVersion, INT_MIN, INT_MAX)));
}

QString GuideInterface::getFullSectionNameWithCode(const QVariant& code)
{
    return RegionDao::shareRegionDao()->getFullSectionNameWithCode(code);
}

std::optional<QString> GuideInterface::getAcademyNameWithCode(const QVariant& code)
{
    return RegionDao::shareRegionDao()->getAcademyNameWithCode(code);
}

QString GuideInterface::getHighSchoolNameWithCode(const QVariant& code)
{
    return RegionDao::shareRegionDao()->getHighSchoolNameWithCode(code);
}

QNGuidingNetRequest::OperationPtr GuideInterface::findFriendsNetRequestWithParam(const FindFriendRequestPram& param,
                                                                                 QNGuidingNetRequest::SearchBlock block)
{
    return QNGuidingNetRequest::netRequestFriendWithParam(param, std::move(block));
}

void GuideInterface::handleNotifyDidLogin()
{
    QNGuidingNetRequest::createAfNetRequestManager();
    BaseInterface::handleNotifyDidLogin();
}

void GuideInterface::handleNotifyDidLogout()
{
    QNGuidingNetRequest::deleteAfNetRequestManager();
    // The next account of this process must not see this one's schoolmates.
    GuidingDataSingleton& shared = GuidingDataSingleton::shareGuidingSingleton();
    shared.reDestroy();
    shared.setLoadDataSuccess(false);
    BaseInterface::handleNotifyDidLogout();
}
