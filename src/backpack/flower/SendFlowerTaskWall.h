#pragma once

#include "backpack/flower/SendFlowerTaskWallCell.h"

#include "photowall/core/YbQXPhotoWallSearchCondition.h"
#include "photowall/wall/YbQXViewPortraitWall.h"

#include <QPointer>

#include <memory>

class SendFlowerTaskWall;
class UIView;

// Hears the wall's cards: a tap on a card, a tap on its give-flowers button.
class SendFlowerTaskWallDelegate {
public:
    virtual ~SendFlowerTaskWallDelegate() = default;
    virtual void viewPortraitWallDidSelect(SendFlowerTaskWall* wall, const YbQXPeoplePortraitPtr& portrait) = 0;
    virtual void viewPortraitWallOnSendFlower(SendFlowerTaskWall* wall, const YbQXPeoplePortraitPtr& portrait) = 0;
};

// The send-flower wall: the schoolmates found for a keyword (all of them for none), 36 a page,
// as cards in three columns. Each page is searched on a global queue through the photo wall's
// schoolmate search and the stored profiles, with the loading row under the longest column
// meanwhile; a page of fewer than 36 is the last. A first page with nobody in it shows a hint
// and asks no further page until the next search. One page request runs at a time; a new
// search or a stop drops the running one's reply, so the wall only ever shows the people of
// the present keyword. It starts loading when it is made. Main thread.
class SendFlowerTaskWall : public YbQXViewPortraitWall, public SendFlowerTaskWallCellDelegate {
public:
    static constexpr std::uint64_t kPageAmount = 36;
    static constexpr qreal kLoadingRowHeight = 30;
    static constexpr uint kNoPersonHintWidth = 140;
    static inline const QString kNoPersonHintKey = QStringLiteral("YbQXPhotoFlowView_hub_Msg_NoThePerson");

    // A page of the search: the people found, and those of them with a stored profile.
    struct Page {
        std::uint64_t found = 0;
        QList<YbQXPeoplePortraitPtr> portraits;
    };

    // The schoolmates of the condition's page as portrait records, in the search's order, with
    // the number of people the search found for the page; people without a stored profile are
    // left out of the records. Blocks on the stores: any thread but the main one.
    static Page searchSchoolmatePage(const YbQXPhotoWallSearchCondition& condition, bool resetCache);

    explicit SendFlowerTaskWall(const QRectF& frame);
    ~SendFlowerTaskWall() override;

    SendFlowerTaskWallDelegate* delegateWall() const { return m_delegateWall; }
    void setDelegateWall(SendFlowerTaskWallDelegate* delegate) { m_delegateWall = delegate; } // not owned

    // Shows the people found for the keyword from the first page on (empty: everyone).
    void loadDataWithKeyword(const QString& keyword);
    // Drops the running page request's reply, if one runs.
    void stopLoadingData();

    const YbQXPhotoWallSearchCondition& searchCondition() const { return m_searchCondition; }
    bool bComplete() const { return m_bComplete; }
    bool isLoading() const { return m_hoRefresh != nullptr; }
    UIView* loadingView() const { return m_loadingView; }

    QString identifierForReusableCellAtIndex(YbQXViewPhotoWallBase* wall, qsizetype index) override;
    YbQXViewPhotoWallCell* createWallCellForIndex(YbQXViewPhotoWallBase* wall, qsizetype index) override;
    void resetWallCell(YbQXViewPhotoWallBase* wall, YbQXViewPhotoWallCell* cell, qsizetype index) override;
    bool viewPhotoWallBaseShouldTriggerRequestMorePhoto(YbQXViewPhotoWallBase* wall) override;
    void triggerRequestMorePhotoWithCompletion(YbQXViewPhotoWallBase* wall, MorePhotosCompletion completion) override;

    void viewPortraitWallCellDidSelect(SendFlowerTaskWallCell* cell, const YbQXPeoplePortraitPtr& portrait) override;
    void viewPortraitWallCellOnSendFlower(SendFlowerTaskWallCell* cell, const YbQXPeoplePortraitPtr& portrait) override;

private:
    // Stands for one page request; cancelled when its reply is to be dropped.
    struct PageRequest {
        bool cancelled = false;
    };

    void makeLoadingView();
    void showLoadingView();
    void pageArrived(const std::shared_ptr<PageRequest>& request, const Page& page, const MorePhotosCompletion& completion);

    SendFlowerTaskWallDelegate* m_delegateWall = nullptr;
    bool m_bFirstLoad = true;
    std::shared_ptr<PageRequest> m_hoRefresh;
    YbQXPhotoWallSearchCondition m_searchCondition;
    QPointer<UIView> m_loadingView; // owned by the wall
    bool m_bComplete = false;
};
