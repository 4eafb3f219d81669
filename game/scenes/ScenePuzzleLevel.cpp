// The shared puzzle base: action dispatch, own pieces, logic values, input, cursor pictures, sounds and the win
// latch.
#include "scenes/ScenePuzzleLevel.h"

#include <algorithm>
#include <cstdarg>

#include "core/Format.h"
#include "core/TextCase.h"
#include "input/InputMouseWinClassic.h"
#include "objects/BaseGeometryObject.h"
#include "objects/MouseCursor.h"
#include "render/BaseRenderSystem.h"
#include "saves/InfoPlayer.h"
#include "scene/SceneClip.h"
#include "sound/GameSoundSystem.h"

bool CScenePuzzleLevel::OnAction(const std::wstring& name, int32_t mode)
{
    if (mode == 1)
    {
        return true;
    }
    const std::wstring folded = qorcore::FoldCase(name);
    if (folded == L"a_back_start")
    {
        // A new start may be won again; a reload keeps the latch, so a reloaded board cannot win twice.
        m_bWinLatched = false;
        OnBackStart();
        // Pieces kept from an earlier visit still hold the matrix of then; a new visit starts from its own.
        ApplyMatrixToOwnPieces();
        return true;
    }
    if (folded == L"a_skip")
    {
        OnSkip();
        return true;
    }
    if (folded == L"a_reload_minigame")
    {
        OnReload();
        return true;
    }
    return OnOtherAction(name, mode);
}

void CScenePuzzleLevel::UpdateScene(float seconds, qorgame::CMouseCursor* cursor)
{
    UpdatePuzzle(seconds, cursor);
    CBaseLevel::UpdateScene(seconds, cursor);
}

bool CScenePuzzleLevel::UnLoad(uint32_t flags)
{
    ForgetSceneObjects();
    return CBaseLevel::UnLoad(flags);
}

void CScenePuzzleLevel::RenderEntry(const SBackObject& record)
{
    const int32_t anchor = AnchorIndex(record.m_sNameModel);
    if (anchor >= 0)
    {
        RenderAnchor(record, static_cast<size_t>(anchor));
    }
    else if (m_bOthersDrawn)
    {
        DrawRecord(record);
    }
}

void CScenePuzzleLevel::SetAnchors(std::initializer_list<std::wstring_view> names, EAnchorMatch match, bool othersDrawn)
{
    m_AnchorNames.clear();
    m_AnchorKeys.clear();
    for (std::wstring_view name : names)
    {
        m_AnchorNames.emplace_back(name);
        m_AnchorKeys.push_back(match == EAnchorMatch::Folded ? qorcore::FoldCase(m_AnchorNames.back())
                                                             : m_AnchorNames.back());
    }
    m_AnchorMatch = match;
    m_bOthersDrawn = othersDrawn;
    for (const std::wstring& name : m_AnchorNames)
    {
        SetCustomRender(name, true);
    }
}

int32_t CScenePuzzleLevel::AnchorIndex(const std::wstring& name) const
{
    if (m_AnchorKeys.empty())
    {
        return -1;
    }
    const std::wstring key = m_AnchorMatch == EAnchorMatch::Folded ? qorcore::FoldCase(name) : name;
    for (size_t i = 0; i < m_AnchorKeys.size(); ++i)
    {
        if (m_AnchorKeys[i] == key)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool CScenePuzzleLevel::RunWin(const std::wstring& action)
{
    if (m_bWinLatched && !m_bRepeatWin)
    {
        return false;
    }
    m_bWinLatched = true;
    RunAction(action, 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    return true;
}

size_t CScenePuzzleLevel::OwnPieceCount() const
{
    return static_cast<size_t>(
        std::count_if(m_OwnPieces.begin(), m_OwnPieces.end(), [](const auto& piece) { return !piece.expired(); }));
}

void CScenePuzzleLevel::UpdateWorldMatrix()
{
    CBaseLevel::UpdateWorldMatrix();
    ApplyMatrixToOwnPieces();
}

void CScenePuzzleLevel::ApplyWorldMatrix()
{
    CBaseLevel::ApplyWorldMatrix();
    ApplyMatrixToOwnPieces();
}

void CScenePuzzleLevel::FollowWorld(const std::shared_ptr<qorgame::CBaseGeometryObject>& piece)
{
    piece->SetWorldMatrix3D(m_matWorld);
    // A class that keeps its pieces over starts hands them in again at each; they stand in the list once.
    const bool tracked = std::any_of(m_OwnPieces.begin(), m_OwnPieces.end(),
                                     [&piece](const auto& other) { return other.lock() == piece; });
    if (!tracked)
    {
        m_OwnPieces.push_back(piece);
    }
}

void CScenePuzzleLevel::ApplyMatrixToOwnPieces()
{
    std::erase_if(m_OwnPieces, [](const auto& piece) { return piece.expired(); });
    for (const auto& tracked : m_OwnPieces)
    {
        if (const auto piece = tracked.lock())
        {
            piece->SetWorldMatrix3D(m_matWorld);
        }
    }
}

int32_t CScenePuzzleLevel::GetLogicValue(const std::wstring& group, const std::wstring& name)
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.GetValue(group, name);
}

void CScenePuzzleLevel::SetLogicValue(const std::wstring& group, const std::wstring& name, int32_t value)
{
    qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.SetValue(group, name, value);
}

std::wstring CScenePuzzleLevel::FormatName(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring text = qorcore::FormatV(format, args);
    va_end(args);
    return text;
}

bool CScenePuzzleLevel::IsClick()
{
    return qorcore::CGlobalMouseGetInstance2()->IsButton(0, 1);
}

bool CScenePuzzleLevel::IsHold()
{
    return qorcore::CGlobalMouseGetInstance2()->IsButton(0, 2);
}

bool CScenePuzzleLevel::IsRelease()
{
    return qorcore::CGlobalMouseGetInstance2()->IsButton(0, 4);
}

bool CScenePuzzleLevel::IsTouch()
{
    return qorcore::CGlobalMouseGetInstance2()->IsActiveTouch();
}

bool CScenePuzzleLevel::PlaySound(const std::wstring& name)
{
    qorgame::CGameSoundSystem* sounds = qorgame::CGlobalGameSoundSystemGetInstance();
    return sounds != nullptr && sounds->Play(name, 0.0f, true);
}

void CScenePuzzleLevel::ShowCursor(qorgame::CMouseCursor* cursor, const wchar_t* name)
{
    if (cursor != nullptr)
    {
        cursor->SetRenderCursor(name, false);
    }
}

qorgame::Vec3f CScenePuzzleLevel::CursorScenePoint(qorgame::CMouseCursor* cursor)
{
    return cursor != nullptr ? cursor->GetPosition3D(true) : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

qorgame::Vec3f CScenePuzzleLevel::CursorLocalPoint(qorgame::CMouseCursor* cursor)
{
    return ToLocalPoint(CursorScenePoint(cursor));
}

qorgame::Vec3f CScenePuzzleLevel::ToLocalPoint(const qorgame::Vec3f& point)
{
    return qorgame::TransformPoint(point, qorgame::InverseMatrix(m_matWorld));
}

void CScenePuzzleLevel::RenderPass(int32_t pass)
{
    if (pass != 0 || !m_bClipToDesignScreen)
    {
        CBaseLevel::RenderPass(pass);
        return;
    }
    const CSceneClip clip = CSceneClip::DesignScreen();
    CBaseLevel::RenderPass(pass);
}
