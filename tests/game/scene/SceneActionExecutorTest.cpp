// The action executor of a scene: its entry steps (query, delay, check, collect), its dispatch to the object
// commands of this scene, of a sub-scene and of another scene, and its verbs on the effect objects, which record
// the calls they get. Pairs the first dispatch does not carry out must reach the second one.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "SceneObjectsFixture.h"
#include "core/Random.h"
#include "effects/AnimObject3D.h"
#include "effects/MaxAnim.h"
#include "effects/MaxAnim2.h"
#include "effects/Morfing.h"
#include "effects/ROAnimModelLoop.h"
#include "effects/ROModelAnimatoinList.h"
#include "effects/ROMoveSpline.h"
#include "effects/ROMoveTexture.h"
#include "effects/SimpleFrameAnim.h"
#include "logic/LogicAction.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleEffect.h"
#include "particles/ParticleSystem.h"
#include "scene/BaseBack.h"
#include "support/SceneLinkFakes.h"
#include "video/VideoObject3D.h"

namespace
{

using qorgame::SLogicAction;

// Every recorded call of the scene and its objects, in order.
std::vector<std::wstring>& ExecTestJournal()
{
    static std::vector<std::wstring> journal;
    return journal;
}

void ExecTestNote(const std::wstring& line)
{
    ExecTestJournal().push_back(line);
}

std::wstring ExecTestFlag(bool value)
{
    return value ? L"1" : L"0";
}

std::wstring ExecTestNumber(float value)
{
    std::wstring text = std::to_wstring(value);
    text.erase(text.find_last_not_of(L'0') + 1);
    if (!text.empty() && text.back() == L'.')
    {
        text.pop_back();
    }
    return text;
}

std::wstring ExecTestName(qorgame::CBaseObject* object)
{
    return object != nullptr ? object->GetName() : L"(null)";
}

class CExecTestParticles : public qorgame::CParticleSystem
{
public:
    void Play(bool clear) override { ExecTestNote(std::wstring(L"Play ") + GetName() + L" " + ExecTestFlag(clear)); }
    void Stop(int32_t kind) override
    {
        ExecTestNote(std::wstring(L"Stop ") + GetName() + L" " + std::to_wstring(kind));
    }
};

class CExecTestEffect : public ParticleEngine::CParticleEffect
{
public:
    using ParticleEngine::CParticleEffect::Update;
    void Start(bool clear, float preTime) override
    {
        ExecTestNote(std::wstring(L"Start ") + GetName() + L" " + ExecTestFlag(clear) + L" " + ExecTestNumber(preTime));
    }
    void Stop(int32_t mode) override
    {
        ExecTestNote(std::wstring(L"Stop ") + GetName() + L" " + std::to_wstring(mode));
    }
    int32_t Update(float dt, qorgame::CMouseCursor* cursor) override
    {
        updates.push_back(dt);
        cursors += cursor != nullptr ? 1 : 0;
        return 0;
    }
    void SetSinhronizeUpdateRender(bool on) override
    {
        ExecTestNote(std::wstring(L"SetSinhronizeUpdateRender ") + GetName() + L" " + ExecTestFlag(on));
    }
    std::vector<float> updates;
    int cursors = 0;
};

class CExecTestVideo : public qorgame::CVideoObject3D
{
public:
    using qorgame::CVideoObject3D::Stop;
    void Play(float fade) override { ExecTestNote(std::wstring(L"Play ") + GetName() + L" " + ExecTestNumber(fade)); }
    void PlayLoop(float fade) override
    {
        ExecTestNote(std::wstring(L"PlayLoop ") + GetName() + L" " + ExecTestNumber(fade));
    }
    void Stop(int32_t mode) override
    {
        ExecTestNote(std::wstring(L"Stop ") + GetName() + L" " + std::to_wstring(mode));
    }
};

class CExecTestMoveTexture : public CROMoveTexture
{
public:
    void Start(bool reverse) override
    {
        ExecTestNote(std::wstring(L"Start ") + GetName() + L" " + ExecTestFlag(reverse));
    }
    void Stop(int32_t mode) override
    {
        ExecTestNote(std::wstring(L"Stop ") + GetName() + L" " + std::to_wstring(mode));
    }
};

class CExecTestSpline : public CROMoveSpline
{
public:
    void SetTargetObject(qorgame::CBaseGeometryObject* object) override
    {
        ExecTestNote(std::wstring(L"SetTargetObject ") + GetName() + L" " + ExecTestName(object));
    }
    void Play(int32_t mode) override
    {
        ExecTestNote(std::wstring(L"Play ") + GetName() + L" " + std::to_wstring(mode));
    }
    void Stop(int32_t mode) override
    {
        ExecTestNote(std::wstring(L"Stop ") + GetName() + L" " + std::to_wstring(mode));
    }
};

class CExecTestLoop : public CROAnimModelLoop
{
public:
    void Start(bool reverse) override
    {
        ExecTestNote(std::wstring(L"Start ") + GetName() + L" " + ExecTestFlag(reverse));
    }
    void Stop(int32_t mode) override
    {
        ExecTestNote(std::wstring(L"Stop ") + GetName() + L" " + std::to_wstring(mode));
    }
};

class CExecTestList : public CROModelAnimatoinList
{
public:
    void RestartCurrent() override { ExecTestNote(std::wstring(L"RestartCurrent ") + GetName()); }
    void Stop(int32_t mode) override
    {
        ExecTestNote(std::wstring(L"Stop ") + GetName() + L" " + std::to_wstring(mode));
    }
};

class CExecTestFrames : public CSimpleFrameAnim
{
public:
    void PlayOperation(int32_t number) override
    {
        ExecTestNote(std::wstring(L"PlayOperation ") + GetName() + L" " + std::to_wstring(number));
    }
    void Stop(int32_t mode) override
    {
        ExecTestNote(std::wstring(L"Stop ") + GetName() + L" " + std::to_wstring(mode));
    }
    void Stop(int32_t mode, int32_t frame) override
    {
        ExecTestNote(std::wstring(L"Stop ") + GetName() + L" " + std::to_wstring(mode) + L" " + std::to_wstring(frame));
    }
};

class CExecTestAnim : public CAnimObject3D
{
public:
    void Play() override { ExecTestNote(std::wstring(L"Play ") + GetName()); }
    void PlayOnce() override { ExecTestNote(std::wstring(L"PlayOnce ") + GetName()); }
    void PlayLoop() override { ExecTestNote(std::wstring(L"PlayLoop ") + GetName()); }
    void PlayBlend() override { ExecTestNote(std::wstring(L"PlayBlend ") + GetName()); }
    void PlayBlendLoop() override { ExecTestNote(std::wstring(L"PlayBlendLoop ") + GetName()); }
    void Stop(int32_t mode) override
    {
        ExecTestNote(std::wstring(L"Stop ") + GetName() + L" " + std::to_wstring(mode));
    }
};

class CExecTestMaxAnim : public CMaxAnim
{
public:
    void SetTargetObject(qorgame::CBaseGeometryObject* object) override
    {
        ExecTestNote(std::wstring(L"SetTargetObject ") + GetName() + L" " + ExecTestName(object));
    }
    void SetPlayMode(int32_t mode) override
    {
        ExecTestNote(std::wstring(L"SetPlayMode ") + GetName() + L" " + std::to_wstring(mode));
    }
    void SetRenderTarget(uint8_t flag) override
    {
        ExecTestNote(std::wstring(L"SetRenderTarget ") + GetName() + L" " + std::to_wstring(flag));
    }
    void Stop(int32_t mode) override
    {
        ExecTestNote(std::wstring(L"Stop ") + GetName() + L" " + std::to_wstring(mode));
    }
};

class CExecTestMaxAnim2 : public CMaxAnim2
{
public:
    void SetTargetObject(qorgame::CBaseGeometryObject* object, int32_t index, bool flag) override
    {
        ExecTestNote(std::wstring(L"SetTargetObject ") + GetName() + L" " + ExecTestName(object) + L" " +
                     std::to_wstring(index) + L" " + ExecTestFlag(flag));
    }
    void Play(int32_t mode, int32_t flag, bool first, bool second) override
    {
        ExecTestNote(std::wstring(L"Play ") + GetName() + L" " + std::to_wstring(mode) + L" " + std::to_wstring(flag) +
                     L" " + ExecTestFlag(first) + L" " + ExecTestFlag(second));
    }
    void SetMode(int32_t mode) override
    {
        ExecTestNote(std::wstring(L"SetMode ") + GetName() + L" " + std::to_wstring(mode));
    }
    void Stop(int32_t mode) override
    {
        ExecTestNote(std::wstring(L"Stop ") + GetName() + L" " + std::to_wstring(mode));
    }
    void SetFrame(int32_t frame) override
    {
        ExecTestNote(std::wstring(L"SetFrame ") + GetName() + L" " + std::to_wstring(frame));
    }
};

class CExecTestMorfing : public CMorfing
{
public:
    void SetMorphTarget(qorgame::CBaseGeometryObject* target, int32_t value) override
    {
        ExecTestNote(std::wstring(L"SetMorphTarget ") + GetName() + L" " + ExecTestName(target) + L" " +
                     std::to_wstring(value));
    }
};

class CExecTestLoadable : public scenetest::CTrackedObject
{
public:
    explicit CExecTestLoadable(const wchar_t* name) : CTrackedObject(name, nullptr) {}
    using CTrackedObject::Load;
    bool Load(uint32_t flags) override
    {
        ExecTestNote(std::wstring(L"Load ") + GetName() + L" " + std::to_wstring(flags));
        return true;
    }
};

// A scene whose object commands and second dispatch write journal lines; its records own the objects added.
class CExecTestBack : public CBaseBack
{
public:
    CExecTestBack() { SetName(L"e8back_5.xml"); }

