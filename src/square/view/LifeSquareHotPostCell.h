#pragma once

#include "square/model/PostInfo.h"
#include "square/view/LifeSquareBaseCell.h"

#include "richtext/STDocumentView.h"

#include <memory>

class CircleAvatarView;
class UILabel;

// Told which poster or which community or team a hot post row's user tapped.
class HotPostInfoDelegate {
public:
    virtual ~HotPostInfoDelegate() = default;
    virtual void onPosterNameClick(quint64 uid) = 0;
    virtual void onPostSourceClick(const std::shared_ptr<ScopeInfo>& scope) = 0;
};

// A hot post on the square home, 80 points high: the poster's round avatar, one line of the
// post's rich text, "<poster> 发表于 <community or team>" with the heat on the right (moved left,
// with its icon and the source's end, when it is too wide to end inside the card), and a tag
// when the post has pictures (never the pictures). The post's document keeps its builder and
// layout, so another screen showing the same record finds them. Main thread.
class LifeSquareHotPostCell : public LifeSquareBaseCell, private STDocumentViewDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("LifeSquareHotPostCell");
    static constexpr qreal kRowHeight = 80;

    LifeSquareHotPostCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~LifeSquareHotPostCell() override;

    void initSubViews() override;
    void initWithControlFrame();
    // A HotPost fills the row; any other record only clears it.
    void setLifeSquareInfo(const QVariant& info) override;
    void clearSubViewsContents() override;

    void posterNameClick();
    void postSourceClick();

    HotPostInfoDelegate* postDelegate() const { return m_postDelegate; }
    void setPostDelegate(HotPostInfoDelegate* delegate) { m_postDelegate = delegate; }

    CircleAvatarView* avatarView() const { return m_avatarView; }
    UIImageView* tagView() const { return m_tagView; }
    UILabel* posterNameLabel() const { return m_posterNameLabel; }
    UILabel* postLabel() const { return m_postLabel; }
    UILabel* postSourceLabel() const { return m_postSourceLabel; }
    UIImageView* hotView() const { return m_hotView; }
    UILabel* hotLabel() const { return m_hotLabel; }
    STDocumentView* documentView() const { return m_documentView; }
    quint64 uid() const { return m_uid; }
    const std::shared_ptr<ScopeInfo>& scopeInfo() const { return m_scopeInfo; }
    const QString& postName() const { return m_postName; }

private:
    UIView* viewForElement(const STElementPtr& element) override;

    HotPostInfoDelegate* m_postDelegate = nullptr; // not owned: the section's handler
    CircleAvatarView* m_avatarView = nullptr;      // owned by the content view
    UIImageView* m_tagView = nullptr;              // owned by the content view
    UILabel* m_posterNameLabel = nullptr;          // owned by the content view
    UILabel* m_postLabel = nullptr;                // owned by the content view
    UILabel* m_postSourceLabel = nullptr;          // owned by the content view
    UIImageView* m_hotView = nullptr;              // owned by the content view
    UILabel* m_hotLabel = nullptr;                 // owned by the content view
    STDocumentView* m_documentView = nullptr;      // owned by the content view
    quint64 m_uid = 0;
    std::shared_ptr<ScopeInfo> m_scopeInfo;
    QString m_postName;
};
