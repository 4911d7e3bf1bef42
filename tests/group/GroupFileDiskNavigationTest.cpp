// The file disk's own navigation: which screen a window type opens, the presented stack its
// manager drives (push, back, close, the header's back button), the parameter object's calls,
// tips, and the wait overlay over work that blocks on the backend.
#include "group/filedisk/FileDiskInterfaceInstance.h"
#include "group/filedisk/UIFileDisk.h"
#include "group/filedisk/UIFileRead.h"
#include "group/filedisk/UIFileSelect.h"
#include "group/filedisk/UIManager.h"
#include "group/share/BusiIntf.h"

#include "devserver/core/DemoGroupFiles.h"
#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/BackendControl.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "uikittest/UIKitTestSupport.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"

#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include <QJsonObject>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class GroupFileDiskNavigationTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        root = new UIViewController();
        window->setRootViewController(root);
        advance(100ms);
    }

    void TearDown() override
    {
        UIManager::doClose();
        advance(1s);
        // A files screen shown here loads its disk on a worker; nothing may outlive the test.
        EXPECT_TRUE(waitAdvancing([] { return pendingDispatchCount() == 0; }));
        UIKitTest::TearDown();
    }

    // Presents a managed stack over the root and lets the presentation finish.
    UINavigationController* presentDisk()
    {
        UIManager::doInitModal(root);
        advance(1s);
        return UIManager::current() ? UIManager::current()->getNav() : nullptr;
    }

    static WndCallParam::Ptr param(qint32 type)
    {
        auto made = WndCallParam::init();
        made->setWndType(type);
        made->setTag(111);
        return made;
    }

    UIViewController* root = nullptr; // owned by the window
};

TEST_F(GroupFileDiskNavigationTest, WindowTypesOpenTheirScreens)
{
    struct Case {
        qint32 type;
        std::function<bool(UIBase*)> isExpected;
    };
    const Case cases[] = {
        {2, [](UIBase* s) { return dynamic_cast<UIFileDisk*>(s) != nullptr; }},
        {3, [](UIBase* s) { return dynamic_cast<UIFileRead*>(s) != nullptr; }},
        {4, [](UIBase* s) { return dynamic_cast<UIFileSelect*>(s) != nullptr; }},
        {7, nullptr},
        {0, nullptr},
    };
    UINavigationController* nav = presentDisk();
    ASSERT_NE(nav, nullptr);
    ASSERT_EQ(root->presentedViewController(), nav);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const qsizetype depth = nav->viewControllers().size();
        const WndCallParam::Ptr given = param(c.type);
        UIManager::doNavWnd(given);
        advance(1s);
        if (!c.isExpected) {
            EXPECT_FALSE(UIManager::getWndClass(c.type));
            EXPECT_EQ(nav->viewControllers().size(), depth);
            continue;
        }
        ASSERT_EQ(nav->viewControllers().size(), depth + 1);
        auto* screen = dynamic_cast<UIBase*>(nav->topViewController());
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(c.isExpected(screen));
        EXPECT_EQ(screen->callParam(), given);
    }
}

