#include "shell/image/ImageSaveNetRequest.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/foundation_framework/ZqHTTPErrorManager.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "foundation/network/HTTPRequestOperation.h"
#include "foundation/network/MultipartFormData.h"
#include "platform/Log.h"
#include "ui_framework/model/ImageFileURLService.h"
#include "user/core/UserInterface.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>

namespace {

constexpr int kStatusOK = 200;
constexpr int kStatusNotAcceptable = 406;
constexpr int kUploadType = 3;

std::mutex& sharedClientMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<ImageSaveNetRequest>& sharedClient() // guarded by sharedClientMutex()
{
    static std::shared_ptr<ImageSaveNetRequest> client;
    return client;
}

} // namespace

ImageSaveNetRequest::ImageSaveNetRequest(const QUrl& baseURL)
    : BaseHTTPRequestOperationManager(baseURL)
{
}

std::shared_ptr<ImageSaveNetRequest> ImageSaveNetRequest::instance()
{
    std::lock_guard lock(sharedClientMutex());
    std::shared_ptr<ImageSaveNetRequest>& client = sharedClient();
    if (client)
        return client;
    const ZqBaseFileConfigManager& configuration = ZqBaseFileConfigManager::shareManager();
    const QString base = ImageFileURLService::baseURLWithScheme(zq_fileConfigFileSystemURL(configuration.middlewareApiAttributes()).toString());
    client.reset(new ImageSaveNetRequest(QUrl(base)));
    const QVariantMap& forum = configuration.forumSDKConfigAttributes();
    client->requestSerializer().setValueForHTTPHeaderField(
        QString::number(std::uint64_t(zq_fileConfigForumSDKConfigAppIDKey(forum))), QStringLiteral("APPID"));
    client->requestSerializer().setValueForHTTPHeaderField(zq_fileConfigForumSDKConfigCloudIDKey(forum).toString(),
                                                           QStringLiteral("CLOUDID"));
    return client;
}

void ImageSaveNetRequest::destoryNetManager()
{
    std::lock_guard lock(sharedClientMutex());
    if (sharedClient().get() == this)
        sharedClient().reset();
}

QVariantMap ImageSaveNetRequest::uploadFormFields(const UploadImageParam& param, const QString& sid)
{
    return {
        {QStringLiteral("type"), kUploadType},
        {QStringLiteral("sid"), sid},
        {QStringLiteral("md5"), param.md5},
        {QStringLiteral("path"), param.path.isNull() ? QStringLiteral("/") : param.path},
        {QStringLiteral("size"), QVariant::fromValue<qulonglong>(param.fileSize)},
        {QStringLiteral("id"), QString::number(param.resoucesId)},
        {QStringLiteral("name"), param.fileName},
        {QStringLiteral("chunks"), QVariant::fromValue<qulonglong>(param.imageBlockCount)},
        {QStringLiteral("chunk_id"), QVariant::fromValue<qulonglong>(param.imageBlockSeq)},
        {QStringLiteral("chunk_size"), QVariant::fromValue<qlonglong>(param.imageBlockData.size())},
        {QStringLiteral("range_pos"), QVariant::fromValue<qulonglong>(param.offset)},
        {QStringLiteral("set_default"), 0},
    };
}

std::optional<UploadImageResult> ImageSaveNetRequest::upLoadImageSynchronousWithParamModel(
    const UploadImageParam& param, UploadProgressBlock progress, std::optional<platform::Error>* error)
{
    const std::shared_ptr<ImageSaveNetRequest> client = instance();
    const ConstructingBodyBlock body = [&param](MultipartFormData& form) {
        form.appendPartWithFileData(param.imageBlockData, QStringLiteral("file"), param.fileName,
                                    QStringLiteral("image/jpeg"));
    };
    ProgressBlock uploadProgress;
    if (progress)
        uploadProgress = [progress](qint64, qint64 sent, qint64 total) { progress(sent, total); };
    std::optional<platform::Error> failure;
    const OperationPtr operation = client->POSTSynchronous(
        QStringLiteral("/files"), uploadFormFields(param, UserInterface::curUserSession()), HeaderBlock(), body,
        uploadProgress, SuccessBlock(), FailureBlock(), &failure);
    const std::optional<HTTPResponse> response = operation->response();
    if (response && response->statusCode == kStatusOK) {
        std::optional<UploadImageResult> result = UploadImageResult::fromJSON(operation->responseObject());
        if (!result && error)
            *error = ZqHTTPErrorManager::httpResponseDataPraseError();
        return result;
    }
    if (error) {
        *error = failure;
        decodeRequestError(error, *operation);
    }
    return std::nullopt;
}

void ImageSaveNetRequest::decodeRequestError(std::optional<platform::Error>* error, const HTTPRequestOperation& operation)
{
    const std::optional<HTTPResponse> response = operation.response();
    if (!error || !*error || !response)
        return;
    const QString domain = (*error)->domain;
    if (response->statusCode == kStatusNotAcceptable) {
        const QJsonDocument answer = QJsonDocument::fromJson(operation.responseData());
        if (answer.isObject()) {
            LOG_ERROR("%@ error responseObject = %@", QStringLiteral("decodeRequestError:operation:"),
                      QString::fromUtf8(operation.responseData()));
            fillOutError(error, domain, kStatusNotAcceptable, answer.object().value(u"msg").toString());
            return;
        }
        fillOutError(error, domain, kStatusNotAcceptable, QString());
        return;
    }
    fillOutError(error, domain, response->statusCode, QString());
}

QString ImageSaveNetRequest::originalImageFullURLWithFileId(const QString& fileId)
{
    return instance()->baseURL().toString() + QStringLiteral("/show/file/fid/") + fileId;
}

QString ImageSaveNetRequest::thumbImageFullURLWithFileId(const QString& fileId, qint64 imageSizeType)
{
    return originalImageFullURLWithFileId(fileId) + QStringLiteral("/size/") + QString::number(imageSizeType);
}
