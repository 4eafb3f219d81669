#pragma once
// The sound system's init parameters: the number of volume types (at least two are always made).

namespace qorsound
{

class CBaseInitParamSoundSystem
{
public:
    virtual void SetMaxIndexVolume(int count) { m_iMaxIndexVolume = count; }
    virtual int GetMaxIndexVolume() { return m_iMaxIndexVolume; }
    virtual ~CBaseInitParamSoundSystem() = default;

private:
    int m_iMaxIndexVolume = 3;
};

} // namespace qorsound
