#pragma once

// The relation lists' fixture: a scripted friends interface in the registry that keeps every
// page and removal request until the test answers it, 张磊 as the login user, the virtual clock
// and a window whose navigation stack hosts the screen under test.
#include "sns/core/SNSInterfaceInstance.h"
#include "sns/model/SNSPeople.h"

#include "foundation/network/HTTPRequestOperation.h"

#include "testsupport/FakeServices.h"

#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

#include <memory>

class PeoplePageListViewController;
class UINavigationController;
class UIViewController;
class UIWindow;

// One request a screen sent: which list (or the removal), for whom, which page, and its block.
struct ScriptedRelationRequest {
    QString kind; // "follow", "fans", "black", "remove", "loves", "lovedBy", "cancelLove"
    std::uint64_t uid = 0;
    std::uint64_t page = 0;
    std::uint64_t size = 0;
    std::shared_ptr<HTTPRequestOperation> operation;
    SNSOperationBlock block;
};

class ScriptedRelations : public SNSInterfaceInstance {
public:
    std::shared_ptr<HTTPRequestOperation> netReqEntpWbFollowListWithUserID(std::uint64_t uid, std::uint64_t pageStart,
                                                                           std::uint64_t pageSize, OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqEntpWbFansListWithUserID(std::uint64_t uid, std::uint64_t pageStart,
                                                                         std::uint64_t pageSize, OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqKivBlackListWithUserID(std::uint64_t uid, std::uint64_t pageStart,
                                                                       std::uint64_t pageSize, OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqKivShiftBlackListRelation(int mode, quint64 uid, OperationBlock block) override;

    std::shared_ptr<HTTPRequestOperation> netReqKivMySecretLoveDestWithOperationBlock(OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqKivMySecretLoveSourceWithOperationBlock(OperationBlock block) override;
    std::shared_ptr<HTTPRequestOperation> netReqKivSecretLoveRelation(int mode, std::uint64_t uid, OperationBlock block) override;
    // A plain screen standing for the chooser, with its uid recorded.
    UIViewController* createSelectSubGroupViewControllerWithUid(quint64 uid, std::function<void(bool)> finishBlock) override;

    QList<ScriptedRelationRequest> requests;
    QList<quint64> choosers;

private:
    std::shared_ptr<HTTPRequestOperation> keep(const QString& kind, std::uint64_t uid, std::uint64_t page,
                                               std::uint64_t size, OperationBlock block);
};

class RelationScreensTest : public ::testing::Test {
public:
    static constexpr quint64 kZhangLei = 100001;
    static constexpr quint64 kOther = 100002;

protected:
    void SetUp() override;
    void TearDown() override;

    void push(UIViewController* screen);
    // Runs queued work and moves the clock past animations and delays.
    void settle();
    // Scrolls the screen's list to its last row (the loading row when there is one).
    void scrollToEnd(PeoplePageListViewController* screen);

    // Answers request `index` (not yet answered) with `count` people numbered from `firstUid`,
    // as the list of its kind holds them; a cancelled request is called no more, as the
    // network layer does.
    void answerPage(int index, int count, std::uint64_t firstUid = 200000);
    void answerPeople(int index, const QList<YbQXPeopleFansPtr>& people);
    // Answers request `index` with the result as it stands.
    void answerResult(int index, const QVariant& result);
    // A failed page, or the removal's answer (a failure with its text).
    void answerFailure(int index, const QString& text);
    void answerRemoval(int index, bool success, const QString& text = QString());
    // The pages asked for so far, in order.
    QList<std::uint64_t> pagesAsked() const;
    // The texts of the toasts showing now.
    static QStringList toasts();

    std::shared_ptr<ScriptedRelations> relations = std::make_shared<ScriptedRelations>();
    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    testsupport::FakeServices services;
    std::unique_ptr<UIWindow> window;
    UINavigationController* navigation = nullptr; // owned by the window
};
