#pragma once

#include "secondary/feedback/FeedbackItem.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <cstdint>

// The reading of the feedback server's answers (the "/getanswer" reply). Stateless; any thread.
namespace feedback_answers {

// The answered records (flag 1) of the reply's "vecanswer" for the question numbers asked, each
// with the asker's user id and the product; the times as the history shows them ("" when absent).
QList<FeedbackDBRec> answeredRecords(const QVariant& reply, std::int64_t wemUid, std::int64_t productId,
                                     const QSet<QString>& asked);

} // namespace feedback_answers
