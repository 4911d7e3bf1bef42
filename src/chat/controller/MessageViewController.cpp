#include "chat/controller/MessageViewController.h"

#include "backpack/core/ImagesFalling.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

namespace {

MessageViewController::BirthdayRangeJudge& birthdayJudge()
{
    static MessageViewController::BirthdayRangeJudge judge;
    return judge;
}

const QString kTimeCellIdentifier = QStringLiteral("chattimecell");
const QString kDefaultCellIdentifier = QStringLiteral("DefaultCell");

// The user default naming the voice output, and its value for the loudspeaker.
const QString kAudioPlayerModelKey = QStringLiteral("AudioPlayerModel");
const QString kPlaybackCategory = QStringLiteral("AVAudioSessionCategoryPlayback");

constexpr quint32 kMicroblogNoticeSubType = 11;

} // namespace

void MessageViewController::setBirthdayRangeJudge(BirthdayRangeJudge judge)
{
    birthdayJudge() = std::move(judge);
}

MessageViewController::MessageViewController()
{
    // Screens of other modules find an open chat in the navigation stack by this name.
    setObjectName(QStringLiteral("MessageViewController"));
}

MessageViewController::~MessageViewController()
{
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
    // The chain goes before the views it may still refer to.
    m_imDecoratorController.reset();
    m_cellHandler.reset();
}

void MessageViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    m_arrChatMsg.clear();

    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupLeftButtonWithDefaultImage();
    header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("topnav_homepage.png")), UIImage());
    UIView* headerView = header->headerView();

    m_lblLV = new UILabel(QRectF(220, gStatusBarOffset, 55, gNavigationHeaderHeight));
    m_lblLV->setTextColor(Qt::black);
    m_lblLV->setFont(UIFont::systemFontOfSize(12));
    m_lblLV->setNumberOfLines(0);
    m_lblLV->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    m_lblLV->setBackgroundColor(Qt::transparent);
    headerView->addSubview(m_lblLV);

    m_iconBirthday = new UIImageView(UIImage::imageNamed(QStringLiteral("birthdayIcon.png")));
    m_iconBirthday->setFrame(QRectF());
    headerView->addSubview(m_iconBirthday);

    m_iconAudioTelReceiver = new UIImageView(UIImage::imageNamed(QStringLiteral("chat_sound_telreceiver_top.png")));
    m_iconAudioTelReceiver->setFrame(QRectF());
    const QVariant output = platform::UserDefaults::standardUserDefaults().objectForKey(kAudioPlayerModelKey);
    m_iconAudioTelReceiver->setHidden(!output.isValid() || output.toString() == kPlaybackCategory);
    headerView->addSubview(m_iconAudioTelReceiver);

    const QRectF bounds = view()->bounds();
    m_tableView = new UITableView(
        QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight), UITableViewStyle::Plain);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    view()->addSubview(m_tableView);

    m_audioPlayerModelView = new AudioPlayerModelView(QRectF(0, gNavigationHeaderHeight, bounds.width(), 40));
    m_audioPlayerModelView->setHidden(true);
    view()->addSubview(m_audioPlayerModelView);

    if (m_imDecoratorController)
        m_imDecoratorController->viewDidLoad();
    view()->bringSubviewToFront(headerView);
}

void MessageViewController::viewWillAppear(bool animated)
{
    ZqBaseViewController::viewWillAppear(animated);
    if (m_imDecoratorController)
        m_imDecoratorController->viewWillAppear(animated);
}

void MessageViewController::viewDidAppear(bool animated)
{
    ZqBaseViewController::viewDidAppear(animated);
    if (m_imDecoratorController)
        m_imDecoratorController->viewDidAppear(animated);
}

void MessageViewController::viewWillDisappear(bool animated)
{
    ZqBaseViewController::viewWillDisappear(animated);
    if (m_imDecoratorController)
        m_imDecoratorController->viewWillDisappear(animated);
    if ((isBeingDismissed() || isMovingFromParentViewController()) && m_cellHandler)
        m_cellHandler->clearState();
}

