#include "secondary/feedback/controller/detail/FeedbackPageFlow.h"

#include "secondary/feedback/FeedbackInterfaceInstance.h"
#include "secondary/feedback/controller/detail/FeedbackHistoryRow.h"

#include "ui_framework/alert/SimpleAlertController.h"
#include "ui_framework/controller/UnsentTexts.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "uikit/UITableView.h"
#include "uikit/UITextView.h"

#include "platform/Bundle.h"

namespace {

QString feedbackText(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

FeedbackPageFlow::FeedbackPageFlow(FeedbackPage& page, bool toastOnFailedSubmit)
    : m_page(page), m_toastOnFailedSubmit(toastOnFailedSubmit)
{
}

FeedbackPageFlow::~FeedbackPageFlow()
{
    if (m_submitOperation)
        m_submitOperation->cancel();
    if (m_answerOperation)
        m_answerOperation->cancel();
    finishWaiting();
}

void FeedbackPageFlow::finishWaiting()
{
    if (m_waiting)
        FeedbackInterfaceInstance::hideWaiting();
    m_waiting = false;
}

void FeedbackPageFlow::submit()
{
    m_page.endPageEditing();
    UITextView* box = m_page.suggestionTextView();
    const QString text = box->text().trimmed();
    box->setText(text);
    if (text.isEmpty()) {
        m_page.updateContextInputCount();
        NotifyHUD::presentHintNotify(feedbackText("YbVwCtrlUserFeedback_alert_Msg_InputSuggestion"));
        return;
    }
    if (text.size() > kMaxSuggestionLength) {
        NotifyHUD::presentHintNotify(feedbackText("YbVwCtrlUserFeedback_alert_Msg_WordsOverTheLimit"));
        return;
    }
    const auto feedback = FeedbackInterfaceInstance::singleton();
    if (!feedback)
        return;
    if (m_submitOperation)
        m_submitOperation->cancel();
    FeedbackInterfaceInstance::showWaiting(feedbackText("YbVwCtrlUserFeedback_alert_Msg_SubmittingFeedback"));
    m_waiting = true;
    std::weak_ptr<FeedbackPageFlow*> alive = m_alive;
    m_submitOperation = feedback->netReqSubmitNewFeedbackWithWemUID(
        m_state.wemUid, m_state.anonymous, m_state.productName, m_state.productId, m_state.appVersion, text,
        [alive](const auto&, const QString& message, bool success, const auto&) {
            const auto self = alive.lock();
            if (!self)
                return;
            FeedbackPageFlow& flow = **self;
            flow.m_submitOperation.reset();
            flow.finishWaiting();
            if (!success) {
                // The typed text stays in the box for another try.
                if (flow.m_toastOnFailedSubmit)
                    NotifyHUD::presentErrorNotify(message);
                return;
            }
            flow.m_page.suggestionTextView()->setText(QString());
            flow.m_page.updateContextInputCount();
            NotifyHUD::presentCorrectNotify(feedbackText("YbVwCtrlUserFeedback_alert_Msg_SubmitSuccess"));
            flow.refreshTableView();
        });
}

void FeedbackPageFlow::clearText()
{
    if (m_page.suggestionTextView()->text().isEmpty())
        return;
    std::weak_ptr<FeedbackPageFlow*> alive = m_alive;
    SimpleAlertController::create()->openUserYesOrNoChoiceAlert(
        QStringLiteral("提示"), feedbackText("YbVwCtrlUserFeedback_alert_Msg_SureDeleteAllWords"), NSTextAlignment::Center,
        QStringLiteral("确定"), QStringLiteral("取消"), QVariant(),
        [alive](const QVariant&) {
            if (const auto self = alive.lock()) {
                (*self)->m_page.suggestionTextView()->setText(QString());
                (*self)->m_page.updateContextInputCount();
            }
        },
        nullptr);
}

void FeedbackPageFlow::keepUnsentText() const
{
    unsent_texts::keep(unsentTextKey(), m_page.suggestionTextView()->text());
}

void FeedbackPageFlow::showUnsentText()
{
    if (const QString unsent = unsent_texts::take(unsentTextKey()); !unsent.isEmpty()) {
        m_page.suggestionTextView()->setText(unsent);
        m_page.updateContextInputCount();
    }
}

QString FeedbackPageFlow::unsentTextKey() const
{
    return QStringLiteral("feedback/%1/%2").arg(m_state.wemUid).arg(m_state.productId);
}

void FeedbackPageFlow::refreshTableView()
{
    m_state.arr4HisFeedback.clear();
    if (const auto feedback = FeedbackInterfaceInstance::singleton())
        m_state.arr4HisFeedback = feedback->getFeedbackHistoryWithWemUid(m_state.wemUid, m_state.productId);
    m_page.reloadHistoryTable();
}

void FeedbackPageFlow::updateFeedbackAnswer()
{
    m_page.endPageEditing();
    const auto feedback = FeedbackInterfaceInstance::singleton();
    if (!feedback || feedback->countUnanswerFeedbackWithWemUID(m_state.wemUid, m_state.productId) <= 0)
        return;
    if (m_answerOperation)
        m_answerOperation->cancel();
    FeedbackInterfaceInstance::showWaiting(feedbackText("YbVwCtrlUserFeedback_alert_Msg_GetReplyMsg"));
    m_waiting = true;
    std::weak_ptr<FeedbackPageFlow*> alive = m_alive;
    m_answerOperation = feedback->netReqUpdateOfFeedbackAnswerWithWemUID(
        m_state.wemUid, m_state.productId, [alive](const auto&, const QString& message, bool success, const auto&) {
            const auto self = alive.lock();
            if (!self)
                return;
            FeedbackPageFlow& flow = **self;
            flow.m_answerOperation.reset();
            if (success)
                flow.refreshTableView();
            flow.finishWaiting();
            if (!success)
                NotifyHUD::presentErrorNotify(message);
        });
}

UITableViewCell* FeedbackPageFlow::historyCell(UITableView* tableView, const NSIndexPath& indexPath,
                                               const QString& separatorImage) const
{
    namespace row = feedback_history_row;
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(row::kReuseIdentifier);
    if (!cell)
        cell = row::makeCell(separatorImage, tableView->bounds().width());
    const auto& history = m_state.arr4HisFeedback;
    row::fillCell(cell, history.at(indexPath.row()), indexPath.row() + 1 == history.size(), tableView->bounds().width());
    return cell;
}

qreal FeedbackPageFlow::historyRowHeight(UITableView* tableView, const NSIndexPath& indexPath) const
{
    return feedback_history_row::layoutRow(m_state.arr4HisFeedback.at(indexPath.row()), tableView->bounds().width()).height;
}
