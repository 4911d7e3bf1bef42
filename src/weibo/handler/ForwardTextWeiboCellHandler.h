#pragma once

#include "weibo/handler/PictureWeiboCellHandler.h"

class ForwardTextWeiboCell;

// The handler of forwards whose forwarded topic has no pictures; a tap on the box opens the
// forwarded topic. Main thread.
class ForwardTextWeiboCellHandler : public PictureWeiboCellHandler {
public:
    ForwardTextWeiboCellHandler();
    ~ForwardTextWeiboCellHandler() override;

    // The detail page of the forwarded topic; nothing for one that is gone.
    void onRootTopicClick(const YbQXEntpWeiboV2TopicPtr& topic);

    ForwardTextWeiboCell* forwardTextWeiboCellForHeight() const { return m_forwardTextWeiboCellForHeight.get(); }

protected:
    bool servesTopic(const YbQXEntpWeiboV2Topic& topic) const override;
    TextWeiboCell* measuringCell() const override;
    QString reuseIdentifier() const override;
    TextWeiboCell* makeCell() const override;
    void wireOwnBlocks(TextWeiboCell* cell) override;

private:
    std::unique_ptr<ForwardTextWeiboCell> m_forwardTextWeiboCellForHeight;
};
