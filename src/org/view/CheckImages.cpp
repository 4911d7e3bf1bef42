#include "org/view/CheckImages.h"

QString checkImageName(CheckKind kind, CheckState state)
{
    switch (state) {
    case CheckState::PreSelected:
        return QStringLiteral("checkbox_on_gray.png");
    case CheckState::Checked:
        return kind == CheckKind::SingleChoice ? QStringLiteral("optionButton_selected.png")
                                               : QStringLiteral("checkbox_on.png");
    case CheckState::NotChecked:
        break;
    }
    return kind == CheckKind::SingleChoice ? QStringLiteral("optionButton.png") : QStringLiteral("checkbox_off.png");
}

std::optional<CheckKind> branchCheckKind(qint32 style)
{
    if (style == 0)
        return CheckKind::SingleChoice;
    if (style == 1)
        return CheckKind::CheckBox;
    return std::nullopt;
}

std::optional<CheckKind> leafCheckKind(qint32 style)
{
    if (style == 1)
        return CheckKind::SingleChoice;
    if (style == 2)
        return CheckKind::CheckBox;
    return std::nullopt;
}
