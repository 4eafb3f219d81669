#pragma once
// A recording stand-in of the cut-scene window (game/scene/BaseRolik.h): every call writes one journal line
// ("SetSkipButton Video skip", "SetText hello", "SetClosingFade 0 1 1", "Render"), the update answers 1 (skip) on
// the updates the test lists, and the closing fade counts up by the frame time once started, as the shell's window
// does. Shared by the cut-scene tests and the later subsystems' tests.

#include <set>
#include <string>
#include <vector>

#include "scene/BaseRolik.h"

class CRecordingRolikWindow : public CSceneRolikWindowLink
{
public:
    void SetSkipButton(const std::wstring& group, const std::wstring& name) override
    {
        journal.push_back(L"SetSkipButton " + group + L" " + name);
    }
    void SetFadeOpacity(float opacity) override { journal.push_back(L"SetFadeOpacity " + Number(opacity)); }
    void Open() override { journal.push_back(L"Open"); }
    void StopSecondary() override { journal.push_back(L"StopSecondary"); }
    void ClearCurrentText() override { journal.push_back(L"ClearCurrentText"); }
    void SetText(const std::wstring& value) override
    {
        text = value;
        journal.push_back(L"SetText " + value);
    }
    void SetClosingFade(float value, bool started, bool ready) override
    {
        fade = value;
        fadeStarted = started;
        journal.push_back(L"SetClosingFade " + Number(value) + (started ? L" 1" : L" 0") + (ready ? L" 1" : L" 0"));
    }
    float GetClosingFade() override { return fade; }
    bool IsClosingFadeStarted() override { return fadeStarted; }
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override
    {
        const int update = updates++;
        if (fadeStarted)
        {
            fade += seconds;
        }
        return skipOn.count(update) != 0 ? 1 : 0;
    }
    void Render() override { journal.push_back(L"Render"); }
    void RenderWithoutBlackEnd() override { journal.push_back(L"RenderWithoutBlackEnd"); }

    // What the tests set: the updates (0 the first) on which the player presses skip.
    std::set<int> skipOn;
    // What the tests read.
    std::vector<std::wstring> journal;
    std::wstring text;
    float fade = 0.0f;
    bool fadeStarted = false;
    int updates = 0;

private:
    static std::wstring Number(float value)
    {
        std::wstring out = std::to_wstring(value);
        out.erase(out.find_last_not_of(L'0') + 1);
        if (!out.empty() && out.back() == L'.')
        {
            out.pop_back();
        }
        return out;
    }
};
