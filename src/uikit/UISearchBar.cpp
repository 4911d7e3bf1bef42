#include "uikit/UISearchBar.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITextField.h"

#include <QPainter>

namespace {

constexpr qreal kSearchBarHeight = 44;
constexpr qreal kSearchFieldHeight = 28;
constexpr qreal kSearchMargin = 8;

// The magnifier drawn in the field's left view.
class MagnifierView final : public UIView {
public:
    MagnifierView() : UIView(QRectF(0, 0, 26, 28)) { setUserInteractionEnabled(false); }
    void drawRect(QPainter& painter, const QRectF&) override
    {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(142, 142, 147), 1.5));
        painter.drawEllipse(QRectF(9, 8, 9, 9));
        painter.drawLine(QPointF(16.5, 15.5), QPointF(20, 19));
    }
};

} // namespace

// Passes the field's events on to the bar's delegate.
class UISearchBar::FieldDelegate final : public UITextFieldDelegate {
public:
    explicit FieldDelegate(UISearchBar* bar) : m_bar(bar) {}

    bool textFieldShouldBeginEditing(UITextField*) override
    {
        return !m_bar->m_delegate || m_bar->m_delegate->searchBarShouldBeginEditing(m_bar);
    }
    void textFieldDidBeginEditing(UITextField*) override
    {
        if (m_bar->m_delegate)
            m_bar->m_delegate->searchBarTextDidBeginEditing(m_bar);
    }
    bool textFieldShouldEndEditing(UITextField*) override
    {
        return !m_bar->m_delegate || m_bar->m_delegate->searchBarShouldEndEditing(m_bar);
    }
    void textFieldDidEndEditing(UITextField*) override
    {
        if (m_bar->m_delegate)
            m_bar->m_delegate->searchBarTextDidEndEditing(m_bar);
    }
    bool shouldChangeCharactersInRange(UITextField*, NSRange range, const QString& text) override
    {
        return !m_bar->m_delegate || m_bar->m_delegate->shouldChangeTextInRange(m_bar, range, text);
    }
    bool textFieldShouldReturn(UITextField*) override
    {
        if (m_bar->m_delegate)
            m_bar->m_delegate->searchBarSearchButtonClicked(m_bar);
        return true;
    }

private:
    UISearchBar* m_bar; // not owned: the bar owns this
};

UISearchBar::UISearchBar(const QRectF& frame)
    : UIView(frame), m_field(new UITextField), m_cancelButton(new UIButton(UIButtonType::System)),
      m_fieldDelegate(std::make_unique<FieldDelegate>(this))
{
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_field->setBackgroundColor(QColor(255, 255, 255));
    m_field->layer()->setCornerRadius(5);
    m_field->setFont(UIFont::systemFontOfSize(14));
    m_field->setLeftView(new MagnifierView);
    m_field->setLeftViewMode(UITextFieldViewMode::Always);
    m_field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    m_field->setReturnKeyType(UIReturnKeyType::Search);
    m_field->setDelegate(m_fieldDelegate.get());
    m_field->addAction(UIControlEvent::EditingChanged, [this](UIControl*, UIEvent*) {
        if (m_delegate)
            m_delegate->textDidChange(this, m_field->text());
    });
    addSubview(m_field);
    m_cancelButton->setTitle(QStringLiteral("取消"), UIControlStateFlag::Normal);
    m_cancelButton->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    m_cancelButton->setHidden(true);
    m_cancelButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
        if (m_delegate)
            m_delegate->searchBarCancelButtonClicked(this);
    });
    addSubview(m_cancelButton);
}

UISearchBar::~UISearchBar()
{
    m_field->setDelegate(nullptr);
}

QString UISearchBar::text() const
{
    return m_field->text();
}

void UISearchBar::setText(const QString& text)
{
    m_field->setText(text);
}

QString UISearchBar::placeholder() const
{
    return m_field->placeholder();
}

void UISearchBar::setPlaceholder(const QString& placeholder)
{
    m_field->setPlaceholder(placeholder);
}

void UISearchBar::setShowsCancelButton(bool shows, bool animated)
{
    if (shows == m_showsCancelButton)
        return;
    m_showsCancelButton = shows;
    m_cancelButton->setHidden(!shows);
    if (animated)
        UIView::animate(0.25, [this] { layoutSubviews(); });
    else
        setNeedsLayout();
}

void UISearchBar::setBarTintColor(const QColor& color)
{
    m_barTintColor = color;
    update();
}

void UISearchBar::setBackgroundImage(const UIImage& image)
{
    m_backgroundImage = image;
    update();
}

bool UISearchBar::becomeFirstResponder()
{
    return m_field->becomeFirstResponder();
}

bool UISearchBar::resignFirstResponder()
{
    return m_field->resignFirstResponder();
}

bool UISearchBar::isFirstResponder() const
{
    return m_field->isFirstResponder();
}

QSizeF UISearchBar::sizeThatFits(const QSizeF& size) const
{
    return QSizeF(size.width() > 0 ? size.width() : bounds().width(), kSearchBarHeight);
}

void UISearchBar::layoutSubviews()
{
    const QRectF b = bounds();
    qreal right = b.right() - kSearchMargin;
    if (m_showsCancelButton) {
        const qreal w = m_cancelButton->sizeThatFits(QSizeF()).width() + 8;
        m_cancelButton->setFrame(QRectF(b.right() - w - 4, b.top(), w, b.height()));
        right = b.right() - w - 8;
    }
    m_field->setFrame(QRectF(b.left() + kSearchMargin, b.top() + (b.height() - kSearchFieldHeight) / 2, right - b.left() - kSearchMargin, kSearchFieldHeight));
}

void UISearchBar::drawRect(QPainter& painter, const QRectF& rect)
{
    if (!m_backgroundImage.isNull()) {
        m_backgroundImage.drawInRect(painter, rect);
        return;
    }
    painter.fillRect(rect, m_barTintColor.isValid() ? m_barTintColor : QColor(201, 201, 206));
}
