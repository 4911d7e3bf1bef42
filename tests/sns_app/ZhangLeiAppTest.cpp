#include "ZhangLeiAppTest.h"

#include "ChatAppSteps.h"

#include "chat/controller/MessageContainerViewController.h"

#include "sns/core/SNSInterfaceInstance.h"

#include "testsupport/Wait.h"

using namespace Qt::StringLiterals;

void ZhangLeiAppTest::SetUp()
{
    BackendTest::SetUp();
    if (HasFatalFailure())
        return;
    m_observers.addObserverExt(SNSInterfaceInstance::notifyNameForBlackListUpdated(),
                               [this](const platform::Notification&) { ++m_syncs; });
}

void ZhangLeiAppTest::TearDown()
{
    if (m_delegate)
        shelltest::shutDown(m_screens, m_delegate, kPatience);
    BackendTest::TearDown();
}

MainTabViewController* ZhangLeiAppTest::logInAndSync()
{
    if (!m_delegate) {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
    }
    EXPECT_TRUE(m_screens.login) << "the login screen is in front";
    if (!m_screens.login)
        return nullptr;
    const int before = m_syncs;
    MainTabViewController* tabs = shelltest::logIn(m_screens, u"zhanglei1"_s, u"tv100001"_s);
    if (!tabs)
        return nullptr;
    EXPECT_TRUE(chatapp::waitForLink(im::IMService::Online, kPatience));
    const bool synced = testsupport::waitUntil([&] { return m_syncs > before; }, kPatience);
    EXPECT_TRUE(synced) << "the login's synchronisation ended";
    return synced ? tabs : nullptr;
}

MessageContainerViewController* ZhangLeiAppTest::logInToChatTab()
{
    MainTabViewController* tabs = logInAndSync();
    if (!tabs)
        return nullptr;
    auto* container = dynamic_cast<MessageContainerViewController*>(tabs->recentListController());
    EXPECT_NE(container, nullptr);
    if (container)
        tabs->setSelectedIndex(tabs->viewControllers().indexOf(container->navigationController()));
    return container;
}
