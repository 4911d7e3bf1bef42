#include "shell/MyInterfaceFactory.h"

#include "app_center/ApplicationCenterInteface.h"
#include "chat/controller/MessageContainerNeighbours.h"
#include "experience/core/ExperienceInterfaceInstance.h"
#include "find_friend/WelcomeNewStudentInterface.h"
#include "foundation/db/DatabaseInterfaceInstance.h"
#include "group/core/GroupInterface.h"
#include "org/core/OrgInterface.h"
#include "im/module/IMInterfaceInstance.h"
#include "login/component/LoginComponentInterfaceInstance.h"
#include "login/LoginKivInterfaceInstance.h"
#include "news/NewsInterface.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "register/GuideInterface.h"
#include "register/register_kiv/RegisterKivInterfaceInstance.h"
#include "secondary/SecondaryInterface.h"
#include "square/LifeSquareInterface.h"
#include "user/core/UserInterface.h"
#include "weibo/WeiboInterfaceInstance.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

template<typename T>
bool isA(const std::shared_ptr<BaseInterface>& module)
{
    return std::dynamic_pointer_cast<T>(module) != nullptr;
}

TEST(MyInterfaceFactory, CreatesTheTwentyNineInterfacesOnceInTheFixedOrder)
{
    InterfaceFactory& registry = MyInterfaceFactory::factory();
    const QStringList accessors = MyInterfaceFactory::accessorsInCreationOrder();
    ASSERT_EQ(accessors.size(), 29);
    EXPECT_EQ(accessors.first(), InterfaceFactory::kImInterface);
    EXPECT_EQ(accessors.at(15), InterfaceFactory::kWelcomeNewStudentInterface) << "the base's sixteen come first";
    EXPECT_EQ(accessors.at(16), InterfaceFactory::kLoginComponentInterface);
    EXPECT_EQ(accessors.last(), InterfaceFactory::kSecondaryInterface);

    const auto list = registry.interfaces();
    ASSERT_EQ(list.size(), 29);
    std::set<BaseInterface*> distinct;
    for (qsizetype index = 0; index < list.size(); ++index) {
        distinct.insert(list.at(index).get());
        EXPECT_EQ(registry.interfaceFor(accessors.at(index)), list.at(index)) << accessors.at(index).toStdString();
    }
    EXPECT_EQ(distinct.size(), 29u) << "no interface twice";
    EXPECT_EQ(registry.interfaces().size(), 29) << "asking again neither creates nor grows the list";
}

TEST(MyInterfaceFactory, EachBuiltModuleFillsItsOwnSlot)
{
    InterfaceFactory& registry = MyInterfaceFactory::factory();
    const std::vector<std::pair<QString, std::function<bool(const std::shared_ptr<BaseInterface>&)>>> moduleSlots = {
        {InterfaceFactory::kImInterface, isA<IMInterfaceInstance>},
        {InterfaceFactory::kPersonalHomeInterface, isA<PersonalHomeInterfaceInstance>},
        {InterfaceFactory::kWeiboInterface, isA<WeiboInterfaceInstance>},
        {InterfaceFactory::kUserInterface, isA<UserInterface>},
        {InterfaceFactory::kGroupInterface, isA<GroupInterface>},
        {InterfaceFactory::kOrgInterface, isA<OrgInterface>},
        {InterfaceFactory::kApplicationCenterInteface, isA<ApplicationCenterInteface>},
        {InterfaceFactory::kDatabaseInterface, isA<DatabaseInterfaceInstance>},
        {InterfaceFactory::kLoginComponentInterface, isA<LoginComponentInterfaceInstance>},
        {InterfaceFactory::kLoginKivInterface, isA<LoginKivInterfaceInstance>},
        {InterfaceFactory::kRegisterKivInterface, isA<RegisterKivInterfaceInstance>},
        {InterfaceFactory::kGuideInterface, isA<GuideInterface>},
        {InterfaceFactory::kExperienceInterface, isA<ExperienceInterfaceInstance>},
        {InterfaceFactory::kLifeSquareInterface, isA<LifeSquareInterface>},
        {InterfaceFactory::kNewsInterface, isA<NewsInterface>},
        {InterfaceFactory::kWelcomeNewStudentInterface, isA<WelcomeNewStudentInterface>},
        {InterfaceFactory::kSecondaryInterface, isA<SecondaryInterface>},
    };
    for (const auto& [accessor, check] : moduleSlots)
        EXPECT_TRUE(check(registry.interfaceFor(accessor))) << accessor.toStdString();
}

TEST(MyInterfaceFactory, TheChatTabAsksTheFreshmanWelcomeForUnreadJuniorRequests)
{
    (void)MyInterfaceFactory::factory();
    EXPECT_TRUE(MessageContainerNeighbours::installed().haveLastUnReadJuniorInfo);
    EXPECT_TRUE(MessageContainerNeighbours::installed().makeAddrBookPage);
}

TEST(MyInterfaceFactory, TheBaseAccessorAnswersTheApplicationsRegistry)
{
    InterfaceFactory& application = MyInterfaceFactory::factory();
    EXPECT_EQ(&InterfaceFactory::factory(), &application) << "one shared slot";
    EXPECT_NE(dynamic_cast<MyInterfaceFactory*>(&InterfaceFactory::factory()), nullptr);
    EXPECT_EQ(&MyInterfaceFactory::factory(), &application);
}

} // namespace
