#include "richtext/input/SmileyFaceContentView.h"

#include "richtext/input/UIReviewSmileyView.h"
#include "richtext/input/detail/InputResources.h"

#include "richtext/ImageManager.h"
#include "ui_framework/image/UIImage_MethodExt.h"

#include "platform/DispatchQueue.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UIScreen.h"

#include <QPointer>

#include <algorithm>

using namespace std::chrono_literals;
using richtext_input::detail::emojiFont;
using richtext_input::detail::inputImage;

namespace {

constexpr double kLongPressSeconds = 0.3;
constexpr auto kReturnRepeat = 150ms;
constexpr qreal kBubbleSize = 80;

// The image of a smiley redrawn within a limit, or as it is when it fits.
UIImage limitedSmileyImage(qint64 smileyId, qreal maxWidth, qreal maxHeight)
{
    const AnimatedImage smiley = ImageManager::instance().smileyForId(smileyId);
    if (smiley.isNull())
        return {};
    UIImage image(smiley.firstFrame(), smiley.firstFrame().devicePixelRatio());
    if (image.size().width() > maxWidth || image.size().height() > maxHeight)
        image = image.scaledToSize(QSizeF(std::min(image.size().width(), maxWidth), std::min(image.size().height(), maxHeight)));
    return image;
}

} // namespace

SmileyFaceContentView::SmileyFaceContentView(const QRectF& frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
}

SmileyFaceContentView::~SmileyFaceContentView()
{
    stopTimerForLongGesReturnBtn();
    UIReviewSmileyView::instance().releaseView();
}

int SmileyFaceContentView::calculateSmileyContentNumber() const
{
    const qint64 count = smileyDataArray.size();
    if (fromSmileyFaceIndex + contentCount < count)
        return contentCount;
    return static_cast<int>(std::max<qint64>(0, count - fromSmileyFaceIndex));
}

void SmileyFaceContentView::createSmileyButtons()
{
    if (cols <= 0 || rows <= 0)
        return;
    const qreal cellWidth = (bounds().width() - 20) / cols;
    const qreal cellHeight = (bounds().height() - 10) / rows;
    const int items = calculateSmileyContentNumber();
    for (int k = 0; k < items; ++k) {
        const qsizetype index = fromSmileyFaceIndex + k;
        const QVariant item = smileyDataArray.at(index);
        UIButton* button = nullptr;
        switch (iSmileyType) {
        case ImageManager::RecentPage: {
            const QVariantMap entry = item.toMap();
            const int type = entry.value(ImageManager::kSmileyTypeKey).toInt();
            if (type == ImageManager::CatSticker || type == ImageManager::CosSticker)
                button = createSmileyBtnWithBtnImgId(entry.value(ImageManager::kSmileyIdKey).toLongLong(), 60, 60);
            else if (type == ImageManager::Emoji)
                button = createEmojiSmileyBtnWithTitle(entry.value(ImageManager::kEmojiKey).toString());
            else if (type == ImageManager::SystemSmiley)
                button = createSmileyBtnWithBtnImgId(entry.value(ImageManager::kSmileyIdKey).toLongLong(), 24, 24);
            if (button)
                button->setTag(static_cast<int>(index));
            break;
        }
        case ImageManager::SystemSmiley:
            button = createSmileyBtnWithBtnImgId(item.toLongLong(), 24, 24);
            break;
        case ImageManager::Emoji:
            button = createEmojiSmileyBtnWithTitle(item.toString());
            button->setTag(static_cast<int>(index) + kSmileyTagBase);
            break;
        default:
            button = createSmileyBtnWithBtnImgId(item.toLongLong(), 60, 60);
            break;
        }
        if (!button)
            continue;
        const int row = k / cols;
        const int column = k % cols;
        button->setFrame(QRectF(10 + column * cellWidth, 10 + row * cellHeight, cellWidth, cellHeight));
        QPointer<UIButton> guard(button);
        button->addAction(UIControlEvent::TouchUpInside, [this, guard](UIControl*, UIEvent*) {
            if (guard)
                onBtnClick(guard);
        });
        if (bNeedReviewView)
            addLongPress(button, false);
        addSubview(button);
    }
    if (iSmileyType == ImageManager::SystemSmiley || iSmileyType == ImageManager::Emoji) {
        UIButton* key = createReturnButton();
        key->setFrame(QRectF(10 + (cols - 1) * cellWidth, 10 + (rows - 1) * cellHeight, cellWidth, cellHeight));
        addSubview(key);
    }
}

