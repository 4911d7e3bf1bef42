#pragma once

#include "weibo/model/YbQXEntpWeiboV2Reply.h"
#include "weibo/model/YbQXEntpWeiboV2Topic.h"

#include "foundation/event/NotificationObservers.h"
#include "ui_framework/controller/UserModuleViewController.h"

#include "uikit/UITableView.h"
#include "uikit/UITextView.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <utility>

class UIButton;

// The report form: what is reported (a microblog, a comment or an account) in the section
// header, five reasons as rows with the first chosen, an optional free text and "提交" in the
// footer. Each tap on "提交" sends one report; success says "举报成功" and closes the screen, a
// failure shows its text and keeps the form. Make it with create() and one of the three kinds'
// set-ups before its view loads. Main thread.
class ReportViewController : public UserModuleViewController,
                             private UITableViewDataSource,
                             private UITableViewDelegate,
                             private UITextViewDelegate {
public:
    enum ReportType : qint64 { Topic = 0, Comment = 1, Account = 2 };
    // A reason's code and the text that is sent.
    using Reason = std::pair<int, QString>;

    static const QString kPlaceholder;
    static const QString kCellIdentifier;

    // A report of a microblog (kind 0) or of a comment (kind 1).
    static ReportViewController* initWithWeiboTopic(const YbQXEntpWeiboV2TopicPtr& topic);
    static ReportViewController* initWithCommentTopic(const YbQXEntpWeiboV2ReplyPtr& comment);
    // A report of an account (kind 2).
    static ReportViewController* initWithUserName(const QString& name, quint64 userid);

    ~ReportViewController() override;

    void initData() override;
    void viewDidLoad() override;

    qint64 reportType() const { return m_reportType; }
    void setReportType(qint64 type) { m_reportType = type; }
    qint64 selIndex() const { return m_selIndex; }
    // The kind's reasons in the order of the rows, "其他" last; built when the view loads.
    const QList<Reason>& dicOption() const { return m_dicOption; }
    const YbQXEntpWeiboV2TopicPtr& topic() const { return m_topic; }
    void setTopic(const YbQXEntpWeiboV2TopicPtr& topic) { m_topic = topic; }
    const YbQXEntpWeiboV2ReplyPtr& reply() const { return m_reply; }
    void setReply(const YbQXEntpWeiboV2ReplyPtr& reply) { m_reply = reply; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    quint64 userid() const { return m_userid; }
    void setUserid(quint64 userid) { m_userid = userid; }
    UITableView* tableView() const { return m_tableView; }
    // The free-text field while the form's footer shows; none otherwise.
    UITextView* txtMessage() const { return m_txtMessage; }
    UIButton* submitButton() const { return m_submitButton; }

    // The reasons of a kind: the account's for kind 2, the microblog-and-comment ones otherwise.
    static QList<Reason> reasonsOfType(qint64 type);
    // The HTML of the header's title and, for kinds 0 and 1, of its quote box; the reported
    // party's name and text are escaped, so neither can carry markup.
    QString titleHTML() const;
    QString quoteHTML() const;

    // Sends the chosen reason and the free text (none while the placeholder shows).
    void sendReportMessage();
    void keyboardWillChangeFrame(const platform::Notification& notification);
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;

private:
    ReportViewController() = default;
    friend class ZqBaseViewController;

    int numberOfRowsInSection(UITableView*, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override { return 30; }
    qreal heightForHeaderInSection(UITableView*, int section) override;
    qreal heightForFooterInSection(UITableView*, int) override { return 150; }
    UIView* viewForHeaderInSection(UITableView* tableView, int section) override;
    UIView* viewForFooterInSection(UITableView* tableView, int section) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void textViewDidBeginEditing(UITextView* textView) override;
    void textViewDidEndEditing(UITextView* textView) override;
    void textViewDidChange(UITextView* textView) override;

    // The reported party as the link text "<a>@name(id)</a>", the name escaped.
    QString linkText() const;
    // The text the quote box quotes: the topic's or the comment's.
    QString reportedContent() const;
    bool showsQuote() const { return m_reportType != Account; }

    qint64 m_reportType = Topic;
    UITableView* m_tableView = nullptr; // owned by the view
    qint64 m_selIndex = 0;
    QList<Reason> m_dicOption;
    YbQXEntpWeiboV2TopicPtr m_topic;
    YbQXEntpWeiboV2ReplyPtr m_reply;
    QString m_name;
    quint64 m_userid = 0;
    // The footer (and so the field) belongs to the table, which may make it again: the text typed
    // so far outlives it, so a new footer shows it.
    QPointer<UITextView> m_txtMessage;
    QPointer<UIButton> m_submitButton;
    QString m_typedMessage;
    NotificationObservers m_observers;
};
