#pragma once
// What the diary's tests share: the recording render system with files written below its data root (the logic's
// part folder 0 and its common data folder), a logic for the paths and the game part, the recording scene logic with
// its panel and hint menu, a recording sound system, the recording input layer with the mouse, keyboard and one pad,
// and a cleared profile whose current record holds the diary's pages.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "engine/gui/GuiTestSupport.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputMouseWinClassic.h"
#include "input/InputPlatformNull.h"
#include "objects/TriangleObject3D.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/Dnevnik.h"
#include "sound/GameSoundSystem.h"
#include "support/SceneLinkFakes.h"
#include "support/TempDir.h"

namespace diarytest
{

using qormeshwriter::EMeshFormat;

// Plays write "Play <name>".
class CDiarySounds : public qorgame::CGameSoundSystem
{
public:
    bool Play(const std::wstring& name, float, bool) override
    {
        played.push_back(name);
        return true;
    }
    std::vector<std::wstring> played;
};

// A widget whose click the test sets; updates and state clears are counted.
class CDiaryButton : public qorgame::CGUIBaseObject
{
public:
    explicit CDiaryButton(const wchar_t* name) { SetName(name); }
    int32_t Update(float, qorgame::CMouseCursor*) override
    {
        ++updates;
        return 0;
    }
    uint32_t GetEvent() override { return clicked ? 0x10u : 0u; }
    void ClearState() override { clicked = false; }
    bool clicked = false;
    int updates = 0;
};

// A pick zone that the pointer lies in, or not.
class CDiaryZone : public qorgame::CTriangleObject3D
{
public:
    using CTriangleObject3D::PickOrthoPointY;
    bool PickOrthoPointY(const qorgame::Vec3f&, int32_t) override { return inside; }
    bool inside = false;
};

// A book window that records its calls and answers a view mode.
class CDiaryBook : public CBookWindowLink
{
public:
    bool Load(const wchar_t* file, uint32_t) override
    {
        calls.push_back(L"Load");
        return loads;
    }
    int32_t Update(float, qorgame::CMouseCursor*) override
    {
        calls.push_back(L"Update");
        return 0;
    }
    bool UpdateFade(float) override
    {
        calls.push_back(L"UpdateFade");
        return false;
    }
    void OnDiaryOpened(CSceneEpisodeLink*) override { calls.push_back(L"OnDiaryOpened"); }
    void RequestClose() override { calls.push_back(L"RequestClose"); }
    void RenderUpper() override { calls.push_back(L"RenderUpper"); }
    void RenderBook() override { calls.push_back(L"RenderBook"); }
    void SetWorldMatrix(const qorgame::Mat4f& m) override { world = m; }
    void ReLoadTexts() override { calls.push_back(L"ReLoadTexts"); }
    bool ReInit() override { return true; }
    bool ReInitChangeFov() override { return true; }
    void ResetPending() override { calls.push_back(L"ResetPending"); }
    int32_t GetViewMode() override { return viewMode; }

