// Region 1 of back 18: the pinned object during the camera move.
#include "scenes/Level_e8B18_reg_1.h"

#include "core/TextCase.h"

SBackObject* CLevel_e8B18_reg_1::PinnedRecord()
{
    for (SBackObject& record : m_arObjects)
    {
        if (record.m_sNameModel == kPinnedName)
        {
            return &record;
        }
    }
    return nullptr;
}

bool CLevel_e8B18_reg_1::OnOtherAction(const std::wstring& name, int32_t mode)
{
    const std::wstring folded = qorcore::FoldCase(name);
    const bool start = folded == kStartAction;
    if (start || folded == kEndAction)
    {
        if (SBackObject* record = PinnedRecord())
        {
            record->m_iKeepMatrix = start ? 1 : 0;
        }
    }
    return true;
}
