#include "secondary/feedback/controller/FeedbackViewController.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/NSAttributedString.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"

#include "platform/Format.h"

namespace {

// Where the number starts in "你还可以输入%zd字".
constexpr qsizetype kCounterNumberStart = 6;
constexpr qreal kHistoryTop = 129;

} // namespace

FeedbackViewController::FeedbackViewController(std::int64_t wemUid, bool anonymous, const QString& productName,
                                               std::int64_t productId, const QString& appVersion)
    : m_flow(*this, false)
{
    FeedbackInternalModel& state = m_flow.state();
    state.wemUid = wemUid;
    state.anonymous = anonymous;
    state.productName = productName;
    state.productId = productId;
    state.appVersion = appVersion;
}

FeedbackViewController::~FeedbackViewController()
{
    if (m_tbv4History) {
        m_tbv4History->setDelegate(nullptr);
        m_tbv4History->setDataSource(nullptr);
    }
    if (m_txt4Suggest)
        m_txt4Suggest->setDelegate(nullptr);
}

void FeedbackViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    navigationItem()->setTitle(QStringLiteral("关于产品"));
    navigationItem()->setBackBarButtonItem(std::make_shared<UIBarButtonItem>(QStringLiteral(" "), UIBarButtonItemStyle::Plain));
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
        QStringLiteral("提交"), UIBarButtonItemStyle::Done, [this](UIBarButtonItem*) { onSubmit(); }));

    view()->setBackgroundColor(QColor(241, 239, 239));
    view()->setFrame(gScreenFrame);
    m_clientArea = new UIView(QRectF(QPointF(0, 0), gScreenFrame.size()));
    m_clientArea->setBackgroundColor(Qt::white);
    m_clientArea->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(m_clientArea);
    // This look has one white panel: the input panel is the client area itself.
    m_clientOpPannel = m_clientArea;

    m_btnClearText = new UIButton(UIButtonType::Custom, QRectF(260, 13, 52, 21));
    const UIImage buttonImage = UIImage::imageNamed(QStringLiteral("YbC_top_button.png"));
    m_btnClearText->setBackgroundImage(buttonImage, UIControlStateFlag::Normal);
    m_btnClearText->setBackgroundImage(buttonImage, UIControlStateFlag::Disabled);
    m_btnClearText->setTitle(QStringLiteral("清空"), UIControlStateFlag::Normal);
    m_btnClearText->setTitleColor(Qt::black, UIControlStateFlag::Normal);
    m_btnClearText->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_btnClearText->setEnabled(false);
    m_btnClearText->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { OnClearText(); });
    m_clientArea->addSubview(m_btnClearText);

    m_lbInputLeft = new UILabel(QRectF(12, 14, 200, 20));
    m_lbInputLeft->setBackgroundColor(Qt::transparent);
    m_lbInputLeft->setText(QStringLiteral("你还可以输入140字"));
    m_clientArea->addSubview(m_lbInputLeft);

    m_suggestText = new UIImageView(UIImage::imageNamed(QStringLiteral("YbC_textField_frame_blue.png")));
    m_suggestText->setFrame(QRectF(12, 37, 296, 82));
    m_clientArea->addSubview(m_suggestText);
    m_txt4Suggest = new UITextView(QRectF(13, 38, 294, 79));
    m_txt4Suggest->setBackgroundColor(Qt::transparent);
    m_txt4Suggest->setDelegate(this);
    m_clientArea->addSubview(m_txt4Suggest);

    m_tbv4History = new UITableView(QRectF(12, kHistoryTop, 296, gScreenFrame.height() - kHistoryTop - 64));
    m_tbv4History->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleHeight);
    m_tbv4History->setBackgroundColor(Qt::transparent);
    m_tbv4History->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tbv4History->setDataSource(this);
    m_tbv4History->setDelegate(this);
    m_clientArea->addSubview(m_tbv4History);

    refreshTableView();
    updateFeedbackAnswer();
}

void FeedbackViewController::updateContextInputCount(UITextView* textView)
{
    const QString text = textView->text();
    const qsizetype remaining = FeedbackPageFlow::remainingCount(text);
    NSAttributedString counter(platform::format("你还可以输入%zd字", qlonglong(remaining)));
    if (remaining <= 0)
        counter.addForegroundColor(Qt::red, NSRange{kCounterNumberStart, counter.length() - kCounterNumberStart - 1});
    m_lbInputLeft->setAttributedText(counter);
    m_btnClearText->setEnabled(remaining <= 0 || !text.isEmpty());
}

bool FeedbackViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const
{
    return orientation == UIInterfaceOrientationPortrait;
}

void FeedbackViewController::touchesBegan(const QList<UITouch*>& touches, UIEvent* event)
{
    endPageEditing();
    UIViewController::touchesBegan(touches, event);
}

void FeedbackViewController::reloadHistoryTable()
{
    m_tbv4History->reloadData();
}

void FeedbackViewController::endPageEditing()
{
    view()->endEditing(true);
}

int FeedbackViewController::numberOfRowsInSection(UITableView*, int)
{
    return m_flow.historyRowCount();
}

UITableViewCell* FeedbackViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return m_flow.historyCell(tableView, indexPath, QString());
}

qreal FeedbackViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return m_flow.historyRowHeight(tableView, indexPath);
}
