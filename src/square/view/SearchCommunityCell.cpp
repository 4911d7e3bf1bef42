#include "square/view/SearchCommunityCell.h"

SearchCommunityCell::SearchCommunityCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : SearchCommunityBaseCell(style, reuseIdentifier,
                              Look{QStringLiteral("square_hotcommunity_tag.png"), 12, 15, 5, 157, 16, 15, 12, false, false})
{
}
