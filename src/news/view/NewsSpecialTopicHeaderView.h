#pragma once

#include "news/model/NewsInfo.h"

#include "ui_framework/view/ZqBaseView.h"

#include <memory>

class ImageLoadOperation;
class UIImageView;
class UILabel;

// The head of a special topic's list, 150 points high: the cover with the title over its lower
// edge, then the summary (up to three lines) with a tag over its start. Main thread.
class NewsSpecialTopicHeaderView : public ZqBaseView {
public:
    static constexpr qreal kHeight = 150;
    static constexpr qreal kSummaryMaxHeight = 63;

    explicit NewsSpecialTopicHeaderView(const QRectF& frame);
    ~NewsSpecialTopicHeaderView() override;

    void initSubViews() override;
    // The cover (the placeholder until the picture arrives, or without one), "  title" and
    // "        summary" (blanks that clear the tag); none shows the placeholder and no texts.
    void drawHeaderViewWithData(const std::shared_ptr<TopicInfo>& topic);

    UIImageView* topicBgView() const { return m_topicBgView; }
    UILabel* titleLabel() const { return m_titleLabel; }
    UILabel* summaryLabel() const { return m_summaryLabel; }
    UILabel* summaryTagLabel() const { return m_summaryTagLabel; }

private:
    UIImageView* m_topicBgView = nullptr; // subviews
    UILabel* m_titleLabel = nullptr;
    UILabel* m_summaryLabel = nullptr;
    UIImageView* m_summaryTagBackground = nullptr;
    UILabel* m_summaryTagLabel = nullptr;
    std::shared_ptr<ImageLoadOperation> m_coverLoad; // cancelled by the next drawing
};
