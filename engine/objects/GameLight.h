#pragma once
// A render-system light in the object model: a named object owning one light handle. The application makes one,
// names it and creates its light with Init, then sets the light's colours, direction and type through the
// handle. It draws and updates nothing. Main thread only.

#include <cstdint>

#include "objects/BaseObject.h"
#include "render/Light.h"

namespace qorgame
{

class CGameLight : public CBaseObject
{
public:
    CGameLight();
    // The object base's copy and an empty handle: the source's light is not copied.
    CGameLight(const CGameLight& other);
    // The object base's part; a target that holds a light takes the source's light settings, one that holds none
    // stays without.
    CGameLight& operator=(const CGameLight& other);
    // Release (0), then the handle is emptied.
    ~CGameLight() override;

    using CBaseObject::Load;
    // Reads nothing, not even the name; true.
    bool Load(TiXmlElement* element, uint32_t flags) override;
    bool Render() override;
    int32_t Update(float seconds, CMouseCursor* cursor) override;
    // Gives a held light back to the render system; true.
    bool Release(int32_t mode) override;

    // Names the object and asks the render system for a light; true whatever it answers.
    virtual bool Init(const wchar_t* name);
    // The light manager's answer; false while the object holds no light.
    virtual bool Enable(bool on);

    qorcore::CLight m_Light;
};

} // namespace qorgame
