// Fuzzes the feedback server's answers and the data-bundle promotion's checks: the answers of
// the questions asked (all of the reply's numbers but every third) and the promotion's
// judgement and application replies. Only the numbers asked get answers, each one
// marked answered; a judgement is yes only for a count of 1.
#include "JsonReply.h"

#include "secondary/core/UnicomFlowBagNetRequest.h"
#include "secondary/feedback/FeedbackAnswers.h"

using fuzz::check;

namespace {

constexpr std::int64_t kWemUid = 90001;
constexpr std::int64_t kProduct = 7;

// The question numbers of the reply, each asked but every third one.
QSet<QString> askedOf(const QVariant& reply)
{
    QSet<QString> asked;
    const QVariantList answers = reply.toMap().value(QStringLiteral("vecanswer")).toList();
    for (qsizetype i = 0; i < answers.size(); ++i) {
        if (i % 3 != 2)
            asked.insert(answers.at(i).toMap().value(QStringLiteral("questno")).toString());
    }
    return asked;
}

void readAnswers(const QVariant& reply)
{
    const QSet<QString> asked = askedOf(reply);
    for (const FeedbackDBRec& record : feedback_answers::answeredRecords(reply, kWemUid, kProduct, asked)) {
        check(asked.contains(record.questNo) && record.bAnswer);
        check(record.wem_uid == kWemUid && record.prodcutId == kProduct);
    }
    check(feedback_answers::answeredRecords(reply, kWemUid, kProduct, {}).isEmpty());
}

void readPromotion(const QVariant& reply)
{
    const bool yes = UnicomFlowBagNetRequest::judgesYes(reply);
    check(!yes || reply.toMap().value(QStringLiteral("count")).toLongLong() == 1);
    const std::optional<QString> refusal = UnicomFlowBagNetRequest::applyRefusal(reply.toMap());
    check(refusal || reply.toMap().value(QStringLiteral("code")).toLongLong() == 200);
}


} // namespace

const fuzz::ReplySetUp fuzz::kReplySetUp = fuzz::ReplySetUp::Plain;

const std::vector<fuzz::ReplyDecoder>& fuzz::replyDecoders()
{
    static const std::vector<ReplyDecoder> table = {readAnswers, readPromotion};
    return table;
}
