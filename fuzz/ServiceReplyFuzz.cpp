// Fuzzes the answers of the application platform, the public platform and the image service,
// and the request-level error decoder of the task service and the welcome search: the unit's
// applications and menu types, one application's record, the followed, compulsory and searched
// public accounts with an account's info reply and its stored record, an uploaded block's answer,
// and a refusal at each status the decoder tells apart. A list gives no more records than its
// reply lists; an account reads back from the record the store keeps as it was fetched; an
// upload's numbers are the answer's, whole; a decoded refusal keeps its domain and carries the
// reply's status.
#include "JsonReply.h"

#include "app_center/AppRequestNet.h"
#include "public_service/net/PublicSrvRequestNet.h"
#include "shell/image/UploadImageResult.h"

#include "foundation/network/ExplainedStatusError.h"

#include <array>

using fuzz::check;

namespace {

using AccountList = PublicSrvRequestNet::AccountList;

constexpr std::array kRefusalStatuses{0, 400, 404, 409, 500};

template<typename Record>
void checkRecords(const std::optional<QList<std::shared_ptr<Record>>>& records, const QVariant& reply,
                  const std::optional<platform::Error>& error)
{
    check(records.has_value() != error.has_value());
    if (!records) {
        check(error->code == AppRequestNet::kReplyErrorCode);
        return;
    }
    check(reply.typeId() == QMetaType::QVariantList && records->size() == reply.toList().size());
    for (const auto& record : *records)
        check(record != nullptr);
}

void readApplications(const QVariant& reply)
{
    std::optional<platform::Error> error;
    const auto apps = AppRequestNet::appInfosOfReply(reply, &error);
    checkRecords(apps, reply, error);
    for (const AppInfoPtr& app : apps.value_or(QList<AppInfoPtr>())) {
        const qint32 type = app->type();
        check(type == AppInfo::TypeWebPage || type == AppInfo::TypeModule || type == AppInfo::TypeSeparate);
    }
}

void readMenuTypes(const QVariant& reply)
{
    std::optional<platform::Error> error;
    checkRecords(AppRequestNet::appTypeInfosOfReply(reply, &error), reply, error);
}

void readApplication(const QVariant& reply)
{
    if (const AppInfoPtr app = AppRequestNet::appOfInfoReply(reply))
        check(!app->url.isNull());
}

void readAccounts(const QVariant& reply, AccountList list)
{
    const auto accounts = PublicSrvRequestNet::accountsOfReply(reply, list);
    if (!accounts)
        return;
    check(accounts->size() <= reply.toMap().value(QStringLiteral("psp")).toList().size());
    for (const PublicSrvInfo& info : *accounts)
        check(PublicSrvInfo::initWithDictionary(info.convertToDictionary()) == info);
}

void readAccountInfo(const QVariant& reply)
{
    const auto accounts = PublicSrvRequestNet::accountsOfReply(
        QVariantMap{{QStringLiteral("psp"), QVariantList{reply}}}, AccountList::Followed);
    PublicSrvInfo info = accounts && !accounts->isEmpty() ? accounts->first() : PublicSrvInfo();
    PublicSrvRequestNet::addInfo(info, reply.toMap());
    check(PublicSrvInfo::initWithDictionary(info.convertToDictionary()) == info);
}

void readStoredAccount(const QVariant& reply)
{
    const PublicSrvInfo info = PublicSrvInfo::initWithDictionary(reply.toMap());
    check(PublicSrvInfo::initWithDictionary(info.convertToDictionary()) == info);
}

// A number field reads as that number, whole; a text of digits as its digits.
bool readsAs(std::int64_t field, const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return field == value.toString().toLongLong();
    return value.isNull() ? field == 0 : double(field) == value.toDouble();
}

void readUpload(const QVariant& reply)
{
    const std::optional<UploadImageResult> result = UploadImageResult::fromJSON(reply);
    if (reply.typeId() != QMetaType::QVariantMap) {
        check(!result);
        return;
    }
    if (!result)
        return;
    const QVariantMap answer = reply.toMap();
    check(readsAs(std::int64_t(result->uploadedSize), answer.value(QStringLiteral("size"))));
    check(readsAs(std::int64_t(result->fileId), answer.value(QStringLiteral("fid"))));
    check(readsAs(result->status, answer.value(QStringLiteral("status"))));
}

void readRefusal(int status, const QVariant& reply, const QByteArray& body)
{
    const platform::Error sent{QStringLiteral("refusal.test"), -1011, {}};
    std::optional<platform::Error> error = sent;
    decodeExplainedStatusError(&error, status, reply, body, QStringLiteral("decodeRequestError"));
    check(error && error->domain == sent.domain);
    check(error->code == (status == 0 ? sent.code : status));
    const bool explained = (status == 400 || status == 409 || status == 500) && reply.typeId() == QMetaType::QVariantMap;
    check(explained || error->userInfo.isEmpty());
    std::optional<platform::Error> none;
    decodeExplainedStatusError(&none, status, reply, body, QStringLiteral("decodeRequestError"));
    check(!none);
}

} // namespace

const fuzz::ReplySetUp fuzz::kReplySetUp = fuzz::ReplySetUp::Plain;

// In capture_replies.py's order: the applications, the menu types, one application, the
// followed, compulsory and searched accounts, an account's info, its stored record, an upload's
// answer, then a refusal at each status the decoder tells apart.
const std::vector<fuzz::ReplyDecoder>& fuzz::replyDecoders()
{
    static const std::vector<ReplyDecoder> table = [] {
        std::vector<ReplyDecoder> decoders{
            readApplications,
            readMenuTypes,
            readApplication,
            [](const QVariant& reply) { readAccounts(reply, AccountList::Followed); },
            [](const QVariant& reply) { readAccounts(reply, AccountList::Compulsory); },
            [](const QVariant& reply) { readAccounts(reply, AccountList::Search); },
            readAccountInfo,
            readStoredAccount,
            readUpload,
        };
        for (const int status : kRefusalStatuses) {
            decoders.emplace_back(
                [status](const QVariant& reply, const QByteArray& body) { readRefusal(status, reply, body); });
        }
        return decoders;
    }();
    return table;
}
