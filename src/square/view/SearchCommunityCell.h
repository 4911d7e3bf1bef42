#pragma once

#include "square/view/SearchCommunityBaseCell.h"

// A found community in the combined search and in the more-results list of communities: 65
// points high, the member count as "N人" behind its icon, a matching tag below the count.
class SearchCommunityCell : public SearchCommunityBaseCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("communityCell");
    static constexpr double kHeight = 65;

    SearchCommunityCell(UITableViewCellStyle style, const QString& reuseIdentifier);
};
