#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "richtext/STDocumentView.h"

#include <memory>

struct PostInfo;
class UIImageView;
class UILabel;

// A light row with two modes, chosen by the name drawn: the member count of an information
// page ("成员数量", the count as "%@人") or, for any other name, one line of a post's rich text
// with its comment count (the hot posts of a community's home for non-members). Main thread.
class CommunityContentTableViewCell : public ZqBaseTableViewCell, private STDocumentViewDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("CommunityContentTableViewCell");
    static inline const QString kMemberCountName = QStringLiteral("成员数量");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;
    ~CommunityContentTableViewCell() override;

    void initSubViews() override;
    void drawContentWithName(const QString& name, const QString& count, const std::shared_ptr<PostInfo>& postInfo);

    bool isMemberCountMode() const { return m_memberCountMode; }
    UILabel* contentTitleLabel() const { return m_contentTitleLabel; }
    UIImageView* contentImageView() const { return m_contentImageView; }
    UILabel* contentCountLabel() const { return m_contentCountLabel; }
    UIView* lineImageView() const { return m_lineImageView; }
    UILabel* memmberCountLabel() const { return m_memmberCountLabel; }
    UILabel* countLabel() const { return m_countLabel; }
    STDocumentView* documentView() const { return m_documentView; }

private:
    UIView* viewForElement(const STElementPtr& element) override;
    void drawMemberCount(const QString& name, const QString& count);
    void drawPost(const QString& count, const std::shared_ptr<PostInfo>& postInfo);

    bool m_memberCountMode = false;
    UIView* m_selectedBackground = nullptr;    // owned by the cell
    UIView* m_backImageView = nullptr;         // owned by the content view
    UILabel* m_contentTitleLabel = nullptr;    // the rest owned by the panel
    UIImageView* m_contentImageView = nullptr;
    UILabel* m_contentCountLabel = nullptr;
    UIView* m_lineImageView = nullptr;
    UILabel* m_memmberCountLabel = nullptr;
    UILabel* m_countLabel = nullptr;
    STDocumentView* m_documentView = nullptr;
};
