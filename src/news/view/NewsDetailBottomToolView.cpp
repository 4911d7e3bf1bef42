#include "news/view/NewsDetailBottomToolView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

#include <QImage>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kBarButtonWidth = 55;
constexpr qreal kBarTitleFontSize = 11;
const QColor kBarTitleColour = QColor::fromString(u"#959595"_s);

UIButton* barButton(const QRectF& frame)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setBackgroundColor(Qt::transparent);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(kBarTitleFontSize));
    button->setTitleColor(kBarTitleColour, UIControlStateFlag::Normal);
    button->setImageEdgeInsets(UIEdgeInsets{0, 0, 0, 3});
    button->setTitleEdgeInsets(UIEdgeInsets{0, 3, 0, 0});
    return button;
}

UIImage plainWhite(const QSizeF& size)
{
    QImage image(qMax(1, qRound(size.width())), qMax(1, qRound(size.height())), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return UIImage(image);
}

} // namespace

NewsDetailBottomToolView::NewsDetailBottomToolView(const QRectF& frame) : UIToolbar(frame)
{
    setBackgroundColor(Qt::white);
    setBackgroundImage(plainWhite(frame.size()));
    m_praiseButton = barButton(QRectF(0, 0, kBarButtonWidth, frame.height()));
    m_commentButton = barButton(QRectF(frame.width() - kBarButtonWidth, 0, kBarButtonWidth, frame.height()));
    m_commentButton->setImage(UIImage::imageNamed(u"post_cell_comment.png"_s), UIControlStateFlag::Normal);
    setItems({std::make_shared<UIBarButtonItem>(m_praiseButton),
              std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace),
              std::make_shared<UIBarButtonItem>(m_commentButton)});
}
