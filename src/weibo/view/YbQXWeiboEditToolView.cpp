#include "weibo/view/YbQXWeiboEditToolView.h"

#include "platform/Bundle.h"
#include "platform/UserDefaults.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

#include <cmath>

namespace {

constexpr double kFirstButtonX = 10;
constexpr double kCheckBoxX = 15;
constexpr double kLabelGap = 5;
constexpr double kLabelHeight = 25;
constexpr double kSecondRowWidth = 320;
constexpr double kPreviewOpacity = 0.4;
constexpr double kPreviewSlideSeconds = 0.2;
const QColor kLabelColor(187, 187, 187);

enum EditorState { kNew = 0, kForward = 1, kComment = 2, kReply = 3 };

} // namespace

const YbQXWeiboEditToolView::Metrics YbQXWeiboEditToolView::kTallMetrics{51, 35, 8, 32, 42, 23, 8, QRectF(10, 5, 40, 40), 18};
const YbQXWeiboEditToolView::Metrics YbQXWeiboEditToolView::kSmallMetrics{42, 24, 9, 44, 35, 16, 5, QRectF(10, 3, 35, 35), 28};

const YbQXWeiboEditToolView::Metrics& YbQXWeiboEditToolView::screenMetrics()
{
    if (platform::UserDefaults::standardUserDefaults().boolForKey(kSmallMetricsSetting))
        return kSmallMetrics;
    return UIScreen::mainScreen()->currentModeSize() == QSizeF(640, 1136) ? kTallMetrics : kSmallMetrics;
}

YbQXWeiboEditToolView::YbQXWeiboEditToolView(const QRectF& frame, const QString& nameBeComment)
    : UIView(frame)
    , m_metrics(screenMetrics())
    , m_nameBeComment(nameBeComment)
{
    m_showUploadImageView = new UIImageView(m_metrics.uploadPreviewFrame);
    m_showUploadImageView->setHidden(true);
    addSubview(m_showUploadImageView);
    m_indicatorView = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::White);
    const QSizeF spinner = m_indicatorView->frame().size();
    m_indicatorView->setFrame(QRectF(QPointF((m_metrics.uploadPreviewFrame.width() - spinner.width()) / 2,
                                             (m_metrics.uploadPreviewFrame.height() - spinner.height()) / 2),
                                     spinner));
    m_showUploadImageView->addSubview(m_indicatorView);

    const double step = m_metrics.buttonSize + m_metrics.buttonGap;
    m_cameraButton = addToolButton(kFirstButtonX, QStringLiteral("weiboTakeCamera"), &YbQXWeiboEditToolView::onTakePicture);
    m_pictrueButton = addToolButton(kFirstButtonX + step, QStringLiteral("weiboTakePic"), &YbQXWeiboEditToolView::onPickPicture);
    m_atButton = addToolButton(kFirstButtonX + 2 * step, QStringLiteral("weiboTakeAt"), &YbQXWeiboEditToolView::onShowAtListView);
    m_topicButton = addToolButton(kFirstButtonX + 3 * step, QStringLiteral("weiboTakeTopic"),
                                  &YbQXWeiboEditToolView::onShowTopicListView);
    m_faceButton = addToolButton(kFirstButtonX + 4 * step, QStringLiteral("weiboTakeFace"), &YbQXWeiboEditToolView::onSelectSmiley);
    buildSecondRow();
}

UIButton* YbQXWeiboEditToolView::addToolButton(double x, const QString& imageStem, void (YbQXWeiboEditToolView::*action)())
{
    auto* button = new UIButton(UIButtonType::Custom,
                                QRectF(x, m_metrics.buttonTop, m_metrics.buttonSize, m_metrics.buttonSize));
    button->setBackgroundImage(UIImage::imageNamed(imageStem + QStringLiteral("Normal.png")), UIControlStateFlag::Normal);
    button->setBackgroundImage(UIImage::imageNamed(imageStem + QStringLiteral("Selected.png")), UIControlStateFlag::Highlighted);
    button->addAction(UIControlEvent::TouchUpInside, [this, action](UIControl*, UIEvent*) { (this->*action)(); });
    addSubview(button);
    return button;
}

