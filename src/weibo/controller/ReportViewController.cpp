#include "weibo/controller/ReportViewController.h"

#include "weibo/net/WeiboNet.h"

#include "richtext/html/LDTextView.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Format.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIWindow.h"

using namespace Qt::StringLiterals;

const QString ReportViewController::kPlaceholder = QStringLiteral("补充信息");
const QString ReportViewController::kCellIdentifier = QStringLiteral("Cell");

namespace {

const QString kOptionImage = QStringLiteral("optionButton.png");
const QString kOptionSelectedImage = QStringLiteral("optionButton_selected.png");
const QColor kPlaceholderColor = Qt::gray;
constexpr double kHeaderViewHeight = 100;

// HTML at the form's look: 16 points, black, links RGB 4, 114, 192, laid out for `width` on one
// line or wrapped.
enum class Lines { One, Wrapped };
std::unique_ptr<LDTextFrame> formTextFrame(const QString& html, qreal width, Lines lines = Lines::One)
{
    auto frame = std::make_unique<LDTextFrame>(html);
    frame->singleLine = lines == Lines::One;
    frame->isShortLink = true;
    frame->setFontSize(16);
    frame->textColor = Qt::black;
    frame->linkColor = QColor(4, 114, 192);
    frame->setWidth(width);
    return frame;
}

// The quote box under the title: its text wraps inside the box, 10 points in from each side,
// with 15 above and below, and the box grows with it from its one-line height of 65.
constexpr qreal kQuoteBoxTop = 55;
constexpr qreal kQuoteBoxMinimumHeight = 65;
constexpr qreal kQuoteInset = 10;
constexpr qreal kQuoteTextTop = 15;

// The reported text laid out for a box that wide.
std::unique_ptr<LDTextFrame> quoteTextFrame(const QString& html, qreal boxWidth)
{
    return formTextFrame(html, boxWidth - 2 * kQuoteInset, Lines::Wrapped);
}

qreal quoteBoxHeight(const LDTextFrame& text)
{
    return std::max(kQuoteBoxMinimumHeight, text.height() + 2 * kQuoteTextTop);
}

} // namespace

ReportViewController* ReportViewController::initWithWeiboTopic(const YbQXEntpWeiboV2TopicPtr& topic)
{
    auto* screen = create<ReportViewController>();
    screen->setReportType(Topic);
    screen->setTopic(topic);
    return screen;
}

ReportViewController* ReportViewController::initWithCommentTopic(const YbQXEntpWeiboV2ReplyPtr& comment)
{
    auto* screen = create<ReportViewController>();
    screen->setReportType(Comment);
    screen->setReply(comment);
    return screen;
}

ReportViewController* ReportViewController::initWithUserName(const QString& name, quint64 userid)
{
    auto* screen = create<ReportViewController>();
    screen->setReportType(Account);
    screen->setName(name);
    screen->setUserid(userid);
    return screen;
}

ReportViewController::~ReportViewController()
{
    m_observers.removeAllObservers();
    if (m_txtMessage)
        m_txtMessage->setDelegate(nullptr);
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
}

void ReportViewController::initData()
{
    UserModuleViewController::initData();
    m_observers.addObserverExt(UIKeyboardWillChangeFrameNotification,
                               [this](const platform::Notification& note) { keyboardWillChangeFrame(note); });
}

void ReportViewController::viewDidLoad()
{
    UserModuleViewController::viewDidLoad();
    navigationHeader()->setupTitle(u"举报"_s);
    view()->setBackgroundColor(Qt::white);

    const QRectF bounds = view()->bounds();
    m_tableView = new UITableView(
        QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight),
        UITableViewStyle::Grouped);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    // Under the navigation header, which stays the topmost subview.
    view()->insertSubview(m_tableView, 0);

    m_dicOption = reasonsOfType(m_reportType);
    m_selIndex = 0;
}

QList<ReportViewController::Reason> ReportViewController::reasonsOfType(qint64 type)
{
    if (type == Account)
        return {{21, u"帐号非本人"_s}, {22, u"发布淫秽色情"_s}, {23, u"人身攻击"_s}, {24, u"发布虚假内容／敏感信息"_s}, {20, u"其他"_s}};
    return {{31, u"垃圾广告"_s}, {32, u"淫秽色情"_s}, {33, u"人身攻击"_s}, {34, u"虚假内容／敏感信息"_s}, {30, u"其他"_s}};
}

