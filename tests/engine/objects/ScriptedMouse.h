#pragma once
// A mouse whose button states, position and touch settings the test writes frame by frame, installed as the
// objects' mouse for the life of the object. A frame is a string of the left button's states that hold in it
// ("1" went down, "2" held, "3" held long, "4" went up, "5" double click), with 'r' for the right button going up.

#include <string>

#include "input/BaseInputMouse.h"
#include "objects/ObjectInput.h"

namespace objtest
{

class CScriptedMouse : public qorcore::CBaseInputMouse
{
public:
    CScriptedMouse() { qorgame::SetObjectMouse(this); }
    ~CScriptedMouse() override { qorgame::SetObjectMouse(nullptr); }

    bool IsButton(unsigned char button, int state) override
    {
        if (button == 0 && state >= 1 && state <= 5)
        {
            return frame.find(static_cast<char>('0' + state)) != std::string::npos;
        }
        if (button == 1 && state == 4)
        {
            return frame.find('r') != std::string::npos;
        }
        return false;
    }
    qormath::Vec3<float> GetMousePositionf() override { return position; }
    bool IsActiveTouch() override { return touch; }
    float GetRadiusTouchPick() override { return radius; }
    void SetPosition(const qormath::Vec2<float>&) override {}
    void SetPosition(const qormath::Vec3<float>&) override {}
    bool IsCursorInWindow() override { return true; }

    std::string frame;
    qormath::Vec3<float> position;
    bool touch = false;
    float radius = 0.0f;
};

} // namespace objtest
