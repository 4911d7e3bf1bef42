#include "sns/core/SNSInterfaceInstance.h"

#include "sns/core/FriendSearchCellHandlerFactory.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/event/UiNotification.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"
#include "foundation/network/YbNetReqKiv.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

namespace {

QString officePlatformHost()
{
    return zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes())
        .toMap()
        .value(QStringLiteral("main"))
        .toString();
}

// The session's headers over the request's own.
HTTPHeaderFields withSessionHeaders(const HTTPHeaderFields& fields)
{
    HTTPHeaderFields all = fields;
    const HTTPHeaderFields session = YbNetReqKiv::allHTTPHeaderFields();
    for (auto field = session.cbegin(); field != session.cend(); ++field)
        all.insert(field.key(), field.value());
    return all;
}

// A refused or failed change: the server's text, or the connection error's when it gave none.
void failed(const SNSInterfaceInstance::OperationBlock& block, const std::shared_ptr<HTTPRequestOperation>& operation,
            const QString& text)
{
    if (block)
        block(operation, text.isEmpty() ? platform::localizedString(QStringLiteral("YbCmObjKivBase_Msg_ConnentError")) : text,
              false, QVariant());
}

} // namespace

SNSInterfaceInstance::SNSInterfaceInstance() = default;
SNSInterfaceInstance::~SNSInterfaceInstance() = default;

void SNSInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kSnsInterface, [] { return std::make_shared<SNSInterfaceInstance>(); });
}

std::shared_ptr<SNSInterfaceInstance> SNSInterfaceInstance::singleton()
{
    return std::dynamic_pointer_cast<SNSInterfaceInstance>(InterfaceFactory::factory().snsInterface());
}

bool SNSInterfaceInstance::isInBlackList(quint64 uid) const
{
    std::lock_guard lock(m_mutex);
    return m_blackList.contains(uid);
}

bool SNSInterfaceInstance::isFriendExist(quint64 uid) const
{
    std::lock_guard lock(m_mutex);
    return m_friends.contains(uid);
}

bool SNSInterfaceInstance::isFollowingIt(quint64 uid) const
{
    std::lock_guard lock(m_mutex);
    return m_following.contains(uid);
}

std::optional<QList<FriendSearchResultInfoPtr>> SNSInterfaceInstance::searchFriendByKeyWord(const QString& keyword)
{
    const QString trimmed = keyword.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A comma or a lone "#" never names anyone; no store to ask otherwise either.
    return QList<FriendSearchResultInfoPtr>();
}

ZqBaseCellHandler* SNSInterfaceInstance::friendSearchCellHandlerWithController(UIViewController* controller)
{
    const auto factory = FriendSearchCellHandlerFactory::current();
    return factory ? factory->createFriendSearchCellHandler(controller) : nullptr;
}

void SNSInterfaceInstance::setBlackList(const QSet<quint64>& uids)
{
    std::lock_guard lock(m_mutex);
    m_blackList = uids;
}

void SNSInterfaceInstance::setFriends(const QSet<quint64>& uids)
{
    std::lock_guard lock(m_mutex);
    m_friends = uids;
}

void SNSInterfaceInstance::setFollowing(const QSet<quint64>& uids)
{
    std::lock_guard lock(m_mutex);
    m_following = uids;
}

BaseHTTPRequestOperationManager& SNSInterfaceInstance::client()
{
    const QUrl base = BaseHTTPRequestOperationManager::baseURLFromHost(officePlatformHost());
    if (!m_client || m_client->baseURL() != base)
        m_client = std::make_unique<BaseHTTPRequestOperationManager>(base);
    return *m_client;
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqKivShiftBlackListRelation(int mode, quint64 uid,
                                                                                          OperationBlock block)
{
    const bool add = mode == 1;
    const QString path = add ? QStringLiteral("api/blacklist/new") : QStringLiteral("api/blacklist/remove");
    return client().POST(
        path, QVariantMap{{QStringLiteral("fid"), QString::number(uid)}}, withSessionHeaders,
        // The client goes with this object and cancels what it queued: `this` outlives every answer.
        [this, add, uid, block](const std::shared_ptr<HTTPRequestOperation>& operation, const QVariant& reply) {
            QString problem;
            if (!YbNetReqKiv::returnFromServerCorrectForResponeHeader(operation->response(), operation->responseData(), &problem)) {
                failed(block, operation, problem);
                return;
            }
            {
                std::lock_guard lock(m_mutex);
                if (add)
                    m_blackList.insert(uid);
                else
                    m_blackList.remove(uid);
            }
            UiNotification event = UiNotification::initWithCode(add ? kAddedToBlackListEvent : kRemovedFromBlackListEvent, 200);
            event.setExData(QVariant::fromValue(uid));
            event.postNotification();
            if (block)
                block(operation, QString(), true, reply);
        },
        [block](const std::shared_ptr<HTTPRequestOperation>& operation, const platform::Error& error) {
            failed(block, operation, YbNetReqKiv::getErrorMsg(operation.get(), error));
        });
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqEntpWbShiftFollowRelation(int mode, const QList<quint64>& uids,
                                                                                          OperationBlock block)
{
    if (uids.isEmpty())
        return nullptr;
    const quint64 uid = uids.first();
    auto success = [block](const std::shared_ptr<HTTPRequestOperation>& operation, const QVariant& reply) {
        QString problem;
        if (!YbNetReqKiv::returnFromServerCorrectForResponeHeader(operation->response(), operation->responseData(), &problem)) {
            failed(block, operation, problem);
            return;
        }
        if (block)
            block(operation, QString(), true, reply);
    };
    auto failure = [block](const std::shared_ptr<HTTPRequestOperation>& operation, const platform::Error& error) {
        failed(block, operation, YbNetReqKiv::getErrorMsg(operation.get(), error));
    };
    if (mode == 1) {
        const QString path = QStringLiteral("relation_api/idol/uid/%1/idol_uid/%2")
                                 .arg(QString::number(CurUserInfo::instance().qwUid()), QString::number(uid));
        return client().POST(path, QVariantMap(), withSessionHeaders, success, failure);
    }
    return client().DELETE(QStringLiteral("relation_api/idol/idol_uid/%1").arg(QString::number(uid)), QVariant(),
                           withSessionHeaders, success, failure);
}

void SNSInterfaceInstance::delFriend(quint64 uid)
{
    std::lock_guard lock(m_mutex);
    m_friends.remove(uid);
    m_following.remove(uid);
}

UIViewController* SNSInterfaceInstance::createSelectSubGroupViewControllerWithUid(quint64, std::function<void(bool)>)
{
    return nullptr;
}
