#include "secondary/feedback/controller/detail/FeedbackHistoryRow.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

namespace feedback_history_row {

namespace {

constexpr qreal kFontSize = 14;
constexpr qreal kCaptionWidth = 70;
constexpr qreal kTextX = 70;
constexpr qreal kTextWidth = 226;
constexpr qreal kTimeX = 155;
constexpr qreal kTimeWidth = 141;
constexpr qreal kTimeHeight = 18;
constexpr qreal kTop = 7;
const QColor kAnswerCaptionColour(168, 84, 0);

QFont rowFont()
{
    return UIFont::systemFontOfSize(kFontSize);
}

QString questionCaption()
{
    return platform::localizedString(QStringLiteral("YbVwCtrlUserFeedback_lb_Suggestion"));
}

QString answerCaption()
{
    return platform::localizedString(QStringLiteral("YbVwCtrlUserFeedback_lb_Reply"));
}

// The height a wrapped text needs in a label of the text width (measured 8 points narrower,
// as the label insets its text).
qreal wrappedHeight(const QString& text)
{
    return NSStringSizeWithFont(text, rowFont(), QSizeF(kTextWidth - 8, -1)).height();
}

qreal captionHeight(const QString& caption)
{
    return NSStringSizeWithFont(caption, rowFont(), QSizeF(kCaptionWidth, -1)).height();
}

UILabel* rowLabel(UIView* parent, int tag, const QRectF& frame, NSTextAlignment alignment)
{
    auto* label = new UILabel(frame);
    label->setTag(tag);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(rowFont());
    label->setTextAlignment(alignment);
    parent->addSubview(label);
    return label;
}

UILabel* wrappingLabel(UIView* parent, int tag, const QRectF& frame)
{
    UILabel* label = rowLabel(parent, tag, frame, NSTextAlignment::Left);
    label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    label->setNumberOfLines(0);
    return label;
}

} // namespace

QString questionText(const FeedbackItem& item)
{
    return platform::format("%@  ", item.quest);
}

QString answerText(const FeedbackItem& item)
{
    return item.answer.isEmpty() ? platform::localizedString(QStringLiteral("YbVwCtrlUserFeedback_alert_Msg_NoReply"))
                                 : platform::format("%@  ", item.answer);
}

Layout layoutRow(const FeedbackItem& item, qreal tableWidth)
{
    Layout layout;
    layout.questionCaption = QRectF(0, kTop, kCaptionWidth, captionHeight(questionCaption()));
    layout.question = QRectF(kTextX, kTop, kTextWidth, wrappedHeight(questionText(item)));
    layout.askTime = QRectF(kTimeX, layout.question.bottom(), kTimeWidth, kTimeHeight);
    layout.answerCaption = QRectF(0, layout.askTime.bottom(), kCaptionWidth, captionHeight(answerCaption()));
    layout.answer = QRectF(kTextX, layout.askTime.bottom(), kTextWidth, wrappedHeight(answerText(item)));
    qreal bottom = layout.answer.bottom();
    if (!item.answer.isEmpty()) {
        layout.answerTime = QRectF(kTimeX, layout.answer.bottom(), kTimeWidth, kTimeHeight);
        bottom = layout.answerTime.bottom();
    }
    layout.bottomLine = QRectF(0, bottom, tableWidth, 1);
    layout.height = bottom + 1;
    return layout;
}

UIImageView* customImageView(UIView* parent, const QString& imageName, int leftCap, int topCap, bool hidden,
                             const QRectF& frame)
{
    auto* imageView = new UIImageView(UIImage::imageNamed(imageName).stretchableImageWithLeftCapWidth(leftCap, topCap));
    imageView->setHidden(hidden);
    imageView->setFrame(frame);
    parent->addSubview(imageView);
    return imageView;
}

UITableViewCell* makeCell(const QString& separatorImage, qreal tableWidth)
{
    auto* cell = new UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier);
    cell->setBackgroundColor(Qt::transparent);
    cell->setFrame(QRectF(0, 0, 320, 115));
    UIView* content = cell->contentView();
    if (!separatorImage.isEmpty())
        customImageView(content, separatorImage, 0, 0, false, QRectF(0, 0, tableWidth, 1));

    UILabel* caption = rowLabel(content, QuestionCaption, QRectF(0, kTop, kCaptionWidth, 0), NSTextAlignment::Right);
    caption->setText(questionCaption());
    wrappingLabel(content, QuestionText, QRectF(kTextX, kTop, kTextWidth, 0));
    UILabel* askTime = rowLabel(content, AskTime, QRectF(kTextX, 0, kTimeWidth, kTimeHeight), NSTextAlignment::Right);
    askTime->setNumberOfLines(1);
    askTime->setTextColor(Qt::gray);
    askTime->setAdjustsFontSizeToFitWidth(true);
    UILabel* replyCaption = rowLabel(content, AnswerCaption, QRectF(0, 0, kCaptionWidth, 0), NSTextAlignment::Right);
    replyCaption->setTextColor(kAnswerCaptionColour);
    replyCaption->setText(answerCaption());
    wrappingLabel(content, AnswerText, QRectF(kTextX, 0, kTextWidth, 0));
    // One line shrinking to fit, as the ask time: a wrapped time would lose its second half.
    UILabel* answerTime = rowLabel(content, AnswerTime, QRectF(kTextX, 0, kTimeWidth, kTimeHeight), NSTextAlignment::Left);
    answerTime->setNumberOfLines(1);
    answerTime->setTextColor(Qt::gray);
    answerTime->setAdjustsFontSizeToFitWidth(true);
    // Every cell may end up as the last row once reused, so each carries the bottom line.
    if (!separatorImage.isEmpty())
        customImageView(content, separatorImage, 0, 0, true, QRectF(0, 0, tableWidth, 1))->setTag(BottomLine);
    return cell;
}

qreal fillCell(UITableViewCell* cell, const FeedbackItem& item, bool isLastRow, qreal tableWidth)
{
    const Layout layout = layoutRow(item, tableWidth);
    auto label = [cell](int tag) { return static_cast<UILabel*>(cell->contentView()->viewWithTag(tag)); };
    label(QuestionCaption)->setFrame(layout.questionCaption);
    UILabel* question = label(QuestionText);
    question->setText(questionText(item));
    question->setFrame(layout.question);
    UILabel* askTime = label(AskTime);
    askTime->setText(platform::format("[%@]", item.askTime));
    askTime->setFrame(layout.askTime);
    label(AnswerCaption)->setFrame(layout.answerCaption);
    UILabel* answer = label(AnswerText);
    answer->setText(answerText(item));
    answer->setTextColor(item.bAnswer ? Qt::black : Qt::gray);
    answer->setFrame(layout.answer);
    UILabel* answerTime = label(AnswerTime);
    answerTime->setHidden(layout.answerTime.isEmpty());
    answerTime->setText(layout.answerTime.isEmpty() ? QString() : platform::format("[%@]", item.answerTime));
    answerTime->setFrame(layout.answerTime);
    if (UIView* line = cell->contentView()->viewWithTag(BottomLine)) {
        line->setHidden(!isLastRow);
        line->setFrame(layout.bottomLine);
    }
    QRectF frame = cell->frame();
    frame.setHeight(layout.height);
    cell->setFrame(frame);
    return layout.height;
}

} // namespace feedback_history_row
