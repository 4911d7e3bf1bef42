#pragma once

#include "secondary/feedback/FeedbackItem.h"

#include <QRectF>
#include <QString>

class UIImageView;
class UITableViewCell;
class UIView;

// One history row of the feedback pages: the question with its caption and ask time, then the
// answer (or the no-reply text) with its caption and, once answered, its time; an optional
// one-point line above and, on the last row only, below. The frames come from one layout that
// both the row's height and its cell use.
namespace feedback_history_row {

inline const QString kReuseIdentifier = QStringLiteral("Cell");

enum Tag { QuestionCaption = 1, QuestionText, AskTime, AnswerCaption, AnswerText, AnswerTime, BottomLine };

struct Layout {
    QRectF questionCaption;
    QRectF question;
    QRectF askTime;
    QRectF answerCaption;
    QRectF answer;
    QRectF answerTime; // empty while unanswered
    QRectF bottomLine;
    qreal height = 0;
};

// The texts the row shows.
QString questionText(const FeedbackItem& item);
QString answerText(const FeedbackItem& item);

Layout layoutRow(const FeedbackItem& item, qreal tableWidth);

// A new cell with the row's labels; `separatorImage` (empty: none) draws the lines.
UITableViewCell* makeCell(const QString& separatorImage, qreal tableWidth);
// Shows the item in the cell and answers the row's height.
qreal fillCell(UITableViewCell* cell, const FeedbackItem& item, bool isLastRow, qreal tableWidth);

// An image view of the named image, stretched from the caps, added to `parent`.
UIImageView* customImageView(UIView* parent, const QString& imageName, int leftCap, int topCap, bool hidden,
                             const QRectF& frame);

} // namespace feedback_history_row
