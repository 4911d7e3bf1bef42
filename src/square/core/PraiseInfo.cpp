#include "square/core/PraiseInfo.h"

PraiseInfo::~PraiseInfo() = default;
