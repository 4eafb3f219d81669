#include "scene/BaseBack.h"

#include "gui/GUIForm.h"
#include "objects/BaseGeometryObject.h"

const wchar_t* const kBaseBackSourceName = L"GameSource\\Include\\Levels\\BaseBack";

namespace
{
bool HeadEventIs(const std::vector<int32_t>& events, int32_t code)
{
    return !events.empty() && events.front() == code;
}
} // namespace

CBaseBack::CBaseBack()
{
    // The developer selection draws its box in translucent green and the chosen model in red.
    m_SelectBoxMaterial.diffuse = SRGBColor(0.0f, 1.0f, 0.0f, 0.3f);
    m_SelectBoxMaterial.ambient = SRGBColor(0.0f, 1.0f, 0.0f, 0.3f);
    m_SelectMaterial.diffuse = SRGBColor(1.0f, 0.0f, 0.0f, 1.0f);
    m_SelectMaterial.ambient = SRGBColor(1.0f, 0.0f, 0.0f, 1.0f);
    m_pForm = new qorgame::CGUIForm();
}

CBaseBack::~CBaseBack()
{
    // The form goes first: its widgets are the objects of the form records, which Release leaves alone.
    delete m_pForm;
    m_pForm = nullptr;
    CBaseBack::Release(0);
}

bool CBaseBack::Render()
{
    return true;
}

int32_t CBaseBack::Update(float seconds, qorgame::CMouseCursor* cursor)
{
    return 0;
}

bool CBaseBack::ReInitOnChangeActiveTouch()
{
    return true;
}

bool CBaseBack::ReservedQueryFalse(int32_t value)
{
    return false;
}

bool CBaseBack::ReservedQueryFalse2(int32_t first, int32_t second)
{
    return false;
}

bool CBaseBack::ReservedQueryTrue(int32_t value)
{
    return true;
}

void CBaseBack::ReservedOperationA(int32_t value) {}

void CBaseBack::ReservedOperationB(int32_t value) {}

qorgame::CBaseObject* CBaseBack::FindObject(const std::wstring& name, uint8_t& plainFlag)
{
    plainFlag = 1;
    auto found = m_mapModels.find(name);
    if (found == m_mapModels.end() || found->second < 0 || static_cast<size_t>(found->second) >= m_arObjects.size())
    {
        return nullptr;
    }
    const SBackObject& record = m_arObjects[static_cast<size_t>(found->second)];
    plainFlag = record.m_bPlainModel;
    return record.m_pModel;
}

void CBaseBack::UpdateObjects(float seconds)
{
    for (size_t i = 0; i < m_arObjects.size(); ++i)
    {
        SBackObject& record = m_arObjects[i];
        if (record.m_bVisible != 0 && record.m_pModel != nullptr && record.m_bUpdate != 0 && record.m_bNoUpdate == 0)
        {
            if (record.m_fSpeed != 0.0f)
            {
                if (auto* geometry = dynamic_cast<qorgame::CBaseGeometryObject*>(record.m_pModel))
                {
                    geometry->RotateAxisY(record.m_fSpeed * seconds);
                }
            }
            record.m_pModel->Update(seconds, nullptr);
        }
        // Whatever its flags, so a hidden record is in place when it shows again. The name is copied: a scene
        // class's swing may change the table.
        if (m_arObjects[i].m_fSwingFreq != 0.0f)
        {
            const std::wstring name = m_arObjects[i].m_sNameModel;
            UpdateSwing(name, seconds);
        }
    }
}

bool CBaseBack::RenderOverlay()
{
    return true;
}

bool CBaseBack::OnRestart()
{
    return true;
}

std::wstring CBaseBack::GetReloadXml()
{
    return m_sReloadXml;
}

int32_t CBaseBack::FindLevelHint(int32_t flags)
{
    return 0;
}

bool CBaseBack::FindHint(int32_t flags)
{
    return false;
}

void CBaseBack::CloseBack(const std::wstring& episodeName)
{
    SkipEvents();
}

void CBaseBack::UpdateSceneSounds(float seconds) {}

bool CBaseBack::IsEventCode6()
{
    return HeadEventIs(m_arEvents, 6);
}

bool CBaseBack::IsEventCode13()
{
    return HeadEventIs(m_arEvents, 13);
}

bool CBaseBack::IsEventCode14()
{
    return HeadEventIs(m_arEvents, 14);
}

void CBaseBack::LockBack()
{
    ++m_iLock;
}

void CBaseBack::UnlockBack()
{
    --m_iLock;
}

void CBaseBack::OnPauseBack() {}

void CBaseBack::OnUnPauseBack() {}
