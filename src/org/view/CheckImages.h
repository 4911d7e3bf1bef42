#pragma once

#include <QString>

#include <optional>

// The check images the picker rows share: a single-choice circle or a check box, each not
// checked, checked, or chosen before the picker opened (grey).
enum class CheckKind { SingleChoice, CheckBox };
enum class CheckState { NotChecked, Checked, PreSelected };

QString checkImageName(CheckKind kind, CheckState state);
// The tree rows number their styles differently: branch 0 single choice, 1 check box; leaf
// 1 single choice, 2 check box. Other values show no check image.
std::optional<CheckKind> branchCheckKind(qint32 style);
std::optional<CheckKind> leafCheckKind(qint32 style);
