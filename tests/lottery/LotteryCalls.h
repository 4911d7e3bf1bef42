#pragma once

#include "lottery/net/LotteryRequestNet.h"

#include "testbackend/StandInBackendTest.h"
#include "testsupport/Wait.h"

#include <QList>
#include <QString>

#include <memory>

// What a lottery request's block was told, call by call.
template <typename Result>
struct LotteryCall {
    QString message;
    bool success = false;
    Result result{};
};

template <typename Result>
struct LotteryCalls {
    QList<LotteryCall<Result>> calls;

    LotteryRequestNet::OperationBlock<Result> block()
    {
        return [this](const LotteryRequestNet::OperationPtr&, const QString& message, bool success, const Result& result) {
            calls.append({message, success, result});
        };
    }
    // Waits for the first call and a turn of the loop after it; false when none came.
    [[nodiscard]] bool waitForCall()
    {
        return testsupport::waitUntil([this] { return !calls.isEmpty(); }, testsupport::kBackendPatience);
    }
    const LotteryCall<Result>& last() const { return calls.last(); }
};
