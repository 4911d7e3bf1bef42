#pragma once

#include "weibo/net/WeiboNet.h"

#include <QString>

#include <memory>

// The one road every microblog call takes: the session's manager, its settings refreshed, the
// identity header fields, and the four-argument block. Main queue for the blocks; any thread.
namespace weibo_net_detail {

inline const QString kGet = QStringLiteral("GET");
inline const QString kPost = QStringLiteral("POST");
inline const QString kDelete = QStringLiteral("DELETE");

// An id in a path, in decimal.
inline QString decimal(quint64 id)
{
    return QString::number(id);
}

// "page_size/N", then "/id_max/I" when I is not 0, after the path given.
QString pagedPath(const QString& path, quint64 count, quint64 idMax);

// Sends a request with a JSON body (none for GET and DELETE); none without a manager.
WeiboNet::OperationPtr send(const QString& method, const QString& path, const QVariant& body,
                            WeiboNet::OperationBlock block, std::shared_ptr<qint64> errorCode = nullptr);
// Sends a multipart POST.
WeiboNet::OperationPtr sendMultipart(const QString& path, const JSONRequestSerializer::ConstructingBodyBlock& body,
                                     WeiboNet::OperationBlock block);

} // namespace weibo_net_detail
