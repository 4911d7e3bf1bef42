#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class UIButton;
class UIImageView;
class UILabel;
struct HotWordInfo;

// The community search page's row of hot words under the caption "正在热搜": one button per
// word with its hit count in a badge, wrapping onto rows 48 points apart. The row's height and
// its drawing come from the same layout. A tap reports the button's title. Main thread.
class SearchCommunityByHotWordCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("SearchCommunityByHotWordCell");
    static constexpr qsizetype kShownCharacters = 7;
    static constexpr double kButtonHeight = 33;
    static constexpr double kShortButtonWidth = 33;

    // Where one word's button goes.
    struct ButtonPlace {
        QString title; // the word, cut to its first 7 characters when it has 8 or more
        QRectF frame;
        bool isShort = false; // one character: the short background, unstretched
    };
    struct Layout {
        QList<ButtonPlace> buttons;
        qsizetype rows = 1;
    };

    SearchCommunityByHotWordCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void initSubViews() override;
    double calculateCellHeightWithHotLetters(const QList<std::shared_ptr<HotWordInfo>>& hotLetters);
    void drawHotLettersWithHotLettersArray(const QList<std::shared_ptr<HotWordInfo>>& hotLetters);
    static qreal getbuttonWidthWithText(const QString& text, const QSizeF& size, const QFont& font);
    void onclickhotwordButton(UIButton* button);

    // The buttons of the words in a content `width` wide.
    static Layout layoutHotWords(const QList<std::shared_ptr<HotWordInfo>>& hotLetters, qreal width);
    // The badge of a hit count: "999+" above 999, none at 0 or less, else the rounded number.
    static QString badgeText(double hit);

    UIImageView* lineImageView() const { return m_lineImageView; }
    UILabel* titleLabel() const { return m_titleLabel; }
    const QList<UIButton*>& hotWordButtons() const { return m_buttons; }

    // Receives the tapped word; called only when set.
    std::function<void(const QString& word)> jumpToSearchResultPage;

private:
    UIImageView* m_lineImageView = nullptr; // owned by the content view
    UILabel* m_titleLabel = nullptr;        // owned by the content view
    QList<UIButton*> m_buttons;             // owned by the content view, remade at each draw
};
