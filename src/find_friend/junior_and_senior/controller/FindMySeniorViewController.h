#pragma once

#include "find_friend/junior_and_senior/controller/detail/WelcomePagedListViewController.h"
#include "find_friend/junior_and_senior/db/SeniorInfo.h"

#include <memory>

class FindMySeniorsListService;

// "发现学长学姐": the seniors the junior can still apply to, the stored ones first, then the
// server's pages. A row opens the senior's detail with the apply button. Main thread.
class FindMySeniorViewController : public WelcomePagedListViewController<SeniorInfo> {
public:
    static inline const QString kFailureText = QStringLiteral("获取我的学长学姐失败");

    FindMySeniorViewController();
    ~FindMySeniorViewController() override;

    void initNavigationHeader() override;

    const SeniorInfoList& findMySeniorsArray() const { return records(); }
    FindMySeniorsListService& myService();

protected:
    std::unique_ptr<ZqBaseCellHandler> makeCellHandler() override;
    void readStoredRecords(std::function<void(const Page& records)> done) override;
    void storeRecords(const Page& page) override;
    void requestFirstPage(PageSuccess success, PageFailure failure) override;
    void requestNextPage(PageSuccess success, PageFailure failure) override;
    QString failureText() const override { return kFailureText; }

private:
    std::unique_ptr<FindMySeniorsListService> m_myService;
};
