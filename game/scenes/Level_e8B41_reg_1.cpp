// Region 1 of back 41: the shake's stage player and the region's transform written from it.
#include "scenes/Level_e8B41_reg_1.h"

#include "core/TextCase.h"
#include "effects/ROPlavaet.h"

void CLevel_e8B41_reg_1::SShakeSequence::Take(const SShakeStage& stage)
{
    ampX = stage.ampX;
    ampZ = stage.ampZ;
    freqX = stage.freqX;
    freqZ = stage.freqZ;
    zoom = stage.zoom;
    duration = stage.duration;
}

void CLevel_e8B41_reg_1::SShakeSequence::Step(float dt)
{
    if (stages.empty())
    {
        playing = false;
        return;
    }
    if (!playing)
    {
        Take(stages.front());
        return;
    }
    time += dt;
    float sum = 0.0f;
    for (size_t i = 0; i < stages.size(); ++i)
    {
        const float start = sum;
        sum += stages[i].duration;
        if (sum > time)
        {
            // The segment runs towards the next stage (stage 0 after the last); a stage that qualifies has a
            // duration above 0, since the earlier sums did not pass the time.
            const SShakeStage& from = stages[i];
            const SShakeStage& to = stages[(i + 1) % stages.size()];
            const float f = (time - start) / from.duration;
            ampX = qorgame::LerpValue(from.ampX, to.ampX, f);
            ampZ = qorgame::LerpValue(from.ampZ, to.ampZ, f);
            freqX = qorgame::LerpValue(from.freqX, to.freqX, f);
            freqZ = qorgame::LerpValue(from.freqZ, to.freqZ, f);
            zoom = qorgame::LerpValue(from.zoom, to.zoom, f);
            duration = qorgame::LerpValue(from.duration, to.duration, f);
            return;
        }
    }
    // Run out: the last stage's values for this one frame, then rest.
    playing = false;
    time = 0.0f;
    Take(stages.back());
}

CLevel_e8B41_reg_1::CLevel_e8B41_reg_1()
{
    InitShake();
}

CLevel_e8B41_reg_1::~CLevel_e8B41_reg_1() = default;

void CLevel_e8B41_reg_1::InitShake()
{
    m_Bob = std::make_shared<CROPlavaet>();
    // The bob starts from its own random phases; the shake wants a still start.
    m_Bob->m_fAmplitudaX = 0.0f;
    m_Bob->m_fAmplitudaZ = 0.0f;
    m_Bob->m_fChastotaX = 0.0f;
    m_Bob->m_fChastotaZ = 0.0f;
    m_Bob->m_fPhaseX = 0.0f;
    m_Bob->m_fPhaseZ = 0.0f;

    m_Shake = SShakeSequence();
    m_Shake.stages.push_back({0.0f, 0.0f, 0.0f, 0.0f, 1.0f, m_RampTime});
    m_Shake.stages.push_back({m_AmpX, m_AmpZ, m_FreqX, m_FreqZ, m_ZoomAfterRamp, m_ZoomTime});
    m_Shake.stages.push_back({1.0f, 4.0f, 3.0f, 5.0f, 2.0f, 0.0f});
}

void CLevel_e8B41_reg_1::OnBackStart()
{
    InitShake();
}

bool CLevel_e8B41_reg_1::OnOtherAction(const std::wstring& name, int32_t)
{
    if (qorcore::FoldCase(name) == kShakeAction)
    {
        m_Shake.time = 0.0f;
        m_Shake.playing = !m_Shake.stages.empty();
    }
    return true;
}

void CLevel_e8B41_reg_1::UpdatePuzzle(float seconds, qorgame::CMouseCursor*)
{
    m_Shake.Step(seconds);
    m_Bob->m_fAmplitudaX = m_Shake.ampX;
    m_Bob->m_fAmplitudaZ = m_Shake.ampZ;
    m_Bob->m_fChastotaX = m_Shake.freqX;
    m_Bob->m_fChastotaZ = m_Shake.freqZ;
    m_Bob->Update(seconds, nullptr);

    const qorgame::Vec3f& offset = m_Bob->GetOffset();
    m_matBase.m[3][0] = offset.x;
    m_matBase.m[3][1] = offset.y;
    m_matBase.m[3][2] = offset.z;
    m_matBase.m[3][3] = 1.0f;
    m_matBase.m[0][0] = m_Shake.zoom;
    m_matBase.m[2][2] = m_Shake.zoom;
    UpdateWorldMatrix();
}
