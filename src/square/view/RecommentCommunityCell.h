#pragma once

#include "square/view/HotAndRecommentCommunityBaseCell.h"

#include <functional>

struct RecommendCommunityInfo;

// A recommended community: the card with the reason for the recommendation under the
// introduction, at the card's right. A friend who joined shows as the friend's name (tappable)
// and "加入了"; a tag as "#tag#" (tappable); a related community as "友好团体" and its name
// (tappable). Any other reason, or none, shows no reason line, whatever the cell showed before.
// Main thread.
class RecommentCommunityCell : public HotAndRecommentCommunityBaseCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("RecommentCommunityCell");
    static inline const QString kUserReason = QStringLiteral("user");
    static inline const QString kTagsReason = QStringLiteral("tags");
    static inline const QString kCommunityReason = QStringLiteral("community");

    using HotAndRecommentCommunityBaseCell::HotAndRecommentCommunityBaseCell;
    ~RecommentCommunityCell() override;

    void initSubViews() override;
    void drawRecommentCellWithCommunityInfo(const std::shared_ptr<RecommendCommunityInfo>& community);

    void onclickFriendNameButton();
    void onclickneighborCommunityNameButton();
    void onclickTagButton();

    UILabel* inLabel() const { return m_inLabel; }
    UIButton* friendNameButton() const { return m_friendNameButton; }
    UILabel* friendCommunityLabel() const { return m_friendCommunityLabel; }
    UIButton* neighborCommunityNameButton() const { return m_neighborCommunityNameButton; }
    UIButton* tagButton() const { return m_tagButton; }
    const std::shared_ptr<RecommendCommunityInfo>& communityInfo() const { return m_communityInfo; }

    std::function<void(quint64 uid, const QString& name)> jumpToPersonHome;
    std::function<void(quint64 communityId, const QString& name)> jumpToCommmunityHome;
    std::function<void(const QString& word)> jumpToSearchResultByHotWord;

private:
    UILabel* m_inLabel = nullptr;                      // owned by the card
    UIButton* m_friendNameButton = nullptr;            // owned by the card
    UILabel* m_friendCommunityLabel = nullptr;         // owned by the card
    UIButton* m_neighborCommunityNameButton = nullptr; // owned by the card
    UIButton* m_tagButton = nullptr;                   // owned by the card
    std::shared_ptr<RecommendCommunityInfo> m_communityInfo;
};