void MessageViewController::viewDidDisappear(bool animated)
{
    ZqBaseViewController::viewDidDisappear(animated);
    if (m_imDecoratorController)
        m_imDecoratorController->viewDidDisappear(animated);
}

void MessageViewController::didMoveToParentViewController(UIViewController* parent)
{
    ZqBaseViewController::didMoveToParentViewController(parent);
    if (!parent && m_imDecoratorController)
        m_imDecoratorController->removeFromParentViewController();
}

void MessageViewController::rightHeaderButtonClick(UIButton*)
{
    if (m_imDecoratorController)
        m_imDecoratorController->rightHeaderButtonClick();
}

void MessageViewController::scrollViewWillBeginDragging(UIScrollView* s)
{
    if (m_imDecoratorController)
        m_imDecoratorController->scrollViewWillBeginDragging(s);
}

void MessageViewController::scrollViewDidScroll(UIScrollView* s)
{
    if (m_imDecoratorController)
        m_imDecoratorController->scrollViewDidScroll(s);
}

void MessageViewController::scrollViewDidEndDecelerating(UIScrollView* s)
{
    if (m_imDecoratorController)
        m_imDecoratorController->scrollViewDidEndDecelerating(s);
}

void MessageViewController::scrollViewDidEndDragging(UIScrollView* s, bool willDecelerate)
{
    if (m_imDecoratorController)
        m_imDecoratorController->scrollViewDidEndDragging(s, willDecelerate);
}

void MessageViewController::scrollViewDidScrollToTop(UIScrollView* s)
{
    if (m_imDecoratorController)
        m_imDecoratorController->scrollViewDidScrollToTop(s);
}

int MessageViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_arrChatMsg.size());
}

qreal MessageViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (indexPath.row() < 0 || indexPath.row() >= m_arrChatMsg.size())
        return 0;
    const MsgDisplayItem& row = m_arrChatMsg.at(indexPath.row());
    if (std::holds_alternative<QString>(row))
        return kTimeRowHeight;
    const MsgBasePtr& message = std::get<MsgBasePtr>(row);
    if (!message)
        return 0;
    double height = m_cellHandler ? m_cellHandler->cellHeightForMessage(message) : 0;
    if (m_contentType != 0 && message->judgeMerge <= 1 && message->subType != kMicroblogNoticeSubType)
        height += kSenderNameHeight;
    return height;
}

UITableViewCell* MessageViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const MsgDisplayItem* row =
        indexPath.row() >= 0 && indexPath.row() < m_arrChatMsg.size() ? &m_arrChatMsg.at(indexPath.row()) : nullptr;
    if (row && std::holds_alternative<QString>(*row)) {
        UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kTimeCellIdentifier);
        if (!cell) {
            cell = new UITableViewCell(UITableViewCellStyle::Default, kTimeCellIdentifier);
            cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
            cell->textLabel()->setTextAlignment(NSTextAlignment::Center);
            cell->textLabel()->setFont(UIFont::systemFontOfSize(12));
            cell->textLabel()->setTextColor(QColor(156, 157, 157));
            cell->setBackgroundColor(Qt::transparent);
        }
        cell->textLabel()->setText(std::get<QString>(*row));
        return cell;
    }
    if (row && m_cellHandler) {
        if (UITableViewCell* cell = m_cellHandler->cellRowForMessage(std::get<MsgBasePtr>(*row), tableView))
            return cell;
    }
    LOG_ERROR("返回默认的cell%@", row && std::holds_alternative<MsgBasePtr>(*row) && std::get<MsgBasePtr>(*row)
                                       ? std::get<MsgBasePtr>(*row)->text
                                       : QString());
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kDefaultCellIdentifier);
    return cell ? cell : new UITableViewCell(UITableViewCellStyle::Default, kDefaultCellIdentifier);
}

void MessageViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (m_cellHandler && indexPath.row() >= 0 && indexPath.row() < m_arrChatMsg.size())
        m_cellHandler->didSelectRow(m_arrChatMsg.at(indexPath.row()));
}

