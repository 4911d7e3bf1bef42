#include "backpack/gift/GiftBoxGift.h"

#include "backpack/core/BackpackCache.h"

#include "message/ChatMsgProcess.h"
#include "richtext/STDocument.h"

namespace backpack_gift {

std::shared_ptr<STDocument> greetingDocument(const QString& message)
{
    if (message.isEmpty())
        return nullptr;
    return std::make_shared<STDocument>(ChatMsgProcess::separateFaceElements(message));
}

void prepareGiftForDisplay(BpGiveItem& gift)
{
    gift.document = greetingDocument(gift.message);
    gift.bpItemTypeList = BackpackCache::instance().getItemInfoByItemType(gift.itemtype);
}

} // namespace backpack_gift