    bool loads = true;
    int32_t viewMode = 1;
    qorgame::Mat4f world;
    std::vector<std::wstring> calls;
};

// A hint menu whose update answers what the test sets.
class CDiaryHintMenu : public CRecordingSceneHintMenu
{
public:
    uint32_t Update(float seconds, qorgame::CMouseCursor* cursor) override
    {
        calls.push_back(L"Update");
        return answer;
    }
    uint32_t answer = 0;
};

// The recording scene logic with that hint menu.
class CDiarySceneLogic : public CRecordingSceneLogic
{
public:
    CSceneHintMenuLink* GetHintMenu() override { return hasHintMenu ? &diaryHint : nullptr; }
    CDiaryHintMenu diaryHint;
};

class DiaryTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        qorplatform::SetInputPlatform(&input);
        GuiTest::SetUp();
        qorgame::GetCurrentPlayer().Clear();
        logic = std::make_unique<CLogic>();
        g_pCurrentLogic = logic.get();
        SetLogicGameSoundSystem(&sounds);
        scene.hasHintMenu = true;
        scene.panel.portalZone = &zone;
        // The pointer is a mouse: the mouse takes the kind of its latest button event.
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        qorcore::SUpdatePointerInfo info{0, 0, 0, qorcore::kPointerRelease};
        mouse->OnPointer(&info);
        mouse->Update();
        mouse->ClearStateButtons(true);
    }
    void TearDown() override
    {
        SetBookWindowMaker(nullptr);
        SetLogicGameSoundSystem(nullptr);
        g_pCurrentLogic = nullptr;
        logic.reset();
        qorgame::GetCurrentPlayer().Clear();
        CAppConfig::ReleaseInstance();
        qorcore::GlobalMouseDestroy();
        qorcore::GlobalKeyboardDestroy();
        GuiTest::TearDown();
        qorplatform::SetInputPlatform(nullptr);
    }

    // A file below the data root: "game/<path>" with '\' as '/'.
    void WriteData(std::string path, const std::string& text)
    {
        for (char& c : path)
        {
            c = c == '\\' ? '/' : c;
        }
        const std::string full = dir / ("game/" + path);
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(full, text));
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    // A file of the current part's data folder.
    void WritePart(const std::string& path, const std::string& text)
    {
        WriteData("dataepisode_08_0" + std::to_string(logic->m_GamePart) + "/data/" + path, text);
    }
    // The models of the diary's model file: the back model and three decoration statics.
    void WriteDiaryModels(const std::string& file = "projectdnevnik.qorm")
    {
        WriteMesh(file, EMeshFormat::Model,
                  {objtest::OneTriangleModel("po_dnevnikback"), objtest::OneTriangleModel("s_a"),
                   objtest::OneTriangleModel("s_b"), objtest::OneTriangleModel("s_c")});
    }
    // The book's file and a diary form with the given components.
    void WriteDiaryForm(const std::string& components = "")
    {
        WriteData("data/interface/bookks/bookkslevelmm.xml", "<Form Name=\"book\"/>");
        WritePart("interface/dnevnik/dnevnik.xml",
                  "<Form Name=\"dnevnik\"><Component>" + components + "</Component></Form>");
    }
    void WritePage(const std::string& name)
    {
        WritePart("interface/dnevnik/page/" + name + ".xml", "<Form Name=\"" + name + "\"/>");
    }
    bool LoadDiary(CDnevnik& diary)
    {
        std::wstring path;
        logic->GetResourcePath(path, 0, L"interface\\dnevnik\\dnevnik.xml", 2, false);
        return diary.Load(path.c_str(), CDnevnik::kPageFlags);
    }
    // The five buttons of the test put in place of the form's.
    void UseButtons(CDnevnik& diary)
    {
        diary.m_pBClose = &bClose;
        diary.m_pBLeft = &bLeft;
        diary.m_pBLeftPage = &bLeftPage;
        diary.m_pBRight = &bRight;
        diary.m_pBRightPage = &bRightPage;
    }
    static qorgame::SEpisodeSaveInfo& Record() { return qorgame::GetCurrentPlayer().GetCurrentEpisode(); }
    // The game part the windows play in (the profile's slot) and the data folder the test writes to, kept equal.
    void SetGamePart(int32_t part)
    {
        logic->m_GamePart = part;
        qorgame::GetCurrentPlayer().CurrentEpisode = part;
    }
    static void SetPages(std::vector<std::wstring> pages, int32_t current, bool enabled = true)
    {
        Record().DnevnikPages = std::move(pages);
        Record().DnevnikPage = current;
        Record().DnevnikEnabled = enabled;
    }
    // One input frame: the mouse's left button (0 up, 1 went down, 2 held, 4 released) and wheel, the keys down,
    // the pad button released.
    void Frame(int left = 0, int wheel = 0, std::initializer_list<unsigned char> keys = {}, int padReleased = 0)
    {
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        mouse->ClearStateButtons(true);
        qorcore::SUpdatePointerInfo info{qorcore::kPointerWheel, wheel, 0, 0};
        if (wheel != 0)
        {
            mouse->OnPointer(&info);
        }
        mouse->Update();
        if (left != 0)
        {
            mouse->SetStateButton(0, left, true);
        }
        if (left == 4 || left == 1)
        {
            // A press or release frame counts as held as well, as the device reports it.
            mouse->SetStateButton(0, 2, true);
        }
        input.keys.fill(0);
        for (unsigned char key : keys)
        {
            input.keys[key] = 0x80;
        }
        qorcore::CGlobalKeyboardGetInstance()->PreCallbacksUpdate();
        qorcore::CGlobalKeyboardGetInstance()->Update();
        qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
        pad->ClearStateButtons(true);
        if (padReleased != 0)
        {
            pad->SetStateButton(static_cast<unsigned char>(padReleased), 4, true);
        }
    }

    qorplatform::CInputPlatformNull input;
    std::unique_ptr<CLogic> logic;
    CDiarySounds sounds;
    CDiarySceneLogic scene;
    CDiaryZone zone;
    CDiaryButton bClose{L"BClose"};
    CDiaryButton bLeft{L"BLeft"};
    CDiaryButton bLeftPage{L"BLeftPage"};
    CDiaryButton bRight{L"BRight"};
    CDiaryButton bRightPage{L"BRightPage"};
};

} // namespace diarytest
