#pragma once

#include "news/model/NewsInfo.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

// The photo items of a picture set and of a school album, as the picture-set page hands them to
// the photo browser. Stateless; any thread (dates in the device's time zone).
namespace news_atlas {

struct PhotoItem {
    QString url;
    QString caption; // two blanks, then the description; empty without one
    QString source;  // the date, and "  来自：" with the source when there is one
};

// A news picture's date: its time stamp in milliseconds as "yyyy.M.d".
QString newsDateText(quint64 timestampMs);
// "<date>  来自：<source>", or whichever of the two is not empty.
QString sourceText(const QString& date, const QString& source);
// One item per picture that has an address, in order; pictures without one are left out.
QList<PhotoItem> newsPhotoItems(const QList<std::shared_ptr<NewsImageInfo>>& pictures);

// An album creation time whose decimal text starts with the date as eight digits (2015.03.07);
// empty when the text is shorter.
QString albumDateText(quint64 createTime);

// What an album reply holds.
struct AlbumPictures {
    enum Outcome {
        NoData,        // no pictures: "total" missing, 0 or not a number, "data" not an object, no entry 0
        NoPictureData, // "total" above 0 but no "data"
        Pictures,
    };
    Outcome outcome = NoData;
    QList<PhotoItem> items;
};
// The entries of "data" under "0", "1", ... while below "total", until the first missing entry
// or one that is not an object.
AlbumPictures albumPhotoItems(const QVariantMap& reply);

} // namespace news_atlas
