#pragma once

#include <QString>

#include <map>
#include <optional>

namespace devserver::detail {

// One question sent to the feedback server, and its answer once given. Times are milliseconds
// since 1970 (the wire carries seconds).
struct FeedbackQuestion {
    QString questno;
    QString productid;
    QString quest;
    qint64 askMs = 0;
    std::optional<qint64> dueMs; // when it answers itself; none: held for the control
    bool answered = false;
    QString answer;
    qint64 answerMs = 0;
};

// The feedback questions by number. Nothing here reads a request.
//
// Not thread-safe: it lives on the backend's state queue.
class FeedbackModel {
public:
    // Keeps a question; one already kept under its number stays as it was. Answers whether it
    // was new.
    bool ask(FeedbackQuestion question);
    const FeedbackQuestion* find(const QString& questno) const;
    // Answers the question now; false when there is no such question.
    bool answer(const QString& questno, const QString& text, qint64 nowMs);
    // Answers the questions whose time has come.
    void settle(qint64 nowMs);

private:
    std::map<QString, FeedbackQuestion> m_questions;
};

} // namespace devserver::detail
