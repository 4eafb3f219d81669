#pragma once
// What the targets of the shell's windows (the diary, the map) share: the one-triangle models they write beside
// their inputs, and the run of one input: the null input layer installed, the font-drawing null render system, the
// pad and the pointer (a mouse, or a finger) released; at the end of the input the render system, the input devices,
// the script system and the input layer go, and the input ends. Header only: the targets that include it link the
// game and the mesh writer.

#include <optional>
#include <string>

#include "MeshWriter.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "input/InputPlatformNull.h"
#include "objects/ScriptFunctions.h"
#include "support/FontRenderSystem.h"
#include "support/FuzzSupport.h"

namespace qorfuzz
{

// A model of one triangle under this name: enough for the models a window looks up by name.
inline qormeshwriter::SModelDesc OneTriangleModel(const std::string& name)
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    model.positions = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    model.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 1;
    model.subMeshes.push_back(sub);
    qormeshwriter::ComputeBox(model);
    return model;
}

class CShellWindowRun
{
public:
    explicit CShellWindowRun(bool touch)
    {
        qorplatform::SetInputPlatform(&input);
        m_rs.emplace(nullptr);
        if (!Ready())
        {
            return;
        }
        qorcore::CGlobalGamepadGetInstance()->Init(1);
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        qorcore::SUpdatePointerInfo kind{
            0, 0, 0, static_cast<uint8_t>(qorcore::kPointerRelease | (touch ? qorcore::kPointerFromTouch : 0))};
        mouse->OnPointer(&kind);
        mouse->Update();
    }
    ~CShellWindowRun()
    {
        m_rs.reset();
        qorcore::GlobalMouseDestroy();
        qorcore::GlobalKeyboardDestroy();
        qorcore::GlobalGamepadDestroy();
        qorgame::GlobalScriptSystemDestroy();
        qorplatform::SetInputPlatform(nullptr);
        EndInput();
    }
    CShellWindowRun(const CShellWindowRun&) = delete;
    CShellWindowRun& operator=(const CShellWindowRun&) = delete;

    // The render system started: the input can run.
    bool Ready() { return m_rs->Get() != nullptr; }

    qorplatform::CInputPlatformNull input;

private:
    std::optional<CFontRenderSystem> m_rs;
};

} // namespace qorfuzz