UIButton* SmileyFaceContentView::createSmileyBtnWithBtnImgId(qint64 smileyId, qreal maxWidth, qreal maxHeight)
{
    auto* button = new UIButton(UIButtonType::Custom);
    button->setTag(static_cast<int>(smileyId) + kSmileyTagBase);
    const UIImage image = limitedSmileyImage(smileyId, maxWidth, maxHeight);
    if (!image.isNull())
        button->setImage(image, UIControlStateFlag::Normal);
    return button;
}

UIButton* SmileyFaceContentView::createEmojiSmileyBtnWithTitle(const QString& emoji)
{
    auto* button = new UIButton(UIButtonType::Custom);
    button->titleLabel()->setFont(emojiFont(26));
    button->setTitle(emoji, UIControlStateFlag::Normal);
    return button;
}

UIButton* SmileyFaceContentView::createReturnButton()
{
    auto* button = new UIButton(UIButtonType::Custom);
    UIImage normal = inputImage(QStringLiteral("smiley_return.png"));
    UIImage pressed = inputImage(QStringLiteral("smiley_return_pressed.png"));
    if (normal.size().width() > 27 || normal.size().height() > 21) {
        normal = reSizeImage(normal, QSizeF(27, 21));
        if (!pressed.isNull())
            pressed = reSizeImage(pressed, QSizeF(27, 21));
    }
    button->setImage(normal, UIControlStateFlag::Normal);
    button->setImage(pressed, UIControlStateFlag::Highlighted);
    button->setTag(kReturnButtonTag);
    QPointer<UIButton> guard(button);
    button->addAction(UIControlEvent::TouchUpInside, [this, guard](UIControl*, UIEvent*) {
        if (guard)
            onBtnClick(guard);
    });
    addLongPress(button, true);
    m_returnButton = button;
    return button;
}

void SmileyFaceContentView::addLongPress(UIButton* button, bool returnKey)
{
    auto* press = new UILongPressGestureRecognizer([this, returnKey](UIGestureRecognizer* gesture) {
        if (returnKey)
            handleLongGestureForRecturnBtn(gesture);
        else
            handleLongGesture(gesture);
    });
    press->setMinimumPressDuration(kLongPressSeconds);
    // The finger may wander while it holds a smiley for its preview or the delete key.
    press->setAllowableMovement(100000);
    button->addGestureRecognizer(press);
}

void SmileyFaceContentView::onBtnClick(UIButton* button)
{
    if (!delegate || !button)
        return;
    if (iSmileyType != ImageManager::RecentPage) {
        delegate->smileyDidSelected(button, iSmileyType);
        return;
    }
    const int index = button->tag();
    if (index < 0 || index >= smileyDataArray.size())
        return;
    const QVariantMap entry = smileyDataArray.at(index).toMap();
    button->setTag(entry.value(ImageManager::kSmileyIdKey).toInt() + kSmileyTagBase);
    QPointer<UIButton> guard(button);
    delegate->smileyDidSelected(button, entry.value(ImageManager::kSmileyTypeKey).toInt());
    if (guard)
        guard->setTag(index);
}

// --- The delete key held down ---

void SmileyFaceContentView::handleLongGestureForRecturnBtn(UIGestureRecognizer* gesture)
{
    auto* key = dynamic_cast<UIButton*>(gesture->view());
    switch (gesture->state()) {
    case UIGestureRecognizerState::Began:
        if (delegate && key)
            delegate->smileyDidSelected(key, iSmileyType);
        startTimerForLongGesReturnBtn(key);
        break;
    case UIGestureRecognizerState::Changed: {
        const QPointF at = gesture->locationInView(key);
        if (at.x() < -5 || at.x() > 50 || at.y() < -5 || at.y() > 50)
            stopTimerForLongGesReturnBtn();
        else
            startTimerForLongGesReturnBtn(key);
        break;
    }
    default:
        stopTimerForLongGesReturnBtn();
        break;
    }
}

void SmileyFaceContentView::startTimerForLongGesReturnBtn(UIButton*)
{
    if (m_timerForLongGesReturnBtn.isActive())
        return;
    QPointer<SmileyFaceContentView> guard(this);
    m_timerForLongGesReturnBtn.start(platform::DispatchQueue::main(), kReturnRepeat, true, [guard] {
        if (guard)
            guard->returnSmileyForTimer();
    });
}

void SmileyFaceContentView::stopTimerForLongGesReturnBtn()
{
    m_timerForLongGesReturnBtn.stop();
}