QString ReportViewController::linkText() const
{
    QString nickname;
    qint64 uid = 0;
    switch (m_reportType) {
    case Account:
        nickname = m_name;
        uid = qint64(m_userid);
        break;
    case Comment:
        if (m_reply) {
            nickname = m_reply->user ? m_reply->user->nickname : QString();
            uid = qint64(m_reply->uid);
        }
        break;
    default:
        if (m_topic && m_topic->user) {
            nickname = m_topic->user->nickname;
            uid = qint64(m_topic->user->uid);
        }
        break;
    }
    return platform::format(u"<a>@%@(%lld)</a>", nickname.toHtmlEscaped(), uid);
}

QString ReportViewController::reportedContent() const
{
    if (m_reportType == Comment)
        return m_reply ? m_reply->content : QString();
    return m_topic ? m_topic->content : QString();
}

QString ReportViewController::titleHTML() const
{
    switch (m_reportType) {
    case Account:
        return platform::format(u"举报用户%@:", linkText());
    case Comment:
        return platform::format(u"举报%@的评论:", linkText());
    default:
        return platform::format(u"举报%@的微博:", linkText());
    }
}

QString ReportViewController::quoteHTML() const
{
    if (!showsQuote())
        return {};
    return platform::format(u"%@: %@", linkText(), reportedContent().toHtmlEscaped());
}

int ReportViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_dicOption.size());
}

UITableViewCell* ReportViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = new UITableViewCell(UITableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    const int row = indexPath.row();
    cell->imageView()->setImage(UIImage::imageNamed(row == m_selIndex ? kOptionSelectedImage : kOptionImage));
    cell->textLabel()->setText(row >= 0 && row < m_dicOption.size() ? m_dicOption.at(row).second : QString());
    return cell;
}

void ReportViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.row() == m_selIndex)
        return;
    if (UITableViewCell* chosen = tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(int(m_selIndex), 0)))
        chosen->imageView()->setImage(UIImage::imageNamed(kOptionImage));
    if (UITableViewCell* tapped = tableView->cellForRowAtIndexPath(indexPath))
        tapped->imageView()->setImage(UIImage::imageNamed(kOptionSelectedImage));
    m_selIndex = indexPath.row();
}

qreal ReportViewController::heightForHeaderInSection(UITableView* tableView, int)
{
    if (!showsQuote())
        return 60;
    return kQuoteBoxTop + quoteBoxHeight(*quoteTextFrame(quoteHTML(), tableView->frame().width() - 20));
}

UIView* ReportViewController::viewForHeaderInSection(UITableView* tableView, int)
{
    const qreal width = tableView->frame().width();
    auto* header = new UIView(QRectF(0, 0, width, kHeaderViewHeight));
    header->setBackgroundColor(Qt::white);

    auto* title = new LDTextView(QRectF(10, 20, width - 20, 20));
    title->setTextFrame(formTextFrame(titleHTML(), width - 20));
    header->addSubview(title);

    if (showsQuote()) {
        const qreal boxWidth = width - 20;
        std::unique_ptr<LDTextFrame> frame = quoteTextFrame(quoteHTML(), boxWidth);
        auto* quoteBox = new UIView(QRectF(10, kQuoteBoxTop, boxWidth, quoteBoxHeight(*frame)));
        quoteBox->setBackgroundColor(QColor(249, 246, 242));
        header->setFrame(QRectF(0, 0, width, std::max(kHeaderViewHeight, quoteBox->frame().bottom())));
        auto* quote = new LDTextView(QRectF(kQuoteInset, kQuoteTextTop, frame->width(), frame->height()));
        quote->setTextFrame(std::move(frame));
        quoteBox->addSubview(quote);
        header->addSubview(quoteBox);
    }
    return header;
}

