#include "richtext/input/SmileyView.h"

#include "richtext/input/detail/InputResources.h"
#include "richtext/input/detail/SmileyPageControl.h"
#include "richtext/input/detail/SmileyPages.h"

#include "richtext/ImageManager.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <cmath>

using richtext_input::detail::inputImage;
using richtext_input::detail::inputText;
using richtext_input::detail::resizedInputImage;
using richtext_input::detail::SmileyPageControl;

namespace {

constexpr qreal kBarHeight = 36;
const QSizeF kTabIcon(30, 30);

} // namespace

SmileyView::SmileyView(const QRectF& frame, bool needShowSmileyReviewView, bool needShowExt)
    : UIView(frame), m_needShowSmileyReviewView(needShowSmileyReviewView), m_needShowExtSmiley(needShowExt)
{
    setBackgroundColor(QColor(241, 239, 239));
    const qreal width = bounds().width();
    const qreal height = bounds().height();

    m_bottomBgImgView = new UIImageView(inputImage(QStringLiteral("smiley_switch_bg.png")));
    m_bottomBgImgView->setFrame(QRectF(0, height - kBarHeight, width, kBarHeight));
    m_bottomBgImgView->setUserInteractionEnabled(true);
    addSubview(m_bottomBgImgView);
    m_selectedImgView = new UIImageView(inputImage(QStringLiteral("smiley_switch_bg_selected.png")));
    m_selectedImgView->setFrame(QRectF());
    m_bottomBgImgView->addSubview(m_selectedImgView);

    m_smileyGroupArray = {
        {QStringLiteral("smiley_recent.png"), QStringLiteral("smiley_recent_selected.png"), ImageManager::RecentPage, {}},
        {QStringLiteral("smiley_sys.png"), QStringLiteral("smiley_sys_selected.png"), ImageManager::SystemSmiley, {}},
        {QStringLiteral("smiley_emoji.png"), QStringLiteral("smiley_emoji_selected.png"), ImageManager::Emoji, {}},
    };
    if (m_needShowExtSmiley)
        m_smileyGroupArray.append({QStringLiteral("smiley_cat.png"), QStringLiteral("smiley_cat_selected.png"),
                                   ImageManager::CatSticker, ImageManager::kCatSet});

    const qreal sendWidth = 128.0 / 3;
    m_sendButton = new UIButton(UIButtonType::Custom, QRectF(width - sendWidth - 6, 4.5, sendWidth, 27));
    m_sendButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_sendButton->setTitle(inputText(QStringLiteral("Common_msg_Send")), UIControlStateFlag::Normal);
    m_sendButton->setBackgroundImage(inputImage(QStringLiteral("chat_blue.png")), UIControlStateFlag::Normal);
    m_sendButton->setBackgroundImage(inputImage(QStringLiteral("chat_blue_highlight.png")), UIControlStateFlag::Highlighted);
    m_sendButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onSendMsg(); });
    m_bottomBgImgView->addSubview(m_sendButton);

    createPageControl();
    layoutSmileyGroupBtn();
}

SmileyView::~SmileyView() = default;

void SmileyView::createPageControl()
{
    m_pageControl = new SmileyPageControl(QRectF(0, bounds().height() - kBarHeight - 30, bounds().width(), 30));
    m_pageControl->setHidesForSinglePage(true);
    m_pageControl->setNumberOfPages(0);
    m_pageControl->setCurrentPageIndicatorTintColor(QColor(0, 0, 255, qRound(0.8 * 255)));
    m_pageControl->setPageIndicatorTintColor(QColor::fromRgbF(0.7F, 0.7F, 0.7F, 1.0F));
    addSubview(m_pageControl);
}

void SmileyView::layoutSmileyGroupBtn()
{
    for (qsizetype i = 0; i < m_smileyGroupArray.size(); ++i) {
        SmileyGroup& group = m_smileyGroupArray[i];
        auto* button = new UIButton(UIButtonType::Custom, QRectF(65.0 * i, 0, 64, kBarHeight));
        button->setTag(static_cast<int>(i));
        button->setImage(resizedInputImage(group.btnImgName, kTabIcon), UIControlStateFlag::Normal);
        button->addAction(UIControlEvent::TouchUpInside, [this, button](UIControl*, UIEvent*) { onTitleClick(button); });
        m_bottomBgImgView->addSubview(button);
        group.button = button;
        auto* divider = new UIImageView(inputImage(QStringLiteral("smiley_switch_divide.png")));
        divider->setFrame(QRectF(button->frame().x() + 64, 0, 1, kBarHeight));
        m_bottomBgImgView->addSubview(divider);
    }
    // The system smileys start selected.
    if (m_smileyGroupArray.size() > 1) {
        SmileyGroup& system = m_smileyGroupArray[1];
        createSmileyPanel(system);
        m_pageControl->setNumberOfPages(calculateSmileyPageCount(system));
        m_pageControl->setCurrentPage(0);
        system.button->setImage(resizedInputImage(system.btnImgSelectedName, kTabIcon), UIControlStateFlag::Normal);
        m_preSelectedBtn = system.button;
        m_selectedImgView->setFrame(system.button->frame());
        m_bottomBgImgView->sendSubviewToBack(m_selectedImgView);
    }
}

SmileyView::SmileyGroup* SmileyView::groupOfButton(const UIButton* button)
{
    for (SmileyGroup& group : m_smileyGroupArray)
        if (group.button == button)
            return &group;
    return nullptr;
}

