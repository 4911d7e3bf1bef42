#pragma once

#include "uikit/UIView.h"

#include <QList>

#include <optional>

#include <functional>
#include <memory>

struct TagInfo;
class UIButton;
class UILabel;

// The tag row of a community header: "标签" and up to five coloured chips, right to left on the
// first line with the fifth under the fourth, or the tip "请选择" when there are none. A tap
// hands the drawn list to the owner's block. Main thread.
class CommunityTagGotoCell : public UIView {
public:
    using TagList = QList<std::shared_ptr<TagInfo>>;
    static inline const QString kTipText = QStringLiteral("请选择");
    static constexpr double kChipWidth = 42;
    static constexpr double kChipHeight = 20;
    static constexpr double kChipStep = 51;

    explicit CommunityTagGotoCell(const QRectF& frame);

    void drawTagGotoCellWithTagList(const TagList& tags);
    void onclickbackButton();

    std::function<void(const TagList&)> jumpTochangeTags;

    UIButton* backButton() const { return m_backButton; }
    UILabel* tagLabel() const { return m_tagLabel; }
    UILabel* tipLabel() const { return m_tipLabel; }
    // The chips' area; none before the first non-empty draw.
    UIView* imageView() const { return m_imageView; }
    QList<UIButton*> chips() const;
    const std::optional<TagList>& saveArray() const { return m_saveArray; }

    // Where chip `index` sits in a tag area `areaWidth` wide, and its background picture.
    static QRectF chipFrame(int index, double areaWidth);
    static QString chipImageName(int index);

private:
    UIButton* m_backButton = nullptr; // owned as a subview
    UILabel* m_tagLabel = nullptr;    // owned by the button
    UILabel* m_tipLabel = nullptr;    // owned by the button
    UIView* m_imageView = nullptr;    // owned by the button
    std::optional<TagList> m_saveArray;
};