void YbQXWeiboEditToolView::buildSecondRow()
{
    m_bothAreaView = new UIImageView(QRectF(0, m_metrics.buttonRowHeight, kSecondRowWidth, m_metrics.secondRowHeight));
    m_bothAreaView->setImage(UIImage::imageNamed(QStringLiteral("weiboCreateBothbkg.png")).stretchableImageWithLeftCapWidth(5, 5));
    m_bothAreaView->setUserInteractionEnabled(true);
    addSubview(m_bothAreaView);

    const double checkTop = std::floor((m_metrics.secondRowHeight - m_metrics.checkBoxSize) / 2);
    m_bothButton = new UIButton(UIButtonType::Custom, QRectF(kCheckBoxX, checkTop, m_metrics.checkBoxSize, m_metrics.checkBoxSize));
    m_bothButton->setImage(UIImage::imageNamed(QStringLiteral("optionButton.png")), UIControlStateFlag::Normal);
    m_bothButton->setImage(UIImage::imageNamed(QStringLiteral("optionButton_selected.png")), UIControlStateFlag::Highlighted);
    m_bothButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onChangeBothAction(); });
    m_bothAreaView->addSubview(m_bothButton);

    m_bothDesLabel = new UILabel(QRectF(kCheckBoxX + m_metrics.checkBoxSize + kLabelGap, m_metrics.labelTop, frame().width(), kLabelHeight));
    m_bothDesLabel->setFont(UIFont::systemFontOfSize(14));
    m_bothDesLabel->setTextColor(kLabelColor);
    m_bothDesLabel->setBackgroundColor(Qt::transparent);
    m_bothAreaView->addSubview(m_bothDesLabel);
}

void YbQXWeiboEditToolView::setState(int state)
{
    m_currentState = state;
    switch (state) {
    case kNew:
        m_cameraButton->setHidden(false);
        m_pictrueButton->setHidden(false);
        m_bothAreaView->setHidden(true);
        break;
    case kForward:
    case kComment:
    case kReply: {
        // The mention, topic and smiley buttons keep their places: the row shows the gaps.
        m_cameraButton->setHidden(true);
        m_pictrueButton->setHidden(true);
        m_bothAreaView->setHidden(false);
        const QString text = state == kForward
            ? platform::localizedString(QStringLiteral("YbQXWeiboCreateView_lb_Text_CommentToo")) + m_nameBeComment
            : platform::localizedString(QStringLiteral("YbQXWeiboCreateView_lb_Text_ForwardToMyHome"));
        m_bothDesLabel->setText(text);
        break;
    }
    default:
        return;
    }
    setHeight(computeControlHeight());
}

double YbQXWeiboEditToolView::computeControlHeight() const
{
    return m_currentState == kNew ? m_metrics.buttonRowHeight : m_metrics.buttonRowHeight + m_metrics.secondRowHeight;
}

void YbQXWeiboEditToolView::setHeight(double height)
{
    QRectF shape = frame();
    shape.setHeight(height);
    setFrame(shape);
}

void YbQXWeiboEditToolView::refreshBothButtonState(bool checked)
{
    const QString name = checked ? QStringLiteral("optionButton_selected.png") : QStringLiteral("optionButton.png");
    m_bothButton->setImage(UIImage::imageNamed(name), UIControlStateFlag::Normal);
}

void YbQXWeiboEditToolView::setUploadImageView(const UIImage& image)
{
    m_showUploadImageView->setImage(image);
    m_showUploadImageView->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_showUploadImageView->setClipsToBounds(true);
    m_showUploadImageView->setAlpha(kPreviewOpacity);
    m_indicatorView->startAnimating();
    m_showUploadImageView->setFrame(m_metrics.uploadPreviewFrame);
    m_showUploadImageView->setHidden(false);
    UIView::animate(kPreviewSlideSeconds, [this] {
        double x = m_metrics.uploadPreviewFrame.right() + m_metrics.previewButtonGap;
        for (UIButton* button : {m_cameraButton, m_pictrueButton, m_atButton, m_topicButton, m_faceButton}) {
            QRectF place = button->frame();
            place.moveLeft(x);
            button->setFrame(place);
            x += m_metrics.buttonSize + m_metrics.previewButtonGap;
        }
    });
}

void YbQXWeiboEditToolView::setUploadImageOk()
{
    m_showUploadImageView->setAlpha(1);
    m_indicatorView->stopAnimating();
}

void YbQXWeiboEditToolView::onSelectSmiley()
{
    if (m_delegate)
        m_delegate->onSelectedSmileyView();
}

void YbQXWeiboEditToolView::onTakePicture()
{
    if (m_delegate)
        m_delegate->onCamera();
}

void YbQXWeiboEditToolView::onPickPicture()
{
    if (m_delegate)
        m_delegate->onPicture();
}

void YbQXWeiboEditToolView::onShowAtListView()
{
    if (m_delegate)
        m_delegate->onAtFriends();
}

void YbQXWeiboEditToolView::onShowTopicListView()
{
    if (m_delegate)
        m_delegate->onTopicSelected();
}

void YbQXWeiboEditToolView::onChangeBothAction()
{
    if (m_delegate)
        m_delegate->onChangeBothButton();
}

void YbQXWeiboEditToolView::onTakePhotoOrOpenAlbum()
{
    if (m_delegate)
        m_delegate->onTakePhotoOrOpenAlbum();
}

void YbQXWeiboEditToolView::onOpen3DAlbum()
{
    if (m_delegate)
        m_delegate->on3DPicture();
}
