// Back 36's location: the weathervane's swings, the wind actions, the glint and the whirl.
#include "scenes/Level_e8B36.h"

#include <cmath>
#include <initializer_list>

#include "core/TextCase.h"
#include "effects/ROMoveSpline.h"
#include "effects/SimpleFrameAnim.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleEffect.h"

namespace
{

constexpr float kWeathervaneTurn = 360.0f * CLevel_e8B36::kDegree;
constexpr float kWeathervaneHalfTurn = 180.0f * CLevel_e8B36::kDegree;

std::vector<float> WeathervaneDegrees(std::initializer_list<float> degrees)
{
    std::vector<float> radians;
    for (float value : degrees)
    {
        radians.push_back(value * CLevel_e8B36::kDegree);
    }
    return radians;
}

} // namespace

const std::vector<float>& CLevel_e8B36::CalmAngles()
{
    static const std::vector<float> angles = WeathervaneDegrees({355, 340, 345, 341, 348, 346, 355, 348, 352, 342});
    return angles;
}

const std::vector<float>& CLevel_e8B36::WindAngles()
{
    static const std::vector<float> angles =
        WeathervaneDegrees({350, 340, 345, 330, 335, 315, 325, 320, 335, 330, 340, 335, 355});
    return angles;
}

float CLevel_e8B36::NormaliseAngle(float angle)
{
    if (angle < 0.0f)
    {
        return angle + kWeathervaneTurn;
    }
    if (angle >= kWeathervaneTurn)
    {
        return angle - kWeathervaneTurn;
    }
    return angle;
}

float CLevel_e8B36::ShortestAngle(float difference)
{
    if (std::fabs(difference) > kWeathervaneHalfTurn)
    {
        return difference > 0.0f ? difference - kWeathervaneTurn : difference + kWeathervaneTurn;
    }
    return difference;
}

float CLevel_e8B36::GlintAt(float angle, float glintMax, float referenceAngle)
{
    const float reference = std::fabs(ShortestAngle(referenceAngle));
    return reference > 0.0f ? glintMax * std::fabs(ShortestAngle(angle)) / reference : 0.0f;
}

void CLevel_e8B36::OnBackStart()
{
    InitWeathervane();
}

void CLevel_e8B36::InitWeathervane()
{
    m_figures.assign(2, SSwingFigure());
    m_stopRequested = true;
    m_spline = GetObject<CROMoveSpline>(L"s_gulmar2");
    m_whirl = GetObject<ParticleEngine::CParticleEffect>(L"s_gulmar_krygovorot");
    m_figures[0].frames = GetObject<CSimpleFrameAnim>(L"o_petyx_01");
    m_figures[0].model = GetModel(L"s_petyx");
    m_figures[1].frames = GetObject<CSimpleFrameAnim>(L"o_svinka_01");
    m_figures[1].model = GetModel(L"s_svinka");
    for (SSwingFigure& figure : m_figures)
    {
        figure.glintMax = 0.5f;
        figure.referenceAngle = 310.0f * kDegree;
        figure.angles = CalmAngles();
    }
    SetAnchors({L"s_petyx", L"s_svinka"}, EAnchorMatch::Folded, false);
}

void CLevel_e8B36::ForgetSceneObjects()
{
    m_figures.clear();
    m_spline = nullptr;
    m_whirl = nullptr;
}

bool CLevel_e8B36::OnOtherAction(const std::wstring& name, int32_t mode)
{
    // Mode 16 runs an action for another purpose than playing it; the wind stays as it is.
    if (mode == 16)
    {
        return true;
    }
    const std::wstring folded = qorcore::FoldCase(name);
    if (folded == kHighWind)
    {
        m_stopRequested = false;
        StartWind(kWindSwings, kWindFrameSpeed);
    }
    else if (folded == kLowWind)
    {
        StartWind(kCalmSwings, 0.0f);
    }
    else if (folded == kStopWind)
    {
        StopWind();
    }
    return true;
}

void CLevel_e8B36::RestartSwing(SSwingFigure& figure)
{
    figure.angle = NormaliseAngle(figure.angle);
    figure.startAngle = figure.angle;
    // A list shorter than the index (the calm list after a long wind) wraps, so no swing reads past its end.
    const float target = figure.angles.empty()
                             ? figure.startAngle
                             : figure.angles[static_cast<size_t>(figure.index) % figure.angles.size()];
    figure.targetAngle = figure.angle + ShortestAngle(target - figure.startAngle);
}

