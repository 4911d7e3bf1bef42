#include "secondary/feedback/controller/YbVwCtrlUserFeedback.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/PropertyList.h"

namespace {

const QColor kPageBackground(241, 239, 239);

// The page's resource property list; none when the bundle has none or it does not read.
std::optional<QVariantMap> readPageResources()
{
    const QString path =
        platform::Bundle::mainBundle().pathForResource(QStringLiteral("YbVwCtrlUserFeedback.res"), QStringLiteral("plist"));
    if (path.isEmpty())
        return std::nullopt;
    const auto root = platform::PropertyList::readFile(path);
    if (!root || root.value().typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return root.value().toMap();
}

UIImage stretchable(const QString& name)
{
    return UIImage::imageNamed(name).stretchableImageWithLeftCapWidth(10, 10);
}

} // namespace

YbVwCtrlUserFeedback::YbVwCtrlUserFeedback(std::int64_t wemUid, bool anonymous, const QString& productName,
                                           std::int64_t productId, const QString& appVersion)
    : m_flow(*this, true)
{
    YbVwCtrlUserFeedbackInternal& state = m_flow.state();
    state.wemUid = wemUid;
    state.anonymous = anonymous;
    state.productName = productName;
    state.productId = productId;
    state.appVersion = appVersion;
}

YbVwCtrlUserFeedback::~YbVwCtrlUserFeedback()
{
    if (m_tbv4History) {
        m_tbv4History->setDelegate(nullptr);
        m_tbv4History->setDataSource(nullptr);
    }
    if (m_txt4Suggest)
        m_txt4Suggest->setDelegate(nullptr);
}

QString YbVwCtrlUserFeedback::resourceImage(const QString& key) const
{
    const auto& resources = m_flow.state().dictRes;
    return resources ? resources->value(key).toString() : QString();
}

void YbVwCtrlUserFeedback::initContentView()
{
    ZqBaseViewController::initContentView();
    const qreal width = view()->bounds().width();
    const qreal header = gNavigationHeaderHeight;

    // The page's own bar with its back and send buttons gives way to the framework's header,
    // whose buttons do the same; it shows only when the resource list gives it a picture.
    m_topBar = new UIImageView(QRectF(0, 0, width, header));
    m_topBar->setUserInteractionEnabled(true);
    m_topBar->setHidden(true);
    view()->addSubview(m_topBar);
    m_btnBack = new UIButton(UIButtonType::Custom, QRectF(5, header - 39, 50, 34));
    m_topBar->addSubview(m_btnBack);
    m_btnSend = new UIButton(UIButtonType::Custom, QRectF(width - 55, header - 39, 50, 34));
    m_topBar->addSubview(m_btnSend);

    m_clientArea = new UIImageView(QRectF(0, header, width, view()->bounds().height() - header));
    m_clientArea->setUserInteractionEnabled(true);
    m_clientArea->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(m_clientArea);

    m_clientOpPannel = new UIImageView(QRectF(0, 0, width, kInputPanelHeight));
    m_clientOpPannel->setUserInteractionEnabled(true);
    m_clientArea->addSubview(m_clientOpPannel);
    m_lbInputLeft = new UILabel(QRectF(12, 10, 200, 20));
    m_lbInputLeft->setBackgroundColor(Qt::transparent);
    m_lbInputLeft->setFont(UIFont::systemFontOfSize(14));
    m_clientOpPannel->addSubview(m_lbInputLeft);
    m_btnClearText = new UIButton(UIButtonType::Custom, QRectF(width - 60, 8, 48, 24));
    m_btnClearText->setTitle(QStringLiteral("清空"), UIControlStateFlag::Normal);
    m_btnClearText->setTitleColor(Qt::black, UIControlStateFlag::Normal);
    m_btnClearText->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_clientOpPannel->addSubview(m_btnClearText);
    m_suggestText = new UIImageView(QRectF(12, 36, width - 24, 82));
    m_clientOpPannel->addSubview(m_suggestText);
    m_txt4Suggest = new UITextView(QRectF(13, 37, width - 26, 80));
    m_txt4Suggest->setBackgroundColor(Qt::transparent);
    m_txt4Suggest->setFont(UIFont::systemFontOfSize(15));
    m_txt4Suggest->setDelegate(this);
    m_clientOpPannel->addSubview(m_txt4Suggest);

    m_tbv4History = new UITableView(QRectF(12, kInputPanelHeight, width - 24, m_clientArea->bounds().height() - kInputPanelHeight));
    m_tbv4History->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleHeight);
    m_tbv4History->setBackgroundColor(Qt::transparent);
    m_tbv4History->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tbv4History->setDataSource(this);
    m_tbv4History->setDelegate(this);
    m_clientArea->addSubview(m_tbv4History);
}

