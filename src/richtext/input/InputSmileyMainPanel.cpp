#include "richtext/input/InputSmileyMainPanel.h"

#include "richtext/input/detail/InputResources.h"
#include "richtext/input/detail/SmileyPageControl.h"
#include "richtext/input/detail/SmileyPages.h"

#include "richtext/ImageManager.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIImageView.h"

#include <cmath>

using richtext_input::detail::inputImage;
using richtext_input::detail::inputText;
using richtext_input::detail::resizedInputImage;
using richtext_input::detail::SmileyPageControl;

namespace {

constexpr qreal kTabStripHeight = 36;
const QSizeF kBoardTabIcon(30, 30);

} // namespace

// --- A tab ---

InputSmileyNode::~InputSmileyNode()
{
    if (m_smileScrollView && !m_smileScrollView->superview())
        delete m_smileScrollView.data();
}

void InputSmileyNode::initWithScrollRect(const QRectF& scrollRect)
{
    m_scrollRect = scrollRect;
    initSmileyNode();
    initSmileScrollView();
}

void InputSmileyNode::makeButton(const QString& icon, const QString& selectedIcon)
{
    m_smileyNodeButton = new UIButton(UIButtonType::Custom);
    const UIImage selected = resizedInputImage(selectedIcon, kBoardTabIcon);
    const UIImage background = inputImage(QStringLiteral("smiley_switch_bg_selected.png"));
    m_smileyNodeButton->setImage(resizedInputImage(icon, kBoardTabIcon), UIControlStateFlag::Normal);
    for (UIControlStateFlag state : {UIControlStateFlag::Selected, UIControlStateFlag::Highlighted}) {
        m_smileyNodeButton->setImage(selected, state);
        m_smileyNodeButton->setBackgroundImage(background, state);
    }
}

void InputSmileyNode::initSmileScrollView()
{
    auto* scroll = new UIScrollView(m_scrollRect);
    scroll->setBackgroundColor(Qt::transparent);
    scroll->setPagingEnabled(true);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setContentInset(UIEdgeInsets{});
    scroll->setScrollsToTop(false);
    m_smileScrollView = scroll;
    addSmileyFaceViewToPanel(scroll);
}

int InputSmileyNode::calculateSmileyPageCount(qsizetype count, int columns, int rows)
{
    return richtext_input::detail::smileyPageCount(count, columns * rows);
}

void InputSmileyNode::addPages(UIScrollView* scrollView, const QVariantList& data, int columns, int rows, int type,
                               bool preview, bool flatContent)
{
    const int perPage = columns * rows == 21 ? 20 : columns * rows;
    m_pageCount = richtext_input::detail::addSmileyPages(scrollView, {data, columns, rows, perPage, type, preview}, this);
    const QSizeF size = scrollView->bounds().size();
    scrollView->setContentSize(QSizeF(m_pageCount * size.width(), flatContent ? 1 : size.height()));
}

void InputSmileyNode::addRecentSmiley(qint64 smileyId, const QString& emoji, int smileyType)
{
    richtext_input::detail::recordChosenSmiley(smileyId, emoji, smileyType);
}

void InputSmileyNode::smileyDidSelected(UIButton* button, int smileyType)
{
    const auto smiley = richtext_input::detail::tappedSmiley(button);
    if (!smiley) {
        if (m_delegate)
            m_delegate->smileyDidReturn();
        return;
    }
    addRecentSmiley(smiley->smileyId, smiley->text, smileyType);
    richtext_input::detail::reportChosenSmiley(m_delegate, smileyType, *smiley);
}

void InputSmileyNode::reviewSmileyViewDidDismiss(UIGestureRecognizer* gesture, const QVariantMap& smileyMessage)
{
    richtext_input::detail::releasePreviewedSmiley(m_delegate, gesture, gesture->locationInView(m_smileScrollView).y(),
                                                   smileyMessage, pageType());
}

void InputSmileyRecentNode::initSmileyNode()
{
    makeButton(QStringLiteral("smiley_recent.png"), QStringLiteral("smiley_recent_selected.png"));
}

void InputSmileyRecentNode::addSmileyFaceViewToPanel(UIScrollView* scrollView)
{
    const QVariantList& recent = ImageManager::instance().arrRecentSmiley();
    if (recent.isEmpty()) {
        richtext_input::detail::addRecentSmileyEmptyLabel(scrollView);
        return;
    }
    addPages(scrollView, recent, 4, 2, ImageManager::RecentPage, true, false);
}

