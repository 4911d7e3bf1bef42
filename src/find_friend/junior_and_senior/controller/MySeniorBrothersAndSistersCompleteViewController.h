#pragma once

#include "find_friend/junior_and_senior/controller/detail/WelcomePagedListViewController.h"
#include "find_friend/junior_and_senior/db/SeniorInfo.h"

#include <memory>

class MySeniorListService;

// "我的学长学姐": the seniors who tutor the junior, the stored ones first, then the server's
// pages, below the entry row "发现学长学姐" that is row 0 in every state. A senior's row opens
// a chat with the senior. Main thread.
class MySeniorBrothersAndSistersCompleteViewController : public WelcomePagedListViewController<SeniorInfo> {
public:
    static inline const QString kFailureText = QStringLiteral("获取我的学长学姐失败");

    MySeniorBrothersAndSistersCompleteViewController();
    ~MySeniorBrothersAndSistersCompleteViewController() override;

    void initNavigationHeader() override;

    const SeniorInfoList& mySeniorsArray() const { return records(); }
    MySeniorListService& myService();

protected:
    int rowCount() const override { return int(records().size()) + 1; }
    QVariant rowData(int row) const override { return recordData(row - 1); }
    std::unique_ptr<ZqBaseCellHandler> makeCellHandler() override;
    void readStoredRecords(std::function<void(const Page& records)> done) override;
    void storeRecords(const Page& page) override;
    void requestFirstPage(PageSuccess success, PageFailure failure) override;
    void requestNextPage(PageSuccess success, PageFailure failure) override;
    QString failureText() const override { return kFailureText; }

private:
    std::unique_ptr<MySeniorListService> m_myService;
};
