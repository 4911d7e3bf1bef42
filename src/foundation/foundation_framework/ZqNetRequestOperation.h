#pragma once

#include "foundation/network/HTTPRequestOperation.h"

#include <memory>

// A handle on a running request that its starter can cancel, pause and resume.
class ZqNetRequestOperationDelegate {
public:
    virtual ~ZqNetRequestOperationDelegate() = default;
    virtual void cancel() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

// The handle of a request of the REST request managers.
class ZqNetRequestOperation final : public ZqNetRequestOperationDelegate {
public:
    explicit ZqNetRequestOperation(HTTPRequestOperation::Ptr operation) : m_operation(std::move(operation)) {}

    const HTTPRequestOperation::Ptr& operation() const { return m_operation; }

    void cancel() override;
    void pause() override;
    void resume() override;

private:
    HTTPRequestOperation::Ptr m_operation; // owned
};
