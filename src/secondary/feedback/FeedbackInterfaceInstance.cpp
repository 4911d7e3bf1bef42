#include "secondary/feedback/FeedbackInterfaceInstance.h"

#include "secondary/feedback/FeedbackAnswers.h"
#include "secondary/feedback/controller/YbVwCtrlUserFeedback.h"
#include "secondary/feedback/db/FeedbackDao.h"
#include "secondary/feedback/detail/FeedbackRequestManager.h"

#include "ui_framework/hud/ProgressHUDExtOverlay.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/fileconfig/ClientInfo.h"
#include "foundation/network/HTTPRequestErrors.h"

#include "platform/Format.h"

#include <QSet>

namespace {

const QString kEmpty = QStringLiteral("");

QString productIdText(std::int64_t productId)
{
    return platform::format("%td", qlonglong(productId));
}

} // namespace

void FeedbackInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kFeedbackInterface,
                                    [] { return std::make_shared<FeedbackInterfaceInstance>(); });
}

std::shared_ptr<FeedbackInterfaceInstance> FeedbackInterfaceInstance::singleton()
{
    return InterfaceFactory::factory().interfaceFor<FeedbackInterfaceInstance>(InterfaceFactory::kFeedbackInterface);
}

FeedbackInterfaceInstance::FeedbackInterfaceInstance()
    : m_feedbackDao(std::make_shared<FeedbackDao>(platform::format("%@/%@", kProductCode, kSubDirName), kTemplateName,
                                                  kDBFileName))
{
    createNetRequestmanager();
}

FeedbackInterfaceInstance::~FeedbackInterfaceInstance()
{
    deleteNetRequestmanager();
}

FeedbackRequestManager& FeedbackInterfaceInstance::createNetRequestmanager()
{
    if (!m_requestManager)
        m_requestManager = std::make_unique<FeedbackRequestManager>();
    return *m_requestManager;
}

void FeedbackInterfaceInstance::deleteNetRequestmanager()
{
    m_requestManager.reset();
}

void FeedbackInterfaceInstance::showWaiting(const QString& text)
{
    ProgressHUDExtOverlay::instance().showWithLabel(false, text, kEmpty);
}

void FeedbackInterfaceInstance::hideWaiting()
{
    ProgressHUDExtOverlay::instance().hide(false);
}

UIViewController* FeedbackInterfaceInstance::viewControllerForCommonFeedbackWithWemUID(std::int64_t wemUid, bool anonymous,
                                                                                      const QString& productName,
                                                                                      std::int64_t productId,
                                                                                      const QString& appVersion)
{
    return ZqBaseViewController::create<YbVwCtrlUserFeedback>(wemUid, anonymous, productName, productId, appVersion);
}

FeedbackInterfaceInstance::OperationPtr FeedbackInterfaceInstance::netReqSubmitNewFeedbackWithWemUID(
    std::int64_t wemUid, bool anonymous, const QString& productName, std::int64_t productId, const QString& appVersion,
    const QString& content, OperationBlock block)
{
    // The number and the ask time are fixed before the request leaves.
    FeedbackDBRec record = FeedbackDBRec::init4NewFeedback();
    record.wem_uid = wemUid;
    record.quest = content;
    record.prodcutId = productId;

    const QVariantMap& client = clientInfoDictionary();
    const QVariantMap body{
        {QStringLiteral("product"), productName},
        {QStringLiteral("productid"), productIdText(productId)},
        {QStringLiteral("os"), client.value(QStringLiteral("systype")).toString()},
        {QStringLiteral("os_version"), client.value(QStringLiteral("sysver")).toString()},
        {QStringLiteral("app_version"), appVersion},
        {QStringLiteral("type"), client.value(QStringLiteral("devicetype")).toString()},
        {QStringLiteral("localid"), kEmpty},
        {QStringLiteral("questno"), record.questNo},
        {QStringLiteral("quest"), anonymous ? content : platform::format("(%lld)%@", qlonglong(wemUid), content)},
    };
    std::weak_ptr<FeedbackDao> dao = m_feedbackDao;
    return createNetRequestmanager().POST(
        FeedbackRequestManager::feedbackServerAddress(QStringLiteral("/sendsuggest")), body,
        [dao, record, block](const OperationPtr& operation, const QVariant&) {
            // The server has the question: a local copy that cannot be written is logged by
            // the store and does not make the user send it again.
            if (const auto store = dao.lock())
                store->insertFeedback(record);
            if (block)
                block(operation, QString(), true, {});
        },
        [block](const OperationPtr& operation, const platform::Error&) {
            if (block)
                block(operation, kSubmitFailedText, false, {});
        });
}

FeedbackInterfaceInstance::OperationPtr FeedbackInterfaceInstance::netReqUpdateOfFeedbackAnswerWithWemUID(
    std::int64_t wemUid, std::int64_t productId, OperationBlock block)
{
    const QStringList open = m_feedbackDao->getUnanswerQuestNOWithWemUid(wemUid, productId);
    QVariantList numbers;
    for (const QString& number : open)
        numbers.append(QVariantMap{{QStringLiteral("questno"), number}});
    const QVariantMap body{
        {QStringLiteral("productid"), productIdText(productId)},
        {QStringLiteral("localid"), kEmpty},
        {QStringLiteral("vecquestno"), numbers},
    };
    std::weak_ptr<FeedbackDao> dao = m_feedbackDao;
    const QSet<QString> asked(open.cbegin(), open.cend());
    return createNetRequestmanager().POST(
        FeedbackRequestManager::feedbackServerAddress(QStringLiteral("/getanswer")), body,
        [dao, wemUid, productId, asked, block](const OperationPtr& operation, const QVariant& reply) {
            const QList<FeedbackDBRec> records = feedback_answers::answeredRecords(reply, wemUid, productId, asked);
            if (const auto store = dao.lock())
                store->updateAnsweredFeedback(records);
            if (block)
                block(operation, kEmpty, true, records);
        },
        [block](const OperationPtr& operation, const platform::Error& error) {
            if (block)
                block(operation, errorMsg(operation.get(), error), false, {});
        });
}

QString FeedbackInterfaceInstance::errorMsg(const HTTPRequestOperation* operation,
                                            const std::optional<platform::Error>& error)
{
    const QVariant reply = operation ? operation->responseObject() : QVariant();
    if (reply.typeId() == QMetaType::QVariantMap) {
        const QVariant message = reply.toMap().value(QStringLiteral("msg"));
        return message.isValid() && !message.isNull() ? message.toString() : QString();
    }
    return requestErrorDisplayMessage(error);
}

QList<FeedbackItem> FeedbackInterfaceInstance::getFeedbackHistoryWithWemUid(std::int64_t wemUid,
                                                                            std::int64_t productId)
{
    return m_feedbackDao->getFeedbackHistoryWithWemUid(wemUid, productId);
}

std::int64_t FeedbackInterfaceInstance::countUnanswerFeedbackWithWemUID(std::int64_t wemUid, std::int64_t productId)
{
    return m_feedbackDao->countUnanswerQuestWithWemUID(wemUid, productId);
}
