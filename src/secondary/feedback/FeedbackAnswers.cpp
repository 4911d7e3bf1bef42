#include "secondary/feedback/FeedbackAnswers.h"

#include "foundation/common_framework/YbCommonFunc.h"

#include <QVariantMap>

namespace feedback_answers {

namespace {

const QString kEmpty = QStringLiteral("");

// A time of the reply, in seconds since 1970, as the history shows it; "" when absent.
QString replyTime(const QVariantMap& answer, const QString& key)
{
    const QVariant value = answer.value(key);
    if (!value.isValid() || value.isNull())
        return kEmpty;
    const auto seconds = static_cast<std::int32_t>(value.toLongLong());
    return YbCommonFunc::commonFormatDateWithSecondsFrom1970(static_cast<std::uint64_t>(qMax(seconds, 0)));
}

} // namespace

QList<FeedbackDBRec> answeredRecords(const QVariant& reply, std::int64_t wemUid, std::int64_t productId,
                                     const QSet<QString>& asked)
{
    QList<FeedbackDBRec> records;
    const QVariantList answers = reply.toMap().value(QStringLiteral("vecanswer")).toList();
    for (const QVariant& element : answers) {
        const QVariantMap answer = element.toMap();
        if (answer.value(QStringLiteral("flag")).toLongLong() != 1)
            continue;
        FeedbackDBRec record;
        record.wem_uid = wemUid;
        record.prodcutId = productId;
        record.questNo = answer.value(QStringLiteral("questno")).toString();
        if (!asked.contains(record.questNo))
            continue;
        record.answer = answer.value(QStringLiteral("answer")).toString();
        record.askTime = replyTime(answer, QStringLiteral("ask_time"));
        record.answerTime = replyTime(answer, QStringLiteral("answer_time"));
        record.bAnswer = true;
        records.append(std::move(record));
    }
    return records;
}

} // namespace feedback_answers
