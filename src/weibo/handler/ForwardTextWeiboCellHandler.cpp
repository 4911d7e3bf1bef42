#include "weibo/handler/ForwardTextWeiboCellHandler.h"

#include "weibo/detail/WeiboScreens.h"
#include "weibo/view/ForwardTextWeiboCell.h"

ForwardTextWeiboCellHandler::ForwardTextWeiboCellHandler()
    : m_forwardTextWeiboCellForHeight(ZqBaseTableViewCell::create<ForwardTextWeiboCell>(
          UITableViewCellStyle::Default, QStringLiteral("forwardTextWeiboCellForHeight")))
{
}

ForwardTextWeiboCellHandler::~ForwardTextWeiboCellHandler() = default;

bool ForwardTextWeiboCellHandler::servesTopic(const YbQXEntpWeiboV2Topic& topic) const
{
    return isCardOf(topic, true, false);
}

TextWeiboCell* ForwardTextWeiboCellHandler::measuringCell() const
{
    return m_forwardTextWeiboCellForHeight.get();
}

QString ForwardTextWeiboCellHandler::reuseIdentifier() const
{
    return ForwardTextWeiboCell::kReuseIdentifier;
}

TextWeiboCell* ForwardTextWeiboCellHandler::makeCell() const
{
    return ZqBaseTableViewCell::create<ForwardTextWeiboCell>(UITableViewCellStyle::Default, ForwardTextWeiboCell::kReuseIdentifier);
}

void ForwardTextWeiboCellHandler::wireOwnBlocks(TextWeiboCell* cell)
{
    PictureWeiboCellHandler::wireOwnBlocks(cell);
    auto* card = dynamic_cast<ForwardTextWeiboCell*>(cell);
    if (!card)
        return;
    const std::weak_ptr<ForwardTextWeiboCellHandler> weak = weakSelf(this);
    card->onRootTopicClickBlock = [weak](const YbQXEntpWeiboV2TopicPtr& topic) {
        if (const auto self = weak.lock())
            self->onRootTopicClick(topic);
    };
}

void ForwardTextWeiboCellHandler::onRootTopicClick(const YbQXEntpWeiboV2TopicPtr& topic)
{
    const YbQXEntpWeiboV2TopicPtr root = topic ? topic->rootTopic : nullptr;
    if (root && root->tid != 0)
        push(WeiboScreens::shared().detailPage(root, false));
}
