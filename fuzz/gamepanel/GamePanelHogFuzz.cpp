// The panel's hidden-object lists and hint marks, driven by the strip bytes read once more: a group count (low three
// bits) and per group a line number, an awaited count (low three bits) with its object numbers, a found count with
// its numbers (signed bytes) and a start opacity (a signed byte over 16); then steps of an operation byte (low two
// bits) and its arguments: a found report (list, object number, value), a hint mark or an item hint at a target
// (two signed bytes times 8, the mark index), a frame of the slide, the marks, the flights and the line colours with
// their drawing, or a new list in one of the list faces with a change of the game-wide line count.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/GUILabel.h"
#include "logic/LogicGlobals.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleEffect.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/GamePanel.h"
#include "support/FuzzSupport.h"

namespace
{

// An episode that knows one list, "list", with the input's groups; its actions do nothing.
class CFuzzHogEpisod : public CBaseEpisod
{
public:
    int32_t GetState() override { return state; }
    bool RunAction(const std::wstring&, int32_t, const qorgame::SLogicAction*, uint32_t,
                   qorgame::SLogicAction*) override
    {
        return true;
    }
    int32_t FindHint(int32_t) override { return 0; }
    void BuildHogList(std::vector<SHogListLine>& list, const std::wstring& scene) override
    {
        if (scene == L"list")
        {
            list.insert(list.end(), groups.begin(), groups.end());
        }
    }
    std::vector<SHogListLine> groups;
    int32_t state = 1;
};

class CFuzzHogCursor : public qorgame::CMouseCursor
{
public:
    qormath::Vec3<float> GetPosition3D(bool) override { return {}; }
};

std::vector<int32_t> ReadNumbers(qorfuzz::CInput& input)
{
    std::vector<int32_t> numbers;
    const int count = input.Byte() & 7;
    for (int i = 0; i < count; ++i)
    {
        numbers.push_back(static_cast<int8_t>(input.Byte()));
    }
    return numbers;
}

float Coordinate(uint8_t b)
{
    return static_cast<float>(static_cast<int8_t>(b)) * 8.0f;
}

} // namespace

void DriveHogLists(const std::string& bytes)
{
    qorfuzz::CInput input(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    CLogic logic;
    g_pCurrentLogic = &logic;
    CFuzzHogEpisod episode;
    const int groups = input.Byte() & 7;
    for (int i = 0; i < groups; ++i)
    {
        SHogListLine group;
        group.iLine = static_cast<int8_t>(input.Byte());
        group.strName = L"g" + std::to_wstring(i);
        group.vActive = ReadNumbers(input);
        group.vWaiting = ReadNumbers(input);
        group.fLineState = static_cast<float>(static_cast<int8_t>(input.Byte())) / 16.0f;
        episode.groups.push_back(group);
    }
    qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.SetValue(L"find", L"was_find_thk_list_01", 1);
    {
        auto panel = std::make_unique<CGamePanel>();
        qorgame::CGUILabel miniText;
        panel->m_pTextMiniGame = &miniText;
        panel->m_pHogNameExtra = std::make_unique<qorgame::CGUILabel>();
        panel->m_pLine = std::make_unique<qorgame::CStaticObject3D>();
        panel->m_vecHogLines.resize(6);
        for (CGamePanel::SHogLine& line : panel->m_vecHogLines)
        {
            line.pLabel = std::make_unique<qorgame::CGUILabel>();
        }
        for (CGamePanel::SHintMark& mark : panel->m_aHintMarks)
        {
            for (auto& effect : mark.apEffects)
            {
                effect = std::make_unique<ParticleEngine::CParticleEffect>();
            }
        }
        qorgame::CStaticObject3D target;
        qorgame::CStaticObject3D found;
        CFuzzHogCursor cursor;
        panel->m_fHintSpeed = 75.0f;
        panel->SetEpisode(&episode);
        panel->m_eMode = 1;
        panel->SetHogList(L"list");
        for (int step = 0; input.Remaining() > 0 && step < 300; ++step)
        {
            const uint8_t op = input.Byte();
            switch (op & 3)
            {
            case 0:
            {
                const int32_t key = static_cast<int8_t>(input.Byte());
                panel->OnHogObjectFound((op & 4) != 0 ? L"other" : L"list", key, op >> 4, (op & 8) != 0 ? &found : nullptr);
                panel->IsHogKeyListed(key);
                panel->m_nFoundHighlight = op >> 5;
                break;
            }
            case 1:
            {
                const qorgame::Vec3f at(Coordinate(input.Byte()), 0.0f, Coordinate(input.Byte()));
                target.SetPosition3D(at);
                if ((op & 12) == 12)
                {
                    panel->ShowItemHint(L"item");
                }
                else if ((op & 4) != 0)
                {
                    panel->StartHintMarkAt(at, &target, op >> 4);
                }
                else
                {
                    panel->StartHintMark(at, (op & 8) != 0 ? &target : nullptr, op >> 4, &target);
                }
                panel->m_vHintOrigin = qorgame::Vec3f(Coordinate(input.Byte()), 0.0f, -361.0f);
                break;
            }
            case 2:
            {
                const float dt = static_cast<float>(op >> 2) / 32.0f;
                episode.state = (op & 0x80) != 0 ? 8 : 1;
                panel->UpdateMotion(dt, (op & 4) != 0 ? &cursor : nullptr);
                panel->UpdateRecharge(dt);
                panel->UpdateFoundFlights(dt);
                panel->UpdateHogLineColours(dt);
                panel->RenderFoundFlights();
                panel->RenderHintTargets();
                panel->RenderHpushItems();
                panel->RenderMovingHpushItems();
                break;
            }
            default:
            {
                const int32_t modes[] = {1, 10, 5, 0};
                panel->m_eMode = modes[(op >> 2) & 3];
                panel->m_sHogSameName = L"list_hog_same_predmet";
                qorgame::HogItemCount = static_cast<int8_t>(input.Byte());
                panel->SetHogList((op & 16) != 0 ? L"unknown" : L"list");
                panel->CheckFastHogAchievement();
                panel->GetFirstOpenHogLinePosition();
                if ((op & 32) != 0)
                {
                    panel->ClearHintMarks();
                    panel->ClearFoundFlights();
                }
                break;
            }
            }
        }
        panel->m_pTextMiniGame = nullptr;
        panel->SetEpisode(nullptr);
    }
    qorgame::HogItemCount = 15;
    g_pCurrentLogic = nullptr;
    qorgame::GetCurrentPlayer().Clear();
}
