#pragma once

#include "square/core/PraiseInfo.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "uikit/UICollectionView.h"

#include <QList>

#include <functional>
#include <memory>

class UIButton;
class UILabel;

// Receives the tap on the comment page praise row's more button.
class NewsMorePraiseDelegate {
public:
    virtual ~NewsMorePraiseDelegate() = default;
    virtual void onMorePraiseButtonClick() = 0;
};

// The praise row at the top of the comment page: a title, a rule and a strip of up to seven
// avatars (six fit; the seventh is reached by scrolling the strip) with a more button from
// seven praises on. Main thread.
class NewsPraiseCell : public ZqBaseTableViewCell, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    static inline const QString kIdentifier = QStringLiteral("NewsPraiseCell");
    static constexpr qsizetype kMaxShown = 7;

    using ZqBaseTableViewCell::ZqBaseTableViewCell;
    ~NewsPraiseCell() override;

    static double cellHeightForPostCell() { return 75; }
    void initSubViews() override;
    void drawCellWithData(const QList<std::shared_ptr<PraiseInfo>>& praises);

    int numberOfItemsInSection(UICollectionView* collectionView, int section) override;
    UICollectionViewCell* cellForItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;
    void didSelectItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;

    UILabel* praiseTextLabel() const { return m_praiseTextLabel; }
    UIView* lineView() const { return m_lineView; }
    UICollectionView* newsPraisePicCollectionView() const { return m_newsPraisePicCollectionView; }
    UIButton* moreButton() const { return m_moreButton; }
    const QList<std::shared_ptr<PraiseInfo>>& dataArray() const { return m_dataArray; }

    NewsMorePraiseDelegate* delegate = nullptr; // not owned
    std::function<void(quint64 uid)> jumpToUserHome;

private:
    void onMoreButtonClick();

    QList<std::shared_ptr<PraiseInfo>> m_dataArray;
    std::shared_ptr<PraiseInfo> m_praiseInfo; // the praise drawn or tapped last
    UILabel* m_praiseTextLabel = nullptr;                   // owned by the content view
    UIView* m_lineView = nullptr;                           // owned by the content view
    UICollectionView* m_newsPraisePicCollectionView = nullptr; // owned by the content view
    UIButton* m_moreButton = nullptr;                       // owned by the content view
};
