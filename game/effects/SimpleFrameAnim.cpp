#include "effects/SimpleFrameAnim.h"

#include <algorithm>
#include <cmath>

#include "xml/XmlAccess.h"

CSimpleFrameAnim::CSimpleFrameAnim() = default;

CSimpleFrameAnim::~CSimpleFrameAnim() = default;

bool CSimpleFrameAnim::Load(TiXmlElement* element, const std::wstring& path, uint32_t flags)
{
    if (!LoadProperty(element, flags))
    {
        return false;
    }
    m_carry.Stop();
    m_vecFrames.clear();
    for (TiXmlElement* frame = FirstChildElementUpper(element, "Frame"); frame != nullptr;
         frame = NextSiblingElementUpper(frame, "Frame"))
    {
        if (std::unique_ptr<qorgame::CStaticObject3D> model = LoadEffectModel(frame, path, flags))
        {
            m_vecFrames.push_back(std::move(model));
        }
    }
    m_carry.Place(*this, m_vecFrames.empty() ? nullptr : m_vecFrames.front().get());
    ReadEffectFloat(element, "Speed", m_fSpeed);
    int32_t state = m_bPlayState;
    ReadEffectInt(element, "PlayState", state);
    m_bPlayState = static_cast<uint8_t>(state >= kStopped && state <= kOnceBack ? state : kStopped);
    PickFrame();
    return true;
}

bool CSimpleFrameAnim::Load(uint32_t flags)
{
    bool result = true;
    for (auto& frame : m_vecFrames)
    {
        result = frame->Load(flags) && result;
    }
    return result;
}

bool CSimpleFrameAnim::UnLoad(uint32_t flags)
{
    bool result = true;
    for (auto& frame : m_vecFrames)
    {
        result = frame->UnLoad(flags) && result;
    }
    return result;
}

bool CSimpleFrameAnim::Render()
{
    qorgame::CStaticObject3D* frame = GetFrame(m_iCurrentFrame);
    return frame != nullptr ? frame->Render() : true;
}

int32_t CSimpleFrameAnim::Update(float seconds, qorgame::CMouseCursor*)
{
    const float step = seconds * m_fSpeed;
    switch (m_bPlayState)
    {
        case kOnce:
            m_fPosition += step;
            if (m_fPosition >= 1.0f)
            {
                m_fPosition = 1.0f;
                m_bPlayState = kStopped;
            }
            break;
        case kOnceBack:
            m_fPosition -= step;
            if (m_fPosition <= 0.0f)
            {
                m_fPosition = 0.0f;
                m_bPlayState = kStopped;
            }
            break;
        case kLoop:
        case kLoopBack:
            m_fPosition += m_bPlayState == kLoop ? step : -step;
            m_fPosition -= std::floor(m_fPosition);
            break;
        default:
            break;
    }
    if (!std::isfinite(m_fPosition))
    {
        m_fPosition = 0.0f;
    }
    PickFrame();
    return 0;
}

bool CSimpleFrameAnim::Release(int32_t mode)
{
    m_carry.Stop();
    m_vecFrames.clear();
    m_iCurrentFrame = 0;
    return CBaseGeometryObject::Release(mode);
}

void CSimpleFrameAnim::SetAlpha(float alpha)
{
    m_fAlpha = alpha;
    for (auto& frame : m_vecFrames)
    {
        frame->SetAlpha(alpha);
    }
}

void CSimpleFrameAnim::Play()
{
    m_fPosition = 0.0f;
    m_bPlayState = kOnce;
    PickFrame();
}

void CSimpleFrameAnim::PlayLoop()
{
    m_bPlayState = kLoop;
}

void CSimpleFrameAnim::PlayLoopBack()
{
    m_bPlayState = kLoopBack;
}

void CSimpleFrameAnim::PlayBack()
{
    m_fPosition = 1.0f;
    m_bPlayState = kOnceBack;
    PickFrame();
}

void CSimpleFrameAnim::SetFrame(int32_t frame)
{
    const int32_t count = GetFrameCount();
    const int32_t shown = std::clamp(frame, 0, std::max(count - 1, 0));
    m_fPosition = count > 1 ? static_cast<float>(shown) / static_cast<float>(count - 1) : 0.0f;
    m_bPlayState = kStopped;
    m_iCurrentFrame = shown;
}

void CSimpleFrameAnim::Stop(int32_t mode, int32_t frame)
{
    switch (mode)
    {
        case 1:
            SetFrame(GetFrameCount() - 1);
            break;
        case 2:
            SetFrame(0);
            break;
        case 3:
            SetFrame(frame);
            break;
        default:
            m_bPlayState = kStopped;
            break;
    }
}

void CSimpleFrameAnim::PlayOperation(int32_t number)
{
    switch (number)
    {
        case 0:
            Play();
            break;
        case 1:
            PlayLoop();
            break;
        case 2:
            PlayLoopBack();
            break;
        case 3:
            PlayBack();
            break;
        case 4:
            m_bPlayState = kOnce;
            break;
        case 5:
            m_bPlayState = kOnceBack;
            break;
        case 6:
            Stop(1, 0);
            break;
        case 7:
            Stop(2, 0);
            break;
        case 8:
            Stop(0, 0);
            break;
        default:
            break;
    }
}

void CSimpleFrameAnim::AddFrame(const qorgame::CStaticObject3D* model)
{
    if (model == nullptr)
    {
        return;
    }
    std::unique_ptr<qorgame::CStaticObject3D> copy = CopyEffectModel(model);
    if (m_vecFrames.empty())
    {
        m_carry.Place(*this, copy.get());
    }
    copy->SetAlpha(m_fAlpha);
    m_vecFrames.push_back(std::move(copy));
    PickFrame();
}

qorgame::CStaticObject3D* CSimpleFrameAnim::GetFrame(int32_t index) const
{
    return index >= 0 && index < GetFrameCount() ? m_vecFrames[static_cast<size_t>(index)].get() : nullptr;
}

void CSimpleFrameAnim::LoadTransformForMesh()
{
    m_carry.Stop();
    CBaseGeometryObject::LoadTransformForMesh();
    m_carry.Place(*this, m_vecFrames.empty() ? nullptr : m_vecFrames.front().get());
}

void CSimpleFrameAnim::UpdateTempMatrix()
{
    CBaseGeometryObject::UpdateTempMatrix();
    const qorgame::Vec3f moved = m_carry.Moved(*this);
    for (auto& frame : m_vecFrames)
    {
        CEffectCarry::Carry(*this, frame.get(), moved);
    }
}

void CSimpleFrameAnim::FillListNameModels(std::vector<std::wstring>& list)
{
    for (auto& frame : m_vecFrames)
    {
        AppendEffectModelNames(frame.get(), list);
    }
}

void CSimpleFrameAnim::PickFrame()
{
    const int32_t count = GetFrameCount();
    if (count <= 1)
    {
        m_iCurrentFrame = 0;
        return;
    }
    const float clamped = std::clamp(m_fPosition, 0.0f, 1.0f);
    m_iCurrentFrame =
        std::clamp(static_cast<int32_t>(std::lround(clamped * static_cast<float>(count - 1))), 0, count - 1);
}
