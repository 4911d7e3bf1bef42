#pragma once

#include "news/db/NewsCacheManager.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UICollectionView.h"

#include <QList>

#include <memory>

// Everyone who praised a news item, as a grid of 40-point avatars; the total shows in the
// title. It shows the list it was given (later praises do not change it) and asks for nothing.
// A tap opens that user's home page. Main thread.
class NewsPraiseViewController : public ZqBaseViewController, public UICollectionViewDataSource,
                                 public UICollectionViewDelegate {
public:
    ~NewsPraiseViewController() override;

    QString newsID;
    QList<std::shared_ptr<PraiseInfo>> newsPraiseArray;
    qint64 newsPraiseTotal = 0;

    void initContentView() override;
    void initNavigationHeader() override;
    void viewDidLoad() override;

    int numberOfItemsInSection(UICollectionView* collectionView, int section) override;
    UICollectionViewCell* cellForItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;
    void didSelectItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;

    UICollectionView* newsPraiseCollectionView() const { return m_newsPraiseCollectionView; }

private:
    NewsPraiseViewController() = default;
    friend class ZqBaseViewController;

    UICollectionView* m_newsPraiseCollectionView = nullptr; // owned by the view
};