    template <typename T> T* Add(const std::wstring& model, T* object, const std::wstring& triangle = L"")
    {
        object->SetName(model.c_str());
        SBackObject record;
        record.m_sNameModel = model;
        record.m_sTriangleModel = triangle;
        record.m_pModel = object;
        record.m_bPlainModel = 0;
        m_mapModels.emplace(model, static_cast<int32_t>(m_arObjects.size()));
        if (!triangle.empty())
        {
            m_mapTriangles.emplace(triangle, static_cast<int32_t>(m_arObjects.size()));
        }
        m_arObjects.push_back(record);
        return object;
    }

    bool ExecuteStateAction(SLogicAction& action, int32_t mode) override
    {
        ExecTestNote(L"state " + std::to_wstring(action.verb) + L" " + std::to_wstring(action.type) + L" " +
                     std::to_wstring(mode));
        return stateAnswer;
    }
    void SetObjectVisible(const std::wstring& name, bool flag, const std::wstring& effect, bool reload) override
    {
        ExecTestNote(L"SetObjectVisible " + name + L" " + ExecTestFlag(flag) + L" '" + effect + L"' " +
                     ExecTestFlag(reload));
    }
    void SetObjectVisibleIn(const wchar_t* sub, const std::wstring& name, bool flag, const std::wstring& effect,
                            bool reload) override
    {
        ExecTestNote(L"SetObjectVisibleIn " + std::wstring(sub) + L" " + name + L" " + ExecTestFlag(flag) + L" '" +
                     effect + L"' " + ExecTestFlag(reload));
    }
    void SetTriangleVisible(const std::wstring& name, bool value) override
    {
        ExecTestNote(L"SetTriangleVisible " + name + L" " + ExecTestFlag(value));
    }
    void SetTriangleVisibleIn(const wchar_t* sub, const std::wstring& name, bool value) override
    {
        ExecTestNote(L"SetTriangleVisibleIn " + std::wstring(sub) + L" " + name + L" " + ExecTestFlag(value));
    }
    void SetObjectVisibleMask(const std::wstring& prefix, bool flag, const std::wstring& effect, bool reload,
                              int32_t first, int32_t last) override
    {
        ExecTestNote(L"SetObjectVisibleMask " + prefix + L" " + ExecTestFlag(flag) + L" '" + effect + L"' " +
                     ExecTestFlag(reload) + L" " + std::to_wstring(first) + L" " + std::to_wstring(last));
    }
    void SetObjectVisibleMaskIn(const wchar_t* sub, const std::wstring& prefix, bool flag, const std::wstring& effect,
                                bool reload, int32_t first, int32_t last) override
    {
        ExecTestNote(L"SetObjectVisibleMaskIn " + std::wstring(sub) + L" " + prefix + L" " + ExecTestFlag(flag) +
                     L" '" + effect + L"' " + ExecTestFlag(reload) + L" " + std::to_wstring(first) + L" " +
                     std::to_wstring(last));
    }
    void SetTriangleVisibleMask(const std::wstring& prefix, bool value, int32_t first, int32_t last) override
    {
        ExecTestNote(L"SetTriangleVisibleMask " + prefix + L" " + ExecTestFlag(value) + L" " + std::to_wstring(first) +
                     L" " + std::to_wstring(last));
    }
    void SetTriangleVisibleMaskIn(const wchar_t* sub, const std::wstring& prefix, bool value, int32_t first,
                                  int32_t last) override
    {
        ExecTestNote(L"SetTriangleVisibleMaskIn " + std::wstring(sub) + L" " + prefix + L" " + ExecTestFlag(value) +
                     L" " + std::to_wstring(first) + L" " + std::to_wstring(last));
    }
    void SetSimpleTaskVisible(const std::wstring& group, const std::wstring& name, bool flag,
                              const std::wstring& effect, bool reload) override
    {
        ExecTestNote(L"SetSimpleTaskVisible " + group + L" " + name + L" " + ExecTestFlag(flag) + L" '" + effect +
                     L"' " + ExecTestFlag(reload));
    }
    void SetComplexTaskVisible(const std::wstring& group, const std::wstring& name, bool flag,
                               const std::wstring& effect, bool reload) override
    {
        ExecTestNote(L"SetComplexTaskVisible " + group + L" " + name + L" " + ExecTestFlag(flag) + L" '" + effect +
                     L"' " + ExecTestFlag(reload));
    }
    void SetObjectUpdate(const std::wstring& name, bool value) override
    {
        ExecTestNote(L"SetObjectUpdate " + name + L" " + ExecTestFlag(value));
    }
    void SetObjectUpdateIn(const wchar_t* sub, const std::wstring& name, bool value) override
    {
        ExecTestNote(L"SetObjectUpdateIn " + std::wstring(sub) + L" " + name + L" " + ExecTestFlag(value));
    }
    void SetTriangleUpdate(const std::wstring& name, bool value) override
    {
        ExecTestNote(L"SetTriangleUpdate " + name + L" " + ExecTestFlag(value));
    }
    void SetTriangleUpdateIn(const wchar_t* sub, const std::wstring& name, bool value) override
    {
        ExecTestNote(L"SetTriangleUpdateIn " + std::wstring(sub) + L" " + name + L" " + ExecTestFlag(value));
    }
    void SetObjectRender2D(const std::wstring& name, bool value) override
    {
        ExecTestNote(L"SetObjectRender2D " + name + L" " + ExecTestFlag(value));
    }
    void SetObjectRender2DIn(const wchar_t* sub, const std::wstring& name, bool value) override
    {
        ExecTestNote(L"SetObjectRender2DIn " + std::wstring(sub) + L" " + name + L" " + ExecTestFlag(value));
    }
    void SetObjectTopRender(const std::wstring& name, int32_t mode) override
    {
        ExecTestNote(L"SetObjectTopRender " + name + L" " + std::to_wstring(mode));
    }
    void SetObjectTopRenderIn(const wchar_t* sub, const std::wstring& name, int32_t mode) override
    {
        ExecTestNote(L"SetObjectTopRenderIn " + std::wstring(sub) + L" " + name + L" " + std::to_wstring(mode));
    }
    void SetObjectVisibleFlag(const std::wstring& name, bool flag) override
    {
        ExecTestNote(L"SetObjectVisibleFlag " + name + L" " + ExecTestFlag(flag));
    }
    void SetObjectMotion(const std::wstring& name, float amplitude, float frequency, float x, float z) override
    {
        ExecTestNote(L"SetObjectMotion " + name + L" " + ExecTestNumber(amplitude) + L" " + ExecTestNumber(frequency) +
                     L" " + ExecTestNumber(x) + L" " + ExecTestNumber(z));
    }

