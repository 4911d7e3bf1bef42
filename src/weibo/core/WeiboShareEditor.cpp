#include "weibo/core/WeiboShareEditor.h"

WeiboShareEditor::~WeiboShareEditor() = default;
