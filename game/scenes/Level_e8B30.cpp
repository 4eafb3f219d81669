// The sand-clock hub of back 30: clocks, flask displays, the regions' follow-up, the quest's completion and finale.
#include "scenes/Level_e8B30.h"

#include "app/AppScreenEdges.h"
#include "core/DebugLog.h"
#include "core/TextCase.h"
#include "effects/MaxAnim2.h"
#include "effects/ROLuchi.h"
#include "objects/GeometryMath.h"
#include "objects/StaticObject3D.h"
#include "render/BaseRenderSystem.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBackFiles.h"
#include "scene/SceneLinks.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace
{
// The mask's raised place: the flask's place with z raised by the flask's height less 24.
qorgame::Vec3f RaisedAbove(qorgame::CStaticObject3D& flask, const qorgame::Vec3f& rest)
{
    qorgame::Vec3f raised = rest;
    raised.z += flask.GetRect(2, 1).height - 24.0f;
    return raised;
}

// A region's first opening is pending (1) until the hub makes it, then done (3). Any other value a damaged or edited
// profile kept would never be followed up: the next region's zone would stay shut and the quest could never end. It
// is refused and the opening is pending again, so that the region before it opens it when next solved. Checked here,
// where the hub reads it, rather than where the profile is read: only this class gives the value that meaning, and the
// read, which knows no scene, cannot tell it from the other values of its group, which hold other numbers.
void Back30RefuseUnknownFirstOpen(const wchar_t* scene, int32_t nextRegion)
{
    if (nextRegion < 0)
    {
        return;
    }
    const std::wstring name = CScenePuzzleLevel::FormatName(L"first_open_e8b30_reg_%i", nextRegion);
    qorgame::SLogicValue* saved = nullptr;
    if (!qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.FindValue(L"find", name, saved) ||
        saved == nullptr || saved->value == 1 || saved->value == 3)
    {
        return;
    }
    QOR_LOG_WARNING("", L"CLevel_e8B30. %ls: saved %ls %d is neither pending (1) nor done (3), pending kept",
                    scene != nullptr ? scene : L"", name.c_str(), saved->value);
    saved->value = 1;
}
} // namespace

// --- Settings.

CLevel_e8B30::SSandClockSettings CLevel_e8B30::DefaultSettings(int32_t index)
{
    SSandClockSettings settings;
    if (index < 0 || index >= kClocks)
    {
        return settings;
    }
    const SSandClockBoard::SClockRow& row = SSandClockBoard::kClockRows[static_cast<size_t>(index)];
    settings.colour = row.colour;
    settings.number = row.number;
    settings.duration = SSandClockBoard::kDuration;
    settings.sphereAlpha = row.sphereAlpha;
    settings.sphereAlphaMode = row.sphereAlphaMode;
    settings.region = row.region;
    settings.nextRegion = row.nextRegion;
    settings.depth = row.depth;
    return settings;
}

// --- The flask display.

TiXmlElement* CLevel_e8B30::FindObjectProperties(TiXmlNode* document, const std::wstring& name)
{
    TiXmlElement* objects = document != nullptr ? FirstChildElementUpper(document, "Objects") : nullptr;
    if (objects == nullptr)
    {
        return nullptr;
    }
    for (TiXmlElement* entry = FirstChildElementUpper(objects, "Object"); entry != nullptr;
         entry = NextSiblingElementUpper(entry, "Object"))
    {
        const std::optional<std::wstring> nameObj = AttributeUpper(entry, L"NameObj");
        if (!nameObj || *nameObj != name)
        {
            continue;
        }
        return FirstChildElementUpper(entry, "Properties");
    }
    return nullptr;
}

std::shared_ptr<CROLuchi> CLevel_e8B30::LoadRays(TiXmlElement* properties, float depth)
{
    if (properties == nullptr)
    {
        return nullptr;
    }
    auto rays = std::make_shared<CROLuchi>();
    if (!rays->Load(properties, kModelFile, kRaysFlags))
    {
        return nullptr;
    }
    rays->SetPositionY3D(depth);
    return rays;
}

