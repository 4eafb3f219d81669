// The extras window's music page driven by a script: the bytes of the form's "<!--music:...-->" comment, or the
// whole form without one. Each byte plays, selects or steps a track by a number from its high bits (wrapping
// numbers included), fires a track command with a row or with an object that is not a row, runs a frame of up to
// 46 seconds, or stops the current track and reloads the texts. The sound system answers the source states from the
// same script, so tracks end early, late or never.
#include <cstdint>
#include <string>
#include <utility>

#include "menus/ExtrasMenuExt.h"
#include "objects/MouseCursor.h"
#include "play/Logic.h"
#include "sound/GameSoundSystem.h"

namespace
{

class CExtrasFuzzSounds : public qorgame::CGameSoundSystem
{
public:
    explicit CExtrasFuzzSounds(std::string script) : m_script(std::move(script)) {}
    int IsState(const std::wstring&) override
    {
        if (m_script.empty())
        {
            return 2;
        }
        return static_cast<uint8_t>(m_script[m_next++ % m_script.size()]) % 5;
    }
    bool Play(const std::wstring&, float, bool) override { return true; }
    bool PlayLoop(const std::wstring&, float, bool) override { return true; }
    void Stop(const std::wstring&, float) override {}

private:
    std::string m_script;
    size_t m_next = 0;
};

std::string MusicScript(const std::string& form)
{
    const std::string open = "<!--music:";
    const size_t begin = form.find(open);
    if (begin == std::string::npos)
    {
        return form;
    }
    const size_t end = form.find("-->", begin);
    return form.substr(begin + open.size(), end == std::string::npos ? std::string::npos : end - begin - open.size());
}

} // namespace

void RunExtrasMusic(qorgame::CExtrasMenuExt& window, qorgame::CMouseCursor& cursor, const std::string& form)
{
    using qorgame::CExtrasMenuExt;
    const std::string script = MusicScript(form);
    qorgame::CGameSoundSystem* previous = GetLogicGameSoundSystem();
    CExtrasFuzzSounds sounds(script);
    SetLogicGameSoundSystem(&sounds);
    window.Show(0);
    window.OpenPage(CExtrasMenuExt::kPageMusic);
    for (size_t i = 0; i < script.size() && i < 48; ++i)
    {
        const auto byte = static_cast<uint8_t>(script[i]);
        const int32_t number = byte / 8 - 4;
        const auto& rows = window.GetTrackRows();
        // One past the rows stands for an object that is not a row.
        const size_t pick = static_cast<size_t>(byte / 8) % (rows.size() + 1);
        void* object = pick < rows.size() ? static_cast<void*>(static_cast<qorgame::CBaseObject*>(rows[pick].get()))
                                           : static_cast<void*>(static_cast<qorgame::CBaseObject*>(&window));
        switch (byte % 8)
        {
            case 0:
                window.PlayTrackNumber(number);
                break;
            case 1:
                window.SelectTrackNumber(number);
                break;
            case 2:
                window.StepTrack((byte & 8) != 0);
                break;
            case 3:
                window.PlayTrackOfRow(object);
                break;
            case 4:
                window.SelectTrackOfRow(object);
                break;
            case 5:
                window.StopTrackOfRow(object);
                break;
            case 6:
                window.Update(1.5f * static_cast<float>(byte / 8), &cursor);
                window.Render();
                break;
            default:
                window.StopCurrentTrack();
                window.ReLoadTexts();
                break;
        }
    }
    window.Close(0);
    for (int i = 0; i < 12; ++i)
    {
        window.Update(0.1f, &cursor);
        window.Render();
    }
    SetLogicGameSoundSystem(previous);
}