void SmileyView::onTitleClick(UIButton* button)
{
    if (button == m_preSelectedBtn)
        return;
    SmileyGroup* group = groupOfButton(button);
    if (!group)
        return;
    m_selectedImgView->setFrame(button->frame());
    if (SmileyGroup* previous = groupOfButton(m_preSelectedBtn)) {
        previous->button->setImage(resizedInputImage(previous->btnImgName, kTabIcon), UIControlStateFlag::Normal);
        if (previous->view)
            previous->view->setHidden(true);
    }
    button->setImage(resizedInputImage(group->btnImgSelectedName, kTabIcon), UIControlStateFlag::Normal);
    m_preSelectedBtn = button;

    if (group->smileyGroupType == ImageManager::RecentPage) {
        m_recentSmileyArray = ImageManager::instance().arrRecentSmiley();
        if (!m_needShowExtSmiley) {
            m_recentSmileyArray.removeIf([](const QVariant& entry) {
                const int type = entry.toMap().value(ImageManager::kSmileyTypeKey).toInt();
                return type == ImageManager::CatSticker || type == ImageManager::CosSticker;
            });
        }
        if (group->view) {
            UIScrollView* old = group->view;
            group->view = nullptr;
            old->removeFromSuperview();
            old->deleteLater();
        }
        createSmileyPanel(*group);
    } else if (!group->view) {
        createSmileyPanel(*group);
    } else {
        group->view->setHidden(false);
        group->view->setContentOffset(QPointF(0, 0));
    }
    m_pageControl->setNumberOfPages(calculateSmileyPageCount(*group));
    m_pageControl->setCurrentPage(0);
}

SmileyView::PageSpec SmileyView::pageSpec(const SmileyGroup& group) const
{
    switch (group.smileyGroupType) {
    case ImageManager::RecentPage:
        return {m_recentSmileyArray, 4, 2, 8, false};
    case ImageManager::SystemSmiley:
        return {richtext_input::detail::systemSmileyData(), 7, 3, 20, m_needShowSmileyReviewView};
    case ImageManager::Emoji:
        return {richtext_input::detail::emojiSmileyData(), 7, 3, 20, m_needShowSmileyReviewView};
    default:
        return {richtext_input::detail::extendedSmileyData(group.extSmileType), 4, 2, 8, false};
    }
}

int SmileyView::calculateSmileyPageCount(const SmileyGroup& group) const
{
    const PageSpec spec = pageSpec(group);
    if (group.smileyGroupType == ImageManager::SystemSmiley)
        return 6;
    return richtext_input::detail::smileyPageCount(spec.data.size(), spec.perPage);
}

void SmileyView::createSmileyPanel(SmileyGroup& group)
{
    auto* panel = new UIScrollView(QRectF(0, 0, bounds().width(), bounds().height() - 56));
    panel->setBackgroundColor(Qt::transparent);
    panel->setPagingEnabled(true);
    panel->setShowsHorizontalScrollIndicator(false);
    panel->setShowsVerticalScrollIndicator(false);
    panel->setContentInset(UIEdgeInsets{});
    panel->setScrollsToTop(false);
    panel->setDelegate(this);
    addSubview(panel);
    group.view = panel;
    addSmileyFaceViewToPanel(panel, group);
}

void SmileyView::addSmileyFaceViewToPanel(UIScrollView* panel, SmileyGroup& group)
{
    const PageSpec spec = pageSpec(group);
    const qreal height = panel->bounds().height();
    if (group.smileyGroupType == ImageManager::RecentPage && spec.data.isEmpty()) {
        richtext_input::detail::addRecentSmileyEmptyLabel(panel);
        panel->setContentSize(QSizeF(0, height));
        return;
    }
    const int pages = richtext_input::detail::addSmileyPages(
        panel, {spec.data, spec.cols, spec.rows, spec.perPage, group.smileyGroupType, spec.preview}, this);
    panel->setContentSize(QSizeF(pages * panel->bounds().width(), height));
}

void SmileyView::scrollViewDidEndDecelerating(UIScrollView* panel)
{
    if (panel->bounds().width() > 0)
        m_pageControl->setCurrentPage(static_cast<int>(std::lround(panel->contentOffset().x() / panel->bounds().width())));
}

void SmileyView::onSendMsg()
{
    if (m_delegate)
        m_delegate->smileyViewOnSendMsg();
}

void SmileyView::addRecentSmiley(int smileyId, const QString& emoji, int smileyType)
{
    richtext_input::detail::recordChosenSmiley(smileyId, emoji, smileyType);
}

void SmileyView::smileyDidSelected(UIButton* button, int smileyType)
{
    const auto smiley = richtext_input::detail::tappedSmiley(button);
    if (!smiley) {
        if (m_delegate)
            m_delegate->smileyDidReturn();
        return;
    }
    if (smileyType == ImageManager::RecentPage)
        return;
    addRecentSmiley(smiley->smileyId, smiley->text, smileyType);
    richtext_input::detail::reportChosenSmiley(m_delegate, smileyType, *smiley);
}

void SmileyView::reviewSmileyViewDidDismiss(UIGestureRecognizer* gesture, const QVariantMap& smileyMessage)
{
    // The preview's own kind picks what the delegate is told.
    richtext_input::detail::releasePreviewedSmiley(m_delegate, gesture, gesture->locationInView(this).y(), smileyMessage,
                                                   smileyMessage.value(SMILEY_TYPE_KEY).toInt());
}
