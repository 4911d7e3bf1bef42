#pragma once

// The two records of the community search: a hot search word and a page of found communities.

#include "square/model/CommunityRecords.h"

#include "ui_framework/model/CommonList.h"

#include <QStringList>

// One hot search word of the community search.
struct HotWordInfo : ZqBaseModel {
    QString keyWord; // "keywords"
    double hit = 0;  // "hits"

    FORUM_KEY_TABLE(HotWordInfo)
};

// A page of a community search (items: CommunityDetailInfo) with the words the server matched.
class SearchCommunityList : public CommonList {
public:
    std::optional<QStringList> words;

    static std::vector<ZEBJSONProperty<SearchCommunityList>> JSONKeyPathsByPropertyKey();
};
