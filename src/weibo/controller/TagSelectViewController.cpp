#include "weibo/controller/TagSelectViewController.h"

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/model/WeiboEditorText.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/image/UIImage_MethodExt.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextInputMode.h"

namespace {

// The characters a topic may not hold: they would end the topic's markup or start another.
const QString kSpecialCharacters = QStringLiteral("\\$/[]{}()@;<>-#【】（）｛｝；");
constexpr double kRowFontSize = 18;
constexpr double kFieldFontSize = 14;

QString text(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

// A topic as the text writes it.
QString topicMarkup(const QString& topic)
{
    return platform::format(u"#%@#", topic);
}

// Views take colours only: the pattern's own colour stands for the tiled pattern.
QColor backgroundPattern()
{
    const UIImage pattern = imageFileNamed(QStringLiteral("common_bkg.png"));
    return pattern.image().isNull() ? QColor(236, 236, 236) : pattern.image().pixelColor(0, 0);
}

} // namespace

TagSelectViewController::TagSelectViewController()
{
    const QPointer<TagSelectViewController> guard(this);
    m_tagObservation = platform::NotificationCenter::defaultCenter().addObserver(
        kTagChangedNotification, [guard](const platform::Notification& notification) {
            if (guard)
                guard->handleTagChanged(notification);
        });
}

TagSelectViewController::~TagSelectViewController()
{
    if (m_topicsTable) {
        m_topicsTable->setDataSource(nullptr);
        m_topicsTable->setDelegate(nullptr);
    }
    if (m_newTopicTextField)
        m_newTopicTextField->setDelegate(nullptr);
}

void TagSelectViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    createTitleView();
}

void TagSelectViewController::createTitleView()
{
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(text("YbQXWbTagSelectVwCtrl_lb_Title"));
}

void TagSelectViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    getTopics();
    view()->setBackgroundColor(backgroundPattern());
    createAddTopicView();
    const QRectF bounds = view()->bounds();
    const double tableTop = gNavigationHeaderHeight + kAddBarHeight;
    m_topicsTable = new UITableView(QRectF(0, tableTop, bounds.width(), bounds.height() - tableTop),
                                    UITableViewStyle::Plain);
    m_topicsTable->setBackgroundColor(backgroundPattern());
    m_topicsTable->setDataSource(this);
    m_topicsTable->setDelegate(this);
    view()->addSubview(m_topicsTable);
    createCoverView();
}

void TagSelectViewController::createAddTopicView()
{
    auto* bar = new UIView(QRectF(0, gNavigationHeaderHeight, gScreenFrame.width(), kAddBarHeight));
    view()->addSubview(bar);
    auto* background = new UIImageView(UIImage::imageNamed(QStringLiteral("chat_searchrect_bkg_2.png")));
    background->setFrame(bar->bounds());
    background->setUserInteractionEnabled(true);
    bar->addSubview(background);
    auto* inputFrame = new UIImageView(
        UIImage::imageNamed(QStringLiteral("chat_searchrect.png")).stretchableImageWithLeftCapWidth(6, 15));
    inputFrame->setFrame(QRectF(12, 7, 240, 30));
    bar->addSubview(inputFrame);

    m_newTopicTextField = new UITextField(QRectF(20, 14, 225, 16));
    m_newTopicTextField->setFont(UIFont::systemFontOfSize(kFieldFontSize));
    m_newTopicTextField->setPlaceholder(text("YbQXWbTagSelectVwCtrl_tfd_Placeholder_NewWbTag"));
    m_newTopicTextField->setDelegate(this);
    bar->addSubview(m_newTopicTextField);

    const QRectF field = m_newTopicTextField->frame();
    m_addButton = new UIButton(UIButtonType::Custom, QRectF(field.x() + field.width() + 18, 8, 46, 28));
    m_addButton->setBackgroundImage(
        UIImage::imageNamed(QStringLiteral("topnav_btn_normal.png")).stretchableImageWithLeftCapWidth(21, 15),
        UIControlStateFlag::Normal);
    m_addButton->setBackgroundImage(
        UIImage::imageNamed(QStringLiteral("topnav_btn_select.png")).stretchableImageWithLeftCapWidth(21, 15),
        UIControlStateFlag::Highlighted);
    m_addButton->setTitle(text("YbQXWbTagSelectVwCtrl_btn_Title_AddWbTag"), UIControlStateFlag::Normal);
    m_addButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { confirmBtnAction(); });
    bar->addSubview(m_addButton);
}

void TagSelectViewController::createCoverView()
{
    m_coverView = new UIView(QRectF(QPointF(0, 0), m_topicsTable->frame().size()));
    m_coverView->setBackgroundColor(Qt::transparent);
    auto* tap = new UITapGestureRecognizer([this](UIGestureRecognizer*) { handleSingleFingerEvent(); });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    m_coverView->addGestureRecognizer(tap);
    m_coverView->setHidden(true);
    m_topicsTable->addSubview(m_coverView);
}

void TagSelectViewController::viewWillDisappear(bool animated)
{
    ZqBaseViewController::viewWillDisappear(animated);
    if (isBeingDismissed() || isMovingFromParentViewController())
        saveTopics();
}

