// The photo wall's ranking strip: its entrance requests, its photos and its pages' rankings.
#include "photowall/controller/YbQXVwCtrlModulePhotoWall.h"

#include "photowall/controller/PhotoWallRankingStrip.h"
#include "photowall/core/YbQXPhotoWallFilterCondition.h"

#include "backpack/core/RankingListInterface.h"
#include "backpack/core/RankingListNetRequest.h"

#include "sns/core/SNSInterfaceInstance.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/network/HTTPRequestOperation.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"

#include <QUrl>

namespace {

constexpr int kFaceSpec = 2; // the 152-pixel face

} // namespace

void YbQXVwCtrlModulePhotoWall::createRankingListView()
{
    m_rankingListView = new RankingListPhotoView(QRectF(0, gNavigationHeaderHeight, view()->bounds().width(), kRankingStripHeight));
    m_rankingListView->setPhotoDelegate(this);
    view()->addSubview(m_rankingListView);

    const QPointer<YbQXVwCtrlModulePhotoWall> self(this);
    m_flowerEntranceRequest = RankingListNetRequest::netRequestPhotoEntranceFlowerWithOperationBlock(
        [self](const RankingListNetRequest::OperationPtr&, const QString&, bool success, const QVariant& reply) {
            if (!self)
                return;
            self->m_flowerEntranceRequest.reset();
            if (success) {
                self->m_flowerEntrance = reply;
                self->makeImageViewUrl();
            }
        });
    if (const auto sns = SNSInterfaceInstance::singleton())
        m_secretEntranceRequest = sns->netReqKivPhotoEntranceSecretWithOperationBlock(
            [self](const std::shared_ptr<HTTPRequestOperation>&, const QString&, bool success, const QVariant& reply) {
                if (!self)
                    return;
                self->m_secretEntranceRequest.reset();
                if (success) {
                    self->m_secretEntrance = reply;
                    self->makeImageViewUrl();
                }
            });
}

void YbQXVwCtrlModulePhotoWall::makeImageViewUrl()
{
    const auto rankings = RankingListInterface::rankingListInterface();
    if (!m_rankingListView || !rankings || !m_flowerEntrance.isValid() || !m_secretEntrance.isValid())
        return;
    const QList<photowall_ranking::StripPhoto> photos = photowall_ranking::stripPhotos(
        m_flowerEntrance, m_secretEntrance, [&rankings](std::uint64_t uid) { return rankings->rankingListURLOfUserID(uid, kFaceSpec); });
    const UIImage placeholder = UIImage::imageNamed(QStringLiteral("ptotowall_grid_default.png"));
    for (const photowall_ranking::StripPhoto& photo : photos) {
        const QPointer<UIImageView> slot = m_rankingListView->imgArray().value(photo.slot);
        if (!slot)
            continue;
        slot->setImage(placeholder);
        m_stripLoads.append(ImageLoader::sharedManager().loadImageWithURL(
            QUrl(photo.url), ImageLoaderOption::RetryFailed, {},
            [slot](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool) {
                if (slot && !image.isNull())
                    slot->setImage(image);
            }));
    }
}

void YbQXVwCtrlModulePhotoWall::rankingListBtnHandle(UIButton* button)
{
    const auto rankings = RankingListInterface::rankingListInterface();
    if (!button || !rankings)
        return;
    const photowall_ranking::PageRanking ranking = photowall_ranking::rankingOfPage(button->tag() - RankingListPhotoView::kButtonTagBase);
    RankingListMainParamsBean params;
    params.gender = ranking.gender;
    if (UIViewController* home = rankings->createRankingListHomeWithRankType(ranking.rankType, params, YbQXPhotoWallFilterCondition()))
        zq_pushViewController(this, home, true);
}

void YbQXVwCtrlModulePhotoWall::releaseRankingListView()
{
    for (const auto& request : {m_flowerEntranceRequest, m_secretEntranceRequest}) {
        if (request)
            request->cancel();
    }
    m_flowerEntranceRequest.reset();
    m_secretEntranceRequest.reset();
    for (const auto& load : std::as_const(m_stripLoads))
        load->cancel();
    m_stripLoads.clear();
    if (m_rankingListView)
        m_rankingListView->removeOtherObject();
}
