// The cut-scene object: its XML, the clip that covers the screen, and the frame that plays the clip, shows the
// subtitles, takes the skip and sets the two end marks.

#include "scene/BaseRolik.h"

#include <algorithm>
#include <cmath>

#include "app/AppGlobals.h"
#include "core/DebugLog.h"
#include "input/DeviceBackLightWinClassic.h"
#include "logic/ReadTextKey.h"
#include "saves/InfoPlayer.h"
#include "scene/SceneLinks.h"
#include "sound/GameSoundSystem.h"
#include "video/VideoObject3D.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAccess.h"

namespace
{

qorgame::CGameSoundSystem* g_pRolikSounds = nullptr;

qorgame::CGameSoundSystem* RolikSounds()
{
    return g_pRolikSounds != nullptr ? g_pRolikSounds : qorgame::CGlobalGameSoundSystemGetInstance();
}

// The frame time after which a cut-scene that has ended starts its window's closing fade.
constexpr float kRolikMinShowTime = 2.0f;

// A clip covers the screen keeping its aspect, so one side is the screen's and the other at least that. A side
// more than this many screens long is no cut-scene a screen can show, and no longer an integer size.
constexpr float kRolikMaxScreens = 16.0f;

bool RolikValidSize(float value)
{
    return std::isfinite(value) && value > 0.0f;
}

// The text of a line's key; empty without a key.
std::wstring RolikLineText(const qorgame::SInitInfoKeyText& key)
{
    if (key.m_NameText[0] == L'\0')
    {
        return std::wstring();
    }
    const wchar_t* text = qorgame::CGlobalTextManagerGetInstance()->GetText(key);
    return text != nullptr ? text : L"";
}

void RolikReadString(TiXmlElement* root, const char* element, std::wstring& out)
{
    if (TiXmlElement* found = FirstChildElementUpper(root, element))
    {
        if (const std::optional<std::wstring> value = AttributeUpper(found, L"Name"))
        {
            out = *value;
        }
    }
}

void RolikReadFloat(TiXmlElement* root, const char* element, float& out)
{
    if (TiXmlElement* found = FirstChildElementUpper(root, element))
    {
        QueryFloatAttributeUpper(found, "Value", &out);
    }
}

void RolikReadFlag(TiXmlElement* root, const char* element, bool& out)
{
    if (TiXmlElement* found = FirstChildElementUpper(root, element))
    {
        int value = 0;
        if (QueryIntAttributeUpper(found, "Value", &value) == TIXML_SUCCESS)
        {
            out = value != 0;
        }
    }
}

} // namespace

void SetRolikGameSoundSystem(qorgame::CGameSoundSystem* sounds)
{
    g_pRolikSounds = sounds;
}

CBaseRolik::CBaseRolik(const wchar_t* fileName)
{
    if (fileName != nullptr)
    {
        m_FileName = fileName;
    }
}

CBaseRolik::~CBaseRolik()
{
    CBaseRolik::Release(0);
}

std::unique_ptr<qorgame::CVideoObject3D> CBaseRolik::NewVideo()
{
    return std::make_unique<qorgame::CVideoObject3D>();
}

bool CBaseRolik::CoverSize(float& width, float& height) const
{
    width = 0.0f;
    height = 0.0f;
    if (!RolikValidSize(m_Width) || !RolikValidSize(m_Height))
    {
        return false;
    }
    const float screenHeight = std::min(FovY, MaxViewHeight);
    const float screenWidth = std::min(FovX, MaxViewWidth);
    height = screenHeight;
    width = screenHeight / m_Height * m_Width;
    if (screenWidth > width)
    {
        width = screenWidth;
        height = screenWidth / m_Width * m_Height;
    }
    return true;
}

bool CBaseRolik::CreateVideo()
{
    float width = 0.0f;
    float height = 0.0f;
    if (CoverSize(width, height))
    {
        // A design size of a wild aspect (Width="1e30") gives a side no screen holds and no int32 can take: the clip
        // is refused as one that cannot be made.
        if (!(width <= kRolikMaxScreens * std::min(FovX, MaxViewWidth)) ||
            !(height <= kRolikMaxScreens * std::min(FovY, MaxViewHeight)))
        {
            Video.reset();
            return false;
        }
        m_ClipWidth = width;
        m_ClipHeight = height;
    }
    Video = NewVideo();
    if (!Video->CreateClip(static_cast<int32_t>(m_ClipWidth), static_cast<int32_t>(m_ClipHeight), m_VideoName.c_str(),
                           m_VideoFile.c_str(), nullptr))
    {
        Video.reset();
        return false;
    }
    Video->SetRender2D(false);
    Video->SetScaleX(1.0f);
    Video->SetScaleZ(1.0f);
    return true;
}

bool CBaseRolik::LoadFromXML(uint32_t flags)
{
    return LoadFromXML(nullptr, flags);
}

