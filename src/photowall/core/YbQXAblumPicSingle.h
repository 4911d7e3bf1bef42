#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

// One picture of a school album as the album service lists it. Immutable once read; any thread.
struct YbQXAblumPicSingle {
    quint64 _id = 0;
    // The picture's address with the album session, application and unit added to its query;
    // empty when the record names none.
    QString file_url;
    QString pic_desc;
    QString pic_title;
    QString source; // the uploader's name
    quint64 timestamp = 0;
    qint64 watchCount = 0;
    QString albumName;

    // Members of the wrong kind read as absent (texts empty, numbers 0); numbers may come as
    // decimal text. The session and the other query values are the current user's.
    static std::shared_ptr<YbQXAblumPicSingle> instanceFromJsonOfPicSingle(const QVariantMap& json);
    // The picture address with the album query added ("&" after a query the address already
    // has, values percent-encoded).
    static QString fullPictureURL(const QString& fileURL);
};
