#pragma once

#include "square/view/SearchCommunityBaseCell.h"

// A found community on the community result screens: drawn with the matched words (the member
// count hidden, a matching tag in its place) or, in the browse by category, plainly with the
// bare member count.
class SearchCommunityResultCell : public SearchCommunityBaseCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("SearchCategoryCommunityResultCell");

    SearchCommunityResultCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    // Fills the row without marking anything.
    void drawCellWithCommunityInfo(const std::shared_ptr<CommunityDetailInfo>& community);
    using SearchCommunityBaseCell::drawCellWithCommunityInfo;
};
