#pragma once

#include "weibo/model/YbQXEntpWeiboV2Topic.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// The data source's road to the stored first pages: reads and writes on a global queue through
// counted dispatch, under the login user's id and database queue taken when called. Main thread.
namespace weibo_source_detail {

// Replaces the login user's stored page of the list code by the reply, as JSON text.
void storeFirstPage(quint64 type, const QVariant& reply);

// Reads the login user's stored rows of the list code, then, on the main queue, hands their
// topics (rows in order, a row that does not read adds none) to `done`.
void readStoredTopics(quint64 type, std::function<void(QList<YbQXEntpWeiboV2TopicPtr> topics)> done);

} // namespace weibo_source_detail