TEST_F(GroupFileDiskNavigationTest, NavBackNumGoesBackByCountAndStopsAtTheFirstScreen)
{
    struct Case {
        int count;
        qsizetype index;
    };
    const Case cases[] = {{0, 2}, {1, 1}, {2, 0}, {3, 0}, {9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        UINavigationController* nav = presentDisk();
        ASSERT_NE(nav, nullptr);
        UIManager::doNavWnd(param(kWndFileDisk));
        advance(1s);
        UIManager::doNavWnd(param(kWndFileRead));
        advance(1s);
        ASSERT_EQ(nav->viewControllers().size(), 3);
        const QList<UIViewController*> before = nav->viewControllers();
        UIManager::doNavBack(c.count);
        advance(1s);
        EXPECT_EQ(nav->topViewController(), before.at(c.index));
    }
}

TEST_F(GroupFileDiskNavigationTest, OneBackAndAPopingPushReplaceTheTop)
{
    UINavigationController* nav = presentDisk();
    ASSERT_NE(nav, nullptr);
    UIManager::doNavWnd(param(kWndFileDisk));
    advance(1s);
    UIManager::current()->navWnd(param(kWndFileSelect), true);
    advance(1s);
    ASSERT_EQ(nav->viewControllers().size(), 2);
    EXPECT_NE(dynamic_cast<UIFileSelect*>(nav->topViewController()), nullptr);
    UIManager::doNavBack();
    advance(1s);
    EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(GroupFileDiskNavigationTest, ANewPresentationClosesTheOldStackFirst)
{
    QPointer<UINavigationController> first = presentDisk();
    ASSERT_TRUE(first);
    UIManager::doNavWnd(param(kWndFileDisk));
    advance(1s);
    UINavigationController* second = presentDisk();
    advance(1s);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    EXPECT_EQ(root->presentedViewController(), second);
    EXPECT_TRUE(!first || first->presentingViewController() == nullptr);
}

// A disk pushed onto a caller's own stack makes no manager, so the manager's operations do not
// touch that stack.
TEST_F(GroupFileDiskNavigationTest, WithoutAManagerItsOperationsDoNothing)
{
    auto* own = new UINavigationController(new UIViewController());
    window->setRootViewController(own);
    own->pushViewController(UIBase::create<UIFileDisk>(), false);
    advance(1s);
    ASSERT_EQ(UIManager::current(), nullptr);
    UIManager::doNavWnd(param(kWndFileRead));
    UIManager::doNavBack();
    UIManager::doNavBack(5);
    UIManager::doClose();
    advance(1s);
    EXPECT_EQ(own->viewControllers().size(), 2);
    EXPECT_NE(dynamic_cast<UIFileDisk*>(own->topViewController()), nullptr);
}

TEST_F(GroupFileDiskNavigationTest, OpenFileSharePresentsTheGroupsDiskAndItsBackButtonClosesIt)
{
    CurUserInfo::instance().setQwUid(200001);
    FileDiskInterfaceInstance disk;
    disk.openFileShare(500001, 5, root);
    advance(1s);

    const std::shared_ptr<GroupShareInfo>& context = BusiIntf::getInstance().gshareInfo();
    EXPECT_EQ(context->gid(), u"500001"_s);
    EXPECT_EQ(context->category(), 5);
    EXPECT_EQ(context->uid(), 200001);
    ASSERT_NE(UIManager::current(), nullptr);
    QPointer<UINavigationController> nav = UIManager::current()->getNav();
    ASSERT_TRUE(nav);
    auto* files = dynamic_cast<UIFileDisk*>(nav->topViewController());
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->callParam()->wndType(), kWndFileDisk);
    EXPECT_EQ(files->callParam()->tag(), 111);
    EXPECT_EQ(files->callParam()->delegate(), nullptr);

    files->leftHeaderButtonClick(nullptr);
    advance(1s);
    EXPECT_EQ(UIManager::current(), nullptr);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(GroupFileDiskNavigationTest, TheRegistryHandsOutTheDisk)
{
    FileDiskInterfaceInstance::registerInterface(InterfaceFactory::factory());
    EXPECT_NE(std::dynamic_pointer_cast<FileDiskInterfaceInstance>(InterfaceFactory::factory().fileDiskInterface()),
              nullptr);
    EXPECT_EQ(FileDiskInterfaceInstance::defaultInterface(), FileDiskInterfaceInstance::defaultInterface());
}

TEST_F(GroupFileDiskNavigationTest, TipsStayLongerForLongerTextsUpToTwoAndAHalfSeconds)
{
    struct Case {
        QString text;
        std::chrono::milliseconds shown;
    };
    const Case cases[] = {{u"1234"_s, 1000ms}, {u"12345678"_s, 2000ms}, {u"上传群共享文件失败请稍后"_s, 2000ms},
                          {u"1234567890123456"_s, 2500ms}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(UIBase::tipDuration(c.text), c.shown);
        int ran = 0;
        UIBase::tipMsg(c.text, [&ran] { ++ran; });
        const auto shownTips = [&] {
            int n = 0;
            for (UILabel* label : uikittest::subviewsOfType<UILabel>(window.get()))
                n += label->text() == c.text ? 1 : 0;
            return n;
        };
        EXPECT_EQ(shownTips(), 1);
        advance(c.shown - 50ms);
        EXPECT_EQ(shownTips(), 1);
        EXPECT_EQ(ran, 0);
        advance(100ms);
        EXPECT_EQ(shownTips(), 0);
        EXPECT_EQ(ran, 1);
    }
}

TEST_F(GroupFileDiskNavigationTest, ParameterCallsReachOnlyALiveDelegateThatHasTheOperation)
{
    QObject delegate;
    QVariant seen;
    int failures = 0;
    auto p = param(kWndFileSelect);
    p->setData(u"/start"_s);
    p->succCall(u"/ignored"_s);
    EXPECT_EQ(p->data(), QVariant(u"/start"_s));

    p->setDelegate(&delegate);
    p->succCall(u"/ignored"_s);
    EXPECT_EQ(p->data(), QVariant(u"/start"_s));

    p->setSuccfunc([&seen](QObject*, const WndCallParam::Ptr& self) { seen = self->data(); });
    p->setFailfunc([&failures](QObject*, const WndCallParam::Ptr&) { ++failures; });
    p->succCall(u"/picked/a.pdf"_s);
    EXPECT_EQ(seen, QVariant(u"/picked/a.pdf"_s));
    p->failCall(u"/other"_s);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(p->data(), QVariant(u"/picked/a.pdf"_s));

    const WndCallParam::Ptr copied = p->copy();
    EXPECT_NE(copied, p);
    EXPECT_EQ(copied->wndType(), kWndFileSelect);
    EXPECT_EQ(copied->tag(), 111);
    EXPECT_EQ(copied->delegate(), &delegate);
    EXPECT_EQ(copied->data(), p->data());
}

// The wait overlay stays over the screen while the list, held back 5 s by the backend, is
// fetched on a worker; the GUI thread serves its events all the while.
class GroupFileDiskWaitTest : public GroupFileDiskNavigationTest {
protected:
    void SetUp() override
    {
        GroupFileDiskNavigationTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        m_server = testsupport::startStandInBackend(m_configDir, {});
        ASSERT_NE(m_server, nullptr);
        ASSERT_FALSE(testsupport::signInSeededTeacher(*m_server).isEmpty());
    }

    void TearDown() override
    {
        m_server.reset();
        CurUserInfo::instance().renewInstance();
        platform::Bundle::setMainResourcePath({});
        GroupFileDiskNavigationTest::TearDown();
    }

    testsupport::TempSandbox m_sandbox;
    testsupport::TempDir m_configDir;
    std::shared_ptr<devserver::DevServer> m_server;
};

TEST_F(GroupFileDiskWaitTest, TheGuiThreadKeepsServingBehindTheOverlay)
{
    testsupport::BackendControl(m_server->controlUrl())
        .post(u"/control/script"_s, QJsonObject{{u"path"_s, u"/gshare/list"_s},
                                                {u"status"_s, 200},
                                                {u"body"_s, QJsonObject{{u"total"_s, 0}}},
                                                {u"stallMs"_s, 5000},
                                                {u"times"_s, 1}});
    auto* nav = new UINavigationController(new UIViewController());
    window->setRootViewController(nav);
    // A disk screen that loads nothing of its own, so the list asked below is the only one.
    auto* screen = UIBase::create<UIFileRead>();
    nav->pushViewController(screen, false);
    advance(100ms);

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(50);

    bool done = false;
    bool overlayDuringWork = false;
    int status = -1;
    GroupShareList list;
    screen->runBehindWait(u"正在加载..."_s,
                          [&status, &list] {
                              status = BusiIntf::getShareList(u"500001"_s, 5, list);
                          },
                          [&] { done = true; });
    EXPECT_NE(screen->view()->viewWithTag(UIBase::kWaitMaskTag), nullptr);
    EXPECT_NE(screen->view()->viewWithTag(UIBase::kWaitBoxTag), nullptr);
    ASSERT_TRUE(waitAdvancing([&] {
        if (ticks >= 40 && !done)
            overlayDuringWork = screen->view()->viewWithTag(UIBase::kWaitMaskTag) != nullptr;
        return done;
    }));
    EXPECT_TRUE(overlayDuringWork);
    EXPECT_GE(ticks, 40);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(screen->view()->viewWithTag(UIBase::kWaitMaskTag), nullptr);
    EXPECT_EQ(screen->view()->viewWithTag(UIBase::kWaitBoxTag), nullptr);
}

} // namespace
