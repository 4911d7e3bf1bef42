#include "square/view/SearchCommunityResultCell.h"

#include "square/model/CommunityRecords.h"

#include "uikit/UILabel.h"
#include "uikit/UIImageView.h"

#include "platform/Format.h"

SearchCommunityResultCell::SearchCommunityResultCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : SearchCommunityBaseCell(style, reuseIdentifier,
                              Look{QStringLiteral("hot_communitymembercount.png"), 16, 11, 9, 90, 18, 14, 14, true, true})
{
}

void SearchCommunityResultCell::drawCellWithCommunityInfo(const std::shared_ptr<CommunityDetailInfo>& community)
{
    inLabel()->setHidden(true);
    loadAvatar(community ? community->avatar : QString());
    nameLabel()->setText(community ? community->name : QString());
    introLabel()->setText(community ? community->intro : QString());
    followCountLabel()->setText(platform::format("%zd", community ? community->membersTotal : 0));
}
