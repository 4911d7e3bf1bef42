#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "richtext/STDocumentView.h"

#include "uikit/UIGeometry.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class UIButton;
class UIImageView;
class UILabel;
class UIViewController;
struct SearchPost;

// A found post in the square's search results: two lines of the matched passage with the
// keyword in red, a picture tag when the post has pictures, "author 发表于 scope" (both names
// open their home pages) and the post's heat. Main thread.
class SearchPostResultCell : public ZqBaseTableViewCell, public STDocumentViewDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("postCell");
    static inline const QString kFromText = QStringLiteral("发表于");
    static constexpr int kOwnerTag = 1;
    static constexpr int kFromTag = 2;
    static constexpr double kTextWidth = 250;
    static constexpr double kTextHeight = 45;
    static constexpr double kMaxOwnerWidth = 80;

    using UserHomeBlock = std::function<void(quint64 uid, const QString& nickname)>;
    using TeamHomeBlock = std::function<void(quint64 scopeId, const QString& scopeName, qint64 scopeType)>;

    SearchPostResultCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~SearchPostResultCell() override;

    void initSubViews() override;
    // Fills the row for the record with every occurrence of `keyword` in the passage's text and
    // mentions in red. A record keeps its document: drawn again with the same keyword it adds
    // nothing, so its attributes do not pile up.
    void drawCellWithSearchPost(const std::shared_ptr<SearchPost>& post, const QString& keyword);
    void layoutSubviews() override;
    void clearSubViewsContents() override {}
    // Tag 1 opens the author's home, tag 2 the post's community or team.
    void actionButton(UIButton* button);

    static QList<NSRange> rangesOfString(const QString& keyword, const QString& text);
    // A framed "网页链接" over a link; nothing over mentions, smileys and text.
    UIView* viewForElement(const STElementPtr& element) override;

    const std::shared_ptr<SearchPost>& searchPost() const { return m_searchPost; }
    UIViewController* controller() const { return m_controller; }
    void setController(UIViewController* controller) { m_controller = controller; }
    UserHomeBlock jumpToUserHome;
    TeamHomeBlock jumpToTeamHome;

    STDocumentView* documentView() const { return m_documentView; }
    UIImageView* tagView() const { return m_tagView; }
    UIButton* postOwner() const { return m_postOwner; }
    UILabel* text() const { return m_text; }
    UIButton* postFrom() const { return m_postFrom; }
    UIImageView* hotView() const { return m_hotView; }
    UILabel* hotLab() const { return m_hotLab; }
    UIImageView* line() const { return m_line; }

private:
    std::shared_ptr<SearchPost> m_searchPost;
    QPointer<UIViewController> m_controller; // not owned: the screen that pushes what a tap opens
    // All owned by the cell as its subviews.
    STDocumentView* m_documentView = nullptr;
    UIImageView* m_tagView = nullptr;
    UIButton* m_postOwner = nullptr;
    UILabel* m_text = nullptr;
    UIButton* m_postFrom = nullptr;
    UIImageView* m_hotView = nullptr;
    UILabel* m_hotLab = nullptr;
    UIImageView* m_line = nullptr;
};