void CLevel_e8B36::ChangeSpeeds(SSwingFigure& figure, float swingSpeedTo, float frameSpeedTo)
{
    figure.swingSpeedFrom = figure.swingSpeed;
    figure.swingSpeedTo = swingSpeedTo;
    figure.frameSpeedFrom = figure.frameSpeed;
    figure.frameSpeedTo = frameSpeedTo;
}

void CLevel_e8B36::StartWind(float swingSpeedTo, float frameSpeedTo)
{
    for (SSwingFigure& figure : m_figures)
    {
        figure.angles = WindAngles();
        figure.playing = true;
        figure.swingProgress = 0.0f;
        figure.speedProgress = 0.0f;
        RestartSwing(figure);
        ChangeSpeeds(figure, swingSpeedTo, frameSpeedTo);
        if (figure.frames != nullptr)
        {
            figure.frames->PlayLoop();
        }
    }
}

void CLevel_e8B36::StopWind()
{
    for (SSwingFigure& figure : m_figures)
    {
        // The current swing starts again from where the figure stands towards its target in the list still in use;
        // the calm list takes over from the next swing.
        figure.swingProgress = 0.0f;
        RestartSwing(figure);
        ChangeSpeeds(figure, kCalmSwings, 0.0f);
        figure.angles = CalmAngles();
    }
    m_stopRequested = true;
}

void CLevel_e8B36::UpdatePuzzle(float seconds, qorgame::CMouseCursor* /*cursor*/)
{
    FollowWhirl();
    for (SSwingFigure& figure : m_figures)
    {
        StepSpeeds(figure, seconds);
    }
    SwingFigures(seconds);
}

void CLevel_e8B36::FollowWhirl()
{
    qorgame::CBaseGeometryObject* carried = m_spline != nullptr ? m_spline->GetMoveObject(0) : nullptr;
    if (carried != nullptr && m_whirl != nullptr)
    {
        m_whirl->SetPosition3D(carried->GetPosition3D());
    }
}

void CLevel_e8B36::StepSpeeds(SSwingFigure& figure, float seconds)
{
    figure.speedProgress += seconds;
    if (figure.speedProgress < 1.0f)
    {
        figure.swingSpeed = qorgame::LerpValue(figure.swingSpeedFrom, figure.swingSpeedTo, figure.speedProgress);
        figure.frameSpeed = qorgame::LerpValue(figure.frameSpeedFrom, figure.frameSpeedTo, figure.speedProgress);
        return;
    }
    figure.swingSpeed = figure.swingSpeedFrom = figure.swingSpeedTo;
    figure.frameSpeed = figure.frameSpeedFrom = figure.frameSpeedTo;
    figure.speedProgress = 0.0f;
}

void CLevel_e8B36::RewindFrames(SSwingFigure& figure)
{
    if (figure.frames != nullptr)
    {
        figure.frames->Stop(2, 0);
        figure.frames->Update(0.0f, nullptr);
    }
}

void CLevel_e8B36::SwingFigures(float seconds)
{
    for (SSwingFigure& figure : m_figures)
    {
        if (figure.playing && figure.frames != nullptr)
        {
            figure.frames->Update(seconds * figure.frameSpeed, nullptr);
            if (figure.frameSpeed == 0.0f)
            {
                RewindFrames(figure);
            }
        }
        figure.swingProgress += seconds * figure.swingSpeed;
        if (figure.swingProgress < 1.0f)
        {
            figure.angle = qorgame::LerpValue(figure.startAngle, figure.targetAngle, figure.swingProgress);
            figure.glint = GlintAt(figure.angle, figure.glintMax, figure.referenceAngle);
            if (figure.model != nullptr)
            {
                figure.model->SetAngleAxisZ(figure.angle);
            }
            continue;
        }
        figure.index += 1;
        if (figure.index >= static_cast<int32_t>(figure.angles.size()))
        {
            figure.index = 0;
        }
        figure.angle = figure.targetAngle;
        RestartSwing(figure);
        if (m_stopRequested)
        {
            figure.playing = false;
            RewindFrames(figure);
        }
        figure.swingProgress = 0.0f;
    }
    if (m_stopRequested)
    {
        bool anyPlaying = false;
        for (const SSwingFigure& figure : m_figures)
        {
            anyPlaying = anyPlaying || figure.playing;
        }
        if (!anyPlaying)
        {
            m_stopRequested = false;
        }
    }
}

void CLevel_e8B36::RenderAnchor(const SBackObject& record, size_t anchor)
{
    if (anchor >= m_figures.size())
    {
        return;
    }
    SSwingFigure& figure = m_figures[anchor];
    RenderIfAny(figure.frames);
    DrawRecord(record);
    if (figure.model != nullptr)
    {
        figure.model->RenderAsOverlay(figure.glint);
    }
}
