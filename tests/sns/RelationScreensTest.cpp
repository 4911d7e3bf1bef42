#include "RelationScreensTest.h"

#include "SettleScreens.h"
#include "ShownToasts.h"

#include "sns/controller/relation/PeoplePageListViewController.h"

#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "ui_framework/hud/NotifyHUD.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include <QCoreApplication>

std::shared_ptr<HTTPRequestOperation> ScriptedRelations::keep(const QString& kind, std::uint64_t uid, std::uint64_t page,
                                                              std::uint64_t size, OperationBlock block)
{
    auto operation = HTTPRequestOperation::create(HTTPRequest());
    requests.append({kind, uid, page, size, operation, std::move(block)});
    return operation;
}

std::shared_ptr<HTTPRequestOperation> ScriptedRelations::netReqEntpWbFollowListWithUserID(std::uint64_t uid, std::uint64_t pageStart,
                                                                                          std::uint64_t pageSize, OperationBlock block)
{
    return keep(QStringLiteral("follow"), uid, pageStart, pageSize, std::move(block));
}

std::shared_ptr<HTTPRequestOperation> ScriptedRelations::netReqEntpWbFansListWithUserID(std::uint64_t uid, std::uint64_t pageStart,
                                                                                        std::uint64_t pageSize, OperationBlock block)
{
    return keep(QStringLiteral("fans"), uid, pageStart, pageSize, std::move(block));
}

std::shared_ptr<HTTPRequestOperation> ScriptedRelations::netReqKivBlackListWithUserID(std::uint64_t uid, std::uint64_t pageStart,
                                                                                      std::uint64_t pageSize, OperationBlock block)
{
    return keep(QStringLiteral("black"), uid, pageStart, pageSize, std::move(block));
}

std::shared_ptr<HTTPRequestOperation> ScriptedRelations::netReqKivShiftBlackListRelation(int mode, quint64 uid, OperationBlock block)
{
    return keep(QStringLiteral("remove"), uid, std::uint64_t(mode), 0, std::move(block));
}

std::shared_ptr<HTTPRequestOperation> ScriptedRelations::netReqKivMySecretLoveDestWithOperationBlock(OperationBlock block)
{
    return keep(QStringLiteral("loves"), 0, 0, 0, std::move(block));
}

std::shared_ptr<HTTPRequestOperation> ScriptedRelations::netReqKivMySecretLoveSourceWithOperationBlock(OperationBlock block)
{
    return keep(QStringLiteral("lovedBy"), 0, 0, 0, std::move(block));
}

std::shared_ptr<HTTPRequestOperation> ScriptedRelations::netReqKivSecretLoveRelation(int mode, std::uint64_t uid, OperationBlock block)
{
    return keep(QStringLiteral("cancelLove"), uid, std::uint64_t(mode), 0, std::move(block));
}

UIViewController* ScriptedRelations::createSelectSubGroupViewControllerWithUid(quint64 uid, std::function<void(bool)>)
{
    choosers.append(uid);
    return new UIViewController;
}

void RelationScreensTest::SetUp()
{
    platform::Clock::setShared(clock);
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kSnsInterface, [relations = relations] { return relations; });
    CurUserInfo::instance().setQwUid(kZhangLei);
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    window = std::make_unique<UIWindow>();
    window->makeKeyAndVisible();
    navigation = new UINavigationController(new UIViewController);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    QCoreApplication::processEvents();
}

void RelationScreensTest::TearDown()
{
    window.reset();
    testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
    QCoreApplication::processEvents();
    UIImage::setSearchPaths({});
    platform::Clock::setShared(nullptr);
}

void RelationScreensTest::push(UIViewController* screen)
{
    navigation->pushViewController(screen, false);
    settle();
}

void RelationScreensTest::settle()
{
    sns_test::settleScreens(*clock);
}

void RelationScreensTest::scrollToEnd(PeoplePageListViewController* screen)
{
    UITableView* table = screen->tableView();
    const int rows = table->numberOfRowsInSection(0);
    if (rows > 0)
        table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(rows - 1, 0), UITableViewScrollPosition::Bottom, false);
    QCoreApplication::processEvents();
    table->layoutIfNeeded();
}

void RelationScreensTest::answerPage(int index, int count, std::uint64_t firstUid)
{
    QList<YbQXPeopleFansPtr> people;
    const QString kind = relations->requests.at(index).kind;
    for (int i = 0; i < count; ++i) {
        YbQXPeopleFansPtr person;
        if (kind == u"follow")
            person = std::make_shared<YbQXPeopleFollow>();
        else if (kind == u"black")
            person = std::make_shared<YbQXPeopleBlack>();
        else
            person = std::make_shared<YbQXPeopleFans>();
        person->_id = firstUid + std::uint64_t(relations->requests.at(index).page) * 100 + std::uint64_t(i);
        person->name = QStringLiteral("同学%1").arg(person->_id);
        people.append(person);
    }
    answerPeople(index, people);
}

void RelationScreensTest::answerPeople(int index, const QList<YbQXPeopleFansPtr>& people)
{
    const ScriptedRelationRequest request = relations->requests.at(index);
    if (request.operation->isCancelled())
        return settle();
    QVariant result;
    if (request.kind == u"follow") {
        QList<YbQXPeopleFollowPtr> follows;
        for (const YbQXPeopleFansPtr& person : people)
            follows.append(std::static_pointer_cast<YbQXPeopleFollow>(person));
        result = QVariant::fromValue(follows);
    } else if (request.kind == u"black") {
        QList<YbQXPeopleBlackPtr> blocked;
        for (const YbQXPeopleFansPtr& person : people)
            blocked.append(std::static_pointer_cast<YbQXPeopleBlack>(person));
        result = QVariant::fromValue(blocked);
    } else {
        result = QVariant::fromValue(people);
    }
    request.block(request.operation, QStringLiteral(""), true, result);
    settle();
}

void RelationScreensTest::answerResult(int index, const QVariant& result)
{
    const ScriptedRelationRequest request = relations->requests.at(index);
    if (!request.operation->isCancelled())
        request.block(request.operation, QStringLiteral(""), true, result);
    settle();
}

void RelationScreensTest::answerFailure(int index, const QString& text)
{
    answerRemoval(index, false, text);
}

void RelationScreensTest::answerRemoval(int index, bool success, const QString& text)
{
    const ScriptedRelationRequest request = relations->requests.at(index);
    if (!request.operation->isCancelled())
        request.block(request.operation, text, success, QVariant());
    settle();
}

QList<std::uint64_t> RelationScreensTest::pagesAsked() const
{
    QList<std::uint64_t> pages;
    for (const ScriptedRelationRequest& request : relations->requests)
        if (request.kind == u"follow" || request.kind == u"fans" || request.kind == u"black")
            pages.append(request.page);
    return pages;
}

QStringList RelationScreensTest::toasts()
{
    return shownToasts();
}