bool CBaseRolik::LoadFromXML(const wchar_t* path, uint32_t flags)
{
    Release(0);
    if (path != nullptr)
    {
        m_FileName = path;
    }
    TiXmlDocumentW document(m_FileName.c_str());
    if (m_FileName.empty() || !document.LoadFile())
    {
        return false;
    }
    TiXmlElement* root = FirstChildElementUpper(&document, "Rolik");
    if (root == nullptr)
    {
        return false;
    }

    if (TiXmlElement* video = FirstChildElementUpper(root, "Video"))
    {
        m_VideoName = AttributeUpper(video, L"Name").value_or(m_VideoName);
        m_VideoFile = AttributeUpper(video, L"File").value_or(m_VideoFile);
        QueryFloatAttributeUpper(video, "Width", &m_Width);
        QueryFloatAttributeUpper(video, "Height", &m_Height);
    }
    RolikReadString(root, "Sound", Sound);
    RolikReadString(root, "Music", m_Music);
    RolikReadString(root, "Voiceover", m_Voiceover);
    RolikReadFloat(root, "TimeEnd", m_TimeEnd);
    RolikReadFloat(root, "TimeEnd2", m_TimeEnd2);
    RolikReadFlag(root, "HideOnLevel", HideOnLevel);
    RolikReadFloat(root, "TimeToHide", m_TimeToHide);
    RolikReadFlag(root, "BlackEnd", m_bBlackEnd);
    RolikReadFlag(root, "Loop", m_bLoop);
    RolikReadFlag(root, "LastRolik", m_bLastRolik);
    RolikReadFlag(root, "RateRolik", m_bRateRolik);
    RolikReadFloat(root, "VolumeAmbienBack", m_VolumeAmbienBack);
    RolikReadFlag(root, "PlayMusic", m_bPlayMusic);

    CSceneLogicLink* logic = GetSceneLogicLink();
    const bool logTexts = logic != nullptr && logic->IsLogTextsForSound();
    for (TiXmlElement* element = FirstChildElementUpper(root, "Text"); element != nullptr;
         element = NextSiblingElementUpper(element, "Text"))
    {
        SRolikText line;
        qorgame::ReadTextKey(line.KeyText, element, L"Video", "Key");
        line.Text = RolikLineText(line.KeyText);
        // A missing time repeats the line before; the first line starts from 0.
        if (!m_vTexts.empty())
        {
            line.Time1 = m_vTexts.back().Time1;
            line.Time2 = m_vTexts.back().Time2;
        }
        QueryFloatAttributeUpper(element, "Time1", &line.Time1);
        QueryFloatAttributeUpper(element, "Time2", &line.Time2);
        m_vTexts.push_back(line);
        if (logTexts)
        {
            QOR_LOG_INFO(
                "", L"**************************************************************FOR_MAKE_SOUND ROLIC TEXT = %ls",
                line.Text.c_str());
        }
    }

    m_SkipGroup = L"Video";
    m_SkipName = L"skip";
    RolikReadString(root, "SkipGrop", m_SkipGroup);
    RolikReadString(root, "SkipName", m_SkipName);

    m_bLoad = true;
    if (!CreateVideo())
    {
        QOR_LOG_INFO("", L"CutSceneBug: CBaseRolik::LoadFromXML - qoSafeDelete(Video)");
    }
    return true;
}

bool CBaseRolik::Load(uint32_t flags)
{
    if (!Video)
    {
        CreateVideo();
    }
    m_bLoad = true;
    return true;
}

bool CBaseRolik::Start(const std::shared_ptr<CSceneRolikWindowLink>& window)
{
    m_PlayState = -1;
    m_CurrentText = -1;
    m_Time = 0.0f;
    m_FrameTime = 0.0f;
    m_pInterface = window;
    m_bFadeDone = false;
    if (m_pInterface)
    {
        m_pInterface->SetSkipButton(m_SkipGroup, m_SkipName);
        m_pInterface->SetFadeOpacity(1.0f);
        m_pInterface->Open();
        m_pInterface->StopSecondary();
        m_pInterface->ClearCurrentText();
        m_pInterface->SetClosingFade(1.0f, false, true);
        m_pInterface->SetText(L"");
    }
    else
    {
        m_bFadeDone = true;
    }
    m_bSkipped = false;
    m_bEnded = false;
    std::vector<std::wstring>& seen = qorgame::GetCurrentPlayer().PlayedRoliki;
    if (std::find(seen.begin(), seen.end(), m_VideoName) == seen.end())
    {
        seen.push_back(m_VideoName);
    }
    return true;
}