void SmileyFaceContentView::returnSmileyForTimer()
{
    if (delegate && m_returnButton)
        delegate->smileyDidSelected(m_returnButton, iSmileyType);
}

// --- Preview and drag-out ---

int SmileyFaceContentView::previewTypeOfPage() const
{
    switch (iSmileyType) {
    case ImageManager::SystemSmiley:
        return UIReviewSmileyView::AnimatedImage;
    case ImageManager::Emoji:
        return UIReviewSmileyView::EmojiPreview;
    case ImageManager::CatSticker:
    case ImageManager::CosSticker:
        return UIReviewSmileyView::ExtendedPreview;
    default:
        return -1;
    }
}

void SmileyFaceContentView::handleLongGesture(UIGestureRecognizer* gesture)
{
    auto* button = dynamic_cast<UIButton*>(gesture->view());
    const int previewType = previewTypeOfPage();
    UIReviewSmileyView& review = UIReviewSmileyView::instance();
    UIImageView* bubble = review.getReviewSmileyView(previewType);
    const QPointF finger = gesture->locationInView(nullptr);
    switch (gesture->state()) {
    case UIGestureRecognizerState::Began:
        bAlwayStop = true;
        if (iSmileyType == ImageManager::SystemSmiley && button && bubble) {
            const int smileyId = button->tag() - kSmileyTagBase;
            // Ids below 1000 are the animated set; 1000 to 9999 still pictures.
            const AnimatedImage smiley = ImageManager::instance().smileyForId(smileyId);
            auto* view = dynamic_cast<UIImageView*>(review.getSmileyImageView(UIReviewSmileyView::AnimatedImage));
            if (view && smileyId >= 0 && smileyId <= 9999 && !smiley.isNull()) {
                QList<UIImage> frames;
                for (const QImage& frame : smiley.frames())
                    frames << UIImage(frame, frame.devicePixelRatio());
                double seconds = 0;
                for (int ms : smiley.frameDurations())
                    seconds += ms / 1000.0;
                view->setImage(frames.first());
                view->setAnimationImages(frames.size() > 1 ? frames : QList<UIImage>{});
                view->setAnimationDuration(seconds);
                view->startAnimating();
            }
            bubble->setHidden(false);
            if (UIView* window = bubble->superview())
                window->bringSubviewToFront(bubble);
        }
        if (bubble)
            bubble->setFrame(QRectF(finger.x() - kBubbleSize / 2, finger.y() - 90, kBubbleSize, kBubbleSize));
        break;
    case UIGestureRecognizerState::Changed:
        handlePanGesture(gesture, previewType);
        break;
    case UIGestureRecognizerState::Ended:
    case UIGestureRecognizerState::Cancelled:
    case UIGestureRecognizerState::Failed: {
        if (bubble) {
            bubble->setHidden(true);
            if (review.floatImageView())
                review.floatImageView()->stopAnimating();
        }
        if (gesture->state() == UIGestureRecognizerState::Failed || !bNeedReviewView || !delegate || !button
            || button->tag() < kSmileyTagBase)
            break;
        const int index = button->tag() - kSmileyTagBase;
        QString string;
        if (iSmileyType == ImageManager::Emoji)
            string = button->titleForState(UIControlStateFlag::Normal);
        else if (iSmileyType == ImageManager::SystemSmiley)
            string = ImageManager::instance().smileyNameForId(index);
        const QVariantMap message{{SMILEY_INDEX_KEY, index},
                                  {SMILEY_STRING_KEY, string},
                                  {SMILEY_ALWAYSTOP_KEY, bAlwayStop},
                                  {SMILEY_NEEDSEND_KEY, true},
                                  {SMILEY_TYPE_KEY, iSmileyType}};
        delegate->reviewSmileyViewDidDismiss(gesture, message);
        break;
    }
    default:
        break;
    }
}

void SmileyFaceContentView::handlePanGesture(UIGestureRecognizer* gesture, int previewType)
{
    bAlwayStop = false;
    UIImageView* bubble = UIReviewSmileyView::instance().getReviewSmileyView(previewType);
    if (!bubble)
        return;
    const QPointF finger = gesture->locationInView(nullptr);
    const qreal right = UIScreen::mainScreen()->bounds().right() - kBubbleSize;
    const qreal x = std::clamp(finger.x() - kBubbleSize / 2, 0.0, right);
    const qreal y = std::max(finger.y() - 90, 20.0);
    bubble->setFrame(QRectF(x, y, kBubbleSize, kBubbleSize));
}
