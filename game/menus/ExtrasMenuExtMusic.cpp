// The extras window's music page: the track rows, playing, selecting and stopping a track, its timing, and the
// menu music stepping aside while a track plays.

#include <algorithm>

#include "interface/OkNoticeWindow.h"
#include "menus/ExtrasMenuExt.h"
#include "play/Logic.h"
#include "shell/Game.h"
#include "sound/GameSoundSystem.h"
#include "sound/SoundTypes.h"

namespace qorgame
{

namespace
{

enum EMusicTemplate : size_t
{
    kMusicSubstrate = 0,
    kMusicPlayingSubstrate = 1,
    kMusicHighlight = 2,
    kMusicTitle = 3,
    kMusicPlayButton = 4,
    kMusicStopButton = 5,
};

// The menu music that falls silent while a track plays.
constexpr const wchar_t* kMenuMusicSounds[] = {L"MainMenu", L"IntroSound", L"AS_MainMenu2"};
constexpr float kMenuMusicFadeOut = 1.0f;

const Vec3f kRowsDisappearEnd(-600.0f, 0.0f, 0.0f);
constexpr float kRowsDisappearScale = 0.2f;

void StopTrackSound(const std::wstring& name)
{
    if (CGameSoundSystem* sounds = GetLogicGameSoundSystem())
    {
        sounds->Stop(name, 0.0f);
    }
}

void RestoreMenuMusic()
{
    if (g_pGame != nullptr && GetLogicGameSoundSystem() != nullptr)
    {
        CGame::PlayMainMenuMusic();
    }
}

void ClearTrackPlay(CExtrasMenuExt::SMusicTrack& track)
{
    track.playing = false;
    track.position = 0.0f;
    track.progress = 0.0f;
}

// Numbers run 1..count with wrap at both ends.
int32_t WrapTrackNumber(int32_t number, int32_t count)
{
    if (number < 1)
    {
        return count;
    }
    if (number > count)
    {
        return 1;
    }
    return number;
}

} // namespace

void CExtrasMenuExt::ResetMusic()
{
    m_trackTiming = false;
    m_currentTrack = nullptr;
    m_playingTrack = 0;
    m_selectedTrack = 1;
    for (int32_t number = 1; number <= m_trackCount; ++number)
    {
        SMusicTrack& track = m_musicTracks[number];
        ClearTrackPlay(track);
        track.selected = false;
    }
}

void CExtrasMenuExt::StopCurrentTrack()
{
    if (m_currentTrack == nullptr)
    {
        return;
    }
    StopTrackSound(m_currentTrack->loadName);
    ClearTrackPlay(*m_currentTrack);
}

void CExtrasMenuExt::OpenMusicRows()
{
    SelectTrackNumber(m_selectedTrack);
    BuildTrackRows();
}

void CExtrasMenuExt::ClearTrackRows()
{
    m_trackRows.clear();
}

bool CExtrasMenuExt::Release(int32_t mode)
{
    // Some of the rows' views show the templates themselves, so the rows go before the form's children.
    ClearTrackRows();
    m_musicTemplates.fill(nullptr);
    return CBaseWindowAnimation::Release(mode);
}

void CExtrasMenuExt::RebuildTrackRows()
{
    BuildTrackRows();
}

void CExtrasMenuExt::BuildTrackRows()
{
    if (m_updatingRows)
    {
        // A row's own command is running: that row must outlive it.
        m_rebuildRows = true;
        return;
    }
    ClearTrackRows();
    if (!m_trackPoints)
    {
        return;
    }
    // One row per point while tracks last: a form with fewer tracks than points leaves the extra points empty.
    const size_t rows = std::min<size_t>(m_trackPoints->GetCountPoints(), m_musicTracks.size());
    auto track = m_musicTracks.begin();
    for (size_t i = 0; i < rows; ++i, ++track)
    {
        auto row = std::make_unique<CGUIPropertyViewerVoid>(&track->second);
        FillTrackRow(*row, track->second);
        row->RefreshValue();
        row->SetVisible(true);
        row->SetPosition3D(m_trackPoints->GetPoint(static_cast<uint32_t>(i), false));
        row->SetScaleX(1.0f);
        row->SetScaleZ(1.0f);
        row->SetAlpha(1.0f);
        m_trackRows.push_back(std::move(row));
    }
}

void CExtrasMenuExt::FillTrackRow(CGUIPropertyViewerVoid& row, SMusicTrack& track)
{
    // The plain template views bind no value: the viewer's no-value view type writes nothing into the widget.
    row.AddView(View::VIEW_NONE, m_musicTemplates[kMusicSubstrate], true, true, true);
    if (CGUIBaseObject* highlight = m_musicTemplates[kMusicHighlight])
    {
        highlight->SetVisible(track.selected);
        row.AddView(View::VIEW_NONE, highlight, track.selected, false, true);
    }
    row.AddViewCopy(WindowText(kTextGroup, track.titleName), View::VIEW_TEXT, m_musicTemplates[kMusicTitle], true, false);
    CGUIBaseObject* stop = m_musicTemplates[kMusicStopButton];
    CGUIBaseObject* play = m_musicTemplates[kMusicPlayButton];
    if (stop != nullptr)
    {
        stop->SetVisible(track.playing);
    }
    if (play != nullptr)
    {
        play->SetVisible(!track.playing);
    }
    row.AddView(View::VIEW_NONE, stop, track.playing, true, true);
    row.AddView(View::VIEW_NONE, play, !track.playing, true, true);
    if (CGUIBaseObject* playing = m_musicTemplates[kMusicPlayingSubstrate])
    {
        playing->SetVisible(track.playing);
        row.AddView(View::VIEW_NONE, playing, true, false, true);
    }
    if (track.playing && m_progressBar)
    {
        row.AddView(&track.progress, View::VIEW_PROGRESS, m_progressBar.get(), true, true, true);
    }
}

void CExtrasMenuExt::PlayTrackNumber(int32_t number)
{
    m_playingTrack = WrapTrackNumber(number, m_trackCount);
    m_selectedTrack = m_playingTrack;
    CGameSoundSystem* sounds = GetLogicGameSoundSystem();
    for (auto& [trackNumber, track] : m_musicTracks)
    {
        if (track.playing)
        {
            StopTrackSound(track.loadName);
            ClearTrackPlay(track);
        }
        if (trackNumber != m_playingTrack)
        {
            track.selected = false;
            continue;
        }
        m_currentTrack = &track;
        track.position = 0.0f;
        track.progress = 0.0f;
        track.playing = true;
        track.selected = true;
        m_rebuildRows = true;
        m_trackTiming = true;
        SetPageLabel(trackNumber, m_trackCount);
        if (sounds == nullptr)
        {
            continue;
        }
        if (g_pGame != nullptr)
        {
            for (const wchar_t* menuSound : kMenuMusicSounds)
            {
                sounds->Stop(menuSound, kMenuMusicFadeOut);
            }
        }
        sounds->Play(track.loadName, 0.0f, true);
    }
}

void CExtrasMenuExt::SelectTrackNumber(int32_t number)
{
    m_selectedTrack = WrapTrackNumber(number, m_trackCount);
    for (auto& [trackNumber, track] : m_musicTracks)
    {
        track.selected = trackNumber == m_selectedTrack;
        if (track.selected)
        {
            m_rebuildRows = true;
            SetPageLabel(m_selectedTrack, m_trackCount);
        }
    }
}

void CExtrasMenuExt::StepTrack(bool forward)
{
    PlayTrackNumber(forward ? m_playingTrack + 1 : m_playingTrack - 1);
}

namespace
{

// The track of a row, or null when the object is not one of the rows: any widget of the form may name a track
// command, and it hands itself as the object.
CExtrasMenuExt::SMusicTrack* TrackOfRow(const std::vector<std::unique_ptr<CGUIPropertyViewerVoid>>& rows,
                                        void* object)
{
    if (object == nullptr)
    {
        return nullptr;
    }
    for (const auto& row : rows)
    {
        // The viewer hands itself to its widgets' commands as a base object.
        if (static_cast<void*>(static_cast<CBaseObject*>(row.get())) == object)
        {
            return static_cast<CExtrasMenuExt::SMusicTrack*>(row->GetOriginalData());
        }
    }
    return nullptr;
}

} // namespace

void CExtrasMenuExt::SelectTrackOfRow(void* object)
{
    const SMusicTrack* track = TrackOfRow(m_trackRows, object);
    if (track == nullptr)
    {
        return;
    }
    for (int32_t number = 1; number <= m_trackCount; ++number)
    {
        const auto found = m_musicTracks.find(number);
        if (found != m_musicTracks.end() && found->second.loadName == track->loadName)
        {
            SelectTrackNumber(number);
            return;
        }
    }
}

void CExtrasMenuExt::PlayTrackOfRow(void* object)
{
    const SMusicTrack* track = TrackOfRow(m_trackRows, object);
    if (track == nullptr)
    {
        return;
    }
    for (int32_t number = 1; number <= m_trackCount; ++number)
    {
        const auto found = m_musicTracks.find(number);
        if (found != m_musicTracks.end() && found->second.loadName == track->loadName)
        {
            PlayTrackNumber(number);
            return;
        }
    }
}

void CExtrasMenuExt::StopTrackOfRow(void* object)
{
    SMusicTrack* track = TrackOfRow(m_trackRows, object);
    if (track == nullptr)
    {
        return;
    }
    m_currentTrack = track;
    ClearTrackPlay(*track);
    m_rebuildRows = true;
    m_trackTiming = false;
    RestoreMenuMusic();
    StopTrackSound(track->loadName);
}

void CExtrasMenuExt::UpdateMusic(float dt, CMouseCursor* cursor)
{
    if (m_rebuildRows)
    {
        m_rebuildRows = false;
        BuildTrackRows();
    }
    m_updatingRows = true;
    for (const auto& row : m_trackRows)
    {
        row->Update(dt, cursor);
    }
    m_updatingRows = false;
    if (!m_trackTiming || m_currentTrack == nullptr)
    {
        return;
    }
    SMusicTrack& track = *m_currentTrack;
    track.position += dt;
    if (track.position >= track.duration)
    {
        // The duration only opens the end: the sound itself decides when the track is over.
        track.position = track.duration;
        CGameSoundSystem* sounds = GetLogicGameSoundSystem();
        if (sounds != nullptr && sounds->IsState(track.loadName) == qorsound::SOURCE_STOP)
        {
            ClearTrackPlay(track);
            m_rebuildRows = true;
            m_trackTiming = false;
            RestoreMenuMusic();
            sounds->Stop(track.loadName, 0.0f);
        }
    }
    // A track without a positive duration has no progress to show.
    track.progress = track.duration > 0.0f ? track.position / track.duration : 0.0f;
}

void CExtrasMenuExt::RenderTrackRows()
{
    for (const auto& row : m_trackRows)
    {
        row->Render();
    }
}

void CExtrasMenuExt::FollowTrackRows(float u, float t)
{
    if (!m_trackPoints)
    {
        return;
    }
    const float scale = kRowsDisappearScale * t + u;
    for (size_t i = 0; i < m_trackRows.size(); ++i)
    {
        const Vec3f point = m_trackPoints->GetPoint(static_cast<uint32_t>(i), false);
        CGUIPropertyViewerVoid& row = *m_trackRows[i];
        row.SetPosition3D(Vec3f(u * point.x + kRowsDisappearEnd.x * t, u * point.y, u * point.z));
        row.SetScale(Vec3f(scale, 1.0f, scale));
        row.SetAlpha(u);
    }
}

} // namespace qorgame