std::shared_ptr<CROLuchi> CLevel_e8B30::LoadDisplayRays(TiXmlNode* list, const std::wstring& colour, float depth)
{
    return LoadRays(FindObjectProperties(list, L"s_progress_sel_" + colour), depth);
}

void CLevel_e8B30::SClockProgress::Load(const std::wstring& scenePath, const std::wstring& colour, float depth,
                                        float clockDuration)
{
    auto load = [&](const wchar_t* prefix)
    {
        auto model = std::make_shared<qorgame::CStaticObject3D>();
        const std::wstring name = prefix + colour;
        return model->LoadModel(kModelFile, name.c_str(), kDisplayFlags) ? model : nullptr;
    };
    // Each step after the first sets the flask's depth, so that the flask ends at D + 3 and the mask's places are
    // taken at D + 2. Without a flask the steps have nothing to act on.
    flask = load(L"s_progress_kolba_");
    if (flask != nullptr)
    {
        flask->SetPositionY3D(depth);
    }
    sand = load(L"s_progress_pesok_");
    if (sand != nullptr && flask != nullptr)
    {
        flask->SetPositionY3D(depth + 1.0f);
    }
    mask = load(L"s_progress_alpha_");
    if (mask != nullptr && flask != nullptr)
    {
        flask->SetPositionY3D(depth + 2.0f);
        TakeMaskPositionsFromFlask();
    }
    crystal = load(L"s_progress_kristall_");
    if (crystal != nullptr && flask != nullptr)
    {
        flask->SetPositionY3D(depth + 3.0f);
    }
    rays.reset();
    TiXmlDocumentW list(SceneSiblingName(scenePath, L"_anim", false).c_str());
    if (list.LoadFile())
    {
        rays = LoadDisplayRays(&list, colour, depth + 4.0f);
    }
    duration = clockDuration;
}

void CLevel_e8B30::SClockProgress::TakeMaskPositionsFromFlask()
{
    if (mask == nullptr || flask == nullptr)
    {
        return;
    }
    restPos = flask->GetPosition3D();
    raisedPos = RaisedAbove(*flask, restPos);
}

void CLevel_e8B30::SClockProgress::Reset()
{
    *this = SClockProgress();
}

void CLevel_e8B30::SClockProgress::AnchorToEdge(float factor)
{
    const float offset = ScreenEdgeOffsetX(factor);
    for (const auto& model : {flask, sand, mask, crystal})
    {
        if (model != nullptr)
        {
            model->LoadPosX();
            model->SetPositionX3D(model->GetPosition3D().x + offset);
        }
    }
    if (rays != nullptr && crystal != nullptr && rays->GetModel() != nullptr)
    {
        const qorgame::Vec3f at = crystal->GetPosition3D();
        rays->GetModel()->SetPositionX3D(at.x);
        rays->GetModel()->SetPositionZ3D(at.z);
    }
    TakeMaskPositionsFromFlask();
}

// --- The clock.

void CLevel_e8B30::SSandClock::Init(CLevel_e8B30& scene, const SSandClockSettings& clockSettings)
{
    progress.Load(clockSettings.scenePath, clockSettings.colour, clockSettings.depth, clockSettings.duration);
    sphere = scene.GetModel(L"s_sfera_" + clockSettings.colour);
    sphereAlpha = clockSettings.sphereAlpha;
    sphereAlphaMode = clockSettings.sphereAlphaMode;
    SetAlphaIfAny(sphere, sphereAlpha);
}

void CLevel_e8B30::SSandClock::UpdateSphere(float d)
{
    StepSphere(d);
    if (sphere != nullptr)
    {
        const float scale = SphereScale();
        sphere->SetScaleX(scale);
        sphere->SetScaleZ(scale);
        sphere->SetAlpha(sphereAlpha);
    }
}

