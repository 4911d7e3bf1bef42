#include "shell/detail/ModuleCreators.h"

#include "app_center/ApplicationCenterInteface.h"
#include "app_center/msgcell/AppMsgScreenFactory.h"
#include "app_center/msgcell/AppRecentHandler.h"
#include "backpack/HomeFlowerMessageInstall.h"
#include "backpack/appmsg/BackPackAppMsgChains.h"
#include "backpack/BackPackModuleInterface.h"
#include "backpack/appmsg/ExistItemMsgCellHandler.h"
#include "backpack/ranking/RankingListScreensInterface.h"
#include "chat/controller/MessageContainerNeighbours.h"
#include "experience/ExperienceModuleInterface.h"
#include "find_friend/AddFriendMainFactoryInstance.h"
#include "find_friend/junior_and_senior/controller/WelcomeEntryScreens.h"
#include "find_friend/WelcomeNewStudentInterface.h"
#include "find_friend/junior_and_senior/service/WelcomeNewCategoryService.h"
#include "foundation/db/DatabaseInterfaceInstance.h"
#include "group/GroupInterfaceInstance.h"
#include "group/filedisk/FileDiskInterfaceInstance.h"
#include "im/module/IMInterfaceInstance.h"
#include "lottery/LotteryAppMsgChains.h"
#include "lottery/LotteryInterface.h"
#include "lottery/LotteryScreensInstall.h"
#include "login/component/LoginComponentInterfaceInstance.h"
#include "login/LoginKivInterfaceInstance.h"
#include "news/NewsInterface.h"
#include "org/TovaneUnvOrgInterface.h"
#include "org/address_book/AddressBookInterface.h"
#include "org/address_book/controller/AddrBookMainViewController.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "photowall/core/AlbumInterfaceInstance.h"
#include "photowall/PhotoWallModuleInterfaceInstance.h"
#include "register/GuideInterface.h"
#include "register/register_kiv/RegisterKivInterfaceInstance.h"
#include "secondary/SecondaryInterface.h"
#include "secondary/appmsg/SecondaryAppMsgChains.h"
#include "secondary/birthday_wishes/BirthdayWishesInterfaceInstance.h"
#include "secondary/feedback/FeedbackInterfaceInstance.h"
#include "shell/MainTabViewController.h"
#include "shell/image/ImageSaveInterface.h"
#include "sns/SnsScreens.h"
#include "sns/internal/SNSModuleInterfaceInstance.h"
#include "square/LifeSquareInterface.h"
#include "user/UserInterfaceInstance.h"
#include "weibo/WeiboInterfaceInstance.h"

#include "shell/core/InterfaceFactory.h"

namespace shell::detail {

void registerModuleCreators(InterfaceFactory& registry)
{
    IMInterfaceInstance::registerInterface(registry);
    PersonalHomeInterfaceInstance::registerInterface(registry);
    WeiboInterfaceInstance::registerInterface(registry);
    UserInterfaceInstance::registerInterface(registry);
    GroupInterfaceInstance::registerInterface(registry);
    SNSModuleInterfaceInstance::registerInterface(registry);
    ApplicationCenterInteface::registerInterface(registry);
    DatabaseInterfaceInstance::registerInterface(registry);
    LoginComponentInterfaceInstance::registerInterface(registry);
    LoginKivInterfaceInstance::registerInterface(registry);
    RegisterKivInterfaceInstance::registerInterface(registry);
    GuideInterface::registerInterface(registry);
    ExperienceModuleInterface::registerInterface(registry);
    LifeSquareInterface::registerInterface(registry);
    WelcomeNewStudentInterface::registerInterface(registry);
    NewsInterface::registerInterface(registry);
    ImageSaveInterface::registerInterface(registry);
    TovaneUnvOrgInterface::registerInterface(registry);
    AddressBookInterface::registerInterface(registry);
    AlbumInterfaceInstance::registerInterface(registry);
    BackPackModuleInterface::registerInterface(registry);
    RankingListScreensInterface::registerInterface(registry);
    BirthdayWishesInterfaceInstance::registerInterface(registry);
    FeedbackInterfaceInstance::registerInterface(registry);
    PhotoWallModuleInterfaceInstance::registerInterface(registry);
    SecondaryInterface::registerInterface(registry);
    LotteryInterface::registerInterface(registry);

    // What the later modules install for the modules below them: the chains of the application
    // messages they own and their message screen's factory, the conversation list's application
    // rows, the friends module's screens and the add-friend hub.
    AppMsgScreenFactory::install();
    backpack_app_msg::installBackPackAppMsgChains();
    ExistItemMsgCellHandler::setMainTabSelector([](int tab) {
        if (MainTabViewController::hasInstance())
            MainTabViewController::instance().setSelectedIndex(tab);
    });
    secondary_app_msg::installSecondaryAppMsgChains();
    BirthdayWishesInterfaceInstance::installBirthdayRangeJudge();
    lottery_app_msg::installLotteryAppMsgChains();
    lottery::installLotteryScreens();
    backpack::installHomeFlowerMessage();
    AppRecentHandler::install();
    sns::installSnsScreens();
    AddFriendMainFactoryInstance::install();
    welcome_entry::installJuniorRequestsScreen();
    MessageContainerNeighbours neighbours = MessageContainerNeighbours::installed();
    neighbours.makeAddrBookPage = [] { return ZqBaseViewController::create<AddrBookMainViewController>(); };
    neighbours.haveLastUnReadJuniorInfo = &WelcomeNewCategoryService::haveLastUnReadJuniorInfo;
    neighbours.makePhotoWall = [](int styleType, int dataType) -> UIViewController* {
        const auto photoWall = PhotoWallInterfaceInstance::singleton();
        return photoWall ? photoWall->photoWallViewControllerWithStyleType(styleType, dataType) : nullptr;
    };
    neighbours.makeAddFriend = []() -> UIViewController* {
        const auto hub = AddFriendMainFactory::current();
        return hub ? hub->createAddFriendMainViewController() : nullptr;
    };
    MessageContainerNeighbours::install(std::move(neighbours));
    AddressBookInterface::installChatMakers();
    FileDiskInterfaceInstance::registerInterface(registry);

    // Modules whose folders come later. Each registers its own creator then; a default never
    // replaces a registered creator, and none is replaced here.
    for (const QString& accessor : {InterfaceFactory::kSnsInterface, InterfaceFactory::kBackPackInterface,
                                    InterfaceFactory::kRankingListInterface, InterfaceFactory::kBirthdayWishesInterface,
                                    InterfaceFactory::kWelcomeNewStudentInterface,
                                    InterfaceFactory::kReplyInterface})
        registry.registerDefaultCreator(accessor, [] { return std::make_shared<BaseInterface>(); });
}

} // namespace shell::detail
