#include "richtext/input/UIReviewSmileyView.h"

#include "richtext/input/detail/InputResources.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

using richtext_input::detail::emojiFont;
using richtext_input::detail::inputImage;

UIReviewSmileyView& UIReviewSmileyView::instance()
{
    static UIReviewSmileyView review;
    return review;
}

UIImageView* UIReviewSmileyView::getReviewSmileyView(int previewType)
{
    if (previewType != AnimatedImage && previewType != EmojiPreview)
        return nullptr;
    if (!m_bgImageView)
        createBgImageView();
    return m_bgImageView;
}

UIView* UIReviewSmileyView::getSmileyImageView(int previewType)
{
    switch (previewType) {
    case AnimatedImage:
        if (!m_bgImageView)
            createBgImageView();
        if (m_emojiButton && !m_emojiButton->isHidden())
            m_emojiButton->setHidden(true);
        m_floatImageView->setHidden(false);
        return m_floatImageView;
    case EmojiPreview:
        if (!m_bgImageView)
            createBgImageView();
        if (m_emojiButton->isHidden())
            m_emojiButton->setHidden(false);
        m_floatImageView->setHidden(true);
        return m_emojiButton;
    default:
        return nullptr;
    }
}

void UIReviewSmileyView::createBgImageView()
{
    const QRectF app = UIScreen::mainScreen()->applicationFrame();
    auto* bubble = new UIImageView(inputImage(QStringLiteral("Sentface_Back.png")));
    bubble->setFrame(QRectF(app.width() - 86, app.top() + app.height() - 136, 80, 80));
    bubble->setUserInteractionEnabled(false);

    auto* floatView = new UIImageView(QRectF(23, 18, 34, 34));
    floatView->layer()->setCornerRadius(5);
    floatView->setClipsToBounds(true);
    bubble->addSubview(floatView);

    auto* emoji = new UIButton(UIButtonType::Custom, QRectF(20, 18, 44, 44));
    emoji->titleLabel()->setFont(emojiFont(35));
    emoji->setBackgroundColor(Qt::transparent);
    bubble->addSubview(emoji);

    bubble->setHidden(true);
    floatView->stopAnimating();
    if (UIWindow* window = UIApplication::sharedApplication()->keyWindow())
        window->addSubview(bubble);
    m_bgImageView = bubble;
    m_floatImageView = floatView;
    m_emojiButton = emoji;
}

void UIReviewSmileyView::releaseView()
{
    if (m_bgImageView) {
        UIImageView* bubble = m_bgImageView;
        bubble->removeFromSuperview();
        delete bubble;
    }
    m_bgImageView = nullptr;
    m_floatImageView = nullptr;
    m_emojiButton = nullptr;
}

bool UIReviewSmileyView::isvViewExist(int previewType) const
{
    if (previewType == AnimatedImage)
        return m_bgImageView != nullptr;
    if (previewType == ExtendedPreview)
        return m_bgBtnImgView != nullptr;
    return true;
}
