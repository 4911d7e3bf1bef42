#pragma once

#include "secondary/feedback/FeedbackItem.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <optional>

// The feedback page's state: whose history it shows, what each question is sent with, the
// history shown (newest first) and the page's resource property list when there is one.
struct YbVwCtrlUserFeedbackInternal {
    std::int64_t wemUid = 0;
    QString productName = QStringLiteral("");
    std::int64_t productId = 0;
    QString appVersion = QStringLiteral("");
    QList<FeedbackItem> arr4HisFeedback;
    std::optional<QVariantMap> dictRes;
    bool anonymous = false;
};

// The code-built variant's state: the same fields.
using FeedbackInternalModel = YbVwCtrlUserFeedbackInternal;