void YbVwCtrlUserFeedback::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("YbQXVwCtrlSettingView_cell_title_FeedBack")));
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("weibosend.png")),
                                                         UIImage::imageNamed(QStringLiteral("weibosend_click.png")));
}

void YbVwCtrlUserFeedback::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    if (UINavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    YbVwCtrlUserFeedbackInternal& state = m_flow.state();
    state.dictRes = readPageResources();

    m_btnBack->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onBack(); });
    if (const QString back = resourceImage(QStringLiteral("backBtnBckImgName")); !back.isEmpty())
        m_btnBack->setBackgroundImage(UIImage::imageNamed(back), UIControlStateFlag::Normal);
    m_btnSend->addTarget(this, UIControlEvent::TouchUpInside,
                         [this](UIControl*, UIEvent*) { rightHeaderButtonClick(m_btnSend); });
    m_btnClearText->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { OnClearText(); });
    updateContextInputCount(m_txt4Suggest);
    m_flow.showUnsentText();

    if (const QString send = resourceImage(QStringLiteral("sendBtnBckImgName")); !send.isEmpty())
        m_btnSend->setBackgroundImage(UIImage::imageNamed(send), UIControlStateFlag::Normal);
    if (const QString bar = resourceImage(QStringLiteral("topBarBckImgName")); !bar.isEmpty()) {
        m_topBar->setImage(UIImage::imageNamed(bar));
        m_topBar->setHidden(false);
    }
    if (const QString panel = resourceImage(QStringLiteral("clientAreaOpPannelBckImgName")); !panel.isEmpty())
        m_clientOpPannel->setImage(stretchable(panel));
    if (const QString frame = resourceImage(QStringLiteral("suggestTextBckImgName")); !frame.isEmpty())
        m_suggestText->setImage(stretchable(frame));

    view()->setBackgroundColor(kPageBackground);
    view()->setFrame(gScreenFrame);
    QRectF area = m_clientArea->frame();
    area.setY(gNavigationHeaderHeight);
    area.setHeight(gScreenFrame.height() - gNavigationHeaderHeight);
    m_clientArea->setFrame(area);
    m_clientOpPannel->setImage(stretchable(QStringLiteral("loginInputText_bkg.png")));

    refreshTableView();
    updateFeedbackAnswer();
}

void YbVwCtrlUserFeedback::viewWillDisappear(bool animated)
{
    ZqBaseViewController::viewWillDisappear(animated);
    // However the page is left: its back button, the header's, the back key.
    if (isMovingFromParentViewController())
        m_flow.keepUnsentText();
}

void YbVwCtrlUserFeedback::rightHeaderButtonClick(UIButton*)
{
    m_flow.submit();
}

void YbVwCtrlUserFeedback::OnClearText()
{
    m_flow.clearText();
}

void YbVwCtrlUserFeedback::onBack()
{
    zq_popViewControllerAnimated(this, true);
}

void YbVwCtrlUserFeedback::updateContextInputCount(UITextView* textView)
{
    const QString text = textView->text();
    const qsizetype remaining = FeedbackPageFlow::remainingCount(text);
    m_lbInputLeft->setText(platform::format("%zd", qlonglong(remaining)));
    m_lbInputLeft->setTextColor(remaining < 1 ? Qt::red : Qt::black);
    m_btnClearText->setHidden(text.isEmpty());
}

bool YbVwCtrlUserFeedback::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const
{
    return orientation == UIInterfaceOrientationPortrait;
}

void YbVwCtrlUserFeedback::touchesBegan(const QList<UITouch*>& touches, UIEvent* event)
{
    endPageEditing();
    ZqBaseViewController::touchesBegan(touches, event);
}

void YbVwCtrlUserFeedback::reloadHistoryTable()
{
    m_tbv4History->reloadData();
}

void YbVwCtrlUserFeedback::endPageEditing()
{
    view()->endEditing(true);
}

int YbVwCtrlUserFeedback::numberOfRowsInSection(UITableView*, int)
{
    return m_flow.historyRowCount();
}

UITableViewCell* YbVwCtrlUserFeedback::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return m_flow.historyCell(tableView, indexPath, resourceImage(QStringLiteral("separateFBRecLine")));
}

qreal YbVwCtrlUserFeedback::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return m_flow.historyRowHeight(tableView, indexPath);
}
