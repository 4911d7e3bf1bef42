#include "devserver/core/detail/FeedbackModel.h"

namespace devserver::detail {

namespace {

const QString kStandardAnswer = QStringLiteral("感谢您的反馈，我们已经收到，会尽快改进。");

} // namespace

bool FeedbackModel::ask(FeedbackQuestion question)
{
    const QString questno = question.questno;
    return m_questions.emplace(questno, std::move(question)).second;
}

const FeedbackQuestion* FeedbackModel::find(const QString& questno) const
{
    const auto found = m_questions.find(questno);
    return found == m_questions.end() ? nullptr : &found->second;
}

bool FeedbackModel::answer(const QString& questno, const QString& text, qint64 nowMs)
{
    const auto found = m_questions.find(questno);
    if (found == m_questions.end())
        return false;
    FeedbackQuestion& question = found->second;
    question.answered = true;
    question.answer = text.isEmpty() ? kStandardAnswer : text;
    question.answerMs = nowMs;
    question.dueMs.reset();
    return true;
}

void FeedbackModel::settle(qint64 nowMs)
{
    for (auto& [questno, question] : m_questions) {
        if (!question.answered && question.dueMs && *question.dueMs <= nowMs)
            answer(questno, {}, *question.dueMs);
    }
}

} // namespace devserver::detail
