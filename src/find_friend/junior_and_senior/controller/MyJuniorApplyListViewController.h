#pragma once

#include "find_friend/junior_and_senior/controller/detail/WelcomeMaskView.h"
#include "find_friend/junior_and_senior/controller/detail/WelcomePagedListViewController.h"
#include "find_friend/junior_and_senior/db/JuniorInfo.h"


#include "uikit/UIActionSheet.h"

#include <QPointer>

#include <cstdint>
#include <memory>

class MyJuniorRequestListService;

// "新生请求": the juniors who asked the tutor, the stored ones first, then the server's pages.
// "同意" marks a request agreed on the row and in the store at once and then tells the server,
// taking both back when the server refuses; the header's button clears the list on the server
// and then locally. Main thread.
class MyJuniorApplyListViewController : public WelcomePagedListViewController<JuniorInfo>,
                                        public UIActionSheetDelegate {
public:
    static inline const QString kFailureText = QStringLiteral("获取新生申请列表失败!");
    static inline const QString kClearTitle = QStringLiteral("清空");
    // Posted once the server accepted an agreement; the tutor's juniors refresh on it.
    static inline const QString kAddNewJuniorNotification = QStringLiteral("WelcomeNewStudentNotify_addNewJunior");

    MyJuniorApplyListViewController();
    ~MyJuniorApplyListViewController() override;

    void initNavigationHeader() override;

    // The clearing overlay with the text (only the text changes while one is shown).
    void showMaskView(const QString& text);
    void hideMaskView();
    // Asks with an action sheet whether to clear the list.
    void rightHeaderButtonClick(UIButton* button) override;
    void clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex) override;
    void clickAgreeApplyBtn(std::uint64_t juniorUid);

    const JuniorInfoList& juniorsArray() const { return records(); }
    MyJuniorRequestListService& service();
    HUDPanelView* maskView() const { return m_maskView.panel(); }

protected:
    std::unique_ptr<ZqBaseCellHandler> makeCellHandler() override;
    void readStoredRecords(std::function<void(const Page& records)> done) override;
    void storeRecords(const Page& page) override;
    void requestFirstPage(PageSuccess success, PageFailure failure) override;
    void requestNextPage(PageSuccess success, PageFailure failure) override;
    QString failureText() const override { return kFailureText; }
    QString loadingText() const override { return QStringLiteral("加载中...."); }

private:
    // Sets the first request of the uid agreed or not, on its row and in the store.
    void markAgreed(std::uint64_t juniorUid, bool agreed);
    void clearAllRequests();

    std::unique_ptr<MyJuniorRequestListService> m_service;
    WelcomeMaskView m_maskView;
    QPointer<UIActionSheet> m_sheet;   // owned by the alert window while shown
};