void CLevel_e8B30::SSandClock::UpdateProgress(float d)
{
    SClockProgress& p = progress;
    p.StepFade(d);
    SetAlphaIfAny(p.flask, p.fadeAlpha);
    SetAlphaIfAny(p.sand, p.fadeAlpha);
    SetAlphaIfAny(p.crystal, p.fadeAlpha);
    SetAlphaIfAny(p.rays, p.fadeAlpha);
    if (state != SSandClockBoard::kCounting)
    {
        return;
    }
    if (p.rays != nullptr)
    {
        p.rays->Update(d, nullptr);
    }
    const bool running = p.level > 0.0f;
    p.StepLevel(d);
    if (running)
    {
        if (p.mask != nullptr)
        {
            const qorgame::Vec3f& a = p.restPos;
            const qorgame::Vec3f& b = p.raisedPos;
            p.mask->SetPosition3D(qorgame::Lerp(a, b, p.level));
        }
    }
    else
    {
        PlaceIfAny(p.mask, p.restPos);
    }
}

// --- The hub.

CLevel_e8B30::~CLevel_e8B30() = default;

void CLevel_e8B30::OnBackStart()
{
    ClearClocks();
    InitClocks();
    ReInitChangeFov();
}

bool CLevel_e8B30::OnOtherAction(const std::wstring& name, int32_t mode)
{
    const std::wstring folded = qorcore::FoldCase(name);
    for (const SSandClockBoard::SClockRow& row : SSandClockBoard::kClockRows)
    {
        const wchar_t* colour = row.colour;
        if (folded == FormatName(L"a_active_alpha_chasi_%ls_e8b30", colour))
        {
            ShowClockProgress(colour);
        }
        else if (folded == FormatName(L"a_active_count_chasi_%ls_e8b30", colour))
        {
            StartClockCount(colour);
        }
    }
    return true;
}

void CLevel_e8B30::ForgetSceneObjects()
{
    for (SSandClock& clock : m_Clocks)
    {
        clock.sphere = nullptr;
    }
}

void CLevel_e8B30::ClearClocks()
{
    m_Clocks.clear();
    m_QuestState = 3;
    m_FinaleTime = 0.0f;
}

void CLevel_e8B30::InitClocks()
{
    m_Clocks.assign(kClocks, SSandClock());
    for (int32_t i = 0; i < kClocks; ++i)
    {
        SSandClockSettings settings = DefaultSettings(i);
        settings.scenePath = m_sXmlPath;
        SSandClock& clock = m_Clocks[static_cast<size_t>(i)];
        clock.settings = settings;
        clock.Init(*this, settings);
        SetSandSpeed(settings.number, settings.duration);
        Back30RefuseUnknownFirstOpen(GetName(), settings.nextRegion);
    }
    const bool complete = GetLogicValue(L"find", L"complete_tuvon_quest_e8b30") == 1;
    if (GetLogicValue(L"push", L"e8b30detalstolba") == 3)
    {
        for (const SSandClock& clock : m_Clocks)
        {
            if (!complete)
            {
                RunOwnAction(FormatName(L"a_active_global_luch_%ls_e8b30", clock.settings.colour.c_str()));
            }
            RunOwnAction(FormatName(L"a_inactive_global_chasi_%ls_e8b30", clock.settings.colour.c_str()));
        }
    }
    m_QuestState = complete ? 1 : 0;
}

void CLevel_e8B30::SetSandSpeed(int32_t number, float duration)
{
    if (duration == 0.0f)
    {
        return;
    }
    for (const wchar_t* format : {L"a_pesok%i_niz", L"a_pesok%i_verh"})
    {
        if (CMaxAnim2* sand = GetObject<CMaxAnim2>(FormatName(format, number)))
        {
            sand->SetSpeed(1.0f / duration);
        }
    }
}

CLevel_e8B30::SSandClock* CLevel_e8B30::ClockOf(const std::wstring& colour)
{
    for (SSandClock& clock : m_Clocks)
    {
        if (clock.settings.colour == colour)
        {
            return &clock;
        }
    }
    return nullptr;
}

