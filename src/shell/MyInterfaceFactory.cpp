#include "shell/MyInterfaceFactory.h"

#include "shell/detail/ModuleCreators.h"

#include "platform/SoftAssert.h"

#include <mutex>

namespace {

// Makes the constructor reachable for the one-time creation below.
class ApplicationRegistry final : public MyInterfaceFactory {
public:
    using MyInterfaceFactory::initAllInterface;
};

} // namespace

InterfaceFactory& MyInterfaceFactory::factory()
{
    static std::once_flag once;
    std::call_once(once, [] {
        auto registry = std::make_unique<ApplicationRegistry>();
        ApplicationRegistry* made = registry.get();
        shell::detail::registerModuleCreators(*made);
        // Published before the interfaces are made: a module that reached the registry while it
        // is made would find this one, not a plain registry of its own.
        if (!TV_ASSERT(InterfaceFactory::installFactory(std::move(registry))))
            return;
        made->initAllInterface();
    });
    return InterfaceFactory::factory();
}

QStringList MyInterfaceFactory::accessorsInCreationOrder()
{
    return {kImInterface,
            kPersonalHomeInterface,
            kWeiboInterface,
            kUserInterface,
            kOrgInterface,
            kAddressBookInterface,
            kGroupInterface,
            kFileDiskInterface,
            kSnsInterface,
            kApplicationCenterInteface,
            kPhotoWallInterface,
            kBackPackInterface,
            kRankingListInterface,
            kBirthdayWishesInterface,
            kDatabaseInterface,
            kWelcomeNewStudentInterface,
            kLoginComponentInterface,
            kAlbumInterface,
            kLoginKivInterface,
            kFeedbackInterface,
            kLotteryInterface,
            kRegisterKivInterface,
            kGuideInterface,
            kExperienceInterface,
            kLifeSquareInterface,
            kNewsInterface,
            kReplyInterface,
            kImageSaveInterface,
            kSecondaryInterface};
}

void MyInterfaceFactory::initAllInterface()
{
    for (const QString& accessor : accessorsInCreationOrder())
        TV_ASSERT(interfaceFor(accessor) != nullptr);
}
