#pragma once

#include "lottery/net/LotteryRequestNet.h"

#include <QPointer>
#include <QString>

#include <utility>

namespace lottery_detail {

// The one request a lottery list screen keeps running: starting another cancels it, a reply
// reaches the screen only while the screen lives, and the kept request is forgotten once it
// has answered. GUI thread only; a member of the screen it answers.
class LotteryKeptRequest {
public:
    LotteryKeptRequest() = default;
    LotteryKeptRequest(const LotteryKeptRequest&) = delete;
    LotteryKeptRequest& operator=(const LotteryKeptRequest&) = delete;
    ~LotteryKeptRequest() { cancel(); }

    const LotteryRequestNet::OperationPtr& operation() const { return m_operation; }

    void cancel()
    {
        if (m_operation)
            m_operation->cancel();
        m_operation.reset();
    }

    // `send` starts the request with the reply block it is given; `handle(message, success,
    // result)` takes the reply.
    template<typename Result, typename Screen, typename Send, typename Handle>
    void start(Screen* screen, Send send, Handle handle)
    {
        cancel();
        m_operation = send([this, guard = QPointer<Screen>(screen), handle = std::move(handle)](
                               const LotteryRequestNet::OperationPtr& operation, const QString& message, bool success,
                               const Result& result) {
            if (!guard)
                return;
            if (m_operation == operation)
                m_operation.reset();
            handle(message, success, result);
        });
    }

private:
    LotteryRequestNet::OperationPtr m_operation;
};

} // namespace lottery_detail