void CLevel_e8B30::ShowClockProgress(const std::wstring& colour)
{
    SSandClock* clock = ClockOf(colour);
    if (clock == nullptr)
    {
        return;
    }
    clock->progress.fadeMode = SSandClockBoard::kFadingIn;
    PlaceIfAny(clock->progress.mask, clock->progress.raisedPos);
}

void CLevel_e8B30::StartClockCount(const std::wstring& colour)
{
    SSandClock* clock = ClockOf(colour);
    if (clock == nullptr)
    {
        return;
    }
    SClockProgress& p = clock->progress;
    clock->timeLeft = p.duration;
    clock->state = SSandClockBoard::kCounting;
    PlaceIfAny(p.mask, p.raisedPos);
    p.StartLevel();
}

void CLevel_e8B30::UpdatePuzzle(float seconds, qorgame::CMouseCursor* /*cursor*/)
{
    if (m_QuestState == 2)
    {
        UpdateFinale(seconds);
        return;
    }
    if (m_QuestState != 0)
    {
        return;
    }
    CheckSolvedRegions();
    UpdateClockTimers(seconds);
    for (SSandClock& clock : m_Clocks)
    {
        clock.UpdateSphere(seconds);
        clock.UpdateProgress(seconds);
    }
    m_QuestState = CheckQuestComplete();
    if (m_QuestState != 2)
    {
        return;
    }
    const auto& starts = SSandClockBoard::kFinaleStarts;
    for (size_t i = 0; i < m_Clocks.size(); ++i)
    {
        SSandClock& clock = m_Clocks[i];
        clock.progress.fadeMode = SSandClockBoard::kFadingOut;
        clock.state = SSandClockBoard::kIdle;
        const SSandClockBoard::SFinaleStart& start = starts[i % starts.size()];
        clock.pulseAmp = start.pulseAmp;
        clock.sphereAlphaSpeed = start.sphereAlphaSpeed;
        clock.pulseDir = start.pulseDir;
        clock.sphereAlphaMode = start.sphereAlphaMode;
    }
    RunOwnAction(L"a_complete_tuvon_quest_e8b30");
}

void CLevel_e8B30::CheckSolvedRegions()
{
    // A region (or any sub-scene) over the hub: the follow-up waits for the player to come back.
    if (m_pEpisode != nullptr)
    {
        const std::wstring top = m_pEpisode->GetTopLevelName();
        if (!top.empty() && m_pEpisode->GetActiveSceneRegionType(top) != 0)
        {
            return;
        }
    }
    for (SSandClock& clock : m_Clocks)
    {
        const std::wstring solved = FormatName(L"after_complite_minigame_e8b30_reg_%i", clock.settings.region);
        if (GetLogicValue(L"find", solved) != 1)
        {
            continue;
        }
        SetLogicValue(L"find", solved, 3);
        clock.sphereAlphaMode = 2;
        const std::wstring first = FormatName(L"first_open_e8b30_reg_%i", clock.settings.nextRegion);
        if (GetLogicValue(L"find", first) == 1)
        {
            SetLogicValue(L"find", first, 3);
            RunOwnAction(FormatName(L"a_open_region_e1b30_reg_%i", clock.settings.nextRegion));
            continue;
        }
        if (clock.state == 1)
        {
            RunOwnAction(FormatName(L"a_inactive_luch_%ls_e8b30", clock.settings.colour.c_str()));
        }
        RunOwnAction(FormatName(L"a_after_complite_minigame_e8b30_reg_%i", clock.settings.region));
    }
}

void CLevel_e8B30::UpdateClockTimers(float seconds)
{
    for (SSandClock& clock : m_Clocks)
    {
        if (clock.state != SSandClockBoard::kCounting || !SSandClockBoard::StepTimer(clock.timeLeft, seconds))
        {
            continue;
        }
        RunOwnAction(FormatName(L"a_active_luch_%ls_e8b30", clock.settings.colour.c_str()));
        RunOwnAction(FormatName(L"a_inactive_chasi_%ls_e8b30", clock.settings.colour.c_str()));
        if (m_pEpisode != nullptr)
        {
            m_pEpisode->RunAction(FormatName(L"a_active_minigame_e8b30_reg_%i", clock.settings.region), 0, nullptr,
                                  static_cast<uint32_t>(-1), nullptr);
        }
        clock.progress.fadeMode = SSandClockBoard::kFadingOut;
        clock.sphereAlphaMode = 0;
        clock.state = SSandClockBoard::kIdle;
    }
}

