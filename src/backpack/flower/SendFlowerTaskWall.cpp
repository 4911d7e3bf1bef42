#include "backpack/flower/SendFlowerTaskWall.h"

#include "photowall/YbPWCommonFunc.h"
#include "photowall/core/PhotoWallInterfaceInstance.h"

#include "ui_framework/hud/NotifyHUD.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"


SendFlowerTaskWall::Page SendFlowerTaskWall::searchSchoolmatePage(const YbQXPhotoWallSearchCondition& condition, bool resetCache)
{
    const auto photoWall = PhotoWallInterfaceInstance::singleton();
    if (!photoWall)
        return {};
    const QList<std::uint64_t> uids = photoWall->getSchoolmateDetailUserInfoWithSearchCondition(condition, resetCache);
    Page page;
    page.found = std::uint64_t(uids.size());
    for (const YbQXPeopleAvatarPtr& entry : YbPWCommonFunc::genArrPeoplePhotoForArrKivUid(uids, true)) {
        if (auto portrait = std::dynamic_pointer_cast<const YbQXPeoplePortrait>(entry))
            page.portraits.append(std::move(portrait));
    }
    return page;
}

SendFlowerTaskWall::SendFlowerTaskWall(const QRectF& frame)
    : YbQXViewPortraitWall(frame)
{
    m_searchCondition.amount = kPageAmount;
    makeLoadingView();
    reloadPhotos(true);
}

SendFlowerTaskWall::~SendFlowerTaskWall()
{
    stopLoadingData();
}

void SendFlowerTaskWall::makeLoadingView()
{
    auto* row = new UIView(QRectF(0, 0, 320, kLoadingRowHeight));
    row->setAlpha(0.7);
    row->setHidden(true);
    auto* label = new UILabel(QRectF(40, 0, 120, kLoadingRowHeight));
    label->setTextAlignment(NSTextAlignment::Right);
    label->setFont(UIFont::systemFontOfSize(13));
    label->setBackgroundColor(Qt::transparent);
    label->setText(platform::localizedString(QStringLiteral("AppListViewController_lb_Loading")));
    row->addSubview(label);
    auto* indicator = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    indicator->setFrame(QRectF(180, 0, 30, 30));
    indicator->startAnimating();
    row->addSubview(indicator);
    addSubview(row);
    m_loadingView = row;
}

void SendFlowerTaskWall::showLoadingView()
{
    if (!m_loadingView)
        return;
    qreal longest = 0;
    int column = 0;
    longestColumnHeight(&longest, &column);
    m_loadingView->setFrame(QRectF(0, longest, frame().width(), kLoadingRowHeight));
    setContentSize(QSizeF(contentSize().width(), longest + kLoadingRowHeight));
    m_loadingView->setHidden(false);
    bringSubviewToFront(m_loadingView);
}

void SendFlowerTaskWall::loadDataWithKeyword(const QString& keyword)
{
    // The running page belongs to the keyword before: its reply must not reach this search.
    stopLoadingData();
    m_searchCondition.keyword = keyword;
    m_searchCondition.offset = 0;
    m_bComplete = false;
    reloadPhotos(true);
}

void SendFlowerTaskWall::stopLoadingData()
{
    if (const auto request = std::exchange(m_hoRefresh, {}))
        request->cancelled = true;
    if (m_loadingView)
        m_loadingView->setHidden(true);
}

QString SendFlowerTaskWall::identifierForReusableCellAtIndex(YbQXViewPhotoWallBase*, qsizetype)
{
    return SendFlowerTaskWallCell::kIdentifier;
}

YbQXViewPhotoWallCell* SendFlowerTaskWall::createWallCellForIndex(YbQXViewPhotoWallBase*, qsizetype)
{
    auto* card = new SendFlowerTaskWallCell();
    card->setImgPortraitBack(imgPortraitBack());
    card->setImgDefaultAvatar(imgDefaultAvatar());
    card->setDelegate(this);
    return card;
}

void SendFlowerTaskWall::resetWallCell(YbQXViewPhotoWallBase*, YbQXViewPhotoWallCell* cell, qsizetype index)
{
    if (auto* card = dynamic_cast<SendFlowerTaskWallCell*>(cell))
        card->setPeoplePortrait(portraitAtIndex(index));
}

bool SendFlowerTaskWall::viewPhotoWallBaseShouldTriggerRequestMorePhoto(YbQXViewPhotoWallBase*)
{
    return !m_bComplete && !m_hoRefresh;
}

void SendFlowerTaskWall::triggerRequestMorePhotoWithCompletion(YbQXViewPhotoWallBase*, MorePhotosCompletion completion)
{
    // Only the wall's very first page rebuilds the search cache.
    const bool resetCache = std::exchange(m_bFirstLoad, false);
    const auto request = std::make_shared<PageRequest>();
    m_hoRefresh = request;
    showLoadingView();
    const QPointer<SendFlowerTaskWall> self(this);
    dispatch_async_counted(
        platform::DispatchQueue::global(),
        [self, request, condition = m_searchCondition, resetCache, completion = std::move(completion)]() mutable {
            Page page = searchSchoolmatePage(condition, resetCache);
            dispatch_async_counted(platform::DispatchQueue::main(),
                                   [self, request, page = std::move(page), completion = std::move(completion)] {
                                       if (self)
                                           self->pageArrived(request, page, completion);
                                   });
        });
}

void SendFlowerTaskWall::pageArrived(const std::shared_ptr<PageRequest>& request, const Page& page,
                                     const MorePhotosCompletion& completion)
{
    const QList<YbQXPeoplePortraitPtr>& portraits = page.portraits;
    if (request->cancelled)
        return;
    m_hoRefresh.reset();
    if (m_loadingView)
        m_loadingView->setHidden(true);
    if (photoCount() == 0 && portraits.isEmpty()) {
        UIView* container = superview() ? superview()->superview() : nullptr;
        NotifyHUD::presentHintNotify(platform::localizedString(kNoPersonHintKey), kNoPersonHintWidth, container);
        m_bComplete = true;
        return;
    }
    QList<std::any> kept;
    for (const YbQXPeoplePortraitPtr& portrait : portraits) {
        if (portrait->_id != 0)
            kept.append(portrait);
    }
    // The next page starts after everyone the search found, also those left out for want of a
    // stored profile, so a missing profile neither repeats a card nor ends the paging early.
    m_searchCondition.offset += page.found;
    if (page.found < m_searchCondition.amount)
        m_bComplete = true;
    completion(kept);
}

void SendFlowerTaskWall::viewPortraitWallCellDidSelect(SendFlowerTaskWallCell*, const YbQXPeoplePortraitPtr& portrait)
{
    if (m_delegateWall)
        m_delegateWall->viewPortraitWallDidSelect(this, portrait);
}

void SendFlowerTaskWall::viewPortraitWallCellOnSendFlower(SendFlowerTaskWallCell*, const YbQXPeoplePortraitPtr& portrait)
{
    if (m_delegateWall)
        m_delegateWall->viewPortraitWallOnSendFlower(this, portrait);
}
