#pragma once

#include "weibo/view/ForwardTextWeiboCell.h"

// The card of a forward whose forwarded topic has pictures: the forwarded-text card with the
// forwarded topic's pictures in its box, under the box's text. A tap on the grid outside its
// pictures reports the forwarding topic like the box; a picture reports its index. Main thread.
class ForwardPictureWeiboCell : public ForwardTextWeiboCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ForwardPictureWeiboCell");

    using ForwardTextWeiboCell::ForwardTextWeiboCell;
    ~ForwardPictureWeiboCell() override;

    void initSubViews() override;
    double drawRootContentPart(double y) override;

    MultiPicView* rootMultiView() const { return m_rootMultiView; }

private:
    MultiPicView* m_rootMultiView = nullptr; // subview of the card
};
