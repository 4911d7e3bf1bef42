#include "weibo/handler/ForwardPictureWeiboCellHandler.h"

#include "weibo/view/ForwardPictureWeiboCell.h"

ForwardPictureWeiboCellHandler::ForwardPictureWeiboCellHandler()
    : m_forwardPictureWeiboCellForHeight(ZqBaseTableViewCell::create<ForwardPictureWeiboCell>(
          UITableViewCellStyle::Default, QStringLiteral("forwardPictureWeiboCellForHeight")))
{
}

ForwardPictureWeiboCellHandler::~ForwardPictureWeiboCellHandler() = default;

bool ForwardPictureWeiboCellHandler::servesTopic(const YbQXEntpWeiboV2Topic& topic) const
{
    return isCardOf(topic, true, true);
}

TextWeiboCell* ForwardPictureWeiboCellHandler::measuringCell() const
{
    return m_forwardPictureWeiboCellForHeight.get();
}

QString ForwardPictureWeiboCellHandler::reuseIdentifier() const
{
    return ForwardPictureWeiboCell::kReuseIdentifier;
}

TextWeiboCell* ForwardPictureWeiboCellHandler::makeCell() const
{
    return ZqBaseTableViewCell::create<ForwardPictureWeiboCell>(UITableViewCellStyle::Default, ForwardPictureWeiboCell::kReuseIdentifier);
}
