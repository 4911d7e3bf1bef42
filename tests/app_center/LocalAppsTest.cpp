// The program's own applications: the second-hand market and the photo wall as records of their
// own, built-in modules that open their modules' screens through the registry (the placeholder
// while a module is missing).
#include "app_center/controller/UnImpModuleAppViewController.h"
#include "app_center/model/CurLocalAppList.h"
#include "app_center/model/CurModuleAppConfig.h"

#include "photowall/core/PhotoWallInterfaceInstance.h"
#include "secondary/core/SecondaryViewControllerInterface.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIViewController.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

TEST(LocalAppsTest, TheMarketAndThePhotoWallAreBuiltInModulesWithTheirOwnRecords)
{
    struct Case {
        AppInfoPtr app;
        quint32 appId;
        QString code;
        QString packetName;
        QString name;
        QString icon;
    };
    const Case cases[] = {
        {CurLocalAppList::marketConfigInfo(), 1, u"market"_s, u"pkg=self&func=secondarymarket"_s, u"二手市场"_s,
         u"applicationCenter_secondMarketIcon@2x.png"_s},
        {CurLocalAppList::photoKnowsConfigInfo(), 2, u"photoknows"_s, u"pkg=self&func=photoknows"_s, u"照片达人"_s,
         u"applicationCenter_photoKnowsIcon@2x.png"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        ASSERT_TRUE(c.app);
        EXPECT_EQ(c.app->dwAppId, c.appId);
        EXPECT_EQ(c.app->code, c.code);
        EXPECT_EQ(c.app->packetName, c.packetName);
        EXPECT_EQ(c.app->name, c.name);
        EXPECT_TRUE(c.app->url.isEmpty());
        EXPECT_TRUE(c.app->menuType.isEmpty()) << "listed among the other applications";
        EXPECT_TRUE(c.app->target.isEmpty());
        EXPECT_EQ(c.app->display, 0);
        EXPECT_TRUE(c.app->isAppVisable());
        EXPECT_EQ(c.app->getPackageName(), u"self"_s);
        EXPECT_EQ(c.app->type(), AppInfo::TypeModule) << "opened by this program, not by a scheme";
        const QUrl icon = c.app->iconUrl();
        ASSERT_TRUE(icon.isLocalFile()) << "the bundled picture, never the platform's icon route";
        EXPECT_EQ(QFileInfo(icon.toLocalFile()).fileName(), c.icon);
        EXPECT_TRUE(QFileInfo::exists(icon.toLocalFile()));
    }

    const auto listed = CurLocalAppList::instance().getAllLocalAppInfos();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(0)->code, u"market"_s);
    EXPECT_EQ(listed.at(1)->code, u"photoknows"_s);
    EXPECT_TRUE(CurLocalAppList::instance().containsApp(1, u"market"_s));
    EXPECT_FALSE(CurLocalAppList::instance().containsApp(2, u"market"_s)) << "identity is the id with the code";
    EXPECT_EQ(CurLocalAppList::getLocalIconUrlByIconName(u"no_such_picture"_s), QUrl());
}

// A market module: its interface object answers a screen of its own.
class FakeMarket : public BaseInterface, public SecondaryViewControllerInterface {
public:
    UIViewController* createSecondaryViewController() override
    {
        made = new UIViewController();
        return made;
    }
    UIViewController* made = nullptr;
};

// A photo-wall module recording the wall asked for.
class FakePhotoWall : public PhotoWallInterfaceInstance {
public:
    UIViewController* photoWallViewControllerWithStyleType(int styleType, int dataType) override
    {
        asked = std::pair{styleType, dataType};
        made = new UIViewController();
        return made;
    }
    std::optional<std::pair<int, int>> asked;
    UIViewController* made = nullptr;
};

TEST(LocalAppsTest, EachOpensItsModulesScreenThroughTheRegistryAndThePlaceholderWithoutTheModule)
{
    CurModuleAppConfig& config = CurModuleAppConfig::instance();
    for (const QString& package : {CurLocalAppList::kMarketPackage, CurLocalAppList::kPhotoKnowsPackage}) {
        EXPECT_TRUE(config.isExistInCurModeConfig(package));
        std::unique_ptr<UIViewController> screen(config.createOpenViewController(package));
        EXPECT_TRUE(dynamic_cast<UnImpModuleAppViewController*>(screen.get())) << "no module registered yet";
    }

    auto market = std::make_shared<FakeMarket>();
    auto photoWall = std::make_shared<FakePhotoWall>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kSecondaryInterface, [market] { return market; });
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kPhotoWallInterface, [photoWall] { return photoWall; });

    std::unique_ptr<UIViewController> marketScreen(config.createOpenViewController(CurLocalAppList::kMarketPackage));
    ASSERT_TRUE(market->made);
    EXPECT_EQ(marketScreen.get(), market->made);

    std::unique_ptr<UIViewController> wallScreen(config.createOpenViewController(CurLocalAppList::kPhotoKnowsPackage));
    ASSERT_TRUE(photoWall->made);
    EXPECT_EQ(wallScreen.get(), photoWall->made);
    EXPECT_EQ(photoWall->asked, (std::pair{0, 1})) << "the schoolmates' waterfall";

    // Another self package is no built-in module of this program.
    EXPECT_FALSE(config.isExistInCurModeConfig(u"pkg=self&func=notice"_s));
}

} // namespace
