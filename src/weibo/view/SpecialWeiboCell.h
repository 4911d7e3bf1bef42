#pragma once

#include "weibo/view/BaseWeiboCell.h"

#include <QList>

// The card of a ranking topic (category "u_rank"): the ranking's fixed picture and name row,
// its text in black, and a strip of up to four ranked people's avatars hanging below the card.
// Nothing on it reacts to taps but the row itself. Main thread.
class SpecialWeiboCell : public BaseWeiboCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("SpecialWeiboCell");
    static constexpr qsizetype kMostPictures = 4;

    using BaseWeiboCell::BaseWeiboCell;

    void initSubViews() override;
    // The topic drawn; answers the strip's bottom, which is also the row's height.
    double drawCellWithData(const QVariant& data) override;
    double cellHeightForWeiboCell(const QVariant& data) override;

    double drawpersonInfoPart() override;
    double drawContentPart(double y);
    // The strip from `y` with the avatars of `extra_id`'s ids; answers its bottom.
    double drawRankMultiViewPart(double y);
    UIImageView* imageViewWithFrame(const QRectF& frame);

    const YbQXEntpWeiboV2TopicPtr& weiboTopic() const { return m_weiboTopic; }
    UIView* rankMultiView() const { return m_rankMultiView; }
    const QList<UIImageView*>& imageViewArr() const { return m_imageViewArr; }

private:
    YbQXEntpWeiboV2TopicPtr m_weiboTopic;
    UIView* m_rankMultiView = nullptr;     // subview of the card
    QList<UIImageView*> m_imageViewArr;    // subviews of the strip
};
