#pragma once

#include <QString>

#include <cstdint>

// One row of the feedback history as the screens show it: the question as typed, when it was
// asked, and the answer with its time (both empty while unanswered). Times are
// "yyyy-MM-dd HH:mm:ss".
struct FeedbackItem {
    QString quest = QStringLiteral("");
    QString askTime = QStringLiteral("");
    QString answer = QStringLiteral("");
    QString answerTime = QStringLiteral("");
    // The row's FLAG is 1.
    bool bAnswer = false;
};

// One row as the store writes it: the history row with the asker's unified-account user id,
// the product id and the question number (a UUID text made on the device).
struct FeedbackDBRec : FeedbackItem {
    std::int64_t wem_uid = 0;
    std::int64_t prodcutId = 0;
    QString questNo = QStringLiteral("");

    // A new question: a fresh number and the current time as its ask time, nothing else set.
    static FeedbackDBRec init4NewFeedback();
};
