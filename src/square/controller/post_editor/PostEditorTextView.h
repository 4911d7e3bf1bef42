#pragma once

#include "ui_framework/view/PlaceholderTextView.h"

// The post editor's text area.
using PostEditorTextView = PlaceholderTextView;
