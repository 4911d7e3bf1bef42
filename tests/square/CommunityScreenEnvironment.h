#pragma once

#include "CommunityHomeTestSupport.h"
#include "PostServiceEnvironment.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "testsupport/FakeServices.h"

#include <QCoreApplication>

// The stand-in backend with a key window and the recording square, for the community and team
// screens: a screen is pushed over a first one, so popping it leaves the first on top.
class CommunityScreenEnvironment : public PostServiceEnvironment {
protected:
    void SetUp() override
    {
        // Registered before the environment first asks for the square, so the screens' pushes
        // reach the recording one.
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kLifeSquareInterface, [square = square] { return square; });
        PostServiceEnvironment::SetUp();
        UserInterface::registerInterface(InterfaceFactory::factory());
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        window.reset();
        PostServiceEnvironment::TearDown();
    }

    void showPushed(UIViewController* screen)
    {
        navigation = new UINavigationController(new UIViewController());
        window->setRootViewController(navigation);
        navigation->pushViewController(screen, false);
        QCoreApplication::processEvents();
    }
    static QString text(const QString& key) { return platform::localizedString(key); }

    testsupport::FakeServices m_services;
    std::shared_ptr<community_test::CommunityRecordingSquare> square = std::make_shared<community_test::CommunityRecordingSquare>();
    std::unique_ptr<UIWindow> window;
    UINavigationController* navigation = nullptr; // owned by the window
};
