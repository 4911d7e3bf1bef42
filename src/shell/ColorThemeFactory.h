#pragma once

#include <QColor>

#include <functional>
#include <memory>

// The named colours that screens share. The application registers its own theme at start-up
// (MyColorThemeFactory); until one is registered, factory() answers a default theme, made once.
// Thread-safe; themes hold no state.
class ColorThemeFactory {
public:
    ColorThemeFactory() = default;
    virtual ~ColorThemeFactory() = default;
    ColorThemeFactory(const ColorThemeFactory&) = delete;
    ColorThemeFactory& operator=(const ColorThemeFactory&) = delete;

    // The current theme: the registered one, else the default.
    static ColorThemeFactory& factory();

    // Makes a theme of the class, once per process, the registered and current theme and
    // answers it; a later call with any class answers the first theme.
    template<typename Theme>
    static ColorThemeFactory& factoryWithClass()
    {
        return registerTheme([] { return std::make_unique<Theme>(); });
    }

    // A hex text of six digits, with or without "#", as an opaque colour.
    static QColor colorWithHex(const QString& hex);

    virtual QColor tableCellSelectColor() const;
    virtual QColor tableCellSelectWhiteColor() const;
    virtual QColor addrBookHeadViewSegSelectedColor() const;
    virtual QColor addrBookHeadViewSegDeselectedColor() const;
    virtual QColor flowerButtonColor() const;
    virtual QColor flowerManagerHypertextColor() const;
    virtual QColor messageBoxTitleColor() const;
    virtual QColor lotteryTopViewNameColor() const;
    virtual QColor lotteryTopViewTitleColor() const;
    virtual QColor weiBoBottomLabelFontColor() const;
    virtual QColor addrBookCellColor() const;
    virtual QColor addrBookSectionColor() const;
    virtual QColor addrSeparatorLineColor() const;
    virtual QColor addrBookNameColor() const;
    virtual QColor addrBookMemoColor() const;
    virtual QColor addrBookCellSelectColor() const;

private:
    static ColorThemeFactory& registerTheme(const std::function<std::unique_ptr<ColorThemeFactory>()>& make);
};
