#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>

// What the photo wall's ranking strip shows and opens: the photos of its twenty slots from the
// two entrance replies, and the ranking each page's button opens. Any thread.
namespace photowall_ranking {

// One photo of the strip: the slot (0 to 19, four per page) and the face URL.
struct StripPhoto {
    int slot = 0;
    QString url;
    friend bool operator==(const StripPhoto&, const StripPhoto&) = default;
};

// The photos from the flower entrance's reply ("data": the women's and the men's ids) and the
// secret-love entrance's reply ("data": its ids), as three lists: nothing unless there are
// exactly three, and a list is skipped unless it holds exactly four ids. List i fills page
// i + 1; the secret-love list also fills page 0 and the women's list page 4, those copies with
// "&88881" after the URL. `faceUrl` gives the 152-pixel face of an id.
QList<StripPhoto> stripPhotos(const QVariant& flowerReply, const QVariant& secretReply,
                              const std::function<QString(std::uint64_t uid)>& faceUrl);

// The ranking a page's button (tag 100 + page) opens: pages 1 and 4 the women's flowers, page 2
// the men's, pages 0 and 3 the secret love.
struct PageRanking {
    std::int64_t rankType = 0;
    std::int64_t gender = 0;
    friend bool operator==(const PageRanking&, const PageRanking&) = default;
};
PageRanking rankingOfPage(int page);

} // namespace photowall_ranking
