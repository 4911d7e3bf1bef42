#pragma once

#include "shell/image/UploadImageResult.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"
#include "platform/Error.h"
#include "square/core/UploadImageParam.h"

#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class HTTPRequestOperation;

// The unified image service's client, one shared instance made from the configuration on first
// use and dropped at logout: uploads one block of a picture per request to "/files", and builds
// the URLs of stored pictures by file id. Its certificates are verified like every other
// client's. Any thread; the upload blocks its (background) thread.
class ImageSaveNetRequest : public BaseHTTPRequestOperationManager {
public:
    // (bytes sent so far, bytes to send in all)
    using UploadProgressBlock = std::function<void(qint64 sent, qint64 total)>;

    static std::shared_ptr<ImageSaveNetRequest> instance();
    // Drops the shared client; the next instance() reads the configuration again. An upload
    // under way keeps the client it started with.
    void destoryNetManager();

    // Uploads one block and waits for the answer; not on the main thread. None with `error` set
    // on failure (the HTTP status as the code, 406 with the service's "msg"; a 200 that is no
    // result: the parse error 2).
    static std::optional<UploadImageResult> upLoadImageSynchronousWithParamModel(const UploadImageParam& param,
                                                                                UploadProgressBlock progress,
                                                                                std::optional<platform::Error>* error);
    // Rewrites a failed upload's error from the reply's HTTP status.
    static void decodeRequestError(std::optional<platform::Error>* error, const HTTPRequestOperation& operation);
    // "<base>/show/file/fid/<id>" and ".../size/<type>"; the id is put in unchanged.
    static QString originalImageFullURLWithFileId(const QString& fileId);
    static QString thumbImageFullURLWithFileId(const QString& fileId, qint64 imageSizeType);

    // The form fields of a block's upload.
    static QVariantMap uploadFormFields(const UploadImageParam& param, const QString& sid);

private:
    explicit ImageSaveNetRequest(const QUrl& baseURL);
};
