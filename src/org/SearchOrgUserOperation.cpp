#include "org/SearchOrgUserOperation.h"

#include "org/store/OrgDao.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"

std::shared_ptr<SearchOrgUserOperation> SearchOrgUserOperation::initWithKeyword(const QString& keyword,
                                                                                Completion complete)
{
    std::shared_ptr<SearchOrgUserOperation> operation(new SearchOrgUserOperation());
    operation->m_keyword = keyword;
    operation->m_complete = std::move(complete);
    return operation;
}

void SearchOrgUserOperation::start()
{
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self)
            return;
        auto uids = OrgDao::instance().searchOrgUserWithKeyword(self->m_keyword, 0);
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, uids = std::move(uids)] {
            const auto operation = weak.lock();
            if (operation && operation->m_complete)
                operation->m_complete(operation, uids);
        });
    });
}
