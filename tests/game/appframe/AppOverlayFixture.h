#pragma once
// The application brought up on the recording platform layers as start-up does it (without the main loop), with a
// configuration made by the test: the languages "en" and "de", and the default font "Mono" made by tools/fontatlas,
// which the overlay's widgets name. The overlay file is the test's own: a label, a console line and a list. The
// keyboard is scripted through the null input layer, one Frame a pass of the main loop.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "AppFrameFixture.h"
#include "MeshWriter.h"
#include "app/AppConfig.h"
#include "app/AppDebugOverlay.h"
#include "app/EngineGlobals.h"
#include "app/LoadProgress.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"

namespace apptest
{

// The screen-edge test's model "dark": a flat square 100 x 100 units about its pivot in the interface plane.
inline std::string DarknessModel()
{
    qormeshwriter::SModelDesc square;
    square.name = "dark";
    const float quad[6][3] = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
    for (const auto& v : quad)
    {
        square.positions.insert(square.positions.end(), {v[0], v[1], v[2]});
        square.normals.insert(square.normals.end(), {0.0f, 1.0f, 0.0f});
    }
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 2;
    square.subMeshes.push_back(sub);
    qormeshwriter::ComputeBox(square);
    return qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model, {square});
}

inline const char* OverlayXml()
{
    return R"(<Overlay><Widgets>
  <Label Name="fps"><Font Name="Mono"/>
    <Text Value="" HOrientation="RIGHT" VOrientation="TOP"><Rect x="383" y="384" w="300" h="100"/></Text></Label>
  <EditBox Name="console"><BaseProperty><TriggerMouse3D><Rect x="-683" y="384" w="700" h="24"/></TriggerMouse3D>
    </BaseProperty><Property><Font Name="Mono"/><Text Value="" MaxChar="200">
    <Default HOrientation="LEFT"><Rect x="-680" y="384" w="690" h="24"/></Default></Text></Property></EditBox>
  <ListBox Name="cheats"><BaseProperty><TriggerMouse3D><Rect x="-683" y="350" w="400" h="300"/></TriggerMouse3D>
    </BaseProperty><Property><Font Name="Mono"/><Text><Default><Rect x="-680" y="350" w="390" h="20"/></Default>
    </Text></Property></ListBox>
</Widgets></Overlay>
)";
}

class OverlayTest : public AppFrameTest
{
protected:
    void SetUp() override
    {
        AppFrameTest::SetUp();
        ResetProcessValues();
        ParticleQualityToggle = 0;
        journal = qortest::CRecordingAppGame::Install();
        Write("dataunpack/config.xml", R"(<Config><DefaultLanguage Name="en"/>
  <DefFonts><Path Value="fonts"/><Font FontName="Mono"><SubFont FileFont="Sans.tga" FileMetrik="Sans.xml"/></Font>
  <DefaultInit Name="Mono" RenderName="MT_TEXTURE_ALPHA_COLOR_MODULATE"
    RenderNameShadow="MT_TEXTURE_ALPHA_COLOR_MODULATE" RenderNameEffect="MT_TEXTURE_ALPHA_COLOR_MODULATE"/>
  </DefFonts>
  <Localisation><DefPath Value="localization"><TexturesPath Value="textures"><Texture name="caption.tga"/>
  </TexturesPath></DefPath></Localisation>
  <Languages><Language name="en"><Path Value="en"/></Language><Language name="de"><Path Value="de"/></Language>
  </Languages></Config>)");
        Write("fonts/Sans.tga", qortest::ReadFileBytes(qortest::AtlasDir() + "/Sans.tga"));
        Write("fonts/Sans.xml", qortest::ReadFileBytes(qortest::AtlasDir() + "/Sans.xml"));
        std::filesystem::create_directories(dir / "game/localization/en");
        std::filesystem::create_directories(dir / "game/localization/de");
        Write("overlay.xml", OverlayXml());
        Write("darkness.qorm", DarknessModel());

        qorcore::InitAllDebugSystemForConsole();
        InitAppFolder();
        InitUserFolderAndLogs(L"Karvath_Solmarin_CE");
        PushDataRoots();
        CreateLoadProgress();
        config = CAppConfig::GetInstance();
        ASSERT_TRUE(config->Load(L"dataunpack\\config.xml", true));
        app = CGameApp::GetInstance();
        ASSERT_TRUE(app->Init(L"gameini.xml", L"overlay.xml"));
        ASSERT_EQ(g_sLanguage, L"en");
    }
    void TearDown() override
    {
        CGameApp::ReleaseInstance();
        qorcore::GlobalGamepadDestroy();
        AppFrameTest::TearDown();
    }

    // One pass of the main loop with these keys down: the keyboard's two updates, then the debug step.
    void Frame(std::initializer_list<unsigned char> down = {})
    {
        Keys(down);
        app->UpdateDebugInput(0.016f);
    }
    void Keys(std::initializer_list<unsigned char> down)
    {
        input.keys.fill(0);
        for (unsigned char key : down)
        {
            input.keys[key] = 0x80;
        }
        qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
        keyboard->PreCallbacksUpdate();
        keyboard->Update();
    }
    // The console and hotkeys are open to developers only.
    void CheatOn() { config->SetCheatOn(true, true); }

    std::shared_ptr<qortest::SAppGameJournal> journal;
    CAppConfig* config = nullptr;
    CGameApp* app = nullptr;
};

} // namespace apptest
