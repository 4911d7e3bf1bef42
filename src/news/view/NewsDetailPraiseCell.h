#pragma once

#include "news/db/NewsCacheManager.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <QList>

#include <functional>

class CircleAvatarView;
class UIButton;

// Receives the tap on the article praise row's more-praisers button.
class NewsDetailMorePraiseDelegate {
public:
    virtual ~NewsDetailMorePraiseDelegate() = default;
    virtual void morePraiseClick() = 0;
};

// The article's row of praisers: up to six round avatars and, when more praised, a button
// that opens the whole list. Every draw places the avatars anew. Main thread.
class NewsDetailPraiseCell : public ZqBaseTableViewCell {
public:
    static inline const QString kIdentifier = QStringLiteral("PraiseCell");
    static constexpr qsizetype kMaxAvatars = 6;

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    static double getCellHeight() { return 46; }
    void initSubViews() override;
    void drawCellWithPraiseCache(const NewsPraiseArrayPtr& praiseCache);

    // The avatars drawn, in list order, and the more-praisers button (none when hidden).
    const QList<CircleAvatarView*>& avartaArray() const { return m_avartaArray; }
    UIButton* moreButton() const { return m_moreButton; }

    // The index of the tapped avatar.
    std::function<void(qsizetype index)> jumpToUserHomeBlock;
    NewsDetailMorePraiseDelegate* delegate = nullptr; // not owned

private:
    void tapOnAvatarView(CircleAvatarView* view);
    void moreButtonClick();

    QList<CircleAvatarView*> m_avartaArray; // owned by the content view
    UIButton* m_moreButton = nullptr;       // owned by the content view
};
