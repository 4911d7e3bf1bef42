#pragma once

#include "ui_framework/hud/NotifyHUD.h"

// A toast with a large title above its icon, faded in and out smoothly for a chosen time (the
// flower notices use 2.5 s at a width of 200).
class NotifyHUDExt : public NotifyHUD {
public:
    // Places the toast (without a super view: the second window whenever there are two or
    // more, else the first), fades it in over 0.5 s, keeps it `duration` seconds, fades it out
    // over 0.5 s and removes it.
    static void presentNotifyWithDuration(double duration, const UIImage& image, const QString& title,
                                          const QString& text, std::optional<double> displayWidth, UIView* superView);
    static NotifyHUDExt* createNotifyWithImage(const UIImage& image, const QString& title, const QString& text,
                                               std::optional<double> displayWidth, UIView* superView);
    static NotifyHUDExt* notifyHUDWithImage(const UIImage& image, const QString& title, const QString& text,
                                            std::optional<double> displayWidth = std::nullopt);

    NotifyHUDExt(const UIImage& image, const QString& title, const QString& text,
                 std::optional<double> displayWidth = std::nullopt);

    QString title() const { return m_title; }
    UILabel* titleLabel() const { return m_titleLabel; }

    void setCurrentOpacity(double opacity) override;
    void layoutSubviews() override;

private:
    QString m_title;
    UILabel* m_titleLabel; // owned as a subview
};
