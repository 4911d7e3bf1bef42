#pragma once

#include "square/model/SquareInfo.h"

#include "foundation/foundation_framework/ZqBaseService.h"

#include <QString>

#include <functional>
#include <memory>

// Supplies the square home record: the stored copy from the user's social database at once, and
// a fresh copy from the square index, converted, extended with the data-bundle banner when the
// campaign is open for the user's unit, delivered and written back as the new stored copy. One
// per home page (ZqBaseService::create<SquareService>()); releasing it cancels its requests and
// drops every late answer. Main thread.
class SquareService : public ZqBaseService {
public:
    using SquareInfoBlock = std::function<void(const std::shared_ptr<SquareInfo>& info)>;
    using FailureTextBlock = std::function<void(const QString& message)>;

    // The data-bundle banner's picture (an image resource) and caption.
    static inline const QString kDataBundleBannerImage = QStringLiteral("UnicomFlowBagActivityBanner.png");
    static inline const QString kDataBundleBannerName = QStringLiteral("“沃”在枫屿");

    // Reads the stored copy on a background queue, then calls success on the main queue with it,
    // or with nothing when there is none or it cannot be read. Failure is never called.
    void getSquareInfoFromLocalWithSuccussBlock(SquareInfoBlock success, FailureTextBlock failure);
    // Asks the square index. On its answer: converts it, asks the campaign check, delivers the
    // record (with the data-bundle banner last when the campaign is open) and stores it. On
    // failure: the error's user text, nothing stored.
    void getSquareInfoWithSuccussBlock(SquareInfoBlock success, FailureTextBlock failure);

    // The home record of a reply: picture keys made full addresses (each once), teams and posts
    // converted, communities kept; banners as in the reply.
    static std::shared_ptr<SquareInfo> squareInfoFromNetSquareInfo(const NetSquareInfo& reply);

private:
    friend class ZqBaseService;
    SquareService() = default;

    // Asks the campaign check, then delivers and stores the record whatever it answered.
    void appendCampaignBannerAndDeliver(const std::shared_ptr<SquareInfo>& info, SquareInfoBlock success);
};
