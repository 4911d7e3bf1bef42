#pragma once

#include "message/net/PicNetDelegate.h"

#include "message/net/detail/TransferSupport.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <mutex>

// The picture client of the IM file server: uploads the picture of an outgoing message,
// downloads full-size pictures, thumbnails and GIFs by key into the delegate's folders, and
// answers local paths, existence and download URLs by key.
//
// A key that is not a safe media key (MediaFileNames.h) has no path and no URL: every transfer
// of it fails without a request and without touching the disk.
//
// Transfers are synchronous: they block a background thread (never the main thread, which
// the request layer refuses) for up to 120 s per attempt. Thread-safe.
class PicRequestNet : public BaseHTTPRequestOperationManager {
public:
    static PicRequestNet& instance();

    std::shared_ptr<PicNetDelegate> delegate() const;
    // Held weakly; set by the IM module at every login.
    void setDelegate(std::weak_ptr<PicNetDelegate> delegate);

    // True when the picture is on the server: "result" 200 or 409 (already there). A key
    // without a local file answers true at once (a forwarded picture is on the server already).
    bool uploadPicture(const QString& key);

    // Each answers whether the file is in its folder; a failed download is tried once more
    // after 3 s.
    bool downloadPicture(const QString& key);
    bool downloadThumbPicture(const QString& key);
    bool downloadPublicSrvThumbPicture(const QString& key, const QString& pictureURL);
    // GIFs are stored under the MD5 of their URL; one attempt.
    bool downloadGif(const QString& key);
    bool downloadThumbGif(const QString& key);
    // One download of a picture to "<directory>/<key>", and of a GIF to "<directory>/<MD5 of url>".
    bool downloadPicture(const QString& key, const QString& directory, const QString& url);
    bool downloadGif(const QString& key, const QString& directory, const QString& url);

    // Local paths; empty for an unsafe key.
    QString pictureFilePathByKey(const QString& key);
    QString pictureThumbFilePathByKey(const QString& key);
    QString gifFilePathByKey(const QString& key);
    QString thumbGifFilePathByKey(const QString& key);
    bool isPictureExist(const QString& key);
    bool isThumbPictureExist(const QString& key);
    bool isGifExist(const QString& key);
    bool isThumbGifExist(const QString& key);

    // Download URLs; empty for an unsafe key.
    QUrl pictureUrlByKey(const QString& key);
    QString pictureThumbWebURL(const QString& key);
    QUrl gifUrlByKey(const QString& key);
    QUrl thumbGifUrlByKey(const QString& key);

    // The size of the full-size file on the server, from a HEAD ("Content-Length", else the
    // total of "Content-Range"); 0 when unknown. The thumbnail flag does not change the URL.
    qint64 getFileSizeWithoutDownload(const QString& key, bool isThumb);
    // The size a reply's header fields give: "Content-Length", else the total of
    // "Content-Range"; 0 when neither is there.
    static qint64 fileSizeOfResponse(const HTTPResponse& response);

private:
    PicRequestNet();

    QString pictureURLText(const QString& key);
    QString thumbURLText(const QString& key);
    // The delegate's folder when it exists, else the sandbox's tmp folder (for thumbnails its
    // "thumb" subfolder), which goes with the sandbox rather than staying behind in the system's.
    QString pictureDirectory();
    QString thumbDirectory();
    static QString pathIn(const QString& directory, const QString& key);
    // The GIF's file name: the MD5 of its URL text; empty for an empty URL.
    static QString gifPathFor(const QString& directory, const QString& url);
    // One download to the path (empty: refused); a picture is copied into the image loader's
    // cache too.
    bool downloadTo(const QString& key, const QString& path, const QString& url, bool intoImageCache);
    bool withRetry(const std::function<bool()>& attempt);

    media_transfer::DelegateSlot<PicNetDelegate> m_delegate;
};
