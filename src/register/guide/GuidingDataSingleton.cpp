#include "register/guide/GuidingDataSingleton.h"

GuidingDataSingleton& GuidingDataSingleton::shareGuidingSingleton()
{
    static GuidingDataSingleton shared;
    return shared;
}

void GuidingDataSingleton::reDestroy()
{
    m_infoDataArr.clear();
    m_infoModel.reset();
}