int32_t CBaseRolik::Update(float seconds, qorgame::CMouseCursor* cursor)
{
    qorcore::CGlobalDeviceBackLightGetInstance()->On();

    float step = seconds;
    if (m_PlayState == -1)
    {
        if (Video)
        {
            Video->SetSound(Sound.c_str());
            if (m_bLoop)
            {
                Video->PlayLoop(0.0f);
            }
            else
            {
                Video->Play(0.0f);
            }
            QOR_LOG_INFO("", L"CBaseRolik::Update Video->SetSound(Sound.c_str()) and Video->Play");
            if (!m_Voiceover.empty())
            {
                if (m_bLoop)
                {
                    RolikSounds()->PlayLoop(m_Voiceover, 0.0f, true);
                }
                else
                {
                    RolikSounds()->Play(m_Voiceover, 0.0f, true);
                }
            }
        }
        m_PlayState = 1;
        step = 0.0f;
        // With neither a clip nor a window nothing could ever end the cut-scene.
        if (!Video && !m_pInterface)
        {
            m_bEnded = true;
        }
    }

    if (Video)
    {
        const float shown = Video->GetTimeToDisplay();
        if (shown > m_Time)
        {
            m_Time = shown;
        }
        Video->Update(step, cursor);
    }
    else
    {
        m_Time += step;
    }
    m_FrameTime += step;

    int32_t line = -1;
    for (size_t i = 0; i < m_vTexts.size(); ++i)
    {
        if (m_vTexts[i].Time1 < m_Time && m_Time < m_vTexts[i].Time2)
        {
            line = static_cast<int32_t>(i);
        }
    }
    if (line != m_CurrentText)
    {
        if (m_pInterface)
        {
            m_pInterface->SetText(line == -1 ? std::wstring() : m_vTexts[static_cast<size_t>(line)].Text);
        }
        m_CurrentText = line;
    }

    const bool clipStopped = Video && Video->IsStopped();
    if (m_pInterface)
    {
        if (m_pInterface->Update(seconds, cursor) == 1)
        {
            if (!Sound.empty())
            {
                RolikSounds()->Stop(Sound, 1.0f);
            }
            if (!m_Music.empty() && !m_bPlayMusic)
            {
                RolikSounds()->Stop(m_Music, 1.0f);
            }
            if (!m_Voiceover.empty())
            {
                RolikSounds()->Stop(m_Voiceover, 1.0f);
            }
            if (Video)
            {
                Video->Stop(0);
            }
            m_bSkipped = true;
        }
        // The closing fade waits for the end (a skip, or the clip stopped) and for two seconds of frames, so a
        // cut-scene without a clip, or one skipped at once, still closes.
        const bool ending = m_bEnded || m_bSkipped || clipStopped;
        if (ending && m_FrameTime >= kRolikMinShowTime && !m_pInterface->IsClosingFadeStarted())
        {
            m_pInterface->SetClosingFade(0.0f, true, true);
        }
        if (!m_bFadeDone && m_pInterface->GetClosingFade() > 1.0f)
        {
            m_bFadeDone = true;
        }
    }

    if ((m_bSkipped || (Video && Video->IsStopped())) && !m_bEnded)
    {
        m_bEnded = true;
    }
    return 0;
}

bool CBaseRolik::Render()
{
    if (m_PlayState != 1)
    {
        return true;
    }
    if (Video)
    {
        Video->Render();
    }
    if (m_pInterface)
    {
        if (m_bBlackEnd)
        {
            m_pInterface->Render();
        }
        else
        {
            m_pInterface->RenderWithoutBlackEnd();
        }
    }
    return true;
}

bool CBaseRolik::ReInit()
{
    return true;
}

bool CBaseRolik::ReInitChangeFov()
{
    if (!Video)
    {
        return true;
    }
    Video->SetScaleX(1.0f);
    Video->SetScaleZ(1.0f);
    float width = 0.0f;
    float height = 0.0f;
    if (CoverSize(width, height) && RolikValidSize(m_ClipWidth) && RolikValidSize(m_ClipHeight))
    {
        Video->SetScaleX(width / m_ClipWidth);
        Video->SetScaleZ(height / m_ClipHeight);
    }
    return true;
}

bool CBaseRolik::Release(int32_t mode)
{
    m_pInterface.reset();
    m_vTexts.clear();
    Video.reset();
    return true;
}

bool CBaseRolik::UnLoad(uint32_t flags)
{
    m_bLoad = false;
    Video.reset();
    return true;
}

void CBaseRolik::SetAlpha(float alpha)
{
    if (Video)
    {
        Video->SetAlpha(alpha);
    }
}

void CBaseRolik::Pause()
{
    if (Video)
    {
        Video->Pause();
    }
    for (const std::wstring* name : {&Sound, &m_Voiceover, &m_Music})
    {
        if (!name->empty())
        {
            RolikSounds()->Pause(*name);
        }
    }
}

void CBaseRolik::UnPause()
{
    if (Video)
    {
        Video->UnPause();
    }
    for (const std::wstring* name : {&Sound, &m_Voiceover, &m_Music})
    {
        if (!name->empty())
        {
            RolikSounds()->UnPause(*name);
        }
    }
}

bool CBaseRolik::IsLastRolik()
{
    return m_bLastRolik;
}

bool CBaseRolik::IsRateRolik()
{
    return m_bRateRolik;
}

void CBaseRolik::ReLoadTexts()
{
    for (SRolikText& line : m_vTexts)
    {
        if (line.KeyText.m_NameText[0] != L'\0')
        {
            line.Text = RolikLineText(line.KeyText);
        }
    }
    if (m_CurrentText >= 0 && static_cast<size_t>(m_CurrentText) < m_vTexts.size() && m_pInterface)
    {
        m_pInterface->SetText(m_vTexts[static_cast<size_t>(m_CurrentText)].Text);
    }
}
