#include "secondary/feedback/FeedbackItem.h"

#include "foundation/common_framework/YbCommonFunc.h"

FeedbackDBRec FeedbackDBRec::init4NewFeedback()
{
    FeedbackDBRec record;
    record.questNo = YbCommonFunc::generateGUID();
    record.askTime = YbCommonFunc::commonFormatCurrentTime();
    return record;
}
