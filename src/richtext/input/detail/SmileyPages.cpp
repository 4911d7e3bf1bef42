#include "richtext/input/detail/SmileyPages.h"

#include "richtext/input/SmileyFaceContentView.h"
#include "richtext/input/detail/InputResources.h"

#include "richtext/ImageManager.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

#include <cmath>

namespace richtext_input::detail {

namespace {
constexpr int kSystemSmileysShown = 105;
} // namespace

QVariantList systemSmileyData()
{
    QVariantList data;
    for (int id : ImageManager::instance().arraySmileyKeys().mid(0, kSystemSmileysShown))
        data << id;
    return data;
}

QVariantList emojiSmileyData()
{
    QVariantList data;
    for (const QString& emoji : ImageManager::instance().arrEmojiSmiley())
        data << emoji;
    return data;
}

QVariantList extendedSmileyData(const QString& setName)
{
    QVariantList data;
    for (int id : ImageManager::instance().dicExtSmileyKey().value(setName))
        data << id;
    return data;
}

int smileyPageCount(qsizetype count, int perPage)
{
    if (perPage <= 0)
        return 0;
    return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(perPage)));
}

int addSmileyPages(UIScrollView* scrollView, const SmileyPageSpec& spec, SmileyFaceContentViewDelegate* delegate)
{
    const qreal width = scrollView->bounds().width();
    const qreal height = scrollView->bounds().height();
    const int pages = smileyPageCount(spec.data.size(), spec.perPage);
    for (int i = 0; i < pages; ++i) {
        auto* page = new SmileyFaceContentView(QRectF(i * width, 0, width, height));
        page->cols = spec.cols;
        page->rows = spec.rows;
        page->smileyDataArray = spec.data;
        page->contentCount = spec.perPage;
        page->fromSmileyFaceIndex = static_cast<qint64>(i) * spec.perPage;
        page->iSmileyType = spec.type;
        page->bNeedReviewView = spec.preview;
        page->delegate = delegate;
        page->createSmileyButtons();
        scrollView->addSubview(page);
    }
    return pages;
}

void addRecentSmileyEmptyLabel(UIScrollView* scrollView)
{
    const QSizeF size = scrollView->bounds().size();
    auto* empty = new UILabel(QRectF((size.width() - 180) / 2, (size.height() - 30) / 2, 180, 30));
    empty->setText(inputText(QStringLiteral("SmileyView_lb_Text_RecentSmileyEmpty")));
    empty->setFont(UIFont::boldSystemFontOfSize(18));
    empty->setTextColor(Qt::gray);
    empty->setTextAlignment(NSTextAlignment::Center);
    empty->setBackgroundColor(Qt::transparent);
    scrollView->addSubview(empty);
}

void recordChosenSmiley(qint64 smileyId, const QString& emoji, int smileyType)
{
    QVariantMap entry{{ImageManager::kSmileyTypeKey, smileyType}};
    switch (smileyType) {
    case ImageManager::SystemSmiley:
    case ImageManager::CatSticker:
    case ImageManager::CosSticker:
        entry.insert(ImageManager::kSmileyIdKey, smileyId);
        entry.insert(ImageManager::kEmojiKey, QString());
        break;
    case ImageManager::Emoji:
        entry.insert(ImageManager::kSmileyIdKey, 0);
        entry.insert(ImageManager::kEmojiKey, emoji);
        break;
    default:
        break;
    }
    ImageManager& smileys = ImageManager::instance();
    if (smileyType == ImageManager::CatSticker || smileyType == ImageManager::CosSticker)
        smileys.addRecentSmiley(entry);
    else
        smileys.arrRecentSmileyTmp().append(entry);
}

std::optional<TappedSmiley> tappedSmiley(UIButton* button)
{
    if (button->tag() == SmileyFaceContentView::kReturnButtonTag) {
        QVariantList& picked = ImageManager::instance().arrRecentSmileyTmp();
        if (!picked.isEmpty())
            picked.removeLast();
        return std::nullopt;
    }
    return TappedSmiley{button->tag() - SmileyFaceContentView::kSmileyTagBase,
                        button->titleForState(UIControlStateFlag::Normal)};
}

} // namespace richtext_input::detail
