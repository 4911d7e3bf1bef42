#include "sns/net/YbNetReqKivBlacklist.h"

#include "sns/internal/SNSModuleInterfaceInstance.h"
#include "sns/net/detail/OfficePlatformCalls.h"
#include "sns/net/detail/RequestFamily.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/ReplyLists.h"
#include "foundation/category/SafeDictionary.h"

#include "platform/Bundle.h"

using namespace sns_net;

namespace {

constexpr const char* kBlacklistFile = "YbNetReqKivBlacklist.cpp";

ManagerSlot& blacklistManagerSlot()
{
    static ManagerSlot slot;
    return slot;
}

const QStringList& blacklistCookies()
{
    static const QStringList names{QStringLiteral("PHPSESSID")};
    return names;
}

QString blacklistText(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

int blacklistStatus(const YbNetReqKivBlacklist::Operation& operation)
{
    const auto response = operation->response();
    return response ? response->statusCode : 0;
}

// A blocked person of a black-list page, by its "uid".
const reply_lists::RecordRule kBlockedEntry{{QStringLiteral("uid")}};

// Whether a page's reply must hold its "users": a page that replaces the stored list at login
// may not take a reply without one for an empty list, which would unblock everyone.
enum class UsersKey { MayBeMissing, Required };

// A page of the session's black list, written to the store (and announced) when `store`.
YbNetReqKivBlacklist::Operation blackListPage(std::uint64_t pageStart, std::uint64_t pageSize, bool store, UsersKey usersKey,
                                              SNSOperationBlock block)
{
    const QVariantMap page{{QStringLiteral("pos"), QVariant::fromValue<quint64>(pageStart)},
                           {QStringLiteral("size"), QVariant::fromValue<quint64>(pageSize)}};
    return officeCall(
        *YbNetReqKivBlacklist::getSnsBlacklistManager(), QStringLiteral("GET"), QStringLiteral("api/blacklist/list"), page, blacklistCookies(), block,
        [store, usersKey, block](const YbNetReqKivBlacklist::Operation& operation, const QVariant& reply) {
            if (blacklistStatus(operation) != 200) {
                answer(block, operation, blacklistText("YbCmObjKivBase_Msg_ConnentFailed"), false);
                return;
            }
            if (reply.typeId() != QMetaType::QVariantMap) {
                answer(block, operation, blacklistText("YbCmObjKivBase_Msg_ConnentError"), false);
                return;
            }
            // A reply without "users" (or with a null one) is an empty page, unless the caller
            // requires the list; a "users" that is no list of blocked people never reads.
            const QVariant users = reply.toMap().value(QStringLiteral("users"));
            const bool missing = !users.isValid() || isNullObject(users);
            QString fault;
            const std::optional<QList<QVariantMap>> objects = missing && usersKey == UsersKey::MayBeMissing
                                                                  ? QList<QVariantMap>()
                                                                  : reply_lists::objectsOf(users, kBlockedEntry, &fault);
            if (!objects) {
                reportBuildingFault(kBlacklistFile, "netReqKivBlackListWithUserID", fault);
                answer(block, operation, QStringLiteral(""), false);
                return;
            }
            QList<YbQXPeopleBlackPtr> blocked;
            for (const QVariantMap& object : *objects)
                blocked.append(YbQXPeopleBlack::instanceFromJsonOfBlacklist(object));
            if (!store) {
                answer(block, operation, QStringLiteral(""), true, QVariant::fromValue(blocked));
                return;
            }
            afterStoring(
                operation, [blocked] { SNSModuleInterfaceInstance::saveItInBlackListRelation(blocked); },
                [operation, blocked, block] {
                    if (!blocked.isEmpty())
                        SNSInterfaceInstance::notifyBlackListUpdated();
                    answer(block, operation, QStringLiteral(""), true, QVariant::fromValue(blocked));
                });
        });
}

} // namespace

YbNetReqKivBlacklist::Operation YbNetReqKivBlacklist::netReqKivBlackListWithUserID(std::uint64_t uid, std::uint64_t pageStart,
                                                                                  std::uint64_t pageSize, SNSOperationBlock block)
{
    return blackListPage(pageStart, pageSize, uid == CurUserInfo::instance().qwUid(), UsersKey::MayBeMissing, std::move(block));
}

YbNetReqKivBlacklist::Operation YbNetReqKivBlacklist::requestBlackListPageForSync(std::uint64_t pageStart, std::uint64_t pageSize,
                                                                                 SNSOperationBlock block)
{
    return blackListPage(pageStart, pageSize, false, UsersKey::Required, std::move(block));
}

YbNetReqKivBlacklist::Operation YbNetReqKivBlacklist::netReqKivShiftBlackListRelation(bool add, std::uint64_t uid,
                                                                                     SNSOperationBlock block)
{
    const QString path = add ? QStringLiteral("api/blacklist/new") : QStringLiteral("api/blacklist/remove");
    return officeCall(
        *getSnsBlacklistManager(), QStringLiteral("POST"), path,
        QVariantMap{{QStringLiteral("fid"), QVariant::fromValue<quint64>(uid)}}, blacklistCookies(), block,
        [add, uid, block](const Operation& operation, const QVariant& reply) {
            if (blacklistStatus(operation) != 200) {
                const QVariant msg = reply.toMap().value(QStringLiteral("msg"));
                answer(block, operation, msg.isValid() ? msg.toString() : blacklistText("YbCmObjKivBase_Msg_ConnentError"), false);
                return;
            }
            afterStoring(
                operation,
                [add, uid] {
                    if (add)
                        SNSModuleInterfaceInstance::addItInBlackListRelationFromUidFragment({uid});
                    else
                        SNSModuleInterfaceInstance::removeItInBlackListRelationWithUid(uid);
                },
                [operation, add, uid, block] {
                    if (add)
                        SNSInterfaceInstance::notifyBlackListAddedWithUid(uid);
                    else
                        SNSInterfaceInstance::notifyBlackListRemovedWithUid(uid);
                    answer(block, operation, QStringLiteral(""), true, QVariant::fromValue<quint64>(uid));
                });
        });
}

YbNetReqKivBlacklist::Operation YbNetReqKivBlacklist::netReqKivCheckInBlackListwithUserID(std::uint64_t uid,
                                                                                         SNSOperationBlock block)
{
    return officeCall(*getSnsBlacklistManager(), QStringLiteral("POST"), QStringLiteral("api/blacklist/check"),
                      QVariantMap{{QStringLiteral("fid"), QVariant::fromValue<quint64>(uid)}}, blacklistCookies(), block,
                      [block](const Operation& operation, const QVariant& reply) {
                          if (blacklistStatus(operation) != 200) {
                              answer(block, operation, blacklistText("YbCmObjKivBase_Msg_ConnentFailed"), false);
                              return;
                          }
                          if (reply.typeId() != QMetaType::QVariantMap) {
                              answer(block, operation, blacklistText("YbCmObjKivBase_Msg_ConnentError"), false);
                              return;
                          }
                          const QVariantMap object = reply.toMap();
                          if (object.contains(QStringLiteral("inblacklist")))
                              answer(block, operation, QStringLiteral(""), true, object.value(QStringLiteral("inblacklist")));
                          else
                              answer(block, operation, object.value(QStringLiteral("msg")).toString(), false);
                      });
}

std::shared_ptr<BaseHTTPRequestOperationManager> YbNetReqKivBlacklist::getSnsBlacklistManager()
{
    return blacklistManagerSlot().get([] { return officePlatformManager(QStringLiteral("friend")); });
}

void YbNetReqKivBlacklist::deleteSnsBlacklistManager()
{
    blacklistManagerSlot().drop();
}
