#pragma once

#include "square/view/SubscribeCell.h"

#include <QFont>
#include <QSizeF>
#include <QString>

#include <memory>

struct HotPostWithComment;
class UIImageView;
class UILabel;

// A row of the hot post list: a subscribed card whose author line also shows the post's heat
// ("12.3C" after a flame) and, for the first ten places, a rank badge at its right end. The
// author's name is narrowed when it would run into the heat. Main thread.
class HotPostCell : public SubscribeCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("HotPostCell");
    static constexpr qint64 kRankedPlaces = 10;

    using SubscribeCell::SubscribeCell;

    void initSubViews() override;

    // The card's height for the hot post's post and comments; heat and badge add none.
    double calculateCellHeightWithHotPost(const std::shared_ptr<HotPostWithComment>& hotPost);
    // Draws the card as a hot post, then its heat and, for ranks 1 to 10, the badge.
    void drawCellWithHotPost(const std::shared_ptr<HotPostWithComment>& hotPost, qint64 rank);

    // The width of the text on one line in the font, within the size.
    static double getLabelWidthWithText(const QString& text, const QSizeF& size, const QFont& font);

    UIImageView* heatImageView() const { return m_heatImageView; }
    UILabel* heatLabel() const { return m_heatLabel; }
    UIImageView* rankImageView() const { return m_rankImageView; }
    UILabel* rankLabel() const { return m_rankLabel; }

private:
    void placeHeatAndRank(double heat, qint64 rank);

    // All four belong to the author line.
    UIImageView* m_heatImageView = nullptr;
    UILabel* m_heatLabel = nullptr;
    UIImageView* m_rankImageView = nullptr;
    UILabel* m_rankLabel = nullptr;
};
