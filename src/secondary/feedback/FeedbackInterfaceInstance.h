#pragma once

#include "secondary/feedback/FeedbackItem.h"

#include "foundation/network/HTTPRequestOperation.h"

#include "shell/core/BaseInterface.h"

#include "platform/Error.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class FeedbackDao;
class FeedbackRequestManager;
class InterfaceFactory;
class UIViewController;

// The feedback module as other modules reach it (the registry's "feedbackInterface"): sends a
// user's suggestion to the feedback server and keeps it in the local history, fetches the
// answers of the open questions, and reads the history. A question belongs to one user id (0
// when nobody is logged in) and one product id everywhere. Main thread: the blocks run on the
// main queue, and the store writes that follow a reply run there too.
class FeedbackInterfaceInstance : public BaseInterface {
public:
    using OperationPtr = HTTPRequestOperation::Ptr;
    // (operation, message, success, the answered records; none on failure).
    using OperationBlock = std::function<void(const OperationPtr& operation, const QString& message, bool success,
                                              const QList<FeedbackDBRec>& result)>;

    // The fixed product code that names the history's folder under the Documents folder.
    static inline const QString kProductCode = QStringLiteral("tovane");
    static inline const QString kSubDirName = QStringLiteral("UserFeedback");
    static inline const QString kTemplateName = QStringLiteral("userfeedback.tpldb");
    static inline const QString kDBFileName = QStringLiteral("userfeedback.db3");
    // What a failed submission reports.
    static inline const QString kSubmitFailedText = QStringLiteral("提交建议反馈时发生异常，提交失败");

    // Registers the creator of this interface.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's feedback interface object; none when the slot holds another kind.
    static std::shared_ptr<FeedbackInterfaceInstance> singleton();

    // Makes the store (no file is touched yet) and the request manager.
    FeedbackInterfaceInstance();
    ~FeedbackInterfaceInstance() override;

    // The shared loading overlay with the text, without animation; hidden again by hideWaiting().
    static void showWaiting(const QString& text);
    static void hideWaiting();

    // A new feedback page of the user and product, for the caller to push and own.
    UIViewController* viewControllerForCommonFeedbackWithWemUID(std::int64_t wemUid, bool anonymous,
                                                                const QString& productName, std::int64_t productId,
                                                                const QString& appVersion);

    // Sends the question ("(uid)text" unless anonymous) to "/sendsuggest"; on any 2xx reply
    // stores it as open (the text as typed) and reports success, else reports the fixed failure
    // text and stores nothing.
    OperationPtr netReqSubmitNewFeedbackWithWemUID(std::int64_t wemUid, bool anonymous, const QString& productName,
                                                   std::int64_t productId, const QString& appVersion,
                                                   const QString& content, OperationBlock block);
    // Asks "/getanswer" for the user's open questions of the product and marks those the reply
    // answers (flag 1); answers for numbers not asked change nothing. Reports the answered
    // records; on failure errorMsg() and the store untouched.
    OperationPtr netReqUpdateOfFeedbackAnswerWithWemUID(std::int64_t wemUid, std::int64_t productId,
                                                        OperationBlock block);
    // The text for a failed answer request: the reply's "msg" when a reply object came, else
    // the request error's display text (empty for a cancellation).
    static QString errorMsg(const HTTPRequestOperation* operation, const std::optional<platform::Error>& error);

    QList<FeedbackItem> getFeedbackHistoryWithWemUid(std::int64_t wemUid, std::int64_t productId);
    std::int64_t countUnanswerFeedbackWithWemUID(std::int64_t wemUid, std::int64_t productId);

    FeedbackDao& feedbackDao() { return *m_feedbackDao; }

private:
    // The module's one request manager, made when there is none and released with the
    // interface object (which the registry keeps for the process), cancelling what it runs.
    FeedbackRequestManager& createNetRequestmanager();
    void deleteNetRequestmanager();

    std::shared_ptr<FeedbackDao> m_feedbackDao; // owned; the request blocks hold it weakly
    std::unique_ptr<FeedbackRequestManager> m_requestManager; // owned
};