QStringList MessageViewController::fallingImageNamesForText(const QString& text)
{
    QString joined = text;
    joined.remove(QLatin1Char(' '));
    if (joined.contains(QStringLiteral("生日快乐")) || joined.contains(QStringLiteral("生日快樂"))
        || joined.contains(QStringLiteral("happybirthday"), Qt::CaseInsensitive)) {
        return {QStringLiteral("falling_blue.png"),  QStringLiteral("falling_cake.png"),
                QStringLiteral("falling_candy.png"), QStringLiteral("falling_gift.png"),
                QStringLiteral("falling_green.png"), QStringLiteral("falling_red.png"),
                QStringLiteral("falling_yellow.png")};
    }
    if (joined.contains(QStringLiteral("鲜花")) || joined.contains(QStringLiteral("鮮花"))
        || joined.contains(QStringLiteral("送花")) || joined.contains(QStringLiteral("flower"), Qt::CaseInsensitive)) {
        return {QStringLiteral("falling_flower1.png"), QStringLiteral("falling_flower2.png"),
                QStringLiteral("falling_flower3.png")};
    }
    return {};
}

ImagesFalling* MessageViewController::imagesFalling()
{
    if (!m_imagesFalling) {
        m_imagesFalling = std::make_unique<ImagesFalling>();
        m_imagesFalling->setSuperView(view());
    }
    return m_imagesFalling.get();
}

void MessageViewController::ifCakeFallWithMsgStr(const QString& text)
{
    const QStringList names = fallingImageNamesForText(text);
    if (names.isEmpty())
        return;
    ImagesFalling* falling = imagesFalling();
    falling->setImageNames(names);
    falling->startFalling();
}

void MessageViewController::setTitleUserBirthday(const QString& birthday)
{
    if (!m_iconBirthday)
        return;
    const bool inRange = birthdayJudge() && birthdayJudge()(birthday);
    m_iconBirthday->setHidden(!inRange);
    layoutBirthdayIcon();
}

void MessageViewController::layoutBirthdayIcon()
{
    ZqCommonNavigationHeader* header = navigationHeader();
    const QRectF frame = header->headerView()->frame();
    const double H = frame.height();
    const double W = frame.width();
    UIButton* right = header->rightButton();
    const double R = right && right->alpha() >= 1.0 ? 48 : 0;
    const QString title = header->centerTitleLabel() ? header->centerTitleLabel()->text() : QString();
    const double T = NSStringSizeWithFont(title, UIFont::systemFontOfSize(20), QSizeF(1000, H)).width();
    const double A = W - 37 - 6 - 6 - 4 - R;
    const double M = std::min(A, T);
    double L = W / 2 - M / 2;
    if (A < T && R == 0)
        L += 24;
    m_iconBirthday->setFrame(QRectF(std::max(L, 54.0) - 16, gStatusBarOffset + 11, 15, 20));
}

void MessageViewController::updateMutlpoint(qint32 loginKind, quint64 statusType)
{
    if (!m_lblLV)
        return;
    QString text;
    if (statusType != 0) {
        switch (loginKind) {
        case 1: text = QStringLiteral("PC"); break;
        case 2: text = QStringLiteral("Mobile"); break;
        case 3: text = QStringLiteral("PC\nMobile"); break;
        default: break;
        }
    } else {
        text = platform::localizedString(QStringLiteral("SingleHeaderView_lb_Text_StatusOffline"));
    }
    m_lblLV->setText(text);
    if (text.isEmpty())
        return;
    const QSizeF size = NSStringSizeWithFont(text, UIFont::systemFontOfSize(12), QSizeF(55, 44));
    UIButton* right = navigationHeader()->rightButton();
    const double rightX = right ? right->frame().x() : navigationHeader()->headerView()->frame().width();
    m_lblLV->setFrame(QRectF(rightX - size.width() - 6, gStatusBarOffset, size.width(), 44));
}
