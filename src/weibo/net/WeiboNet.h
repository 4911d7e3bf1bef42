#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// The client of the microblog's JSON API: one call per server route, sent through the
// session's manager (CurWeiboInfo) with the identity header fields read afresh.
//
// Every call reports once to its block, on the main queue: the operation, the error text (a null
// text on success), the success flag and the decoded reply (none on failure). It returns the
// operation, which the caller keeps and may cancel (then no block is called). Without a
// manager (no login) a call sends nothing, returns none and never calls its block. Typed text
// (content, reason, keyword) is percent-encoded; the server decodes it. A path with a leading
// "/" goes to the host's root, one without it under the base URL's path. Any thread.
class WeiboNet {
public:
    WeiboNet() = delete;

    using OperationPtr = BaseHTTPRequestOperationManager::OperationPtr;
    using OperationBlock = std::function<void(const OperationPtr& operation, const QString& errorText,
                                              bool success, const QVariant& result)>;

    // The failed reply's "msg" when it carried a JSON body, else the network text of the error.
    static QString errorMsg(const OperationPtr& operation, const std::optional<platform::Error>& error);

    // Timelines and topics. An `idMax` of 0 asks for the newest page.
    static OperationPtr netTopicListWithIdMax(quint64 idMax, quint64 count, bool isPlaza, OperationBlock block);
    static OperationPtr netTopicWithUid(quint64 uid, quint64 idMax, quint64 count, OperationBlock block);
    static OperationPtr netTopicListWithIdMaxV2(quint64 idMax, quint64 groupId, quint64 count, OperationBlock block);
    static OperationPtr netLongTopicWithTid(quint64 tid, OperationBlock block);
    // Pictures: the uploaded ids as "a,b,"; a group id of 0 posts to no group.
    static OperationPtr netTopicAddWithContent(const QString& content, const QString& extraId, qint64 groupId,
                                               OperationBlock block);
    static OperationPtr netTopicRepostWithContent(const QString& content, quint64 rootId, bool isComment,
                                                  qint64 groupId, OperationBlock block);
    static OperationPtr netTopicRepostWithContent(const QString& content, quint64 rootId, bool isComment,
                                                  OperationBlock block);
    static OperationPtr netDelTopicWithTid(quint64 tid, OperationBlock block);
    static OperationPtr netTopicWithKeyWord(const QString& keyword, quint64 idMax, quint64 count, quint64 groupId,
                                            OperationBlock block);
    static OperationPtr netTopicWithKeyWordAndGid(const QString& keyword, quint64 idMax, quint64 groupId,
                                                  quint64 count, OperationBlock block);
    static OperationPtr netQunList(OperationBlock block);
    // On failure `errorCode` (when given) receives the error's code before the block runs.
    static OperationPtr netGlancesAddWithTidArray(const QVariantList& tids, OperationBlock block,
                                                  std::shared_ptr<qint64> errorCode);
    // At least one id.
    static OperationPtr netGlancesGetWithTidArray(const QList<quint64>& tids, OperationBlock block);

    // Comments, praise, the message box, reports and pictures.
    static OperationPtr netCommentListWithTid(quint64 tid, quint64 idMax, quint64 count, OperationBlock block);
    static OperationPtr netForwardListWithTid(quint64 tid, quint64 idMax, quint64 count, OperationBlock block);
    static OperationPtr netPraiseListWithTid(quint64 tid, quint64 idMax, qint64 count, OperationBlock block);
    static OperationPtr netTopicReplyWithContent(const QString& content, quint64 rootId, bool isRepost,
                                                 OperationBlock block);
    static OperationPtr netReplyReplyWithContent(const QString& content, quint64 tid, quint64 rid, bool isRelay,
                                                 OperationBlock block);
    static OperationPtr netDelReplyWithTid(quint64 tid, quint64 rid, OperationBlock block);
    static OperationPtr netPraiseAddOrDelTopicWithTid(quint64 tid, bool isAdd, OperationBlock block);
    static OperationPtr netUnreadOperationBlock(OperationBlock block);
    static OperationPtr netAtCommentWithIdMax(quint64 idMax, quint64 count, OperationBlock block);
    static OperationPtr netAtTopicWithIdMax(quint64 idMax, quint64 count, OperationBlock block);
    static OperationPtr netCommentMeWithIdMax(quint64 idMax, quint64 count, OperationBlock block);
    static OperationPtr netPraiseMeWithIdMax(quint64 idMax, quint64 count, OperationBlock block);
    // `type`: "topic", "reply" or "user".
    static OperationPtr netReportWithType(const QString& type, qint64 objectId, const QString& reason,
                                          const QString& content, OperationBlock block);
    // `imageType`: the decimal text of the 3D-picture flag, sent as the form field "image_type".
    static OperationPtr netUploadImageWithImageData(const QByteArray& data, bool duplicate, OperationBlock block,
                                                    const QString& imageType);
    static OperationPtr netUploadImageWithImageData(const QByteArray& data, bool duplicate, OperationBlock block);
    static OperationPtr netDeleteImageWithImageid(quint64 imageId, OperationBlock block);
};
