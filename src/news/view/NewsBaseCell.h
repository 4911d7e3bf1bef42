#pragma once

#include "news/model/NewsInfo.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <QFont>

#include <functional>
#include <memory>

class ImageLoadOperation;
class UIImageView;
class UILabel;
class UIView;

// The base of the three news rows: a headline, the hot icon and count, the tag on its
// background and the separator, on the list's grey. Each look gives its places in one Layout,
// which both the building and the filling use. Main thread.
class NewsBaseCell : public ZqBaseTableViewCell {
public:
    NewsBaseCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~NewsBaseCell() override;

    // Shows the item; the base does nothing.
    virtual void setNewsInfo(const NewsInfoPtr& info);

    UILabel* hotLabel() const { return m_hotLabel; }
    UILabel* headlineLabel() const { return m_headlineLabel; }
    UIImageView* hotImage() const { return m_hotImage; }
    UILabel* tagLabel() const { return m_tagLabel; }
    UIImageView* tagBgView() const { return m_tagBgView; }

    // The one-line width of a text in a font, in points: how a summary's line count and a tag's
    // width are found. Replaceable for tests that need exact widths; none restores the real one.
    using TextWidthFunction = std::function<double(const QString& text, const QFont& font)>;
    static double textWidth(const QString& text, const QFont& font);
    static void setTextWidthFunction(TextWidthFunction function);

    static inline const QString kHotImageName = QStringLiteral("hot_post_icon.png");
    static inline const QString kTagImageName = QStringLiteral("topic_tag_bg.png");
    static inline const QString kDefaultImageName = QStringLiteral("news_picuretextcell_default_image.png");

protected:
    struct Layout {
        QRectF headline;
        qreal headlineFontSize = 15;
        qreal hotIconY = 0;
        qreal hotCountY = 0;
        qreal tagY = 0;
        qreal separatorY = 0;
        bool tagBackgroundWider = true; // the background picture 10 points wider than the tag
    };

    // The common subviews, placed by the layout.
    void initCommonSubViews(const Layout& layout);
    // Empties what the base shows (headline, hot, tag).
    void clearCommonContents();
    // Headline in the read look, hot count or none, and the tag when the item has one; answers
    // whether a tag is shown.
    bool fillCommon(const NewsInfo& info);
    // The tag's text and width, right-aligned 5 points left of the hot icon.
    void placeTag(const NewsInfo& info);
    // Loads the picture of the URL into the view through the image loader, with the default
    // picture until it arrives (and when it cannot be loaded).
    void loadPicture(UIImageView* view, const QString& url);
    UILabel* makeLabel(const QRectF& frame, qreal fontSize) const;

    const Layout& layout() const { return m_layout; }

private:
    void cancelLoads();

    Layout m_layout;
    UILabel* m_hotLabel = nullptr;      // owned by the content view
    UILabel* m_headlineLabel = nullptr; // owned by the content view
    UIImageView* m_hotImage = nullptr;  // owned by the content view
    UILabel* m_tagLabel = nullptr;      // owned by the content view
    UIImageView* m_tagBgView = nullptr; // owned by the content view
    QList<std::shared_ptr<ImageLoadOperation>> m_loads; // cancelled when the row is filled again
};

// An article without a cover: headline and summary. 84 points high.
class NewsPlainTextCell : public NewsBaseCell {
public:
    using NewsBaseCell::NewsBaseCell;
    static constexpr qreal kHeight = 84;
    // A summary wider than this on one line (13-point system font) takes two lines.
    static constexpr qreal kSummaryLimit = 221;

    void initSubViews() override;
    void initWithControlFrame();
    void setNewsInfo(const NewsInfoPtr& info) override;
    void clearSubViewsContents() override;
    void setTagLabelWithInfo(const NewsInfo& info);

    UILabel* summaryLabel() const { return m_summaryLabel; }

private:
    UILabel* m_summaryLabel = nullptr; // owned by the content view
};

// An article with a cover: the picture at the left, headline and summary beside it. 84 points.
class NewsPictureTextCell : public NewsBaseCell {
public:
    using NewsBaseCell::NewsBaseCell;
    static constexpr qreal kHeight = 84;

    void initSubViews() override;
    void initWithControlFrame();
    void setNewsInfo(const NewsInfoPtr& info) override;
    void clearSubViewsContents() override;
    void setTagLabelWithInfo(const NewsInfo& info);

    UIImageView* picView() const { return m_picView; }
    UILabel* summaryLabel() const { return m_summaryLabel; }

private:
    UIImageView* m_picView = nullptr;  // owned by the content view
    UILabel* m_summaryLabel = nullptr; // owned by the content view
};

// A picture set: headline and the first four pictures. 129 points high.
class NewsPictureCollectionCell : public NewsBaseCell {
public:
    using NewsBaseCell::NewsBaseCell;
    static constexpr qreal kHeight = 129;

    void initSubViews() override;
    void initWithControlFrame();
    void setNewsInfo(const NewsInfoPtr& info) override;
    void clearSubViewsContents() override;
    void setTagLabelWithInfo(const NewsInfo& info);

    const QList<UIImageView*>& picArray() const { return m_picArray; }

private:
    QList<UIImageView*> m_picArray; // four, owned by the content view
};