void TagSelectViewController::leftHeaderButtonClick(UIButton*)
{
    backBtnAction();
}

void TagSelectViewController::getTopics()
{
    m_topicsArray = WeiboInterfaceInstance::getRecentlyUsedWeiobTag();
}

void TagSelectViewController::saveTopics()
{
    WeiboInterfaceInstance::updateRecentlyUsedWeiobTag(m_topicsArray);
}

void TagSelectViewController::backBtnAction()
{
    saveTopics();
    zq_popViewControllerAnimated(this, true);
}

std::optional<std::pair<QString, uint>> TagSelectViewController::refusalOf(const QString& topic) const
{
    if (YbCommonFunc::stringIsNullOrEmpty(topic))
        return std::pair{text("YbQXWbTagSelectVwCtrl_hub_Msg_InputWbTag"), 0u};
    if (std::any_of(topic.cbegin(), topic.cend(), [](QChar c) { return kSpecialCharacters.contains(c); }))
        return std::pair{text("YbQXWbTagSelectVwCtrl_hub_Msg_ContainSpecailCharater"), kToastWidth};
    if (weibo_editor_text::weightedLengthOfContent(topic) > kMaxTagLength)
        return std::pair{QStringLiteral("话题字数不可以超过40个汉字长度"), kToastWidth};
    if (m_topicsArray.contains(topic))
        return std::pair{text("YbQXWbTagSelectVwCtrl_hub_Msg_WbTagAlreadyHad"), kToastWidth};
    return std::nullopt;
}

void TagSelectViewController::confirmBtnAction()
{
    const QString topic = YbCommonFunc::trimAroundNSString(m_newTopicTextField->text());
    m_newTopicTextField->setText(topic);
    if (const auto refusal = refusalOf(topic)) {
        if (refusal->second == 0)
            NotifyHUD::presentErrorNotify(refusal->first);
        else
            NotifyHUD::presentErrorNotify(refusal->first, refusal->second);
        return;
    }
    m_topicsArray.prepend(topic);
    m_topicsTable->insertRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, 0)}, UITableViewRowAnimation::Fade);
    handleSingleFingerEvent();
    m_newTopicTextField->setText(QString());
}

void TagSelectViewController::handleSingleFingerEvent()
{
    view()->endEditing(true);
    m_coverView->setHidden(true);
}

void TagSelectViewController::handleTagChanged(const platform::Notification& notification)
{
    const QString* topic = std::any_cast<QString>(&notification.object);
    if (!topic)
        return;
    if (!m_topicsArray.removeOne(*topic))
        m_topicsArray.prepend(*topic);
    if (m_topicsTable)
        m_topicsTable->reloadData();
}

void TagSelectViewController::textFieldDidBeginEditing(UITextField*)
{
    m_coverView->setHidden(false);
}

bool TagSelectViewController::shouldChangeCharactersInRange(UITextField*, NSRange, const QString&)
{
    // The keyboard in use decides, not the characters: a field here has no input mode of its own.
    const QString language = UITextInputMode::currentPrimaryLanguage();
    LOG_DEBUG("%@", language);
    if (language == QStringLiteral("emoji")) {
        NotifyHUD::presentErrorNotify(text("YbQXWbTagSelectVwCtrl_hub_Msg_ContainEmoji"), kToastWidth);
        return false;
    }
    return true;
}

QString TagSelectViewController::topicAt(const NSIndexPath& indexPath) const
{
    if (indexPath.section() != 0 || indexPath.row() < 0 || indexPath.row() >= m_topicsArray.size())
        return QString();
    return m_topicsArray.at(indexPath.row());
}

int TagSelectViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_topicsArray.size());
}

qreal TagSelectViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kRowHeight;
}

UITableViewCell* TagSelectViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kCellIdentifier);
        cell->setAccessoryType(UITableViewCellAccessoryType::None);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Qt::transparent);
        cell->textLabel()->setFont(UIFont::systemFontOfSize(kRowFontSize));
    }
    cell->textLabel()->setText(topicMarkup(topicAt(indexPath)));
    return cell;
}

void TagSelectViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const QString topic = topicAt(indexPath);
    if (topic.isEmpty())
        return;
    if (m_delegate) {
        m_delegate->didSelectTheWeiboTag(topicMarkup(topic));
        m_topicsArray.removeAt(indexPath.row());
        m_topicsArray.prepend(topic);
    }
    backBtnAction();
}

bool TagSelectViewController::canEditRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return true;
}

void TagSelectViewController::commitEditingStyle(UITableView* tableView, UITableViewCellEditingStyle style,
                                                 const NSIndexPath& indexPath)
{
    if (style != UITableViewCellEditingStyle::Delete || topicAt(indexPath).isNull())
        return;
    m_topicsArray.removeAt(indexPath.row());
    tableView->deleteRowsAtIndexPaths({indexPath}, UITableViewRowAnimation::Fade);
}

QString TagSelectViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return text("YbQXWeiboDetailViewController_alert_Btn_Delete");
}