UIView* ReportViewController::viewForFooterInSection(UITableView* tableView, int)
{
    const qreal width = tableView->frame().width();
    auto* footer = new UIView(QRectF(0, 0, width, kHeaderViewHeight));
    footer->setBackgroundColor(Qt::white);

    if (m_txtMessage)
        m_txtMessage->setDelegate(nullptr); // the old footer goes with the table's reload
    auto* field = new UITextView(QRectF(10, 10, width - 20, 80));
    field->layer()->setBorderColor(Qt::gray);
    field->layer()->setBorderWidth(0.5);
    field->layer()->setCornerRadius(5);
    const bool typed = !m_typedMessage.isEmpty() && m_typedMessage != kPlaceholder;
    // The colour first: a text takes the colour set when it is set.
    field->setTextColor(typed ? QColor(Qt::black) : kPlaceholderColor);
    field->setText(typed ? m_typedMessage : kPlaceholder);
    field->setDelegate(this);
    footer->addSubview(field);
    m_txtMessage = field;

    UIButton* submit = UIButton::buttonWithType(UIButtonType::System);
    submit->setFrame(QRectF(10, 100, width - 20, 40));
    submit->setBackgroundImage(UIImage::imageNamed(u"loginButton.png"_s), UIControlStateFlag::Normal);
    submit->setBackgroundImage(UIImage::imageNamed(u"loginButton_clicked.png"_s), UIControlStateFlag::Highlighted);
    submit->setTitle(u"提交"_s, UIControlStateFlag::Normal);
    submit->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    submit->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { sendReportMessage(); });
    footer->addSubview(submit);
    m_submitButton = submit;
    return footer;
}

void ReportViewController::textViewDidBeginEditing(UITextView* textView)
{
    if (textView->text() == kPlaceholder) {
        textView->setTextColor(Qt::black);
        textView->setText(QString());
    }
}

void ReportViewController::textViewDidEndEditing(UITextView* textView)
{
    if (textView->text().isEmpty()) {
        textView->setTextColor(kPlaceholderColor);
        textView->setText(kPlaceholder);
    }
}

void ReportViewController::textViewDidChange(UITextView* textView)
{
    m_typedMessage = textView->text();
}

void ReportViewController::scrollViewWillBeginDragging(UIScrollView* scrollView)
{
    UserModuleViewController::scrollViewWillBeginDragging(scrollView);
    if (isViewLoaded())
        view()->endEditing(true);
}

void ReportViewController::keyboardWillChangeFrame(const platform::Notification& notification)
{
    if (!m_tableView)
        return;
    const double duration = notification.userInfo.value(UIKeyboardAnimationDurationUserInfoKey).toDouble();
    const qreal begin = notification.userInfo.value(UIKeyboardFrameBeginUserInfoKey).toRectF().y();
    const qreal end = notification.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF().y();
    UIView::animate(duration, [table = m_tableView, shift = end - begin] {
        table->setFrame(table->frame().translated(0, shift));
    });
}

void ReportViewController::sendReportMessage()
{
    const QString reason =
        m_selIndex >= 0 && m_selIndex < m_dicOption.size() ? m_dicOption.at(int(m_selIndex)).second : QString();
    QString type = u"topic"_s;
    qint64 id = m_topic ? qint64(m_topic->tid) : 0;
    if (m_reportType == Account) {
        type = u"user"_s;
        id = qint64(m_userid);
    } else if (m_reportType == Comment) {
        type = u"reply"_s;
        id = m_reply ? m_reply->rid : 0;
    }
    const QString typed = m_txtMessage ? m_txtMessage->text() : m_typedMessage;
    const QString content = typed == kPlaceholder ? QString() : typed;

    // Not kept: a report goes out even when the screen closes before the answer, which then
    // only shows its toast.
    const QPointer<ReportViewController> guard(this);
    WeiboNet::netReportWithType(type, id, reason, content,
                                [guard](const WeiboNet::OperationPtr&, const QString& errorText, bool success,
                                        const QVariant&) {
                                    if (success) {
                                        NotifyHUD::presentCorrectNotify(u"举报成功"_s);
                                        if (guard)
                                            guard->onCloseAnimated(true);
                                    } else if (!errorText.isEmpty()) {
                                        NotifyHUD::presentErrorNotify(errorText);
                                    }
                                });
}
