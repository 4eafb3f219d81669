// Hidden-object region 7 of back 15: the ants' loop clip giving way to their run clip.
#include "scenes/Level_e8B15_hog_reg_7.h"

#include "core/DebugLog.h"
#include "scene/SceneLinks.h"
#include "video/VideoObject3D.h"

void CLevel_e8B15_hog_reg_7::OnBackStart()
{
    m_loopVideo = GetObject<qorgame::CVideoObject3D>(kLoopVideo);
    m_runVideo = GetObject<qorgame::CVideoObject3D>(kRunVideo);
    m_iVideoSteps = 0;
    // Only the end of a loop answers the ants' break: without the loop clip the region can never finish, so say so
    // once; the player can still close the region, and its door stays open.
    if (m_loopVideo == nullptr && GetLogicValue(kBreakGroup, kBreakValue) != kBreakDone)
    {
        QOR_LOG_ERROR("", L"%ls video object is not found: the ants' break cannot end. BackName = %ls", kLoopVideo,
                      GetName());
    }
    // The picking pass would update the clip records as any other record: only VideoStep steps them.
    SetNoUpdate<qorgame::CVideoObject3D>(true);
}

void CLevel_e8B15_hog_reg_7::ForgetSceneObjects()
{
    m_loopVideo = m_runVideo = nullptr;
}

void CLevel_e8B15_hog_reg_7::UpdateObjects(float seconds)
{
    VideoStep(seconds);
}

void CLevel_e8B15_hog_reg_7::UpdateScene(float seconds, qorgame::CMouseCursor* cursor)
{
    if (!m_bObjectPassStepped)
    {
        VideoStep(seconds);
    }
    CRegionPuzzleLevel::UpdateScene(seconds, cursor);
}

void CLevel_e8B15_hog_reg_7::UpdateInactive(float seconds, qorgame::CMouseCursor* cursor)
{
    m_bObjectPassStepped = true;
    CRegionPuzzleLevel::UpdateInactive(seconds, cursor);
    m_bObjectPassStepped = false;
}

void CLevel_e8B15_hog_reg_7::SetVideoShown(const wchar_t* name, bool shown)
{
    if (m_pEpisode != nullptr)
    {
        m_pEpisode->SetObjectVisibleInScene(kScene, L"", name, shown, L"", false);
    }
}

void CLevel_e8B15_hog_reg_7::VideoStep(float seconds)
{
    ++m_iVideoSteps;
    const int32_t value = GetLogicValue(kBreakGroup, kBreakValue);
    if (m_loopVideo != nullptr && value != kBreakDone)
    {
        m_loopVideo->Update(seconds, nullptr);
        if (m_loopVideo->IsStopped())
        {
            if (value == kBreakRequested)
            {
                SetLogicValue(kBreakGroup, kBreakValue, kBreakDone);
                SetVideoShown(kLoopVideo, false);
                SetVideoShown(kRunVideo, true);
                if (m_runVideo != nullptr)
                {
                    m_runVideo->Play(0.0f);
                }
            }
            else
            {
                m_loopVideo->Play(0.0f);
            }
        }
    }
    if (m_runVideo != nullptr)
    {
        m_runVideo->Update(seconds, nullptr);
        if (m_runVideo->IsStopped())
        {
            SetVideoShown(kRunVideo, false);
        }
    }
}
