#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

// The picture uploads of the office platform's "main" host: the avatar ("face/upload") and the
// full photo ("photowall/upload"), each a multipart POST of one chunk with the session in the
// cookies "KIVSID" and "PHPSESSID" and a 60-second time-out. Start requests on the main thread;
// the blocks run there, and a cancelled request calls none.
class YbNetReqKiv_avatar {
public:
    using Operation = std::shared_ptr<HTTPRequestOperation>;
    // (operation, error text, success, reply): an empty text, true and the parsed reply when
    // the service answered; the failure text and false otherwise.
    using OperationBlock = std::function<void(const Operation& operation, const QString& errorText, bool success,
                                              const QVariant& reply)>;
    // (bytes written in this report, written so far, expected in all).
    using ProgressBlock = HTTPRequestOperation::ProgressBlock;

    static constexpr double kUploadTimeoutSeconds = 60;
    // The reply's "code": the chunk is stored; the service had the whole picture already.
    static constexpr qint64 kCodeStored = 200;
    static constexpr qint64 kCodeAlreadyStored = 201;

    // The form fields of one chunk: "offset"; "ticket" unless it is empty; "flag" 1 while
    // `bytesLeft` (after this chunk) is not 0, else 0; "wizard" 0; "filesize" (this chunk's
    // size); and "md5" (of the whole file) on the last chunk only.
    static QVariantMap getUploadImgDictionary(qint64 offset, qint64 bytesLeft, const QString& ticket, qint64 fileSize,
                                              const QString& md5);

    // Sends one chunk as the file `imageName`. An avatar chunk that completes the upload (code
    // 200 on the last chunk) first marks the login user's system avatar as replaced, tells the
    // avatar's observers and the user module, then the block runs.
    static Operation netReqUploadAvatar(const QVariantMap& fields, const QString& imageName, const QByteArray& imageData,
                                        OperationBlock block, ProgressBlock progress, bool isOrgImg);

    // Sends a whole picture as one chunk, the file "<GUID>.jpg" with its MD5.
    static Operation netReqUploadWholeAvatar(const QByteArray& imageData, OperationBlock block, ProgressBlock progress);
    // What went wrong with a whole upload, from its block's arguments: nothing when the picture
    // is stored (code 200, or 201 for one the service had already), else the service's message
    // or the failure text.
    static std::optional<QString> wholeUploadFailure(const QString& errorText, bool success, const QVariantMap& reply);

    // The shared manager, made on first use from the configured host, and its release.
    static std::shared_ptr<BaseHTTPRequestOperationManager> manager();
    static void deleteManager();
};