void InputSmileyRecentNode::reloadRecentSmiley()
{
    UIScrollView* scroll = smileScrollView();
    if (!scroll)
        return;
    for (UIView* child : QList<UIView*>(scroll->subviews())) {
        child->removeFromSuperview();
        child->deleteLater();
    }
    addSmileyFaceViewToPanel(scroll);
}

void InputSmileyRecentNode::smileyDidSelected(UIButton* button, int smileyType)
{
    InputSmileyDelegate* target = delegate();
    if (!target)
        return;
    const int smileyId = button->tag() - SmileyFaceContentView::kSmileyTagBase;
    switch (smileyType) {
    case ImageManager::CatSticker:
    case ImageManager::CosSticker:
        target->extSmileyDidSelectedAtIndex(smileyId);
        break;
    case ImageManager::Emoji:
        target->emojiSmileyDidSelectedWithMsg(button->titleForState(UIControlStateFlag::Normal));
        break;
    case ImageManager::SystemSmiley:
        target->systemSmileyDidSelectedAtIndex(smileyId);
        break;
    default:
        break;
    }
}

void InputSmileySystemNode::initSmileyNode()
{
    makeButton(QStringLiteral("smiley_sys.png"), QStringLiteral("smiley_sys_selected.png"));
}

void InputSmileySystemNode::addSmileyFaceViewToPanel(UIScrollView* scrollView)
{
    addPages(scrollView, richtext_input::detail::systemSmileyData(), 7, 3, ImageManager::SystemSmiley, true, true);
}

void InputSmileyEmojiNode::initSmileyNode()
{
    makeButton(QStringLiteral("smiley_emoji.png"), QStringLiteral("smiley_emoji_selected.png"));
}

void InputSmileyEmojiNode::addSmileyFaceViewToPanel(UIScrollView* scrollView)
{
    addPages(scrollView, richtext_input::detail::emojiSmileyData(), 7, 3, ImageManager::Emoji, false, false);
}

void InputSmileyCatNode::initSmileyNode()
{
    makeButton(QStringLiteral("smiley_cat.png"), QStringLiteral("smiley_cat_selected.png"));
}

void InputSmileyCatNode::addSmileyFaceViewToPanel(UIScrollView* scrollView)
{
    addPages(scrollView, richtext_input::detail::extendedSmileyData(ImageManager::kCatSet), 4, 2,
             ImageManager::CatSticker, false, false);
}

// --- The board ---

InputSmileyMainPanel::InputSmileyMainPanel(const QRectF& frame, unsigned type) : InputMainPanel(frame), m_smileyType(type)
{
    initSmileyArray();
    initSubViews();
    setSelectedIndex(1);
}

InputSmileyMainPanel::~InputSmileyMainPanel()
{
    for (const auto& tab : m_smileyTabArray)
        if (UIScrollView* scroll = tab->smileScrollView())
            scroll->setDelegate(nullptr);
}

void InputSmileyMainPanel::initSmileyArray()
{
    const QRectF scrollRect(0, 0, bounds().width(), 160);
    for (unsigned bit : {Recent, System, Emoji, Cat}) {
        if (!(m_smileyType & bit))
            continue;
        std::unique_ptr<InputSmileyNode> tab;
        switch (bit) {
        case Recent:
            tab = std::make_unique<InputSmileyRecentNode>();
            break;
        case System:
            tab = std::make_unique<InputSmileySystemNode>();
            break;
        case Emoji:
            tab = std::make_unique<InputSmileyEmojiNode>();
            break;
        default:
            tab = std::make_unique<InputSmileyCatNode>();
            break;
        }
        tab->initWithScrollRect(scrollRect);
        tab->smileScrollView()->setDelegate(this);
        m_smileyTabArray.push_back(std::move(tab));
    }
}

