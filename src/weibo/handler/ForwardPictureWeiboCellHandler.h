#pragma once

#include "weibo/handler/ForwardTextWeiboCellHandler.h"

class ForwardPictureWeiboCell;

// The handler of forwards whose forwarded topic has pictures. Main thread.
class ForwardPictureWeiboCellHandler : public ForwardTextWeiboCellHandler {
public:
    ForwardPictureWeiboCellHandler();
    ~ForwardPictureWeiboCellHandler() override;

    ForwardPictureWeiboCell* forwardPictureWeiboCellForHeight() const { return m_forwardPictureWeiboCellForHeight.get(); }

protected:
    bool servesTopic(const YbQXEntpWeiboV2Topic& topic) const override;
    TextWeiboCell* measuringCell() const override;
    QString reuseIdentifier() const override;
    TextWeiboCell* makeCell() const override;

private:
    std::unique_ptr<ForwardPictureWeiboCell> m_forwardPictureWeiboCellForHeight;
};