    bool stateAnswer = true;
};

// A record of the given verb and target with parameters set by name.
struct SExecTestParams
{
    SExecTestParams(std::wstring p1 = L"", std::wstring p2 = L"", std::wstring p3 = L"", std::wstring p4 = L"",
                    int32_t n1 = 0, int32_t n2 = 0, int32_t n3 = 0, int32_t n4 = 0, float x1 = 0.0f, float x2 = 0.0f,
                    float x3 = 0.0f, float x4 = 0.0f)
        : par1(std::move(p1)), par2(std::move(p2)), par3(std::move(p3)), par4(std::move(p4)), i1(n1), i2(n2), i3(n3),
          i4(n4), f1(x1), f2(x2), f3(x3), f4(x4)
    {
    }
    std::wstring par1, par2, par3, par4;
    int32_t i1, i2, i3, i4;
    float f1, f2, f3, f4;
};

SLogicAction ExecTestRecord(int32_t verb, int32_t type, const SExecTestParams& p = {})
{
    SLogicAction record;
    record.verb = verb;
    record.type = type;
    record.par1 = p.par1;
    record.par2 = p.par2;
    record.par3 = p.par3;
    record.par4 = p.par4;
    record.par_i1 = p.i1;
    record.par_i2 = p.i2;
    record.par_i3 = p.i3;
    record.par_i4 = p.i4;
    record.par_f1 = p.f1;
    record.par_f2 = p.f2;
    record.par_f3 = p.f3;
    record.par_f4 = p.f4;
    return record;
}

std::string ExecTestText(const std::vector<std::wstring>& lines)
{
    std::string text;
    for (const std::wstring& line : lines)
    {
        text += std::string(line.begin(), line.end()) + " | ";
    }
    return text;
}

constexpr int32_t kVerbVisible = 0, kVerbAdd = 2, kVerbRun = 4, kVerbUpdate = 6, kVerbVisibleMask = 7, kVerbStop = 8,
                  kVerbRender2D = 10, kVerbTopRender = 11, kVerbSinhronize = 14, kVerbLoadTexture = 15,
                  kVerbSetState = 300;
constexpr int32_t kTypeObjTri = 0, kTypeObj = 1, kTypeSimple = 2, kTypeComplex = 3, kTypeDialog = 5, kTypeAction = 13,
                  kTypeActionE = 14, kTypeParticle = 18, kTypeMoveTexture = 19, kTypeAnimModelLoop = 20,
                  kTypeAnimation = 22, kTypeVideoObj = 29, kTypeMaxAnim = 30, kTypeParticleEffect = 32,
                  kTypeAnimationList = 33, kTypeMusic = 36, kTypeMorf = 37, kTypeTruncateAlpha = 40,
                  kTypeFrameAnim = 41, kTypeMoveSpline = 42, kTypeMoveObject = 55, kTypeMaxAnim2 = 61,
                  kTypeWorldMatrix = 67;

class SceneActionExecutor : public scenetest::FreshProfile
{
protected:
    void SetUp() override
    {
        FreshProfile::SetUp();
        ExecTestJournal().clear();
    }
    void TearDown() override
    {
        ExecTestJournal().clear();
        FreshProfile::TearDown();
    }
};

TEST_F(SceneActionExecutor, EntryStepsQueueCollectOrExecute)
{
    struct SCase
    {
        const char* what;
        int32_t mode;
        SLogicAction record;
        std::function<void(CExecTestBack&, CRecordingSceneEpisode&)> setUp;
        bool result;
        // The name the record was queued with; null when it was not queued.
        const wchar_t* queuedWith;
        std::vector<std::wstring> journal;
        size_t collected;
    };
    SLogicAction delayed = ExecTestRecord(kVerbVisible, kTypeObj, {L"box"});
    delayed.time = 1.5f;
    const SLogicAction plain = ExecTestRecord(kVerbVisible, kTypeObj, {L"box"});
    const std::wstring shown = L"SetObjectVisible box 0 '' 0";
    auto inScene = [](CExecTestBack& b, CRecordingSceneEpisode& e)
    {
        b.m_pEpisode = &e;
        b.m_arRunStack = {L"a_open", L"a_open_if1", L"a_open"};
    };
    auto notShown = [](CExecTestBack& b, CRecordingSceneEpisode& e)
    {
        b.m_pEpisode = &e;
        e.activeScenes = {L"e8back_2.xml"};
    };
    auto alone = [](CExecTestBack&, CRecordingSceneEpisode&) {};
    const std::vector<SCase> cases = {
        {"a delayed record in the active scene waits with the running action's name",
         0,
         delayed,
         inScene,
         true,
         L"a_open",
         {},
         0},
        {"a quiet run waits too", 2, delayed, inScene, true, L"a_open", {}, 0},
        {"a scene without an episode keeps its delays; nothing running gives an empty name",
         0,
         delayed,
         alone,
         true,
         L"",
         {},
         0},
        {"running at once ignores the delay", 8, delayed, inScene, true, nullptr, {shown}, 0},
        {"a scene the episode does not show runs the record at once", 0, delayed, notShown, true, nullptr, {shown}, 0},
        {"a record without delay runs at once", 0, plain, inScene, true, nullptr, {shown}, 0},
        {"a query does nothing", 1, delayed, inScene, true, nullptr, {}, 0},
        {"a check does nothing", 4, plain, inScene, true, nullptr, {}, 0},
        {"a check does not queue", 4, delayed, inScene, true, nullptr, {}, 0},
        {"collecting keeps a Visible record and gives false", 16, delayed, inScene, false, nullptr, {}, 1},
        {"collecting hands a run of an action to the second dispatch",
         16,
         ExecTestRecord(kVerbRun, kTypeAction, {L"a_next"}),
         [](CExecTestBack& b, CRecordingSceneEpisode&) { b.stateAnswer = false; },
         false,
         nullptr,
         {L"state 4 13 16"},
         0},
        {"and a run of an ActionE target too",
         16,
         ExecTestRecord(kVerbRun, kTypeActionE, {L"a_next"}),
         alone,
         true,
         nullptr,
         {L"state 4 14 16"},
         0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExecTestJournal().clear();
        CExecTestBack back;
        CRecordingSceneEpisode ownEpisode;
        ownEpisode.activeScenes = {L"e8back_5.xml"};
        c.setUp(back, ownEpisode);
        SLogicAction record = c.record;
        EXPECT_EQ(back.ExecuteAction(record, c.mode, true), c.result);
        EXPECT_EQ(ExecTestJournal(), c.journal) << ExecTestText(ExecTestJournal());
        ASSERT_EQ(back.m_arTimedActions.size(), c.queuedWith != nullptr ? 1u : 0u);
        if (c.queuedWith != nullptr)
        {
            EXPECT_EQ(back.m_arTimedActions[0].actionName, c.queuedWith);
            EXPECT_EQ(back.m_arTimedActions[0].action.par1, L"box");
            EXPECT_FLOAT_EQ(back.m_arTimedActions[0].action.delay, 1.5f);
        }
        ASSERT_EQ(back.m_arCollectedActions.size(), c.collected);
        if (c.collected != 0)
        {
            EXPECT_EQ(back.m_arCollectedActions[0].par1, L"box");
        }
    }
}

TEST_F(SceneActionExecutor, DelaySpreadDrawsFromTheEngineGeneratorOnlyWhenRolled)
{
    CExecTestBack back;
    SLogicAction record = ExecTestRecord(kVerbVisible, kTypeObj, {L"box"});
    record.time = 1.0f;
    record.time2 = 2.0f;
    qorcore::SeedRand(11);
    const float expected = 1.0f + static_cast<float>(qorcore::Rand()) / 32767.0f * 2.0f;
    qorcore::SeedRand(11);
    EXPECT_TRUE(back.ExecuteAction(record, 0, true));
    ASSERT_EQ(back.m_arTimedActions.size(), 1u);
    EXPECT_FLOAT_EQ(back.m_arTimedActions[0].action.delay, expected);

    // The timed list hands a due record back without a new roll: its delay is what decides.
    SLogicAction due = record;
    due.delay = 0.0f;
    EXPECT_TRUE(back.ExecuteAction(due, 0, false));
    EXPECT_EQ(back.m_arTimedActions.size(), 1u);
    EXPECT_EQ(ExecTestJournal(), (std::vector<std::wstring>{L"SetObjectVisible box 0 '' 0"}));
}

TEST_F(SceneActionExecutor, ObjectCommandsReachThisSceneItsSubScenesAndOtherScenes)
{
    struct SCase
    {
        int32_t verb;
        int32_t type;
        SExecTestParams params;
        std::wstring call;
    };
    const std::vector<SCase> cases = {
        {kVerbVisible, kTypeObj, {L"box", L"alpha+", L"", L"", 1, 1}, L"SetObjectVisible box 1 'alpha+' 1"},
        {kVerbVisible, kTypeObj, {L"box", L"", L"", L"zoom1", 7}, L"SetObjectVisibleIn zoom1 box 1 '' 0"},
        {kVerbVisible,
         kTypeObj,
         {L"box", L"", L"e8back_2.xml", L""},
         L"SetObjectVisibleInScene e8back_2.xml '' box 0 '' 0"},
        // A region of another scene is addressed as a scene of its own, with no sub-scene name.
        {kVerbVisible,
         kTypeObj,
         {L"box", L"e", L"e8back_2.xml", L"zoom1", 1, 0},
         L"SetObjectVisibleInScene zoom1 '' box 1 'e' 0"},
        {kVerbVisible, kTypeObjTri, {L"t_box", L"", L"", L"", 1}, L"SetTriangleVisible t_box 1"},
        {kVerbVisible, kTypeObjTri, {L"t_box", L"", L"zoom1"}, L"SetTriangleVisibleIn zoom1 t_box 0"},
        {kVerbVisible,
         kTypeObjTri,
         {L"t_box", L"e8back_2.xml", L""},
         L"SetTriangleVisibleInScene e8back_2.xml '' t_box 0"},
        {kVerbVisible,
         kTypeObjTri,
         {L"t_box", L"e8back_2.xml", L"zoom1", L"", 1},
         L"SetTriangleVisibleInScene zoom1 '' t_box 1"},
        {kVerbVisible,
         kTypeSimple,
         {L"push", L"door", L"camera", L"", 1, 1},
         L"SetSimpleTaskVisible push door 1 'camera' 1"},
        {kVerbVisible, kTypeComplex, {L"hog", L"vase", L"", L"", 0, 0}, L"SetComplexTaskVisible hog vase 0 '' 0"},
        {kVerbVisibleMask,
         kTypeObj,
         {L"leaf", L"alpha-", L"", L"", 1, 0, 2, 5},
         L"SetObjectVisibleMask leaf 1 'alpha-' 0 2 5"},
        {kVerbVisibleMask,
         kTypeObj,
         {L"leaf", L"", L"", L"zoom1", 1, 1, 2, 5},
         L"SetObjectVisibleMaskIn zoom1 leaf 1 '' 1 2 5"},
        {kVerbVisibleMask,
         kTypeObj,
         {L"leaf", L"", L"e2", L"zoom1", 1, 1, 2, 5},
         L"SetObjectVisibleMaskInScene e2 'zoom1' leaf 1 '' 1 2 5"},
        {kVerbVisibleMask, kTypeObjTri, {L"t_leaf", L"", L"", L"", 1, 3, 4}, L"SetTriangleVisibleMask t_leaf 1 3 4"},
        {kVerbVisibleMask,
         kTypeObjTri,
         {L"t_leaf", L"", L"zoom1", L"", 0, 3, 4},
         L"SetTriangleVisibleMaskIn zoom1 t_leaf 0 3 4"},
        {kVerbVisibleMask,
         kTypeObjTri,
         {L"t_leaf", L"e2", L"zoom1", L"", 1, 3, 4},
         L"SetTriangleVisibleMaskInScene e2 'zoom1' t_leaf 1 3 4"},
        {kVerbUpdate, kTypeObj, {L"box", L"", L"", L"", 1}, L"SetObjectUpdate box 1"},
        {kVerbUpdate, kTypeObj, {L"box", L"", L"zoom1", L"", 1}, L"SetObjectUpdateIn zoom1 box 1"},
        {kVerbUpdate, kTypeObj, {L"box", L"e2", L"zoom1", L"", 0}, L"SetObjectUpdateInScene e2 'zoom1' box 0"},
        {kVerbUpdate, kTypeObjTri, {L"t_box", L"", L"", L"", 3}, L"SetTriangleUpdate t_box 1"},
        {kVerbUpdate, kTypeObjTri, {L"t_box", L"", L"zoom1"}, L"SetTriangleUpdateIn zoom1 t_box 0"},
        {kVerbUpdate, kTypeObjTri, {L"t_box", L"e2", L""}, L"SetTriangleUpdateInScene e2 '' t_box 0"},
        {kVerbRender2D, kTypeObj, {L"box", L"", L"", L"", 1}, L"SetObjectRender2D box 1"},
        {kVerbRender2D, kTypeObj, {L"box", L"", L"zoom1", L"", 1}, L"SetObjectRender2DIn zoom1 box 1"},
        {kVerbRender2D, kTypeObj, {L"box", L"e2", L"", L"", 1}, L"SetObjectRender2DInScene e2 '' box 1"},
        // The top-render mode is a number, not a flag.
        {kVerbTopRender, kTypeObj, {L"box", L"", L"", L"", 3}, L"SetObjectTopRender box 3"},
        {kVerbTopRender, kTypeObj, {L"box", L"", L"zoom1", L"", 2}, L"SetObjectTopRenderIn zoom1 box 2"},
        {kVerbTopRender, kTypeObj, {L"box", L"e2", L"", L"", 4}, L"SetObjectTopRenderInScene e2 '' box 4"},
        {kVerbRun,
         kTypeMoveObject,
         {L"box", L"", L"", L"", 0, 0, 0, 0, 1.5f, 2.0f, 3.0f, 4.0f},
         L"SetObjectMotion box 1.5 2 3 4"},
        {kVerbUpdate, kTypeMusic, {L"", L"", L"", L"", 0, 0, 0, 0, 0.25f, 0.005f}, L"FadeMusic 0.250000 1.000000"},
        {kVerbUpdate, kTypeMusic, {L"", L"", L"", L"", 0, 0, 0, 0, 0.5f, 3.0f}, L"FadeMusic 0.500000 3.000000"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(ExecTestText({c.call}));
        for (const bool withEpisode : {true, false})
        {
            ExecTestJournal().clear();
            CExecTestBack back;
            CRecordingSceneEpisode ownEpisode;
            back.m_pEpisode = withEpisode ? &ownEpisode : nullptr;
            SLogicAction record = ExecTestRecord(c.verb, c.type, c.params);
            EXPECT_TRUE(back.ExecuteAction(record, 0, true));
            std::vector<std::wstring> calls = ExecTestJournal();
            calls.insert(calls.end(), ownEpisode.calls.begin(), ownEpisode.calls.end());
            const bool throughEpisode = c.call.find(L"InScene") != std::wstring::npos || c.call.rfind(L"Fade", 0) == 0;
            // Without an episode, the other-scene forms do nothing.
            const std::vector<std::wstring> expected =
                (withEpisode || !throughEpisode) ? std::vector<std::wstring>{c.call} : std::vector<std::wstring>{};
            EXPECT_EQ(calls, expected) << ExecTestText(calls);
        }
    }
}

TEST_F(SceneActionExecutor, EffectVerbsReachTheirObjects)
{
    struct SCase
    {
        int32_t verb;
        int32_t type;
        SExecTestParams params;
        std::vector<std::wstring> calls;
    };
    const std::vector<SCase> cases = {
        {kVerbRun, kTypeParticle, {L"fx", L"", L"", L"", 1}, {L"SetObjectVisibleFlag fx 1", L"Play fx 1"}},
        {kVerbRun, kTypeMoveTexture, {L"tex", L"", L"", L"", 5}, {L"Start tex 1"}},
        {kVerbRun, kTypeMoveSpline, {L"spline", L"", L"", L"", 2}, {L"Play spline 2"}},
        {kVerbRun,
         kTypeMoveSpline,
         {L"spline", L"target", L"", L"", 1},
         {L"SetTargetObject spline target", L"Play spline 1"}},
        {kVerbRun,
         kTypeMoveSpline,
         {L"spline", L"nothing", L"", L"", 1},
         {L"SetTargetObject spline (null)", L"Play spline 1"}},
        {kVerbRun, kTypeAnimModelLoop, {L"loop", L"", L"", L"", 0}, {L"Start loop 0"}},
        {kVerbRun, kTypeAnimationList, {L"list"}, {L"RestartCurrent list"}},
        {kVerbRun, kTypeFrameAnim, {L"frames", L"", L"", L"", 8}, {L"PlayOperation frames 8"}},
        {kVerbRun, kTypeFrameAnim, {L"frames", L"", L"", L"", 9}, {}},
        {kVerbRun, kTypeAnimation, {L"anim", L"", L"", L"", 0}, {L"SetObjectVisibleFlag anim 1", L"Play anim"}},
        {kVerbRun, kTypeAnimation, {L"anim", L"", L"", L"", 3}, {L"SetObjectVisibleFlag anim 1", L"PlayBlend anim"}},
        {kVerbRun,
         kTypeAnimation,
         {L"anim", L"", L"", L"", 4},
         {L"SetObjectVisibleFlag anim 1", L"PlayBlendLoop anim"}},
        {kVerbRun, kTypeAnimation, {L"anim", L"", L"", L"", 5}, {L"SetObjectVisibleFlag anim 1"}},
        {kVerbRun, kTypeVideoObj, {L"video", L"", L"", L"", 0}, {L"Play video 0"}},
        {kVerbRun, kTypeVideoObj, {L"video", L"", L"", L"", 1}, {L"PlayLoop video 0"}},
        {kVerbRun, kTypeVideoObj, {L"video", L"", L"", L"", 2}, {}},
        {kVerbRun,
         kTypeMaxAnim,
         {L"max", L"target", L"", L"", 2},
         {L"SetTargetObject max target", L"SetPlayMode max 2"}},
        {kVerbRun,
         kTypeMaxAnim2,
         {L"max2", L"target", L"", L"", 3, 7},
         {L"SetTargetObject max2 target -1 1", L"Play max2 3 1 1 1"}},
        {kVerbRun, kTypeMaxAnim2, {L"max2", L"", L"", L"", 0, 0}, {L"Play max2 0 0 1 1"}},
        {kVerbRun, kTypeParticleEffect, {L"effect", L"", L"", L"", 1}, {L"Start effect 1 0"}},
        {kVerbStop, kTypeParticle, {L"fx", L"", L"", L"", 2}, {L"Stop fx 2"}},
        {kVerbStop, kTypeMoveTexture, {L"tex", L"", L"", L"", 1}, {L"Stop tex 1"}},
        {kVerbStop, kTypeMoveSpline, {L"spline", L"", L"", L"", 1}, {L"Stop spline 1"}},
        {kVerbStop, kTypeAnimModelLoop, {L"loop", L"", L"", L"", 3}, {L"Stop loop 3"}},
        {kVerbStop, kTypeAnimationList, {L"list", L"", L"", L"", 0}, {L"Stop list 0"}},
        {kVerbStop, kTypeAnimation, {L"anim", L"", L"", L"", 1}, {L"Stop anim 1"}},
        {kVerbStop, kTypeParticleEffect, {L"effect", L"", L"", L"", 2}, {L"Stop effect 2"}},
        {kVerbStop, kTypeFrameAnim, {L"frames", L"", L"", L"", 1, 6}, {L"Stop frames 1 6"}},
        {kVerbStop,
         kTypeVideoObj,
         {L"video", L"alpha-", L"", L"", 1, 0, 1},
         {L"SetObjectVisible video 0 'alpha-' 1", L"Stop video 1"}},
        {kVerbStop,
         kTypeVideoObj,
         {L"video", L"", L"", L"zoom1", 0, 0, 0},
         {L"SetObjectVisibleIn zoom1 video 0 '' 0", L"Stop video 0"}},
        {kVerbStop, kTypeVideoObj, {L"video", L"", L"", L"", 2, 1}, {L"Stop video 2"}},
        {kVerbStop, kTypeMaxAnim, {L"max", L"", L"", L"", 3}, {L"Stop max 0"}},
        {kVerbStop, kTypeMaxAnim2, {L"max2", L"", L"", L"", 4, 0}, {L"Stop max2 4"}},
        {kVerbStop, kTypeMaxAnim2, {L"max2", L"", L"", L"", 4, 1, 12}, {L"Stop max2 1", L"SetFrame max2 12"}},
        {kVerbSinhronize, kTypeParticleEffect, {L"effect", L"", L"", L"", 1}, {L"SetSinhronizeUpdateRender effect 1"}},
        {kVerbUpdate, kTypeMaxAnim, {L"max", L"", L"", L"", 5}, {L"SetRenderTarget max 1"}},
        {kVerbUpdate, kTypeMaxAnim2, {L"max2", L"", L"", L"", 5}, {L"SetMode max2 5"}},
        {kVerbAdd, kTypeMaxAnim2, {L"max2", L"target"}, {L"SetTargetObject max2 target -1 1"}},
        {kVerbAdd, kTypeMaxAnim2, {L"max2", L""}, {}},
        {kVerbAdd, kTypeMorf, {L"morph", L"target", L"", L"", 3}, {L"SetMorphTarget morph target 3"}},
        {kVerbAdd, kTypeMorf, {L"morph", L""}, {}},
        {kVerbAdd, kTypeMorf, {L"max2", L"target", L"", L"", 3}, {}},
        {kVerbLoadTexture, kTypeObj, {L"target"}, {L"Load target 65536"}},
        // An object of another class, or a missing one, is left alone.
        {kVerbRun, kTypeParticle, {L"tex", L"", L"", L"", 1}, {}},
        {kVerbStop, kTypeVideoObj, {L"missing", L"", L"", L"", 1}, {}},
        {kVerbRun, kTypeAnimation, {L"fx", L"", L"", L"", 0}, {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(ExecTestText(c.calls) + std::to_string(c.verb) + " " + std::to_string(c.type));
        CExecTestBack back;
        back.Add(L"fx", new CExecTestParticles);
        back.Add(L"tex", new CExecTestMoveTexture);
        back.Add(L"spline", new CExecTestSpline);
        back.Add(L"loop", new CExecTestLoop);
        back.Add(L"list", new CExecTestList);
        back.Add(L"frames", new CExecTestFrames);
        back.Add(L"anim", new CExecTestAnim);
        back.Add(L"video", new CExecTestVideo);
        back.Add(L"max", new CExecTestMaxAnim);
        back.Add(L"max2", new CExecTestMaxAnim2);
        back.Add(L"morph", new CExecTestMorfing);
        back.Add(L"effect", new CExecTestEffect);
        back.Add(L"target", new CExecTestLoadable(L"target"));
        ExecTestJournal().clear();
        SLogicAction record = ExecTestRecord(c.verb, c.type, c.params);
        EXPECT_TRUE(back.ExecuteAction(record, 8, true));
        EXPECT_EQ(ExecTestJournal(), c.calls) << ExecTestText(ExecTestJournal());
    }
}

TEST_F(SceneActionExecutor, WorldMatrixStoresTheKeepValueOnTheNamedRecord)
{
    for (const auto& c : {std::pair<int32_t, int32_t>{0, 1}, {1, 0}, {5, 5}, {-2, -2}})
    {
        SCOPED_TRACE(c.first);
        CExecTestBack back;
        back.Add(L"box", new scenetest::CTrackedObject(L"box", nullptr), L"t_box");
        back.Add(L"lamp", new scenetest::CTrackedObject(L"lamp", nullptr), L"t_lamp");
        back.m_arObjects[0].m_iKeepMatrix = 9;
        back.m_arObjects[1].m_iKeepMatrix = 9;
        SLogicAction byModel = ExecTestRecord(kVerbUpdate, kTypeWorldMatrix, {L"box", L"", L"", L"", c.first});
        EXPECT_TRUE(back.ExecuteAction(byModel, 0, true));
        SLogicAction byTriangle = ExecTestRecord(kVerbUpdate, kTypeWorldMatrix, {L"t_lamp", L"", L"", L"", c.first});
        EXPECT_TRUE(back.ExecuteAction(byTriangle, 0, true));
        SLogicAction missing = ExecTestRecord(kVerbUpdate, kTypeWorldMatrix, {L"BOX", L"", L"", L"", c.first});
        EXPECT_TRUE(back.ExecuteAction(missing, 0, true));
        EXPECT_EQ(back.m_arObjects[0].m_iKeepMatrix, c.second);
        EXPECT_EQ(back.m_arObjects[1].m_iKeepMatrix, c.second);
    }
}

TEST_F(SceneActionExecutor, ParticleEffectUpdateRunsTheEffectAheadInTenthsOfASecond)
{
    for (const auto& c : {std::pair<float, size_t>{25.0f, 100}, {10.0f, 100}, {0.0f, 0}, {-3.0f, 0}})
    {
        SCOPED_TRACE(c.first);
        CExecTestBack back;
        CExecTestEffect* effect = back.Add(L"effect", new CExecTestEffect);
        SLogicAction record =
            ExecTestRecord(kVerbUpdate, kTypeParticleEffect, {L"effect", L"", L"", L"", 0, 0, 0, 0, c.first});
        EXPECT_TRUE(back.ExecuteAction(record, 0, true));
        EXPECT_EQ(effect->updates.size(), c.second);
        EXPECT_EQ(std::count(effect->updates.begin(), effect->updates.end(), 0.1f),
                  static_cast<std::ptrdiff_t>(c.second));
        EXPECT_EQ(effect->cursors, 0);
    }
}

TEST_F(SceneActionExecutor, TruncateAlphaFillsTheReferenceTheNumberChooses)
{
    CExecTestBack back;
    back.Add(L"box", new scenetest::CTrackedObject(L"box", nullptr), L"t_box");
    CMaxAnim* max = back.Add(L"max", new CExecTestMaxAnim);
    CMaxAnim2* max2 = back.Add(L"max2", new CExecTestMaxAnim2);
    qorgame::CStaticObject3D* mask = back.Add(L"mask", new qorgame::CStaticObject3D);
    SBackObject& record = back.m_arObjects[0];

    SLogicAction byOne = ExecTestRecord(kVerbAdd, kTypeTruncateAlpha, {L"box", L"max", L"", L"", 1});
    EXPECT_TRUE(back.ExecuteAction(byOne, 0, true));
    SLogicAction byTwo = ExecTestRecord(kVerbAdd, kTypeTruncateAlpha, {L"t_box", L"max2", L"", L"", 2});
    EXPECT_TRUE(back.ExecuteAction(byTwo, 0, true));
    SLogicAction byOther = ExecTestRecord(kVerbAdd, kTypeTruncateAlpha, {L"box", L"mask", L"", L"", 0});
    EXPECT_TRUE(back.ExecuteAction(byOther, 0, true));
    EXPECT_EQ(record.m_pTruncateMaxAnim, max);
    EXPECT_EQ(record.m_pTruncateMaxAnim2, max2);
    EXPECT_EQ(record.m_pTruncateModel, mask);

    // A source of another class, or a missing one, stores null.
    SLogicAction wrong = ExecTestRecord(kVerbAdd, kTypeTruncateAlpha, {L"box", L"max2", L"", L"", 1});
    EXPECT_TRUE(back.ExecuteAction(wrong, 0, true));
    SLogicAction missing = ExecTestRecord(kVerbAdd, kTypeTruncateAlpha, {L"box", L"none", L"", L"", 7});
    EXPECT_TRUE(back.ExecuteAction(missing, 0, true));
    EXPECT_EQ(record.m_pTruncateMaxAnim, nullptr);
    EXPECT_EQ(record.m_pTruncateModel, nullptr);
    EXPECT_EQ(record.m_pTruncateMaxAnim2, max2);
}

TEST_F(SceneActionExecutor, PairsOutsideTheObjectVerbsGoToTheSecondDispatch)
{
    struct SCase
    {
        int32_t verb;
        int32_t type;
    };
    for (const SCase& c : {SCase{kVerbRun, kTypeAction}, SCase{kVerbVisible, kTypeDialog},
                           SCase{kVerbSetState, kTypeObj}, SCase{99, kTypeObj}, SCase{kVerbRun, 99},
                           SCase{kVerbStop, kTypeMusic}, SCase{kVerbAdd, kTypeObj}, SCase{kVerbRender2D, kTypeObjTri}})
    {
        SCOPED_TRACE(std::to_string(c.verb) + " " + std::to_string(c.type));
        ExecTestJournal().clear();
        CExecTestBack back;
        back.stateAnswer = false;
        SLogicAction record = ExecTestRecord(c.verb, c.type, {L"box"});
        EXPECT_FALSE(back.ExecuteAction(record, 2, true));
        EXPECT_EQ(ExecTestJournal(), (std::vector<std::wstring>{L"state " + std::to_wstring(c.verb) + L" " +
                                                                std::to_wstring(c.type) + L" 2"}));
    }
    // The base second dispatch answers true and does nothing.
    CBaseBack plain;
    SLogicAction unknown = ExecTestRecord(99, 99, {L"box"});
    EXPECT_TRUE(plain.ExecuteAction(unknown, 0, true));
}

} // namespace