void InputSmileyMainPanel::initSubViews()
{
    setBackgroundColor(QColor(241, 239, 239));
    const qreal width = bounds().width();
    const qreal height = bounds().height();
    const qreal stripTop = height - kTabStripHeight;
    auto* strip = new UIImageView(inputImage(QStringLiteral("smiley_switch_bg.png")));
    strip->setFrame(QRectF(0, stripTop, width, kTabStripHeight));
    addSubview(strip);

    const qreal sendWidth = 128.0 / 3;
    m_sendButton = new UIButton(UIButtonType::Custom, QRectF(width - sendWidth - 6, stripTop + 5, sendWidth, 26));
    m_sendButton->setTitle(inputText(QStringLiteral("Common_msg_Send")), UIControlStateFlag::Normal);
    m_sendButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_sendButton->setBackgroundImage(inputImage(QStringLiteral("chat_blue.png")), UIControlStateFlag::Normal);
    m_sendButton->setBackgroundImage(inputImage(QStringLiteral("chat_blue_highlight.png")), UIControlStateFlag::Highlighted);
    UIButton* send = m_sendButton;
    m_sendButton->addAction(UIControlEvent::TouchUpInside, [this, send](UIControl*, UIEvent*) { onClickSendButton(send); });
    addSubview(m_sendButton);

    for (size_t i = 0; i < m_smileyTabArray.size(); ++i) {
        InputSmileyNode& tab = *m_smileyTabArray[i];
        UIButton* button = tab.smileyNodeButton();
        button->setFrame(QRectF(65.0 * static_cast<qreal>(i), stripTop, 64, kTabStripHeight));
        button->addAction(UIControlEvent::TouchUpInside, [this, button](UIControl*, UIEvent*) { onClickSmileyNodeButton(button); });
        addSubview(button);
        auto* divider = new UIImageView(inputImage(QStringLiteral("smiley_switch_divide.png")));
        divider->setFrame(QRectF(65.0 * static_cast<qreal>(i) + 64, stripTop, 1, kTabStripHeight));
        addSubview(divider);
        tab.smileScrollView()->setFrame(QRectF(0, 0, width, height - 56));
    }

    m_pageControl = new SmileyPageControl(QRectF(0, stripTop - 30, width, 30));
    m_pageControl->setHidesForSinglePage(true);
    m_pageControl->setNumberOfPages(0);
    m_pageControl->setCurrentPageIndicatorTintColor(QColor(0, 0, 255, qRound(0.8 * 255)));
    m_pageControl->setPageIndicatorTintColor(QColor::fromRgbF(0.7F, 0.7F, 0.7F, 1.0F));
    addSubview(m_pageControl);
}

void InputSmileyMainPanel::setDelegate(InputSmileyDelegate* delegate)
{
    if (delegate == m_delegate)
        return;
    m_delegate = delegate;
    for (const auto& tab : m_smileyTabArray)
        tab->setDelegate(delegate);
}

void InputSmileyMainPanel::setSelectedIndex(unsigned index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    if (index >= m_smileyTabArray.size())
        return;
    InputSmileyNode& tab = *m_smileyTabArray[index];
    tab.smileyNodeButton()->setSelected(true);
    if (auto* recent = dynamic_cast<InputSmileyRecentNode*>(&tab))
        recent->reloadRecentSmiley();
    addSubview(tab.smileScrollView());
    m_pageControl->setNumberOfPages(tab.pageCount());
    m_pageControl->setCurrentPage(0);
}

void InputSmileyMainPanel::onClickSmileyNodeButton(UIButton* button)
{
    if (m_selectedIndex < m_smileyTabArray.size()) {
        InputSmileyNode& showing = *m_smileyTabArray[m_selectedIndex];
        if (showing.smileyNodeButton() == button)
            return;
        showing.smileyNodeButton()->setSelected(false);
        showing.smileScrollView()->removeFromSuperview();
    }
    for (size_t i = 0; i < m_smileyTabArray.size(); ++i)
        if (m_smileyTabArray[i]->smileyNodeButton() == button)
            setSelectedIndex(static_cast<unsigned>(i));
}

InputSmileyRecentNode* InputSmileyMainPanel::showingRecentTab() const
{
    if (m_selectedIndex >= m_smileyTabArray.size())
        return nullptr;
    return dynamic_cast<InputSmileyRecentNode*>(m_smileyTabArray[m_selectedIndex].get());
}

void InputSmileyMainPanel::onClickSendButton(UIButton* button)
{
    button->setEnabled(false);
    if (!m_delegate || !m_delegate->smileyViewOnSendMsg())
        return;
    button->setEnabled(true);
    if (InputSmileyRecentNode* recent = showingRecentTab())
        recent->reloadRecentSmiley();
}

void InputSmileyMainPanel::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    const float width = static_cast<float>(scrollView->bounds().width());
    if (width > 0)
        m_pageControl->setCurrentPage(static_cast<int>(std::lround(static_cast<float>(scrollView->contentOffset().x()) / width)));
}