int32_t CLevel_e8B30::CheckQuestComplete()
{
    if (m_Clocks.empty())
    {
        return 0;
    }
    for (const SSandClock& clock : m_Clocks)
    {
        if (clock.state != SSandClockBoard::kCounting)
        {
            return 0;
        }
    }
    SetLogicValue(L"find", L"complete_tuvon_quest_e8b30", 1);
    SetLogicValue(L"find", L"control_complete_tuvon_quest_e8b30", 1);
    PlaySound(L"b30_chuvak_opuskaetsya");
    return 2;
}

void CLevel_e8B30::UpdateFinale(float seconds)
{
    const SSandClockBoard::SFinaleStep step = SSandClockBoard::StepFinale(m_FinaleTime, seconds);
    if (step.done)
    {
        m_QuestState = 3;
        RunOwnAction(L"a_final_tuvon_quest_e8b30");
        return;
    }
    for (SSandClock& clock : m_Clocks)
    {
        clock.UpdateSphere(step.sphere);
        if (step.flask)
        {
            clock.UpdateProgress(step.flaskStep);
        }
    }
    if (!step.swell)
    {
        return;
    }
    RunOwnAction(L"a_final_particle_tuvon_quest_e8b30");
    const auto& swell = SSandClockBoard::kFinaleSwell;
    for (size_t i = 0; i < m_Clocks.size(); ++i)
    {
        SSandClock& clock = m_Clocks[i];
        clock.sphereAlphaSpeed = swell[i % swell.size()][0];
        clock.pulseAmp = swell[i % swell.size()][1];
        clock.pulseDir = 0;
        clock.sphereAlphaMode = 2;
    }
}

int32_t CLevel_e8B30::UpdateWhileCovered(float seconds, qorgame::CMouseCursor* /*cursor*/)
{
    if (m_QuestState == 0)
    {
        for (SSandClock& clock : m_Clocks)
        {
            clock.UpdateSphere(seconds);
        }
    }
    UpdateObjects(seconds);
    return 0;
}

int32_t CLevel_e8B30::ProcessHint(int32_t flags)
{
    const int32_t answer = CScenePuzzleLevel::ProcessHint(flags);
    return answer == 0 && m_QuestState == 2 ? 0x100000 : answer;
}

bool CLevel_e8B30::ReInitChangeFov()
{
    for (size_t i = 0; i < m_Clocks.size(); ++i)
    {
        // Blue and yellow stand at the left edge, green and red at the right.
        m_Clocks[i].progress.AnchorToEdge(i < 2 ? -1.0f : 1.0f);
    }
    return true;
}

bool CLevel_e8B30::RenderOnTop()
{
    if (m_QuestState == 3)
    {
        return false;
    }
    qorcore::CBaseRenderSystem* rs = qorcore::GetRenderSystem();
    for (const SSandClock& clock : m_Clocks)
    {
        const SClockProgress& p = clock.progress;
        if (p.fadeMode == 2)
        {
            continue;
        }
        if (rs != nullptr)
        {
            rs->SetGlobalZEnable(true, true);
        }
        if (p.mask != nullptr)
        {
            p.mask->RenderTruncateTexture();
        }
        RenderIfAny(p.sand);
        if (rs != nullptr)
        {
            rs->PopGlobalZEnable();
        }
        for (const auto& model : {p.crystal, p.flask})
        {
            RenderIfAny(model);
        }
        RenderIfAny(p.rays);
    }
    return false;
}

void CLevel_e8B30::RunOwnAction(const std::wstring& name)
{
    RunAction(name, 0, nullptr, static_cast<uint32_t>(-1), nullptr);
}
