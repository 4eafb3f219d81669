// Region 1 of back 24: the grinding machine's speed ramps and the animations they drive.
#include "scenes/Level_e8B24_reg_1.h"

#include "core/TextCase.h"
#include "effects/SimpleFrameAnim.h"

namespace
{
// Speed-up: 4 s from 0.25 towards 2.25, settling at 2.0. Slow-downs: from 2.0 down towards 0.2, the first over 4 s,
// the second over 2 s.
constexpr float kSpeedUpRate = 0.25f;
constexpr float kSlowDownRate = 0.25f;
constexpr float kSlowDown2Rate = 0.5f;
constexpr float kFastSpeed = 2.0f;
constexpr float kSlowSpeed = 0.2f;
constexpr float kBeltShare = 5.0f;
constexpr float kDiskSawShare = 1.5f;
// The belt's speed when the first slow-down ends: six times the rest, where a fifth would follow the ramp.
constexpr float kBeltAfterSlowDown = 1.2f;
} // namespace

const std::array<const wchar_t*, SGrindingRamps::kAnims> CLevel_e8B24_reg_1::kAnimNames = {
    L"o_e8b24_diskpila_01", L"o_e8b24_koleso_01",     L"o_e8b24_tochilo_01",
    L"o_e8b24remen_anim1",  L"o_e8b24remen_blyaxa_01", L"o_e8b24remen_blyaxa_07"};

void SGrindingRamps::Reset()
{
    m_rampTime = 0.0f;
    m_speedingUp = false;
    m_slowingDown = false;
    m_slowingDown2 = false;
}

void SGrindingRamps::RequestSpeedUp()
{
    m_rampTime = 0.0f;
    m_speedingUp = true;
}

void SGrindingRamps::RequestSlowDown()
{
    m_rampTime = 0.0f;
    m_slowingDown = true;
}

void SGrindingRamps::RequestSlowDown2()
{
    m_rampTime = 0.0f;
    m_slowingDown2 = true;
}

void SGrindingRamps::SlowDownSpeeds(Speeds& speeds)
{
    const float s = kFastSpeed - (kFastSpeed - kSlowSpeed) * m_rampTime;
    m_rampSpeed = s;
    speeds.fill(s);
    speeds[kDiskSaw] = s / kDiskSawShare;
    speeds[kBelt] = s / kBeltShare;
}

void SGrindingRamps::EndSlowDown(Speeds& speeds)
{
    m_rampSpeed = kSlowSpeed;
    speeds.fill(kSlowSpeed);
    speeds[kBelt] = kBeltAfterSlowDown;
}

bool SGrindingRamps::Step(float seconds, Speeds& speeds)
{
    if (m_slowingDown)
    {
        m_rampTime += kSlowDownRate * seconds;
        if (m_rampTime < 1.0f)
        {
            SlowDownSpeeds(speeds);
            return true;
        }
        // The time stays where it ended; the next request restarts it.
        EndSlowDown(speeds);
        m_speedingUp = false;
        m_slowingDown = false;
        return true;
    }
    if (m_slowingDown2)
    {
        m_rampTime += kSlowDown2Rate * seconds;
        if (m_rampTime < 1.0f)
        {
            SlowDownSpeeds(speeds);
            return true;
        }
        m_rampSpeed = kSlowSpeed;
        speeds = kIdleSpeeds;
        m_speedingUp = false;
        m_slowingDown = false;
        m_slowingDown2 = false;
        return true;
    }
    if (m_speedingUp)
    {
        m_rampTime += kSpeedUpRate * seconds;
        if (m_rampTime < 1.0f)
        {
            const float s = 2.0f * m_rampTime + 0.25f;
            m_rampSpeed = s;
            speeds.fill(s);
            speeds[kBelt] = s / kBeltShare;
            return true;
        }
        m_rampSpeed = kFastSpeed;
        speeds.fill(kFastSpeed);
        speeds[kBelt] = kFastSpeed / kBeltShare;
        m_speedingUp = false;
        m_rampTime = 0.0f;
        return true;
    }
    return false;
}

void CLevel_e8B24_reg_1::OnBackStart()
{
    m_Ramps.Reset();
    for (size_t i = 0; i < m_Anims.size(); ++i)
    {
        m_Anims[i] = GetObject<CSimpleFrameAnim>(kAnimNames[i]);
    }
    ApplySpeeds(SGrindingRamps::kIdleSpeeds);
}

bool CLevel_e8B24_reg_1::OnOtherAction(const std::wstring& name, int32_t mode)
{
    const std::wstring folded = qorcore::FoldCase(name);
    if (folded == kSpeedUpAction)
    {
        m_Ramps.RequestSpeedUp();
    }
    else if (folded == kSlowDownAction)
    {
        m_Ramps.RequestSlowDown();
    }
    else if (folded == kSlowDown2Action)
    {
        m_Ramps.RequestSlowDown2();
    }
    return true;
}

void CLevel_e8B24_reg_1::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr)
    {
        return;
    }
    SGrindingRamps::Speeds speeds{};
    if (m_Ramps.Step(seconds, speeds))
    {
        ApplySpeeds(speeds);
    }
}

void CLevel_e8B24_reg_1::ForgetSceneObjects()
{
    m_Anims.fill(nullptr);
}

void CLevel_e8B24_reg_1::ApplySpeeds(const SGrindingRamps::Speeds& speeds)
{
    for (size_t i = 0; i < m_Anims.size(); ++i)
    {
        if (m_Anims[i] != nullptr)
        {
            m_Anims[i]->SetSpeed(speeds[i]);
        }
    }
}
